#pragma once
// Keyword searches over a grid's stored layout, shared by the search dialogs and the pick dialogs: the layout
// rows that may be offered or searched, the column expression of a row checked against the tables the query
// joins, and the "contains" conditions with the keyword as a bound value.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace Search {

struct LayoutRow {
    QString sign;     // ColsSign; empty when Null
    QString caption;  // ColName
    QString field;    // FieldName; empty when Null
    bool hasSign = false;
};

// The GridSet rows of a form's grid (names without regard to case) that meet `filter` (a fixed condition on
// the layout's own columns, such as "Visible=1 AND Vis=1"), in Cols order. False when they cannot be read.
bool layoutRows(const QString& form, const QString& grid, const QString& filter, QList<LayoutRow>* rows);
// The first such row whose caption equals `caption` (a bound value). False when the rows cannot be read;
// `found` tells whether there was one.
bool layoutRowByCaption(const QString& form, const QString& grid, const QString& filter, const QString& caption,
                        LayoutRow* row, bool* found);

// The tables a query joins, each under the name the query gives it; the first is the query's own table.
class FieldScope {
public:
    explicit FieldScope(QList<QPair<QString, QString>> aliasAndTable);
    // The column expression a layout's FieldName stands for, quoted: "alias"."column". A bare column is
    // taken from the first table that has it. Empty for anything that is not a real column of the scope.
    QString resolve(const QString& fieldName) const;

private:
    QStringList columnsOf(const QString& table) const;
    QList<QPair<QString, QString>> m_tables;
    mutable QHash<QString, QStringList> m_columns;
};

// "%keyword%" with the keyword's outer blanks removed, the keyword as SqlLike::keyword takes it.
QString containsPattern(const QString& keyword);

// "(a LIKE ? ESCAPE '\' OR ...)" over the rows whose sign is set and none of `excluded` (compared exactly) and whose
// field resolves in `scope`; each "?" takes `pattern` (appended to `params`). "(0)" when no row qualifies, so
// that such a search finds nothing.
QString anyColumnLike(const QList<LayoutRow>& rows, const QStringList& excluded, const FieldScope& scope,
                      const QString& pattern, QVariantList* params);
// "a LIKE ? ESCAPE '\'" for one row's field, or "0" when its field is not a column of the scope.
QString columnLike(const LayoutRow& row, const FieldScope& scope, const QString& pattern, QVariantList* params);

// Layout filters of the searches: available and shown by the user.
inline const char* kShownColumns = "Visible=1 AND Vis=1";

// The captions of the rows meeting `filter` whose sign is set and none of `excluded`, in Cols order; empty
// when the rows cannot be read.
QStringList offeredCaptions(const QString& form, const QString& grid, const QString& filter,
                            const QStringList& excluded);

// A search as the field list chooses it. "全部": anyColumnLike over the rows meeting `allFilter`; a caption:
// columnLike of the first row meeting `oneFilter` with that caption. The keyword is matched as
// containsPattern. False when nothing is to be run: the caption has no such row, or the rows cannot be read.
struct KeywordSearch {
    QString form;
    QString grid = QStringLiteral("VSFlexGrid1");
    QStringList excluded;  // left out of "全部"
    QString allFilter = QString::fromLatin1(kShownColumns);
    QString oneFilter = QString::fromLatin1(kShownColumns);
};
bool keywordCondition(const KeywordSearch& search, const FieldScope& scope, const QString& field,
                      const QString& keyword, QString* condition, QVariantList* params);

}  // namespace Search
