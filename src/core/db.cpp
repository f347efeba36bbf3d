#include "core/db.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include "core/context.h"
#include "core/dbengine.h"
#include "core/dbinternal.h"
#include "platform/apppaths.h"
#include "platform/clock.h"
#include "platform/log.h"

// ---------------------------------------------------------------- connection strings

// A file of the data folder, or the server's database of that name when the installation points at a server.
static const QString kFile = QStringLiteral("Data Source=");
static const QString kServer = QStringLiteral("Database=");

// The advertisement databases belong to each workstation and stay files beside it.
static const char* const kAdFiles[] = {"Korvan_jxc0.mdb", "Korvan_jxc1.mdb"};

static bool onServer()
{
    return Settings::value("Database/Engine")
               .toString()
               .trimmed()
               .compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
}

// Letters, digits and "_" in lower case, as the names of earlier versions made them of any text.
static QString cleanName(const QString& s)
{
    QString out;
    for (const QChar c : s.toLower()) out += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QChar('_');
    return out;
}
static QString prefixSetting()
{
    const QString prefix = Settings::value("Database/Prefix").toString().trimmed();
    return prefix.isEmpty() ? QStringLiteral("jxc") : prefix;
}

// The prefix and the file's name without its extension (the start has refused a prefix this would change).
static QString serverName(const QString& fileName)
{
    const QString base = QFileInfo(fileName).completeBaseName();
    return (cleanName(prefixSetting()) + '_' + cleanName(base)).left(ServerNames::kLimit);
}

namespace ServerNames {
QString prefixRefusal()
{
    if (!onServer()) return {};
    const QString prefix = prefixSetting();
    static const QRegularExpression kept(QStringLiteral("^[a-z0-9_]+$"));
    if (prefix.size() <= kLongestPrefix && kept.match(prefix).hasMatch()) return {};
    const QString earlier = cleanName(prefix);
    const QString rule = QStringLiteral(
                             "%1 中 [Database] 组的 Prefix 设置为“%2”，不能用作数据库服务器上本安装数据库名称的前缀，"
                             "本系统因此没有连接服务器。前缀只能由小写英文字母 a-z、数字和下划线“_”组成，最长 %3 个字符"
                             "（不填时为 jxc），并且每个安装的前缀都要与其他安装的不同。")
                             .arg(QDir::toNativeSeparators(AppPaths::iniPath()), prefix)
                             .arg(kLongestPrefix);
    if (earlier.size() <= kLongestPrefix)
        return rule + QStringLiteral(
                          "以前的版本把这个前缀当作“%1”（服务器上的 %1_quillondb_bzb、%1_account 等）："
                          "只有本安装用过这些数据库时，把 Prefix 改为“%1”就能照旧使用它们；否则请为本安装"
                          "另设一个前缀，再由数据库管理员把本安装的数据库改为以新前缀开头的名称。")
                          .arg(earlier);
    return rule + QStringLiteral(
                      "请另设一个符合规则的前缀；服务器上以前以 %1 开头的数据库，要由数据库管理员改为以新"
                      "前缀开头的名称后才能继续使用。")
                      .arg(earlier.left(kLimit));
}
}  // namespace ServerNames

namespace AdFiles {
QString name(int month)
{
    return QString::fromLatin1(kAdFiles[month % 2 == 0 ? 0 : 1]);
}
bool isAdFile(const QString& path)
{
    const QString file = QFileInfo(path).fileName();
    for (const char* ad : kAdFiles)
        if (file.startsWith(QLatin1String(ad), Qt::CaseInsensitive)) return true;
    return false;
}
}  // namespace AdFiles

QString ConnStr_Path(const QString& fullPath)
{
    const QString path = QDir::cleanPath(fullPath);
    // An advertisement file, and the files its set-up and download make on the way to it, stay files.
    const bool local = !onServer() || AdFiles::isAdFile(path);
    return local ? kFile + path : kServer + serverName(QFileInfo(path).fileName());
}
QString ConnStr_FileAt(const QString& fullPath)
{
    return kFile + QDir::cleanPath(fullPath);
}
QString ConnStr_File(const QString& fileName)
{
    return ConnStr_Path(AppPaths::dataFile(fileName));
}
QString ConnStr_Main()
{
    return ConnStr_File(lc::DataName);
}
QString ConnStr_Account()
{
    return ConnStr_File(QString::fromUtf8(lc::kAccountFile));
}
QString ConnStr_AdDb()
{
    return ConnStr_File(AdFiles::name(Clock::today().month()));
}

static bool isServer(const QString& connStr)
{
    return connStr.startsWith(kServer);
}
// The file's full path, or the server's database name.
static QString targetOf(const QString& connStr)
{
    if (connStr.startsWith(kFile)) return connStr.mid(kFile.size());
    if (isServer(connStr)) return connStr.mid(kServer.size());
    return connStr;
}
// For messages and the log: the file name or the database name.
static QString shortName(const QString& connStr)
{
    return isServer(connStr) ? targetOf(connStr) : QFileInfo(targetOf(connStr)).fileName();
}

// The engine's kind of failure as the data layer's callers know it.
static Connection::Failure failureKind(DbEngine::Failure kind)
{
    using F = Connection::Failure;
    switch (kind) {
        case DbEngine::Failure::None:
        case DbEngine::Failure::Error:
            return F::Error;
        case DbEngine::Failure::Busy:
            return F::Busy;
        case DbEngine::Failure::Retry:
            return F::Retry;
        case DbEngine::Failure::Duplicate:
            return F::Duplicate;
        case DbEngine::Failure::Gone:
            return F::Gone;
        case DbEngine::Failure::Lost:
            return F::Lost;
        case DbEngine::Failure::Full:
            return F::Full;
        case DbEngine::Failure::Damaged:
            return F::Damaged;
        case DbEngine::Failure::Cancelled:
            return F::Cancelled;
        case DbEngine::Failure::InUse:
            return F::InUse;
        case DbEngine::Failure::NoSlot:
            return F::NoSlot;
    }
    return F::Error;
}

