#pragma once
// The engine behind the data layer: the embedded files (SQLCipher) or a server (PostgreSQL), one interface.
// Only the data layer's own sources include this; the rest of the program sees Connection and Recordset.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "core/db.h"

struct sqlite3;
typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace DbEngine {

// How a parameter is bound, by its QVariant type (any other type binds as text).
enum class ValueKind { Null, Bool, Whole, Real, Date, DateTime, Bytes, Text };
inline ValueKind kindOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return ValueKind::Null;
    switch (v.typeId()) {
        case QMetaType::Bool:
            return ValueKind::Bool;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return ValueKind::Whole;
        case QMetaType::Double:
        case QMetaType::Float:
            return ValueKind::Real;
        case QMetaType::QDate:
            return ValueKind::Date;
        case QMetaType::QDateTime:
            return ValueKind::DateTime;
        case QMetaType::QByteArray:
            return ValueKind::Bytes;
        default:
            return ValueKind::Text;
    }
}

// The text a value of kind Text binds as, on either engine. A NUL (pasted from another program; no one types it or
// sees it) is left out rather than refused: the server's text cannot hold one, and libpq would end the value at it,
// losing what follows, while the files would keep it whole. So both hold every character the clerk sees.
inline QString boundText(const QVariant& v)
{
    QString s = v.toString();
    s.remove(QChar(0));
    return s;
}

// What kind of failure the last statement met.
enum class Failure {
    None,
    Error,      // anything else
    Busy,       // a lock held by another connection past the wait
    Retry,      // deadlock or serialization failure: the transaction is lost, running it again may succeed
    Duplicate,  // a unique index refused the row
    Gone,       // a statement that must change a row changed none (Session::queueChanging)
    Lost,       // the connection to the server broke: an open transaction is gone with it
    Full,       // no room on the disk for what the statement writes
    Damaged,    // the database file is damaged, or is no database
    Cancelled,  // the statement was cancelled: by the server (its statement timeout, an administrator) or by the
                // program (Session::cancel)
    InUse,      // a whole database to itself (its copy, its rename) while other sessions are connected to it
    NoSlot,     // the server had no free connection for a new one (its max_connections taken)
};

// What a failure of whole-database work (a copy, an archive) tells the caller: the data layer's words by the kind,
// the engine's own text logged under `where`.
QString failureWords(const QString& where, Failure kind, const QString& engineText);

// How a COMMIT ended. Unknown: the connection broke before the answer came, and a new connection could not learn
// whether the server had committed.
enum class Commit { Done, Failed, Unknown };

// State of the session's transaction.
enum class Txn { None, Open, Failed };

// A statement and its parameters, for the statements run together.
struct Statement {
    QString sql;
    QVariantList params;
};

// What the sessions of this process have sent: statements, and the times a statement waited for the server's answer
// (a round trip; on the embedded engine every statement counts as one, as nothing leaves the process), counted by
// every thread that runs statements (a report's slices read side by side).
struct Traffic {
    std::atomic<quint64> statements = 0;
    std::atomic<quint64> roundTrips = 0;
};
Traffic& traffic();

// The rows of a statement that has run, read one at a time.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual int columnCount() const = 0;
    virtual QString columnName(int i) const = 0;
    // The base table and column a result column reads unchanged; empty for an expression.
    virtual QString columnTable(int i) const = 0;
    virtual QString columnOrigin(int i) const = 0;
    // Moves to the next row; false at the end and on a failure (Session::failure tells which).
    virtual bool next() = 0;
    virtual bool isNull(int i) const = 0;
    virtual QVariant value(int i) const = 0;
    virtual QString text(int i) const = 0;   // Null gives ""
    virtual double number(int i) const = 0;  // Null or text that is no number gives 0
    // The text of a text or integer value as UTF-8 bytes, valid until the next row; a null view for Null and for
    // other kinds. Large fills read texts through it without making a string.
    virtual QByteArrayView utf8(int i) const = 0;
};

