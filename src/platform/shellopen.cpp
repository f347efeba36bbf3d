#include "platform/shellopen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "platform/apppaths.h"

namespace ShellOpen {
namespace {
bool g_test = false;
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
        g_opened << path;
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
}

void setTestMode(bool on)
{
    g_test = on;
}
const QStringList& opened()
{
    return g_opened;
}
void clearLog()
{
    g_opened.clear();
}
}  // namespace ShellOpen
