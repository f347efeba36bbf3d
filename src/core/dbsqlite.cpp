// The embedded engine: SQLCipher files in the data folder, opened with the installation's raw key.
#include <sqlcipher/sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <thread>

#include "core/db.h"
#include "core/dbengine.h"
#include "core/dbinternal.h"
#include "platform/apppaths.h"

using namespace DbInternal;

namespace DbEngine::Embedded {
namespace {

// A file's handle with its prepared statements. Opening an encrypted file costs milliseconds (every schema page
// read is decrypted, and the last close of a file checkpoints and removes its journal), so a released session
// leaves its handle for the next open of the same file. A handle is reused only while the path names the same
// file (device and inode).
struct Handle {
    QString path;
    quint64 dev = 0, ino = 0;
    sqlite3* db = nullptr;
    // How long a statement waits for another connection's lock (the setting, read as the handle is opened or taken
    // again), since when the wait under way has lasted, and whether the session was cancelled (waitWhileBusy).
    int busyMs = 5000;
    std::chrono::steady_clock::time_point busySince;
    std::atomic<bool> cancelled = false;
    bool large = false;  // kept for large reads: its cache is theirs (largeCacheKb())
    int cacheKb = 0;     // the most its page cache holds
    struct Cached {
        QString sql;
        sqlite3_stmt* stmt;
    };
    std::vector<Cached> cache;
    ~Handle()
    {
        for (auto& c : cache) sqlite3_finalize(c.stmt);
        if (db) sqlite3_close(db);
    }
};

// Kept for every thread of the program: a backup's copies and a restore's read-back run on a thread of their own while
// the windows' reads go on. A handle leaves the pool under its lock and is closed after it, where closing (a
// checkpoint) keeps no other thread waiting.
struct IdlePool {
    QMutex mutex;
    std::vector<std::unique_ptr<Handle>> handles;  // oldest first
    ~IdlePool() { handles.clear(); }
};
IdlePool& idlePool()
{
    static IdlePool p;
    return p;
}
const size_t kMaxIdle = 6;
// A handle's page cache in KB (see tune()).
const int kCacheKb = 65536;
// The most the large reads' handles cache between them, in KB: a year's goods indexes of a million lines a side
// (about 140 MB of pages held) stay decrypted between two reports, yet a report that fills the cache anew grows the
// program by less than the 200 MB a window may take.
const int kLargeCacheKb = 160 * 1024;

// The large reads' cache in KB where memory allows: a sixteenth of the machine's, never less than a handle's own.
int largeCacheKb()
{
    static const int kb = [] {
        const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
        const qint64 machineKb = pages > 0 && size > 0 ? qint64(pages) * size / 1024 : 0;
        return int(std::clamp<qint64>(machineKb / 16, kCacheKb, kLargeCacheKb));
    }();
    return kb;
}

// False when the path names no regular file. An empty file would open as an empty database, so `empty` says so.
bool fileId(const QString& path, quint64* dev, quint64* ino, bool* empty)
{
    struct stat sb;
    if (::stat(QFile::encodeName(path).constData(), &sb) != 0 || !S_ISREG(sb.st_mode)) return false;
    *dev = quint64(sb.st_dev);
    *ino = quint64(sb.st_ino);
    *empty = sb.st_size == 0;
    return true;
}

void setCacheKb(sqlite3* db, int kb)
{
    const QByteArray pragma = "PRAGMA cache_size=-" + QByteArray::number(kb);
    sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr);
}

int cacheKbFor(Connection::Reads reads)
{
    return reads == Connection::Reads::Large ? largeCacheKb() : kCacheKb;
}

qint64 cachedBytes(sqlite3* db)
{
    int used = 0, most = 0;
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_USED, &used, &most, 0);
    return used;
}

// Smaller than the pages it holds already, the cache gives the rest back.
void setCacheKb(Handle& h, int kb)
{
    h.cacheKb = kb;
    setCacheKb(h.db, kb);
}