namespace {
// Per thread: a window's reads are its thread's, whatever a report's slices meet on threads of their own.
thread_local quint64 g_unreachable = 0;
// Why the last open of the thread failed, and what the server last found out of reach said (null: nothing).
thread_local Connection::Failure g_openFailure = Connection::Failure::Lost;
std::atomic<const char*> g_unreached = nullptr;
// Db::WaitsOnce: how many live on the thread, and the wait in vain that ended its reads (None: none yet).
thread_local int t_waitsOnce = 0;
thread_local Connection::Failure t_waited = Connection::Failure::None;
thread_local QString t_waitedWhy;

void waited(Connection::Failure kind, const QString& why)
{
    if (t_waitsOnce == 0 || t_waited != Connection::Failure::None) return;
    if (kind != Connection::Failure::Busy && kind != Connection::Failure::Cancelled) return;
    t_waited = kind;
    t_waitedWhy = why;
}

// The test seam's reads made to fail: statements whose text holds the words, and the failure each is given.
struct ReadFault {
    QString words;
    Connection::Failure kind;
};
std::atomic<bool> g_readFaultsArmed = false;
QMutex g_readFaultsMutex;
std::vector<ReadFault> g_readFaults;

bool isRead(const QString& sql)
{
    const QString first = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    return first == QLatin1String("SELECT") || first == QLatin1String("WITH");
}
bool readFault(const QString& sql, Connection::Failure* kind)
{
    if (!g_readFaultsArmed.load(std::memory_order_relaxed) || !isRead(sql)) return false;
    QMutexLocker hold(&g_readFaultsMutex);
    for (const ReadFault& f : g_readFaults)
        if (sql.contains(f.words, Qt::CaseInsensitive)) {
            *kind = f.kind;
            return true;
        }
    return false;
}
}  // namespace

namespace Db {

bool isFile(const QString& connStr)
{
    return !isServer(connStr);
}

bool exists(const QString& connStr)
{
    return isServer(connStr) ? DbEngine::Server::exists(targetOf(connStr)) : QFileInfo::exists(targetOf(connStr));
}

bool identity(const QString& connStr, quint32* id)
{
    *id = 0;
    return !isServer(connStr) || DbEngine::Server::identity(targetOf(connStr), id);
}

static void removeFileSet(const QString& path)
{
    for (const char* tail : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(tail));
}

bool copy(const QString& from, const QString& to, QString* error)
{
    if (isServer(from) != isServer(to)) {
        if (error) *error = QStringLiteral("不能在文件与服务器之间复制数据库");
        return false;
    }
    if (isServer(from)) return DbEngine::Server::copy(targetOf(from), targetOf(to), error);
    return DbEngine::Embedded::backup(targetOf(from), targetOf(to), error);
}

bool dump(const QString& connStr, const QString& filePath, QString* error)
{
    if (!isServer(connStr)) {
        if (error) *error = QStringLiteral("不是服务器上的数据库");
        return false;
    }
    return DbEngine::Server::dump(targetOf(connStr), filePath, error);
}

bool load(const QString& filePath, const QString& connStr, QString* error)
{
    if (!isServer(connStr)) {
        if (error) *error = QStringLiteral("不是服务器上的数据库");
        return false;
    }
    return DbEngine::Server::load(filePath, targetOf(connStr), error);
}

bool rename(const QString& from, const QString& to, QString* error)
{
    if (isServer(from) != isServer(to)) {
        if (error) *error = QStringLiteral("不能在文件与服务器之间移动数据库");
        return false;
    }
    if (isServer(from)) return DbEngine::Server::rename(targetOf(from), targetOf(to), error);
    DbEngine::Embedded::closeIdle();
    for (const char* tail : {"-wal", "-shm"}) QFile::remove(targetOf(from) + QLatin1String(tail));
    if (!QFile::rename(targetOf(from), targetOf(to))) {
        if (error) *error = QStringLiteral("无法创建文件 ") + shortName(to);
        return false;
    }
    return true;
}

bool renameTogether(const QList<QPair<QString, QString>>& fromTo, QString* error,
                    const QList<QPair<QString, QString>>& setUps, bool* unknown)
{
    if (unknown) *unknown = false;
    const auto onServer = [&](const QList<QPair<QString, QString>>& pairs, QList<QPair<QString, QString>>* names) {
        for (const auto& [from, to] : pairs) {
            if (!isServer(from) || !isServer(to)) return false;
            names->append({targetOf(from), targetOf(to)});
        }
        return true;
    };
    QList<QPair<QString, QString>> names, setUpNames;
    if (!onServer(fromTo, &names) || !onServer(setUps, &setUpNames)) {
        if (error) *error = QStringLiteral("只有服务器上的数据库才能一起改名");
        return false;
    }
    const DbEngine::Commit c = DbEngine::Server::renameTogether(names, setUpNames, error);
    if (unknown) *unknown = c == DbEngine::Commit::Unknown;
    return c == DbEngine::Commit::Done;
}

bool setUpCarries(const QString& connStr, QString* error)
{
    return !isServer(connStr) || DbEngine::Server::setUpCarries(targetOf(connStr), error);
}

bool drop(const QString& connStr, QString* error, const Waiting& waiting)
{
    if (isServer(connStr)) return DbEngine::Server::drop(targetOf(connStr), error, waiting);
    DbEngine::Embedded::closeIdle();
    removeFileSet(targetOf(connStr));
    return true;
}

bool alone(const QString& connStr, QString* error)
{
    return !isServer(connStr) || DbEngine::Server::alone(targetOf(connStr), error);
}

QStringList startingWith(const QString& connStr)
{
    QStringList out;
    if (isServer(connStr)) {
        for (const QString& name : DbEngine::Server::namesStartingWith(targetOf(connStr))) out << kServer + name;
        return out;
    }
    const QFileInfo fi(targetOf(connStr));
    const QString stem = fi.completeBaseName();
    const QStringList names = fi.absoluteDir().entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& n : names)
        if (n.startsWith(stem) && !n.endsWith(QLatin1String("-wal")) && !n.endsWith(QLatin1String("-shm")) &&
            !n.endsWith(QLatin1String("-journal")))
            out << kFile + fi.absoluteDir().filePath(n);
    return out;
}

QString nameOf(const QString& connStr)
{
    return shortName(connStr);
}

bool refreshStatistics(const QString& connStr, QString* error)
{
    QString why;
    ConnectionPtr c = Connection::open(connStr, &why);
    if (c && c->refreshStatistics()) return true;
    if (error) *error = c ? c->lastError() : why;
    return false;
}

Traffic traffic()
{
    const DbEngine::Traffic& t = DbEngine::traffic();
    return {t.statements, t.roundTrips};
}

