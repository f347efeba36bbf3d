#include "support/screen.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/screen_x11.h"

namespace {
pid_t s_server = 0, s_manager = 0;

void stopServer()
{
    for (pid_t p : {s_manager, s_server})
        if (p > 0) {
            kill(p, SIGTERM);
            waitpid(p, nullptr, 0);
        }
}

// A child that dies with the test program, its output dropped.
pid_t spawn(const std::vector<const char*>& args, int keep = -1)
{
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = ::open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keep) close(fd);
    execvp(args.front(), const_cast<char* const*>(args.data()));
    _exit(127);
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "screen: %s\n", what);
    stopServer();
    std::exit(2);
}

// The display's number, as the server writes it once it takes connections.
QByteArray displayOf(int fd)
{
    QByteArray number;
    QElapsedTimer t;
    t.start();
    while (!number.endsWith('\n') && t.elapsed() < 60000) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 1000) <= 0) continue;
        char c = 0;
        if (read(fd, &c, 1) != 1) break;
        number += c;
    }
    return number.trimmed();
}

// Notices of the marks Screen writes after its input, counted as the program's event loop handles them.
class Marks : public QAbstractNativeEventFilter {
public:
    explicit Marks(unsigned long window) : m_window(window) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type == "xcb_generic_event_t" && ScreenX::isMark(message, m_window)) ++seen;
        return false;
    }
    unsigned long seen = 0, sent = 0;

private:
    unsigned long m_window;
};

struct Mark {
    QWindow* window;
    Marks* filter;
};

Mark& marker()
{
    static Mark m = [] {
        auto* w = new QWindow;
        w->create();
        auto* f = new Marks(w->winId());
        QCoreApplication::instance()->installNativeEventFilter(f);
        return Mark{w, f};
    }();
    return m;
}

