#include "platform/apppaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <memory>

namespace AppPaths {
namespace {
QString g_dir;
}

QString appDir()
{
    if (!g_dir.isEmpty()) return g_dir;
    return QCoreApplication::applicationDirPath();
}

void setAppDir(const QString& dir)
{
    g_dir = QDir(dir).absolutePath();
    Settings::reload();
}

QString dataDir() { return QDir(appDir()).filePath("data"); }
QString dataFile(const QString& name) { return QDir(dataDir()).filePath(name); }
QString iniPath() { return QDir(appDir()).filePath("jxc.ini"); }

bool isInsideAppDir(const QString& path)
{
    QFileInfo fi(path);
    if (!fi.exists()) return false;
    const QString root = QFileInfo(appDir()).canonicalFilePath();
    const QString target = fi.canonicalFilePath();
    return !root.isEmpty() && target.startsWith(root + '/');
}
}  // namespace AppPaths

namespace Settings {
namespace {
std::unique_ptr<QSettings> g_settings;
QSettings& store()
{
    if (!g_settings) {
        g_settings = std::make_unique<QSettings>(AppPaths::iniPath(), QSettings::IniFormat);
    }
    return *g_settings;
}
}  // namespace

QVariant value(const QString& key, const QVariant& def) { return store().value(key, def); }
void setValue(const QString& key, const QVariant& v)
{
    store().setValue(key, v);
    store().sync();
}
void reload() { g_settings.reset(); }
}  // namespace Settings
