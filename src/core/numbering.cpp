#include "core/numbering.h"

#include <QSet>
#include <limits>

#include "core/db.h"

namespace {

// The caller's connection, or one of our own to the working database. Fails unless `table` has `columns`.
Connection* reach(Connection* given, ConnectionPtr* own, const QString& table, const QStringList& columns,
                  QString* error)
{
    Connection* c = given;
    if (!c) {
        *own = Connection::open(ConnStr_Main(), error);
        if (!*own) return nullptr;
        c = own->get();
    }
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

Connection::Query SwTimeDJH_Query(const QString& table, const QDate& date)
{
    const QString day = dayText(date);
    // A full number's text from its first "-" on starts with "-YYYY-MMDD-": a range over that part, which each
    // table indexes (<table>_djh_day, <table>_autodjh_day), so that drawing a number reads only that day's rows.
    const QString t = SqlIdent(table);
    return {"SELECT djh AS n FROM " + t + " WHERE substr(djh, instr(djh, '-')) >= ?1 AND " +
                "substr(djh, instr(djh, '-')) < ?2 UNION ALL SELECT autodjh FROM " + t +
                " WHERE substr(autodjh, instr(autodjh, '-')) >= ?1 AND " + "substr(autodjh, instr(autodjh, '-')) < ?2",
            {"-" + day, "-" + day.chopped(1) + "."}};
}

QString SwTimeDJH_Next(Recordset& numbers, const QDate& date)
{
    const QString day = dayText(date);
    // Every row is in the day's range, so its text is "-YYYY-MMDD-" from the first "-" on: a full number is letters
    // before that and five or more digits after.
    const qint64 kMax = std::numeric_limits<qint32>::max();
    QSet<qint64> taken;
    qint64 highest = 0;
    for (numbers.moveFirst(); !numbers.eof(); numbers.moveNext()) {
        const QString n = numbers.str(0);
        const qsizetype dash = n.indexOf('-');
        if (dash <= 0 || !QStringView(n).mid(dash + 1).startsWith(day)) continue;
        bool letters = true;
        for (qsizetype i = 0; i < dash && letters; ++i) letters = n[i].unicode() < 128 && n[i].isLetter();
        const QStringView serial = QStringView(n).mid(dash + 1 + day.size());
        bool digits = serial.size() >= 5;
        for (qsizetype i = 0; i < serial.size() && digits; ++i) digits = serial[i] >= '0' && serial[i] <= '9';
        if (!letters || !digits) continue;
        bool ok = false;
        const qint64 s = serial.toLongLong(&ok);
        if (!ok || s > kMax) continue;  // no 32-bit serial: cannot be followed, cannot clash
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
    Connection* c = reach(conn, &own, table, {"djh", "autodjh"}, error);
    if (!c) return QString();
    const Connection::Query q = SwTimeDJH_Query(table, date);
    RecordsetPtr rs = c->query(q.sql, q.params);
    if (!rs) return failed(error, c->lastError());
    return SwTimeDJH_Next(*rs, date);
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
