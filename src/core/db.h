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
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class Recordset;
class RowReader;
class Connection;
using RecordsetPtr = std::shared_ptr<Recordset>;
using ConnectionPtr = std::shared_ptr<Connection>;

// ---- connection strings ----
// "Data Source=<full path>": the key is applied when a connection opens, never carried in the text.
QString ConnStr_Main();                         // the working database named by the login context's DataName
QString ConnStr_Account();                      // data/Account.mdb
QString ConnStr_AdDb();                         // this month's advertisement database (even month: Korvan_jxc0.mdb)
QString ConnStr_File(const QString& fileName);  // any file of the data folder
QString ConnStr_Path(const QString& fullPath);

// The raw database key, derived once per process from the installation's password setting.
namespace DbKey {
QByteArray rawKeyHex();  // 64 hex digits
void reset();            // after the password setting changed (tests)
}  // namespace DbKey

// The reason Connection::open gives for a file the key does not decrypt: a wrong password or a damaged file.
inline const char* kOpenNotADatabase = "数据库密码错误或文件不是数据库";

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // Opens an existing database file; never creates one. Null on failure; `error` tells why (no secret).
    static ConnectionPtr open(const QString& connStr, QString* error = nullptr);
    // Creates a new, empty database file (set-up code only). Fails when the file exists.
    static ConnectionPtr create(const QString& fullPath, QString* error = nullptr);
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
    // Runs a query and reads its rows into an updatable recordset; null on failure.
    RecordsetPtr query(const QString& sql, const QVariantList& params = {});
    // Runs a query and hands each row to `row` as it is read, in order, keeping none: for fills of many rows.
    // False on failure (the rows handed before it stay handed).
    bool forEachRow(const QString& sql, const QVariantList& params, const std::function<void(const RowReader&)>& row);
    // First column of the first row, or an invalid QVariant (no row, or failure: see ok).
    QVariant scalar(const QString& sql, const QVariantList& params = {}, bool* ok = nullptr);

    // BEGIN IMMEDIATE: a save takes the write lock at its start. When the engine abandons the transaction on
    // a failure (ON CONFLICT ROLLBACK, a full disk), every further statement fails until rollback(), and
    // commit() fails: the rest of a save never runs outside its transaction.
    bool begin();
    bool commit();
    bool rollback();
    bool inTransaction() const;

    int changes() const;  // rows changed by the last action statement
    qint64 lastInsertId() const;
    QString lastError() const { return m_error; }
    QString path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // Real column names of a table (lower-case); empty when the table does not exist.
    QStringList columns(const QString& table);
    bool hasColumn(const QString& table, const QString& column);

    // Internal: a cached prepared statement, bound and reset.
    sqlite3_stmt* prepare(const QString& sql, const QVariantList& params);
    void fail(const QString& what, const QString& sql);

private:
    Connection() = default;
    bool usable(const QString& sql);
    sqlite3* m_db = nullptr;
    QString m_path;
    quint64 m_dev = 0, m_ino = 0;  // the file it was opened on
    bool m_reusable = false;       // no statement changed a setting of the handle
    QString m_error;
    int m_changes = 0;
    bool m_txn = false;      // begin() opened a transaction that has not ended yet
    bool m_txnLost = false;  // the engine rolled that transaction back on a failure
    struct Cached;
    std::vector<std::unique_ptr<Cached>> m_cache;
};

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
    int m_keyCol = -1;  // column holding the base table's integer primary key, when selected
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
    sqlite3_stmt* m_st = nullptr;
    QStringList m_names;
};

// One statement on a fresh connection to the working database. A query gives a recordset; an action
// statement (first word INSERT, DELETE or UPDATE, or an empty first word) and any failure give null.
RecordsetPtr ExecSQL(const QString& sql, const QVariantList& params = {});
// Outcome of the last ExecSQL: whether it succeeded, the rows it changed, and why it failed.
bool ExecSQL_Ok();
int ExecSQL_Changes();
QString ExecSQL_Error();
// True when ExecSQL would treat the text as an action statement.
bool ExecSQL_IsAction(const QString& sql);

// A query on the working database read row by row (Connection::forEachRow), with ExecSQL's outcome recorded.
bool ExecSQL_ForEach(const QString& sql, const QVariantList& params, const std::function<void(const RowReader&)>& row);

// Same on another database file (the operators or advertisement database).
RecordsetPtr ExecSQLOn(const QString& connStr, const QString& sql, const QVariantList& params = {});

// Quoting of identifiers that passed a check (column names read from a layout row).
QString SqlIdent(const QString& name);
// "INSERT INTO <table> (<columns>) VALUES (?, ...)": one marker per column. The names are the program's own.
QString InsertSQL(const QString& table, const QStringList& columns);
