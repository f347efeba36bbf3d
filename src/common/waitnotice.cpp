#include "common/waitnotice.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "core/db.h"
#include "platform/aside.h"

WaitNotice::WaitNotice(QWidget* over, const QString& text, int maxPoints)
    : QFrame(over), m_text(text), m_maxPoints(maxPoints)
{
    setObjectName("framewait");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    lblwait = new QLabel(m_text + "...", this);
    lblwait->setObjectName("lblwait");
    lblwait->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(this))->addWidget(lblwait);
    hide();
    timerwait = new QTimer(this);
    timerwait->setObjectName("timerwait");
    timerwait->setInterval(300);
    connect(timerwait, &QTimer::timeout, this, &WaitNotice::timerwait_Timer);
}

void WaitNotice::begin()
{
    show();
    raise();
    timerwait->start();
}

void WaitNotice::end()
{
    hide();
    timerwait->stop();
}

void WaitNotice::timerwait_Timer()
{
    const bool full = lblwait->text() == m_text + QString(m_maxPoints, '.');
    lblwait->setText(full ? m_text : lblwait->text() + '.');
}

void WaitNotice::say(const QString& text)
{
    m_text = text;
    lblwait->setText(m_text + "...");
    if (parentWidget()) return;
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

std::unique_ptr<WaitNotice> WaitNotice::standing(const QString& text)
{
    auto notice = std::make_unique<WaitNotice>(nullptr, text);
    // A splash to the window manager, but not Qt's SplashScreen: showing one before the application's loop runs (the
    // start's waits) handles every event come meanwhile, the user's input a wait holds among them.
    notice->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    notice->setAttribute(Qt::WA_X11NetWmWindowTypeSplash);
    notice->setAttribute(Qt::WA_ShowWithoutActivating);
    notice->say(text);
    notice->begin();
    return notice;
}

namespace {
QString awaitedText(const Db::Awaited& a)
{
    const QString from = a.from.join(QStringLiteral("、"));
    switch (a.waitsFor) {
        case Db::Awaited::For::Lock:
            return QStringLiteral("%1 正被其他连接锁定（%2），正在等它放开")
                .arg(a.what.join(QStringLiteral("、")), from);
        case Db::Awaited::For::Sessions:
            return QStringLiteral("数据库 %1 上还有本系统不能结束的连接（%2），正在等它结束")
                .arg(a.what.join(QStringLiteral("、")), from);
        case Db::Awaited::For::Answer:
            break;
    }
    return WaitNotice::waitingFor(Db::ConnectsAside::Step::Answer);
}
}  // namespace

void WaitNotice::showServerWaits()
{
    Db::setShowWait([](const std::function<void(const Db::Tell& tell)>& rest, int quietMs) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!qobject_cast<QApplication*>(app) || QThread::currentThread() != app->thread())
            return rest([](const Db::Awaited&) {});
        std::unique_ptr<WaitNotice> shown;
        const auto show = [&shown](const Db::Awaited& a) {
            if (shown)
                shown->say(awaitedText(a));
            else
                shown = standing(awaitedText(a));
        };
        QObject here;  // what the wait's thread tells goes with it, before the notice
        QTimer quiet;
        quiet.setSingleShot(true);
        QObject::connect(&quiet, &QTimer::timeout, &here, [&] {
            if (!shown) show({});
        });
        quiet.start(quietMs);
        const Db::Tell tell = [&](const Db::Awaited& a) {
            QMetaObject::invokeMethod(
                &here, [&show, a] { show(a); }, Qt::QueuedConnection);
        };
        Aside::run([&] { rest(tell); }, Aside::Input::Held);
    });
}

void WaitNotice::runShown(const std::function<void()>& work, const QString& text, int quietMs)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app) || QThread::currentThread() != app->thread()) return work();
    std::unique_ptr<WaitNotice> shown;
    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, [&] { shown = standing(text); });
    quiet.start(quietMs);
    Aside::run(work, Aside::Input::Held);
}

QString WaitNotice::waitingFor(Db::ConnectsAside::Step step)
{
    return step == Db::ConnectsAside::Step::Connect ? QStringLiteral("正在连接数据库服务器，请稍候")
                                                    : QStringLiteral("正在等待数据库服务器的回应，请稍候");
}