quint64 timesUnreachable()
{
    return g_unreachable;
}

QString unreachableWords()
{
    const char* said = g_unreached;
    return QString::fromUtf8(said ? said : DbFailure::kUnreachable);
}

QString location(const QString& connStr)
{
    if (isServer(connStr)) return QStringLiteral("postgresql://") + DbEngine::Server::location(targetOf(connStr));
    // Through the nearest folder that exists: the place of a file not made yet is known too.
    QString rest;
    QFileInfo fi(QDir::cleanPath(targetOf(connStr)));
    while (!fi.exists() && !fi.isRoot()) {
        rest = '/' + fi.fileName() + rest;
        fi.setFile(fi.absolutePath());
    }
    return fi.canonicalFilePath() + rest;
}

std::shared_ptr<void> holdCommandLock(const QString& connStr, Connection::Failure* failure)
{
    if (failure) *failure = Connection::Failure::None;
    if (!isServer(connStr)) return std::make_shared<int>(0);
    DbEngine::Failure kind = DbEngine::Failure::None;
    std::shared_ptr<void> lock = DbEngine::Server::holdLock(QStringLiteral("jxc commands ") + targetOf(connStr), &kind);
    if (failure && !lock) *failure = failureKind(kind);
    return lock;
}

std::shared_ptr<void> holdStartLock(const QString& connStr)
{
    if (!isServer(connStr)) return std::make_shared<int>(0);
    // Another start holds it for as long as it recovers; each wait ends at the lock timeout.
    for (DbEngine::Failure kind = DbEngine::Failure::Busy; kind == DbEngine::Failure::Busy;)
        if (std::shared_ptr<void> lock =
                DbEngine::Server::holdLock(QStringLiteral("jxc starts ") + targetOf(connStr), &kind))
            return lock;
    return nullptr;
}

bool endSessionsOn(const std::function<bool(const QString& connStr)>& named, QString* error)
{
    if (!onServer()) return true;
    return DbEngine::Server::endSessions([&](const QString& database) { return named(kServer + database); }, error);
}

WaitsOnce::WaitsOnce()
{
    ++t_waitsOnce;
}

WaitsOnce::~WaitsOnce()
{
    if (--t_waitsOnce > 0) return;
    t_waited = Connection::Failure::None;
    t_waitedWhy.clear();
}

namespace {
ShowWait& programShowWait()
{
    static ShowWait show;
    return show;
}
thread_local int t_waitsShown = 0;
}  // namespace

void setShowWait(ShowWait show)
{
    programShowWait() = std::move(show);
}

void showWait(const std::function<void(const Tell& tell)>& rest, int quietMs)
{
    if (const ShowWait& show = programShowWait())
        show(rest, quietMs);
    else
        rest([](const Awaited&) {});
}

WaitsShown::WaitsShown()
{
    ++t_waitsShown;
}

WaitsShown::~WaitsShown()
{
    --t_waitsShown;
}

ConnectsAside::ConnectsAside(Aside aside) : m_aside(std::move(aside)), m_before(DbEngine::Server::handConnectsTo(this))
{
}

ConnectsAside::~ConnectsAside()
{
    DbEngine::Server::handConnectsTo(m_before);
}

}  // namespace Db

bool DbInternal::waitsShown()
{
    return Db::t_waitsShown > 0;
}

// ---------------------------------------------------------------- key

QString DbInternal::randomHex(int bytes)
{
    QByteArray b(bytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(b.data()), bytes) != 1) return {};
    return QString::fromLatin1(b.toHex());
}

namespace DbKey {
namespace {
// Read by every thread that opens a file (a backup's copies and a restore's read-back run aside), set by a restore's.
QMutex g_keysMutex;
QByteArray g_hex, g_adHex;
QHash<QString, QByteArray> g_fileKeys;

// A key of the [FileKey] group, or where earlier versions kept it while the group holds none.
QString placeOf(const char* key)
{
    const QString own = QString::fromLatin1(key), earlier = "Database/" + own.section('/', 1);
    return Settings::value(own).toString().isEmpty() && !Settings::value(earlier).toString().isEmpty() ? earlier : own;
}
QString keySetting(const char* key)
{
    return Settings::value(placeOf(key)).toString();
}

// The current form of the setting: "v2:" + 32 hex digits of salt + ":" + 40 hex digits of secret.
const QString kV2 = QStringLiteral("v2:");

QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt)
{
    unsigned char key[32];
    PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                      reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), 64000, EVP_sha256(),
                      sizeof key, key);
    QByteArray hex = QByteArray(reinterpret_cast<const char*>(key), sizeof key).toHex();
    OPENSSL_cleanse(key, sizeof key);
    return hex;
}

QByteArray derive(const QString& setting)
{
    const QString s = setting.trimmed();
    const QStringList parts = s.split(':');
    if (s.startsWith(kV2) && parts.size() == 3 && parts[1].size() == 32 && parts[2].size() == 40)
        return pbkdf2(parts[2].toLatin1(), QByteArray::fromHex(parts[1].toLatin1()));
    // The older form: one salt for every installation, so the password alone opens the files.
    return pbkdf2(setting.toUtf8(), QByteArrayLiteral("jxc.database.key.v1"));
}

QByteArray mainKeyLocked()
{
    if (g_hex.isEmpty()) g_hex = derive(keySetting(kSetting));
    return g_hex;
}

}  // namespace
QString setting()
{
    return keySetting(kSetting);
}
QString settingKey()
{
    return placeOf(kSetting);
}
QByteArray rawKeyHex()
{
    QMutexLocker lock(&g_keysMutex);
    return mainKeyLocked();
}
QByteArray rawKeyHexFor(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    QMutexLocker lock(&g_keysMutex);
    if (auto it = g_fileKeys.constFind(clean); it != g_fileKeys.constEnd()) return *it;
    if (!AdFiles::isAdFile(path)) return mainKeyLocked();
    if (g_adHex.isEmpty()) {
        const QString own = keySetting(AdFiles::kKeySetting);
        g_adHex = own.isEmpty() ? mainKeyLocked() : derive(own);
    }
    return g_adHex;
}
QByteArray fromPassword(const QString& setting)
{
    return derive(setting);
}
QString newPasswordSetting()
{
    const QString salt = DbInternal::randomHex(16), secret = DbInternal::randomHex(20);
    if (salt.isEmpty() || secret.isEmpty()) return {};
    return kV2 + salt + ':' + secret;
}
void useFileKey(const QString& path, const QByteArray& keyHex)
{
    {
        QMutexLocker lock(&g_keysMutex);
        g_fileKeys.insert(QDir::cleanPath(path), keyHex);
    }
    Connection::closeIdle();
}
void forgetFileKey(const QString& path)
{
    {
        QMutexLocker lock(&g_keysMutex);
        g_fileKeys.remove(QDir::cleanPath(path));
    }
    Connection::closeIdle();
}
void reset()
{
    {
        QMutexLocker lock(&g_keysMutex);
        g_hex.clear();
        g_adHex.clear();
    }
    Connection::closeIdle();  // handles opened with the old key
}
}  // namespace DbKey

