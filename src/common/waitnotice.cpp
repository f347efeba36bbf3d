#include "common/waitnotice.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char* kWait = "数据载入中，请稍后";
}  // namespace

WaitNotice::WaitNotice(QWidget* over) : QFrame(over)
{
    setObjectName("framewait");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    lblwait = new QLabel(QString::fromUtf8(kWait) + "...", this);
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
    const QString base = QString::fromUtf8(kWait);
    lblwait->setText(lblwait->text() == base + "....." ? base : lblwait->text() + '.');
}
