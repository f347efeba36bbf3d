#pragma once
// The data layer: connections to the program's database files, statements with bound parameters,
// transactions, and updatable recordsets with an optimistic check.
//
// Parameters are positional ("?") and typed by their QVariant: QString text, integers and double numbers,
// QDate/QDateTime stored as ISO text, bool as 1/0, an invalid QVariant as Null.
//
// Every connection also knows iif(c,a,b), len(s), mid(s,start[,n]), ucase(s), lcase(s), nz(v[,d]) and
// format(number, pattern); "left"(s,n) and "right"(s,n) exist too, but LEFT and RIGHT are words of the SQL
// grammar, so their names must be quoted (or write substr(s,1,n) and substr(s,-n)).
#include <QStringList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace DbEngine {
class Session;
class Cursor;
}  // namespace DbEngine
class Recordset;
class RowReader;
class Connection;
using RecordsetPtr = std::shared_ptr<Recordset>;
using ConnectionPtr = std::shared_ptr<Connection>;

// ---- connection strings ----
// "Data Source=<full path>" for a file, "Database=<name>" for the server's database that stands for a file of
// the data folder when the installation's [Database] Engine is postgresql (the advertisement databases stay
// files). The key and any password are applied when a connection opens, never carried in the text.
QString ConnStr_Main();                         // the working database named by the login context's DataName
QString ConnStr_Account();                      // data/Account.mdb
QString ConnStr_AdDb();                         // this month's advertisement database (even month: Korvan_jxc0.mdb)
QString ConnStr_File(const QString& fileName);  // any file of the data folder
QString ConnStr_Path(const QString& fullPath);
// A database file of the embedded engine at `fullPath`, whatever engine the installation's databases are on (a
// backup of a single PC read on a server's workstation).
QString ConnStr_FileAt(const QString& fullPath);

// On the server each database is "<prefix>_<file name without extension, in lower case>", the prefix being the
// installation's [Database] Prefix ("jxc" when empty). The longest file name the program gives a database there is
// a work of an administration command (commandrun.cpp keeps to it): the business database's, "_", a tag of up to
// nine letters and a process number of up to seven digits.
namespace ServerNames {
inline constexpr int kLimit = 63;  // the server's longest name
inline constexpr int kLongestTag = 9, kProcessDigits = 7;
inline constexpr int kLongestBase = 13 + 1 + kLongestTag + kProcessDigits;  // "quillondb_bzb_" ...
inline constexpr int kLongestPrefix = kLimit - 1 - kLongestBase;
// Why the installation's prefix cannot name its databases: taken is only one that the names keep as it is (a-z,
// digits, "_", up to kLongestPrefix), so that no two installations meet in one name and no name is cut. Empty when
// it can, and for an installation on the files. Said at the start, before anything reaches the server.
QString prefixRefusal();
}  // namespace ServerNames

// The raw database key, derived once per process from the installation's password setting.
namespace DbKey {
// The password of the database files, in a group of its own in jxc.ini: [Database] holds the server's connection
// settings, which never name a password. Settings files of earlier versions hold it as [Database] Password, which is
// read while the new place is empty.
inline const char* kSetting = "FileKey/Password";
QString setting();
// Where this installation keeps it: kSetting, or "Database/Password" in a settings file of an earlier version.
QString settingKey();
QByteArray rawKeyHex();  // 64 hex digits
// The raw key a password setting gives: the current form (its own salt and a drawn secret) or the older one
// (a short password under a salt shared by every installation), which installations made before keep.
QByteArray fromPassword(const QString& setting);
// A password setting for a new installation: 160 random bits and a salt of its own, in the current form; empty
// when the system's random source fails.
QString newPasswordSetting();
// Opens the file at `path` with `keyHex` instead of the installation's key (a backup made by another
// installation), until forgotten.
void useFileKey(const QString& path, const QByteArray& keyHex);
void forgetFileKey(const QString& path);
// The key of the file at `path`: the advertisement databases (and the files their download makes on the way)
// have a key of their own, shared with the maker, so that it never has to be the business files' key.
QByteArray rawKeyHexFor(const QString& path);
void reset();  // after the password setting changed (tests)
}  // namespace DbKey

// The advertisement database files, by name ("Korvan_jxc0.mdb" for even months); a file whose name starts with
// one of them is kept and keyed as one.
namespace AdFiles {
QString name(int month);
bool isAdFile(const QString& path);
// Installation setting of the advertisement key (beside DbKey::kSetting; [Database] AdPassword in earlier settings
// files); when empty, the database password is used.
inline const char* kKeySetting = "FileKey/AdPassword";
}  // namespace AdFiles

