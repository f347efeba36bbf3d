#pragma once
// Keys typed and texts pasted into a date box as clerks do it, and what every date box must give for them:
// corrections, parts typed anew, a new date typed over the selected year or the whole text in the forms clerks write,
// pastes, Up and Down.
#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class FlexGrid;
class QAbstractButton;
class QDateEdit;
class QWidget;

namespace TestSupport {
// Types `keys` into `box`, which has the keyboard: characters as typed, those beyond Latin-1 (the full-width "／")
// as an input method commits them; {Backspace}, {Delete}, {Left}, {Right}, {Home}, {End}, {Up}, {Down}, {Tab},
// {Return}, {Escape} and {A} as those keys, with any of Ctrl+, Shift+ and Alt+ before them held ({Ctrl+Shift+Left}),
// to the calendar while it is open; {calendar} a click on the box's arrow, which drops its calendar down; {click N} a
// click before the text's character N, {dclick N} a double-click there, {drag A B} the mouse dragged from before
// character A to before B, {slip N} a quick click on character N that slips past its middle (a drag of a few pixels,
// which selects that character alone); {select A N} the N characters from A selected; {Tab in} and {Shift+Tab in} the
// focus brought by Tab and by Shift+Tab; {away} the keyboard taken by another window and given back; {paste T} the
// text T (up to the brace) pasted by Ctrl+V; {commit T} the text T committed at once by an input method. Through the
// screen's keys and mouse where the tests run on one (Screen).
void typeDate(QDateEdit* box, const QString& keys);

struct DateKeys {
    const char* what;
    QDate from;
    const char* keys;
    QDate gives;                  // the date once the box is left; none: the date before, `from`
    const char* shows = nullptr;  // shown while typing, where not that date ("12.28", "2027-01-2")

    QDate expected() const { return gives.isValid() ? gives : from; }
};
// Cases written by hand, then every way the cursor comes into a part (a click, a double-click, a drag, over one of its
// digits too, Shift with an arrow or End, Tab, Shift+Tab, Home, End, Ctrl+A, the focus back, Ctrl with Left or Right
// to the part before or after) × the texts typed there.
extern const std::vector<DateKeys> kDateKeys;

// What a clerk types or pastes into a date box and then, without leaving it, saves, queries or prints by the
// button's Alt+letter: the command must read the date the box shows.
extern const std::vector<DateKeys> kDateThenCommand;
// A case played on `box`, dated `c.from` first, with its window active and the keyboard in it; then `button` pressed
// by its Alt+letter, as the keyboard sends it. The box must show the date the case gives once the button has been
// clicked. With `tabFrom`, a case that brings the focus by Tab brings it from there, by the window's focus order.
// A text of no date refuses the command: the button is not clicked, the box shows `c.from`; the next press clicks it.
void typeThenPress(QDateEdit* box, const DateKeys& c, QAbstractButton* button, QWidget* tabFrom = nullptr);
// The same by a click on the button.
void typeThenClick(QDateEdit* box, const DateKeys& c, QAbstractButton* button);
// Texts of no date typed into a box after Tab, for a command that must not run over them.
extern const std::vector<DateKeys> kNoDateThenCommand;
// A case of no date typed, then `button` by its Alt+letter (`byKey`) or a click: refused, the box showing the date
// before selected whole and holding the keyboard; then `retyped` typed at once and the button given again, which
// runs with the date it writes.
void refusedThenRetyped(QDateEdit* box, const DateKeys& c, QAbstractButton* button, bool byKey, const QString& retyped);

// A command on the row a clerk chose in a list that a period's change lists again at once, given while a date of
// the period is still being typed: by the button's Alt+letter, by a click on it, or by a double-click on a row as it
// was shown. The list holds documents of the 12th, the 8th and the 4th of the period's month; the clerk chose the
// 4th's. A command acts on the document chosen or pointed at, or on none (0).
enum class RowAct { Key, Click, DoubleClick };
struct ChosenRowCase {
    const char* what;
    int box;  // the period's box typed into: 0 its start, 1 its end; -1 nothing typed
    int day;  // typed as "month.day" in the month shown
    RowAct how;
    int pointedDay;  // a double-click's: the document whose row it lands on, as the row was shown
    int actsOnDay;   // the document acted on, 0 for none
    // The rest of the click (its release, a double-click's second click) comes while the list is still being read
    // again, as a slow hand or a busy machine gives it.
    bool restLate = false;
};
extern const std::vector<ChosenRowCase> kChosenRowCases;
// The row whose column `dateKey` shows the day `day`, -1 where none does.
int rowOfDay(const FlexGrid* g, const QString& dateKey, int day);
// Plays a case: a click on the 4th's row, the keyboard in the period's `start` or `end` box (its window active),
// the day typed there, then `button` by its key or a click, or a double-click on the grid.
void chooseTypeThenAct(FlexGrid* g, const QString& dateKey, QDateEdit* start, QDateEdit* end, const ChosenRowCase& c,
                       QAbstractButton* button);
// Every case on a window that opens the document of a row: the period set to `first` and 27 days after, where the
// documents `byDay` are listed; `opened` readies a record of the document the next command opens and returns it
// once the command has run (0 where none opened).
void expectTheDocumentChosenOpened(FlexGrid* g, const QString& dateKey, QDateEdit* start, QDateEdit* end,
                                   QAbstractButton* button, QDate first, const std::map<int, qint64>& byDay,
                                   const std::function<std::function<qint64()>()>& opened);
}  // namespace TestSupport
