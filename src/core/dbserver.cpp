// The server engine: one PostgreSQL database per file name of the embedded engine, reached through libpq.
#include <libpq-fe.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>

#include "core/db.h"
#include "core/dbdialect.h"
#include "core/dbengine.h"
#include "core/dbinternal.h"
#include "core/serversetup.h"
#include "platform/apppaths.h"
#include "platform/log.h"

namespace DbEngine::Server {
namespace {

enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kNumeric = 1700,
};

bool isInt(Oid t)
{
    return t == kInt8 || t == kInt2 || t == kInt4 || t == kOid;
}
bool isFloat(Oid t)
{
    return t == kFloat4 || t == kFloat8 || t == kNumeric;
}

// The translation of each statement text, made once per process.
DbDialect::Statement translated(const QString& sql)
{
    static QMutex mutex;
    static QHash<QString, DbDialect::Statement> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(sql);
    if (it != cache.cend()) return *it;
    if (cache.size() > 4000) cache.clear();
    return *cache.insert(sql, DbDialect::toServer(sql));
}

// Statements the server may keep prepared; the others (transaction control, definitions) run as they come.
bool preparable(const QString& sql)
{
    int i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == '(')) ++i;
    int j = i;
    while (j < sql.size() && sql[j].isLetter()) ++j;
    const QString w = sql.mid(i, j - i).toUpper();
    return w == QLatin1String("SELECT") || w == QLatin1String("INSERT") || w == QLatin1String("UPDATE") ||
           w == QLatin1String("DELETE") || w == QLatin1String("WITH") || w == QLatin1String("VALUES");
}

// Statements that leave no setting behind on the connection.
bool leavesNoState(const QString& sql)
{
    if (preparable(sql)) return true;
    const QString w = sql.trimmed().section(' ', 0, 0).toUpper();
    // SET TRANSACTION holds for the transaction only.
    if (w == QLatin1String("SET") && sql.trimmed().section(' ', 1, 1).toUpper() == QLatin1String("TRANSACTION"))
        return true;
    return w == QLatin1String("BEGIN") || w == QLatin1String("COMMIT") || w == QLatin1String("END") ||
           w == QLatin1String("ROLLBACK") || w == QLatin1String("SAVEPOINT") || w == QLatin1String("RELEASE");
}

}  // namespace

Failure failureOf(const char* state)
{
    const QByteArray s(state ? state : "");
    if (s == "40001" || s == "40P01") return Failure::Retry;
    if (s == "23505") return Failure::Duplicate;
    // A lock not had within lock_timeout. A cancelled statement (57014: statement_timeout, an administrator's or the
    // program's cancel) is no wait for another workstation: waiting again would meet the same timeout.
    if (s == "55P03") return Failure::Busy;
    if (s == "57014") return Failure::Cancelled;
    if (s == "55006") return Failure::InUse;  // object_in_use: a database with other sessions on it
    if (s == "53100") return Failure::Full;   // disk_full, of the class of insufficient resources
    if (s == "XX001" || s == "XX002") return Failure::Damaged;
    return Failure::Error;
}

namespace {

struct Prepared {
    QByteArray name;
    std::vector<Oid> types;
    bool returning = false;  // RETURNING the key was added to an INSERT: its row is the new id, not a result
    QString resyncTable;     // an INSERT that names the identity key itself: the key's sequence follows it
    QString key;
    quint64 used = 0;
};

// The server's processes of this program's own connections: none of them is another program's session on a database.
struct OwnBackends {
    QMutex mutex;
    QSet<int> pids;
};
// Never destroyed: connections kept idle are closed after it at the process's exit.
OwnBackends& ownBackends()
{
    static OwnBackends* o = new OwnBackends;
    return *o;
}
// As the server's array of them.
QByteArray ownBackendList()
{
    OwnBackends& o = ownBackends();
    QMutexLocker lock(&o.mutex);
    QByteArrayList pids;
    for (const int pid : o.pids) pids << QByteArray::number(pid);
    return '{' + pids.join(',') + '}';
}

struct TableNames {
    QString table;
    QHash<int, QString> columns;
};

struct Handle {
    QByteArray conninfo;
    QString database;
    PGconn* conn = nullptr;
    QHash<QString, Prepared> cache;
    quint64 tick = 0;
    int serial = 0;
    QHash<Oid, TableNames> tables;
    QHash<QString, QString> keys;         // table -> integer key column, for the tables that have one
    QHash<QString, QStringList> columns;  // table -> its columns, lower-case
    // How a commit reaches the disk: Unknown until the first commit asks the server whether a session may write
    // the log record that forces it there (Message), or not (Sync: the COMMIT waits for the disk itself).
    enum class Flush { Unknown, Message, Sync } flush = Flush::Unknown;
    // The database holds the table of commit tokens (prepareTokens), and when this connection's backend started
    // (microseconds since 1970): with its process number, what tells it apart from any backend after it.
    bool tokens = false;
    QByteArray backendStart;
    // Made with the connection, so that another thread can cancel a statement without touching `conn`.
    PGcancel* canceller = nullptr;
    ~Handle()
    {
        if (canceller) PQfreeCancel(canceller);
        if (conn && PQstatus(conn) == CONNECTION_OK) {
            QMutexLocker lock(&ownBackends().mutex);
            ownBackends().pids.remove(PQbackendPID(conn));
        }
        if (conn) PQfinish(conn);
    }
};

// Kept for every thread of the program: a command's drop runs on a thread of its own while the windows' events go on.
struct IdlePool {
    QMutex mutex;
    std::vector<std::unique_ptr<Handle>> handles;
};
IdlePool& idlePool()
{
    static IdlePool p;
    return p;
}
const size_t kMaxIdle = 8;

std::unique_ptr<Handle> takeIdle(const QByteArray& conninfo)
{
    QMutexLocker lock(&idlePool().mutex);
    auto& hs = idlePool().handles;
    for (size_t i = hs.size(); i-- > 0;)
        if (hs[i]->conninfo == conninfo) {
            std::unique_ptr<Handle> h = std::move(hs[i]);
            hs.erase(hs.begin() + qsizetype(i));
            // An idle connection hears nothing from its server; one that did was ended by it (a restart, an
            // administrator) and would fail its next statement.
            pollfd heard{PQsocket(h->conn), POLLIN, 0};
            if (PQstatus(h->conn) == CONNECTION_OK && PQtransactionStatus(h->conn) == PQTRANS_IDLE && heard.fd >= 0 &&
                poll(&heard, 1, 0) == 0)
                return h;
        }
    return nullptr;
}

void keepIdle(std::unique_ptr<Handle> h)
{
    QMutexLocker lock(&idlePool().mutex);
    auto& hs = idlePool().handles;
    hs.push_back(std::move(h));
    if (hs.size() > kMaxIdle) hs.erase(hs.begin());
}

// `unbounded`: the connection's statements run free of a statement timeout the server's administrator set for everyday
// statements (whole-database work, the waits for the commands' locks); such a connection is never handed on. `kind`,
// where given, is told why none was made: NoSlot where the server had no free connection, otherwise Lost.
std::unique_ptr<Handle> connect(const QString& database, QString* error, Failure* kind = nullptr,
                                bool unbounded = false);

// Whether the next result on `c` can be had without a wait (or the connection failed) within `ms`. One libpq already
// holds is taken as it is: each read of the socket moves what libpq holds unread to the front of its buffer, which
// before each row of a stream would move every row received and not yet taken. Otherwise it is looked for in short
// steps: a result read in part may wait in the connection's encryption, where the socket does not show it.
bool answeredWithin(PGconn* c, qint64 ms)
{
    if (!PQisBusy(c)) return true;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (!PQconsumeInput(c) || !PQisBusy(c)) return true;
        const qint64 left = ms - waited.elapsed();
        if (left <= 0) return false;
        pollfd answer{PQsocket(c), POLLIN, 0};
        ::poll(&answer, 1, int(std::min<qint64>(left, 50)));
    }
}

// Where this thread's connections are made (Db::ConnectsAside), null for here.
thread_local const Db::ConnectsAside* t_connects = nullptr;

// The next result on `c`, as PQgetResult gives it. Where this thread's waits are shown (Db::WaitsShown) and it has not
// come within Db::kAnswerMomentMs, the rest of the wait is shown: it goes on aside, under the program's wait notice,
// until the answer comes or a server gone silent on the network is told lost.
PGresult* nextAnswer(PGconn* c)
{
    // A login's statement: its wait goes aside after a moment, where the login may be left; left, the connection is
    // given up (its socket shut, so that libpq finds it ended), which a server silent on the network would tell only
    // after a minute.
    if (const Db::ConnectsAside* aside = t_connects; aside && !answeredWithin(c, Db::kAsideMomentMs)) {
        PGresult* r = nullptr;
        aside->run(
            [&] {
                while (!answeredWithin(c, 50))
                    if (aside->left()) {
                        ::shutdown(PQsocket(c), SHUT_RDWR);
                        break;
                    }
                r = PQgetResult(c);
            },
            Db::ConnectsAside::Step::Answer);
        return r;
    }
    if (!DbInternal::waitsShown() || answeredWithin(c, Db::kAnswerMomentMs)) return PQgetResult(c);
    PGresult* r = nullptr;
    Db::showWait([&](const Db::Tell&) { r = PQgetResult(c); }, 0);
    return r;
}

// What was sent on `c` answered, as PQexec gives it: the last result, null where nothing could be sent (`sent` the
// send's own result). Each result is waited for as nextAnswer does.
PGresult* answerTo(PGconn* c, int sent)
{
    if (!sent) return nullptr;
    PGresult* last = nullptr;
    for (;;) {
        PGresult* r = nextAnswer(c);
        if (!r) break;
        PQclear(last);
        last = r;
        if (PQstatus(c) == CONNECTION_BAD) break;
    }
    return last;
}

// libpq's PQexec, PQexecParams, PQexecPrepared, PQprepare and PQdescribePrepared, their results waited for as
// nextAnswer does.
namespace Waited {
PGresult* exec(PGconn* c, const char* sql)
{
    return answerTo(c, PQsendQuery(c, sql));
}
PGresult* params(PGconn* c, const char* sql, int n, const Oid* types, const char* const* values, const int* lengths,
                 const int* formats, int resultFormat)
{
    return answerTo(c, PQsendQueryParams(c, sql, n, types, values, lengths, formats, resultFormat));
}
PGresult* prepared(PGconn* c, const char* name, int n, const char* const* values, const int* lengths,
                   const int* formats, int resultFormat)
{
    return answerTo(c, PQsendQueryPrepared(c, name, n, values, lengths, formats, resultFormat));
}
PGresult* prepare(PGconn* c, const char* name, const char* sql, int n, const Oid* types)
{
    return answerTo(c, PQsendPrepare(c, name, sql, n, types));
}
PGresult* describe(PGconn* c, const char* name)
{
    return answerTo(c, PQsendDescribePrepared(c, name));
}
}  // namespace Waited

// The server's own database, where databases are made, renamed and dropped; no save is made in it.
const char kMaintenance[] = "postgres";
// The name the program's sessions go by on the server (pg_stat_activity's application_name).
const char kApplication[] = "jxc";

// A COMMIT whose answer is lost is settled by a token of the transaction's own, written at its start into a table of
// the data layer's, which holds it afterwards only if the transaction committed. The table is made where it is
// missing, once per connection and outside any transaction; tokens older than a day (no COMMIT waits that long to be
// settled) are removed here, those another connection is removing just now skipped, so that no save ever waits on
// another's delete. Without the table (a login that may not make it) a lost COMMIT stays unknown.
void prepareTokens(Handle* h)
{
    static const char setUp[] =
        "CREATE TABLE IF NOT EXISTS jxc_commits (token uuid PRIMARY KEY, made timestamptz NOT NULL DEFAULT now()); "
        "DELETE FROM jxc_commits WHERE token IN (SELECT token FROM jxc_commits WHERE made < now() - interval '1 day' "
        "FOR UPDATE SKIP LOCKED); "
        "SELECT CAST(extract(epoch FROM backend_start) * 1000000 AS bigint) FROM pg_stat_activity "
        "WHERE pid = pg_backend_pid()";
    // Two connections making the table at the same moment: one of them fails, and finds it made the second time.
    for (int attempt = 0; attempt < 2 && !h->tokens; ++attempt) {
        traffic().statements += 3;
        ++traffic().roundTrips;
        PGresult* r = Waited::exec(h->conn, setUp);
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0)) {
            h->backendStart = QByteArray(PQgetvalue(r, 0, 0));
            h->tokens = true;
        } else if (attempt == 1) {
            const char* msg = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
            Log::write("database commit tokens not available, a lost COMMIT stays unknown: " + h->database + ": " +
                       QString::fromUtf8(msg ? msg : PQerrorMessage(h->conn)).trimmed());
        }
        PQclear(r);
    }
}

using DbTest::CommitDrop;
CommitDrop g_commitDrop = CommitDrop::None, g_renamesDrop = CommitDrop::None;
std::function<void()> g_beforeRenamesCommit;

