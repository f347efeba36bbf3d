#pragma once
// Every date box of the program: "yyyy-MM-dd" with its calendar. Its text is what was typed, and its date is one
// reading of that text (`DateBox::read`), when the box is left, Enter is pressed or the calendar drops down; a text
// that writes no date puts the date before back, never another.
//
// The platform's picker edits its text one part at a time and reads keys by the part the cursor is in, so digits
// typed over the selected year went into the year ("12.28" became 2026-02-08) and a paste had to be its own format.
// Here the picker keeps the value, the calendar and the steps of Up and Down; the text is the box's own:
// - A digit or a separator typed over the selected year or the whole text starts a new date, typed as plain text
//   ("12.28", "2027/1/2", "/12/28") and read whole; so do digits typed over the selected day once they are more than
//   a day ("12.28", "2027/1/2" after Shift+Tab), while a day alone ("28") corrects the day.
// - A click into a part is that part selected for the digits and separators typed next: "12.28" after a click in
//   the year or the day is the 28th of December, "3" after a click in the day the 3rd.
// - A character of no date is kept where it was typed, and the text then writes no date.
// - A correction inside the shown date keeps its parts in place: a digit typed where no key left the cursor (the
//   focus coming) starts its part anew; where a key left it, it goes on in the part (into a part with
//   room, over the digit after the cursor inside a full part, at a full part's end into the next part); a part
//   that can take no more digits is ended and the cursor moves on; a separator ends the part as it stands.
// - A paste is read whole, as a new date, and sets the date at once; one that writes no date is refused.
// - A command that acts meanwhile (a button by its Alt+letter or any other shortcut, a click on a button that takes
//   no focus, a menu) finds the text read first, as on leaving the box: whatever it reads of the box is the date
//   the box shows (CommandWatch).
#include <QDate>
#include <QDateEdit>

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    ~DateBox() override;

    // The date `text` writes; invalid where it writes none. Its parts, split by any separator a clerk types ("-",
    // "/", ".", a space, their full-width forms, "年", "月", "日"): "yyyy", "yyyy-m", "yyyy-m-d", "yyyymm",
    // "yyyymmdd"; "m-" and "m-d" in the year of `shown`; "yy-m-d" in the years 2000 to 2099. A separator may end
    // the text. The parts not written are those of `shown`, its day the month's last where the month has fewer.
    static QDate read(const QString& text, QDate shown);

    // Ctrl+U on X11: the text is emptied, as a new date being typed.
    void clear() override;

    // Whether the text is one still being typed, not yet read; and whether it writes a date the box takes (true
    // where none is being typed).
    bool hasTyped() const;
    bool writesDate() const;
    // Reads a text still being typed, as leaving the box does: the date it writes, or the date before shown again.
    // False where the text wrote no date.
    bool readTyped();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;

private:
    // A part of the shown date's text: 0 the year, 1 the month, 2 the day; where its digits start and end.
    struct Part {
        int index, start, end;
        int size() const { return end - start; }
    };
    static Part partAt(const QString& text, int pos);
    static Part part(const QString& text, int index);
    // The values a part may take, by the rest of the text.
    void bounds(const QString& text, int index, int* lowest, int* highest) const;

    // A new date begun with `typed`, as plain text, the cursor at `cursor` (its end where none).
    void startNew(const QString& typed, int cursor = -1);
    // The selection holds every digit of the year: what is typed over it is a new date.
    bool selectsYear() const;
    void type(QChar c);
    bool typeDigit(int digit);
    void typeSeparator(int index);
    bool placed(QString text, int index, int cursor);
    void fitDay(QString& text, int index) const;
    void erase(bool backward);
    void paste(const QString& text);
    void write(const QString& text, int cursor);
    void selectPart(int index);
    void forget();
    void synced();

    bool m_typing = false;     // a new date is being typed as plain text
    bool m_moved = false;      // the last digit ended its part, and the cursor moved on to the next
    int m_keptAt = -1;         // where the last key left the cursor, for a digit to go on from there
    bool m_onlyMoved = false;  // that key moved the cursor and changed no digit
    bool m_clicked = false;    // a click put the cursor, and no key has been typed since
    QString m_overDay;         // the digits typed in a row over the selected day
    QString m_written;         // the text as the keys left it: another means the picker showed its date anew
};
