#pragma once
// The X server's side of Screen, apart from Qt so that Xlib's macros meet no Qt name. Keys are X keysyms, points
// the screen's pixels.
namespace ScreenX {
// Connects to the display of DISPLAY; false where there is none or it has no XTest.
bool open();
// A window manager has taken the display (it names its window on the root window).
bool managed();
// Once the server has done every request sent so far on another connection (Qt's): a round trip on it.
void sync(void* xcbConnection);
// Where the server holds `window`: its place on the screen, its size, and whether it is viewable (it and the window
// manager's frame around it mapped); false where there is no such window.
struct Place {
    int x = 0, y = 0, width = 0, height = 0;
    bool viewable = false;
};
bool place(unsigned long window, Place* at);
// Whether the server's input focus is on `window` or on a window inside it.
bool focused(unsigned long window);
// Waits until the window manager has handled every event the server gave it so far (it answers a request of ours
// after them); false where it did not answer within `timeoutMs`.
bool managerIdle(int timeoutMs);
void key(unsigned long keysym, bool press);
// Whether the keysym is on the keyboard's map only with Shift (its second level); false where it is on none.
bool shifted(unsigned long keysym);
bool mapped(unsigned long keysym);
void moveTo(int x, int y);
// A mouse button pressed or released, `delayMs` after the request before it.
void button(unsigned button, bool press, unsigned long delayMs = 0);
// Once every request sent before is done, writes `serial` into a property of `window`: the server's notice of it
// comes to the window's program after every event those requests gave.
void mark(unsigned long window, unsigned long serial);
// Whether a native event of Qt's connection is the notice of such a mark on `window`.
bool isMark(void* xcbEvent, unsigned long window);
}  // namespace ScreenX