// Waits until the server's log is on disk as far as it reached when asked, so that every commit made before then is
// durable. False when the server cannot say so within a few seconds.
bool onDisk(PGconn* conn)
{
    QByteArray lsn;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        ++traffic().statements;
        ++traffic().roundTrips;
        const char* vals[] = {lsn.isEmpty() ? nullptr : lsn.constData()};
        PGresult* r =
            Waited::params(conn,
                           "SELECT coalesce(CAST($1 AS pg_lsn), pg_current_wal_insert_lsn()), "
                           "pg_current_wal_flush_lsn() >= coalesce(CAST($1 AS pg_lsn), pg_current_wal_insert_lsn())",
                           1, nullptr, vals, nullptr, nullptr, 0);
        const bool read = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
        const bool there = read && qstrcmp(PQgetvalue(r, 0, 1), "t") == 0;
        if (read) lsn = PQgetvalue(r, 0, 0);
        PQclear(r);
        if (!read) return false;
        if (there) return true;
        QThread::msleep(2);
    }
    return false;
}

class ServerSession;

class ServerCursor : public Cursor {
public:
    ServerCursor(ServerSession* s, PGresult* r, bool hide) : m_s(s), m_r(r), m_rows(hide ? 0 : PQntuples(r))
    {
        m_cols = hide ? 0 : PQnfields(r);
    }
    ~ServerCursor() override { PQclear(m_r); }
    int columnCount() const override { return m_cols; }
    QString columnName(int i) const override { return QString::fromUtf8(PQfname(m_r, i)); }
    QString columnTable(int i) const override;
    QString columnOrigin(int i) const override;
    bool next() override { return ++m_row < m_rows; }
    bool isNull(int i) const override { return PQgetisnull(m_r, m_row, i); }
    QVariant value(int i) const override
    {
        if (PQgetisnull(m_r, m_row, i)) return QVariant();
        const char* v = PQgetvalue(m_r, m_row, i);
        const Oid t = PQftype(m_r, i);
        if (isInt(t)) return QVariant(qlonglong(std::strtoll(v, nullptr, 10)));
        if (isFloat(t)) return QVariant(std::strtod(v, nullptr));
        if (t == kBool) return QVariant(qlonglong(v[0] == 't' ? 1 : 0));
        if (t == kBytea) {
            size_t n = 0;
            unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
            const QByteArray out(reinterpret_cast<const char*>(b), qsizetype(n));
            PQfreemem(b);
            return out;
        }
        return QString::fromUtf8(v, PQgetlength(m_r, m_row, i));
    }
    QString text(int i) const override
    {
        if (PQgetisnull(m_r, m_row, i)) return QString();
        const Oid t = PQftype(m_r, i);
        if (t == kBool || t == kBytea || isFloat(t)) return value(i).toString();
        return QString::fromUtf8(PQgetvalue(m_r, m_row, i), PQgetlength(m_r, m_row, i));
    }
    double number(int i) const override
    {
        if (PQgetisnull(m_r, m_row, i)) return 0;
        const Oid t = PQftype(m_r, i);
        if (isInt(t) || isFloat(t)) return std::strtod(PQgetvalue(m_r, m_row, i), nullptr);
        if (t == kBool) return PQgetvalue(m_r, m_row, i)[0] == 't' ? 1 : 0;
        return text(i).trimmed().toDouble();
    }
    QByteArrayView utf8(int i) const override
    {
        if (PQgetisnull(m_r, m_row, i)) return {};
        const Oid t = PQftype(m_r, i);
        if (t == kBool || t == kBytea || isFloat(t)) return {};
        return QByteArrayView(PQgetvalue(m_r, m_row, i), PQgetlength(m_r, m_row, i));
    }

protected:
    // The next part of a streamed result in place of this one.
    void replace(PGresult* r)
    {
        PQclear(m_r);
        m_r = r;
        m_rows = PQntuples(r);
        m_row = -1;
    }
    ServerSession* m_s;
    PGresult* m_r;
    int m_rows;
    int m_cols = 0;
    int m_row = -1;
};

// A statement ready to be sent: a prepared one by its name, or a text run as it stands, with its values as text.
struct Outgoing {
    QByteArray name;
    QByteArray text;
    std::vector<QByteArray> vals;
    std::vector<bool> given;  // false: Null
    std::vector<int> lens, formats;
    bool returning = false;  // its row is the new id (RETURNING added to an INSERT), not a result
    bool changing = false;   // queueChanging's: its division by zero is a row that is gone
    QString resyncTable, key;
    QString sql;  // as the program wrote it, for the log
};

// What is left of a one-statement pipeline read up to its end, and the connection out of pipeline mode; false when
// it cannot leave it (the connection broke).
bool endPipeline(PGconn* conn)
{
    // A NULL ends each statement's results; two in a row, nothing more is coming.
    for (int ends = 0; ends < 2 && PQpipelineStatus(conn) != PQ_PIPELINE_OFF;) {
        PGresult* r = PQgetResult(conn);
        ends = r ? 0 : ends + 1;
        const bool sync = r && PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (sync) break;
    }
    return PQexitPipelineMode(conn) == 1;
}

// The answer to the SET a stream begins with, read up to its end.
bool paced(PGconn* conn)
{
    PGresult* r = PQgetResult(conn);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    PQclear(PQgetResult(conn));  // the end of its results
    return ok;
}

// A query's rows as they arrive (single-row mode): only the current row is held. The query goes in a pipeline of its
// own: outside one, libpq keeps single-row mode past the query's end, and the first statement of the next round trip
// would come back row by row.
class StreamCursor : public ServerCursor {
public:
    StreamCursor(ServerSession* s, PGconn* conn, PGresult* first) : ServerCursor(s, first, false), m_conn(conn)
    {
        m_more = PQresultStatus(first) == PGRES_SINGLE_TUPLE;
    }
    // Rows not read are still read, so that the connection is free for the next statement.
    ~StreamCursor() override;
    bool next() override;

private:
    PGconn* m_conn;
    bool m_more;  // rows may follow the current one
};

class ServerSession : public Session {
public:
    explicit ServerSession(std::unique_ptr<Handle> h) : m_h(std::move(h)) {}
    ~ServerSession() override
    {
        m_pending.clear();  // never sent: nothing of them reached the server
        // A cancel may reach the server after the statement it was meant for: the next user would meet it.
        if (m_cancelled) m_reusable = false;
        if (PQstatus(m_h->conn) != CONNECTION_OK) return;
        if (PQtransactionStatus(m_h->conn) != PQTRANS_IDLE) {
            PQclear(Waited::exec(m_h->conn, "ROLLBACK"));
            if (PQtransactionStatus(m_h->conn) != PQTRANS_IDLE) return;
        }
        if (m_reusable) keepIdle(std::move(m_h));
    }

    std::unique_ptr<Cursor> run(const QString& sql, const QVariantList& params) override
    {
        clear();
        if (isRollback(sql)) m_pending.clear();  // what was queued never reached the server
        Outgoing out;
        if (!make(sql, params, &out)) return nullptr;
        return execute(std::move(out));
    }

    bool queue(const QString& sql, const QVariantList& params) override { return queue(sql, params, false); }
    bool queue(const QString& sql, const QVariantList& params, bool changing)
    {
        clear();
        Outgoing out;
        if (!make(sql, params, &out)) return false;
        out.changing = changing;
        if (txn() == Txn::None) return execute(std::move(out)) != nullptr;
        m_pending.push_back(std::move(out));
        return true;
    }

    // The statement's changed rows counted on the server: none divides by zero there, which fails the statement.
    bool queueChanging(const QString& sql, const QVariantList& params) override
    {
        return queue("WITH jxc_changed AS (" + sql + " RETURNING 1) SELECT 1 / count(*) FROM jxc_changed", params,
                     true);
    }

    bool batches() const override { return true; }

    std::vector<std::unique_ptr<Cursor>> runAll(const std::vector<Statement>& statements) override
    {
        clear();
        std::vector<Outgoing> items;
        for (const Statement& s : statements) {
            Outgoing out;
            if (!make(s.sql, s.params, &out)) return {};
            items.push_back(std::move(out));
        }
        std::vector<bool> hide;
        for (const Outgoing& o : items) hide.push_back(o.returning);
        std::vector<PGresult*> results;
        if (!roundTrip(std::move(items), &results)) return {};
        std::vector<std::unique_ptr<Cursor>> cursors;
        for (size_t i = 0; i < results.size(); ++i)
            cursors.push_back(std::make_unique<ServerCursor>(this, results[i], hide[i]));
        return cursors;
    }

