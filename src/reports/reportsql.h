#pragma once
// Pieces the report statements share: the period's bounds, dates bound as ISO text and the warehouse condition.
#include <QDate>
#include <QString>
#include <QVariantList>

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

// " AND <column> = ?" for one warehouse, " AND <column> <> 0" for every warehouse (id 0).
inline QString warehouseIs(qint64 id, const QString& column, QVariantList* p)
{
    if (id == 0) return " AND " + column + " <> 0";
    p->append(id);
    return " AND " + column + " = ?";
}
}  // namespace ReportSql
