#include "core/db.h"

#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "core/context.h"
#include "core/numfmt.h"
#include "platform/apppaths.h"
#include "platform/clock.h"
#include "platform/log.h"

// ---------------------------------------------------------------- connection strings

static const QString kPrefix = QStringLiteral("Data Source=");

QString ConnStr_Path(const QString& fullPath) { return kPrefix + QDir::cleanPath(fullPath); }
QString ConnStr_File(const QString& fileName) { return ConnStr_Path(AppPaths::dataFile(fileName)); }
QString ConnStr_Main() { return ConnStr_File(lc::DataName); }
QString ConnStr_Account() { return ConnStr_File(QString::fromUtf8(lc::kAccountFile)); }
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
    PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                      int(salt.size()), 64000, EVP_sha256(), sizeof key, key);
    g_hex = QByteArray(reinterpret_cast<const char*>(key), sizeof key).toHex();
    OPENSSL_cleanse(key, sizeof key);
    return g_hex;
}
void reset() { g_hex.clear(); }
}  // namespace DbKey

// ---------------------------------------------------------------- Jet functions

namespace {

QString argText(sqlite3_value* v)
{
    const unsigned char* t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

void fnIif(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const bool cond = sqlite3_value_type(argv[0]) != SQLITE_NULL && sqlite3_value_double(argv[0]) != 0.0;
    sqlite3_result_value(ctx, cond ? argv[1] : argv[2]);
}
void fnLen(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, int(argText(argv[0]).size()));
}
void fnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).left(qMax(0, sqlite3_value_int(argv[1]))));
}
void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).right(qMax(0, sqlite3_value_int(argv[1]))));
}
void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString s = argText(argv[0]);
    const int start = qMax(1, sqlite3_value_int(argv[1])) - 1;
    resultText(ctx, argc > 2 ? s.mid(start, qMax(0, sqlite3_value_int(argv[2]))) : s.mid(start));
}
void fnUcase(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toUpper());
}
void fnLcase(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toLower());
}
void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1) return sqlite3_result_value(ctx, argv[1]);
    sqlite3_result_int(ctx, 0);
}

// format(number, pattern): a number shown in a display pattern ("#,##0.00"); text that is no number stays.
void fnFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    bool ok = sqlite3_value_type(argv[0]) == SQLITE_INTEGER || sqlite3_value_type(argv[0]) == SQLITE_FLOAT;
    const double v = ok ? sqlite3_value_double(argv[0]) : ReadNum(argText(argv[0]), &ok);
    if (!ok) return sqlite3_result_value(ctx, argv[0]);
    resultText(ctx, FormatPattern(v, argText(argv[1])));
}

void registerFunctions(sqlite3* db)
{
    const int f = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "iif", 3, f, nullptr, fnIif, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "len", 1, f, nullptr, fnLen, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "left", 2, f, nullptr, fnLeft, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "right", 2, f, nullptr, fnRight, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "mid", 2, f, nullptr, fnMid, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "mid", 3, f, nullptr, fnMid, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ucase", 1, f, nullptr, fnUcase, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "lcase", 1, f, nullptr, fnLcase, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "nz", 1, f, nullptr, fnNz, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "nz", 2, f, nullptr, fnNz, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "format", 2, f, nullptr, fnFormat, nullptr, nullptr, nullptr);
}

