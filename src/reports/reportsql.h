#pragma once
// Pieces the report statements share: the period's bounds, dates bound as ISO text, the warehouse condition, the sums
// of amounts and the sort keys, each so that both engines give the same figures in the same order.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "core/context.h"
#include "core/sqldates.h"

namespace ReportSql {
using SqlDates::dayAfter;
using SqlDates::iso;

// " AND <column> >= ? AND <column> < ?" for the days from `from` to `to`, both included; their bounds are
// appended to `p`. A period that starts after its end matches nothing.
inline QString within(const QString& column, const QDate& from, const QDate& to, QVariantList* p)
{
    *p << iso(from) << dayAfter(to);
    return " AND " + column + " >= ? AND " + column + " < ?";
}

// SUM(<figure>) of an amount that is no stored amount (a quantity times a price, a share of a discount), as a report
// shows it: exact to far below a cent, and the same number on both engines. Added in doubles, a sum's last bits depend
// on the order in which the engine adds the lines, and a sum that is exactly a half cent lands on either side of it;
// rounded to a few decimals more than an amount shows, a product with more (four quantity decimals) moves a cent.
// jxc_amountsum adds each figure's whole part and its rest to ten decimals as whole numbers, which doubles add without
// loss in any order, in the same operations on both engines.
inline QString amountSum(const QString& figure)
{
    return "jxc_amountsum(" + figure + ")";
}

// AVG(<price>) as the sum above over the count: the same quotient on both engines.
inline QString priceMean(const QString& price)
{
    return "(" + amountSum(price) + " / COUNT(" + price + "))";
}

// A code or a name (a goods item's or partner's code, an employee's code, a warehouse's name) as a sort key: a row
// without one, Null or empty, comes first on both engines, which order a Null differently (the files first, the server
// last), then the others by it without regard to case, as the column compares (on the files COALESCE would lose the
// column's NOCASE and sort by bytes, capitals first).
inline QString codeKey(const QString& column)
{
    return "COALESCE(" + column + ", '') COLLATE NOCASE";
}

// A text column compared without regard to case, as a sort key of a large result: lowered once per row, so that the
// server sorts plain bytes instead of lowering both sides of every comparison. The order is the column's own: both
// engines fold the ASCII letters only, in the column's comparison and in lower().
inline QString textKey(const QString& column)
{
    return "lower(" + column + ")";
}

// The order of a result of many rows: `keys` (expressions, each with " DESC" at its end where it descends) computed
// into the first columns of each row (`fields`, "jxc_k1, jxc_k2, ..." and a comma, to start the select list) and the
// ORDER BY over them (`order`). The server's sort compares rows by reading their keys; keys at the start of the row are
// read at once, while each key further on walks the columns before it on every comparison, which took most of a
// month's line report. Readers take columns by name, so the rows may carry them.
struct SortFirst {
    QString fields, order;
};
inline SortFirst sortFirst(const QStringList& keys)
{
    SortFirst s;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QString key = keys[i];
        const bool descending = key.endsWith(QLatin1String(" DESC"));
        if (descending) key.chop(5);
        const QString name = "jxc_k" + QString::number(i + 1);
        s.fields += key + " AS " + name + ", ";
        s.order += (i == 0 ? " ORDER BY " : ", ") + name + (descending ? " DESC" : "");
    }
    return s;
}

// Whether a period is long enough that a statement reads all lines in index order rather than through the headers
// by date: beyond a quarter, reading the period's lines and sorting them costs more.
inline bool isLongPeriod(const QDate& from, const QDate& to)
{
    return from.isValid() && to.isValid() && from.daysTo(to) > 92;
}

// " FROM <lines> mx ... WHERE <the header's date> in the period" for statements that sum the period's lines per goods
// item (GROUP BY mx.spid), and where each of the header's columns is read (`head`). A short period is read through
// its headers by date; a long one reads every line in goods order through the lines' goods index (spid, h_ywrq, the
// header's kind and warehouse, <key>, ...), which carries what the header's date, kind and warehouse say, so that a
// year of lines is grouped without being sorted first and without a header per line. A line carries them only while
// it has a header.
struct PeriodLines {
    QString from;
    bool carried = false;
    // The header's column: carried on the line (h_<column>: the date, kind and warehouse; a sale's totals) or the
    // header's own.
    QString head(const QString& column) const { return (carried ? "mx.h_" : "h.") + column; }
};
inline PeriodLines periodLinesByGoods(const QString& head, const QString& lines, const QString& key,
                                      const QDate& from, const QDate& to, QVariantList* p)
{
    if (!isLongPeriod(from, to))
        return {QString(" FROM %1 h INNER JOIN %2 mx ON mx.%3 = h.id WHERE 1 = 1").arg(head, lines, key) +
                    within("h.ywrq", from, to, p),
                false};
    return {" FROM " + lines + " mx WHERE 1 = 1" + within("mx.h_ywrq", from, to, p), true};
}

// " AND <column> = ?" for one warehouse, " AND <column> <> 0" for every warehouse (id 0).
inline QString warehouseIs(qint64 id, const QString& column, QVariantList* p)
{
    if (id == 0) return " AND " + column + " <> 0";
    p->append(id);
    return " AND " + column + " = ?";
}
}  // namespace ReportSql
