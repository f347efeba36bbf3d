#pragma once
// What Escape, Enter and the default button do in every window, one rule for the application rather than one in each
// window (install() once, as the program starts):
// - Escape reaching a window, a dialog, or a child window of the main window that no control of it took is taken
//   there and does nothing: no window closes, asks or loses what was entered on Escape. A control or a window whose
//   Escape does something says so with giveEscape(). Popups (a menu, a combo's list, a calendar) and a control's own
//   handling that takes the key before it reaches the window (a grid's cell editor gives the edit up) keep theirs.
// - No push button is a default button, drawn or acting: Enter in a box presses no button. Enter on a focused push
//   button presses it, as the platform the forms come from does.
// - A window that is the platform's own (a file, print or input dialog; a message box) keeps its buttons as Qt makes
//   them: keepButtons(). Its Escape is still given by giveEscape(). The windows a platform dialog opens of its own
//   (the file dialog's question whether to replace a file) keep Qt's buttons and Qt's Escape.
#include <functional>

class QDialog;
class QWidget;

namespace WindowKeys {

void install();

// Escape pressed in `w` (a control with the focus, or a window whose controls left the key) does `action`, and
// nothing else takes it.
void giveEscape(QWidget* w, std::function<void()> action);
// The buttons of `window` stay as Qt makes them: its default button acts and is drawn as one.
void keepButtons(QWidget* window);
// A dialog of the platform's own: its buttons as Qt makes them, Escape rejecting it; the windows it opens keep Qt's
// keys.
void platformDialog(QDialog* dialog);

}  // namespace WindowKeys
