#include "platform/shellopen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

#include "platform/apppaths.h"

namespace ShellOpen {
namespace {
bool g_test = false;
bool g_noProgram = false;
QStringList g_opened;

QUrl toUrl(const QString& target)
{
    const QString t = target.trimmed();
    QUrl url(t, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if ((scheme == "http" || scheme == "https") && url.isValid() && !url.host().isEmpty()) return url;
    if (scheme.isEmpty() || scheme == "file" || (scheme.size() == 1)) {
        const QString path = scheme == "file" ? url.toLocalFile() : t;
        if (AppPaths::isInsideAppDir(path)) return QUrl::fromLocalFile(QFileInfo(path).canonicalFilePath());
    }
    return QUrl();
}
}  // namespace

bool isAllowed(const QString& target)
{
    return toUrl(target).isValid();
}

bool open(const QString& target)
{
    const QUrl url = toUrl(target);
    if (!url.isValid()) return false;
    if (g_test) {
        g_opened << target;
        return true;
    }
    return QDesktopServices::openUrl(url);
}

bool openUserFile(const QString& path)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.isFile()) return false;
    if (g_test) {
        if (g_noProgram) return false;
        g_opened << path;
        return true;
    }
    // The desktop's launcher starts in the background and reports nothing, so the program is asked for first.
    return hasProgramFor(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
}

bool hasProgramFor(const QString& path)
{
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForStarted(2000)) return true;
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

void setTestMode(bool on)
{
    g_test = on;
}
void setTestNoProgram(bool none)
{
    g_noProgram = none;
}
const QStringList& opened()
{
    return g_opened;
}
void clearLog()
{
    g_opened.clear();
    g_noProgram = false;
}
}  // namespace ShellOpen