// Waits until the program has handled every event that the input sent so far gave, and what those events posted.
void settle()
{
    Mark& m = marker();
    // The window manager holds a click on a window (its own binding: the window focused and raised) until it has
    // handled it, and only then lets it on to the program.
    if (!ScreenX::managerIdle(30000)) std::fprintf(stderr, "screen: the window manager did not answer\n");
    ScreenX::mark(m.window->winId(), ++m.filter->sent);
    QTimer wake;  // the loop waits for events, never past a moment
    wake.start(100);
    QElapsedTimer t;
    t.start();
    while (m.filter->seen < m.filter->sent && t.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (m.filter->seen < m.filter->sent) std::fprintf(stderr, "screen: the input's events never came\n");
    // The window system's events that came with the mark are delivered by the next pass.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// X keysyms: Latin-1 characters are their own; the keys of the keyboard's other functions.
unsigned long keysymOf(Qt::Key k)
{
    static const struct {
        Qt::Key key;
        unsigned long sym;
    } named[] = {
        {Qt::Key_Backspace, 0xff08}, {Qt::Key_Tab, 0xff09},    {Qt::Key_Return, 0xff0d}, {Qt::Key_Enter, 0xff8d},
        {Qt::Key_Escape, 0xff1b},    {Qt::Key_Delete, 0xffff}, {Qt::Key_Home, 0xff50},   {Qt::Key_Left, 0xff51},
        {Qt::Key_Up, 0xff52},        {Qt::Key_Right, 0xff53},  {Qt::Key_Down, 0xff54},   {Qt::Key_PageUp, 0xff55},
        {Qt::Key_PageDown, 0xff56},  {Qt::Key_End, 0xff57},    {Qt::Key_Insert, 0xff63}, {Qt::Key_Space, 0x20},
    };
    for (const auto& n : named)
        if (n.key == k) return n.sym;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 0xffbe + (k - Qt::Key_F1);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'a' + (k - Qt::Key_A);
    if (k > 0x20 && k < 0x7f) return unsigned(k);
    return 0;
}

void modifiers(Qt::KeyboardModifiers m, bool press)
{
    static const struct {
        Qt::KeyboardModifier modifier;
        unsigned long sym;
    } keys[] = {{Qt::ShiftModifier, 0xffe1}, {Qt::ControlModifier, 0xffe3}, {Qt::AltModifier, 0xffe9}};
    for (const auto& k : keys)
        if (m & k.modifier) ScreenX::key(k.sym, press);
}

void stroke(unsigned long sym, Qt::KeyboardModifiers m)
{
    if (!ScreenX::mapped(sym)) {
        std::fprintf(stderr, "screen: no key gives 0x%lx\n", sym);
        return;
    }
    if (ScreenX::shifted(sym)) m |= Qt::ShiftModifier;
    modifiers(m, true);
    ScreenX::key(sym, true);
    ScreenX::key(sym, false);
    modifiers(m, false);
}

// Qt's connection to the server, apart from the one the input goes through.
void* qtConnection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The server shows the window (its frame placed and mapped) where Qt takes it to be, so that a point Qt names in it
// is where the pointer goes.
bool placed(QWidget* window)
{
    ScreenX::Place p;
    return window->isVisible() && ScreenX::place(window->winId(), &p) && p.viewable &&
           QRect(p.x, p.y, p.width, p.height) == QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
}

// Qt takes a window as active at the server's focus-in and still a while after its focus-out; keys go where the
// server holds the focus.
bool hasKeyboard(QWidget* window)
{
    return QApplication::activeWindow() == window && ScreenX::focused(window->winId()) && placed(window);
}

QPoint onScreen(QWidget* w, QPoint at)
{
    if (Screen::real() && !QTest::qWaitFor([w] { return placed(w->window()); }, 20000))
        std::fprintf(stderr, "screen: the window is not shown where Qt takes it to be\n");
    return w->mapToGlobal(at.x() < 0 ? w->rect().center() : at);
}

// A click not meant as the second of a double-click waits out the double-click time of one before it near it (also
// offscreen, where a line edit still takes a third click soon after a double-click as a triple-click).
QElapsedTimer s_lastClick;
QPoint s_lastAt;

void apart(QPoint at)
{
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
    const int near = 4 * QGuiApplication::styleHints()->mouseDoubleClickDistance() + 4;
    if (s_lastClick.isValid() && s_lastClick.elapsed() < interval && (at - s_lastAt).manhattanLength() <= near)
        QTest::qWait(int(interval - s_lastClick.elapsed()));
}

// The time of a click is taken once its events are through: a line edit's triple-click waits from its double-click.
struct Clicked {
    explicit Clicked(QPoint at) : at(at) {}
    ~Clicked()
    {
        s_lastClick.start();
        s_lastAt = at;
    }
    QPoint at;
};

unsigned buttonOf(Qt::MouseButton b)
{
    return b == Qt::RightButton ? 3 : b == Qt::MiddleButton ? 2 : 1;
}
}  // namespace

namespace Screen {
void startIfAsked(int* argc, char*** argv)
{
    if (qgetenv("JXC_TEST_SCREEN") != "xvfb") return;
    qunsetenv("JXC_TEST_SCREEN");  // the workers the tests start are programs of no screen
    int fds[2];
    if (pipe(fds) != 0) fail("no pipe");
    const QByteArray fd = QByteArray::number(fds[1]);
    s_server = spawn(
        {"Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset", nullptr},
        fds[1]);
    close(fds[1]);
    std::atexit(stopServer);
    const QByteArray number = displayOf(fds[0]);
    close(fds[0]);
    if (number.isEmpty()) fail("the X server (Xvfb) did not start");
    qputenv("DISPLAY", ":" + number);
    s_manager = spawn({"openbox", "--sm-disable", nullptr});
    QElapsedTimer t;
    t.start();
    // It names itself on the root window before it reads its events (a request sent then goes unanswered): started
    // once it answers one.
    bool started = false;
    while (!started && t.elapsed() < 120000)
        if (!(started = ScreenX::managed() && ScreenX::managerIdle(1000))) usleep(50000);
    if (!started) fail("the window manager (openbox) did not start");
    static std::vector<char*> args(*argv, *argv + *argc);
    static char platform[] = "-platform", xcb[] = "xcb";
    args.push_back(platform);
    args.push_back(xcb);
    *argc = int(args.size());
    args.push_back(nullptr);
    *argv = args.data();
}

bool real()
{
    static const bool onX = QGuiApplication::platformName() == QLatin1String("xcb") && ScreenX::open();
    return onX;
}

bool activate(QWidget* window)
{
    if (!real()) {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }
    // The window manager handles the windows shown and closed before (a dialog a moment ago) in its own time, and
    // may give the keyboard to another window meanwhile: it is let finish first, once the server has done what Qt
    // asked of it.
    QCoreApplication::processEvents();
    ScreenX::sync(qtConnection());
    if (!ScreenX::managerIdle(20000)) std::fprintf(stderr, "screen: the window manager did not answer\n");
    QCoreApplication::processEvents();
    window->show();
    window->activateWindow();
    // Held once the window manager has nothing of it left to do and the program has every event that gave.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000 && QTest::qWaitFor([window] { return hasKeyboard(window); }, int(30000 - t.elapsed()))) {
        settle();
        if (hasKeyboard(window)) return true;
    }
    std::fprintf(stderr, "screen: the window never had the keyboard\n");
    return false;
}

void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m)
{
    if (!real()) return QTest::keyClick(w, k, m);
    stroke(keysymOf(k), m);
    settle();
}

