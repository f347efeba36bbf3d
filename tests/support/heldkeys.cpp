#include "support/heldkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>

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

void holdAndRelease(QWidget* fallback, int key, int repeats)
{
    const auto send = [&](QEvent::Type type, bool repeat) {
        QKeyEvent e(type, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString(), repeat);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : fallback, &e);
    };
    for (int i = 0; i < repeats; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
}

}  // namespace TestSupport
