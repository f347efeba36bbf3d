#include "common/waitnotice.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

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
