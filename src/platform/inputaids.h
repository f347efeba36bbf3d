#pragma once
// Input aids of text boxes: the box with the focus turns cyan and has its whole text selected, it takes the
// window colour again when the focus leaves, Enter moves on as Tab does, and number boxes accept only keys that
// can make a number. A form installs them on each box once (InputAids::install); the five routines are also
// there for code that handles the events itself.
#include <QFlags>
#include <QString>

class QWidget;
class QLineEdit;

void Txt_GotFocus(QWidget* box);   // background cyan (red 0, green 255, blue 255)
void Txt_LostFocus(QWidget* box);  // background the system's window (text box) colour
void Txt_SelAll(QWidget* box);     // select the whole text, so that typing replaces it
// Enter (13): one Tab keystroke is posted to the focused widget and the key becomes 0; other keys stay.
void Key_EnterTab(int& keyAscii);
// The key to keep or 0: only Backspace, Enter, Escape, digits, "-" (at caret 0 and not after a leading "-")
// and "." (when the text has none) pass. `caret` is where typing goes (the selection start).
int KeyAscii_Num(int keyAscii, int caret, const QString& text);

namespace InputAids {
enum Option {
    EnterTab = 0x1,     // Enter moves the focus as Tab would and inserts nothing
    Numeric = 0x2,      // KeyAscii_Num on every typed character
    SelectAll = 0x4,    // the whole text selected when the box gets the focus
    FocusColour = 0x8,  // cyan while the box has the focus
    Text = EnterTab | SelectAll | FocusColour,
    Number = Text | Numeric,
};
Q_DECLARE_FLAGS(Options, Option)

// Installs (or re-installs with other options) the aids on a box, as one event filter owned by the box.
void install(QLineEdit* box, Options opts = Text);
}  // namespace InputAids
Q_DECLARE_OPERATORS_FOR_FLAGS(InputAids::Options)
