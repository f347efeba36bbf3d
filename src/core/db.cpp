#include "core/db.h"

#include <charconv>

#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

#include <sys/stat.h>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "core/context.h"
#include "core/dbinternal.h"
#include "platform/apppaths.h"
#include "platform/clock.h"
#include "platform/log.h"

using namespace DbInternal;

// ---------------------------------------------------------------- connection strings

static const QString kPrefix = QStringLiteral("Data Source=");

QString ConnStr_Path(const QString& fullPath)
{
    return kPrefix + QDir::cleanPath(fullPath);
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
    const int month = Clock::today().month();
    return ConnStr_File(month % 2 == 0 ? QStringLiteral("Korvan_jxc0.mdb") : QStringLiteral("Korvan_jxc1.mdb"));
}

static QString pathOf(const QString& connStr)
{
    return connStr.startsWith(kPrefix) ? connStr.mid(kPrefix.size()) : connStr;
}

// ---------------------------------------------------------------- key

namespace DbKey {
namespace {
QByteArray g_hex;
}
QByteArray rawKeyHex()
{
    if (!g_hex.isEmpty()) return g_hex;
    const QByteArray password = Settings::value("Database/Password").toString().toUtf8();
    // A fixed salt: every installation file must open with the same password setting alone.
    static const QByteArray salt("jxc.database.key.v1");
    unsigned char key[32];
    PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                      reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), 64000, EVP_sha256(),
                      sizeof key, key);
    g_hex = QByteArray(reinterpret_cast<const char*>(key), sizeof key).toHex();
    OPENSSL_cleanse(key, sizeof key);
    return g_hex;
}
void reset()
{
    g_hex.clear();
    Connection::closeIdle();  // handles opened with the old key
}
}  // namespace DbKey

// ---------------------------------------------------------------- idle handles

// Opening an encrypted file costs milliseconds (every schema page read is decrypted, and the last close of a
// file checkpoints and removes its journal), so a released connection leaves its handle for the next open of
// the same file. A handle is reused only while the path names the same file (device and inode).
namespace {

struct Idle {
    QString path;
    quint64 dev, ino;
    sqlite3* db;
};
struct IdlePool {
    std::vector<Idle> handles;  // oldest first
    ~IdlePool() { closeAll(); }
    void closeAll()
    {
        for (const Idle& h : handles) sqlite3_close(h.db);
        handles.clear();
    }
};
IdlePool& idlePool()
{
    static IdlePool p;
    return p;
}
const size_t kMaxIdle = 6;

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

sqlite3* takeIdle(const QString& path, quint64 dev, quint64 ino)
{
    auto& hs = idlePool().handles;
    sqlite3* found = nullptr;
    for (size_t i = hs.size(); i-- > 0;) {
        if (hs[i].path != path) continue;
        const bool same = hs[i].dev == dev && hs[i].ino == ino;
        if (same && found) continue;
        if (same)
            found = hs[i].db;
        else
            sqlite3_close(hs[i].db);  // the path names another file now
        hs.erase(hs.begin() + qsizetype(i));
    }
    return found;
}

void keepIdle(const QString& path, quint64 dev, quint64 ino, sqlite3* db)
{
    auto& hs = idlePool().handles;
    hs.push_back({path, dev, ino, db});
    if (hs.size() > kMaxIdle) {
        sqlite3_close(hs.front().db);
        hs.erase(hs.begin());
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

}  // namespace

void Connection::closeIdle()
{
    idlePool().closeAll();
}

// ---------------------------------------------------------------- Connection

struct Connection::Cached {
    QString sql;
    sqlite3_stmt* stmt = nullptr;
};

static int busyTimeoutMs()
{
    return Settings::value("Database/BusyTimeoutMs", 5000).toInt();
}

ConnectionPtr Connection::open(const QString& connStr, QString* error)
{
    const QString path = pathOf(connStr);
    auto setErr = [&](const QString& e) {
        if (error) *error = e;
        Log::write("database open failed: " + QFileInfo(path).fileName() + ": " + e);
    };
    quint64 dev = 0, ino = 0;
    bool empty = false;
    if (!fileId(path, &dev, &ino, &empty)) {
        setErr(QFileInfo(path).isDir() ? QStringLiteral("这是一个文件夹，不是数据库文件")
                                       : QStringLiteral("数据库文件不存在"));
        return nullptr;
    }
    if (empty) {
        setErr(QStringLiteral("文件是空的，不是数据库"));
        return nullptr;
    }
    auto made = [&](sqlite3* db) {
        ConnectionPtr c(new Connection);
        c->m_db = db;
        c->m_path = path;
        c->m_dev = dev;
        c->m_ino = ino;
        c->m_reusable = true;
        return c;
    };
    if (sqlite3* idle = takeIdle(path, dev, ino)) {
        sqlite3_busy_timeout(idle, busyTimeoutMs());
        return made(idle);
    }
    sqlite3* db = nullptr;
    const QByteArray p = QDir::toNativeSeparators(path).toUtf8();
    if (sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        setErr(QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close(db);
        return nullptr;
    }
    const QByteArray key = "x'" + DbKey::rawKeyHex() + "'";
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_busy_timeout(db, busyTimeoutMs());
    // The first read proves the key: a wrong password or a file that is no database fails here.
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        setErr(rc == SQLITE_NOTADB
                   ? QString::fromUtf8(kOpenNotADatabase)
                   : (rc == SQLITE_BUSY ? QStringLiteral("数据库被锁定") : QString::fromUtf8(msg ? msg : "")));
        sqlite3_free(msg);
        sqlite3_close(db);
        return nullptr;
    }
    registerFunctions(db);
    return made(db);
}

ConnectionPtr Connection::create(const QString& fullPath, QString* error)
{
    if (QFileInfo::exists(fullPath)) {
        if (error) *error = QStringLiteral("文件已存在");
        return nullptr;
    }
    QDir().mkpath(QFileInfo(fullPath).absolutePath());
    sqlite3* db = nullptr;
    const QByteArray p = QDir::toNativeSeparators(fullPath).toUtf8();
    if (sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        if (error) *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return nullptr;
    }
    const QByteArray key = "x'" + DbKey::rawKeyHex() + "'";
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_busy_timeout(db, busyTimeoutMs());
    char* msg = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, &msg) != SQLITE_OK) {
        if (error) *error = QString::fromUtf8(msg ? msg : "");
        sqlite3_free(msg);
        sqlite3_close(db);
        QFile::remove(fullPath);
        return nullptr;
    }
    registerFunctions(db);
    ConnectionPtr c(new Connection);
    c->m_db = db;
    c->m_path = fullPath;
    return c;
}

