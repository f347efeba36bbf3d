#pragma once
// Pieces the report statements share: the period's bounds, dates bound as ISO text and the warehouse condition.
#include <QDate>
#include <QString>
#include <QVariantList>

namespace ReportSql {
inline QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// The exclusive end of a period whose last day is `d`: a text after every date and date-time of that day
// ("YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS") and before the next day. That is the next day's date; 9999-12-31, the
// last day a date box allows, has none in ISO text and ends at its own "24:00:00".
inline QString dayAfter(const QDate& d)
{
    const QDate next = d.addDays(1);
    return next.year() <= 9999 ? iso(next) : iso(d) + QStringLiteral(" 24:00:00");
}

// " AND <column> >= ? AND <column> < ?" for the days from `from` to `to`, both included; their bounds are
// appended to `p`. A period that starts after its end matches nothing.
inline QString within(const QString& column, const QDate& from, const QDate& to, QVariantList* p)
{
    *p << iso(from) << dayAfter(to);
    return " AND " + column + " >= ? AND " + column + " < ?";
}

// " AND <column> = ?" for one warehouse, " AND <column> <> 0" for every warehouse (id 0).
inline QString warehouseIs(qint64 id, const QString& column, QVariantList* p)
{
    if (id == 0) return " AND " + column + " <> 0";
    p->append(id);
    return " AND " + column + " = ?";
}
}  // namespace ReportSql
