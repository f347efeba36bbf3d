#include "search/layoutsearch.h"

#include <QRegularExpression>

#include "core/db.h"
#include "core/sqllike.h"

namespace Search {
namespace {
QString layoutQuery(const QString& filter)
{
    QString sql =
        QStringLiteral("SELECT ColsSign, ColName, FieldName FROM GridSet WHERE FormName = ? AND GridName = ?");
    if (!filter.isEmpty()) sql += " AND " + filter;
    return sql;
}

LayoutRow rowOf(const Recordset& rs)
{
    LayoutRow r;
    r.hasSign = !rs.isNull("ColsSign");
    r.sign = rs.str("ColsSign");
    r.caption = rs.str("ColName");
    r.field = rs.str("FieldName").trimmed();
    return r;
}
}  // namespace

bool layoutRows(const QString& form, const QString& grid, const QString& filter, QList<LayoutRow>* rows)
{
    rows->clear();
    RecordsetPtr rs = ExecSQL(layoutQuery(filter) + " ORDER BY Cols", {form, grid});
    if (!rs) return false;
    for (; !rs->eof(); rs->moveNext()) rows->append(rowOf(*rs));
    return true;
}

bool layoutRowByCaption(const QString& form, const QString& grid, const QString& filter, const QString& caption,
                        LayoutRow* row, bool* found)
{
    *found = false;
    RecordsetPtr rs = ExecSQL(layoutQuery(filter) + " AND ColName = ? ORDER BY Cols LIMIT 1", {form, grid, caption});
    if (!rs) return false;
    if (!rs->eof()) {
        *row = rowOf(*rs);
        *found = true;
    }
    return true;
}

FieldScope::FieldScope(QList<QPair<QString, QString>> aliasAndTable) : m_tables(std::move(aliasAndTable)) {}

QStringList FieldScope::columnsOf(const QString& table) const
{
    auto it = m_columns.constFind(table);
    if (it != m_columns.constEnd()) return *it;
    QStringList cols;
    if (ConnectionPtr c = Connection::open(ConnStr_Main())) cols = c->columns(table);
    m_columns.insert(table, cols);
    return cols;
}

QString FieldScope::resolve(const QString& fieldName) const
{
    static const QRegularExpression form(QStringLiteral("^(?:([A-Za-z_][A-Za-z0-9_]*)\\.)?([A-Za-z_][A-Za-z0-9_]*)$"));
    const QRegularExpressionMatch m = form.match(fieldName.trimmed());
    if (!m.hasMatch()) return QString();
    const QString alias = m.captured(1);
    const QString column = m.captured(2).toLower();
    for (const auto& [name, table] : m_tables) {
        if (!alias.isEmpty() && alias.compare(name, Qt::CaseInsensitive) != 0) continue;
        if (columnsOf(table).contains(column)) return SqlIdent(name) + '.' + SqlIdent(column);
        if (!alias.isEmpty()) break;
    }
    return QString();
}

QString containsPattern(const QString& keyword)
{
    return '%' + SqlLike::keyword(keyword.trimmed()) + '%';
}

QString columnLike(const LayoutRow& row, const FieldScope& scope, const QString& pattern, QVariantList* params)
{
    const QString expr = scope.resolve(row.field);
    if (expr.isEmpty()) return QStringLiteral("1=0");
    params->append(pattern);
    return SqlLike::like("CAST(" + expr + " AS TEXT)");  // numbers too, as the grid shows them
}

QString anyColumnLike(const QList<LayoutRow>& rows, const QStringList& excluded, const FieldScope& scope,
                      const QString& pattern, QVariantList* params)
{
    QStringList parts;
    for (const LayoutRow& r : rows) {
        if (!r.hasSign || excluded.contains(r.sign)) continue;
        const QString expr = scope.resolve(r.field);
        if (expr.isEmpty()) continue;
        parts << SqlLike::like("CAST(" + expr + " AS TEXT)");
        params->append(pattern);
    }
    if (parts.isEmpty()) return QStringLiteral("(1=0)");
    return '(' + parts.join(QStringLiteral(" OR ")) + ')';
}

QStringList offeredCaptions(const QString& form, const QString& grid, const QString& filter,
                            const QStringList& excluded)
{
    QStringList captions;
    QList<LayoutRow> rows;
    if (!layoutRows(form, grid, filter, &rows)) return captions;
    for (const LayoutRow& r : rows)
        if (r.hasSign && !excluded.contains(r.sign)) captions << r.caption;
    return captions;
}

bool keywordCondition(const KeywordSearch& search, const FieldScope& scope, const QString& field,
                      const QString& keyword, QString* condition, QVariantList* params)
{
    const QString pattern = containsPattern(keyword);
    if (field == QStringLiteral("全部")) {
        QList<LayoutRow> rows;
        if (!layoutRows(search.form, search.grid, search.allFilter, &rows)) return false;
        *condition = anyColumnLike(rows, search.excluded, scope, pattern, params);
        return true;
    }
    LayoutRow row;
    bool found = false;
    if (!layoutRowByCaption(search.form, search.grid, search.oneFilter, field, &row, &found) || !found) return false;
    *condition = columnLike(row, scope, pattern, params);
    return true;
}

}  // namespace Search
