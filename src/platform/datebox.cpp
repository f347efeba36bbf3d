#include "platform/datebox.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "platform/commandwatch.h"
#include "platform/log.h"

namespace {
// The digits of the year, the month and the day in the shown date.
constexpr int kWidth[3] = {4, 2, 2};

// What clerks write between a date's parts: "-", the "/" of the Chinese desktops' short date, "." and a space, the
// full-width forms that a Chinese input method gives (its "、" for "/", its full-width space), and the characters of
// a date written out ("2027年1月2日").
bool isSeparator(QChar c)
{
    return QStringView(u"-/. －／．。、\u3000年月日").contains(c);
}

// A digit's value, an input method's full-width digits too; -1 for any other character.
int digitOf(QChar c)
{
    return c.isDigit() ? c.digitValue() : -1;
}

int tenTo(int k)
{
    int p = 1;
    while (k-- > 0) p *= 10;
    return p;
}

// Whether `value`, the first `digits` digits of a part `width` wide, is one of lowest..highest once `more` or more
// (up to the width) further digits follow it.
bool reaches(int value, int digits, int width, int lowest, int highest, int more)
{
    for (int k = more; k <= width - digits; ++k) {
        const int low = value * tenTo(k), high = low + tenTo(k) - 1;
        if (high >= lowest && low <= highest) return true;
    }
    return false;
}

struct Reading {
    QDate date;
    int last = 2;  // the part written last: 0 the year, 1 the month, 2 the day
};

Reading reading(const QString& text, QDate shown)
{
    // A separator first stands for the year shown: "/12/28", "/5"; or begins a whole date: "/2027/1/2".
    const bool led = !text.isEmpty() && isSeparator(text.front());
    QStringList parts{QString()};
    for (QChar c : QStringView(text).mid(led ? 1 : 0)) {
        if (isSeparator(c))
            parts << QString();
        else if (digitOf(c) >= 0)
            parts.last() += QChar(u'0' + digitOf(c));
        else
            return {};
    }
    const bool ended = parts.size() > 1 && parts.last().isEmpty();
    if (ended) parts.removeLast();
    const auto size = [&](int i) { return parts.at(i).size(); };
    const auto value = [&](int i) { return parts.at(i).toInt(); };
    const auto small = [&](int i) { return size(i) == 1 || size(i) == 2; };
    int y = shown.year(), m = shown.month(), d = 0, last = 2;
    if (parts.size() == 1 && (size(0) == 4 || size(0) == 6 || size(0) == 8)) {
        const QString& p = parts.first();
        y = p.left(4).toInt();
        if (size(0) >= 6) m = p.mid(4, 2).toInt();
        if (size(0) == 8) d = p.mid(6, 2).toInt();
        last = size(0) / 2 - 2;
    } else if (parts.size() == 1 && (ended || led) && small(0)) {
        m = value(0);
        last = 1;
    } else if (parts.size() == 2 && small(1) && size(0) == 4) {
        y = value(0);
        m = value(1);
        last = 1;
    } else if (parts.size() == 2 && small(1) && small(0)) {
        m = value(0);
        d = value(1);
    } else if (parts.size() == 3 && (size(0) == 4 || size(0) == 2) && small(1) && small(2)) {
        y = size(0) == 4 ? value(0) : 2000 + value(0);
        m = value(1);
        d = value(2);
    } else {
        return {};
    }
    if (m < 1 || m > 12) return {};
    // A day not written is the shown one, or the month's last where the month has fewer.
    if (last < 2) d = std::min(shown.day(), QDate(y, m, 1).daysInMonth());
    return {QDate(y, m, d), last};
}

}  // namespace

DateBox::DateBox(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The date is taken when the box is left: a text on its way to a date ("2/3" of "2/30") may read as another.
    setKeyboardTracking(false);
    // The picker puts the cursor back into its parts and reads its text anew at every move of it.
    if (!disconnect(lineEdit(), SIGNAL(cursorPositionChanged(int, int)), this,
                    SLOT(_q_editorCursorPositionChanged(int, int))))
        Log::write(QStringLiteral("date box: the picker's cursor is still its own"));
    lineEdit()->installEventFilter(this);
    CommandWatch::watch(this);
}

DateBox::~DateBox()
{
    CommandWatch::forget(this);
}

bool DateBox::hasTyped() const
{
    return lineEdit()->text() != textFromDateTime(dateTime());
}

bool DateBox::writesDate() const
{
    if (!hasTyped()) return true;
    const QDate d = read(lineEdit()->text(), date());
    return d.isValid() && d >= minimumDate() && d <= maximumDate();
}