class Session {
public:
    virtual ~Session() = default;
    // Runs one statement written in the shared dialect with its parameters ("?" markers). Null on failure.
    virtual std::unique_ptr<Cursor> run(const QString& sql, const QVariantList& params) = 0;
    // Several statements without parameters (set-up scripts).
    virtual bool script(const QString& sql) = 0;
    // An action statement whose outcome is not read. Inside a transaction the server's session keeps it and sends it
    // with the next statement that is run (or the commit), in one round trip, and the first failure among them is
    // that statement's; the embedded engine, and the server outside a transaction, run it at once. False when it
    // failed, or could not be prepared.
    virtual bool queue(const QString& sql, const QVariantList& params) = 0;
    // As queue(), for a statement that must change a row: where it changes none it fails, and the transaction with it
    // (on the server when it runs).
    virtual bool queueChanging(const QString& sql, const QVariantList& params) = 0;
    // Queries run together, after what is queued (on the server in one round trip). Their cursors, in order; empty
    // when one of them, or a statement queued before, failed. Only a session that `batches` runs them together;
    // the caller reads the others' one at a time.
    virtual bool batches() const { return false; }
    virtual std::vector<std::unique_ptr<Cursor>> runAll(const std::vector<Statement>&) { return {}; }
    // A query whose rows are handed on as they arrive rather than held all at once; nothing else may run on the
    // session until the cursor is gone.
    virtual std::unique_ptr<Cursor> stream(const QString& sql, const QVariantList& params) { return run(sql, params); }
    // Brings the planner's statistics up to date with the data.
    virtual bool analyze() = 0;
    // Starts a save: the embedded engine takes its write lock at once; the server a lock on the whole
    // database, shared among the saves that lock their rows themselves (`rowLocking`). `unbounded`: its statements,
    // the wait for that lock included, run free of a statement timeout the server is set to.
    virtual bool begin(bool rowLocking, bool unbounded) = 0;
    virtual Txn txn() const = 0;
    // Ends the transaction begun by begin(). On the server a COMMIT whose answer the connection's break kept away
    // is settled on a new connection: Done or Failed as the server decided, Unknown when it cannot be asked.
    virtual Commit commit() = 0;
    // A session that `batches`: the COMMIT with the queries read last, which run just before it in its round trip;
    // their cursors are handed back when it is Done.
    virtual Commit commitWith(const std::vector<Statement>&, std::vector<std::unique_ptr<Cursor>>*)
    {
        return Commit::Failed;
    }
    virtual int changes() const = 0;
    virtual qint64 lastInsertId() const = 0;
    virtual QString error() const = 0;
    virtual Failure failure() const = 0;
    // Real columns of a table, lower-case; empty when there is no such table.
    virtual QStringList columns(const QString& table) = 0;
    // The table's integer key column, or empty.
    virtual QString keyColumn(const QString& table) = 0;
    // Locks the rows of `table` with these ids, in id order, until the transaction ends; `withNext`: queued.
    virtual bool lockRows(const QString& table, const QList<qint64>& ids, bool withNext) = 0;
    // Serializes transactions that name the same key, until the transaction ends, each key in the order given;
    // `withNext`: queued.
    virtual bool lockKeys(const QStringList& keys, bool withNext) = 0;
    // The keys `table`'s integer key hands out next follow the highest of `last` and the keys it holds.
    virtual bool continueKeys(const QString& table, qint64 last) = 0;
    // Keeps the session from being handed on after it closes (a statement changed a setting of it).
    virtual void spoil() = 0;
    // From another thread: ends the statement running now (a wait for a lock included) as Cancelled. The session is
    // not handed on after it closes; a statement run after it may still run.
    virtual void cancel() = 0;
    // The session's page cache one of `n` that share one large read's (the embedded engine's; the server's memory is
    // the server's).
    virtual void shareCache(int /*n*/) {}
    virtual qint64 cachedBytes() const { return 0; }
    virtual QString where() const = 0;  // the file or database, for messages and the log
    virtual bool onServer() const { return false; }
};

// Opens the database a connection string names; never creates one. Null on failure, with the reason.
// `kind`, where given, is told why none was opened.
std::unique_ptr<Session> open(const QString& connStr, QString* error, Connection::Reads reads, Failure* kind = nullptr);
// Makes a new, empty database for the creation code; fails when it exists.
std::unique_ptr<Session> create(const QString& connStr, QString* error);
// Closes the sessions kept for reuse.
void closeIdle();

