#include "core/numbering.h"

#include <QSet>
#include <limits>

#include "core/db.h"

namespace {

// The caller's connection, or one of our own to the working database. Fails unless `table` has `columns` (none:
// not asked).
Connection* reach(Connection* given, ConnectionPtr* own, const QString& table, const QStringList& columns,
                  QString* error)
{
    Connection* c = given;
    if (!c) {
        *own = Connection::open(ConnStr_Main(), error);
        if (!*own) return nullptr;
        c = own->get();
    }
    if (columns.isEmpty()) return c;
    const QStringList real = c->columns(table);
    if (real.isEmpty()) {
        if (error) *error = QStringLiteral("数据表不存在：") + table;
        return nullptr;
    }
    for (const QString& col : columns)
        if (!real.contains(col.toLower())) {
            if (error) *error = QStringLiteral("数据表 %1 没有字段 %2").arg(table, col);
            return nullptr;
        }
    return c;
}

// The program's own document tables: their schema has both number columns, so a draw need not ask the catalogue
// (which a fresh server connection answers slowly).
bool isDocumentTable(const QString& table)
{
    static const QSet<QString> tables{"cgb",   "dhb",   "fkb", "xsb",    "skb",   "bsbyb",
                                      "ckdbb", "jrjcb", "czb", "qtcrkb", "qtszb", "cqkb"};
    return tables.contains(table.toLower());
}

QString failed(QString* error, const QString& why)
{
    if (error) *error = why;
    return QString();
}

}  // namespace

namespace {
QString dayText(const QDate& date)
{
    return QString::number(date.year()) + '-' + date.toString(QStringLiteral("MMdd")) + '-';
}
}  // namespace

namespace {

// A full number's text from its first "-" on starts with "-YYYY-MMDD-": its day, which each table indexes
// (<table>_djh_day, <table>_autodjh_day) together with the serial's length and text, so that a draw reads only the
// day's highest numbers. The range over the same text serves databases made before the day had its own column.
QString dayNumbers(const QString& table, const QString& column, const QString& order = QString())
{
    const QString c = column, suffix = "substr(" + c + ", instr(" + c + ", '-'))";
    QString sql = "SELECT " + c + " AS n FROM " + SqlIdent(table) + " WHERE substr(" + c + ", instr(" + c +
                  ", '-'), 11) = ?3 AND " + suffix + " >= ?1 AND " + suffix + " < ?2";
    if (!order.isEmpty()) sql += order.arg(c);
    return sql;
}

QString dayNumbers(const QString& table)
{
    return dayNumbers(table, QStringLiteral("djh")) + " UNION ALL " + dayNumbers(table, QStringLiteral("autodjh"));
}

QVariantList dayRange(const QDate& date)
{
    const QString day = dayText(date);
    return {"-" + day, "-" + day.chopped(1) + ".", "-" + day};
}

// How many of the day's highest numbers a draw reads: enough to pass over a few numbers edited into another form.
constexpr int kCandidates = 16;

// The serial of a full number of the day, or -1.
qint64 serialOf(const QString& n, const QString& day, int* digits = nullptr)
{
    const qsizetype dash = n.indexOf('-');
    if (dash <= 0 || !QStringView(n).mid(dash + 1).startsWith(day)) return -1;
    for (qsizetype i = 0; i < dash; ++i)
        if (n[i].unicode() >= 128 || !n[i].isLetter()) return -1;
    const QStringView serial = QStringView(n).mid(dash + 1 + day.size());
    if (serial.size() < 5) return -1;
    for (QChar ch : serial)
        if (ch < '0' || ch > '9') return -1;
    bool ok = false;
    const qint64 s = serial.toLongLong(&ok);
    if (!ok || s > std::numeric_limits<qint32>::max()) return -1;  // no 32-bit serial: cannot be followed or clash
    if (digits) *digits = int(serial.size());
    return s;
}

}  // namespace

namespace {
// The day's `limit` highest numbers of the table, as one column n.
QString dayTop(const QString& table, const QDate& date, int limit)
{
    // The day's numbers longest first, then highest: among full numbers the first is the highest serial unless it
    // is written with leading zeros, which only an edited number is.
    const QString order =
        " ORDER BY length(%1) - instr(%1, '-') DESC, substr(%1, instr(%1, '-')) DESC LIMIT " + QString::number(limit);
    QString sql = "SELECT n FROM (SELECT n FROM (" + dayNumbers(table, QStringLiteral("djh"), order) +
                  ") a UNION ALL SELECT n FROM (" + dayNumbers(table, QStringLiteral("autodjh"), order) + ") b) d" +
                  order.arg(QStringLiteral("n"));
    // The day is written into the statement (digits, "-" and "." of a date, never typed text) rather than bound: the
    // server plans it once a day on each connection and keeps the plan, where a bound day was planned anew on each
    // draw until the server chose to keep a plan (under the number series' lock, at several times the read's cost).
    const QVariantList range = dayRange(date);
    for (int i = int(range.size()); i >= 1; --i)
        sql.replace("?" + QString::number(i), "'" + range.at(i - 1).toString() + "'");
    return sql;
}

// A serial of the day that the next one simply follows: five digits, or more without a leading zero, below the
// largest 32-bit serial.
bool followed(qint64 s, int digits)
{
    return s >= 0 && s < std::numeric_limits<qint32>::max() && (digits == 5 || QString::number(s).size() == digits);
}
}  // namespace