bool DateBox::readTyped()
{
    if (!hasTyped()) return true;
    const bool writes = writesDate();
    interpretText();
    forget();
    return writes;
}

void DateBox::takeAgain()
{
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
    lineEdit()->selectAll();
    forget();
}

QDate DateBox::read(const QString& text, QDate shown)
{
    return reading(text, shown).date;
}

void DateBox::clear()
{
    if (!isReadOnly()) startNew(QString());
}

void DateBox::startNew(const QString& typed, int cursor)
{
    m_typing = Typing::New;
    m_digits.clear();
    write(typed, cursor < 0 ? int(typed.size()) : cursor);
}

bool DateBox::selectsYear() const
{
    const QLineEdit* edit = lineEdit();
    const int from = edit->selectionStart(), to = from + int(edit->selectedText().size());
    const Part year = part(edit->text(), 0);
    return edit->hasSelectedText() && year.size() > 0 && from <= year.start && to >= year.end;
}

DateBox::Part DateBox::partAt(const QString& text, int pos)
{
    int start = pos, end = pos;
    while (start > 0 && text.at(start - 1).isDigit()) --start;
    while (end < text.size() && text.at(end).isDigit()) ++end;
    const int seps = int(std::count_if(text.begin(), text.begin() + start, [](QChar c) { return !c.isDigit(); }));
    return {std::min(seps, 2), start, end};
}

DateBox::Part DateBox::part(const QString& text, int index)
{
    int start = 0;
    for (int seen = 0; seen < index && start < text.size(); ++start)
        if (!text.at(start).isDigit()) ++seen;
    int end = start;
    while (end < text.size() && text.at(end).isDigit()) ++end;
    return {index, start, end};
}

DateBox::Part DateBox::current() const
{
    // Some of a part's digits selected stand for all of them (a quick click is often a drag over a digit); a selection
    // begun on a separator stands in the next part.
    const QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const bool selection = edit->hasSelectedText();
    const int from = selection ? edit->selectionStart() : edit->cursorPosition();
    const Part p = partAt(text, from);
    if (selection && from < text.size() && !text.at(from).isDigit()) return part(text, std::min(p.index + 1, 2));
    return p;
}

void DateBox::bounds(const QString& text, int index, int* lowest, int* highest) const
{
    *lowest = index == 0 ? minimumDate().year() : 1;
    *highest = index == 0 ? maximumDate().year() : index == 1 ? 12 : 31;
    if (index < 2) return;
    const Part y = part(text, 0), m = part(text, 1);
    const QDate first(text.mid(y.start, y.size()).toInt(), text.mid(m.start, m.size()).toInt(), 1);
    if (y.size() == 4 && first.isValid()) *highest = first.daysInMonth();
}

void DateBox::write(const QString& text, int cursor)
{
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(cursor);
}

void DateBox::selectPart(int index)
{
    const Part p = part(lineEdit()->text(), index);
    lineEdit()->setSelection(p.start, p.size());
}

void DateBox::forget()
{
    m_typing = Typing::Over;
    m_digits.clear();
    left();
}

void DateBox::left()
{
    const QLineEdit* edit = lineEdit();
    m_text = edit->text();
    m_cursor = edit->cursorPosition();
    m_selection = edit->selectionStart();
    m_selected = int(edit->selectedText().size());
}

void DateBox::synced()
{
    // The cursor or the text moved by anything but the keys read here (a click, a drag, the program's date, the
    // picker's own selection): the part where it stands now reads as selected. A new date being typed is plain text,
    // edited wherever the cursor goes, until another text is put in its place.
    const QLineEdit* edit = lineEdit();
    const bool moved = edit->cursorPosition() != m_cursor || edit->selectionStart() != m_selection ||
                       int(edit->selectedText().size()) != m_selected;
    if (edit->text() != m_text || (moved && m_typing != Typing::New)) {
        m_typing = Typing::Over;
        m_digits.clear();
    }
}

