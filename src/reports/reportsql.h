#pragma once
// Pieces the report statements share: dates bound as ISO text and the warehouse condition.
#include <QDate>
#include <QString>
#include <QVariantList>

namespace ReportSql {
inline QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// " AND <column> = ?" for one warehouse, " AND <column> <> 0" for every warehouse (id 0).
inline QString warehouseIs(qint64 id, const QString& column, QVariantList* p)
{
    if (id == 0) return " AND " + column + " <> 0";
    p->append(id);
    return " AND " + column + " = ?";
}
}  // namespace ReportSql