    std::unique_ptr<Cursor> stream(const QString& sql, const QVariantList& params) override
    {
        clear();
        Outgoing out;
        if (!make(sql, params, &out)) return nullptr;
        if (!flush()) return nullptr;
        ++traffic().statements;
        ++traffic().roundTrips;
        PGconn* conn = m_h->conn;
        // Its rows come at the pace of the work done with each: until the stream has ended, the server gives them no
        // time to be taken in (conninfoFor), set in the same round trip and in the same implicit transaction, which
        // a query that fails takes back with it.
        if (PQenterPipelineMode(conn) != 1 ||
            PQsendQueryParams(conn, "SET tcp_user_timeout = 0", 0, nullptr, nullptr, nullptr, nullptr, 0) != 1 ||
            !send(out) || PQpipelineSync(conn) != 1 || !paced(conn) || PQsetSingleRowMode(conn) != 1) {
            failFrom(nullptr);
            streamEnded();
            return nullptr;
        }
        PGresult* first = nextAnswer(conn);
        const ExecStatusType status = PQresultStatus(first);
        if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            failFrom(first);
            PQclear(first);
            streamEnded();
            return nullptr;
        }
        return std::make_unique<StreamCursor>(this, conn, first);
    }
    // A row of a stream that failed part way.
    void streamFailed(PGresult* r) { failFrom(r); }
    // A connection left in pipeline mode would refuse every statement after: it is not handed on. Its rows read, the
    // session's time for data not taken in is back; a transaction that failed meanwhile takes it back at its end.
    void streamEnded()
    {
        if (!endPipeline(m_h->conn)) {
            m_reusable = false;
            return;
        }
        if (PQtransactionStatus(m_h->conn) == PQTRANS_INERROR) return;
        ++traffic().statements;
        ++traffic().roundTrips;
        PGresult* r = PQexec(m_h->conn, "RESET tcp_user_timeout");
        if (PQresultStatus(r) != PGRES_COMMAND_OK) m_reusable = false;
        PQclear(r);
    }

    bool script(const QString& sql) override
    {
        clear();
        m_reusable = false;
        int changes = 0;
        for (const QString& one : DbDialect::splitScript(sql)) {
            std::unique_ptr<Cursor> cur = run(one, {});
            m_reusable = false;
            if (!cur) return false;
            changes += m_changes;
        }
        m_changes = changes;
        return true;
    }

    // One round trip: the transaction, its token (by which a COMMIT whose answer is lost is settled) and its lock on
    // the database (an advisory key of the program's own). The token goes in ahead of the lock, so that it adds
    // nothing to the time a save holds what other saves wait for.
    bool begin(bool rowLocking, bool unbounded) override
    {
        for (int attempt = 0;; ++attempt) {
            clear();
            m_pending.clear();
            // 32 hex digits (a uuid's 128 bits), nothing else: written into the statement as they are.
            m_token = m_h->tokens ? DbInternal::randomHex(16).toLatin1() : QByteArray();
            // Where the connection's commits are made durable by the statement after them (see commit()), the
            // COMMIT itself is set not to wait for the disk from the start, so that no statement for it falls among
            // the last ones of a save, while it holds what other saves wait for.
            m_early = m_h->flush == Handle::Flush::Message;
            // The timeout is set off in a statement of its own ahead of the lock: the server arms a statement's
            // timeout as the statement starts.
            const QByteArray sql =
                QByteArray("BEGIN; ") + (unbounded ? "SET LOCAL statement_timeout = 0; " : "") +
                (m_token.isEmpty() ? QByteArray() : "INSERT INTO jxc_commits (token) VALUES ('" + m_token + "'); ") +
                "SELECT " + (rowLocking ? "pg_advisory_xact_lock_shared(7891243)" : "pg_advisory_xact_lock(7891243)") +
                (m_early ? ", set_config('synchronous_commit', 'off', true)" : "");
            PGresult* r = Waited::exec(m_h->conn, sql.constData());
            traffic().statements += (m_token.isEmpty() ? 1 : 2) + (unbounded ? 1 : 0);
            ++traffic().roundTrips;
            const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
            // The table of tokens dropped since this connection found it (by hand, or by a tool that cleans up):
            // made again, and the transaction begun once more, rather than every save failing until a restart.
            const bool tokensGone = !ok && attempt == 0 && !m_token.isEmpty() &&
                                    qstrcmp(PQresultErrorField(r, PG_DIAG_SQLSTATE), "42P01") == 0;
            if (!ok && !tokensGone) failFrom(r);
            PQclear(r);
            if (!tokensGone) return ok;
            Log::write("database commit tokens table missing, made again: " + m_h->database);
            PQclear(Waited::exec(m_h->conn, "ROLLBACK"));
            m_h->tokens = false;
            prepareTokens(m_h.get());
        }
    }

    // The statements queued go with the COMMIT, in one round trip. A break of the connection on the way, wherever
    // it fell among them, leaves the outcome to be asked of the server by the transaction's token.
    //
    // The COMMIT itself does not wait for the disk: a save holds the rows every workstation shares (a partner's
    // balance, an account, a number series) until its commit ends, and the wait for the disk would keep them from
    // the others. A statement after it in the same round trip writes a record of its own and commits as the server
    // is set to, which waits until the log holds both; the answer comes only then, so a save is as durable when it
    // is said to be done as before. Another workstation that went on from the rows let go early commits after them
    // in the same log, so nothing it keeps can outlive what it built on.
    Commit commit() override { return commitWith({}, nullptr); }

    Commit commitWith(const std::vector<Statement>& reads, std::vector<std::unique_ptr<Cursor>>* rows) override
    {
        clear();
        const CommitDrop drop = std::exchange(g_commitDrop, CommitDrop::None);
        if (drop == CommitDrop::BeforeCommit) endBackend();
        // A transaction the server has already failed gets its COMMIT alone (it answers ROLLBACK).
        const bool sound = PQtransactionStatus(m_h->conn) == PQTRANS_INTRANS;
        const bool early = sound && m_early && m_h->flush == Handle::Flush::Message;
        std::vector<Outgoing> own;
        for (size_t i = 0; sound && i < reads.size(); ++i) {
            Outgoing out;
            if (!make(reads[i].sql, reads[i].params, &out)) return Commit::Failed;  // the caller rolls back
            own.push_back(std::move(out));
        }
        const size_t read = own.size();
        const size_t at = own.size();
        own.push_back(plain("COMMIT"));
        if (early)
            own.push_back(plain(drop == CommitDrop::FlushRefused
                                    ? "SELECT pg_logical_emit_message(true, 'jxc', CAST(1/0 AS text))"
                                    : "SELECT pg_logical_emit_message(true, 'jxc', '')"));
        else if (sound && m_h->flush == Handle::Flush::Unknown)
            own.push_back(
                plain("SELECT coalesce(bool_and(has_function_privilege(oid, 'EXECUTE')), false) FROM "
                      "pg_proc WHERE proname = 'pg_logical_emit_message'"));
        std::vector<PGresult*> results;
        std::vector<QByteArray> statuses;
        const bool answered = roundTrip(std::move(own), &results, &statuses);
        // A transaction the server had abandoned answers its COMMIT with ROLLBACK.
        const bool done = statuses.size() > at && statuses[at] == "COMMIT";
        if (answered && sound && !early && m_h->flush == Handle::Flush::Unknown && results.size() > at + 1)
            m_h->flush =
                qstrcmp(PQgetvalue(results[at + 1], 0, 0), "t") == 0 ? Handle::Flush::Message : Handle::Flush::Sync;
        std::vector<std::unique_ptr<Cursor>> got;
        for (size_t i = 0; i < results.size(); ++i)
            if (i < read)
                got.push_back(std::make_unique<ServerCursor>(this, results[i], false));
            else
                PQclear(results[i]);
        if (answered && !done) failWith(QStringLiteral("事务已回滚，未能提交"));
        if (done && !answered && m_failure != Failure::Lost) {
            // Committed, and the statement after the COMMIT refused: this connection's commits wait for the disk
            // themselves from now on, and this one is waited for.
            Log::write("database commit flush refused: " + m_error);
            m_h->flush = Handle::Flush::Sync;
            clear();
            if (early && !onDisk(m_h->conn)) {
                m_reusable = false;
                m_failure = Failure::Lost;
                m_error = QStringLiteral("与数据库服务器的连接已断开");
                return settled();
            }
        }
        if (done && m_failure == Failure::None && drop != CommitDrop::AfterCommit &&
            drop != CommitDrop::AfterCommitUnsettled) {
            if (rows) *rows = std::move(got);
            return Commit::Done;
        }
        if (done && m_failure == Failure::None) {
            // The test seam: the server committed, and the answer is lost on the way.
            endBackend();
            m_reusable = false;
            m_failure = Failure::Lost;
            m_error = QStringLiteral("与数据库服务器的连接已断开");
        }
        if (m_failure != Failure::Lost) return Commit::Failed;
        const Commit c = drop == CommitDrop::AfterCommitUnsettled ? Commit::Unknown : settled();
        if (c == Commit::Done) clear();
        return c;
    }
    Txn txn() const override
    {
        switch (PQtransactionStatus(m_h->conn)) {
            case PQTRANS_INTRANS:
            case PQTRANS_ACTIVE:
                return Txn::Open;
            case PQTRANS_INERROR:
                return Txn::Failed;
            default:
                return Txn::None;
        }
    }
    int changes() const override { return m_changes; }
    qint64 lastInsertId() const override { return m_lastId; }
    QString error() const override { return m_error; }
    Failure failure() const override { return m_failure; }

    // Looked up once per connection: the program's tables do not change while it runs.
    QStringList columns(const QString& table) override
    {
        const QString t = table.toLower();
        auto it = m_h->columns.constFind(t);
        if (it != m_h->columns.cend()) return *it;
        QStringList out;
        PGresult* r =
            ask("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass($1) AND attnum > 0 "
                "AND NOT attisdropped ORDER BY attnum",
                {table});
        if (!r) return out;
        for (int i = 0; i < PQntuples(r); ++i) out << QString::fromUtf8(PQgetvalue(r, i, 0)).toLower();
        PQclear(r);
        if (!out.isEmpty()) m_h->columns.insert(t, out);  // a table made later is looked up again
        return out;
    }

    QString keyColumn(const QString& table) override
    {
        const QString t = table.toLower();
        auto it = m_h->keys.constFind(t);
        if (it != m_h->keys.cend()) return *it;
        PGresult* r =
            ask("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND "
                "a.attnum = i.indkey[0] WHERE i.indrelid = to_regclass($1) AND i.indisprimary AND "
                "i.indnatts = 1 AND a.atttypid IN (20, 21, 23)",
                {table});
        QString key;
        if (r && PQntuples(r) == 1) key = QString::fromUtf8(PQgetvalue(r, 0, 0));
        if (r) PQclear(r);
        if (!key.isEmpty()) m_h->keys.insert(t, key);  // a table made later is looked up again
        return key;
    }

    bool lockRows(const QString& table, const QList<qint64>& ids, bool withNext) override
    {
        static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!ident.match(table).hasMatch()) {
            failWith(QStringLiteral("表名无效"));
            return false;
        }
        QList<qint64> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        QStringList list;
        for (qint64 id : sorted) list << QString::number(id);
        const QString key = keyColumn(table).isEmpty() ? QStringLiteral("id") : keyColumn(table);
        // Locked in the order of the key, so that two saves never wait for each other in a circle.
        return lock("SELECT 1 FROM " + table + " WHERE \"" + key + "\" = ANY(CAST(? AS bigint[])) ORDER BY \"" + key +
                        "\" FOR UPDATE",
                    {'{' + list.join(',') + '}'}, withNext);
    }

    // One statement for all the keys: the server takes them from left to right.
    bool lockKeys(const QStringList& keys, bool withNext) override
    {
        QStringList calls;
        QVariantList values;
        for (const QString& key : keys) {
            calls << QStringLiteral("pg_advisory_xact_lock(hashtext(?))");
            values << key;
        }
        return lock("SELECT " + calls.join(QStringLiteral(", ")), values, withNext);
    }

    // The identity's sequence: its next value follows the highest of `last` and the keys held (1 when both are 0).
    bool continueKeys(const QString& table, qint64 last) override
    {
        const QString key = keyColumn(table);
        if (key.isEmpty()) return failWith(QStringLiteral("表没有整数主键")), false;
        const QString top = "greatest(CAST(? AS bigint), coalesce(max(\"" + key + "\"), 0))";
        std::unique_ptr<Cursor> c =
            run("SELECT setval(pg_get_serial_sequence(?, ?), greatest(m, 1), m > 0) FROM (SELECT " + top +
                    " AS m FROM \"" + table.toLower() + "\") s",
                {table.toLower(), key, last});
        return c && c->next();
    }

    bool analyze() override
    {
        clear();
        m_reusable = false;
        // The whole database: long by nature, whatever statement timeout the server is set to (the session is not
        // handed on). A table another vacuum holds (the server's autovacuum) is being brought up by it: skipped
        // rather than waited for past the lock timeout.
        return run(QStringLiteral("SET statement_timeout = 0"), {}) &&
               run(QStringLiteral("VACUUM (ANALYZE, SKIP_LOCKED)"), {});
    }

    void spoil() override { m_reusable = false; }
    void cancel() override
    {
        m_cancelled = true;
        char why[256];
        if (m_h->canceller && !PQcancel(m_h->canceller, why, sizeof why))
            Log::write("database server: cancel not sent: " + QString::fromUtf8(why));
    }
    bool onServer() const override { return true; }

    // settle(), its wait shown past a moment where this thread's waits are: it waits for the old backend to go, and a
    // server gone silent keeps its new connection waiting too.
    Commit settled()
    {
        if (!DbInternal::waitsShown()) return settle();
        Commit c = Commit::Unknown;
        Db::showWait([&](const Db::Tell&) { c = settle(); }, Db::kAnswerMomentMs);
        return c;
    }

    // The outcome of the transaction whose COMMIT got no answer, asked on a new connection. Only once its backend is
    // gone can it no longer commit: the server was started again (its backends are all new) or the backend ended.
    // While it still runs (it has not noticed the break, or is still committing), it is waited for; after a second
    // it is ended. Then its token tells: there, it committed; missing, it did not. Its transaction id cannot tell:
    // after a crash the server hands the ids of what it lost out again, to other saves.
    Commit settle()
    {
        if (m_token.isEmpty()) {
            Log::write("database connection lost at COMMIT; the transaction has no token to settle it by");
            return Commit::Unknown;
        }
        const QByteArray pid = QByteArray::number(PQbackendPID(m_h->conn));
        // The backend of that number that started when this connection's did; one that hides when it started (of
        // another login) might be it.
        const char* const running =
            "SELECT count(*) FROM pg_stat_activity WHERE pid = CAST($1 AS integer) AND (backend_start IS NULL OR "
            "CAST(extract(epoch FROM backend_start) * 1000000 AS bigint) = CAST($2 AS bigint))";
        const char* const end =
            "SELECT pg_terminate_backend(pid, 3000) FROM pg_stat_activity WHERE pid = CAST($1 AS integer) AND "
            "CAST(extract(epoch FROM backend_start) * 1000000 AS bigint) = CAST($2 AS bigint)";
        const char* vals[] = {pid.constData(), m_h->backendStart.constData()};
        const auto count = [](PGresult* r) {
            const bool read = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
            const int n = read ? std::atoi(PQgetvalue(r, 0, 0)) : -1;
            PQclear(r);
            return n;
        };
        QElapsedTimer waited;
        waited.start();
        std::unique_ptr<Handle> side;
        bool ended = false;
        while (waited.elapsed() < 5000) {
            if (!side) {
                QString why;
                side = connect(m_h->database, &why);
            }
            const int there =
                side ? count(Waited::params(side->conn, running, 2, nullptr, vals, nullptr, nullptr, 0)) : -1;
            if (there == 0) {
                // Looked for only now, by a statement of its own: its snapshot sees what the backend committed.
                const char* token[] = {m_token.constData()};
                const int found =
                    count(Waited::params(side->conn, "SELECT count(*) FROM jxc_commits WHERE token = CAST($1 AS uuid)",
                                         1, nullptr, token, nullptr, nullptr, 0));
                if (found >= 0) {
                    Log::write("database connection lost at COMMIT; the transaction " +
                               QString::fromLatin1(found ? "committed" : "did not commit") + " on the server");
                    if (!found) return Commit::Failed;
                    // Its commit may not have waited for the disk (see commit()): done once the log is there.
                    if (onDisk(side->conn)) return Commit::Done;
                    break;
                }
            } else if (there > 0 && !ended && waited.elapsed() >= 1000) {
                PQclear(Waited::params(side->conn, end, 2, nullptr, vals, nullptr, nullptr, 0));
                ended = true;
            }
            if (there <= 0) side.reset();  // a question that failed is asked again on a new connection
            QThread::msleep(250);
        }
        Log::write("database connection lost at COMMIT; the outcome of the transaction could not be learned");
        return Commit::Unknown;
    }

    // The test seam's break: this session's backend ended by the server, as an administrator or a restart does.
    void endBackend()
    {
        QString why;
        std::unique_ptr<Handle> side = connect(m_h->database, &why);
        if (!side) return;
        const QByteArray pid = QByteArray::number(PQbackendPID(m_h->conn));
        const char* vals[] = {pid.constData()};
        PQclear(Waited::params(side->conn, "SELECT pg_terminate_backend(CAST($1 AS integer), 5000)", 1, nullptr, vals,
                               nullptr, nullptr, 0));
    }
    QString where() const override { return m_h->database; }

    // Table and column names of a result column, looked up once per table.
    const TableNames* tableOf(Oid oid)
    {
        if (oid == 0) return nullptr;
        auto it = m_h->tables.find(oid);
        if (it != m_h->tables.end()) return &*it;
        PGresult* r =
            ask("SELECT c.relname, a.attnum, a.attname FROM pg_class c JOIN pg_attribute a ON "
                "a.attrelid = c.oid WHERE c.oid = $1::oid AND a.attnum > 0",
                {QString::number(oid)});
        if (!r) return nullptr;
        TableNames names;
        for (int i = 0; i < PQntuples(r); ++i) {
            names.table = QString::fromUtf8(PQgetvalue(r, i, 0));
            names.columns.insert(std::atoi(PQgetvalue(r, i, 1)), QString::fromUtf8(PQgetvalue(r, i, 2)));
        }
        PQclear(r);
        return &*m_h->tables.insert(oid, names);
    }