void DateBox::type(QChar c)
{
    QLineEdit* edit = lineEdit();
    const int digit = digitOf(c);
    const bool separator = digit < 0 && isSeparator(c);
    const QChar typed = digit >= 0 ? QChar(u'0' + digit) : c;
    if (m_typing == Typing::New) return edit->insert(typed);
    const QString text = edit->text();
    if (digit < 0 && !separator) {
        // No part of a date: kept where it was typed (over a selection, in its place), the text then writing none,
        // so that the digits around it never run together into another date.
        QString t = text;
        int at = edit->cursorPosition();
        if (edit->hasSelectedText()) {
            at = edit->selectionStart();
            t.remove(at, edit->selectedText().size());
        }
        startNew(t, at);
        return edit->insert(c);
    }
    if (m_typing == Typing::Part) {
        // A separator, or a digit the part cannot take: all typed over the part, and what follows, is a new date.
        if (digit < 0 || !correct(m_part, m_digits + typed)) startNew(m_digits + typed);
        return;
    }
    const bool selection = edit->hasSelectedText();
    const Part p = current();
    if (selection && selectsYear()) return startNew(QString(typed));
    if (!selection && (m_typing == Typing::Edited || m_typing == Typing::Walked)) {
        if (digit >= 0) {
            typeInPlace(digit);
            return;
        }
        return typeSeparator(p.index);
    }
    // The part reads as selected: over the year a new date at once; over the month or the day a correction.
    if (p.index == 0) return startNew(QString(typed));
    if (digit < 0) {
        if (m_typing == Typing::Moved) {
            m_typing = Typing::Over;  // right after a part ended as typed, a separator only confirms the move
            return;
        }
        return typeSeparator(p.index);
    }
    if (!correct(p.index, QString(typed))) startNew(QString(typed));
}

bool DateBox::correct(int index, const QString& digits)
{
    QString text = lineEdit()->text();
    const Part p = part(text, index);
    const int width = kWidth[index];
    int lowest = 0, highest = 0;
    bounds(text, index, &lowest, &highest);
    const int value = digits.toInt();
    const int size = int(digits.size());
    if (size > width || !reaches(value, size, width, lowest, highest, 0)) return false;
    text.replace(p.start, p.size(), digits);
    // A part that can take no more digits is written whole ("3" as "03"), and a month ended under a day it has not
    // brings the day back to its last.
    if (!reaches(value, size, width, lowest, highest, 1)) {
        text.insert(p.start, QString(width - size, u'0'));
        fitDay(text, index);
    }
    write(text, part(text, index).end);
    m_typing = Typing::Part;
    m_part = index;
    m_digits = digits;
    return true;
}

bool DateBox::typeInPlace(int digit)
{
    QLineEdit* edit = lineEdit();
    QString text = edit->text();
    const int pos = edit->cursorPosition();
    const Part p = partAt(text, pos);
    const QChar c(u'0' + digit);
    const bool full = p.size() >= kWidth[p.index];
    const bool toNext = full && pos == p.end && p.index < 2;
    const bool inside = pos > p.start && pos < p.end;
    // Where Left or Right only moved the cursor to a full part's start or the last part's end, the digit starts the
    // part anew; at a full part's end it starts the next part.
    Part anew{-1, 0, 0};
    if (full && m_typing == Typing::Walked && !toNext && !inside)
        anew = p;
    else if (toNext)
        anew = part(text, p.index + 1);
    if (anew.index >= 0) return placed(text.replace(anew.start, anew.size(), c), anew.index, anew.start + 1);
    if (full && inside) {
        text[pos] = c;  // over the digit after the cursor
        return placed(text, p.index, pos + 1);
    }
    if (!full) return placed(text.insert(pos, c), p.index, pos + 1);
    return false;  // the last part is full and the cursor at its end: the digit has no place
}

bool DateBox::placed(QString text, int index, int cursor)
{
    const Part p = part(text, index);
    const int width = kWidth[index];
    int lowest = 0, highest = 0;
    bounds(text, index, &lowest, &highest);
    const int value = text.mid(p.start, p.size()).toInt();
    const bool atEnd = cursor == p.end;
    // A digit the part cannot go on to a value from is not taken (no year of the box begins with 0); digits after
    // the cursor are left to the reading.
    const bool takes = p.size() == width
                           ? value >= lowest && value <= highest
                           : p.size() < width && (!atEnd || reaches(value, p.size(), width, lowest, highest, 0));
    if (!takes) return false;
    m_typing = Typing::Edited;
    if (!atEnd || (p.size() < width && reaches(value, p.size(), width, lowest, highest, 1))) {
        write(text, cursor);
        return true;
    }
    // The part can take no more digits: it is ended, and the cursor moves on to the next.
    if (index > 0 && p.size() < width) text.insert(p.start, QString(width - p.size(), u'0'));
    fitDay(text, index);
    if (index == 2) {
        write(text, part(text, 2).end);
    } else {
        write(text, part(text, index + 1).start);
        m_typing = Typing::Moved;
    }
    return true;
}