// Databases as a whole, a file or the server's database alike.
namespace Db {
bool exists(const QString& connStr);
// What a database is, whatever its name: on a server the number the server gave it (pg_database's oid), which its
// renames keep and no other database has while it is there. 0 where no database has the name, and on the files; false
// where the server could not be asked.
bool identity(const QString& connStr, quint32* id);
// True when the connection string names a file (the embedded engine, or an advertisement database).
bool isFile(const QString& connStr);
// Copies a database to a name that is not taken: a file by the engine's online backup (others may go on using
// it); a server's database as a template, which the server refuses while another session is connected to it.
bool copy(const QString& fromConnStr, const QString& toConnStr, QString* error = nullptr);
// Gives a complete database its final name; connections kept open on it are closed first.
bool rename(const QString& fromConnStr, const QString& toConnStr, QString* error = nullptr);
// Renames several server databases at once, in one transaction: all of them or none (files: false). Before the
// renames, in the same transaction, each pair of `setUps` gives the second database what the server's administrator
// set on the first: its owner, privileges, comment, its settings and those of roles in it (a database the program
// makes has none of them). False, nothing changed, where the program's role may not set them, with the reason; but
// where `unknown` is set, the answer to the COMMIT was lost with the connection, and the server may have made them all.
bool renameTogether(const QList<QPair<QString, QString>>& fromTo, QString* error = nullptr,
                    const QList<QPair<QString, QString>>& setUps = {}, bool* unknown = nullptr);
// Whether the program's role may give the set-up of `connStr`'s database to one that takes its place: tried on the
// database itself, and undone. False with the reason, a sentence of its own as a run's start ends with it. Files:
// true, they have none.
bool setUpCarries(const QString& connStr, QString* error = nullptr);
// A session that the program's role may not end (the server's autovacuum worker on a database a killed run made) is
// waited for up to ten seconds before the drop is refused, in words that name the database and where each session
// comes from (DbFailure::inUse). `waiting`, where given, is told once as the wait begins, with the database's name and
// the sessions.
using Waiting = std::function<void(const QString& database, const QStringList& sessions)>;
bool drop(const QString& connStr, QString* error = nullptr, const Waiting& waiting = {});
// Whether no session of another program (another workstation, a psql) is connected to the server's database, as its
// copy and its rename need: false with the words that say whose they are (DbFailure::inUse), a sentence of its own as
// setUpCarries's. This process's own connections do not count, nor the server's own workers, which it ends itself.
// Files, and a database that is not there: true.
bool alone(const QString& connStr, QString* error = nullptr);
// The databases whose names start with the name of `connStr` without its extension: files of the same folder
// (their journal files aside), or the server's databases. Connection strings; empty when the server is out of
// reach.
QStringList startingWith(const QString& connStr);
// A server's database written to a file of the server's archive format, and such a file read into a new
// database of that name (none is left when the file cannot be read completely). Files: false.
bool dump(const QString& connStr, const QString& filePath, QString* error = nullptr);
bool load(const QString& filePath, const QString& connStr, QString* error = nullptr);
// The file name or the server's database name, for messages.
QString nameOf(const QString& connStr);
// Connection::refreshStatistics on a connection of its own.
bool refreshStatistics(const QString& connStr, QString* error = nullptr);
// Statements this process has run, and the times it waited for a server's answer (every statement on the files).
struct Traffic {
    quint64 statements = 0;
    quint64 roundTrips = 0;
};
Traffic traffic();
// How often the calling thread has found the database server out of reach: a connection that could not be made, or
// one that broke. A window compares it before and after its reads (WindowReads) to tell whether they were whole.
quint64 timesUnreachable();
// How the start says the server out of reach as this process last found it: DbFailure::kUnreachable, or where the
// server answered, what it said: DbFailure::kNoSlot (no free connection), kRefused (the user or the password), kNoTls.
QString unreachableWords();
// Where the database lives, one text for every way of naming the place: the file's path with its folders'
// links resolved, or the server's host, port and database name.
QString location(const QString& connStr);
// The starts' turn at what the commands left (Admin::recoverAtStart), one start at a time across every workstation:
// a lock beside the commands' one (holdCommandLock, below), which a command does not take, so that a start holding its
// turn and finding the commands' lock taken knows a command runs. Waits for as long as another start holds it; null
// when the server is out of reach. On the files always taken.
std::shared_ptr<void> holdStartLock(const QString& connStr);
// Ends the server's sessions at work on a database `named` picks (given as a connection string): connected to it,
// or naming it in their statement, as a copy the server goes on making for a client that is gone. Waits until
// they are gone; false when one could not be ended. Files: nothing to end.
bool endSessionsOn(const std::function<bool(const QString& connStr)>& named, QString* error = nullptr);
// What a wait on the server is found waiting for: the server's answer (nothing more known), a lock another session
// holds (`what` is locked, `from` whose sessions hold it, as DbFailure::locked names them), or sessions on a database
// to drop that the program's role may not end (`what` the database, `from` the sessions).
struct Awaited {
    enum class For { Answer, Lock, Sessions } waitsFor = For::Answer;
    QStringList what, from;
};
using Tell = std::function<void(const Awaited& awaited)>;
// How the program shows a wait on the server that lasts: `rest` waits out the rest of it on a thread that may be
// another (it touches no widget) and tells what it is found waiting for; where it has told nothing `quietMs` after it
// was handed over, it is said to wait for the server's answer. Set once by the screen layer (the screen: aside, under
// the program's wait notice, the user's input held); where none is set, a wait is waited out where it is.
using ShowWait = std::function<void(const std::function<void(const Tell& tell)>& rest, int quietMs)>;
void setShowWait(ShowWait show);
// `rest` as the program shows a wait (setShowWait), or where it is.
void showWait(const std::function<void(const Tell& tell)>& rest, int quietMs);
// How long a statement waits for the server's answer before its wait is shown: a server gone silent on the network (no
// reset, no answer) is told lost only within a minute, and a live one may take long over a statement.
inline constexpr int kAnswerMomentMs = 1500;
// While it lives, a wait on the server of a statement on this thread that has had no answer within kAnswerMomentMs
// goes, for its rest, to the program's way of showing waits; so does a statement of whole-database work (a copy, a
// rename, a step of a set-up) after a moment, telling a lock another session holds as it sees one, and the settling of
// a COMMIT whose answer was lost. A save's transaction (Posting::inTransaction) and an administration command's run
// watch so; where none lives, a wait stays where it is. The server only.
class WaitsShown {
public:
    WaitsShown();
    ~WaitsShown();
    WaitsShown(const WaitsShown&) = delete;
    WaitsShown& operator=(const WaitsShown&) = delete;
};
// While one lives on this thread, a connection or a read that waited in vain (another connection's or program's lock
// past the busy or lock timeout, or a statement the server cancelled) ends the thread's reads until the outermost
// goes: every connection it opens and every read it makes from then on fails at once, as that one did, so that one
// command waits once. A window's load watches so (WindowReads).
class WaitsOnce {
public:
    WaitsOnce();
    ~WaitsOnce();
    WaitsOnce(const WaitsOnce&) = delete;
    WaitsOnce& operator=(const WaitsOnce&) = delete;
};
// While it lives, a connection to the server that this thread makes (for a read, a check, a save) is made through
// `aside`, which runs it and returns once it has ended (a login's: on a thread of its own, while the window paints and
// takes its 退 出), and so is the rest of the wait of a statement on this thread that has had no answer within a
// moment (kAsideMomentMs). Once leave() has been called (from this thread's events) the one under way ends at once, not
// made (a statement's as with a connection lost), and so does every later one while it lives. Its connections tell each
// other what they met: a place not reached (no answer, refused, unreachable) is not tried again while it lives, and the
// server's refusal (of the user or the password, of the encryption) ends every later try at once with the same words.
// The innermost on a thread hands; the server only.
class ConnectsAside {
public:
    enum class Step { Connect, Answer };  // making a connection, waiting for a statement's answer
    using Aside = std::function<void(const std::function<void()>& work, Step step)>;
    explicit ConnectsAside(Aside aside);
    ~ConnectsAside();
    ConnectsAside(const ConnectsAside&) = delete;
    ConnectsAside& operator=(const ConnectsAside&) = delete;
    void leave() { m_left = true; }
    // The engine's: a step made through it, whether it was left, and what its connections met.
    void run(const std::function<void()>& work, Step step) const { m_aside(work, step); }
    const std::atomic<bool>& left() const { return m_left; }
    struct Met {
        std::mutex mutex;
        QStringList unreached;  // the places not reached: no answer, refused, unreachable
        QString refused;     // the words of a refusal
    };
    Met& met() const { return m_met; }

private:
    Aside m_aside;
    std::atomic<bool> m_left = false;
    mutable Met m_met;
    const ConnectsAside* m_before;
};
// How long a statement's answer is waited for on the calling thread before the rest of the wait goes aside.
inline constexpr int kAsideMomentMs = 100;
}  // namespace Db

