#include "platform/filedialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include "platform/windowkeys.h"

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

// The platform's dialog, as its own functions run it, its Escape and default button the platform's.
QString run(QWidget* parent, bool save, const QString& title, const QString& filter, const QString& start)
{
    QFileDialog dlg(parent, title, start, toQtFilter(filter));
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);  // a save asks before replacing
    WindowKeys::platformDialog(&dlg);
    return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles().value(0) : QString();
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
    return run(parent, false, title, filter, start);
}

QString getSaveFileName(QWidget* parent, const QString& title, const QString& filter, const QString& proposedName)
{
    const QString start = startPath(proposedName);
    if (g_test) return scripted(true, title, filter, start);
    return run(parent, true, title, filter, start);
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