void DateBox::fitDay(QString& text, int index) const
{
    // A year or month ended under a day it has not (31 under a month typed 2) brings the day back to its last.
    if (index == 2) return;
    const Part d = part(text, 2);
    int lowest = 0, highest = 0;
    bounds(text, 2, &lowest, &highest);
    if (d.size() == 2 && text.mid(d.start, 2).toInt() > highest) text.replace(d.start, 2, QString::number(highest));
}

void DateBox::typeSeparator(int index)
{
    QString text = lineEdit()->text();
    // The part ends as it stands: a month or day of one digit is written with two; the next part is then typed over.
    const Part p = part(text, index);
    if (index > 0 && p.size() == 1) text.insert(p.start, u'0');
    fitDay(text, index);
    write(text, index < 2 ? part(text, index + 1).start : part(text, 2).end);
    m_typing = index < 2 ? Typing::Over : Typing::Edited;
}

void DateBox::erase(bool backward)
{
    QLineEdit* edit = lineEdit();
    QString text = edit->text();
    int at = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        // The year or the whole text erased: the box is empty for a new date.
        if (selectsYear()) return startNew(QString());
        const int from = edit->selectionStart(), to = from + int(edit->selectedText().size());
        for (int i = to - 1; i >= from; --i)
            if (text.at(i).isDigit()) text.remove(i, 1);
        at = from;
    } else {
        // The digit next to the cursor; the separators stay between the parts.
        if (backward) do
                --at;
            while (at >= 0 && !text.at(at).isDigit());
        else
            while (at < text.size() && !text.at(at).isDigit()) ++at;
        if (at < 0 || at >= text.size()) return;
        text.remove(at, 1);
    }
    write(text, at);
    m_typing = Typing::Edited;
}

void DateBox::paste(const QString& text)
{
    // A paste is a new date, read whole; one that writes none is refused and changes nothing.
    const QDate d = read(text.trimmed(), date());
    if (isReadOnly() || !d.isValid() || d < minimumDate() || d > maximumDate()) return;
    setDate(d);
    lineEdit()->setCursorPosition(int(lineEdit()->text().size()));
    forget();
}

void DateBox::keyPressEvent(QKeyEvent* e)
{
    QLineEdit* edit = lineEdit();
    synced();
    const QString text = e->text();
    const bool plain = !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    const int key = e->key();
    if (isReadOnly()) return QDateEdit::keyPressEvent(e);
    if (e->matches(QKeySequence::Paste)) {
        paste(QGuiApplication::clipboard()->text());
    } else if (plain && text.size() == 1 && text.at(0).isPrint()) {
        type(text.at(0));
    } else if (plain && m_typing != Typing::New && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        erase(key == Qt::Key_Backspace);
    } else {
        const QString before = edit->text();
        const bool typing = m_typing == Typing::New;
        const int index = partAt(before, edit->cursorPosition()).index;
        QDateEdit::keyPressEvent(e);  // cursor moves, Up and Down, Enter, shortcuts; a new date's plain editing
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The date read and shown; the part selected, the year after a new date, as when Tab brings the focus.
            selectPart(typing ? 0 : index);
            forget();
        } else if (!typing) {
            // Left and Right edit in place from where they leave the cursor; after any other key (Home, End, Ctrl+A,
            // Shift+Left, Ctrl+Left to the part before, Alt+Left that moves nothing) the part where the cursor or the
            // selection stands reads as selected.
            const bool walks = (key == Qt::Key_Left || key == Qt::Key_Right) &&
                               !(e->modifiers() & ~Qt::KeypadModifier) && edit->text() == before;
            m_typing = walks ? Typing::Walked : Typing::Over;
            m_digits.clear();
        }
        left();
        return;
    }
    left();
    e->accept();
}