// The reason Connection::open gives for a file the key does not decrypt: a wrong password or a damaged file.
inline const char* kOpenNotADatabase = "数据库密码错误或文件不是数据库";

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // What a connection reads. A report window's statement reads a large share of the database (a year's lines
    // through their goods indexes): on the files its handle caches more pages, which it keeps while idle for the
    // next large read, and small reads take other handles.
    enum class Reads { Small, Large };
    // Opens an existing database file; never creates one. Null on failure; `error` tells why (no secret).
    static ConnectionPtr open(const QString& connStr, QString* error = nullptr, Reads reads = Reads::Small);
    // The database file held open by the descriptor `fd`, for reading only: the very file, whatever its names name by
    // now, and nothing written beside it (a file checked before it takes another's place). The files only.
    static ConnectionPtr openHeld(int fd, QString* error = nullptr);
    // `n` connections that read the database as it stood at one moment, each in a read-only transaction of its own
    // until it is released, so that a read split across threads counts no save in one part and not in another.
    // They are large reads that share one large read's cache. Empty on failure; `error` tells why.
    static std::vector<ConnectionPtr> openReaders(const QString& connStr, int n, QString* error = nullptr);
    // Creates a new, empty database (set-up code only). Fails when it exists.
    static ConnectionPtr create(const QString& connStr, QString* error = nullptr);
    ~Connection();
    // A released connection leaves its handle for the next open of the same file. Before a database file is
    // copied, moved or replaced, close those handles (and hold no other connection to it), so that the file
    // holds everything committed and no handle outlives it.
    static void closeIdle();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs one statement (or, without parameters, several separated by ";"). False on failure.
    bool exec(const QString& sql, const QVariantList& params = {});
    // Runs exactly one statement; a text holding a second one fails and runs nothing.
    bool execOne(const QString& sql, const QVariantList& params = {});
    // An action statement whose outcome (changes, new id) the caller does not read. Inside a transaction on the
    // server it waits for the next statement that is run, or the commit, and goes with it in one round trip; its
    // failure is then that statement's. Elsewhere it runs at once. False on a failure known now.
    bool queue(const QString& sql, const QVariantList& params = {});
    // As queue(), for a statement that must change a row (the row is there to change): where it changes none it
    // fails, and the transaction with it.
    bool queueChanging(const QString& sql, const QVariantList& params = {});
    struct Query {
        QString sql;
        QVariantList params;
    };
    // Queries answered together, after what is queued: on the server in one round trip. A read-only recordset per
    // query, in order; empty when one of them (or a statement queued before) failed.
    std::vector<RecordsetPtr> queryAll(const std::vector<Query>& queries);
    // Runs a query and reads its rows into an updatable recordset; null on failure.
    RecordsetPtr query(const QString& sql, const QVariantList& params = {});
    // Runs a query and hands each row to `row` as it is read, in order, keeping none: for fills of many rows. On the
    // server the rows come one by one as they arrive, so that no more than a row is held; `row` runs no statement on
    // this connection. False on failure (the rows handed before it stay handed).
    bool forEachRow(const QString& sql, const QVariantList& params, const std::function<void(const RowReader&)>& row);
    // First column of the first row, or an invalid QVariant (no row, or failure: see ok).
    QVariant scalar(const QString& sql, const QVariantList& params = {}, bool* ok = nullptr);

    // How a save keeps other workstations away from what it reads and writes. Database: no other save runs
    // meanwhile, as on the embedded files, whose write lock begin() takes at once. Rows: saves that all lock
    // the rows they post to (lockRows, lockKey, SELECT ... FOR UPDATE) run at the same time on the server;
    // a Database save still waits for them, and they for it.
    enum class Isolation { Database, Rows };
    // How long the transaction's statements may take. Long: work long by nature (an upgrade at the login, an
    // administration command over a year of lines), whose single statements may outlast a statement timeout that
    // the server's administrator set for everyday statements: on the server they run free of it, for the
    // transaction only (its wait for the lock of begin() included).
    enum class Length { Short, Long };
    // Starts a save. When the engine abandons the transaction on a failure (ON CONFLICT ROLLBACK, a full disk,
    // any failed statement on the server), every further statement fails until rollback(), and commit() fails:
    // the rest of a save never runs outside its transaction.
    bool begin(Isolation isolation = Isolation::Database, Length length = Length::Short);
    // True once the transaction is stored. On the server a COMMIT whose answer is lost with the connection is
    // settled on a new connection: true when the server had committed; false with Lost when it had not, or with
    // Unknown when it could not be asked.
    bool commit();
    // As commit(), with the queries the transaction reads last: on the server they go with the COMMIT in its round
    // trip. Their rows, as committed, are handed back when it is stored.
    bool commit(const std::vector<Query>& lastReads, std::vector<RecordsetPtr>* rows);
    bool rollback();
    bool inTransaction() const;
    // Runs `step` (statements of this connection) so that, where it fails inside the transaction, only what it did is
    // undone and the transaction goes on: on the server a failed statement otherwise aborts every later one. False
    // when the step failed (lastError and lastFailure say why) or the transaction was lost with it.
    bool attempt(const std::function<bool()>& step);

    // Locks the rows of `table` with these ids (in id order, whatever the order given) until the transaction
    // ends, so that a save reads and writes them as no other save can meanwhile. On the embedded files the
    // write lock of begin() covers every row already. `withNext`: the lock goes with the next statement, as a
    // queued one, and a lock that cannot be had fails that statement.
    bool lockRows(const QString& table, const QList<qint64>& ids, bool withNext = false);
    // Makes transactions that lock the same key (a series of document numbers) wait for each other, until the
    // transaction ends.
    bool lockKey(const QString& key, bool withNext = false);
    // The same for several keys at once, locked in the order given (sorted, where transactions name several).
    bool lockKeys(const QStringList& keys, bool withNext = false);
    // New rows of `table` take keys after `last` and after every key the table holds: rows brought in with their
    // own keys from another database go on where it left off, never handing out a key it once gave.
    bool continueKeys(const QString& table, qint64 last);

    // Brings the planner's statistics up to date after much of the data changed at once (a restore, an import, a
    // year-end close, a data initialisation, a bulk load), so that the first report after it is planned from the
    // data as it stands; on the server the tables are vacuumed with it, their rows marked visible to all, so that
    // index-only reads pay from the first report on. Outside a transaction.
    bool refreshStatistics();

    int changes() const;  // rows changed by the last action statement
    qint64 lastInsertId() const;
    QString lastError() const { return m_error; }
    // What the last failure was. Retry: a deadlock or serialization failure; running the whole transaction
    // again may succeed. Duplicate: a unique index refused a row. Gone: a statement that must change a row
    // (queueChanging) found none. Busy: another connection's lock. Lost: the
    // connection to the server broke (or could not be made); an open transaction went with it, nothing of it
    // stored. Unknown: the connection broke while the server had the COMMIT, and a new connection could not learn
    // whether it committed. Full: the disk (of the files, or the server's) had no room for what was written.
    // Damaged: the database file is damaged. Cancelled: the statement was cancelled, by the server (its statement
    // timeout, an administrator) or by cancel(); nothing of an open transaction is stored. InUse: a database that
    // whole-database work must have to itself (a copy, a rename) had other sessions on it. NoSlot: the server had no
    // free connection for a new one (its max_connections taken), which waiting may mend.
    enum class Failure {
        None,
        Error,
        Busy,
        Retry,
        Duplicate,
        Gone,
        Lost,
        Unknown,
        Full,
        Damaged,
        Cancelled,
        InUse,
        NoSlot
    };
    Failure lastFailure() const { return m_failure; }

    // From another thread, while a statement runs here: ends it (a wait for another connection's lock included) and
    // every later one but a ROLLBACK as Cancelled, so that work left by the user ends at once. The connection is
    // not handed on after it is released.
    void cancel();
    // The caller waits again where a wait for another connection's lock runs out (Busy): such a failure is then its
    // to tell, not logged as a failed statement.
    void setBusyExpected(bool expected) { m_busyExpected = expected; }

    // Real column names of a table (lower-case); empty when the table does not exist.
    QStringList columns(const QString& table);
    bool hasColumn(const QString& table, const QString& column);

    // The file or database it was opened on.
    QString path() const;
    // Whether it is a database on the server (schema written in the server's own language).
    bool onServer() const;
    // The bytes its handle's page cache holds now (the files'; 0 on the server, whose memory is its own).
    qint64 cachedBytes() const;

