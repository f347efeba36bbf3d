#pragma once
// The queries of the base-data lists and of the pick dialogs that list the same records: a select with its
// joins, the fixed condition of the kind, the order, and the tables a layout's FieldName may name.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <initializer_list>

namespace Search {

struct ListQuery {
    QString select;  // up to the WHERE
    QString fixed;   // "wldwb.dwlx = 1 AND wldwb_lb.dwlx = 1", or ""
    QString order;   // " ORDER BY wldwb.lbkey", or ""
    QString pinyin;  // the column of the stored initials, "wldwb.pysz"; "" when the list has none
    QList<QPair<QString, QString>> tables;  // alias and table; the first is the list's own table

    // select + WHERE fixed AND condition + order; an empty condition adds none.
    QString statement(const QString& condition, bool ordered = true) const;
    // The condition that the initials begin with the keyword (trimmed), its value appended to `params`.
    QString pinyinCondition(const QString& keyword, QVariantList* params) const;
    // The narrowing while the user types: the statement of the rows whose initials begin with the keyword,
    // when the list has initials and `field` (the field list's text) is the caption of the first layout row of
    // form and grid meeting `filter`. False otherwise, or when the layout cannot be read.
    bool typingStatement(const QString& form, const QString& grid, const QString& filter, const QString& field,
                         const QString& keyword, QString* sql, QVariantList* params) const;
};

// Pairs of names from "name" (the name twice) or "first=second": the tables of a query as "alias=table".
QList<QPair<QString, QString>> namePairs(std::initializer_list<const char*> names);

// Goods with their category's name and key (ntext, nkey); goods whose category is missing are never listed.
ListQuery goodsQuery();
// Suppliers (dwlx 1) or customers (2) with their category's key and name, both of the kind.
ListQuery partnerQuery(int dwlx);
// Every column of one table, in the database's order.
ListQuery tableQuery(const QString& table, bool pinyin);

}  // namespace Search
