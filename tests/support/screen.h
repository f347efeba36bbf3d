#pragma once
// Input as a clerk gives it. Offscreen, QTest's events go straight to the widget named. On a real X server (a test
// program started with JXC_TEST_SCREEN=xvfb runs on a server and window manager of its own), the keys and the mouse
// go through the server (XTest), so that the window system orders and times them as a real screen does: a press
// takes the focus before the widget sees it, a double-click is a press, a release, then a press and its double-click,
// and keys go to the widget with the keyboard.
#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;
class QWindow;

namespace Screen {
// Before the QApplication: where asked, starts the X server and its window manager and adds the platform's name to
// the program's arguments (the worker processes the tests start stay offscreen).
void startIfAsked(int* argc, char*** argv);
// Whether input goes through a real X server.
bool real();

// Shows `window` and waits until it has the keyboard (offscreen a dialog counts as active while its parent has the
// keyboard): on a real screen until the server holds the input focus on it and shows it, its frame placed and
// mapped, where Qt takes it to be, and the window manager has nothing of it left to do.
bool activate(QWidget* window);

// A key with its modifiers, to `w` (on a real screen to the widget with the keyboard, which must be in w's window).
void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers modifiers = {});
void key(QWindow* w, Qt::Key k, Qt::KeyboardModifiers modifiers = {});
// Characters typed one by one; on a real screen only those of the keyboard's map.
void type(QWidget* w, const QString& text);
// Characters typed without waiting for the program, which may hold the user's input back (a wait that takes none), and
// whether the window system's events sent after them have come to it since: then the program has had the keys, or
// holds them. A real screen only; offscreen nothing is typed, and they never come.
void typeUnwaited(const QString& text);
bool typedCome();
// A click, a double-click, or a drag from `from` to `to`, at a point of `w` (its middle where none is given), once
// the server shows w's window where Qt takes it to be.
void click(QWidget* w, QPoint at = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {});
void doubleClick(QWidget* w, QPoint at = QPoint(-1, -1));
void drag(QWidget* w, QPoint from, QPoint to);
}  // namespace Screen