private:
    Connection() = default;
    static ConnectionPtr made(std::unique_ptr<DbEngine::Session> s);
    bool usable(const QString& sql);
    void fail(const QString& sql);
    bool onKeys(const QString& table, const std::function<bool()>& step);  // `step` on the keys of a table it has
    std::unique_ptr<DbEngine::Cursor> run(const QString& sql, const QVariantList& params);
    RecordsetPtr readOnly(DbEngine::Cursor& cur);
    bool committed(int outcome);
    bool queued(const QString& sql, const QVariantList& params, bool changing);
    std::unique_ptr<DbEngine::Session> m_s;
    QString m_error;
    Failure m_failure = Failure::None;
    int m_changes = 0;
    bool m_txn = false;      // begin() opened a transaction that has not ended yet
    bool m_txnLost = false;  // the engine rolled that transaction back on a failure
    std::atomic<bool> m_cancelled = false;
    bool m_busyExpected = false;
};

namespace Db {
// The administration commands of the databases on `connStr`'s server, one at a time across every workstation: a
// lock named after `connStr`'s database, held by a session of its own until the pointer goes (the server lets go
// of it when that session ends, with its process). Waits for another holder up to the busy timeout; null when it was
// not had, `failure` saying why: Busy when another kept it, Lost when the server is out of reach. On the files always
// taken: a folder's lock serves there.
std::shared_ptr<void> holdCommandLock(const QString& connStr, Connection::Failure* failure = nullptr);
}  // namespace Db