// The handle of the file released last among those kept for reads like these: a large read takes the pages the last
// one left, which a small read leaves to the next. A large read takes a small read's handle where none of its own is
// kept; a small one never takes a large read's.
std::unique_ptr<Handle> takeIdle(const QString& path, quint64 dev, quint64 ino, bool large)
{
    std::vector<std::unique_ptr<Handle>> stale;
    std::unique_ptr<Handle> found;
    {
        QMutexLocker lock(&idlePool().mutex);
        auto& hs = idlePool().handles;
        // Where the path names another file now, its handles are closed.
        for (auto it = hs.begin(); it != hs.end();)
            if ((*it)->path == path && ((*it)->dev != dev || (*it)->ino != ino)) {
                stale.push_back(std::move(*it));
                it = hs.erase(it);
            } else {
                ++it;
            }
        size_t at = hs.size();
        for (size_t i = hs.size(); i-- > 0;) {
            if (hs[i]->path != path) continue;
            if (hs[i]->large == large) {
                at = i;
                break;
            }
            if (large && at == hs.size()) at = i;
        }
        if (at == hs.size()) return nullptr;
        found = std::move(hs[at]);
        hs.erase(hs.begin() + qsizetype(at));
    }
    if (large) {
        found->large = true;
        setCacheKb(*found, largeCacheKb());  // whole again after a read in slices, which shared it
    }
    return found;
}

void keepIdle(std::unique_ptr<Handle> h)
{
    std::unique_ptr<Handle> oldest;
    QMutexLocker lock(&idlePool().mutex);
    auto& hs = idlePool().handles;
    hs.push_back(std::move(h));
    if (hs.size() > kMaxIdle) {
        oldest = std::move(hs.front());
        hs.erase(hs.begin());
    }
    // The handles released last keep their pages while they hold no more between them than two full caches of small
    // reads (one handle's pages and those of a few small reads beside it), and the large reads' handles while their
    // caches together are no larger than the large reads' one (those of a read in slices, the next such read's); the
    // older ones give theirs back.
    qint64 held = 0;
    int largeKb = 0;
    for (size_t i = hs.size(); i-- > 0;) {
        Handle& h = *hs[i];
        if (h.large) {
            if (largeKb + h.cacheKb <= largeCacheKb())
                largeKb += h.cacheKb;
            else
                sqlite3_db_release_memory(h.db);
            continue;
        }
        qint64 used = cachedBytes(h.db);
        if (held + used > 2 * qint64(kCacheKb) * 1024) {
            sqlite3_db_release_memory(h.db);
            used = cachedBytes(h.db);
        }
        held += used;
    }
}

// Statements that leave no setting behind on the handle; anything else (PRAGMA, ATTACH, CREATE TEMP ...) keeps
// the handle from being reused.
bool leavesNoState(const QString& sql)
{
    static const QStringList plain = {"SELECT", "INSERT", "UPDATE", "DELETE",   "REPLACE",   "WITH",   "VALUES",
                                      "BEGIN",  "COMMIT", "END",    "ROLLBACK", "SAVEPOINT", "RELEASE"};
    int i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == '(')) ++i;
    int j = i;
    while (j < sql.size() && sql[j].isLetter()) ++j;
    const QStringView word = QStringView(sql).mid(i, j - i);
    for (const QString& w : plain)
        if (word.compare(w, Qt::CaseInsensitive) == 0) return true;
    return false;
}

int busyTimeoutMs()
{
    return Settings::value("Database/BusyTimeoutMs", 5000).toInt();
}

// Waits for another connection's lock up to the busy timeout, as the engine's own wait does, and gives up at once
// when the session is cancelled, which the engine's own wait does not heed.
int waitWhileBusy(void* arg, int count)
{
    auto* h = static_cast<Handle*>(arg);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) h->busySince = now;
    const auto left = std::chrono::milliseconds(h->busyMs) - (now - h->busySince);
    if (h->cancelled || left <= std::chrono::milliseconds(0)) return 0;
    // Short at first, as most locks are let go within milliseconds.
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(std::clamp(count * 2, 1, 20))));
    return h->cancelled ? 0 : 1;
}

void waitsWhileBusy(Handle& h)
{
    h.busyMs = busyTimeoutMs();
    sqlite3_busy_handler(h.db, waitWhileBusy, &h);
}