private:
    std::unique_ptr<Handle> m_h;
    bool m_reusable = true;
    QString m_error;
    Failure m_failure = Failure::None;
    int m_changes = 0;
    qint64 m_lastId = 0;
    std::vector<Outgoing> m_pending;  // queued, not sent yet
    QByteArray m_token;               // of the open transaction, in the table of commit tokens
    bool m_early = false;             // its COMMIT set at its start not to wait for the disk
    std::atomic<bool> m_cancelled = false;

    bool lock(const QString& sql, const QVariantList& values, bool withNext)
    {
        return withNext ? queue(sql, values) : run(sql, values) != nullptr;
    }

    static bool isRollback(const QString& sql)
    {
        return sql.trimmed().compare(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) == 0;
    }

    void clear()
    {
        m_error.clear();
        m_failure = Failure::None;
        m_changes = 0;
    }
    std::unique_ptr<Cursor> failWith(const QString& msg)
    {
        m_failure = Failure::Error;
        m_error = msg;
        return nullptr;
    }
    // The server's primary message only: its detail may quote the values of a row.
    void failFrom(PGresult* r, bool changing = false)
    {
        const char* msg = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        m_error = QString::fromUtf8(msg ? msg : PQerrorMessage(m_h->conn)).trimmed();
        // An answer of a kind not asked for carries no message of its own: its kind is the reason.
        if (m_error.isEmpty())
            m_error = r ? "unexpected answer from the server: " + QString::fromLatin1(PQresStatus(PQresultStatus(r)))
                        : QStringLiteral("no answer from the server");
        m_failure = r ? failureOf(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : Failure::Error;
        if (changing && r && qstrcmp(PQresultErrorField(r, PG_DIAG_SQLSTATE), "22012") == 0) {
            m_failure = Failure::Gone;
            m_error = QStringLiteral("要更改的数据已不存在");
        }
        // A fatal error ends the session before libpq sees the connection close: the server stopping (57P01),
        // crashing, or ending this backend.
        const char* severity = r ? PQresultErrorField(r, PG_DIAG_SEVERITY_NONLOCALIZED) : nullptr;
        if (PQstatus(m_h->conn) != CONNECTION_OK || qstrcmp(severity, "FATAL") == 0 ||
            qstrcmp(severity, "PANIC") == 0) {
            m_reusable = false;
            m_failure = Failure::Lost;
            Log::write("database connection lost: " + m_error);
            m_error = QStringLiteral("与数据库服务器的连接已断开");
        }
    }
    // A catalog question of the data layer's own, outside the statement cache; null when it fails. Inside a
    // transaction a failure would abandon it, so a question never fails on a value it is given.
    PGresult* ask(const char* sql, const QStringList& args)
    {
        if (!flush()) return nullptr;
        std::vector<QByteArray> vals;
        std::vector<const char*> ptrs;
        for (const QString& a : args) vals.push_back(a.toUtf8());
        for (const QByteArray& v : vals) ptrs.push_back(v.constData());
        ++traffic().statements;
        ++traffic().roundTrips;
        PGresult* r = Waited::params(m_h->conn, sql, int(ptrs.size()), nullptr, ptrs.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            PQclear(r);
            return nullptr;
        }
        return r;
    }

    // The statement translated, prepared when it may be, and its values bound; false with the failure recorded.
    bool make(const QString& sql, const QVariantList& params, Outgoing* out)
    {
        if (m_reusable && !leavesNoState(sql)) m_reusable = false;
        const DbDialect::Statement st = translated(sql);
        if (st.several) return failWith(QStringLiteral("一次只能执行一条语句")), false;
        if (st.sql.isEmpty()) return failWith(QStringLiteral("空语句")), false;
        out->sql = sql;
        std::vector<Oid> types;
        if (!preparable(st.sql)) {
            if (st.params != params.size()) return failWith(QStringLiteral("参数个数不符")), false;
            out->text = st.sql.toUtf8();
            types.assign(size_t(params.size()), 0);
        } else {
            const Prepared* p = prepare(sql, st, params);
            if (!p) return false;
            if (int(p->types.size()) != params.size()) return failWith(QStringLiteral("参数个数不符")), false;
            out->name = p->name;
            out->returning = p->returning;
            out->resyncTable = p->resyncTable;
            out->key = p->key;
            types = p->types;
        }
        const size_t n = size_t(params.size());
        out->vals.resize(n);
        out->given.assign(n, false);
        out->lens.assign(n, 0);
        out->formats.assign(n, 0);
        for (size_t i = 0; i < n; ++i) {
            bool binary = false;
            out->given[i] = valueFor(params[int(i)], types[i], &out->vals[i], &binary);
            out->lens[i] = out->given[i] ? int(out->vals[i].size()) : 0;
            out->formats[i] = binary ? 1 : 0;
        }
        return true;
    }

    std::vector<const char*> pointers(const Outgoing& o) const
    {
        std::vector<const char*> ptrs(o.vals.size(), nullptr);
        for (size_t i = 0; i < o.vals.size(); ++i)
            if (o.given[i]) ptrs[i] = o.vals[i].constData();
        return ptrs;
    }

    // Sends one statement without waiting for its answer.
    bool send(const Outgoing& o)
    {
        const std::vector<const char*> ptrs = pointers(o);
        const int n = int(ptrs.size());
        return o.name.isEmpty() ? PQsendQueryParams(m_h->conn, o.text.constData(), n, nullptr, ptrs.data(),
                                                    o.lens.data(), o.formats.data(), 0) == 1
                                : PQsendQueryPrepared(m_h->conn, o.name.constData(), n, ptrs.data(), o.lens.data(),
                                                      o.formats.data(), 0) == 1;
    }

    // What a statement that ran tells besides its rows: the rows it changed, the new id of an INSERT.
    void took(const Outgoing& o, PGresult* r)
    {
        const char* tuples = PQcmdTuples(r);
        m_changes = tuples && *tuples && !QByteArray(PQcmdStatus(r)).startsWith("SELECT") ? std::atoi(tuples) : 0;
        if (o.returning && PQntuples(r) > 0) m_lastId = std::strtoll(PQgetvalue(r, PQntuples(r) - 1, 0), nullptr, 10);
    }

    static bool succeeded(PGresult* r)
    {
        const ExecStatusType status = PQresultStatus(r);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }

    // A statement of the data layer's own, sent as it stands.
    static Outgoing plain(const char* sql)
    {
        Outgoing o;
        o.text = sql;
        o.sql = QString::fromLatin1(sql);
        return o;
    }

    // The statements queued, then `own`, in one round trip: their answers read in order, the results of `own` handed
    // back. False, with the first failure recorded, when any of them failed; the server then skipped the rest.
    bool roundTrip(std::vector<Outgoing> own, std::vector<PGresult*>* results,
                   std::vector<QByteArray>* statuses = nullptr)
    {
        std::vector<Outgoing> items = std::move(m_pending);
        m_pending.clear();
        const size_t queued = items.size();
        for (Outgoing& o : own) items.push_back(std::move(o));
        if (items.empty()) return true;
        PGconn* conn = m_h->conn;
        traffic().statements += items.size();
        ++traffic().roundTrips;

        std::vector<PGresult*> answers(items.size(), nullptr);
        bool sent = PQenterPipelineMode(conn) == 1;
        for (size_t i = 0; sent && i < items.size(); ++i) sent = send(items[i]);
        sent = sent && PQpipelineSync(conn) == 1;
        if (sent) {
            for (size_t i = 0; i < items.size(); ++i) {
                answers[i] = nextAnswer(conn);
                if (!answers[i]) break;
                while (PGresult* more = nextAnswer(conn)) PQclear(more);
            }
            PGresult* sync = nextAnswer(conn);
            sent = sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
            PQclear(sync);
        }
        if (PQexitPipelineMode(conn) != 1) {
            while (PGresult* r = PQgetResult(conn)) PQclear(r);
            sent = PQexitPipelineMode(conn) == 1 && sent;
        }

        // What each of `own` answered (empty: it failed or was skipped), whatever the others did.
        if (statuses)
            for (size_t i = queued; i < items.size(); ++i)
                statuses->push_back(answers[i] && succeeded(answers[i]) ? QByteArray(PQcmdStatus(answers[i]))
                                                                        : QByteArray());
        // The first statement that failed speaks for all: the server skipped those after it.
        int bad = -1;
        for (size_t i = 0; i < items.size() && bad < 0; ++i)
            if (!answers[i] || !succeeded(answers[i])) bad = int(i);
        if (bad >= 0 || !sent) {
            failFrom(bad >= 0 ? answers[size_t(bad)] : nullptr, bad >= 0 && items[size_t(bad)].changing);
            if (bad >= 0 && size_t(bad) < queued)
                Log::write("queued statement failed | " + items[size_t(bad)].sql.simplified().left(300));
            for (PGresult* r : answers) PQclear(r);
            return false;
        }
        for (size_t i = 0; i < items.size(); ++i) {
            took(items[i], answers[i]);
            if (!items[i].resyncTable.isEmpty()) resync(items[i].resyncTable, items[i].key);
            if (i < queued)
                PQclear(answers[i]);
            else
                results->push_back(answers[i]);
        }
        return true;
    }

    // Sends what is queued, alone.
    bool flush()
    {
        if (m_pending.empty()) return true;
        std::vector<PGresult*> none;
        return roundTrip({}, &none);
    }

    std::unique_ptr<Cursor> execute(Outgoing o)
    {
        const bool hide = o.returning;
        PGresult* r = nullptr;
        if (!m_pending.empty()) {
            std::vector<Outgoing> own;
            own.push_back(std::move(o));
            std::vector<PGresult*> results;
            if (!roundTrip(std::move(own), &results)) return nullptr;
            r = results.front();
        } else {
            ++traffic().statements;
            ++traffic().roundTrips;
            const std::vector<const char*> ptrs = pointers(o);
            const int n = int(ptrs.size());
            r = !o.name.isEmpty() ? Waited::prepared(m_h->conn, o.name.constData(), n, ptrs.data(), o.lens.data(),
                                                     o.formats.data(), 0)
                                  : (n == 0 ? Waited::exec(m_h->conn, o.text.constData())
                                            : Waited::params(m_h->conn, o.text.constData(), n, nullptr, ptrs.data(),
                                                             o.lens.data(), o.formats.data(), 0));
            if (!succeeded(r)) {
                failFrom(r, o.changing);
                PQclear(r);
                return nullptr;
            }
            took(o, r);
            if (!o.resyncTable.isEmpty()) resync(o.resyncTable, o.key);
        }
        return std::make_unique<ServerCursor>(this, r, hide);
    }

    const Prepared* prepare(const QString& sql, const DbDialect::Statement& st, const QVariantList& params)
    {
        auto it = m_h->cache.find(sql);
        if (it != m_h->cache.end()) {
            it->used = ++m_h->tick;
            return &*it;
        }
        // What is queued goes first, so that its failure is told as its own and not as the aborted transaction's
        // refusal to prepare.
        if (!flush()) return nullptr;
        Prepared p;
        QString text = st.sql;
        if (!st.insertInto.isEmpty() && !text.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive)) {
            p.key = keyColumn(st.insertInto);
            if (!p.key.isEmpty()) {
                text += " RETURNING \"" + p.key + '"';
                p.returning = true;
                const bool listed = st.insertColumns.contains(p.key.toLower());
                const bool positional = st.insertColumns.isEmpty() &&
                                        !st.sql.contains(QLatin1String("DEFAULT VALUES"), Qt::CaseInsensitive);
                if (listed || positional) p.resyncTable = st.insertInto;
            }
        }
        if (m_h->cache.size() >= 200) evict();
        p.name = "s" + QByteArray::number(++m_h->serial);
        const QByteArray u = text.toUtf8();
        // A statement without markers has no types to ask for: prepared in one round trip, else described after.
        const bool described = st.params > 0;
        traffic().roundTrips += described ? 2 : 1;
        PGresult* r = Waited::prepare(m_h->conn, p.name.constData(), u.constData(), 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            // A marker whose type the statement leaves open ("SELECT ?", a function of several kinds) takes
            // the type of its value.
            const QByteArray state(PQresultErrorField(r, PG_DIAG_SQLSTATE) ? PQresultErrorField(r, PG_DIAG_SQLSTATE)
                                                                           : "");
            if (state == "42P18" || state == "42725" || state == "42883") {
                PQclear(r);
                std::vector<Oid> types;
                for (const QVariant& v : params) types.push_back(typeOf(v));
                r = Waited::prepare(m_h->conn, p.name.constData(), u.constData(), int(types.size()), types.data());
            }
            if (PQresultStatus(r) != PGRES_COMMAND_OK) {
                failFrom(r);
                PQclear(r);
                return nullptr;
            }
        }
        PQclear(r);
        if (described) {
            r = Waited::describe(m_h->conn, p.name.constData());
            if (PQresultStatus(r) != PGRES_COMMAND_OK) {
                failFrom(r);
                PQclear(r);
                return nullptr;
            }
            for (int i = 0; i < PQnparams(r); ++i) p.types.push_back(PQparamtype(r, i));
            PQclear(r);
        }
        p.used = ++m_h->tick;
        return &*m_h->cache.insert(sql, p);
    }

    void evict()
    {
        auto oldest = m_h->cache.begin();
        for (auto it = m_h->cache.begin(); it != m_h->cache.end(); ++it)
            if (it->used < oldest->used) oldest = it;
        PQclear(Waited::exec(m_h->conn, ("DEALLOCATE " + oldest->name).constData()));
        m_h->cache.erase(oldest);
    }

    static Oid typeOf(const QVariant& v)
    {
        switch (kindOf(v)) {
            case ValueKind::Bool:
            case ValueKind::Whole:
                return kInt8;
            case ValueKind::Real:
                return kFloat8;
            case ValueKind::Bytes:
                return kBytea;
            default:
                return 25;
        }
    }

    // The text of a value for a marker of type t, as the embedded engine would have stored it; `binary` for a
    // byte array. A null pointer result stands for Null.
    static bool valueFor(const QVariant& v, Oid t, QByteArray* out, bool* binary)
    {
        *binary = false;
        const bool number = isInt(t) || isFloat(t);
        switch (kindOf(v)) {
            case ValueKind::Null:
                return false;
            case ValueKind::Bool:
                *out = t == kBool ? (v.toBool() ? "t" : "f") : (v.toBool() ? "1" : "0");
                return true;
            case ValueKind::Whole:
                *out = t == kBool ? (v.toLongLong() != 0 ? "t" : "f") : QByteArray::number(v.toLongLong());
                return true;
            case ValueKind::Real: {
                const double d = v.toDouble();
                if (isInt(t) && d == std::floor(d) && std::fabs(d) < 9e18)
                    *out = QByteArray::number(qint64(d));
                else
                    *out = QByteArray::number(d, 'g', number || t == 0 ? 17 : 15);
                return true;
            }
            case ValueKind::Date:
                *out = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
                return true;
            case ValueKind::DateTime:
                *out = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
                return true;
            case ValueKind::Bytes:
                *out = v.toByteArray();
                *binary = t == kBytea;
                return true;
            case ValueKind::Text:
                break;
        }
        const QString s = boundText(v);
        if (number) {
            // Text that is no number stands for no value, as it compares equal to no number.
            bool ok = false;
            const double d = s.trimmed().toDouble(&ok);
            if (!ok) return false;
            if (isInt(t) && d == std::floor(d) && std::fabs(d) < 9e18) {
                *out = QByteArray::number(qint64(d));
                return true;
            }
            *out = s.trimmed().toUtf8();
            return true;
        }
        *out = s.toUtf8();
        return true;
    }

    // An identity key written by hand: the next key drawn follows the highest one, as on the embedded files.
    void resync(const QString& table, const QString& key)
    {
        const QString q = "SELECT setval(pg_get_serial_sequence($1, $2), max(\"" + key + "\")) FROM \"" + table +
                          "\" HAVING max(\"" + key + "\") IS NOT NULL";
        const QByteArray t = table.toUtf8(), k = key.toUtf8(), u = q.toUtf8();
        const char* vals[] = {t.constData(), k.constData()};
        PQclear(Waited::params(m_h->conn, u.constData(), 2, nullptr, vals, nullptr, nullptr, 0));
    }
};

