#include "platform/datebox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

DateBox::DateBox(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
}

void DateBox::keyPressEvent(QKeyEvent* e)
{
    const QString typed = e->text();
    const bool digit = typed.size() == 1 && typed.at(0).isDigit();
    const bool separator = typed.size() == 1 && !digit && typed.at(0).isPrint() && !typed.at(0).isSpace();
    if (!digit && !separator) {
        m_moved = false;
        m_typedTo = -1;
        return QDateEdit::keyPressEvent(e);
    }
    const QLineEdit* edit = lineEdit();
    const QString selected = edit->selectedText();
    if (std::any_of(selected.begin(), selected.end(), [](QChar c) { return !c.isDigit(); })) {
        // The part the selection starts in: one part per run of separators before it.
        const QString before = edit->text().left(edit->selectionStart());
        int part = 0;
        for (int i = 0; i < before.size(); ++i)
            if (!before.at(i).isDigit() && (i == 0 || before.at(i - 1).isDigit())) ++part;
        setSelectedSection(sectionAt(std::min(part, sectionCount() - 1)));
        m_moved = false;
        if (separator) return e->accept();
    }
    if (separator && m_moved) {
        m_moved = false;
        return e->accept();
    }
    // Not where the last digit left it (a click, an arrow, a part just left): the part starts anew.
    if (digit && !edit->hasSelectedText() && edit->cursorPosition() != m_typedTo) setSelectedSection(currentSection());
    const Section was = currentSection();
    QDateEdit::keyPressEvent(e);
    m_moved = digit && currentSection() != was;
    m_typedTo = digit && !m_moved ? edit->cursorPosition() : -1;
}

void DateBox::focusInEvent(QFocusEvent* e)
{
    m_moved = false;
    m_typedTo = -1;
    QDateEdit::focusInEvent(e);
}
