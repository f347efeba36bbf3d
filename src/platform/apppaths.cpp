#include "platform/apppaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const QString home = qEnvironmentVariable("JXC_HOME");
    if (!home.isEmpty()) return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}

void setAppDir(const QString& dir)
{
    g_dir = dir.isEmpty() ? QString() : QDir(dir).absolutePath();
    Settings::reload();
}

QString dataDir() { return QDir(appDir()).filePath("data"); }
QString dataFile(const QString& name) { return QDir(dataDir()).filePath(name); }
QString iniPath() { return QDir(appDir()).filePath("jxc.ini"); }

QString unusableFolder()
{
    if (!g_dir.isEmpty()) return {};
    const QByteArray home = qgetenv("JXC_HOME");
    QByteArray raw = home;
    if (raw.isEmpty()) {
        char exe[4096];
        const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe);
        if (n <= 0 || n == ssize_t(sizeof exe)) return {};
        raw = QByteArray(exe, n);
        raw.truncate(raw.lastIndexOf('/'));
    } else if (!raw.startsWith('/')) {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd)) raw.prepend(QByteArray(cwd) + '/');  // the working folder is part of its name
    }
    if (QFile::encodeName(QFile::decodeName(raw)) == raw) return {};
    const QString shown = QDir::toNativeSeparators(QFile::decodeName(raw));
    return (home.isEmpty() ? QStringLiteral("本系统所在的文件夹 %1").arg(shown)
                           : QStringLiteral("环境变量 JXC_HOME 指定的文件夹 %1").arg(shown)) +
           QStringLiteral(
               " 的名称不是有效的文字（UTF-8），可能是从用其他编码（如 GBK）记录文件名的压缩包中解出来的。"
               "本系统不能使用这个文件夹，否则会在别处另建一套空的数据。请把文件夹的名称改为有效的文字"
               "（例如重新输入它的中文名称，或只用英文字母和数字）后再启动本系统。");
}

bool isInsideAppDir(const QString& path)
{
    QFileInfo fi(path);
    if (!fi.exists()) return false;
    const QString root = QFileInfo(appDir()).canonicalFilePath();
    const QString target = fi.canonicalFilePath();
    return !root.isEmpty() && target.startsWith(root + '/');
}

namespace {
// Takes the rights of group and others from a file or folder itself, never through a link.
void closeToOthers(const QString& path)
{
    struct stat st {};
    const QByteArray p = QFile::encodeName(path);
    if (::lstat(p.constData(), &st) != 0 || S_ISLNK(st.st_mode) || !(st.st_mode & 077)) return;
    if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) ::chmod(p.constData(), st.st_mode & 07700);
}
}  // namespace

void keepPrivate()
{
    ::umask(077);
    const QDir data(dataDir());
    if (data.exists()) {
        closeToOthers(data.path());
        for (const QString& name : data.entryList(QDir::Files | QDir::Hidden | QDir::System))
            closeToOthers(data.filePath(name));
    }
    closeToOthers(QDir(appDir()).filePath("jxc.log"));
    closeToOthers(iniPath());
}

bool makePrivateFolder(const QString& path)
{
    if (!QDir().mkpath(path)) return false;
    closeToOthers(path);
    return true;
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

// A new settings file is made readable by its owner only before anything is written to it; the writer keeps the
// permissions of the file it replaces.
void createPrivate()
{
    const QString path = AppPaths::iniPath();
    if (QFileInfo::exists(path)) return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

void write(const QString& key, const QVariant& v)
{
    createPrivate();
    store().setValue(key, v);
    store().sync();
    keepPrivate();
}
}  // namespace

QVariant value(const QString& key, const QVariant& def) { return store().value(key, def); }
void setValue(const QString& key, const QVariant& v) { write(key, v); }

bool store(const QString& key, const QVariant& v, QString* error)
{
    write(key, v);
    const QSettings::Status status = store().status();
    // What counts is what the file holds: the next start reads nothing else.
    reload();
    if (status == QSettings::NoError && value(key).toString() == v.toString()) return true;
    if (error)
        *error = QStringLiteral("无法保存设置文件 %1：%2")
                     .arg(QDir::toNativeSeparators(AppPaths::iniPath()),
                          status == QSettings::NoError ? QStringLiteral("写入后读回的内容不符")
                                                       : QStringLiteral("文件或其所在文件夹不能写入"));
    return false;
}

void keepPrivate()
{
    const QString path = AppPaths::iniPath();
    const QFileInfo fi(path);
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (fi.isFile() && (fi.permissions() & others))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void reload() { g_settings.reset(); }
}  // namespace Settings
