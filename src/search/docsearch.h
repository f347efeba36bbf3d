#pragma once
// The document search dialog of the registers: the documents of the register's period whose chosen column
// (or any searchable column) contains a keyword, newest first. The dialog builds the register's statement,
// with the keyword and the dates as bound values and the column expressions taken only from the register's
// checked layout columns, and hands it to the register's fill method. It stays open for the next search.
//
// A register's search button:
//     Search::RegisterLink link;
//     link.sourceForm = objectName();                       // "frmjxcgl_cgrkgl"
//     link.period = [this] { return currentPeriod(); };     // read at every search
//     link.fill = [this](const QString& sql, const QVariantList& p) { cgbsql_wgfz(sql, p); };
//     Search::openDocumentSearch(this, "采购入库查询", link);
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QWidget;

namespace Search {

// The fill method of a list or register: empties its grid to the caption row and fills it from the statement.
using FillFn = std::function<void(const QString& sql, const QVariantList& params)>;

// The period a register shows: one month of the business date's year, every month, or a date range.
struct Period {
    bool month = true;  // optmonth: a month (or all of them) rather than a date range
    int monthTag = 0;   // cmbmonth's Tag: 1 to 12, or 0 for "全部"
    QDate from, to;     // dtpqsrq and dtpjzrq, both days included, when `month` is false

    // " AND <column> >= ? AND <column> < ?" with its two dates appended to `params`, or "" for every month.
    // A month is one of the year of lc::dlrq.
    QString condition(QVariantList* params, const QString& column = QStringLiteral("ywrq")) const;
};

// What the dialog uses of the register that opens it.
struct RegisterLink {
    QString sourceForm;  // the register's form name: its query and its GridSet rows
    QString sourceGrid = QStringLiteral("VSFlexGrid1");
    std::function<Period()> period;  // unset: every month
    FillFn fill;                     // called once per search, last
};

// One register's query. Registers that list their documents by period use the same select, joins and fixed
// condition, so that a search result carries every field the register shows.
struct RegisterQuery {
    QString form;          // "frmjxcgl_cgrkgl"
    QString fillMethod;    // the register's fill method, "cgbsql_wgfz"
    QString docTable;      // "cgb": ywrq and autodjh are its columns
    QString select;        // "SELECT cgb.*, wldwb.dwmc, ... FROM cgb INNER JOIN ..." (no WHERE)
    QString fixed;         // "cgb.djlx = 0", or "" when the register lists every row of its table
    QStringList offered;   // ColsSign values the field list leaves out
    QStringList searched;  // ColsSign values a "全部" search leaves out
    // The tables a layout's FieldName may name, as alias and real table ("ckglb_1", "ckglb").
    QList<QPair<QString, QString>> tables;

    // select + " WHERE " + fixed + " AND " (or select + " WHERE " without a fixed condition).
    QString head() const;
};
// The query of a register form; null for a name that is no register (compared exactly).
const RegisterQuery* registerQuery(const QString& form);
// The form names of every register the dialog serves, in the dialog's order.
QStringList registerNames();

// The statement of one search: `field` is the text of the field list ("全部" or a column caption), `keyword`
// is matched as "%keyword%" after trimming. False when nothing is to be run: an unknown register, a caption
// without an available and shown layout row, or layout rows that cannot be read.
bool documentStatement(const RegisterLink& link, const QString& field, const QString& keyword, QString* sql,
                       QVariantList* params);

// Opens the dialog modally over the register with its caption (a text ending in "查询"); returns when it
// closes. The register's grid keeps the last result.
void openDocumentSearch(QWidget* parent, const QString& caption, const RegisterLink& link);

}  // namespace Search