void key(QWindow* w, Qt::Key k, Qt::KeyboardModifiers m)
{
    if (!real()) return QTest::keyClick(w, k, m);
    stroke(keysymOf(k), m);
    settle();
}

void type(QWidget* w, const QString& text)
{
    if (!real()) return QTest::keyClicks(w, text);
    for (QChar c : text) stroke(c.unicode(), {});
    settle();
}

void typeUnwaited(const QString& text)
{
    if (!real()) return;
    for (QChar c : text) stroke(c.unicode(), {});
    Mark& m = marker();
    ScreenX::mark(m.window->winId(), ++m.filter->sent);
}

bool typedCome()
{
    if (!real()) return false;
    const Mark& m = marker();
    return m.filter->seen >= m.filter->sent;
}

void click(QWidget* w, QPoint at, Qt::MouseButton b, Qt::KeyboardModifiers m)
{
    const QPoint p = onScreen(w, at);
    apart(p);
    const Clicked done(p);
    if (!real()) return QTest::mouseClick(w, b, m, at.x() < 0 ? QPoint() : at);
    ScreenX::moveTo(p.x(), p.y());
    modifiers(m, true);
    ScreenX::button(buttonOf(b), true);
    ScreenX::button(buttonOf(b), false, 30);
    modifiers(m, false);
    settle();
}

void doubleClick(QWidget* w, QPoint at)
{
    const QPoint p = onScreen(w, at);
    apart(p);
    const Clicked done(p);
    if (!real()) return QTest::mouseDClick(w, Qt::LeftButton, {}, at.x() < 0 ? QPoint() : at);
    ScreenX::moveTo(p.x(), p.y());
    // As a hand gives it: the second press a tenth of a second after the first release, whatever the program does.
    ScreenX::button(1, true);
    ScreenX::button(1, false, 40);
    ScreenX::button(1, true, 100);
    ScreenX::button(1, false, 40);
    settle();
}

void drag(QWidget* w, QPoint from, QPoint to)
{
    const QPoint a = onScreen(w, from), b = onScreen(w, to);
    apart(a);
    const Clicked done(a);
    if (!real()) {
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        QTest::mouseMove(w, to);
        return QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    }
    ScreenX::moveTo(a.x(), a.y());
    ScreenX::button(1, true);
    for (int i = 1; i <= 4; ++i) ScreenX::moveTo(a.x() + (b.x() - a.x()) * i / 4, a.y() + (b.y() - a.y()) * i / 4);
    ScreenX::button(1, false, 30);
    settle();
}
}  // namespace Screen

#ifndef JXC_HAVE_XTEST
// Built without XTest: no screen to reach, and the tests that asked for one stop at their start.
namespace ScreenX {
bool open()
{
    return false;
}
bool managed()
{
    return false;
}
void sync(void*) {}
bool place(unsigned long, Place*)
{
    return false;
}
bool focused(unsigned long)
{
    return false;
}
bool managerIdle(int)
{
    return false;
}
void key(unsigned long, bool) {}
bool shifted(unsigned long)
{
    return false;
}
bool mapped(unsigned long)
{
    return false;
}
void moveTo(int, int) {}
void button(unsigned, bool, unsigned long) {}
void mark(unsigned long, unsigned long) {}
bool isMark(void*, unsigned long)
{
    return false;
}
}  // namespace ScreenX
#endif
