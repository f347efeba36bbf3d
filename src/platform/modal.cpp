#include "platform/modal.h"

#include <QCoreApplication>
#include <QPointer>

namespace Modal {
namespace {
bool g_test = false;
QList<Handler> g_handlers;
QList<Record> g_log;
}  // namespace

int run(QDialog* dlg)
{
    if (!dlg) return QDialog::Rejected;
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