// A static, scrollable recordset over rows read at once. Changes are written back at update(), or when the
// cursor moves to another row; a row changed by someone else since it was read refuses the update.
class Recordset {
public:
    bool eof() const { return m_pos >= int(m_rows.size()) || m_rows.empty(); }
    bool bof() const { return m_pos < 0 || m_rows.empty(); }
    int recordCount() const { return int(m_rows.size()); }
    int absolutePosition() const { return m_pos; }

    bool moveFirst();
    bool moveNext();
    bool movePrevious();
    bool moveLast();
    // Searches forward from the current row for `field = 'value'` (the criterion form of the platform);
    // stays at eof when nothing is found.
    bool find(const QString& criterion);
    bool find(const QString& field, const QVariant& value);

    int fieldCount() const { return int(m_names.size()); }
    QString fieldName(int i) const { return m_names.value(i); }
    int fieldIndex(const QString& name) const;  // -1 when unknown (case-insensitive)
    QVariant value(int i) const;
    QVariant value(const QString& name) const;
    QVariant operator[](const QString& name) const { return value(name); }
    bool isNull(const QString& name) const { return value(name).isNull(); }
    QString str(const QString& name) const;  // Null gives ""
    double num(const QString& name) const;   // Null or text that is no number gives 0
    qint64 integer(const QString& name) const;
    qint64 integer(int i) const;
    // A literal 0 would otherwise pick the name overload through a null pointer.
    qint64 integer(const char* name) const { return integer(QString::fromUtf8(name)); }
    QString str(int i) const;
    double num(int i) const;