StreamCursor::~StreamCursor()
{
    m_s->streamEnded();
}

bool StreamCursor::next()
{
    if (ServerCursor::next()) return true;
    if (!m_more) return false;
    PGresult* r = nextAnswer(m_conn);
    if (!r) {
        m_more = false;
        return false;
    }
    switch (PQresultStatus(r)) {
        case PGRES_SINGLE_TUPLE:
            replace(r);
            return ServerCursor::next();
        case PGRES_TUPLES_OK:
            PQclear(r);
            m_more = false;
            return false;
        default:
            m_more = false;
            m_s->streamFailed(r);
            PQclear(r);
            return false;
    }
}

QString ServerCursor::columnTable(int i) const
{
    const TableNames* t = m_s->tableOf(PQftable(m_r, i));
    return t ? t->table : QString();
}

QString ServerCursor::columnOrigin(int i) const
{
    const TableNames* t = m_s->tableOf(PQftable(m_r, i));
    return t ? t->columns.value(PQftablecol(m_r, i)) : QString();
}

// How long a try to connect waits for the server's answer.
constexpr int kConnectSeconds = 10;
// Whether the server looks at a connection under a statement: false once it refused to (a server on a system that
// cannot tell a connection's end, Windows).
std::atomic<bool> g_checksConnection = true;

// The items of a list of hosts, addresses or ports, each as typed between the commas, the spaces around it aside.
QStringList listed(const QString& text)
{
    QStringList items = text.split(',');
    for (QString& item : items) item = item.trimmed();
    return items;
}

// key='value' of a connection string, the value quoted as libpq reads it.
QString conninfoPair(const char* key, QString v)
{
    v.replace('\\', QLatin1String("\\\\")).replace('\'', QLatin1String("\\'"));
    return QString::fromLatin1(key) + "='" + v + '\'';
}

// How long a statement waits for another session's lock: as long as the embedded engine waits for its write lock.
int lockTimeoutMs()
{
    return Settings::value("Database/BusyTimeoutMs", 5000).toInt();
}

// Connection parameters from the installation settings; a key left empty leaves libpq's own environment and
// defaults (PGHOST, a service or password file ...) in charge. The password is never one of them. `paced`: the
// session's reader sets the pace of all the server sends it (a dump, which stops reading while its archive's disk
// stalls), and the server gives its data no time to be taken in (below).
QByteArray conninfoFor(const QString& database, bool unbounded = false, bool paced = false)
{
    QStringList parts;
    auto add = [&](const char* key, const QString& v) {
        if (!v.trimmed().isEmpty()) parts << conninfoPair(key, v.trimmed());
    };
    // A list as typed, the spaces around its commas aside (libpq would take them for part of a name).
    const auto list = [](const QString& key) { return listed(Settings::value(key).toString()).join(','); };
    add("dbname", database);
    add("host", list("Database/Host"));
    add("port", list("Database/Port"));
    add("user", Settings::value("Database/User").toString());
    add("sslmode", Settings::value("Database/SslMode").toString());
    add("application_name", QString::fromLatin1(kApplication));
    add("connect_timeout", QString::number(kConnectSeconds));
    // A server gone from the network without a word (a cable pulled, a machine off, an answer dropped) is told lost
    // within a minute rather than waited for without end: a connection silent for 20 s asks the server's machine every
    // 10 s whether it is there (keepalives, which its system answers however long a statement runs) and ends after
    // four questions unanswered; one whose data sent that machine has not taken in for a minute ends too (unanswered,
    // or refused for want of room: a server that stops reading a stream sent to it, a tool's load, for that long).
    // A live server reads a statement whole before it runs it, so that neither ends a long statement.
    add("keepalives", QStringLiteral("1"));
    add("keepalives_idle", QString::number(kDeadPeerSeconds / 3));
    add("keepalives_interval", QString::number(kDeadPeerSeconds / 6));
    add("keepalives_count", QStringLiteral("4"));
    add("tcp_user_timeout", QString::number(kDeadPeerSeconds * 1000));
    add("client_encoding", QStringLiteral("UTF8"));
    // A save waits for another workstation's locks as long as the embedded engine waits for its write lock. No
    // statement of the program runs long enough to win back the time the server spends compiling it to code. A
    // shop's data stays in the server's memory or on a solid-state disk, where reading pages out of order costs
    // little more than reading them in order; at the server's default (a rotating disk's cost) it reads a whole
    // year of lines for a month's report rather than the month's documents' lines through their index.
    // A setting of the connection's own outranks the role's and the database's.
    //
    // The server lets go of a workstation gone from the network (its cable, its power) as soon, not after its system's
    // two hours: its session asks the workstation alike; an answer it sent that is not taken in for a minute (the
    // reply to a save's statement, lost with the cable) ends it; at work on a statement it looks every 10 s whether
    // its connection has ended, so that a long one (a copy of a database) ends with it. A live workstation's
    // connection never ends so: its system takes in a statement's answer whole, whatever the program does. Until then,
    // what the session holds (a save's locks, the commands' lock, a kept connection on a database to rename) is in the
    // way. Rows sent faster than their reader takes them (a dump, a stream: ServerSession::stream) fill its buffers,
    // and then its system answers that it takes nothing more, as long as its reader pauses, which to the server's
    // system is data not taken in as well as where the workstation is gone: such a session is given no minute, and a
    // workstation gone while it is sent rows is let go once the server's system gives up sending them (on Linux after
    // its tcp_retries2 tries: about a quarter of an hour, up to half an hour where its reader had paused first).
    const QString keepalives =
        QStringLiteral(" -c tcp_keepalives_idle=%1 -c tcp_keepalives_interval=%2 -c tcp_keepalives_count=4")
            .arg(kDeadPeerSeconds / 3)
            .arg(kDeadPeerSeconds / 6) +
        (paced ? QString() : QStringLiteral(" -c tcp_user_timeout=%1").arg(kDeadPeerSeconds * 1000)) +
        (g_checksConnection ? QStringLiteral(" -c client_connection_check_interval=%1s").arg(kDeadPeerSeconds / 6)
                            : QString());
    add("options", "-c lock_timeout=" + QString::number(lockTimeoutMs()) + " -c jit=off -c random_page_cost=1.1" +
                       keepalives + (unbounded ? " -c statement_timeout=0" : ""));
    return parts.join(' ').toUtf8();
}

// One place a connection is tried at: the connection string with the place's host, address and port, and its name
// for the log.
struct Place {
    QByteArray conninfo;
    QString name;
};

// The place each list of hosts last answered at, by the list (host, hostaddr and port as the connection resolves them),
// kept from one start to the next in the workstation's data folder (its owner's only), so that a start, too, costs a
// silent address's wait only once.
struct Answered {
    QMutex mutex;
    QHash<QString, QString> place;
    bool read = false;
};
QString answeredFile()
{
    return AppPaths::dataFile(QStringLiteral(".server-places"));
}
// The lock held.
Answered& answeredRead(Answered& a)
{
    if (std::exchange(a.read, true)) return a;
    QFile f(answeredFile());
    if (!f.open(QIODevice::ReadOnly)) return a;
    const QJsonObject kept = QJsonDocument::fromJson(f.readAll()).object();
    for (auto i = kept.begin(); i != kept.end(); ++i)
        if (i.value().isString()) a.place.insert(i.key(), i.value().toString());
    return a;
}
Answered& answered()
{
    static Answered a;
    return a;
}
void answeredAt(const QString& list, const QString& place)
{
    Answered& a = answered();
    QMutexLocker lock(&a.mutex);
    answeredRead(a);
    if (a.place.value(list) == place) return;
    a.place.insert(list, place);
    // Only into a data folder there is: the start makes it where it is missing, and its absence means a new
    // installation.
    if (!QFileInfo(AppPaths::dataDir()).isDir()) return;
    QJsonObject kept;
    for (auto i = a.place.cbegin(); i != a.place.cend(); ++i) kept.insert(i.key(), i.value());
    QSaveFile f(answeredFile());
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(kept).toJson(QJsonDocument::Compact)) < 0 ||
        !f.commit())
        Log::write("the server's place that answered not kept: " + f.errorString());
}

// Where a connection to `conninfo` is tried, in libpq's order but each place on its own: every host of the settings
// (or of libpq's environment or service) at its port, a host name at each of its addresses (given to libpq as hostaddr,
// the name staying its host: a certificate is checked against it, the password file looked up by it), a socket's
// folder or an address given as it stands; the place the list answered at last first, so that a host whose first
// address is silent costs that address's wait once, not at every connection. `list` is told the list.
std::vector<Place> placesOf(const QByteArray& conninfo, QString* list)
{
    QHash<QByteArray, QString> value;
    char* err = nullptr;
    for (PQconninfoOption* opts : {PQconninfoParse(conninfo.constData(), &err), PQconndefaults()}) {
        for (PQconninfoOption* o = opts; o && o->keyword; ++o)
            for (const char* key : {"host", "hostaddr", "port"})
                if (qstrcmp(o->keyword, key) == 0 && o->val && *o->val && !value.contains(key))
                    value.insert(key, QString::fromUtf8(o->val));
        PQconninfoFree(opts);
    }
    PQfreemem(err);
    *list = value.value("host") + '|' + value.value("hostaddr") + '|' + value.value("port");
    const QStringList hosts = listed(value.value("host")), addresses = listed(value.value("hostaddr")),
                      ports = listed(value.value("port"));
    const qsizetype n = value.contains("host") ? hosts.size() : addresses.size();
    // Lists that do not match: libpq's to refuse.
    if ((value.contains("host") && value.contains("hostaddr") && addresses.size() != n) ||
        (ports.size() != 1 && ports.size() != n))
        return {{conninfo, value.value("host")}};
    std::vector<Place> places;
    for (qsizetype i = 0; i < n; ++i) {
        const QString host = hosts.value(i), given = value.contains("hostaddr") ? addresses.value(i) : QString(),
                      port = ports.size() == 1 ? ports[0] : ports[i];
        const auto at = [&](const QString& address) {
            places.push_back({conninfo + ' ' +
                                  (conninfoPair("host", host) + ' ' + conninfoPair("hostaddr", address) + ' ' +
                                   conninfoPair("port", port))
                                      .toUtf8(),
                              (address.isEmpty() || address == host ? host : host + '[' + address + ']') + ':' + port});
        };
        addrinfo* found = nullptr;
        const addrinfo hints{0, AF_UNSPEC, SOCK_STREAM, 0, 0, nullptr, nullptr, nullptr};
        // A socket's folder (or Linux's abstract name), the default socket, an address given; a name that does not
        // resolve is libpq's to say so.
        if (!given.isEmpty() || host.isEmpty() || host.startsWith('/') || host.startsWith('@') ||
            getaddrinfo(host.toUtf8().constData(),
                        (port.isEmpty() ? QStringLiteral("5432") : port).toUtf8().constData(), &hints, &found) != 0) {
            at(given);
            continue;
        }
        QStringList seen;
        for (const addrinfo* a = found; a; a = a->ai_next) {
            char text[NI_MAXHOST];
            if (getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0 ||
                seen.contains(QLatin1String(text)))
                continue;
            seen << QLatin1String(text);
            at(QLatin1String(text));
        }
        freeaddrinfo(found);
        if (seen.isEmpty()) at(QString());
    }
    if (places.size() == 1) return {{conninfo, places[0].name}};  // as libpq would try it
    QMutexLocker lock(&answered().mutex);
    const QString last = answeredRead(answered()).place.value(*list);
    const auto first = std::find_if(places.begin(), places.end(), [&](const Place& p) { return p.name == last; });
    if (first != places.end()) std::rotate(places.begin(), first, first + 1);
    return places;
}

