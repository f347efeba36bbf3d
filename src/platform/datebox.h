#pragma once
// Every date box of the program: "yyyy-MM-dd" with its calendar. Its text is what was typed, and its date is one
// reading of that text (`DateBox::read`), when the box is left, Enter is pressed or the calendar drops down; a text
// that writes no date puts the date before back, never another.
//
// The platform's picker edits its text one part at a time and reads keys by the part the cursor is in, so digits
// typed over the selected year went into the year ("12.28" became 2026-02-08) and a paste had to be its own format.
// Here the picker keeps the value, the calendar and the steps of Up and Down; the text is the box's own, read by one
// rule:
// - The box is one stop of its window's order: Tab and Shift+Tab leave it, wherever the cursor stands in it. Ctrl+Left
//   and Ctrl+Right, which the picker asks as the same step, go to the part before and after (the first and the last
//   stay), and over a new date being typed by its words.
// - Wherever the cursor or the selection stands, however it came there (the focus brought by Tab or Shift+Tab, a
//   click, a double-click, a drag, Home, End, Shift with an arrow, End or Home, the focus coming, a command refused),
//   the part it stands in reads as selected, also where only some of its digits are.
// - Over the year, or over the whole text, a digit or a separator starts a new date, typed as plain text ("12.28",
//   "2027/1/2", "/12/28") and read whole. Over the month or the day, digits correct that part until a separator
//   follows them or a digit comes that the part cannot take; then all that was typed there, and what follows, is a
//   new date read whole ("12.10" and "2027/1/2" over the month or the day as over the year; "3" over the month March).
// - After Backspace, Delete, Left or Right (alone) keys edit the shown date in place: a digit goes on in its
//   part (into a part with room, over the digit after the cursor inside a full part, at a full part's end into the
//   next part); a part that can take no more digits is ended and the cursor moves on; a separator ends the part as
//   it stands.
// - A character of no date is kept where it was typed, and the text then writes no date.
// - A paste is read whole, as a new date, and sets the date at once; one that writes no date is refused.
// - A command that acts meanwhile (a button by its Alt+letter or any other shortcut, a click on a button, a menu)
//   finds the text read first, as on leaving the box: whatever it reads of the box is the date the box shows
//   (CommandWatch); a text of no date refuses the command, and the box shows the date before, selected whole.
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
    // After a command refused over a text of no date: the box has the keyboard again, the date before selected whole,
    // so that a date typed next is read whole.
    void takeAgain();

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
    // The part where the cursor or the selection stands.
    Part current() const;
    static Part part(const QString& text, int index);
    // The values a part may take, by the rest of the text.
    void bounds(const QString& text, int index, int* lowest, int* highest) const;

    // A new date begun with `typed`, as plain text, the cursor at `cursor` (its end where none).
    void startNew(const QString& typed, int cursor = -1);
    // The selection holds every digit of the year: what is typed over it is a new date.
    bool selectsYear() const;
    void type(QChar c);
    // Over the month or the day: `digits` typed there correct it, while it can take them.
    bool correct(int index, const QString& digits);
    bool typeInPlace(int digit);
    bool placed(QString text, int index, int cursor);
    void fitDay(QString& text, int index) const;
    void typeSeparator(int index);
    void erase(bool backward);
    void paste(const QString& text);
    void write(const QString& text, int cursor);
    void selectPart(int index);
    // The keys read as the cursor or the selection stands (Over), and what is left now is what the state is of.
    void forget();
    void left();
    void synced();

    // How the next key reads.
    enum class Typing {
        Over,    // the part where the cursor or the selection stands reads as selected
        Moved,   // the same, the cursor moved on by a part ended as typed: a separator only confirms it
        Part,    // digits typed over the month or the day correct it: m_part, m_digits
        Edited,  // keys edit the shown date in place, where a change left the cursor
        Walked,  // the same, where Left or Right left it
        New,     // a new date typed as plain text
    };
    Typing m_typing = Typing::Over;
    int m_part = 0;
    QString m_digits;
    // The text, the cursor and the selection the keys left: any other (a click, the program's date) reads as Over.
    QString m_text;
    int m_cursor = -1, m_selection = -1, m_selected = 0;
    // The key being read: the picker asks for the next or the previous control on Tab and on the keys that walk its
    // parts alike.
    const QKeyEvent* m_key = nullptr;
};