// The embedded engine: databases are files, named by their full path.
namespace Embedded {
// `kind`, where given, is told why none was opened: Busy where another connection or program holds the file (its
// lock not had within the busy timeout), else Error.
std::unique_ptr<Session> open(const QString& path, QString* error, Connection::Reads reads, Failure* kind = nullptr);
// The file the descriptor `fd` holds, read only and as it is (nothing of a journal beside any name of it).
std::unique_ptr<Session> openHeld(int fd, QString* error);
// What the engine sets on each handle it opens after the key (the program's functions, the page cache of `reads`),
// for a handle of the engine's API opened beside it.
void tune(sqlite3* db, Connection::Reads reads = Connection::Reads::Small);
std::unique_ptr<Session> create(const QString& path, QString* error);
// A consistent copy of a file that others may be using (the engine's online backup, so that what is still in
// its journal is copied too), under the same key, into `to`, which must not exist. `error` in the data layer's words.
bool backup(const QString& from, const QString& to, QString* error);
void closeIdle();
}  // namespace Embedded

// The server engine: databases are named on the server.
namespace Server {
// How long a connection waits for a server gone silent on the network before it is told lost, in seconds.
inline constexpr int kDeadPeerSeconds = 60;
// The kind of failure of the server's error code (SQLSTATE) `state`.
Failure failureOf(const char* state);
// `kind`, where given, is told why none was opened: Lost, or NoSlot.
std::unique_ptr<Session> open(const QString& database, QString* error, Failure* kind = nullptr);
std::unique_ptr<Session> create(const QString& database, QString* error);
bool exists(const QString& database);
// pg_database's oid of `database`, 0 where there is none; false where the server could not be asked.
bool identity(const QString& database, quint32* id);
bool rename(const QString& from, const QString& to, QString* error);
// Renames in one transaction, in the order given: all or none. Before them, in the same transaction, each database of
// `setUps` (from, to) gives its set-up to the other (SetUp::carry). Unknown: the answer to the COMMIT was lost.
Commit renameTogether(const QList<QPair<QString, QString>>& fromTo, const QList<QPair<QString, QString>>& setUps,
                      QString* error);
// Whether the program's role may give `database`'s set-up to a database it makes: tried on it and undone.
bool setUpCarries(const QString& database, QString* error);
bool copy(const QString& from, const QString& to, QString* error);
bool drop(const QString& database, QString* error, const Db::Waiting& waiting = {});
// Whether no session of another program is connected to `database` (Db::alone).
bool alone(const QString& database, QString* error);
// Runs `sql` on `conn` as PQexec does (the last result, the caller's to clear). Where it waits for a lock, `locked`
// gets what it waits for and whose sessions hold it, in DbFailure::locked's words: a lock timeout's, once the server no
// longer shows them. Where this thread's waits are shown (Db::WaitsShown), the rest of a wait past a moment is shown,
// the lock told as it is seen.
PGresult* execWatched(PGconn* conn, const QByteArray& sql, QString* locked);
// Where the connections this thread makes are made (Db::ConnectsAside), null for here: the one before.
const Db::ConnectsAside* handConnectsTo(const Db::ConnectsAside* aside);
// The databases whose names start with `prefix`.
QStringList namesStartingWith(const QString& prefix);
// The server's own tools: a database written to a file (its custom archive format), and such a file read
// into a new database made for it, which is dropped again when the file cannot be read completely.
bool dump(const QString& database, const QString& file, QString* error);
bool load(const QString& file, const QString& database, QString* error);
// "host:port/database" as libpq resolves them (settings, then its environment and defaults).
QString location(const QString& database);
// libpq's connection string of the program's connections to `database`: the settings and the session's options.
QByteArray conninfo(const QString& database);
void closeIdle();
// An advisory lock of the maintenance database named after `name`, held by a session of its own until the
// pointer goes; waits for another holder up to the lock timeout (a statement timeout of the server's does not cut the
// wait short). Null when it was not had: `failure` Busy when another session kept it, Lost when the server is out of
// reach, else what ended the wait (Cancelled: an administrator cancelled it).
std::shared_ptr<void> holdLock(const QString& name, Failure* failure);
// Ends every other session connected to a database `named` picks, or running (or last run) a statement that
// names one, and waits until they are gone. False when one could not be ended.
bool endSessions(const std::function<bool(const QString& database)>& named, QString* error);
}  // namespace Server

}  // namespace DbEngine