// How a try to connect at one place ended.
enum class Ended {
    Made,
    Late,       // no answer within kConnectSeconds
    Unreached,  // refused or unreachable before any answer (libpq then goes on to the next place)
    Tls,        // the server refused an encrypted connection, or its certificate failed the check
    Answered,   // the server refused the connection (its words carry their SQLSTATE)
    Left,       // left by the user (Db::ConnectsAside)
};

// As PQconnectdb at one place, but that a server's refusal is told with its code (SQLSTATE), as its words are in the
// server's language, and that a try waits up to kConnectSeconds for the server's answer, and ends at once where `left`
// is given and set meanwhile. `ended` is told how it ended.
PGconn* connectTold(const QByteArray& conninfo, Ended* ended, const std::atomic<bool>* left)
{
    *ended = Ended::Unreached;
    PGconn* c = PQconnectStart(conninfo.constData());
    if (!c || PQstatus(c) == CONNECTION_BAD) return c;
    PQsetErrorVerbosity(c, PQERRORS_VERBOSE);
    QElapsedTimer waited;
    waited.start();
    // Where the try stood when it failed: connecting, in the encryption's handshake, or answered.
    ConnStatusType stood = PQstatus(c);
    for (PostgresPollingStatusType step = PGRES_POLLING_WRITING;
         step != PGRES_POLLING_OK && step != PGRES_POLLING_FAILED;) {
        pollfd ready{PQsocket(c), short(step == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const qint64 rest = kConnectSeconds * 1000 - waited.elapsed();
        if (left && *left) {
            *ended = Ended::Left;
            return c;
        }
        if (rest <= 0) {
            *ended = Ended::Late;
            return c;
        }
        // A try that may be left looks at it every moment.
        const int got = ::poll(&ready, 1, int(left ? std::min<qint64>(rest, 50) : rest));
        if (got == 0 || (got < 0 && errno == EINTR)) continue;
        stood = PQstatus(c);
        step = PQconnectPoll(c);
    }
    PQsetErrorVerbosity(c, PQERRORS_DEFAULT);
    *ended = PQstatus(c) == CONNECTION_OK                                ? Ended::Made
             : stood == CONNECTION_STARTED || stood == CONNECTION_NEEDED ? Ended::Unreached
             : stood == CONNECTION_SSL_STARTUP                           ? Ended::Tls
                                                                         : Ended::Answered;
    return c;
}

std::unique_ptr<Handle> connect(const QString& database, QString* error, Failure* kind, bool unbounded)
{
    auto h = std::make_unique<Handle>();
    h->database = database;
    const Db::ConnectsAside* aside = t_connects;
    Ended ended = Ended::Unreached;
    QStringList tried;  // each place not connected at, and why
    // Where the connection may be left, a host to resolve or a silent place cannot hold the calling thread.
    const auto reach = [&] {
        tried.clear();
        QString list;
        const std::vector<Place> places = placesOf(h->conninfo, &list);
        for (const Place& place : places) {
            // A place not reached (no answer, refused, unreachable: a link down) is not tried again by the
            // connections of one start or login: where no place was reached, the try fails at once.
            if (aside) {
                std::lock_guard lock(aside->met().mutex);
                if (aside->met().unreached.contains(place.name)) {
                    ended = Ended::Unreached;
                    tried << place.name + ": not reached before";
                    continue;
                }
            }
            PQfinish(std::exchange(h->conn, nullptr));
            h->conn = connectTold(place.conninfo, &ended, aside ? &aside->left() : nullptr);
            // A place of several that answered, with a connection or a refusal, is tried first from now on.
            if (places.size() > 1 && (ended == Ended::Made || ended == Ended::Answered || ended == Ended::Tls))
                answeredAt(list, place.name);
            if (ended == Ended::Made) return;
            if ((ended == Ended::Late || ended == Ended::Unreached) && aside) {
                std::lock_guard lock(aside->met().mutex);
                aside->met().unreached << place.name;
            }
            tried << place.name + ": " +
                         (ended == Ended::Late   ? QStringLiteral("no answer within %1 s").arg(kConnectSeconds)
                          : ended == Ended::Left ? QStringLiteral("left")
                                                 : QString::fromUtf8(PQerrorMessage(h->conn)).simplified());
            // As libpq: the next place only where this one was not reached.
            if (ended != Ended::Late && ended != Ended::Unreached) return;
        }
    };
    // The server refused this login before: no try changes that.
    if (aside) {
        std::lock_guard lock(aside->met().mutex);
        if (!aside->met().refused.isEmpty()) {
            if (error) *error = aside->met().refused;
            if (kind) *kind = Failure::Lost;
            return nullptr;
        }
    }
    for (bool checks = g_checksConnection;; checks = false) {
        h->conninfo = conninfoFor(database, unbounded);
        aside ? aside->run(reach, Db::ConnectsAside::Step::Connect) : reach();
        // Refused as an invalid value (22023): the server cannot look at a connection under a statement, and goes on
        // without.
        const QString said = ended == Ended::Answered ? tried.last() : QString();
        if (!checks || !said.contains(QLatin1String("22023:")) ||
            !said.contains(QLatin1String("client_connection_check_interval")))
            break;
        Log::write("database server does not look at a connection under a statement: " + database);
        g_checksConnection = false;
    }
    PQsetNoticeProcessor(
        h->conn, [](void*, const char*) {}, nullptr);  // the server's notices are not errors
    if (PQstatus(h->conn) != CONNECTION_OK) {
        // libpq's words (socket paths, host names, the server's reason) are for the log, not for the user.
        // The code after the severity: five digits and capitals, a digit among them (a severity has none).
        static const QRegularExpression code(QStringLiteral(":\\s+((?=[A-Z]*[0-9])[0-9A-Z]{5}):"));
        const QString state = ended == Ended::Answered ? code.match(tried.last()).captured(1) : QString();
        // The server out of connections, those reserved for its superusers left (too_many_connections).
        const bool noSlot = state == QLatin1String("53300");
        const bool missing = state == QLatin1String("3D000");  // invalid_catalog_name: no database of the name
        // invalid_password, invalid_authorization_specification (no such role, refused by the server's pg_hba.conf),
        // or a password asked for that the password file does not give.
        const bool refused = state == QLatin1String("28P01") || state == QLatin1String("28000") ||
                             (ended == Ended::Answered && PQconnectionNeedsPassword(h->conn));
        if (kind) *kind = ended == Ended::Left ? Failure::Cancelled : noSlot ? Failure::NoSlot : Failure::Lost;
        if (!missing && ended != Ended::Left)
            Log::write("database server connection failed: " + database + ": " + tried.join(QStringLiteral("; ")));
        const QString words = missing               ? QStringLiteral("数据库不存在")
                              : noSlot              ? QString::fromUtf8(DbFailure::kNoSlot)
                              : refused             ? QString::fromUtf8(DbFailure::kRefused)
                              : ended == Ended::Tls ? QString::fromUtf8(DbFailure::kNoTls)
                                                    : QString::fromUtf8(DbFailure::kUnreachable);
        if (aside && (refused || ended == Ended::Tls)) {
            std::lock_guard lock(aside->met().mutex);
            aside->met().refused = words;
        }
        if (error) *error = words;
        return nullptr;
    }
    // SslMode prefer (libpq's default) goes on without encryption when the server offers none: said once.
    static std::atomic<bool> toldPlain = false;
    if (!PQsslInUse(h->conn) && !QByteArray(PQhost(h->conn)).startsWith('/') && !toldPlain.exchange(true)) {
        QString mode;
        PQconninfoOption* opts = PQconninfo(h->conn);
        for (PQconninfoOption* o = opts; o && o->keyword; ++o)
            if (qstrcmp(o->keyword, "sslmode") == 0 && o->val) mode = QString::fromUtf8(o->val);
        PQconninfoFree(opts);
        Log::write("database server connection is not encrypted (sslmode " + mode + ')');
    }
    h->canceller = PQgetCancel(h->conn);
    {
        QMutexLocker lock(&ownBackends().mutex);
        ownBackends().pids.insert(PQbackendPID(h->conn));
    }
    return h;
}

}  // namespace

QByteArray conninfo(const QString& database)
{
    return conninfoFor(database);
}

QString location(const QString& database)
{
    QString host, port;
    char* err = nullptr;
    // What the settings name, then what libpq takes from its environment and defaults.
    for (PQconninfoOption* opts : {PQconninfoParse(conninfoFor(database).constData(), &err), PQconndefaults()}) {
        for (PQconninfoOption* o = opts; o && o->keyword; ++o) {
            if (!o->val || !*o->val) continue;
            if (host.isEmpty() && qstrcmp(o->keyword, "host") == 0) host = QString::fromUtf8(o->val);
            if (port.isEmpty() && qstrcmp(o->keyword, "port") == 0) port = QString::fromUtf8(o->val);
        }
        PQconninfoFree(opts);
    }
    PQfreemem(err);
    return host + ':' + port + '/' + database;
}

std::unique_ptr<Session> open(const QString& database, QString* error, Failure* kind)
{
    if (std::unique_ptr<Handle> idle = takeIdle(conninfoFor(database)))
        return std::make_unique<ServerSession>(std::move(idle));
    std::unique_ptr<Handle> h = connect(database, error, kind);
    if (!h) return nullptr;
    if (database != QLatin1String(kMaintenance)) prepareTokens(h.get());
    return std::make_unique<ServerSession>(std::move(h));
}

// Whole-database work (a copy of a year takes seconds) and the waits for the commands' locks, which end at the lock
// timeout: free of the statement timeout.
static std::unique_ptr<Handle> maintenance(QString* error, Failure* kind = nullptr)
{
    return connect(QString::fromLatin1(kMaintenance), error, kind, true);
}

// What a failed statement on a connection of its own met: the connection lost where it broke or the server ended it
// (stopping under the statement: a fatal error), otherwise the server's error code's kind.
static Failure failureOn(PGconn* c, const PGresult* r)
{
    const char* severity = r ? PQresultErrorField(r, PG_DIAG_SEVERITY_NONLOCALIZED) : nullptr;
    if (PQstatus(c) != CONNECTION_OK || qstrcmp(severity, "FATAL") == 0 || qstrcmp(severity, "PANIC") == 0)
        return Failure::Lost;
    return failureOf(r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr);
}

// A statement of whole-database work on `c`, watched (execWatched): a lock another session holds past the lock timeout
// is said with whose sessions hold it. `kind`, where given, is told what a failure was.
static bool watched(PGconn* c, const QString& sql, QString* error, Failure* kind = nullptr)
{
    QString locked;
    PGresult* r = execWatched(c, sql.toUtf8(), &locked);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    const Failure failed = ok ? Failure::None : failureOn(c, r);
    if (kind) *kind = failed;
    if (!ok) {
        const QString said = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)
                                                   ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)
                                                   : PQerrorMessage(c))
                                 .trimmed();
        const QString words = failureWords(sql.section(' ', 0, 2), failed, said);
        if (error) *error = failed == Failure::Busy && !locked.isEmpty() ? locked : words;
    }
    PQclear(r);
    return ok;
}

// `kind`, where given, is told what a failure was.
static bool maintain(const QString& sql, QString* error, Failure* kind = nullptr)
{
    Failure reach = Failure::Lost;
    std::unique_ptr<Handle> m = maintenance(error, &reach);
    if (kind) *kind = reach;
    return m && watched(m->conn, sql, error, kind);
}

// Who the sessions of a question over pg_stat_activity (beside kProgramPlace, grouped by every column but the count)
// are and where they come from: five columns. A session through the server's socket, its loopback or from its own
// address is of the server's machine, which is the program's where the program's own connection comes so; another is
// of the program's machine where it comes from the program's address. The server hides another role's address and
// port from a role without pg_read_all_stats: said of neither.
const char kWhose[] =
    "CASE WHEN client_addr IS NOT NULL THEN host(client_addr) WHEN client_port = -1 THEN '' END, "
    "coalesce(usename, ''), coalesce(application_name, ''), count(DISTINCT pg_stat_activity.pid), "
    "CASE WHEN client_port IS NULL THEN NULL WHEN client_port = -1 OR client_addr <<= '127.0.0.0/8' OR "
    "client_addr = '::1' OR client_addr = inet_server_addr() THEN program.local "
    "ELSE (client_addr = inet_client_addr()) IS TRUE END";
const char kProgramPlace[] =
    "(SELECT inet_client_addr() IS NULL OR inet_client_addr() <<= '127.0.0.0/8' OR "
    "inet_client_addr() = '::1' OR inet_client_addr() = inet_server_addr() AS local) program";