Connection::~Connection()
{
    for (auto& c : m_cache) sqlite3_finalize(c->stmt);
    if (!m_db) return;
    if (!sqlite3_get_autocommit(m_db) && sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
        m_reusable = false;
    if (m_reusable && sqlite3_get_autocommit(m_db))
        keepIdle(m_path, m_dev, m_ino, m_db);
    else
        sqlite3_close(m_db);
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

void Connection::fail(const QString& what, const QString& sql)
{
    m_error = what;
    if (m_txn && sqlite3_get_autocommit(m_db)) {
        m_txn = false;
        m_txnLost = true;
        Log::write("transaction rolled back by the engine: " + what);
    }
    Log::write("sql failed: " + what + " | " + loggable(sql));
}

// Refuses statements while a transaction that the engine abandoned is still to be rolled back.
bool Connection::usable(const QString& sql)
{
    m_error.clear();
    m_changes = 0;
    if (m_txnLost) {
        m_error = QStringLiteral("事务已回滚，语句未执行");
        Log::write("sql refused after a rolled-back transaction | " + loggable(sql));
        return false;
    }
    if (m_txn && sqlite3_get_autocommit(m_db)) m_txn = false;  // ended by a statement of the caller's own
    if (m_reusable && !leavesNoState(sql)) m_reusable = false;
    return true;
}

sqlite3_stmt* Connection::prepare(const QString& sql, const QVariantList& params)
{
    Cached* hit = nullptr;
    for (auto& c : m_cache)
        if (c->sql == sql) {
            hit = c.get();
            break;
        }
    if (!hit) {
        sqlite3_stmt* st = nullptr;
        const QByteArray u = sql.toUtf8();
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(m_db, u.constData(), int(u.size()), &st, &tail) != SQLITE_OK || !st) {
            fail(st ? QString::fromUtf8(sqlite3_errmsg(m_db))
                    : (sqlite3_errcode(m_db) != SQLITE_OK ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                                          : QStringLiteral("空语句")),
                 sql);
            sqlite3_finalize(st);
            return nullptr;
        }
        if (tail && QByteArray(tail).trimmed().size() > 0 && QByteArray(tail).trimmed() != ";") {
            fail(QStringLiteral("一次只能执行一条语句"), sql);
            sqlite3_finalize(st);
            return nullptr;
        }
        if (m_cache.size() >= 32) {
            sqlite3_finalize(m_cache.front()->stmt);
            m_cache.erase(m_cache.begin());
        }
        auto c = std::make_unique<Cached>();
        c->sql = sql;
        c->stmt = st;
        hit = c.get();
        m_cache.push_back(std::move(c));
    }
    sqlite3_stmt* st = hit->stmt;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (sqlite3_bind_parameter_count(st) != params.size()) {
        fail(QStringLiteral("参数个数不符"), sql);
        return nullptr;
    }
    for (int i = 0; i < params.size(); ++i) {
        if (bindValue(st, i + 1, params[i]) != SQLITE_OK) {
            fail(QString::fromUtf8(sqlite3_errmsg(m_db)), sql);
            return nullptr;
        }
    }
    return st;
}

bool Connection::exec(const QString& sql, const QVariantList& params)
{
    if (params.isEmpty()) {
        // Scripts of several statements go through the engine's own runner.
        const QByteArray u = sql.toUtf8();
        if (u.count(';') > 0 && u.trimmed().indexOf(';') != u.trimmed().size() - 1) {
            if (!usable(sql)) return false;
            m_reusable = false;  // a script is set-up work
            char* msg = nullptr;
            const int before = sqlite3_total_changes(m_db);
            if (sqlite3_exec(m_db, u.constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
                fail(QString::fromUtf8(msg ? msg : sqlite3_errmsg(m_db)), sql);
                sqlite3_free(msg);
                return false;
            }
            m_changes = sqlite3_total_changes(m_db) - before;
            return true;
        }
    }
    return execOne(sql, params);
}

bool Connection::execOne(const QString& sql, const QVariantList& params)
{
    if (!usable(sql)) return false;
    if (sql.trimmed().isEmpty()) {
        fail(QStringLiteral("空语句"), sql);
        return false;
    }
    sqlite3_stmt* st = prepare(sql, params);
    if (!st) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        fail(QString::fromUtf8(sqlite3_errmsg(m_db)), sql);
        sqlite3_reset(st);
        return false;
    }
    m_changes = sqlite3_changes(m_db);
    sqlite3_reset(st);
    return true;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params, bool* ok)
{
    if (ok) *ok = false;
    if (!usable(sql)) return QVariant();
    sqlite3_stmt* st = prepare(sql, params);
    if (!st) return QVariant();
    QVariant v;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        v = columnValue(st, 0);
    else if (rc != SQLITE_DONE) {
        fail(QString::fromUtf8(sqlite3_errmsg(m_db)), sql);
        sqlite3_reset(st);
        return QVariant();
    }
    sqlite3_reset(st);
    if (ok) *ok = true;
    return v;
}

QStringList Connection::columns(const QString& table)
{
    QStringList out;
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!ident.match(table).hasMatch()) return out;
    sqlite3_stmt* st = nullptr;
    const QByteArray q = "PRAGMA table_info(" + table.toUtf8() + ")";
    if (sqlite3_prepare_v2(m_db, q.constData(), -1, &st, nullptr) != SQLITE_OK) return out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).toLower();
    sqlite3_finalize(st);
    return out;
}

