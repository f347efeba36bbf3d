#include "platform/apppaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSettings>
#include <cstring>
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

void forgetLines();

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
    forgetLines();
    keepPrivate();
}
}  // namespace

namespace {
// A line of the file as a person reads it: it ends at its line break, whatever it holds (the program writes each value
// on a line of its own, its line breaks escaped). `at` is left after the line.
QByteArrayView nextLine(QByteArrayView data, qsizetype* at)
{
    qsizetype i = *at;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\n' || data[i] == '\r')) ++i;
    const qsizetype start = i;
    while (i < data.size() && data[i] != '\n' && data[i] != '\r') ++i;
    *at = i;
    return data.sliced(start, i - start);
}

QByteArrayView trimmed(QByteArrayView v)
{
    while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t')) v = v.sliced(1);
    while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t')) v.chop(1);
    return v;
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether `v` is a text as the program writes it (QSettings): its escapes (\a \b \f \n \r \t \v \" \\, \0 and \x with
// hex digits), and quotes around the whole where it holds ';', ',' or '=' (a quoted whole of any text is taken too, as
// a person quotes a value). A ';', ',' or '=' outside quotes, a quote within or a backslash the program does not write
// was typed by hand.
bool programWrote(QByteArrayView v)
{
    const bool quoted = v.size() >= 2 && v.front() == '"' && v.back() == '"';
    const QByteArrayView inner = quoted ? v.sliced(1, v.size() - 2) : v;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const char ch = inner[i];
        if (ch == '"' || (!quoted && (ch == ';' || ch == ',' || ch == '='))) return false;
        if (ch != '\\') continue;
        if (++i == inner.size()) return false;
        const char e = inner[i];
        if (e == 'x' ? i + 1 == inner.size() || !isHex(inner[i + 1]) : !std::strchr("abfnrtv\"\\0", e)) return false;
    }
    return true;
}

// A written text as QSettings reads it back: quotes and backslash escapes undone.
QString unescaped(QByteArrayView raw)
{
    static const char escapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'},
                                      {'t', '\t'}, {'v', '\v'}, {'"', '"'},  {'\\', '\\'}};
    QString text;
    for (qsizetype i = 0; i < raw.size();) {
        const char ch = raw[i];
        if (ch == '"') {
            ++i;
        } else if (ch == '\\') {
            const char e = raw[++i];
            ++i;
            if (e == 'x' || e == '0') {
                const int base = e == 'x' ? 16 : 8;
                char16_t code = 0;
                for (; i < raw.size() && isHex(raw[i]) && (base == 16 || (raw[i] >= '0' && raw[i] <= '7')); ++i)
                    code = char16_t(code * base + (raw[i] <= '9' ? raw[i] - '0' : (raw[i] | 0x20) - 'a' + 10));
                text += QChar(code);
                continue;
            }
            for (const auto& pair : escapes)
                if (e == pair[0]) text += QLatin1Char(pair[1]);
        } else {
            qsizetype j = i + 1;
            while (j < raw.size() && raw[j] != '\\' && raw[j] != '"') ++j;
            text += QString::fromUtf8(raw.sliced(i, j - i));
            i = j;
        }
    }
    // QSettings' own mark of a text that starts with "@".
    if (text.startsWith(QLatin1String("@@"))) text.remove(0, 1);
    return text;
}

// The values of the file by key ("Group/Name", or a name of [General]), each as it stands after its '=' (the last of a
// key counts); read once, until the file is written or read again.
struct Lines {
    QMutex mutex;
    std::optional<QHash<QString, QByteArray>> byKey;
};
Lines& lines()
{
    static Lines l;
    return l;
}
void forgetLines()
{
    QMutexLocker lock(&lines().mutex);
    lines().byKey.reset();
}
std::optional<QByteArray> lineOf(const QString& key)
{
    Lines& l = lines();
    QMutexLocker lock(&l.mutex);
    if (!l.byKey) {
        l.byKey.emplace();
        QFile f(AppPaths::iniPath());
        const QByteArray data = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        QString section;
        for (qsizetype at = data.startsWith("\xEF\xBB\xBF") ? 3 : 0; at < data.size();) {
            const QByteArrayView line = nextLine(data, &at);
            if (line.startsWith(';')) continue;  // a comment: only a whole line is one
            if (line.startsWith('[')) {
                const qsizetype close = line.indexOf(']');
                section = QString::fromUtf8(line.sliced(1, (close < 0 ? line.size() : close) - 1)).trimmed();
                continue;
            }
            const qsizetype equals = line.indexOf('=');
            if (equals < 0) continue;
            const QString name = QString::fromUtf8(line.first(equals)).trimmed().replace('\\', '/');
            l.byKey->insert(section.isEmpty() || section == QLatin1String("General") ? name : section + '/' + name,
                            trimmed(line.sliced(equals + 1)).toByteArray());
        }
    }
    const auto found = l.byKey->constFind(key);
    if (found == l.byKey->cend()) return std::nullopt;
    return *found;
}
}  // namespace

// A text is read as the person typed it: a ';' or ',' is part of it (a password, a host list, an address), and so is a
// backslash the program would not have written. What the program writes, quoted and escaped, reads as it was written,
// and so do earlier versions' files. QSettings' own forms of other types (a byte array, a variant) stay its.
QVariant value(const QString& key, const QVariant& def)
{
    QMutexLocker lock(&g_mutex);
    const QVariant v = store().value(key, def);
    const int type = v.metaType().id();
    if (store().contains(key) && type != QMetaType::QString && type != QMetaType::QStringList &&
        type != QMetaType::QVariantList)
        return v;
    const std::optional<QByteArray> line = lineOf(key);
    if (!line) return v;
    return programWrote(*line) ? unescaped(*line) : QString::fromUtf8(*line);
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
    forgetLines();
}
}  // namespace Settings