    bool setValue(const QString& name, const QVariant& v);
    bool setValue(int i, const QVariant& v);
    bool addNew();
    bool update();
    bool cancelUpdate();
    bool del();

    QString lastError() const { return m_error; }
    bool updatable() const { return !m_table.isEmpty(); }
    QString baseTable() const { return m_table; }
    ConnectionPtr connection() const { return m_conn; }

private:
    friend class Connection;
    bool writePending();
    void rereadInserted(qint64 rowid);
    QString rowMatch(const std::vector<QVariant>& row, QVariantList* vals) const;
    ConnectionPtr m_conn;
    QStringList m_names;
    QStringList m_origin;  // real column of the base table, or "" for an expression or another table
    QString m_table;
    QString m_key;      // the base table's integer key column
    int m_keyCol = -1;  // the result column holding it, when selected
    std::vector<std::vector<QVariant>> m_rows;
    std::vector<QVariant> m_before;  // row as read, while it is being changed
    std::vector<bool> m_dirty;
    bool m_editing = false;
    bool m_adding = false;
    bool m_afterDelete = false;
    int m_pos = 0;
    QString m_error;
};

// The row being read by Connection::forEachRow; valid only during the call that receives it.
class RowReader {
public:
    int fieldCount() const { return int(m_names.size()); }
    QString fieldName(int i) const { return m_names.value(i); }
    int fieldIndex(const QString& name) const;  // -1 when unknown (case-insensitive)
    bool isNull(int i) const;
    QVariant value(int i) const;
    QString str(int i) const;  // Null gives ""
    double num(int i) const;   // Null or text that is no number gives 0
    // The text of a text or integer value as UTF-8 bytes, the same as str's, valid until the next row; a null
    // view for Null and for numbers with a fraction. Large fills read texts through it without making a string.
    QByteArrayView utf8(int i) const;

private:
    friend class Connection;
    const DbEngine::Cursor* m_cur = nullptr;
    QStringList m_names;
};

