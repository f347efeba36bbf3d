#include "search/listquery.h"

#include "basedata/frmjbxx_spgl.h"
#include "core/sqllike.h"
#include "search/layoutsearch.h"

namespace Search {

QString ListQuery::statement(const QString& condition, bool ordered) const
{
    QStringList where;
    if (!fixed.isEmpty()) where << fixed;
    if (!condition.isEmpty()) where << condition;
    QString sql = select;
    if (!where.isEmpty()) sql += " WHERE " + where.join(QStringLiteral(" AND "));
    if (ordered) sql += order;
    return sql;
}

QString ListQuery::pinyinCondition(const QString& keyword, QVariantList* params) const
{
    params->append(SqlLike::keyword(keyword.trimmed()) + '%');
    return SqlLike::like(pinyin);
}

bool ListQuery::typingStatement(const QString& form, const QString& grid, const QString& filter, const QString& field,
                                const QString& keyword, QString* sql, QVariantList* params) const
{
    if (pinyin.isEmpty()) return false;
    QList<LayoutRow> rows;
    if (!layoutRows(form, grid, filter, &rows) || rows.isEmpty() || rows.first().caption != field) return false;
    *sql = statement(pinyinCondition(keyword, params));
    return true;
}

QList<QPair<QString, QString>> namePairs(std::initializer_list<const char*> names)
{
    QList<QPair<QString, QString>> pairs;
    for (const char* n : names) {
        const QString s = QString::fromLatin1(n);
        const int eq = s.indexOf('=');
        pairs.append(eq < 0 ? qMakePair(s, s) : qMakePair(s.left(eq), s.mid(eq + 1)));
    }
    return pairs;
}

ListQuery goodsQuery()
{
    return {
        frmjbxx_spgl::goodsQuery(),
        QString(),
        QStringLiteral(" ORDER BY spxxb.lbkey, spxxb.id"),
        QStringLiteral("spxxb.pysz"),
        {{QStringLiteral("spxxb"), QStringLiteral("spxxb")}, {QStringLiteral("spxxb_lb"), QStringLiteral("spxxb_lb")}}};
}

ListQuery partnerQuery(int dwlx)
{
    const QString n = QString::number(dwlx);
    return {
        QStringLiteral("SELECT wldwb_lb.nkey, wldwb_lb.ntext, wldwb.* FROM wldwb INNER JOIN wldwb_lb ON "
                       "wldwb.lbkey = wldwb_lb.nkey"),
        "wldwb.dwlx = " + n + " AND wldwb_lb.dwlx = " + n,
        QStringLiteral(" ORDER BY wldwb.lbkey, wldwb.id"),
        QStringLiteral("wldwb.pysz"),
        {{QStringLiteral("wldwb"), QStringLiteral("wldwb")}, {QStringLiteral("wldwb_lb"), QStringLiteral("wldwb_lb")}}};
}

ListQuery tableQuery(const QString& table, bool pinyin)
{
    return {"SELECT * FROM " + table,
            QString(),
            " ORDER BY " + table + ".id",
            pinyin ? table + ".pysz" : QString(),
            {{table, table}}};
}

}  // namespace Search