// The shared dialect's row lock: the embedded engine's write lock, taken at begin(), already covers it.
QString dialect(const QString& sql)
{
    if (!sql.contains(QLatin1String("FOR UPDATE"), Qt::CaseInsensitive)) return sql;
    static const QRegularExpression forUpdate(QStringLiteral("\\s+FOR\\s+UPDATE\\s*(;\\s*)?$"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString s = sql;
    return s.replace(forUpdate, QString());
}

// The kind of the engine's failure `rc` on `db`. A write refused for want of room is a full disk whether the
// engine calls it full (no space left) or an error of the write (a quota, a limit of the file's size: the
// system's own error number tells).
Failure failureOf(int rc, sqlite3* db)
{
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW:
            return Failure::None;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Failure::Busy;
        case SQLITE_CONSTRAINT:
            return Failure::Duplicate;
        case SQLITE_FULL:
            return Failure::Full;
        case SQLITE_IOERR: {
            const int e = db ? sqlite3_system_errno(db) : 0;
            return e == ENOSPC || e == EDQUOT || e == EFBIG ? Failure::Full : Failure::Error;
        }
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Failure::Damaged;
        case SQLITE_INTERRUPT:
            return Failure::Cancelled;
        default:
            return Failure::Error;
    }
}

class SqliteSession;

class SqliteCursor : public Cursor {
public:
    SqliteCursor(SqliteSession* s, sqlite3_stmt* st) : m_s(s), m_st(st) {}
    ~SqliteCursor() override { sqlite3_reset(m_st); }
    int columnCount() const override { return sqlite3_column_count(m_st); }
    QString columnName(int i) const override { return QString::fromUtf8(sqlite3_column_name(m_st, i)); }
    QString columnTable(int i) const override { return QString::fromUtf8(sqlite3_column_table_name(m_st, i)); }
    QString columnOrigin(int i) const override { return QString::fromUtf8(sqlite3_column_origin_name(m_st, i)); }
    bool next() override;
    bool isNull(int i) const override { return sqlite3_column_type(m_st, i) == SQLITE_NULL; }
    QVariant value(int i) const override { return columnValue(m_st, i); }
    QString text(int i) const override
    {
        switch (sqlite3_column_type(m_st, i)) {
            case SQLITE_NULL:
                return QString();
            case SQLITE_TEXT:
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_st, i)),
                                         sqlite3_column_bytes(m_st, i));
            case SQLITE_INTEGER: {  // ids in large fills: the same text as through a QVariant, made directly
                char digits[24];
                const auto res = std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(m_st, i));
                return QString::fromLatin1(digits, res.ptr - digits);
            }
            default:
                return columnValue(m_st, i).toString();
        }
    }
    QByteArrayView utf8(int i) const override
    {
        const int type = sqlite3_column_type(m_st, i);
        if (type == SQLITE_INTEGER) {
            // Written here: the engine formats it through its general printf and keeps it in the value it converts.
            if (m_digits.empty()) m_digits.resize(size_t(std::max(0, sqlite3_column_count(m_st))));
            if (size_t(i) >= m_digits.size()) return {};
            char* d = m_digits[size_t(i)].data();
            const auto res = std::to_chars(d, d + kDigits, sqlite3_column_int64(m_st, i));
            return QByteArrayView(d, res.ptr - d);
        }
        if (type != SQLITE_TEXT) return {};
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, i));
        return QByteArrayView(t ? t : "", sqlite3_column_bytes(m_st, i));
    }
    double number(int i) const override
    {
        switch (sqlite3_column_type(m_st, i)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                return sqlite3_column_double(m_st, i);
            case SQLITE_TEXT:
                return text(i).trimmed().toDouble();
            default:
                return 0;
        }
    }

private:
    static constexpr int kDigits = 20;  // the longest 64-bit integer with its sign
    SqliteSession* m_s;
    sqlite3_stmt* m_st;
    bool m_done = false;
    mutable std::vector<std::array<char, kDigits>> m_digits;  // each column's integer as text, until the next row
};

