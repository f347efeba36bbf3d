#include "core/numbering.h"

#include <QRegularExpression>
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

QString SwTimeDJH(const QString& table, const QDate& date, Connection* conn, QString* error)
{
    if (error) error->clear();
    if (!date.isValid()) return failed(error, QStringLiteral("日期无效"));
    ConnectionPtr own;
    Connection* c = reach(conn, &own, table, {"djh", "autodjh"}, error);
    if (!c) return QString();

    const QString day = QString::number(date.year()) + '-' + date.toString("MMdd") + '-';
    // A full number's text from its first "-" on starts with "-YYYY-MMDD-": a range over that part, which each
    // table indexes (<table>_djh_day, <table>_autodjh_day), so that drawing a number reads only that day's rows.
    const QString t = SqlIdent(table);
    RecordsetPtr rs = c->query("SELECT djh AS n FROM " + t + " WHERE substr(djh, instr(djh, '-')) >= ?1 AND " +
                                   "substr(djh, instr(djh, '-')) < ?2 UNION ALL SELECT autodjh FROM " + t +
                                   " WHERE substr(autodjh, instr(autodjh, '-')) >= ?1 AND " +
                                   "substr(autodjh, instr(autodjh, '-')) < ?2",
                               {"-" + day, "-" + day.chopped(1) + "."});
    if (!rs) return failed(error, c->lastError());

    const QRegularExpression full("^[A-Za-z]+-" + QRegularExpression::escape(day) + "([0-9]{5,})$");
    const qint64 kMax = std::numeric_limits<qint32>::max();
    QSet<qint64> taken;
    qint64 highest = 0;
    for (; !rs->eof(); rs->moveNext()) {
        const QRegularExpressionMatch m = full.match(rs->str(0));
        if (!m.hasMatch()) continue;
        bool ok = false;
        const qint64 n = m.captured(1).toLongLong(&ok);
        if (!ok || n > kMax) continue;  // no 32-bit serial: cannot be followed, cannot clash
        taken.insert(n);
        highest = qMax(highest, n);
    }
    qint64 next = highest + 1;
    if (next > kMax)  // a number edited up to the top never stops numbering: take the first free serial
        for (next = 1; taken.contains(next); ++next) {
        }
    return day + QString::number(next).rightJustified(5, '0');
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
