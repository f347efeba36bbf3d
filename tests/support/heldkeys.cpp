#include "support/heldkeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include "platform/msgbox.h"

namespace TestSupport {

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
        QTest::keyRelease(on, Qt::Key_Return);
        QTest::keyPress(on, Qt::Key_Return);
    });
    m_timer.start(10);
}

EnterAnswers::~EnterAnswers()
{
    MsgBox::setTestMode(true);
}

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

void send(QWidget* fallback, const Key& key, QEvent::Type type, bool repeat)
{
    QKeyEvent e(type, key.code, key.modifiers, key.scanCode, 0, 0, key.text, repeat);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : fallback, &e);
}

void press(QWidget* fallback, const Key& key)
{
    send(fallback, key, QEvent::KeyPress, false);
}

void repeatKey(QWidget* fallback, const Key& key, int repeats)
{
    for (int i = 0; i < repeats; ++i) {
        send(fallback, key, QEvent::KeyRelease, true);
        send(fallback, key, QEvent::KeyPress, true);
    }
}

void release(QWidget* fallback, const Key& key)
{
    send(fallback, key, QEvent::KeyRelease, false);
}

Key plain(int key)
{
    return {key, key == Qt::Key_Return ? QStringLiteral("\r") : QString()};
}
}  // namespace

void repeat(QWidget* fallback, int key, int repeats)
{
    repeatKey(fallback, plain(key), repeats);
}

void holdAndRelease(QWidget* fallback, int key, int repeats)
{
    repeatKey(fallback, plain(key), repeats);
    release(fallback, plain(key));
}

void pressExclam(QWidget* fallback)
{
    press(fallback, kShift);
    press(fallback, kExclam);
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