class SqliteSession : public Session {
public:
    SqliteSession(std::unique_ptr<Handle> h, bool reusable) : m_h(std::move(h)), m_reusable(reusable) {}
    sqlite3* db() const { return m_h->db; }
    ~SqliteSession() override
    {
        sqlite3* db = m_h->db;
        if (!sqlite3_get_autocommit(db) && sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
            m_reusable = false;
        if (!m_reusable || m_h->cancelled || !sqlite3_get_autocommit(db)) return;
        keepIdle(std::move(m_h));
    }

    std::unique_ptr<Cursor> run(const QString& sql, const QVariantList& params) override
    {
        clear();
        if (m_reusable && !leavesNoState(sql)) m_reusable = false;
        sqlite3_stmt* st = prepare(sql, params);
        if (!st) return nullptr;
        ++traffic().statements;
        ++traffic().roundTrips;
        return std::make_unique<SqliteCursor>(this, st);
    }

    // Nothing leaves the process: a statement costs no more now than later.
    bool queue(const QString& sql, const QVariantList& params) override
    {
        std::unique_ptr<Cursor> cur = run(sql, params);
        if (!cur) return false;
        while (cur->next()) {
        }
        return m_failure == Failure::None;
    }

    bool queueChanging(const QString& sql, const QVariantList& params) override
    {
        if (!queue(sql, params)) return false;
        if (m_changes > 0) return true;
        failWith(QStringLiteral("要更改的数据已不存在"));
        m_failure = Failure::Gone;
        return false;
    }

    // The embedded engine plans by its rules of thumb and the indexes: statistics were measured to lead its planner
    // astray on the reports (scans of whole years taken for lookups), so none are gathered.
    bool analyze() override { return true; }

    bool script(const QString& sql) override
    {
        clear();
        m_reusable = false;  // a script is set-up work
        char* msg = nullptr;
        const int before = sqlite3_total_changes(m_h->db);
        const int rc = sqlite3_exec(m_h->db, sql.toUtf8().constData(), nullptr, nullptr, &msg);
        if (rc != SQLITE_OK) {
            fail(rc, msg ? QString::fromUtf8(msg) : QString());
            sqlite3_free(msg);
            return false;
        }
        m_changes = sqlite3_total_changes(m_h->db) - before;
        return true;
    }

    bool begin(bool, bool) override { return simple("BEGIN IMMEDIATE"); }
    Commit commit() override { return simple("COMMIT") ? Commit::Done : Commit::Failed; }
    Txn txn() const override { return sqlite3_get_autocommit(m_h->db) ? Txn::None : Txn::Open; }
    int changes() const override { return m_changes; }
    qint64 lastInsertId() const override { return sqlite3_last_insert_rowid(m_h->db); }
    QString error() const override { return m_error; }
    Failure failure() const override { return m_failure; }

    QStringList columns(const QString& table) override
    {
        QStringList out;
        for (const Column& c : tableInfo(table)) out << c.name.toLower();
        return out;
    }

    QString keyColumn(const QString& table) override
    {
        QString pk;
        int count = 0;
        for (const Column& c : tableInfo(table))
            if (c.pk) {
                ++count;
                if (c.type.compare("INTEGER", Qt::CaseInsensitive) == 0) pk = c.name;
            }
        return count == 1 ? pk : QString();
    }

    bool lockRows(const QString&, const QList<qint64>&, bool) override { return true; }
    bool lockKeys(const QStringList&, bool) override { return true; }

    // An AUTOINCREMENT key follows the highest one sqlite_sequence records under the table's name as made.
    bool continueKeys(const QString& table, qint64 last) override
    {
        const QString key = keyColumn(table);
        if (key.isEmpty()) return failWith(QStringLiteral("表没有整数主键")), false;
        const QString top = QStringLiteral("max(?, coalesce((SELECT max(\"%1\") FROM \"%2\"), 0))").arg(key, table);
        if (!queue("UPDATE sqlite_sequence SET seq = " + top + " WHERE name = ? COLLATE NOCASE", {last, table}))
            return false;
        return m_changes > 0 || queue("INSERT INTO sqlite_sequence (name, seq) SELECT name, " + top +
                                          " FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                                      {last, table});
    }
    void spoil() override { m_reusable = false; }
    void cancel() override
    {
        m_h->cancelled = true;
        sqlite3_interrupt(m_h->db);
    }
    // Kept so while idle: the next read in as many slices takes the pages of its own goods again.
    void shareCache(int n) override { setCacheKb(*m_h, largeCacheKb() / std::max(1, n)); }
    qint64 cachedBytes() const override { return DbEngine::Embedded::cachedBytes(m_h->db); }
    QString where() const override { return m_h->path; }

    // Called by the cursor.
    void stepped(sqlite3_stmt* st, int rc)
    {
        if (rc == SQLITE_DONE)
            m_changes = sqlite3_stmt_readonly(st) ? 0 : sqlite3_changes(m_h->db);
        else
            fail(rc, QString());
    }

private:
    struct Column {
        QString name, type;
        bool pk;
    };
    std::vector<Column> tableInfo(const QString& table)
    {
        std::vector<Column> out;
        static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!ident.match(table).hasMatch()) return out;
        sqlite3_stmt* st = nullptr;
        const QByteArray q = "PRAGMA table_info(\"" + table.toUtf8() + "\")";
        if (sqlite3_prepare_v2(m_h->db, q.constData(), -1, &st, nullptr) != SQLITE_OK) return out;
        auto txt = [st](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
        while (sqlite3_step(st) == SQLITE_ROW) out.push_back({txt(1), txt(2), sqlite3_column_int(st, 5) > 0});
        sqlite3_finalize(st);
        return out;
    }

    void clear()
    {
        m_error.clear();
        m_failure = Failure::None;
        m_changes = 0;
    }
    void fail(int rc, const QString& msg)
    {
        m_failure = failureOf(rc, m_h->db);
        if (m_failure == Failure::Duplicate) {
            const int ext = sqlite3_extended_errcode(m_h->db);
            if (ext != SQLITE_CONSTRAINT_UNIQUE && ext != SQLITE_CONSTRAINT_PRIMARYKEY) m_failure = Failure::Error;
        }
        if (m_failure == Failure::None) m_failure = Failure::Error;
        // A wait for a lock given up as cancelled says busy.
        if (m_h->cancelled && m_failure == Failure::Busy) m_failure = Failure::Cancelled;
        m_error = msg.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(m_h->db)) : msg;
    }
    void failWith(const QString& msg)
    {
        m_failure = Failure::Error;
        m_error = msg;
    }
    bool simple(const char* sql)
    {
        clear();
        const int rc = sqlite3_exec(m_h->db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) fail(rc, QString());
        return rc == SQLITE_OK;
    }

    sqlite3_stmt* prepare(const QString& sql, const QVariantList& params)
    {
        auto& cache = m_h->cache;
        sqlite3_stmt* st = nullptr;
        for (auto& c : cache)
            if (c.sql == sql) {
                st = c.stmt;
                break;
            }
        if (!st) {
            const QByteArray u = dialect(sql).toUtf8();
            const char* tail = nullptr;
            const int rc = sqlite3_prepare_v2(m_h->db, u.constData(), int(u.size()), &st, &tail);
            if (rc != SQLITE_OK || !st) {
                if (rc != SQLITE_OK)
                    fail(rc, QString());
                else
                    failWith(QStringLiteral("空语句"));
                sqlite3_finalize(st);
                return nullptr;
            }
            const QByteArray rest = QByteArray(tail).trimmed();
            if (!rest.isEmpty() && rest != ";") {
                failWith(QStringLiteral("一次只能执行一条语句"));
                sqlite3_finalize(st);
                return nullptr;
            }
            if (cache.size() >= 96) {
                sqlite3_finalize(cache.front().stmt);
                cache.erase(cache.begin());
            }
            cache.push_back({sql, st});
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (sqlite3_bind_parameter_count(st) != params.size()) {
            failWith(QStringLiteral("参数个数不符"));
            return nullptr;
        }
        for (int i = 0; i < params.size(); ++i) {
            const int rc = bindValue(st, i + 1, params[i]);
            if (rc != SQLITE_OK) {
                fail(rc, QString());
                return nullptr;
            }
        }
        return st;
    }

    std::unique_ptr<Handle> m_h;
    bool m_reusable;
    QString m_error;
    Failure m_failure = Failure::None;
    int m_changes = 0;
};

bool SqliteCursor::next()
{
    if (m_done) return false;
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW) return true;
    m_done = true;
    m_s->stepped(m_st, rc);
    return false;
}

std::unique_ptr<Handle> openRaw(const QString& path, int flags, QString* error, int* rc, const char* vfs = nullptr,
                                bool large = false)
{
    auto h = std::make_unique<Handle>();
    h->path = path;
    const QByteArray p = QDir::toNativeSeparators(path).toUtf8();
    *rc = sqlite3_open_v2(p.constData(), &h->db, flags | SQLITE_OPEN_NOMUTEX, vfs);
    if (*rc != SQLITE_OK) {
        const QString words =
            failureWords("open " + QFileInfo(path).fileName(), failureOf(*rc, h->db), sqlite3_errmsg(h->db));
        if (error) *error = words;
        return nullptr;
    }
    const QByteArray key = "x'" + DbKey::rawKeyHexFor(path) + "'";
    sqlite3_key(h->db, key.constData(), int(key.size()));
    waitsWhileBusy(*h);
    const Connection::Reads reads = large ? Connection::Reads::Large : Connection::Reads::Small;
    tune(h->db, reads);
    h->large = large;
    h->cacheKb = cacheKbFor(reads);
    return h;
}

// The engine's own files with one change: a path is taken as it is, where they follow a link at its end to the path
// it names (which the entry of an open descriptor, /proc/self/fd/<n>, names only as text).
const char* heldFiles()
{
    static const char* const name = [] {
        static sqlite3_vfs held = *sqlite3_vfs_find(nullptr);
        held.zName = "jxc-held";
        held.pNext = nullptr;
        held.xFullPathname = [](sqlite3_vfs*, const char* path, int size, char* out) {
            if (int(std::strlen(path)) >= size) return SQLITE_CANTOPEN;
            std::strcpy(out, path);
            return SQLITE_OK;
        };
        sqlite3_vfs_register(&held, 0);
        return held.zName;
    }();
    return name;
}

// Why a file could not be opened, as the callers tell it apart: another's lock, else a plain failure (a wrong key
// is no damaged file).
Failure openFailureOf(int rc)
{
    return failureOf(rc, nullptr) == Failure::Busy ? Failure::Busy : Failure::Error;
}

// The first read proves the key: a wrong password or a file that is no database fails here, and so does a file
// another connection or program holds whole.
bool keyProven(Handle* h, const QString& name, QString* error, Failure* kind)
{
    char* msg = nullptr;
    const int rc = sqlite3_exec(h->db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &msg);
    if (rc == SQLITE_OK) return true;
    const bool busy = openFailureOf(rc) == Failure::Busy;
    const QString words = rc == SQLITE_NOTADB ? QString::fromUtf8(kOpenNotADatabase)
                          : busy
                              ? QStringLiteral("数据库被锁定")
                              : failureWords("open " + name, failureOf(rc, h->db), QString::fromUtf8(msg ? msg : ""));
    if (error) *error = words;
    if (kind) *kind = openFailureOf(rc);
    sqlite3_free(msg);
    return false;
}

}  // namespace

