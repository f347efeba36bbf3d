#include "platform/filedialog.h"

#include <QFileDialog>

namespace FileDialog {
namespace {
bool g_test = false;
QList<QString> g_names;
QList<Request> g_requests;

QString scripted(bool save, const QString& title, const QString& filter)
{
    g_requests.append({save, title, filter});
    return g_names.isEmpty() ? QString() : g_names.takeFirst();
}
}  // namespace

QString toQtFilter(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        if (!name.contains('(')) name += " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
        out << name;
    }
    if (out.isEmpty() && !filter.isEmpty()) out << filter;
    return out.join(";;");
}

QString getOpenFileName(QWidget* parent, const QString& title, const QString& filter)
{
    if (g_test) return scripted(false, title, filter);
    return QFileDialog::getOpenFileName(parent, title, QString(), toQtFilter(filter));
}

QString getSaveFileName(QWidget* parent, const QString& title, const QString& filter)
{
    if (g_test) return scripted(true, title, filter);
    // The dialog asks before replacing an existing file.
    return QFileDialog::getSaveFileName(parent, title, QString(), toQtFilter(filter));
}

void setTestMode(bool on) { g_test = on; }
void setNextFileName(const QString& path) { g_names.append(path); }
const QList<Request>& requests() { return g_requests; }
void clearLog()
{
    g_requests.clear();
    g_names.clear();
}

}  // namespace FileDialog
