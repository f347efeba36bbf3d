#include "support/screen_x11.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <sys/select.h>
#include <xcb/xcb.h>

#include <chrono>

namespace {
Display* s_display = nullptr;
Atom s_mark = 0;

KeyCode codeOf(unsigned long keysym)
{
    return XKeysymToKeycode(s_display, keysym);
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

bool managerIdle(int timeoutMs)
{
    if (!open()) return false;
    // A window of no use but this: the manager answers a request for its frame's size by writing it there.
    static Window probe = [] {
        const Window w = XCreateSimpleWindow(s_display, DefaultRootWindow(s_display), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(s_display, w, PropertyChangeMask);
        return w;
    }();
    const Atom extents = XInternAtom(s_display, "_NET_FRAME_EXTENTS", False);
    XDeleteProperty(s_display, probe, extents);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(s_display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(s_display, DefaultRootWindow(s_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(s_display);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(s_display)) {
            XEvent e;
            XNextEvent(s_display, &e);
            if (e.type == PropertyNotify && e.xproperty.window == probe && e.xproperty.atom == extents &&
                e.xproperty.state == PropertyNewValue)
                return true;
        }
        fd_set in;
        FD_ZERO(&in);
        FD_SET(ConnectionNumber(s_display), &in);
        timeval wait{0, 20000};
        select(ConnectionNumber(s_display) + 1, &in, nullptr, nullptr, &wait);
    }
    return false;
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