int bindValue(sqlite3_stmt* st, int i, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return sqlite3_bind_null(st, i);
    switch (v.typeId()) {
    case QMetaType::Bool: return sqlite3_bind_int(st, i, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::QDate: {
        const QByteArray t = v.toDate().toString("yyyy-MM-dd").toUtf8();
        return sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: {
        const QByteArray t = v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8();
        return sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

QVariant columnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                          sqlite3_column_bytes(st, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default: return QVariant();
    }
}

// Jet compared texts without regard to case; numbers by value.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    const bool an = a.typeId() == QMetaType::LongLong || a.typeId() == QMetaType::Double;
    if (an) {
        bool ok = false;
        const double d = b.toString().trimmed().toDouble(&ok);
        return ok && d == a.toDouble();
    }
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

}  // namespace

// ---------------------------------------------------------------- Connection

struct Connection::Cached {
    QString sql;
    sqlite3_stmt* stmt = nullptr;
};

static int busyTimeoutMs() { return Settings::value("Database/BusyTimeoutMs", 5000).toInt(); }

ConnectionPtr Connection::open(const QString& connStr, QString* error)
{
    const QString path = pathOf(connStr);
    auto setErr = [&](const QString& e) {
        if (error) *error = e;
        Log::write("database open failed: " + QFileInfo(path).fileName() + ": " + e);
    };
    if (!QFileInfo(path).isFile()) {
        setErr(QStringLiteral("数据库文件不存在"));
        return nullptr;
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
        setErr(rc == SQLITE_NOTADB ? QStringLiteral("数据库密码错误或文件不是数据库")
                                   : (rc == SQLITE_BUSY ? QStringLiteral("数据库被锁定")
                                                        : QString::fromUtf8(msg ? msg : "")));
        sqlite3_free(msg);
        sqlite3_close(db);
        return nullptr;
    }
    registerFunctions(db);
    ConnectionPtr c(new Connection);
    c->m_db = db;
    c->m_path = path;
    return c;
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
    if (m_db) {
        if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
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
    if (params.isEmpty() && !sql.trimmed().isEmpty()) {
        if (!usable(sql)) return false;
        // Scripts of several statements go through the platform's own runner.
        const QByteArray u = sql.toUtf8();
        if (u.count(';') > 0 && u.trimmed().indexOf(';') != u.trimmed().size() - 1) {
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
    if (rc == SQLITE_ROW) v = columnValue(st, 0);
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
            if (table.isEmpty()) table = tn;
            else if (table.compare(tn, Qt::CaseInsensitive) != 0) single = false;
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
bool Connection::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }
int Connection::changes() const { return m_changes; }
qint64 Connection::lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }

// ---------------------------------------------------------------- Recordset

int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Recordset::value(int i) const
{
    if (eof() || bof() || i < 0 || i >= m_names.size()) return QVariant();
    return m_rows[size_t(m_pos)][size_t(i)];
}
QVariant Recordset::value(const QString& name) const { return value(fieldIndex(name)); }
QString Recordset::str(int i) const
{
    const QVariant v = value(i);
    return v.isNull() ? QString() : v.toString();
}
QString Recordset::str(const QString& name) const { return str(fieldIndex(name)); }
double Recordset::num(int i) const
{
    const QVariant v = value(i);
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok ? d : 0;
}
double Recordset::num(const QString& name) const { return num(fieldIndex(name)); }
qint64 Recordset::integer(const QString& name) const { return qint64(std::llround(num(name))); }

bool Recordset::moveFirst()
{
    m_afterDelete = false;
    if (!writePending()) {
        m_pos = 0;
        return false;
    }
    m_pos = 0;
    return !eof();
}
bool Recordset::moveNext()
{
    const bool ok = writePending();
    if (m_afterDelete) m_afterDelete = false;  // the row after a deleted one is already current
    else if (m_pos < int(m_rows.size())) ++m_pos;
    return ok && !eof();
}
bool Recordset::movePrevious()
{
    m_afterDelete = false;
    const bool ok = writePending();
    if (m_pos >= 0) --m_pos;
    return ok && !bof();
}
bool Recordset::moveLast()
{
    m_afterDelete = false;
    const bool ok = writePending();
    m_pos = int(m_rows.size()) - 1;
    if (m_rows.empty()) m_pos = 0;
    return ok && !eof();
}

bool Recordset::find(const QString& field, const QVariant& value)
{
    const int col = fieldIndex(field);
    if (col < 0) {
        m_error = QStringLiteral("没有此字段");
        return false;
    }
    if (!writePending()) return false;
    m_afterDelete = false;
    if (m_pos < 0) m_pos = 0;
    for (; m_pos < int(m_rows.size()); ++m_pos)
        if (sameValue(m_rows[size_t(m_pos)][size_t(col)], value)) return true;
    return false;
}

bool Recordset::find(const QString& criterion)
{
    const int eq = criterion.indexOf('=');
    if (eq < 0) {
        m_error = QStringLiteral("查找条件无效");
        return false;
    }
    const QString field = criterion.left(eq).trimmed();
    QString v = criterion.mid(eq + 1).trimmed();
    if (v.size() >= 2 && v.startsWith('\'') && v.endsWith('\'')) v = v.mid(1, v.size() - 2).replace("''", "'");
    return find(field, QVariant(v));
}

bool Recordset::setValue(int i, const QVariant& v)
{
    if (eof() || bof() || i < 0 || i >= m_names.size()) {
        m_error = QStringLiteral("当前没有记录");
        return false;
    }
    if (!m_editing) {
        m_before = m_rows[size_t(m_pos)];
        m_dirty.assign(size_t(m_names.size()), false);
        m_editing = true;
    }
    m_rows[size_t(m_pos)][size_t(i)] = v;
    m_dirty[size_t(i)] = true;
    return true;
}
bool Recordset::setValue(const QString& name, const QVariant& v)
{
    const int i = fieldIndex(name);
    if (i < 0) {
        m_error = QStringLiteral("没有此字段：") + name;
        return false;
    }
    return setValue(i, v);
}

bool Recordset::addNew()
{
    if (!writePending()) return false;
    if (!updatable()) {
        m_error = QStringLiteral("记录集不可更新");
        return false;
    }
    m_afterDelete = false;
    m_rows.emplace_back(size_t(m_names.size()));
    m_pos = int(m_rows.size()) - 1;
    m_before = m_rows.back();
    m_dirty.assign(size_t(m_names.size()), false);
    m_editing = true;
    m_adding = true;
    return true;
}

bool Recordset::cancelUpdate()
{
    if (!m_editing) return true;
    if (m_adding) {
        m_rows.erase(m_rows.begin() + m_pos);
        m_pos = qMin(m_pos, int(m_rows.size()));
    } else {
        m_rows[size_t(m_pos)] = m_before;
    }
    m_editing = m_adding = false;
    return true;
}

bool Recordset::update() { return writePending(); }

// The new row holds what the table made of it (its key, default values, stored types), so that a later change
// of the same row passes the optimistic check.
void Recordset::rereadInserted(qint64 rowid)
{
    QStringList cols;
    for (const QString& o : m_origin)
        if (!o.isEmpty()) cols << SqlIdent(o);
    if (cols.isEmpty()) return;
    sqlite3_stmt* st = m_conn->prepare("SELECT " + cols.join(',') + " FROM " + SqlIdent(m_table) + " WHERE rowid=?",
                                       {rowid});
    if (!st) return;
    if (sqlite3_step(st) == SQLITE_ROW) {
        auto& row = m_rows[size_t(m_pos)];
        int k = 0;
        for (int i = 0; i < m_names.size(); ++i)
            if (!m_origin[i].isEmpty()) row[size_t(i)] = columnValue(st, k++);
    }
    sqlite3_reset(st);
}

// Writes the row being edited or added. An update matches the row by its key and by every value it had when
// read, so that a change made meanwhile by another connection is refused instead of overwritten.
bool Recordset::writePending()
{
    if (!m_editing) return true;
    m_error.clear();
    if (!updatable()) {
        m_error = QStringLiteral("记录集不可更新");
        cancelUpdate();
        return false;
    }
    auto& row = m_rows[size_t(m_pos)];
    const QString t = SqlIdent(m_table);
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < m_names.size(); ++i)
        if (m_dirty[size_t(i)] && !m_origin[i].isEmpty()) {
            cols << SqlIdent(m_origin[i]);
            vals << row[size_t(i)];
        }
    Connection& c = *m_conn;
    if (m_adding) {
        QString sql = cols.isEmpty() ? "INSERT INTO " + t + " DEFAULT VALUES"
                                     : "INSERT INTO " + t + " (" + cols.join(',') + ") VALUES (" +
                                           QStringList(QList<QString>(cols.size(), "?")).join(',') + ")";
        if (!c.exec(sql, vals)) {
            m_error = c.lastError();
            cancelUpdate();
            return false;
        }
        rereadInserted(c.lastInsertId());
        m_editing = m_adding = false;
        return true;
    }
    if (cols.isEmpty()) {
        m_editing = false;
        return true;
    }
    QStringList where;
    QVariantList whereVals;
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_origin[i].isEmpty()) continue;
        where << SqlIdent(m_origin[i]) + " IS ?";
        whereVals << m_before[size_t(i)];
    }
    QString sql = "UPDATE " + t + " SET " + cols.join("=?,") + "=? WHERE ";
    if (m_keyCol >= 0) sql += where.join(" AND ");
    else sql += "rowid=(SELECT rowid FROM " + t + " WHERE " + where.join(" AND ") + " LIMIT 1)";
    if (!c.exec(sql, vals + whereVals)) {
        m_error = c.lastError();
        cancelUpdate();
        return false;
    }
    if (c.changes() == 0) {
        m_error = QStringLiteral("记录已被其他用户修改或删除");
        Log::write("recordset update refused: row of " + m_table + " changed meanwhile");
        cancelUpdate();
        return false;
    }
    m_editing = false;
    return true;
}

bool Recordset::del()
{
    if (eof() || bof()) {
        m_error = QStringLiteral("当前没有记录");
        return false;
    }
    if (m_editing && m_adding) return cancelUpdate();
    if (m_editing) cancelUpdate();
    if (!updatable()) {
        m_error = QStringLiteral("记录集不可更新");
        return false;
    }
    const auto& row = m_rows[size_t(m_pos)];
    const QString t = SqlIdent(m_table);
    QStringList where;
    QVariantList vals;
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_origin[i].isEmpty()) continue;
        where << SqlIdent(m_origin[i]) + " IS ?";
        vals << row[size_t(i)];
    }
    const QString sql = m_keyCol >= 0 ? "DELETE FROM " + t + " WHERE " + where.join(" AND ")
                                      : "DELETE FROM " + t + " WHERE rowid=(SELECT rowid FROM " + t + " WHERE " +
                                            where.join(" AND ") + " LIMIT 1)";
    Connection& c = *m_conn;
    if (!c.exec(sql, vals)) {
        m_error = c.lastError();
        return false;
    }
    if (c.changes() == 0) {
        m_error = QStringLiteral("记录已被其他用户修改或删除");
        return false;
    }
    // The row leaves the recordset; as on the platform, the next move goes to the row that followed it.
    m_rows.erase(m_rows.begin() + m_pos);
    m_afterDelete = true;
    return true;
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

RecordsetPtr ExecSQL(const QString& sql, const QVariantList& params) { return ExecSQLOn(ConnStr_Main(), sql, params); }

bool ExecSQL_Ok() { return g_ok; }
int ExecSQL_Changes() { return g_changes; }
QString ExecSQL_Error() { return g_error; }

QString SqlIdent(const QString& name)
{
    QString n = name;
    return '"' + n.replace('"', "\"\"") + '"';
}

bool Combo_Fill(QComboBox* combo, const QString& column, const QString& table)
{
    combo->clear();
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c || !c->hasColumn(table, column)) return false;
    const QString col = SqlIdent(column);
    RecordsetPtr rs = c->query("select distinct " + col + " from " + SqlIdent(table) + " where len(" + col +
                               ")>0  order by " + col);
    if (!rs) return false;
    for (; !rs->eof(); rs->moveNext()) combo->addItem(rs->str(0).trimmed());
    return true;
}