// What a form tells the user of a database operation that failed: the system's own words by the kind of failure,
// never the engine's (those go to the log, where they are kept without secrets).
namespace DbFailure {
inline const char* kFailed = "操作失败，数据未作修改！";
inline const char* kBusy = "数据正被网络其他用户使用，数据未作修改！请稍后重试。";
inline const char* kLost = "与数据库服务器的连接失败，数据未作修改！请检查网络后重试。";
// Why a connection to the server could not be made, as the start and a window that cannot read say it.
inline const char* kUnreachable = "无法连接数据库服务器，请检查网络、服务器是否运行和连接设置";
// In kUnreachable's place where the server answered that it had no free connection.
inline const char* kNoSlot =
    "数据库服务器没有空闲的连接了（其他电脑上的本系统和其他程序占满了服务器允许的连接数），"
    "请稍后重试，或请数据库管理员调高服务器的 max_connections 设置";
// In its place where the server refused the user name of the settings or the password the password file gives for it
// (none there: libpq's ~/.pgpass).
inline const char* kRefused = "数据库服务器拒绝了用户名或密码，请检查连接设置中的用户名和 ~/.pgpass 中的密码";
// Where the settings ask for an encrypted connection (SslMode require, verify-ca, verify-full) and the server offers
// none, or its certificate does not pass this workstation's check.
inline const char* kNoTls =
    "数据库服务器不接受加密连接，或它的证书没有通过本机的检查，请检查连接设置中的 SslMode，"
    "或请数据库管理员检查服务器的加密设置和证书";
inline const char* kUnknown =
    "与数据库服务器的连接中断，无法确认本次操作是否已完成！请在连接恢复后查看数据，不要重复操作。";
inline const char* kFull = "磁盘空间已满，数据未作修改！请腾出磁盘空间后重试。";
inline const char* kDamaged = "数据库文件已损坏，数据未作修改！请用“系统恢复”从备份恢复数据。";
// A statement the server cancelled: its statement timeout (an administrator's setting) ran out, or an administrator
// cancelled it. Not another workstation's lock.
inline const char* kCancelled =
    "数据库服务器取消了本次操作（超过了服务器限定的执行时间，或被管理员取消），数据未作修改！请稍后重试或与管理员联系"
    "。";
// Said where a session in the way may be this program's on a workstation gone from the network or off without a word:
// the server ends such a session by itself (the program's sessions ask it to), within a minute or two.
// One gone while the server sent it a backup's or a report's rows is let go once the server gives up sending them.
inline const char* kVanished =
    "断网或断电的电脑留在数据库服务器上的连接，服务器会在几分钟内断开（断开时正在备份或查询的，最长约半小时）";
// In place of kFailed after a form's own words ("保存商品失败：").
inline const char* kUnchanged = "数据未作修改！";
// A window's query that failed (its kind said as such where it has words of its own).
inline const char* kQueryFailed = "查询失败，请稍后重试！";
// The words for a failure of this kind; `failed` stands for kFailed where the form has words of its own (a full
// disk and a damaged file are said as such).
QString text(Connection::Failure kind, const QString& failed = QString());
// What happened and what to do, in a few words, for a message that says itself what failed and that nothing
// changed ("年终结转失败，数据没有改变：磁盘空间已满，请腾出磁盘空间后再试").
QString cause(Connection::Failure kind);
// Whose the sessions on a database are: this program's, on other workstations or here (where they come from against
// the machine the program runs on, as far as the server says it: it hides the address of another role's session from
// a role without the right to see it), or other programs' (a psql). Nothing known: any of them.
struct Machines {
    bool here = false, elsewhere = false, unsaid = false;
    bool others = false;
};
// Why whole-database work could not have `database` to itself: the sessions of other programs on it, by their role and
// where each comes from ("192.168.1.20 上用户 shop 的 jxc"), and what to do about them, in cause()'s manner: quit this
// program where its sessions are (on this PC, on the others, or on both where `machines` does not say one), close the
// other programs where theirs are; where this program's may be another workstation's, that the server ends those of a
// workstation gone from the network by itself (kVanished).
QString inUse(const QString& database, const QStringList& from, Machines machines);
// What another session holds locked that whole-database work waited for past the lock timeout ("数据库服务器的系统表
// pg_database"), and whose the sessions are, as inUse names them and with kVanished as it says it, in cause()'s manner.
QString locked(const QStringList& what, const QStringList& from, Machines machines);
// Whether `words` tell a cause outside the database a step reads or writes, as cause(), kUnreachable and locked() say
// it: the server out of reach or its connection lost, a lock, a cancel, a full disk.
bool outside(const QString& words);
// `words` as a sentence of a message: "。" at their end unless they end with a stop.
QString sentence(const QString& words);
// Logs "<where>: <the engine's reason>" and gives cause() of the connection's last failure.
QString cause(const QString& where, const Connection& c);
// Logs "<where>: <the engine's reason>" and gives text(kind, failed). The data layer's reasons carry no secret.
QString report(const QString& where, Connection::Failure kind, const QString& reason,
               const QString& failed = QString());
// Of the connection's last failure.
QString report(const QString& where, const Connection& c, const QString& failed = QString());
// The kind of failure of a connection to `connStr` that could not be opened, as the calling thread's last open found
// it: on the server Lost, or NoSlot.
Connection::Failure openFailure(const QString& connStr);
// A connection to `connStr` with its transaction begun (of `isolation` and `length`); null, with what the form shows in
// `said` (report), when it could not be opened or begun.
ConnectionPtr begun(const QString& connStr, const QString& where, QString* said, const QString& failed = QString(),
                    Connection::Length length = Connection::Length::Short,
                    Connection::Isolation isolation = Connection::Isolation::Database);
}  // namespace DbFailure