Connection::Query SwTimeDJH_Query(const QString& table, const QDate& date)
{
    return {dayTop(table, date, kCandidates), {}};
}

bool SwTimeDJH_Plain(Recordset& candidates, const QDate& date)
{
    if (!candidates.moveFirst() || candidates.eof()) return true;
    int digits = 0;
    const qint64 s = serialOf(candidates.str(0), dayText(date), &digits);
    return followed(s, digits);
}

QString SwTimeDJH_Sql(const QString& table, const QString& prefix, const QDate& date)
{
    // The same tests as serialOf and followed, in the subset of SQL both engines share, each value computed once (a
    // level with LIMIT is kept whole by both planners): letters before the first "-" (x: the number from it on),
    // then the day (the day's range), then 5 to 10 digits, no leading zero past five, at most 2147483646.
    const QString plain = QStringLiteral(
        "p > 1 AND trim(replace(m, x, ''), 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz') = '' AND "
        "length(substr(x, 12)) BETWEEN 5 AND 10 AND trim(substr(x, 12), '0123456789') = '' AND "
        "(length(substr(x, 12)) = 5 OR substr(x, 12, 1) <> '0') AND "
        "(length(substr(x, 12)) < 10 OR substr(x, 12) <= '2147483646')");
    // Written into the statement: the program's own prefix and the digits of a date, never typed text.
    const QString head = "'" + prefix + dayText(date) + "'";
    return "SELECT CASE WHEN c = 0 THEN " + head + " || '00001' WHEN v IS NULL THEN NULL ELSE " + head +
           " || CASE length(v) WHEN 1 THEN '0000' || v WHEN 2 THEN '000' || v WHEN 3 THEN '00' || v WHEN 4 THEN '0' "
           "|| v ELSE v END END FROM (SELECT c, CASE WHEN " +
           plain +
           " THEN CAST(CAST(substr(x, 12) AS bigint) + 1 AS text) END AS v FROM (SELECT c, m, instr(m, '-') "
           "AS p, substr(m, instr(m, '-')) AS x FROM (SELECT count(*) AS c, max(n) AS m FROM (" +
           dayTop(table, date, 1) + ") t) a LIMIT 1) b LIMIT 1) d";
}

Connection::Query NumberTaken_Query(const QString& table, const QString& number)
{
    const QString t = SqlIdent(table);
    return {"SELECT 1 FROM " + t + " WHERE djh=?1 UNION ALL SELECT 1 FROM " + t + " WHERE autodjh=?1", {number}};
}

QString SwTimeDJH_Next(Recordset& candidates, const QDate& date, Connection& c, const QString& table)
{
    const QString day = dayText(date);
    const qint64 kMax = std::numeric_limits<qint32>::max();
    int rows = 0;
    for (candidates.moveFirst(); !candidates.eof(); candidates.moveNext(), ++rows) {
        int digits = 0;
        const qint64 s = serialOf(candidates.str(0), day, &digits);
        if (s < 0) continue;
        if (followed(s, digits)) return day + QString::number(s + 1).rightJustified(5, '0');
        break;  // an edited serial at the top or with leading zeros: every number of the day decides
    }
    if (candidates.eof() && rows < kCandidates) return day + QStringLiteral("00001");  // none of the full form
    // The rare day where the highest numbers settle nothing: all of them read.
    RecordsetPtr all = c.query(dayNumbers(table), dayRange(date));
    if (!all) return QString();
    QSet<qint64> taken;
    qint64 highest = 0;
    for (; !all->eof(); all->moveNext()) {
        const qint64 s = serialOf(all->str(0), day);
        if (s < 0) continue;
        taken.insert(s);
        highest = qMax(highest, s);
    }
    qint64 next = highest + 1;
    if (next > kMax)  // a number edited up to the top never stops numbering: take the first free serial
        for (next = 1; taken.contains(next); ++next) {
        }
    return day + QString::number(next).rightJustified(5, '0');
}

QString SwTimeDJH(const QString& table, const QDate& date, Connection* conn, QString* error)
{
    if (error) error->clear();
    if (!date.isValid()) return failed(error, QStringLiteral("日期无效"));
    ConnectionPtr own;
    Connection* c =
        reach(conn, &own, table, isDocumentTable(table) ? QStringList() : QStringList{"djh", "autodjh"}, error);
    if (!c) return QString();
    const Connection::Query q = SwTimeDJH_Query(table, date);
    RecordsetPtr rs = c->query(q.sql, q.params);
    if (!rs) return failed(error, c->lastError());
    const QString next = SwTimeDJH_Next(*rs, date, *c, table);
    return next.isEmpty() ? failed(error, c->lastError()) : next;
}

QString bh_Next(const QString& table, const QString& column, const QString& prefix, int digits, Connection* conn,
                QString* error)
{
    if (error) error->clear();
    ConnectionPtr own;
    Connection* c = reach(conn, &own, table, {column}, error);
    if (!c) return QString();
    RecordsetPtr rs = c->query("SELECT " + SqlIdent(column) + " FROM " + SqlIdent(table));
    if (!rs) return failed(error, c->lastError());
    QSet<QString> taken;
    for (; !rs->eof(); rs->moveNext()) taken.insert(rs->str(0).toUpper());
    for (qint64 i = 1;; ++i) {
        const QString code = prefix + QString::number(i).rightJustified(qMax(0, digits), '0');
        if (!taken.contains(code.toUpper())) return code;
    }
}