void tune(sqlite3* db, Connection::Reads reads)
{
    registerFunctions(db);
    // Every page read is decrypted: a year's report revisits pages (headers by id, its sort) that the default 2 MB
    // cache would drop and decrypt again. Memory is taken only as pages are read.
    setCacheKb(db, cacheKbFor(reads));
}

std::unique_ptr<Session> open(const QString& path, QString* error, Connection::Reads reads, Failure* kind)
{
    if (kind) *kind = Failure::Error;
    const bool large = reads == Connection::Reads::Large;
    quint64 dev = 0, ino = 0;
    bool empty = false;
    if (!fileId(path, &dev, &ino, &empty)) {
        if (error)
            *error = QFileInfo(path).isDir() ? QStringLiteral("这是一个文件夹，不是数据库文件")
                                             : QStringLiteral("数据库文件不存在");
        return nullptr;
    }
    if (empty) {
        if (error) *error = QStringLiteral("文件是空的，不是数据库");
        return nullptr;
    }
    if (std::unique_ptr<Handle> idle = takeIdle(path, dev, ino, large)) {
        waitsWhileBusy(*idle);
        return std::make_unique<SqliteSession>(std::move(idle), true);
    }
    int rc = SQLITE_OK;
    std::unique_ptr<Handle> h = openRaw(path, SQLITE_OPEN_READWRITE, error, &rc, nullptr, large);
    if (!h && kind) *kind = openFailureOf(rc);
    if (!h || !keyProven(h.get(), QFileInfo(path).fileName(), error, kind)) return nullptr;
    h->dev = dev;
    h->ino = ino;
    return std::make_unique<SqliteSession>(std::move(h), true);
}