// ---------------------------------------------------------------- engines

namespace DbEngine {

QString failureWords(const QString& where, Failure kind, const QString& engineText)
{
    Log::write(where + ": " + engineText);
    return DbFailure::cause(failureKind(kind));
}

Traffic& traffic()
{
    static Traffic t;
    return t;
}

std::unique_ptr<Session> open(const QString& connStr, QString* error, Connection::Reads reads, Failure* kind)
{
    if (kind) *kind = isServer(connStr) ? Failure::Lost : Failure::Error;
    return isServer(connStr) ? Server::open(targetOf(connStr), error, kind)
                             : Embedded::open(targetOf(connStr), error, reads, kind);
}

std::unique_ptr<Session> create(const QString& connStr, QString* error)
{
    return isServer(connStr) ? Server::create(targetOf(connStr), error) : Embedded::create(targetOf(connStr), error);
}

void closeIdle()
{
    Embedded::closeIdle();
    Server::closeIdle();
}

}  // namespace DbEngine

void Connection::closeIdle()
{
    DbEngine::closeIdle();
}

// ---------------------------------------------------------------- Connection

ConnectionPtr Connection::made(std::unique_ptr<DbEngine::Session> s)
{
    ConnectionPtr c(new Connection);
    c->m_s = std::move(s);
    return c;
}

ConnectionPtr Connection::open(const QString& connStr, QString* error, Reads reads)
{
    if (t_waited != Failure::None) {
        if (error) *error = t_waitedWhy;
        g_openFailure = t_waited;
        return nullptr;
    }
    QString why;
    DbEngine::Failure kind = DbEngine::Failure::None;
    std::unique_ptr<DbEngine::Session> s = DbEngine::open(connStr, &why, reads, &kind);
    if (!s) {
        if (error) *error = why;
        Log::write("database open failed: " + shortName(connStr) + ": " + why);
        g_openFailure = failureKind(kind);
        waited(g_openFailure, why);
        if (isServer(connStr)) {
            ++g_unreachable;
            g_unreached = nullptr;
            for (const char* said : {DbFailure::kNoSlot, DbFailure::kRefused, DbFailure::kNoTls})
                if (why == QString::fromUtf8(said)) g_unreached = said;
        }
        return nullptr;
    }
    return made(std::move(s));
}

ConnectionPtr Connection::openHeld(int fd, QString* error)
{
    QString why;
    std::unique_ptr<DbEngine::Session> s = DbEngine::Embedded::openHeld(fd, &why);
    if (!s) {
        if (error) *error = why;
        Log::write("database open failed: a held file: " + why);
        return nullptr;
    }
    return made(std::move(s));
}