// Test seam of the server engine: the next COMMIT loses its connection, before the server has it or after the
// server committed (its answer lost on the way); AfterCommitUnsettled keeps the outcome from being learned.
namespace DbTest {
// FlushRefused: the server refuses the statement by which a commit waits for the disk, as one that forbids it would.
enum class CommitDrop { None, BeforeCommit, AfterCommit, AfterCommitUnsettled, FlushRefused };
void dropNextCommit(CommitDrop how);
// The COMMIT of the next Db::renameTogether alike (BeforeCommit, AfterCommit), and of no other transaction.
void dropNextRenames(CommitDrop how);
// Runs `hook` once, as the next Db::renameTogether is about to send its COMMIT (the renames made, their transaction
// open): a test's worker stops there, as a workstation whose power goes.
void beforeNextRenamesCommit(const std::function<void()>& hook);
// Every read (a SELECT or WITH) whose text holds `words` (without regard to case) fails as `kind`, on every engine
// and thread, until clearReadFaults(): a lock another process holds on the files (Busy), a damaged disk (Damaged), the
// server lost (Lost, which also ends an open transaction and counts as the server out of reach).
void failReads(const QString& words, Connection::Failure kind);
void clearReadFaults();
}  // namespace DbTest

// What a read of rows gave: rows, none, or no answer at all (the read failed, and ExecSQL_Failure or the
// connection's lastFailure says why). A decision takes "none" only from a read that succeeded.
enum class Found { Yes, No, Failed };
inline Found found(const RecordsetPtr& rs)
{
    return !rs ? Found::Failed : rs->eof() ? Found::No : Found::Yes;
}

// One statement on a fresh connection to the working database. A query gives a recordset; an action
// statement (first word INSERT, DELETE or UPDATE, or an empty first word) and any failure give null.
RecordsetPtr ExecSQL(const QString& sql, const QVariantList& params = {});
// Outcome of this thread's last ExecSQL: whether it succeeded, the rows it changed, and why it failed.
bool ExecSQL_Ok();
int ExecSQL_Changes();
QString ExecSQL_Error();
Connection::Failure ExecSQL_Failure();
// What a form shows of the last ExecSQL's failure (DbFailure::report).
QString ExecSQL_Report(const QString& where, const QString& failed = QString());
// True when ExecSQL would treat the text as an action statement.
bool ExecSQL_IsAction(const QString& sql);

// A query on the working database read row by row (Connection::forEachRow), with ExecSQL's outcome recorded.
bool ExecSQL_ForEach(const QString& sql, const QVariantList& params, const std::function<void(const RowReader&)>& row);

// Same on another database file (the operators or advertisement database).
RecordsetPtr ExecSQLOn(const QString& connStr, const QString& sql, const QVariantList& params = {});

// The markers of a list of ids for "IN (...)", their values appended to `params`: the list is padded to one of a few
// lengths with its last id, so that a statement keeps one prepared form for lists of many lengths. An empty list
// gives one marker for no id (0); a list of more than 256 ids is written out as numbers, with no marker.
QString SqlIds(const QList<qint64>& ids, QVariantList* params);

// Quoting of identifiers that passed a check (column names read from a layout row).
QString SqlIdent(const QString& name);
// "INSERT INTO <table> (<columns>) VALUES (?, ...)": one marker per column. The names are the program's own.
QString InsertSQL(const QString& table, const QStringList& columns);