std::unique_ptr<Session> openHeld(int fd, QString* error)
{
    struct stat sb;
    if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode) || sb.st_size == 0) {
        if (error) *error = QStringLiteral("不是数据库文件");
        return nullptr;
    }
    // Through the descriptor's own entry, which the engine's own files take as it is (heldFiles): it opens the very
    // file, whatever its names name by now, and as one that does not change, reads it alone.
    const QString uri = QStringLiteral("file:/proc/self/fd/%1?immutable=1").arg(fd);
    int rc = SQLITE_OK;
    std::unique_ptr<Handle> h = openRaw(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error, &rc, heldFiles());
    if (!h || !keyProven(h.get(), QStringLiteral("a held file"), error, nullptr)) return nullptr;
    return std::make_unique<SqliteSession>(std::move(h), false);
}

std::unique_ptr<Session> create(const QString& path, QString* error)
{
    if (QFileInfo::exists(path)) {
        if (error) *error = QStringLiteral("文件已存在");
        return nullptr;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    int rc = SQLITE_OK;
    std::unique_ptr<Handle> h = openRaw(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error, &rc);
    if (!h) return nullptr;
    char* msg = nullptr;
    if ((rc = sqlite3_exec(h->db, "PRAGMA journal_mode=WAL", nullptr, nullptr, &msg)) != SQLITE_OK) {
        const QString words = failureWords("create " + QFileInfo(path).fileName(), failureOf(rc, h->db),
                                           QString::fromUtf8(msg ? msg : ""));
        if (error) *error = words;
        sqlite3_free(msg);
        h.reset();
        QFile::remove(path);
        return nullptr;
    }
    return std::make_unique<SqliteSession>(std::move(h), false);
}

namespace {
bool intact(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr) == SQLITE_OK &&
              sqlite3_step(st) == SQLITE_ROW &&
              qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
    sqlite3_finalize(st);
    return ok;
}
}  // namespace

