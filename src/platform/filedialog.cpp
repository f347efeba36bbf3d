#include "platform/filedialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace FileDialog {
namespace {
bool g_test = false;
QList<QString> g_names;
QList<Request> g_requests;

QString scripted(bool save, const QString& title, const QString& filter, const QString& start)
{
    g_requests.append({save, title, filter, start});
    return g_names.isEmpty() ? QString() : g_names.takeFirst();
}

QString documents()
{
    const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !d.isEmpty() && QDir(d).exists() ? d : QDir::homePath();
}

QString startPath(const QString& proposedName)
{
    QString name = proposedName.trimmed();
    static const QString bad = QStringLiteral("/\\:*?\"<>|");
    for (QChar& ch : name)
        if (bad.contains(ch) || ch.unicode() < 0x20) ch = '_';
    return name.isEmpty() ? documents() : QDir(documents()).filePath(name);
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

QString getOpenFileName(QWidget* parent, const QString& title, const QString& filter, const QString& folder)
{
    const QString start = !folder.isEmpty() && QDir(folder).exists() ? folder : startPath(QString());
    if (g_test) return scripted(false, title, filter, start);
    return QFileDialog::getOpenFileName(parent, title, start, toQtFilter(filter));
}

QString getSaveFileName(QWidget* parent, const QString& title, const QString& filter, const QString& proposedName)
{
    const QString start = startPath(proposedName);
    if (g_test) return scripted(true, title, filter, start);
    // The dialog asks before replacing an existing file.
    return QFileDialog::getSaveFileName(parent, title, start, toQtFilter(filter));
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
