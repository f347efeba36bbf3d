#include "common/windowreads.h"

#include "core/db.h"
#include "platform/msgbox.h"

namespace {
int g_open = 0;  // watches open at once, on the window thread
}

WindowReads::WindowReads() : m_from(Db::timesUnreachable())
{
    ++g_open;
}

WindowReads::~WindowReads()
{
    if (m_open) --g_open;
}

bool WindowReads::whole() const
{
    return m_open ? Db::timesUnreachable() == m_from : m_whole;
}

bool WindowReads::finish(QWidget* window)
{
    if (!m_open) return m_whole;
    m_whole = whole();
    m_open = false;
    --g_open;
    if (!m_whole && g_open == 0)
        MsgBox::show(QString::fromUtf8(DbFailure::kUnreachable), MsgBox::OK, MsgBox::Critical, QString(), window);
    return m_whole;
}