bool backup(const QString& from, const QString& to, QString* error)
{
    QString why;
    std::unique_ptr<Session> src = open(from, &why, Connection::Reads::Small);
    if (!src) {
        if (error) *error = QFileInfo(from).fileName() + QStringLiteral("：") + why;
        return false;
    }
    // Made empty and readable by its owner only before the engine fills it; its journal files take its mode.
    const int fd = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = QFileInfo::exists(to) ? QStringLiteral("文件已存在") : QStringLiteral("无法建立文件");
        return false;
    }
    ::close(fd);
    int rc = SQLITE_OK;
    std::unique_ptr<Handle> dst = openRaw(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error, &rc);
    if (!dst) {
        QFile::remove(to);
        return false;
    }
    sqlite3* s = static_cast<SqliteSession*>(src.get())->db();
    sqlite3_backup* b = sqlite3_backup_init(dst->db, "main", s, "main");
    bool ok = b != nullptr;
    if (b) {
        // In steps, so that the writers of other connections are kept waiting only briefly; a change by another
        // connection restarts the copy, a change through this one is copied as well.
        do rc = sqlite3_backup_step(b, 1024);
        while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        ok = rc == SQLITE_DONE;
        sqlite3_backup_finish(b);
    }
    if (!ok) {
        // Damage is the source's (the copy is new), a full disk the copy's. A page of the source that cannot be
        // read fails the engine's copy as a plain error: the engine's own check of the source tells.
        Failure kind = failureOf(b ? rc : sqlite3_errcode(dst->db), dst->db);
        if (kind == Failure::Error && !intact(s)) kind = Failure::Damaged;
        const QString words = failureWords("copy of " + QFileInfo(from).fileName() + " to " + QFileInfo(to).fileName(),
                                           kind, QString::fromUtf8(sqlite3_errmsg(dst->db)));
        if (error) *error = kind == Failure::Damaged ? QFileInfo(from).fileName() + QStringLiteral(" 已损坏") : words;
    }
    dst.reset();
    if (!ok) {
        for (const char* tail : {"", "-wal", "-shm", "-journal"}) QFile::remove(to + QLatin1String(tail));
        return false;
    }
    return true;
}

void closeIdle()
{
    std::vector<std::unique_ptr<Handle>> closing;
    QMutexLocker lock(&idlePool().mutex);
    closing.swap(idlePool().handles);
}

}  // namespace DbEngine::Embedded