bool Connection::hasColumn(const QString& table, const QString& column)
{
    return columns(table).contains(column.toLower());
}

RecordsetPtr Connection::query(const QString& sql, const QVariantList& params)
{
    if (!usable(sql)) return nullptr;
    sqlite3_stmt* st = prepare(sql, params);
    if (!st) return nullptr;
    auto rs = std::shared_ptr<Recordset>(new Recordset);
    rs->m_conn = shared_from_this();
    const int n = sqlite3_column_count(st);
    QString table;
    bool single = true;
    for (int i = 0; i < n; ++i) {
        rs->m_names << QString::fromUtf8(sqlite3_column_name(st, i));
        const char* t = sqlite3_column_table_name(st, i);
        const char* o = sqlite3_column_origin_name(st, i);
        rs->m_origin << (o ? QString::fromUtf8(o) : QString());
        if (t) {
            const QString tn = QString::fromUtf8(t);
            if (table.isEmpty())
                table = tn;
            else if (table.compare(tn, Qt::CaseInsensitive) != 0)
                single = false;
        }
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<QVariant> row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row[size_t(i)] = columnValue(st, i);
        rs->m_rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        fail(QString::fromUtf8(sqlite3_errmsg(m_db)), sql);
        sqlite3_reset(st);
        return nullptr;
    }
    sqlite3_reset(st);
    if (single && !table.isEmpty()) {
        rs->m_table = table;
        // The integer primary key, when the query selected it, finds the row again.
        sqlite3_stmt* ti = nullptr;
        const QByteArray q = "PRAGMA table_info(\"" + table.toUtf8() + "\")";
        QString pk;
        int pkCount = 0;
        if (sqlite3_prepare_v2(m_db, q.constData(), -1, &ti, nullptr) == SQLITE_OK) {
            while (sqlite3_step(ti) == SQLITE_ROW) {
                if (sqlite3_column_int(ti, 5) > 0) {
                    ++pkCount;
                    const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(ti, 2)));
                    if (type.compare("INTEGER", Qt::CaseInsensitive) == 0)
                        pk = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(ti, 1)));
                }
            }
            sqlite3_finalize(ti);
        }
        if (pkCount == 1 && !pk.isEmpty())
            for (int i = 0; i < n; ++i)
                if (rs->m_origin[i].compare(pk, Qt::CaseInsensitive) == 0) {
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
    sqlite3_stmt* st = prepare(sql, params);
    if (!st) return false;
    RowReader r;
    r.m_st = st;
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) r.m_names << QString::fromUtf8(sqlite3_column_name(st, i));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(r);
    if (rc != SQLITE_DONE) fail(QString::fromUtf8(sqlite3_errmsg(m_db)), sql);
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}

