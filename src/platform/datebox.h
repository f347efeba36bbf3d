#pragma once
// A date picker that takes a date typed whole. The plain picker edits one part at a time: over a selection of
// the whole text it drops the digits typed, and a separator typed after a part that it has already left for the
// next one skips that next part, so "2027-01-02" typed over "2026-12-16" became 2026-01-02. Here typing over a
// selection of several parts starts in the first of them, and a separator right after a part filled by typing
// only confirms the move. A digit typed into a part that is not being typed already starts it anew, as the selected
// part of the platform's picker does: the plain picker takes digits only at a part's end, so "2027" typed with the
// cursor at the year's start did nothing. For the numeric formats ("yyyy-MM-dd").
#include <QDateEdit>

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    // "yyyy-MM-dd", with the calendar to drop down: every date box of the program.
    explicit DateBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    bool m_moved = false;  // the last key filled a part, and the picker moved on to the next
    int m_typedTo = -1;    // where the last digit typed into a part left the cursor, while that part goes on
};
