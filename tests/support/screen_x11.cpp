#include "support/screen_x11.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <sys/select.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>

namespace {
Display* s_display = nullptr;
Atom s_mark = 0;

KeyCode codeOf(unsigned long keysym)
{
    return XKeysymToKeycode(s_display, keysym);
}

// A window asked after may be gone by the answer (a dialog closed meanwhile): the request fails, and Xlib's own
// handler would end the program.
int (*s_handler)(Display*, XErrorEvent*) = nullptr;

int handleError(Display* display, XErrorEvent* e)
{
    return display == s_display || !s_handler ? 0 : s_handler(display, e);
}
}  // namespace

namespace ScreenX {
bool open()
{
    if (s_display) return true;
    s_display = XOpenDisplay(nullptr);
    if (!s_display) return false;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(s_display, &event, &error, &major, &minor)) {
        XCloseDisplay(s_display);
        s_display = nullptr;
        return false;
    }
    s_mark = XInternAtom(s_display, "_JXC_TEST_MARK", False);
    s_handler = XSetErrorHandler(handleError);
    // A key held while the server is starved of the processor repeats: XTest's keys are pressed for no time at all.
    XAutoRepeatOff(s_display);
    XFlush(s_display);
    return true;
}

bool managed()
{
    if (!open()) return false;
    const Atom check = XInternAtom(s_display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int rc = XGetWindowProperty(s_display, DefaultRootWindow(s_display), check, 0, 1, False, XA_WINDOW, &type,
                                      &format, &items, &after, &data);
    const bool found = rc == Success && items == 1;
    if (data) XFree(data);
    return found;
}

void sync(void* xcbConnection)
{
    auto* c = static_cast<xcb_connection_t*>(xcbConnection);
    if (c) free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool place(unsigned long window, Place* at)
{
    XWindowAttributes a;
    Window child = 0;
    if (!open() || !XGetWindowAttributes(s_display, window, &a) ||
        !XTranslateCoordinates(s_display, window, DefaultRootWindow(s_display), 0, 0, &at->x, &at->y, &child))
        return false;
    at->width = a.width;
    at->height = a.height;
    at->viewable = a.map_state == IsViewable;
    return true;
}

bool focused(unsigned long window)
{
    if (!open()) return false;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(s_display, &focus, &revert);
    const Window root = DefaultRootWindow(s_display);
    while (focus != None && focus != PointerRoot && focus != root) {
        if (focus == window) return true;
        Window up = 0, top = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(s_display, focus, &top, &up, &children, &count)) return false;
        if (children) XFree(children);
        focus = up;
    }
    return false;
}

bool managerIdle(int timeoutMs)
{
    if (!open()) return false;
    // A window of no use but this, new each time so that the late answer to an earlier one is never taken for its
    // own: the manager answers a request for its frame's size by writing it there.
    const Window probe = XCreateSimpleWindow(s_display, DefaultRootWindow(s_display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(s_display, probe, PropertyChangeMask);
    const Atom extents = XInternAtom(s_display, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(s_display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(s_display, DefaultRootWindow(s_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(s_display);
    bool answered = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!answered && std::chrono::steady_clock::now() < deadline) {
        while (!answered && XPending(s_display)) {
            XEvent e;
            XNextEvent(s_display, &e);
            answered = e.type == PropertyNotify && e.xproperty.window == probe && e.xproperty.atom == extents &&
                       e.xproperty.state == PropertyNewValue;
        }
        fd_set in;
        FD_ZERO(&in);
        FD_SET(ConnectionNumber(s_display), &in);
        timeval wait{0, 20000};
        if (!answered) select(ConnectionNumber(s_display) + 1, &in, nullptr, nullptr, &wait);
    }
    XDestroyWindow(s_display, probe);
    XFlush(s_display);
    return answered;
}

bool mapped(unsigned long keysym)
{
    return codeOf(keysym) != 0;
}

bool shifted(unsigned long keysym)
{
    const KeyCode code = codeOf(keysym);
    return code && XkbKeycodeToKeysym(s_display, code, 0, 0) != keysym &&
           XkbKeycodeToKeysym(s_display, code, 0, 1) == keysym;
}

void key(unsigned long keysym, bool press)
{
    XTestFakeKeyEvent(s_display, codeOf(keysym), press ? True : False, CurrentTime);
}

void moveTo(int x, int y)
{
    XTestFakeMotionEvent(s_display, -1, x, y, CurrentTime);
}

void button(unsigned button, bool press, unsigned long delayMs)
{
    XTestFakeButtonEvent(s_display, button, press ? True : False, delayMs);
}

void mark(unsigned long window, unsigned long serial)
{
    const long value = long(serial);
    XChangeProperty(s_display, window, s_mark, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    XFlush(s_display);
}

bool isMark(void* xcbEvent, unsigned long window)
{
    const auto* e = static_cast<const xcb_generic_event_t*>(xcbEvent);
    if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* p = static_cast<const xcb_property_notify_event_t*>(xcbEvent);
    return p->window == window && p->atom == s_mark;
}
}  // namespace ScreenX
