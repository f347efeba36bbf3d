#pragma once
// Keys typed into a date box as a clerk types them, and what every date box must give for them: corrections,
// parts typed anew, a date typed whole with any separator a clerk uses, Up and Down.
#include <QDate>
#include <QString>
#include <vector>

class QDateEdit;

namespace TestSupport {
// Types `keys` into `box`, which has the keyboard: characters as typed, those beyond Latin-1 (the full-width "／")
// as an input method commits them; {Backspace}, {Delete}, {Left}, {Right}, {Home}, {End}, {Up}, {Down} and
// {Shift+Left} as those keys; {click N} a click before the text's character N; {select A N} the N characters from A
// selected, as the mouse selects them.
void typeDate(QDateEdit* box, const QString& keys);

struct DateKeys {
    const char* what;
    QDate from;
    const char* keys;
    QDate gives;                  // shown when the keys are typed, and the date once the box is left
    const char* shows = nullptr;  // shown instead while the last part typed can take another digit ("2027-01-2")
};
extern const std::vector<DateKeys> kDateKeys;
}  // namespace TestSupport