// The sessions of row `i` of kWhose's columns, from the first ("192.168.1.20 上用户 shop 的 jxc"); `machines`, where
// given, told where the program's sessions come from and whether another program's are among them.
static QString whose(const PGresult* r, int i, DbFailure::Machines* machines)
{
    const QString address = PQgetisnull(r, i, 0)           ? QString()
                            : *PQgetvalue(r, i, 0) == '\0' ? QStringLiteral("数据库服务器本机上")
                                                           : QString::fromUtf8(PQgetvalue(r, i, 0)) + " 上";
    const QString role = QString::fromUtf8(PQgetvalue(r, i, 1));
    const QString application =
        *PQgetvalue(r, i, 2) ? QString::fromUtf8(PQgetvalue(r, i, 2)) : QStringLiteral("未具名的程序");
    const QByteArray count = PQgetvalue(r, i, 3);
    const QString who = !role.isEmpty()     ? QStringLiteral("用户 ") + role + QStringLiteral(" 的 ")
                        : address.isEmpty() ? QString()
                                            : QStringLiteral("的 ");
    if (machines && qstrcmp(PQgetvalue(r, i, 2), kApplication) != 0)
        machines->others = true;
    else if (machines && PQgetisnull(r, i, 4))
        machines->unsaid = true;
    else if (machines && *PQgetvalue(r, i, 4) == 't')
        machines->here = true;
    else if (machines)
        machines->elsewhere = true;
    return address + who + application +
           (count == "1" ? QString() : QStringLiteral("（%1 个连接）").arg(QString::fromLatin1(count)));
}

// Whose the sessions on `database` are and where they come from (whose()), asked on the maintenance connection `m`:
// those of this process's own connections left out, and the server's own workers (sessions of no role) unless
// `workers`. False when the server could not be asked.
static bool sessionsOn(PGconn* m, const QString& database, bool workers, QStringList* from,
                       DbFailure::Machines* machines = nullptr)
{
    const QByteArray d = database.toUtf8(), own = ownBackendList(), all = workers ? "true" : "false";
    const char* vals[] = {d.constData(), own.constData(), all.constData()};
    const QByteArray sql = QByteArray("SELECT ") + kWhose + " FROM pg_stat_activity, " + kProgramPlace +
                           " WHERE datname = $1 AND pid <> ALL($2::int[]) AND ($3::boolean OR usesysid IS NOT NULL) "
                           "GROUP BY 1, 2, 3, 5 ORDER BY 1, 2, 3";
    PGresult* r = Waited::params(m, sql.constData(), 3, nullptr, vals, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        Log::write("database server: sessions on " + database +
                   " not read: " + QString::fromUtf8(PQresultErrorMessage(r)).simplified());
    for (int i = 0; ok && i < PQntuples(r); ++i) *from << whose(r, i, machines);
    PQclear(r);
    return ok;
}

// What a statement waits for and whose sessions hold it, as DbFailure::locked names them: none where `from` is empty.
struct LockHeld {
    QStringList what, from;
    DbFailure::Machines machines;
};

// What the statement of the backend `pid` waits for and whose sessions hold it, asked on `m`.
static LockHeld waitingFor(PGconn* m, int pid)
{
    const QByteArray p = QByteArray::number(pid);
    const char* vals[] = {p.constData()};
    // A shared catalogue of the server's (the relations of the maintenance database) or a database; a row's lock names
    // none.
    PGresult* r = Waited::params(m,
                                 "SELECT DISTINCT c.relname, d.datname FROM pg_locks l "
                                 "LEFT JOIN pg_class c ON c.oid = l.relation "
                                 "LEFT JOIN pg_database d ON l.locktype = 'object' AND "
                                 "l.classid = 'pg_database'::regclass AND d.oid = l.objid "
                                 "WHERE l.pid = $1::int AND NOT l.granted",
                                 1, nullptr, vals, nullptr, nullptr, 0);
    QStringList what, from;
    DbFailure::Machines machines;
    for (int i = 0; PQresultStatus(r) == PGRES_TUPLES_OK && i < PQntuples(r); ++i) {
        if (!PQgetisnull(r, i, 0))
            what << QStringLiteral("数据库服务器的系统表 ") + QString::fromUtf8(PQgetvalue(r, i, 0));
        else if (!PQgetisnull(r, i, 1))
            what << QStringLiteral("数据库 ") + QString::fromUtf8(PQgetvalue(r, i, 1));
    }
    PQclear(r);
    const QByteArray sql = QByteArray("SELECT ") + kWhose + " FROM pg_stat_activity, " + kProgramPlace +
                           " WHERE pg_stat_activity.pid = ANY(pg_blocking_pids($1::int)) GROUP BY 1, 2, 3, 5 "
                           "ORDER BY 1, 2, 3";
    r = Waited::params(m, sql.constData(), 1, nullptr, vals, nullptr, nullptr, 0);
    for (int i = 0; PQresultStatus(r) == PGRES_TUPLES_OK && i < PQntuples(r); ++i) from << whose(r, i, &machines);
    PQclear(r);
    if (from.isEmpty()) return {};
    return {what.isEmpty() ? QStringList{QStringLiteral("数据库服务器上的数据")} : what, from, machines};
}

const Db::ConnectsAside* handConnectsTo(const Db::ConnectsAside* aside)
{
    return std::exchange(t_connects, aside);
}

PGresult* execWatched(PGconn* c, const QByteArray& sql, QString* locked)
{
    if (!PQsendQuery(c, sql.constData())) return PQgetResult(c);
    // A statement that has not answered after a moment is looked at from aside: a wait for a lock shows there with
    // the sessions that hold it, which are gone from the server's view once the lock timeout ends the wait.
    std::unique_ptr<Handle> side;
    QElapsedTimer waited;
    waited.start();
    qint64 look = 100;
    LockHeld told;
    // To the answer, or with `until` (not negative) to that many milliseconds: false where the time ran out first.
    // `tell`, where given, is told of each lock the looks see.
    const auto watch = [&](qint64 until, const Db::Tell& tell) {
        while (PQisBusy(c)) {
            const qint64 next = until < 0 ? look : std::min(look, until);
            pollfd answer{PQsocket(c), POLLIN, 0};
            const int ready = poll(&answer, 1, int(std::max<qint64>(0, next - waited.elapsed())));
            if (ready > 0 && !PQconsumeInput(c)) return true;
            if (ready != 0) continue;
            if (until >= 0 && waited.elapsed() >= until) return false;
            if (waited.elapsed() < look) continue;
            look += 1000;
            QString ignored;
            if (!side) side = maintenance(&ignored);
            if (!side) continue;
            const LockHeld seen = waitingFor(side->conn, PQbackendPID(c));
            if (seen.from.isEmpty()) continue;
            if (locked) *locked = DbFailure::locked(seen.what, seen.from, seen.machines);
            if (tell && (seen.what != told.what || seen.from != told.from))
                tell({Db::Awaited::For::Lock, seen.what, seen.from});
            told = seen;
        }
        return true;
    };
    // Where this thread's waits are shown, the looks go aside with the rest of the wait: one meets a server gone silent
    // as the statement does.
    if (!DbInternal::waitsShown())
        watch(-1, {});
    else if (!watch(look, {}))
        Db::showWait([&](const Db::Tell& tell) { watch(-1, tell); },
                     int(std::max<qint64>(0, Db::kAnswerMomentMs - waited.elapsed())));
    PGresult* last = nullptr;
    while (PGresult* r = PQgetResult(c)) {
        PQclear(last);
        last = r;
    }
    return last;
}

// After a failure for other sessions on one of `databases`: the words that say whose they are, for the first that
// still has some (otherwise `error` stays as it is).
static void sayWhose(const QStringList& databases, QString* error)
{
    QString ignored;
    std::unique_ptr<Handle> m = maintenance(&ignored);
    for (const QString& database : databases) {
        QStringList from;
        DbFailure::Machines machines;
        if (!m || !sessionsOn(m->conn, database, false, &from, &machines)) return;
        if (from.isEmpty()) continue;
        if (error) *error = DbFailure::inUse(database, from, machines);
        return;
    }
}

// A statement on the maintenance connection that needs `database` to itself.
static bool maintainAlone(const QString& sql, const QString& database, QString* error)
{
    Failure kind = Failure::None;
    if (maintain(sql, error, &kind)) return true;
    if (kind == Failure::InUse) sayWhose({database}, error);
    return false;
}

// Closes the kept connections to one database (it is about to be renamed, dropped or copied).
static void release(const QString& database)
{
    QMutexLocker lock(&idlePool().mutex);
    auto& hs = idlePool().handles;
    for (size_t i = hs.size(); i-- > 0;)
        if (hs[i]->database == database) hs.erase(hs.begin() + qsizetype(i));
}

std::unique_ptr<Session> create(const QString& database, QString* error)
{
    // Byte order and ASCII-only case folding, as the embedded engine compares and sorts text.
    if (!maintain("CREATE DATABASE \"" + database +
                      "\" TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' "
                      "LC_CTYPE 'C'",
                  error))
        return nullptr;
    std::unique_ptr<Handle> h = connect(database, error);
    if (h) {
        PGresult* r = Waited::exec(h->conn, DbDialect::serverFunctions().toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok && error)
            *error = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)
                                           ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)
                                           : PQerrorMessage(h->conn))
                         .trimmed();
        PQclear(r);
        if (ok) {
            auto s = std::make_unique<ServerSession>(std::move(h));
            s->spoil();
            return s;
        }
    }
    h.reset();
    QString ignored;
    maintain("DROP DATABASE IF EXISTS \"" + database + "\" WITH (FORCE)", &ignored);
    return nullptr;
}

