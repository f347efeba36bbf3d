#include "platform/apppaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <memory>
#include <optional>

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
// Read by every thread that opens a database (a backup's copies run aside while the windows read).
QMutex g_mutex;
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
    QMutexLocker lock(&g_mutex);
    createPrivate();
    store().setValue(key, v);
    store().sync();
    keepPrivate();
}
}  // namespace

namespace {
// A line of the file as QSettings splits it: from `at` to the end of its line, a quoted text or an escaped line
// break going on past it, and an unquoted ';' starting a comment to the line's end. `at` is left after the line.
QByteArrayView nextLine(QByteArrayView data, qsizetype* at)
{
    qsizetype i = *at;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\n' || data[i] == '\r')) ++i;
    const qsizetype start = i;
    bool quoted = false;
    for (; i < data.size(); ++i) {
        const char ch = data[i];
        if (ch == '\\') {
            if (i + 1 < data.size()) ++i;
            if (i + 1 < data.size() && (data[i] == '\n' || data[i] == '\r') &&
                (data[i + 1] == '\n' || data[i + 1] == '\r') && data[i + 1] != data[i])
                ++i;
        } else if (ch == '"') {
            quoted = !quoted;
        } else if ((ch == '\n' || ch == '\r' || ch == ';') && !quoted) {
            break;
        }
    }
    const QByteArrayView line = data.sliced(start, i - start);
    while (i < data.size() && data[i] != '\n' && data[i] != '\r') ++i;  // a comment's rest
    *at = i;
    return line;
}

// A value's text as QSettings unescapes it (quotes, backslash escapes, spaces around it), but that a comma is part of
// the text: the value as the person typed it, never a list.
QString typedText(QByteArrayView raw)
{
    static const char escapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'},  {'t', '\t'},
                                      {'v', '\v'}, {'"', '"'},   {'?', '?'},   {'\'', '\''}, {'\\', '\\'}};
    QString text;
    qsizetype i = 0, kept = 0;  // kept: what trailing spaces may not be chopped below (escaped or quoted)
    bool quoted = false;
    while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    while (i < raw.size()) {
        const char ch = raw[i];
        if (ch == '\\') {
            if (++i >= raw.size()) break;
            const char e = raw[i++];
            bool plain = false;
            for (const auto& pair : escapes)
                if (e == pair[0]) {
                    text += QLatin1Char(pair[1]);
                    plain = true;
                    break;
                }
            if (!plain && (e == 'x' || (e >= '0' && e <= '7'))) {
                const int base = e == 'x' ? 16 : 8;
                char16_t code = e == 'x' ? 0 : char16_t(e - '0');
                const qsizetype digits = i;
                for (; i < raw.size(); ++i) {
                    const char c = char(raw[i] | 0x20);
                    const int digit = raw[i] >= '0' && raw[i] <= '9' ? raw[i] - '0'
                                      : c >= 'a' && c <= 'f'         ? c - 'a' + 10
                                                                     : -1;
                    if (digit < 0 || digit >= base) break;
                    code = char16_t(code * base + digit);
                }
                if (e != 'x' || i > digits) text += QChar(code);  // "\\x" without a digit stands for nothing
            } else if (!plain && (e == '\n' || e == '\r') && i < raw.size() && (raw[i] == '\n' || raw[i] == '\r') &&
                       raw[i] != e) {
                ++i;  // an escaped line break of two characters
            }
            kept = text.size();
        } else if (ch == '"') {
            ++i;
            quoted = !quoted;
            kept = text.size();
            if (!quoted)
                while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
        } else {
            qsizetype j = i + 1;
            while (j < raw.size() && raw[j] != '\\' && raw[j] != '"') ++j;
            text += QString::fromUtf8(raw.sliced(i, j - i));
            if (quoted) kept = text.size();
            i = j;
        }
    }
    qsizetype end = text.size();
    while (end > kept && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    text.truncate(end);
    // QSettings' own mark of a typed value that starts with "@".
    if (text.startsWith(QLatin1String("@@"))) text.remove(0, 1);
    return text;
}

// What the file holds for `key` ("Group/Name", or a name of [General]), as typed; none where it has no such line.
std::optional<QString> typedValue(const QString& key)
{
    QFile f(AppPaths::iniPath());
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray data = f.readAll();
    const QString group = key.contains('/') ? key.section('/', 0, 0) : QStringLiteral("General");
    const QString name = key.contains('/') ? key.section('/', 1) : key;
    QString section;
    std::optional<QString> found;
    for (qsizetype at = 0; at < data.size();) {
        const QByteArrayView line = nextLine(data, &at);
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            section = QString::fromUtf8(line.sliced(1, (close < 0 ? line.size() : close) - 1)).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals < 0) continue;
        const QString lineKey = QString::fromUtf8(line.first(equals)).trimmed().replace('\\', '/');
        if (section == group && lineKey == name) found = typedText(line.sliced(equals + 1));  // the last one counts
    }
    return found;
}
}  // namespace

// QSettings reads a value with an unquoted comma as a list; the program never writes one, so such a value was typed,
// and is read as the text it is (a host list, an address).
QVariant value(const QString& key, const QVariant& def)
{
    QMutexLocker lock(&g_mutex);
    const QVariant v = store().value(key, def);
    const int type = v.metaType().id();
    if (type != QMetaType::QStringList && type != QMetaType::QVariantList) return v;
    if (std::optional<QString> typed = typedValue(key)) return *typed;
    return v.toStringList().join(',');
}

void setValue(const QString& key, const QVariant& v) { write(key, v); }

bool store(const QString& key, const QVariant& v, QString* error)
{
    write(key, v);
    QSettings::Status status;
    {
        QMutexLocker lock(&g_mutex);
        status = store().status();
    }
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

void reload()
{
    QMutexLocker lock(&g_mutex);
    g_settings.reset();
}
}  // namespace Settings
