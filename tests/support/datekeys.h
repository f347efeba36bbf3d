#pragma once
// Keys typed into a date box as a clerk types them, and what every date box must give for them: corrections,
// parts typed anew, a date typed whole, Up and Down.
#include <QDate>
#include <QString>
#include <vector>

class QDateEdit;

namespace TestSupport {
// Types `keys` into `box`, which has the keyboard: characters as typed; {Backspace}, {Delete}, {Left}, {Right},
// {Home}, {End}, {Up}, {Down} and {Shift+Left} as those keys; {click N} a click before the text's character N;
// {select A N} the N characters from A selected, as the mouse selects them.
void typeDate(QDateEdit* box, const QString& keys);

struct DateKeys {
    const char* what;
    QDate from;
    const char* keys;
    QDate gives;  // shown when the keys are typed, and the date once the box is left
};
extern const std::vector<DateKeys> kDateKeys;
}  // namespace TestSupport
