#include "platform/modal.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace Modal {
namespace {
bool g_test = false;
QList<Handler> g_handlers;
QList<Record> g_log;
}  // namespace

FocusReturn::FocusReturn(QWidget* parent)
{
    m_window = QApplication::activeWindow();
    if (!m_window && parent) m_window = parent->window();
    if (m_window) m_focus = m_window->focusWidget();
}

namespace {
void giveBack(QWidget* window, QWidget* focus)
{
    if (!window || !window->isVisible()) return;
    // A modal window still open over another one keeps the keyboard.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) return;
    if (focus && focus->window() == window && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::ActiveWindowFocusReason);
    window->activateWindow();
}
}  // namespace

FocusReturn::~FocusReturn()
{
    giveBack(m_window, m_focus);
    // The window system may take the activation away afterwards, as it handles the closed window's hiding: once
    // that is in, the window has it again unless another one has taken it, with the focus where the form has put
    // it since (a refusal's field).
    if (m_window)
        QTimer::singleShot(0, m_window, [window = m_window] {
            if (!QApplication::activeWindow()) giveBack(window, nullptr);
        });
}

int run(QDialog* dlg)
{
    if (!dlg) return QDialog::Rejected;
    const FocusReturn keep(dlg->parentWidget());
    if (!g_test) return dlg->exec();

    g_log.append({dlg->objectName(), QString::fromLatin1(dlg->metaObject()->className()), dlg->windowTitle()});
    QPointer<QDialog> guard(dlg);
    dlg->setResult(QDialog::Rejected);
    dlg->show();
    QCoreApplication::processEvents();
    if (!g_handlers.isEmpty() && guard && guard->isVisible()) {
        Handler h = g_handlers.takeFirst();
        h(dlg);
    }
    if (!guard) return QDialog::Rejected;
    if (guard->isVisible()) guard->reject();
    return guard->result();
}

void setTestMode(bool on) { g_test = on; }
bool testMode() { return g_test; }
void push(Handler h) { g_handlers.append(std::move(h)); }
int pending() { return int(g_handlers.size()); }
const QList<Record>& log() { return g_log; }
void clearLog()
{
    g_log.clear();
    g_handlers.clear();
}

}  // namespace Modal