bool DateBox::event(QEvent* e)
{
    // An input method commits its characters as text, not as keys: each is typed as its key would be.
    if (e->type() == QEvent::InputMethod) {
        const auto* commit = static_cast<QInputMethodEvent*>(e);
        if (!commit->commitString().isEmpty() && !isReadOnly()) {
            synced();
            QInputMethodEvent ends;  // a composition shown in the text ends with its commit
            QCoreApplication::sendEvent(lineEdit(), &ends);
            const QString typed = commit->commitString();
            for (QChar c : typed) type(c);
            left();
            e->accept();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        const QPointer<DateBox> alive = this;  // a window may close at a key
        const QKeyEvent* outer = std::exchange(m_key, static_cast<QKeyEvent*>(e));
        const bool done = QDateEdit::event(e);
        if (alive) m_key = outer;
        return done;
    }
    return QDateEdit::event(e);
}

void DateBox::focusInEvent(QFocusEvent* e)
{
    QDateEdit::focusInEvent(e);
    forget();
}

void DateBox::focusOutEvent(QFocusEvent* e)
{
    QDateEdit::focusOutEvent(e);
    forget();
}

void DateBox::contextMenuEvent(QContextMenuEvent* e)
{
    synced();
    const QPointer<QMenu> menu = lineEdit()->createStandardContextMenu();
    if (!menu) return;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste"))) {
            // Read whole, as a paste by the keys.
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] { paste(QGuiApplication::clipboard()->text()); });
        }
    menu->addSeparator();
    QAction* up = menu->addAction(QAbstractSpinBox::tr("&Step up"));
    QAction* down = menu->addAction(QAbstractSpinBox::tr("Step &down"));
    up->setEnabled(!isReadOnly());
    down->setEnabled(!isReadOnly());
    const QPointer<DateBox> that = this;
    const QAction* chosen = menu->exec(e->globalPos());
    delete menu.data();
    if (that && chosen == up) stepBy(1);
    if (that && chosen == down) stepBy(-1);
    e->accept();
}

bool DateBox::focusNextPrevChild(bool next)
{
    // The date is one stop of the window's order: Tab and Shift+Tab leave it, where the picker walked its parts and a
    // key meant for the next control (Down in a list) stepped the date instead. Leaving reads what was typed. The
    // picker asks for the same step on the keys that walk its parts (Ctrl+Left, Ctrl+Right): those stay in the date.
    const bool tab = !m_key || m_key->key() == Qt::Key_Tab || m_key->key() == Qt::Key_Backtab;
    if (tab) return QAbstractSpinBox::focusNextPrevChild(next);
    QLineEdit* edit = lineEdit();
    if (m_typing == Typing::New) {
        // A new date is plain text: the keys move by its words, as in any text box.
        const bool mark = m_key->modifiers() & Qt::ShiftModifier;
        next ? edit->cursorWordForward(mark) : edit->cursorWordBackward(mark);
        return true;
    }
    selectPart(std::clamp(current().index + (next ? 1 : -1), 0, 2));
    forget();
    return true;
}

bool DateBox::eventFilter(QObject* o, QEvent* e)
{
    if (o == lineEdit() && e->type() == QEvent::MouseButtonPress) {
        // A click puts the cursor into a part, to be typed over, wherever the keys left it before.
        synced();
        if (m_typing != Typing::New) {
            m_typing = Typing::Over;
            m_digits.clear();
        }
    } else if (o == lineEdit() && e->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection()) {
        paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    return QDateEdit::eventFilter(o, e);
}

QValidator::State DateBox::validate(QString& input, int&) const
{
    // A text with characters of no date is kept as typed (it writes no date), never cut into another.
    const QDate d = read(input, date());
    return d.isValid() && d >= minimumDate() && d <= maximumDate() ? QValidator::Acceptable : QValidator::Intermediate;
}

void DateBox::fixup(QString&) const
{
    // A text that writes no date is not mended into another: the date before is shown again.
}

QDateTime DateBox::dateTimeFromText(const QString& text) const
{
    const QDate d = read(text, date());
    return d.isValid() ? QDateTime(d, time()) : dateTime();
}

void DateBox::stepBy(int steps)
{
    // Up and Down step the part the cursor is in, from the date the text writes (a new date's part written last).
    synced();
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const Reading r = reading(text, date());
    const QDate from = r.date.isValid() && r.date >= minimumDate() && r.date <= maximumDate() ? r.date : date();
    const int index =
        m_typing == Typing::New
            ? r.last
            : partAt(text, edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition()).index;
    int y = from.year(), m = from.month(), d = from.day();
    if (index == 0) y = std::clamp(y + steps, minimumDate().year(), maximumDate().year());
    if (index == 1) m = std::clamp(m + steps, 1, 12);
    const int last = QDate(y, m, 1).daysInMonth();
    d = index == 2 ? std::clamp(d + steps, 1, last) : std::min(d, last);
    setDate(QDate(y, m, d));
    selectPart(index);
    forget();
}

QAbstractSpinBox::StepEnabled DateBox::stepEnabled() const
{
    return isReadOnly() ? StepNone : StepUpEnabled | StepDownEnabled;
}
