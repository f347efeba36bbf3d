#include "common/windowreads.h"

#include <utility>

#include "core/db.h"
#include "platform/log.h"
#include "platform/msgbox.h"

namespace {
int g_open = 0;            // watches open at once, on the window thread
std::uint64_t g_lost = 0;  // reads of other threads told lost()
bool g_said = false;       // a failed read said while they are open
}  // namespace

WindowReads::WindowReads() : m_from(Db::timesUnreachable()), m_lostFrom(g_lost)
{
    m_once.emplace();
    m_waits.emplace();
    ++g_open;
}

WindowReads::~WindowReads()
{
    if (m_open) end();
}

void WindowReads::end()
{
    m_open = false;
    m_waits.reset();
    m_once.reset();
    if (--g_open == 0) g_said = false;
}

bool WindowReads::whole() const
{
    return m_open ? Db::timesUnreachable() == m_from && g_lost == m_lostFrom : m_whole;
}

void WindowReads::lost()
{
    ++g_lost;
}

QWidget* WindowReads::sayingOn(QWidget* window)
{
    return window->isVisible() ? window : window->parentWidget();
}

void WindowReads::readFailed(QWidget* window, const QString& where)
{
    readFailed(window, ExecSQL_Failure(), ExecSQL_Report(where));
}

void WindowReads::readFailed(QWidget* window, Connection::Failure kind, const QString& words)
{
    if (kind == Connection::Failure::Lost || kind == Connection::Failure::NoSlot) return;
    if (g_open > 0 && std::exchange(g_said, true)) return;
    MsgBox::info(words, window);
}

void WindowReads::savedUnread(QWidget* window, const QString& where)
{
    Log::write(where + ": " + ExecSQL_Error());
    MsgBox::info(
        DbFailure::sentence(QStringLiteral("已保存，但未能读出保存后的内容：") + DbFailure::cause(ExecSQL_Failure())),
        window);
}

bool WindowReads::finish(QWidget* window)
{
    if (!m_open) return m_whole;
    m_whole = whole();
    end();
    if (!m_whole && g_open == 0)
        MsgBox::show(DbFailure::sentence(Db::unreachableWords()), MsgBox::OK, MsgBox::Critical, QString(), window);
    return m_whole;
}

bool WindowReads::run(QDialog* dialog, int* result)
{
    if (result) *result = QDialog::Rejected;
    if (!finish(dialog->parentWidget())) return false;
    const int answer = Modal::run(dialog);
    if (result) *result = answer;
    return true;
}
