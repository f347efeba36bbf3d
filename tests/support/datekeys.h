#pragma once
// Keys typed and texts pasted into a date box as clerks do it, and what every date box must give for them:
// corrections, parts typed anew, a new date typed over the selected year or the whole text in the forms clerks write,
// pastes, Up and Down.
#include <QDate>
#include <QString>
#include <vector>

class QAbstractButton;
class QDateEdit;
class QWidget;

namespace TestSupport {
// Types `keys` into `box`, which has the keyboard: characters as typed, those beyond Latin-1 (the full-width "／")
// as an input method commits them; {Backspace}, {Delete}, {Left}, {Right}, {Home}, {End}, {Up}, {Down}, {Tab}
// and {Shift+Left} as those keys; {click N} a click before the text's character N; {select A N} the N characters from A
// selected, as the mouse selects them; {Tab in} and {Shift+Tab in} the focus brought by Tab and by Shift+Tab;
// {paste T} the text T (up to the brace) pasted by Ctrl+V; {commit T} the text T committed at once by an input method.
void typeDate(QDateEdit* box, const QString& keys);

struct DateKeys {
    const char* what;
    QDate from;
    const char* keys;
    QDate gives;                  // the date once the box is left; none: the date before, `from`
    const char* shows = nullptr;  // shown while typing, where not that date ("12.28", "2027-01-2")

    QDate expected() const { return gives.isValid() ? gives : from; }
};
extern const std::vector<DateKeys> kDateKeys;

// What a clerk types or pastes into a date box and then, without leaving it, saves, queries or prints by the
// button's Alt+letter: the command must read the date the box shows.
extern const std::vector<DateKeys> kDateThenCommand;
// With `box`'s window active and the keyboard in `box`: `keys` typed, then `button` pressed by its Alt+letter, as
// the keyboard sends it; returns once the button has been clicked.
void typeThenPress(QDateEdit* box, const QString& keys, QAbstractButton* button);
// A case played on `box`, dated `c.from` first; the box must show the date the case gives once the button has been
// clicked. With `tabFrom`, a case that brings the focus by Tab brings it from there, by the window's focus order.
void typeThenPress(QDateEdit* box, const DateKeys& c, QAbstractButton* button, QWidget* tabFrom = nullptr);
}  // namespace TestSupport
