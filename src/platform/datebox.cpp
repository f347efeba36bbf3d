#include "platform/datebox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace {
// Keys that correct the text or move the cursor in it.
bool correctsOrMoves(int key)
{
    return key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right ||
           key == Qt::Key_Home || key == Qt::Key_End;
}

// What clerks type between a date's parts: "-", the "/" of the Chinese desktops' short date, "." and a space, and
// the full-width forms that a Chinese input method gives.
bool isSeparator(const QString& typed)
{
    return typed.size() == 1 && QStringLiteral("-/. －／．。").contains(typed.at(0));
}
}  // namespace

DateBox::DateBox(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    lineEdit()->installEventFilter(this);
}

DateBox::Part DateBox::partAt(const QString& text, int pos) const
{
    int start = pos, end = pos;
    while (start > 0 && text.at(start - 1).isDigit()) --start;
    while (end < text.size() && text.at(end).isDigit()) ++end;
    // One separator a part: in "2026--16" the month is the empty one.
    const int seps = int(std::count_if(text.begin(), text.begin() + start, [](QChar c) { return !c.isDigit(); }));
    const int index = std::min(seps, sectionCount() - 1);
    return {index, start, end, sectionAt(index) == YearSection ? 4 : 2};
}

void DateBox::keyPressEvent(QKeyEvent* e)
{
    const QString typed = e->text();
    const bool digit = typed.size() == 1 && typed.at(0).isDigit();
    const bool separator = isSeparator(typed);
    QLineEdit* edit = lineEdit();
    if (!digit && !separator) {
        m_moved = false;
        const QString before = edit->text();
        const int pos = edit->cursorPosition();
        const bool selection = edit->hasSelectedText();
        QDateEdit::keyPressEvent(e);
        // A digit the part refuses to lose (the year's last): the part is selected, for the next digits to replace.
        const int erased = e->key() == Qt::Key_Backspace ? pos - 1 : e->key() == Qt::Key_Delete ? pos : -1;
        if (!selection && edit->text() == before && erased >= 0 && erased < before.size() &&
            before.at(erased).isDigit())
            setSelectedSection(sectionAt(partAt(before, erased).index));
        m_keptAt = correctsOrMoves(e->key()) && !edit->hasSelectedText() ? edit->cursorPosition() : -1;
        m_onlyMoved = edit->text() == before;
        return;
    }
    const QString selected = edit->selectedText();
    if (std::any_of(selected.begin(), selected.end(), [](QChar c) { return !c.isDigit(); })) {
        setSelectedSection(sectionAt(partAt(edit->text(), edit->selectionStart()).index));
        m_moved = false;
        if (separator) return e->accept();
    }
    if (separator && m_moved) {
        m_moved = false;
        return e->accept();
    }
    if (digit && !edit->hasSelectedText()) return typeDigit(e);
    const Section was = currentSection();
    if (separator) {
        // The picker ends a part only at its own separator.
        QKeyEvent dash(e->type(), Qt::Key_Minus, e->modifiers(), QStringLiteral("-"), e->isAutoRepeat());
        QDateEdit::keyPressEvent(&dash);
        e->setAccepted(dash.isAccepted());
    } else {
        QDateEdit::keyPressEvent(e);
    }
    m_moved = digit && currentSection() != was;
    m_keptAt = digit && !m_moved ? edit->cursorPosition() : -1;
    m_onlyMoved = false;
}

void DateBox::typeDigit(QKeyEvent* e)
{
    QLineEdit* edit = lineEdit();
    const int pos = edit->cursorPosition();
    const Part p = partAt(edit->text(), pos);
    const bool kept = pos == m_keptAt;
    const bool full = p.end - p.start >= p.width;
    const bool inside = full && pos > p.start && pos < p.end;
    int anew = -1;  // the part the digit starts anew
    if (!kept)
        anew = p.index;
    else if (inside)
        edit->setSelection(pos, 1);  // over the digit after the cursor
    else if (full && pos == p.end && p.index < sectionCount() - 1)
        anew = p.index + 1;
    else if (full && m_onlyMoved)
        anew = p.index;  // moved to a full part's start, or to the last part's end
    if (anew >= 0) setSelectedSection(sectionAt(anew));
    const Section was = currentSection();
    QDateEdit::keyPressEvent(e);
    // A digit that the part refuses over another leaves the cursor where it stood.
    if (kept && inside && edit->selectionStart() == pos && edit->selectedText().size() == 1)
        return edit->setCursorPosition(pos);
    m_moved = currentSection() != was;
    m_keptAt = m_moved ? -1 : edit->cursorPosition();
    m_onlyMoved = false;
}

bool DateBox::event(QEvent* e)
{
    // An input method commits its full-width separator as text, not as a key: it ends the part all the same.
    if (e->type() == QEvent::InputMethod) {
        const auto* commit = static_cast<QInputMethodEvent*>(e);
        if (commit->preeditString().isEmpty() && isSeparator(commit->commitString())) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, commit->commitString());
            keyPressEvent(&key);
            return true;
        }
    }
    return QDateEdit::event(e);
}

QValidator::State DateBox::validate(QString& input, int& pos) const
{
    // The plain picker takes a year begun with 0 for one still being typed, shows it as "0000" and puts the last
    // date back on leaving; no year of the box's range begins so. Only a year typed from its start is read so, all
    // its digits before the cursor: digits typed before others (Home, Delete, 3) may still make one of the range.
    int index = 0;
    QString year;
    bool digitAfter = false;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (!input.at(i).isDigit()) {
            ++index;
        } else if (sectionAt(std::min(index, sectionCount() - 1)) == YearSection) {
            year += input.at(i);
            digitAfter = digitAfter || i >= pos;
        }
    }
    if (!digitAfter && !year.isEmpty() && year.size() <= 4) {
        int scale = 1;
        for (qsizetype k = year.size(); k < 4; ++k) scale *= 10;
        const int lowest = year.toInt() * scale, highest = lowest + scale - 1;
        if (highest < minimumDate().year() || lowest > maximumDate().year()) return QValidator::Invalid;
    }
    return QDateEdit::validate(input, pos);
}

bool DateBox::eventFilter(QObject* o, QEvent* e)
{
    // A click puts the cursor where no key left it.
    if (o == lineEdit() && e->type() == QEvent::MouseButtonPress) {
        m_moved = false;
        m_keptAt = -1;
    }
    return QDateEdit::eventFilter(o, e);
}

void DateBox::focusInEvent(QFocusEvent* e)
{
    m_moved = false;
    m_keptAt = -1;
    QDateEdit::focusInEvent(e);
}
