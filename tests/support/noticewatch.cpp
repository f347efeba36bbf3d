#include "support/noticewatch.h"

#include <QApplication>
#include <QLabel>

#include "common/waitnotice.h"
#include "support/screen.h"

namespace TestSupport {
WaitNotice* standingNotice()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* n = qobject_cast<WaitNotice*>(w); n && n->isVisible()) return n;
    return nullptr;
}

NoticeWatch::NoticeWatch(QString* noticed, const std::function<void()>& seen)
{
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [noticed, seen] {
        if (WaitNotice* n = standingNotice(); n && noticed->isEmpty()) {
            *noticed = n->lblwait->text();
            seen();
        }
    });
    m_timer.start();
}

KeyWhileWaiting::KeyWhileWaiting(const QString& text, const std::function<bool()>& meant,
                                 const std::function<void()>& check)
{
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this, text, meant, check] {
        if (m_checked || !Screen::real()) return;
        WaitNotice* n = standingNotice();
        if (!n) return;
        if (!m_typed) {
            if (!meant()) return;
            Screen::typeUnwaited(text);
            m_typed = true;
            m_typedUnder = n;
        } else if (n == m_typedUnder && Screen::typedCome()) {
            m_checked = true;
            check();
        }
    });
    m_timer.start();
}
}  // namespace TestSupport