std::vector<ConnectionPtr> Connection::openReaders(const QString& connStr, int n, QString* error)
{
    std::vector<ConnectionPtr> readers;
    const auto failed = [&](const ConnectionPtr& c) {
        if (error && c) *error = c->lastError();
        return std::vector<ConnectionPtr>();
    };
    if (Db::isFile(connStr)) {
        // The readers take the large reads' handles released last, whose caches the last such read filled; the one
        // that pins the moment reads nothing.
        for (int i = 0; i < n; ++i) {
            ConnectionPtr c = open(connStr, error, Reads::Large);
            if (!c) return {};
            readers.push_back(std::move(c));
        }
        // While one connection holds the write lock no save can commit: each reader's first read then takes the
        // same last commit as its snapshot.
        ConnectionPtr pin = open(connStr, error);
        if (!pin || !pin->begin()) return failed(pin);
        for (const ConnectionPtr& c : readers)
            if (!c->execOne(QStringLiteral("BEGIN")) ||
                !c->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).isValid())
                return failed(c);
        pin->rollback();
        // Read side by side, they hold no more pages together than one large read would.
        for (const ConnectionPtr& c : readers) c->m_s->shareCache(n);
        return readers;
    }
    // The server hands the first reader's snapshot to the others.
    QString snapshot;
    for (int i = 0; i < n; ++i) {
        ConnectionPtr c = open(connStr, error);
        if (!c) return {};
        if (!c->execOne(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"))) return failed(c);
        if (i == 0 && n > 1) {
            snapshot = c->scalar(QStringLiteral("SELECT pg_export_snapshot()")).toString();
            // Its name goes into the statement's text, which takes no parameter: only as the server writes one.
            static const QRegularExpression name(QStringLiteral("^[0-9A-F-]+$"));
            if (!name.match(snapshot).hasMatch()) return failed(c);
        } else if (i > 0 && !c->execOne("SET TRANSACTION SNAPSHOT '" + snapshot + "'")) {
            return failed(c);
        }
        readers.push_back(std::move(c));
    }
    return readers;
}

ConnectionPtr Connection::create(const QString& connStr, QString* error)
{
    std::unique_ptr<DbEngine::Session> s = DbEngine::create(connStr, error);
    return s ? made(std::move(s)) : nullptr;
}

Connection::~Connection() = default;

QString Connection::path() const
{
    return m_s->where();
}

bool Connection::onServer() const
{
    return m_s->onServer();
}

qint64 Connection::cachedBytes() const
{
    return m_s->cachedBytes();
}

// The statement text holds no user value (those are bound), so it may be logged; a text that carries a key
// (attaching another encrypted file) is withheld.
static QString loggable(const QString& sql)
{
    static const QRegularExpression keyClause(QStringLiteral("\\b(re)?key\\b\\s*(=|'|\")"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString s = sql.simplified();
    if (keyClause.match(s).hasMatch() || s.contains(QLatin1String(DbKey::rawKeyHex()), Qt::CaseInsensitive))
        return s.section(' ', 0, 0) + " (text withheld)";
    return s.left(300);
}

// Records the session's failure of `sql`.
void Connection::fail(const QString& sql)
{
    m_error = m_s->error();
    if (m_error.isEmpty()) m_error = QStringLiteral("数据库操作失败");
    m_failure = failureKind(m_s->failure());
    if (m_failure == Failure::Lost) {
        ++g_unreachable;
        g_unreached = nullptr;
    }
    // Work the user left, or a wait the caller goes on with, is no failure to look into.
    const bool told = !m_cancelled && !(m_busyExpected && m_failure == Failure::Busy);
    if (m_txn && m_s->txn() != DbEngine::Txn::Open) {
        m_txn = false;
        m_txnLost = true;
        if (told) Log::write("transaction rolled back by the engine: " + m_error);
    }
    if (told) Log::write("sql failed: " + m_error + " | " + loggable(sql));
    if (told) waited(m_failure, m_error);
}

// Refuses statements while a transaction that the engine abandoned is still to be rolled back.
bool Connection::usable(const QString& sql)
{
    m_error.clear();
    m_failure = Failure::None;
    m_changes = 0;
    if (m_txnLost) {
        m_error = QStringLiteral("事务已回滚，语句未执行");
        m_failure = Failure::Error;
        Log::write("sql refused after a rolled-back transaction | " + loggable(sql));
        return false;
    }
    if (m_txn && m_s->txn() == DbEngine::Txn::None) m_txn = false;  // ended by a statement of the caller's own
    // Cancelled work goes no further, but for what undoes it.
    if (m_cancelled && sql != QLatin1String("ROLLBACK")) {
        m_error = QStringLiteral("操作已取消");
        m_failure = Failure::Cancelled;
        return false;
    }
    if (t_waited != Failure::None && isRead(sql)) {
        m_error = t_waitedWhy;
        m_failure = t_waited;
        return false;
    }
    Failure fault = Failure::None;
    if (readFault(sql, &fault)) {
        m_error = QStringLiteral("测试：读取失败");
        m_failure = fault;
        if (fault == Failure::Lost) ++g_unreachable;
        // As the engine does: a lost connection or a cancel ends an open transaction.
        if (m_txn && (fault == Failure::Lost || fault == Failure::Cancelled)) m_txnLost = true;
        Log::write("sql failed (made to fail): " + loggable(sql));
        waited(fault, m_error);
        return false;
    }
    return true;
}

void Connection::cancel()
{
    m_cancelled = true;
    m_s->cancel();
}

std::unique_ptr<DbEngine::Cursor> Connection::run(const QString& sql, const QVariantList& params)
{
    std::unique_ptr<DbEngine::Cursor> cur = m_s->run(sql, params);
    if (!cur) fail(sql);
    return cur;
}

bool Connection::exec(const QString& sql, const QVariantList& params)
{
    if (params.isEmpty()) {
        // Scripts of several statements go through the engine's own runner.
        const QByteArray u = sql.toUtf8();
        if (u.count(';') > 0 && u.trimmed().indexOf(';') != u.trimmed().size() - 1) {
            if (!usable(sql)) return false;
            if (!m_s->script(sql)) {
                fail(sql);
                return false;
            }
            m_changes = m_s->changes();
            return true;
        }
    }
    return execOne(sql, params);
}

bool Connection::execOne(const QString& sql, const QVariantList& params)
{
    if (!usable(sql)) return false;
    if (sql.trimmed().isEmpty()) {
        m_error = QStringLiteral("空语句");
        m_failure = Failure::Error;
        Log::write("sql failed: " + m_error);
        return false;
    }
    std::unique_ptr<DbEngine::Cursor> cur = run(sql, params);
    if (!cur) return false;
    while (cur->next()) {
    }
    if (m_s->failure() != DbEngine::Failure::None) {
        fail(sql);
        return false;
    }
    m_changes = m_s->changes();
    return true;
}

bool Connection::queue(const QString& sql, const QVariantList& params)
{
    return queued(sql, params, false);
}

bool Connection::queueChanging(const QString& sql, const QVariantList& params)
{
    return queued(sql, params, true);
}

bool Connection::queued(const QString& sql, const QVariantList& params, bool changing)
{
    if (!usable(sql)) return false;
    if (!(changing ? m_s->queueChanging(sql, params) : m_s->queue(sql, params))) {
        fail(sql);
        return false;
    }
    return true;
}

// The rows of a cursor, read at once into a recordset that writes nothing back.
RecordsetPtr Connection::readOnly(DbEngine::Cursor& cur)
{
    auto rs = std::shared_ptr<Recordset>(new Recordset);
    rs->m_conn = shared_from_this();
    const int n = cur.columnCount();
    for (int i = 0; i < n; ++i) {
        rs->m_names << cur.columnName(i);
        rs->m_origin << QString();
    }
    while (cur.next()) {
        std::vector<QVariant> row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row[size_t(i)] = cur.value(i);
        rs->m_rows.push_back(std::move(row));
    }
    return rs;
}

std::vector<RecordsetPtr> Connection::queryAll(const std::vector<Query>& queries)
{
    std::vector<RecordsetPtr> out;
    if (queries.empty()) return out;
    for (const Query& q : queries)
        if (!usable(q.sql)) return {};
    if (!m_s->batches()) {
        for (const Query& q : queries) {
            std::unique_ptr<DbEngine::Cursor> cur = run(q.sql, q.params);
            if (!cur) return {};
            out.push_back(readOnly(*cur));
            if (m_s->failure() != DbEngine::Failure::None) {
                fail(q.sql);
                return {};
            }
        }
        return out;
    }
    std::vector<DbEngine::Statement> statements;
    for (const Query& q : queries) statements.push_back({q.sql, q.params});
    std::vector<std::unique_ptr<DbEngine::Cursor>> cursors = m_s->runAll(statements);
    if (cursors.size() != queries.size()) {
        fail(queries.front().sql);
        return {};
    }
    for (auto& cur : cursors) out.push_back(readOnly(*cur));
    return out;
}

bool Connection::refreshStatistics()
{
    if (!usable(QStringLiteral("ANALYZE"))) return false;
    if (!m_s->analyze()) {
        fail(QStringLiteral("ANALYZE"));
        return false;
    }
    return true;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params, bool* ok)
{
    if (ok) *ok = false;
    if (!usable(sql)) return QVariant();
    std::unique_ptr<DbEngine::Cursor> cur = run(sql, params);
    if (!cur) return QVariant();
    QVariant v;
    if (cur->next())
        v = cur->value(0);
    else if (m_s->failure() != DbEngine::Failure::None) {
        fail(sql);
        return QVariant();
    }
    if (ok) *ok = true;
    return v;
}

QStringList Connection::columns(const QString& table)
{
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!ident.match(table).hasMatch()) return {};
    return m_s->columns(table);
}

bool Connection::hasColumn(const QString& table, const QString& column)
{
    return columns(table).contains(column.toLower());
}

RecordsetPtr Connection::query(const QString& sql, const QVariantList& params)
{
    if (!usable(sql)) return nullptr;
    std::unique_ptr<DbEngine::Cursor> cur = run(sql, params);
    if (!cur) return nullptr;
    auto rs = std::shared_ptr<Recordset>(new Recordset);
    rs->m_conn = shared_from_this();
    const int n = cur->columnCount();
    QString table;
    bool single = true;
    for (int i = 0; i < n; ++i) {
        rs->m_names << cur->columnName(i);
        rs->m_origin << cur->columnOrigin(i);
        const QString tn = cur->columnTable(i);
        if (tn.isEmpty()) continue;
        if (table.isEmpty())
            table = tn;
        else if (table.compare(tn, Qt::CaseInsensitive) != 0)
            single = false;
    }
    while (cur->next()) {
        std::vector<QVariant> row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row[size_t(i)] = cur->value(i);
        rs->m_rows.push_back(std::move(row));
    }
    if (m_s->failure() != DbEngine::Failure::None) {
        fail(sql);
        return nullptr;
    }
    cur.reset();
    if (single && !table.isEmpty()) {
        rs->m_table = table;
        // The integer key finds the row again; when the query selected it, by the value read.
        rs->m_key = m_s->keyColumn(table);
        if (!rs->m_key.isEmpty())
            for (int i = 0; i < n; ++i)
                if (rs->m_origin[i].compare(rs->m_key, Qt::CaseInsensitive) == 0) {
                    rs->m_keyCol = i;
                    break;
                }
    }
    return rs;
}

bool Connection::forEachRow(const QString& sql, const QVariantList& params,
                            const std::function<void(const RowReader&)>& row)
{
    if (!usable(sql)) return false;
    std::unique_ptr<DbEngine::Cursor> cur = m_s->stream(sql, params);
    if (!cur) {
        fail(sql);
        return false;
    }
    RowReader r;
    r.m_cur = cur.get();
    const int n = cur->columnCount();
    for (int i = 0; i < n; ++i) r.m_names << cur->columnName(i);
    while (cur->next()) row(r);
    if (m_s->failure() != DbEngine::Failure::None) {
        fail(sql);
        return false;
    }
    return true;
}

int RowReader::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool RowReader::isNull(int i) const
{
    return m_cur->isNull(i);
}

QVariant RowReader::value(int i) const
{
    return m_cur->value(i);
}

QString RowReader::str(int i) const
{
    return m_cur->text(i);
}

QByteArrayView RowReader::utf8(int i) const
{
    return m_cur->utf8(i);
}

double RowReader::num(int i) const
{
    return m_cur->number(i);
}

bool Connection::begin(Isolation isolation, Length length)
{
    m_txnLost = false;
    if (!usable(QStringLiteral("BEGIN"))) return false;
    m_txn = m_s->begin(isolation == Isolation::Rows, length == Length::Long);
    if (!m_txn) {
        fail(QStringLiteral("BEGIN"));
        const QString why = m_error;
        const Failure kind = m_failure;
        rollback();  // the server's transaction may have opened before its lock failed
        m_error = why;
        m_failure = kind;
    }
    return m_txn;
}
bool Connection::commit()
{
    if (m_txnLost) {
        m_txnLost = false;
        m_error = QStringLiteral("事务已回滚，未能提交");
        m_failure = Failure::Error;
        Log::write("commit refused: the transaction was rolled back");
        return false;
    }
    if (!usable(QStringLiteral("COMMIT"))) return false;
    return committed(int(m_s->commit()));
}

bool Connection::commit(const std::vector<Query>& lastReads, std::vector<RecordsetPtr>* rows)
{
    rows->clear();
    if (lastReads.empty() || m_txnLost || !usable(QStringLiteral("COMMIT"))) return commit();
    if (!m_s->batches()) {
        // Nothing leaves the process: the rows are read first, and are the rows committed.
        std::vector<RecordsetPtr> read = queryAll(lastReads);
        if (read.size() != lastReads.size() || !commit()) return false;
        *rows = std::move(read);
        return true;
    }
    std::vector<DbEngine::Statement> statements;
    for (const Query& q : lastReads) statements.push_back({q.sql, q.params});
    std::vector<std::unique_ptr<DbEngine::Cursor>> cursors;
    if (!committed(int(m_s->commitWith(statements, &cursors)))) return false;
    for (auto& cur : cursors) rows->push_back(readOnly(*cur));
    // Stored, and the answers lost on the way (a flush the server refused): read again, as committed.
    if (rows->size() != lastReads.size()) *rows = queryAll(lastReads);
    return true;
}

bool Connection::committed(int outcome)
{
    switch (DbEngine::Commit(outcome)) {
        case DbEngine::Commit::Done:
            m_txn = false;
            return true;
        case DbEngine::Commit::Failed:
            fail(QStringLiteral("COMMIT"));
            return false;
        case DbEngine::Commit::Unknown:
            fail(QStringLiteral("COMMIT"));
            m_failure = Failure::Unknown;
            return false;
    }
    return false;
}
bool Connection::rollback()
{
    m_txnLost = false;
    if (!inTransaction()) {
        m_txn = false;
        return true;
    }
    const bool ok = execOne(QStringLiteral("ROLLBACK"));
    if (ok) m_txn = false;
    return ok;
}
bool Connection::attempt(const std::function<bool()>& step)
{
    if (!m_txn) return step();
    if (!execOne(QStringLiteral("SAVEPOINT jxc_attempt"))) return false;
    if (step()) return execOne(QStringLiteral("RELEASE SAVEPOINT jxc_attempt"));
    const QString why = m_error;
    const Failure kind = m_failure;
    // A transaction the engine ended (a connection lost) stays lost; one that only refuses statements until it is
    // rolled back to the savepoint goes on.
    if (m_s->txn() != DbEngine::Txn::None) {
        m_txnLost = false;
        m_txn = true;
        if (!execOne(QStringLiteral("ROLLBACK TO SAVEPOINT jxc_attempt")) ||
            !execOne(QStringLiteral("RELEASE SAVEPOINT jxc_attempt")))
            m_txnLost = m_txn && m_s->txn() != DbEngine::Txn::Open;
    }
    m_error = why;
    m_failure = kind;
    return false;
}

bool Connection::inTransaction() const
{
    return m_s->txn() != DbEngine::Txn::None;
}
int Connection::changes() const
{
    return m_changes;
}
qint64 Connection::lastInsertId() const
{
    return m_s->lastInsertId();
}

bool Connection::lockRows(const QString& table, const QList<qint64>& ids, bool withNext)
{
    if (ids.isEmpty()) return true;
    if (!usable(QStringLiteral("lock ") + table)) return false;
    if (!m_s->lockRows(table, ids, withNext)) {
        fail(QStringLiteral("lock rows of ") + table);
        return false;
    }
    return true;
}

bool Connection::lockKey(const QString& key, bool withNext)
{
    return lockKeys({key}, withNext);
}

bool Connection::lockKeys(const QStringList& keys, bool withNext)
{
    if (keys.isEmpty()) return true;
    if (!usable(QStringLiteral("lock key"))) return false;
    if (!m_s->lockKeys(keys, withNext)) {
        fail(QStringLiteral("lock key ") + keys.join(QLatin1Char(' ')));
        return false;
    }
    return true;
}

bool Connection::onKeys(const QString& table, const std::function<bool()>& step)
{
    if (columns(table).isEmpty()) {  // a table of the database's own, by a name that passed the check
        m_error = QStringLiteral("没有这个表：") + table;
        m_failure = Failure::Error;
        return false;
    }
    if (!usable(QStringLiteral("keys of ") + table)) return false;
    if (!step()) {
        fail(QStringLiteral("keys of ") + table);
        return false;
    }
    return true;
}

bool Connection::continueKeys(const QString& table, qint64 last)
{
    return onKeys(table, [&] { return m_s->continueKeys(table, last); });
}

// ---------------------------------------------------------------- ExecSQL

namespace {
// The outcome of the thread's last statement: a command's work aside runs statements while the windows' go on.
thread_local bool g_ok = false;
thread_local int g_changes = 0;
thread_local QString g_error;
thread_local Connection::Failure g_failure = Connection::Failure::None;
}  // namespace

bool ExecSQL_IsAction(const QString& sql)
{
    const QString first = sql.section(QLatin1Char(' '), 0, 0).toUpper();
    return QStringLiteral("INSERT,DELETE,UPDATE").contains(first);
}

RecordsetPtr ExecSQLOn(const QString& connStr, const QString& sql, const QVariantList& params)
{
    g_ok = false;
    g_changes = 0;
    g_error.clear();
    g_failure = Connection::Failure::Error;
    if (sql.isEmpty()) {
        g_error = QStringLiteral("空语句");
        return nullptr;
    }
    QString err;
    ConnectionPtr c = Connection::open(connStr, &err);
    if (!c) {
        g_error = err;
        g_failure = DbFailure::openFailure(connStr);
        return nullptr;
    }
    if (ExecSQL_IsAction(sql)) {
        g_ok = c->execOne(sql, params);
        g_changes = c->changes();
    } else {
        RecordsetPtr rs = c->query(sql.trimmed(), params);
        g_ok = rs != nullptr;
        if (g_ok) {
            g_failure = Connection::Failure::None;
            return rs;
        }
    }
    g_error = g_ok ? QString() : c->lastError();
    g_failure = g_ok ? Connection::Failure::None : c->lastFailure();
    return nullptr;
}

RecordsetPtr ExecSQL(const QString& sql, const QVariantList& params)
{
    return ExecSQLOn(ConnStr_Main(), sql, params);
}

bool ExecSQL_ForEach(const QString& sql, const QVariantList& params, const std::function<void(const RowReader&)>& row)
{
    g_ok = false;
    g_changes = 0;
    g_error.clear();
    ConnectionPtr c = Connection::open(ConnStr_Main(), &g_error);
    g_failure = DbFailure::openFailure(ConnStr_Main());
    if (!c) return false;
    g_ok = c->forEachRow(sql.trimmed(), params, row);
    if (!g_ok) g_error = c->lastError();
    g_failure = c->lastFailure();
    return g_ok;
}

bool ExecSQL_Ok()
{
    return g_ok;
}
int ExecSQL_Changes()
{
    return g_changes;
}
QString ExecSQL_Error()
{
    return g_error;
}
Connection::Failure ExecSQL_Failure()
{
    return g_failure;
}
namespace DbTest {
void failReads(const QString& words, Connection::Failure kind)
{
    QMutexLocker hold(&g_readFaultsMutex);
    g_readFaults.push_back({words, kind});
    g_readFaultsArmed = true;
}
void clearReadFaults()
{
    QMutexLocker hold(&g_readFaultsMutex);
    g_readFaults.clear();
    g_readFaultsArmed = false;
}
}  // namespace DbTest

QString ExecSQL_Report(const QString& where, const QString& failed)
{
    return DbFailure::report(where, g_failure, g_error, failed);
}

namespace DbFailure {
namespace {
// Where this program's sessions may be another workstation's, which may have gone from the network without a word.
QString vanishedOf(Machines m)
{
    return m.elsewhere || m.unsaid ? QStringLiteral("；") + QString::fromUtf8(kVanished) : QString();
}
// Only what applies: this program quit where its sessions are, other programs closed where any are.
QString closeTheOthers(Machines m)
{
    bool program = m.here || m.elsewhere || m.unsaid;
    if (!program && !m.others) program = m.unsaid = m.others = true;
    const QString on = m.here && !m.elsewhere && !m.unsaid   ? QStringLiteral("这台电脑上另外打开的")
                       : m.elsewhere && !m.here && !m.unsaid ? QStringLiteral("其他电脑上的")
                                                             : QStringLiteral("这台电脑上另外打开的和其他电脑上的");
    QStringList steps;
    if (program) steps << QStringLiteral("退出") + on + QStringLiteral("本系统");
    if (m.others) steps << QStringLiteral("关闭连接着这个数据库的其他程序");
    return QStringLiteral("：请先") + steps.join(QStringLiteral("，并")) + QStringLiteral("，再重试") + vanishedOf(m);
}
const QString kLocked = QStringLiteral("正被其他连接锁定");
}  // namespace
QString text(Connection::Failure kind, const QString& failed)
{
    switch (kind) {
        case Connection::Failure::Busy:
            return QString::fromUtf8(kBusy);
        case Connection::Failure::Lost:
            return QString::fromUtf8(kLost);
        case Connection::Failure::Unknown:
            return QString::fromUtf8(kUnknown);
        case Connection::Failure::Full:
            return QString::fromUtf8(kFull);
        case Connection::Failure::Damaged:
            return QString::fromUtf8(kDamaged);
        case Connection::Failure::Cancelled:
            return QString::fromUtf8(kCancelled);
        case Connection::Failure::NoSlot:
            return QStringLiteral(
                "数据库服务器没有空闲的连接了，数据未作修改！请稍后重试，或请数据库管理员调高服务器的 "
                "max_connections 设置。");
        default:
            return failed.isEmpty() ? QString::fromUtf8(kFailed) : failed;
    }
}
QString cause(Connection::Failure kind)
{
    switch (kind) {
        case Connection::Failure::Busy:
            return QStringLiteral("数据正被网络其他用户使用，请稍后再试");
        case Connection::Failure::Lost:
            return QStringLiteral("与数据库服务器的连接失败，请检查网络后再试");
        case Connection::Failure::Unknown:
            return QStringLiteral("与数据库服务器的连接中断，无法确认操作是否已完成，请在连接恢复后查看数据");
        case Connection::Failure::Full:
            return QStringLiteral("磁盘空间已满，请腾出磁盘空间后再试");
        case Connection::Failure::Damaged:
            return QStringLiteral("数据库文件已损坏");
        case Connection::Failure::Cancelled:
            return QStringLiteral(
                "数据库服务器取消了本次操作（超过了服务器限定的执行时间，或被管理员取消），请稍后再试或与管理员联系");
        case Connection::Failure::InUse:
            return QStringLiteral("数据库正被其他连接使用") + closeTheOthers({});
        case Connection::Failure::NoSlot:
            return QStringLiteral(
                "数据库服务器没有空闲的连接了，请稍后再试，或请数据库管理员调高服务器的 max_connections 设置");
        default:
            return QStringLiteral("数据库操作失败，原因已记入日志 ") + Log::path();
    }
}
QString inUse(const QString& database, const QStringList& from, Machines machines)
{
    return QStringLiteral("数据库 %1 正被其他连接使用（%2）").arg(database, from.join(QStringLiteral("、"))) +
           closeTheOthers(machines);
}
QString locked(const QStringList& what, const QStringList& from, Machines machines)
{
    return QStringLiteral("%1 %2（%3），请等它放开后再试")
               .arg(what.join(QStringLiteral("、")), kLocked, from.join(QStringLiteral("、"))) +
           vanishedOf(machines);
}
bool outside(const QString& words)
{
    for (const char* said : {kUnreachable, kNoSlot, kRefused, kNoTls})
        if (words.endsWith(QString::fromUtf8(said))) return true;
    if (words.contains(kLocked)) return true;
    for (Connection::Failure kind :
         {Connection::Failure::Busy, Connection::Failure::Lost, Connection::Failure::Unknown, Connection::Failure::Full,
          Connection::Failure::Cancelled, Connection::Failure::NoSlot})
        if (words.endsWith(cause(kind))) return true;
    return false;
}
QString sentence(const QString& words)
{
    static const QString stops = QStringLiteral("。！？");
    return words.isEmpty() || stops.contains(words.back()) ? words : words + QStringLiteral("。");
}
QString cause(const QString& where, const Connection& c)
{
    Log::write(where + ": " + c.lastError());
    return cause(c.lastFailure());
}
QString report(const QString& where, Connection::Failure kind, const QString& reason, const QString& failed)
{
    Log::write(where + ": " + reason);
    return text(kind, failed);
}
QString report(const QString& where, const Connection& c, const QString& failed)
{
    return report(where, c.lastFailure(), c.lastError(), failed);
}
Connection::Failure openFailure(const QString& connStr)
{
    using F = Connection::Failure;
    // Another's lock (on the files the file held; or an earlier wait of the thread's, Db::WaitsOnce) on either engine.
    if (g_openFailure == F::Busy || g_openFailure == F::Cancelled) return g_openFailure;
    if (Db::isFile(connStr)) return F::Error;
    return g_openFailure == F::NoSlot ? g_openFailure : F::Lost;
}
ConnectionPtr begun(const QString& connStr, const QString& where, QString* said, const QString& failed,
                    Connection::Length length, Connection::Isolation isolation)
{
    QString why;
    ConnectionPtr c = Connection::open(connStr, &why);
    if (!c) {
        *said = report(where, openFailure(connStr), why, failed);
        return nullptr;
    }
    if (c->begin(isolation, length)) return c;
    *said = report(where, *c, failed);
    return nullptr;
}
}  // namespace DbFailure

QString InsertSQL(const QString& table, const QStringList& columns)
{
    return "INSERT INTO " + table + " (" + columns.join(QStringLiteral(", ")) + ") VALUES (" +
           QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + ")";
}

QString SqlIds(const QList<qint64>& ids, QVariantList* params)
{
    // The embedded engine takes at most 999 markers in a statement (a voucher may settle a thousand documents);
    // a list that long is written out as its numbers, which are ids, never typed text.
    constexpr qsizetype kMostMarkers = 256;
    if (ids.size() > kMostMarkers) {
        QString numbers;
        for (qint64 id : ids) numbers += (numbers.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(id);
        return numbers;
    }
    // Lengths of 1, 2, 4, 8, ... markers: at most twice the ids, and one prepared form per power of two.
    const qsizetype n = ids.isEmpty() ? 1 : ids.size();
    qsizetype width = 1;
    while (width < n) width *= 2;
    for (qsizetype i = 0; i < width; ++i) *params << (ids.isEmpty() ? 0 : ids.at(qMin(i, n - 1)));
    QString marks = QStringLiteral("?");
    for (qsizetype i = 1; i < width; ++i) marks += QStringLiteral(",?");
    return marks;
}

QString SqlIdent(const QString& name)
{
    QString n = name;
    return '"' + n.replace('"', "\"\"") + '"';
}