int RowReader::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool RowReader::isNull(int i) const
{
    return sqlite3_column_type(m_st, i) == SQLITE_NULL;
}

QVariant RowReader::value(int i) const
{
    return columnValue(m_st, i);
}

QString RowReader::str(int i) const
{
    switch (sqlite3_column_type(m_st, i)) {
        case SQLITE_NULL:
            return QString();
        case SQLITE_TEXT:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_st, i)),
                                     sqlite3_column_bytes(m_st, i));
        case SQLITE_INTEGER: {  // ids in large fills: the same text as through a QVariant, made directly
            char text[24];
            const auto res = std::to_chars(text, text + sizeof text, sqlite3_column_int64(m_st, i));
            return QString::fromLatin1(text, res.ptr - text);
        }
        default:
            return columnValue(m_st, i).toString();
    }
}

QByteArrayView RowReader::utf8(int i) const
{
    const int type = sqlite3_column_type(m_st, i);
    if (type != SQLITE_TEXT && type != SQLITE_INTEGER) return {};
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_st, i));
    return QByteArrayView(text ? text : "", sqlite3_column_bytes(m_st, i));
}

double RowReader::num(int i) const
{
    switch (sqlite3_column_type(m_st, i)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_st, i);
        case SQLITE_TEXT:
            return str(i).trimmed().toDouble();
        default:
            return 0;
    }
}

bool Connection::begin()
{
    m_txnLost = false;
    m_txn = execOne(QStringLiteral("BEGIN IMMEDIATE"));
    return m_txn;
}
bool Connection::commit()
{
    if (m_txnLost) {
        m_txnLost = false;
        m_error = QStringLiteral("事务已回滚，未能提交");
        Log::write("commit refused: the transaction was rolled back");
        return false;
    }
    const bool ok = execOne(QStringLiteral("COMMIT"));
    if (ok) m_txn = false;
    return ok;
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
bool Connection::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}
int Connection::changes() const
{
    return m_changes;
}
qint64 Connection::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

// ---------------------------------------------------------------- ExecSQL

namespace {
bool g_ok = false;
int g_changes = 0;
QString g_error;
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
    if (sql.isEmpty()) {
        g_error = QStringLiteral("空语句");
        return nullptr;
    }
    QString err;
    ConnectionPtr c = Connection::open(connStr, &err);
    if (!c) {
        g_error = err;
        return nullptr;
    }
    if (ExecSQL_IsAction(sql)) {
        g_ok = c->execOne(sql, params);
        g_changes = c->changes();
        if (!g_ok) g_error = c->lastError();
        return nullptr;
    }
    RecordsetPtr rs = c->query(sql.trimmed(), params);
    g_ok = rs != nullptr;
    if (!g_ok) g_error = c->lastError();
    return rs;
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
    if (!c) return false;
    g_ok = c->forEachRow(sql.trimmed(), params, row);
    if (!g_ok) g_error = c->lastError();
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

QString InsertSQL(const QString& table, const QStringList& columns)
{
    return "INSERT INTO " + table + " (" + columns.join(QStringLiteral(", ")) + ") VALUES (" +
           QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + ")";
}

QString SqlIdent(const QString& name)
{
    QString n = name;
    return '"' + n.replace('"', "\"\"") + '"';
}
