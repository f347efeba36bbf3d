#pragma once
// A date picker that takes a date typed whole, and a correction as typed. The plain picker edits one part at a time:
// over a selection of the whole text it drops the digits typed, and a separator typed after a part that it has
// already left for the next one skips that next part, so "2027-01-02" typed over "2026-12-16" became 2026-01-02.
// Here typing over a selection of several parts starts in the first of them, and a separator right after a part
// filled by typing only confirms the move. Any other separator a clerk types ("/", ".", a space, their full-width
// forms) ends the part as it stands, as "-" does: the plain picker knows only its own, so "2027/1/2" became 2027-02-16.
// A digit typed where no key left the cursor (a click, the focus coming) starts its part anew, as the
// selected part of the platform's picker does: the plain picker takes digits only at a part's end, so "2027" typed
// with the cursor at the year's start did nothing. Where a key left it (a digit, Backspace, Delete, an arrow, Home,
// End) the digit goes on from there: into a part with room for it, as in the plain picker ("2026-12-1" and 5 give
// the 15th); inside a full part over the digit after the cursor, and at a full part's end into the next part, where
// the plain picker dropped it. At a full part's start, or the last part's end, that the cursor was only moved to, it
// starts the part anew; a Backspace or Delete that the part refuses (the year keeps its last digit) selects it for
// the digits typed next. A year begun with 0, which no date of the box has, is not taken when typed from its start:
// the plain picker showed it as "0000" and put the last date back on leaving. For the numeric formats ("yyyy-MM-dd").
#include <QDateEdit>

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    // "yyyy-MM-dd", with the calendar to drop down: every date box of the program.
    explicit DateBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    // The part of the text `pos` stands in: its index, where its digits start and end, and how many it takes.
    struct Part {
        int index, start, end, width;
    };
    Part partAt(const QString& text, int pos) const;
    void typeDigit(QKeyEvent* e);

    bool m_moved = false;      // the last key filled a part, and the picker moved on to the next
    int m_keptAt = -1;         // where the last key left the cursor, for a digit to go on from there
    bool m_onlyMoved = false;  // that key moved the cursor and changed no digit
};