bool identity(const QString& database, quint32* id)
{
    *id = 0;
    QString error;
    std::unique_ptr<Handle> m = maintenance(&error);
    if (!m) return false;
    const QByteArray d = database.toUtf8();
    const char* vals[] = {d.constData()};
    PGresult* r = Waited::params(m->conn, "SELECT oid FROM pg_database WHERE datname = $1", 1, nullptr, vals, nullptr,
                                 nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    *id = ok && PQntuples(r) == 1 ? QByteArray(PQgetvalue(r, 0, 0)).toUInt() : 0;
    PQclear(r);
    return ok;
}

bool exists(const QString& database)
{
    quint32 id = 0;
    return identity(database, &id) && id != 0;
}

QStringList namesStartingWith(const QString& prefix)
{
    QString error;
    std::unique_ptr<Handle> m = maintenance(&error);
    if (!m) return {};
    QString pattern = prefix;
    pattern.replace('!', "!!").replace('%', "!%").replace('_', "!_");
    const QByteArray p = (pattern + '%').toUtf8();
    const char* vals[] = {p.constData()};
    PGresult* r = Waited::params(m->conn, "SELECT datname FROM pg_database WHERE datname LIKE $1 ESCAPE '!' ORDER BY 1",
                                 1, nullptr, vals, nullptr, nullptr, 0);
    QStringList out;
    if (PQresultStatus(r) == PGRES_TUPLES_OK)
        for (int i = 0; i < PQntuples(r); ++i) out << QString::fromUtf8(PQgetvalue(r, i, 0));
    PQclear(r);
    return out;
}

bool rename(const QString& from, const QString& to, QString* error)
{
    release(from);
    return maintainAlone("ALTER DATABASE \"" + from + "\" RENAME TO \"" + to + '"', from, error);
}

// Statements on the maintenance connection in one transaction, after `before` has run in it: all or none, or where
// the answer to the COMMIT (`keep`) was lost with the connection, unknown. `kind`, where given, is told what a failed
// statement's failure was.
static Commit together(const QByteArrayList& statements, const std::function<bool(PGconn*)>& before, bool keep,
                       QString* error, Failure* kind = nullptr)
{
    std::unique_ptr<Handle> m = maintenance(error);
    if (!m) return Commit::Failed;
    const auto run = [&](const QByteArray& sql) {
        QString locked;
        PGresult* r = execWatched(m->conn, sql, &locked);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const Failure failed = ok ? Failure::None : failureOn(m->conn, r);
        if (kind && !ok) *kind = failed;
        const QString words = ok ? QString()
                                 : failureWords(QString::fromUtf8(sql.left(40)), failed,
                                                QString::fromUtf8(PQresultErrorMessage(r)).trimmed());
        if (!ok && error) *error = failed == Failure::Busy && !locked.isEmpty() ? locked : words;
        PQclear(r);
        return ok;
    };
    // Its statements follow each other without a wait, and while it is open (a rename done) no connection to the
    // databases it renames can be made: a transaction its workstation left, gone from the network, is ended by the
    // server within moments.
    if (!run("BEGIN; SET LOCAL idle_in_transaction_session_timeout = " +
             QByteArray::number(kDeadPeerSeconds / 3 * 1000)))
        return Commit::Failed;
    bool ok = before(m->conn);
    for (const QByteArray& sql : statements) ok = ok && run(sql);
    // A failed statement ends the transaction unapplied; the connection closes with it.
    if (!ok || !keep) return ok && run("ROLLBACK") ? Commit::Done : Commit::Failed;
    const CommitDrop drop = std::exchange(g_renamesDrop, CommitDrop::None);
    if (const std::function<void()> hook = std::exchange(g_beforeRenamesCommit, {})) hook();
    if (drop == CommitDrop::BeforeCommit) {
        QString ignored;
        std::unique_ptr<Handle> side = maintenance(&ignored);
        const QByteArray pid = QByteArray::number(PQbackendPID(m->conn));
        const char* vals[] = {pid.constData()};
        if (side)
            PQclear(Waited::params(side->conn, "SELECT pg_terminate_backend(CAST($1 AS integer), 5000)", 1, nullptr,
                                   vals, nullptr, nullptr, 0));
    }
    const bool committed = run("COMMIT");
    if (committed && drop != CommitDrop::AfterCommit) return Commit::Done;
    if (!committed && PQstatus(m->conn) == CONNECTION_OK) return Commit::Failed;
    // The server had the COMMIT when the connection broke: it may have applied every statement, or none.
    Log::write("database server: the connection broke before the answer to COMMIT came");
    if (error) *error = DbFailure::cause(Connection::Failure::Unknown);
    return Commit::Unknown;
}

Commit renameTogether(const QList<QPair<QString, QString>>& fromTo, const QList<QPair<QString, QString>>& setUps,
                      QString* error)
{
    QByteArrayList renames;
    QStringList renamed;
    for (const auto& [from, to] : fromTo) {
        release(from);
        renames << ("ALTER DATABASE \"" + from + "\" RENAME TO \"" + to + '"').toUtf8();
        renamed << from;
    }
    Failure kind = Failure::None;
    const Commit c = together(
        renames,
        [&](PGconn* c) {
            for (const auto& [from, to] : setUps)
                if (!SetUp::carry(c, from, to, false, error)) return false;
            return true;
        },
        true, error, &kind);
    if (c == Commit::Failed && kind == Failure::InUse) sayWhose(renamed, error);
    return c;
}

// A refusal at a run's start is the end of its message: a sentence of its own.
static bool refusedAtStart(QString* error)
{
    if (error) *error += QStringLiteral("。");
    return false;
}

bool setUpCarries(const QString& database, QString* error)
{
    return together(
               {}, [&](PGconn* c) { return SetUp::carry(c, database, database, true, error); }, false, error) ==
               Commit::Done ||
           refusedAtStart(error);
}

bool copy(const QString& from, const QString& to, QString* error)
{
    release(from);
    // A file copy of a small database is quicker than logging each of its pages.
    return maintainAlone("CREATE DATABASE \"" + to + "\" TEMPLATE \"" + from + "\" STRATEGY FILE_COPY", from, error);
}

bool drop(const QString& database, QString* error, const Db::Waiting& waiting)
{
    release(database);
    const QString sql = "DROP DATABASE IF EXISTS \"" + database + "\" WITH (FORCE)";
    if (maintain(sql, error)) return true;
    // FORCE ends the sessions the program's role may end. Another (the server's autovacuum worker on a work a killed
    // run left, a superuser's) mostly goes by itself within moments: waited for, then the drop tried once more. A
    // drop refused with no session on the database is refused for another reason.
    QString ignored;
    std::unique_ptr<Handle> m = maintenance(&ignored);
    QStringList from;
    DbFailure::Machines machines;
    if (!m || !sessionsOn(m->conn, database, true, &from, &machines) || from.isEmpty()) return false;
    Log::write("database server: " + database +
               ": waiting for a session the program's role may not end: " + from.join(", "));
    if (waiting) waiting(database, from);
    QElapsedTimer waited;
    waited.start();
    while (!from.isEmpty() && waited.elapsed() < 10000) {
        QThread::msleep(100);
        from.clear();
        machines = {};
        if (!sessionsOn(m->conn, database, true, &from, &machines)) break;
    }
    m.reset();
    if (maintain(sql, error)) return true;
    if (!from.isEmpty() && error) *error = DbFailure::inUse(database, from, machines);
    return false;
}

bool alone(const QString& database, QString* error)
{
    std::unique_ptr<Handle> m = maintenance(error);
    if (!m) return refusedAtStart(error);
    QStringList from;
    DbFailure::Machines machines;
    if (!sessionsOn(m->conn, database, false, &from, &machines)) {
        if (error)
            *error = DbFailure::cause(PQstatus(m->conn) == CONNECTION_OK ? Connection::Failure::Error
                                                                         : Connection::Failure::Lost);
        return refusedAtStart(error);
    }
    if (from.isEmpty()) return true;
    Log::write("database server: " + database + " is in use by other sessions: " + from.join(", "));
    if (error) *error = DbFailure::inUse(database, from, machines);
    return refusedAtStart(error);
}

// Where the connection `c` reached its server, as a connection string's host, address and port: a name stays the host,
// for a certificate's check (verify-full) and the password file, beside the address it was reached at.
static QByteArray placeOf(PGconn* c)
{
    const std::pair<const char*, const char*> fields[] = {
        {"host", PQhost(c)}, {"hostaddr", PQhostaddr(c)}, {"port", PQport(c)}};
    QStringList parts;
    for (const auto& [key, v] : fields)
        if (v && *v) parts << conninfoPair(key, QString::fromUtf8(v));
    return parts.join(' ').toUtf8();
}

// One of the server's tools, with the database's connection parameters (the program's own, no password among them,
// free of the statement timeout: a year's table takes seconds to dump or load); false when it fails, the tool's own
// words logged. A tool that writes the file `writes` and fails with no room left on its disk met a full disk; one that
// fails with the server out of reach afterwards lost its connection, one whose wait for a table's lock ended at its
// timeout met a lock. `paced`: the tool reads all the server sends at a pace of its own (conninfoFor). `first`, where
// given, runs before the tool on the program's own connection to the database, watched as whole-database work is.
static bool runTool(const char* tool, QStringList args, const QString& database, QString* error,
                    const QString& writes = QString(), bool paced = false, const QString& first = QString())
{
    QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (path.isEmpty()) {
        QStringList dirs;
        for (const QString& d : QDir(QStringLiteral("/usr/lib/postgresql"))
                                    .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
            dirs << QStringLiteral("/usr/lib/postgresql/") + d + QStringLiteral("/bin");
        path = QStandardPaths::findExecutable(QString::fromLatin1(tool), dirs);
    }
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("找不到数据库服务器的工具 ") + QString::fromLatin1(tool);
        return false;
    }
    // The tool goes where the program's own connection goes: to the place of a list that answered, a place ahead of
    // it that did not answer waited for once, not by every tool, and down the list where that place does not answer.
    QByteArray place;
    {
        std::unique_ptr<Handle> h = connect(database, error, nullptr, true);
        if (!h || (!first.isEmpty() && !watched(h->conn, first, error))) return false;
        place = placeOf(h->conn);
    }
    args << QStringLiteral("--dbname=") + QString::fromUtf8(conninfoFor(database, true, paced) + ' ' + place);
    QProcess p;
    p.start(path, args);
    const bool ok = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok) {
        const QString said = QString::fromUtf8(p.readAllStandardError()).trimmed();
        const bool full = !writes.isEmpty() && QStorageInfo(QFileInfo(writes).absolutePath()).bytesAvailable() == 0;
        QString ignored;
        Failure reach = Failure::Lost;
        const Failure kind = full                                         ? Failure::Full
                             : !maintenance(&ignored, &reach)             ? reach
                             : said.contains(QLatin1String("LOCK TABLE")) ? Failure::Busy
                                                                          : Failure::Error;
        const QString words = failureWords(QString::fromLatin1(tool), kind, said.isEmpty() ? p.errorString() : said);
        if (error) *error = words;
    }
    return ok;
}

bool dump(const QString& database, const QString& file, QString* error)
{
    // The tool reads every table under a share lock, which it would wait for as long as another session holds one
    // against readers, without a word: the program takes the same locks first, watched, so that such a lock is said
    // after the lock timeout as whole-database work says it, and the tool waits no longer for one taken meanwhile.
    // The commit tokens belong to the saves of this server's database, not to its data: a database loaded from the
    // file makes its own.
    static const QString everyTable = QStringLiteral(
        "DO $$DECLARE t regclass; BEGIN FOR t IN SELECT c.oid FROM pg_class c JOIN pg_namespace n ON "
        "n.oid = c.relnamespace WHERE c.relkind IN ('r', 'p') AND c.relpersistence <> 't' AND "
        "n.nspname NOT IN ('pg_catalog', 'information_schema') AND c.relname <> 'jxc_commits' ORDER BY c.oid "
        "LOOP EXECUTE 'LOCK TABLE ' || t || ' IN ACCESS SHARE MODE'; END LOOP; END$$");
    return runTool("pg_dump",
                   {QStringLiteral("--format=custom"), QStringLiteral("--no-owner"),
                    QStringLiteral("--lock-wait-timeout=%1").arg(lockTimeoutMs()),
                    QStringLiteral("--exclude-table=jxc_commits"), QStringLiteral("--file=") + file},
                   database, error, file, true, everyTable);
}

bool load(const QString& file, const QString& database, QString* error)
{
    if (!maintain("CREATE DATABASE \"" + database + "\" TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'",
                  error))
        return false;
    if (runTool("pg_restore",
                {QStringLiteral("--no-owner"), QStringLiteral("--exit-on-error"),
                 QStringLiteral("--single-transaction"), file},
                database, error)) {
        // An archive brings no statistics: without them the server plans the first reports as if every table
        // were empty. Vacuumed, its rows are marked visible to all, so that the reports read the lines' covering
        // indexes alone from the start rather than once the server's autovacuum has come by.
        // The data is complete either way; the server's own autovacuum catches up when this fails.
        QString why;
        std::unique_ptr<Handle> h = connect(database, &why, nullptr, true);
        PGresult* r = h ? Waited::exec(h->conn, "VACUUM (ANALYZE)") : nullptr;
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            Log::write("statistics of a loaded database not gathered: " + database + ": " +
                       (h ? QString::fromUtf8(PQerrorMessage(h->conn)).trimmed() : why));
        PQclear(r);
        return true;
    }
    QString ignored;
    drop(database, &ignored);
    return false;
}

void closeIdle()
{
    QMutexLocker lock(&idlePool().mutex);
    idlePool().handles.clear();
}

std::shared_ptr<void> holdLock(const QString& name, Failure* failure)
{
    *failure = Failure::Lost;
    QString error;
    std::unique_ptr<Handle> m = maintenance(&error, failure);
    if (!m) return nullptr;
    // The same key for every workstation that names the lock alike.
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
    qint64 key = 0;
    std::memcpy(&key, digest.constData(), sizeof key);
    const QByteArray k = QByteArray::number(key);
    const char* vals[] = {k.constData()};
    PGresult* r = Waited::params(m->conn, "SELECT pg_advisory_lock($1::bigint)", 1, nullptr, vals, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    *failure = ok ? Failure::None : failureOn(m->conn, r);
    if (!ok && *failure != Failure::Busy)
        Log::write("database server: lock not taken: " + QString::fromUtf8(PQerrorMessage(m->conn)).simplified());
    PQclear(r);
    if (!ok) return nullptr;
    return std::shared_ptr<Handle>(std::move(m));
}

bool endSessions(const std::function<bool(const QString& database)>& named, QString* error)
{
    std::unique_ptr<Handle> m = maintenance(error);
    if (!m) return false;
    const auto failed = [&](PGresult* r) {
        const QString why = QString::fromUtf8(PQresultErrorMessage(r)).simplified();
        Log::write("database server: sessions not ended: " + why);
        if (error) *error = QStringLiteral("数据库服务器上有会话无法结束");
        PQclear(r);
        return false;
    };
    PGresult* r = Waited::exec(m->conn,
                               "SELECT pid, datname, query FROM pg_stat_activity WHERE pid <> pg_backend_pid() "
                               "AND backend_type = 'client backend' AND datname IS NOT NULL");
    if (PQresultStatus(r) != PGRES_TUPLES_OK) return failed(r);
    // The program names every database it makes, renames or drops as a quoted identifier.
    static const QRegularExpression quoted(QStringLiteral("\"((?:[^\"]|\"\")+)\""));
    QByteArrayList pids;
    for (int i = 0; i < PQntuples(r); ++i) {
        bool hit = named(QString::fromUtf8(PQgetvalue(r, i, 1)));
        for (auto it = quoted.globalMatch(QString::fromUtf8(PQgetvalue(r, i, 2))); !hit && it.hasNext();)
            hit = named(it.next().captured(1).replace(QLatin1String("\"\""), QLatin1String("\"")));
        if (hit) pids << QByteArray(PQgetvalue(r, i, 0));
    }
    PQclear(r);
    if (pids.isEmpty()) return true;
    Log::write("database server: ending the sessions of a stopped command: " + QString::fromLatin1(pids.join(',')));
    const QByteArray list = '{' + pids.join(',') + '}';
    const char* vals[] = {list.constData()};
    // Each waited for up to ten seconds; a copy the server is making stops at its next file.
    r = Waited::params(m->conn, "SELECT count(pg_terminate_backend(p, 10000)) FROM unnest($1::int[]) p", 1, nullptr,
                       vals, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) return failed(r);
    PQclear(r);
    r = Waited::params(m->conn, "SELECT count(*) FROM pg_stat_activity WHERE pid = ANY($1::int[])", 1, nullptr, vals,
                       nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) return failed(r);
    const bool gone = QByteArray(PQgetvalue(r, 0, 0)) == "0";
    PQclear(r);
    if (!gone && error) *error = QStringLiteral("数据库服务器上有会话无法结束");
    return gone;
}

}  // namespace DbEngine::Server

namespace DbTest {
void dropNextCommit(CommitDrop how)
{
    DbEngine::Server::g_commitDrop = how;
}
void dropNextRenames(CommitDrop how)
{
    DbEngine::Server::g_renamesDrop = how;
}
void beforeNextRenamesCommit(const std::function<void()>& hook)
{
    DbEngine::Server::g_beforeRenamesCommit = hook;
}
}  // namespace DbTest
