#include "support/heldkeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include "platform/msgbox.h"

namespace TestSupport {

namespace {
// A key as the window system names it: its code and text under the modifiers held, and the physical key (its native
// scan code; 0 where the platform gives none, as the offscreen one).
struct Key {
    int code;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    quint32 scanCode = 0;
};
// A PC keyboard's keys as X11 numbers them.
const Key kShift{Qt::Key_Shift, {}, Qt::NoModifier, 50};
const Key kExclam{Qt::Key_Exclam, QStringLiteral("!"), Qt::ShiftModifier, 10};
const Key kOne{Qt::Key_1, QStringLiteral("1"), Qt::NoModifier, 10};

// X11 times its events in milliseconds, a repeat's release and press alike.
quint64 g_time = 1000;
constexpr int kRepeatGap = 40;    // 25 repeats a second, and a key let go as soon after its last
constexpr int kPressAgain = 300;  // a key pressed anew after the one before
quint64 later(int ms)
{
    return g_time += ms;
}

void sendTo(QWidget* to, const Key& key, QEvent::Type type, bool repeat, quint64 time)
{
    QKeyEvent e(type, key.code, key.modifiers, key.scanCode, 0, 0, key.text, repeat);
    e.setTimestamp(time);
    QApplication::sendEvent(to, &e);
}

void send(QWidget* fallback, const Key& key, QEvent::Type type, bool repeat, quint64 time)
{
    sendTo(QApplication::focusWidget() ? QApplication::focusWidget() : fallback, key, type, repeat, time);
}

void pressKey(QWidget* fallback, const Key& key)
{
    send(fallback, key, QEvent::KeyPress, false, later(kPressAgain));
}

void repeatKey(QWidget* fallback, const Key& key, int repeats, Repeats how = Repeats::Flagged)
{
    for (int i = 0; i < repeats; ++i) {
        const quint64 time = later(kRepeatGap);
        send(fallback, key, QEvent::KeyRelease, how == Repeats::Flagged, time);
        send(fallback, key, QEvent::KeyPress, how == Repeats::Flagged, time);
    }
}

void release(QWidget* fallback, const Key& key)
{
    send(fallback, key, QEvent::KeyRelease, false, later(kRepeatGap));
}

Key plain(int key)
{
    return {key, key == Qt::Key_Return ? QStringLiteral("\r") : QString()};
}
}  // namespace

EnterAnswers::EnterAnswers()
{
    MsgBox::setTestMode(false);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        static QPointer<QWidget> answered;
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || box == answered) return;
        answered = box;
        ++m_boxes;
        QWidget* focus = QApplication::focusWidget();
        QWidget* on = focus && focus->window() == box ? focus : box;
        sendTo(on, plain(Qt::Key_Return), QEvent::KeyRelease, false, later(kRepeatGap));
        sendTo(on, plain(Qt::Key_Return), QEvent::KeyPress, false, later(kPressAgain));
    });
    m_timer.start(10);
}

EnterAnswers::~EnterAnswers()
{
    MsgBox::setTestMode(true);
}

void press(QWidget* fallback, int key)
{
    pressKey(fallback, plain(key));
}

void repeat(QWidget* fallback, int key, int repeats, Repeats how)
{
    repeatKey(fallback, plain(key), repeats, how);
}

void holdAndRelease(QWidget* fallback, int key, int repeats, Repeats how)
{
    repeatKey(fallback, plain(key), repeats, how);
    release(fallback, plain(key));
}

void pressExclam(QWidget* fallback)
{
    pressKey(fallback, kShift);
    pressKey(fallback, kExclam);
}

void typeExclam(QWidget* fallback, int repeats, bool shiftFirst)
{
    pressExclam(fallback);
    repeatKey(fallback, kExclam, repeats);
    if (shiftFirst) {
        release(fallback, kShift);
        release(fallback, kOne);
    } else {
        release(fallback, kExclam);
        release(fallback, kShift);
    }
}

void keyboardAway(QWidget* window)
{
    // What the closing of a box left to do is done before the clerk goes to another program.
    if (!QTest::qWaitForWindowActive(window)) ADD_FAILURE() << "no keyboard to take away";
    QCoreApplication::processEvents();
    QWindow other;
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    if (!QTest::qWaitForWindowActive(&other)) ADD_FAILURE() << "the other program's window never had the keyboard";
    // What the platform says once no window of ours has the keyboard, and once one has it again.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &deactivate);
    QCoreApplication::sendEvent(qApp, &inactive);
    other.hide();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) ADD_FAILURE() << "the keyboard never came back";
    QEvent activate(QEvent::ApplicationActivate);
    QApplicationStateChangeEvent active(Qt::ApplicationActive);
    QCoreApplication::sendEvent(qApp, &activate);
    QCoreApplication::sendEvent(qApp, &active);
}

}  // namespace TestSupport
