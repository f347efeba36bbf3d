#include "reports/linereports.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/rights.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "registers/docregister.h"
#include "reports/reports.h"
#include "reports/reportsql.h"

namespace {
using C = ReportColumn;
using Pick = ReportKind::PartnerPick;

// What a purchase report and its sales twin differ in.
struct Family {
    QString head, lines;
    QString id;             // the lines' link to the header, and the grid key of the document id
    QString first, second;  // the kind texts of kind 0 and of every other kind
    Pick pick;
    QString partnerAll, partnerOne;
};

const Family& purchases()
{
    static const Family f{"cgb",
                          "cgb_mx",
                          "cgbid",
                          QStringLiteral("采购入库"),
                          QStringLiteral("采购退货"),
                          Pick::Supplier,
                          QStringLiteral("全部供应商"),
                          QStringLiteral("供应商")};
    return f;
}

const Family& sales()
{
    static const Family f{"xsb",
                          "xsb_mx",
                          "xsbid",
                          QStringLiteral("销售出库"),
                          QStringLiteral("销售退货"),
                          Pick::Customer,
                          QStringLiteral("全部客户"),
                          QStringLiteral("客户")};
    return f;
}

using ReportSql::codeKey;
using ReportSql::iso;
using ReportSql::SortFirst;
using ReportSql::sortFirst;
using ReportSql::textKey;

// The period of the headers h, both days included; with `kindAndWarehouse` also the chosen kind ("全部" passes
// every kind) and warehouse (every warehouse passes a document that has one).
QString conditions(const ReportForm& f, QVariantList* p, bool kindAndWarehouse = true)
{
    QString w = " WHERE 1 = 1" + ReportSql::within("h.ywrq", f.fromDate(), f.toDate(), p);
    if (!kindAndWarehouse) return w;
    if (const int kind = f.documentKind(); kind >= 0) {
        w += " AND h.djlx = ?";
        *p << kind;
    } else {
        w += " AND h.djlx <> 10";
    }
    return w + ReportSql::warehouseIs(f.warehouseId(), "h.ckid", p);
}

// The kind text, and quantity, price and amount with returns negative (0 - x, so that a zero stays unsigned).
QString lineValues(const Family& fam)
{
    return "CASE WHEN h.djlx = 0 THEN '" + fam.first + "' ELSE '" + fam.second +
           "' END AS djlx, CASE WHEN h.djlx = 0 THEN mx.sl ELSE 0 - mx.sl END AS sl, mx.dj AS dj, "
           "CASE WHEN h.djlx = 0 THEN mx.sl * mx.dj ELSE 0 - mx.sl * mx.dj END AS je";
}

// A line's goods s and its header's warehouse c, joined by `join` ("INNER" or "LEFT").
QString lineLookups(const QString& join)
{
    return " " + join + " JOIN spxxb s ON s.id = mx.spid " + join + " JOIN ckglb c ON c.id = h.ckid";
}

// The lines joined to their header h, goods s and warehouse c.
QString lineSources(const Family& fam)
{
    return " FROM " + fam.lines + " mx INNER JOIN " + fam.head + " h ON h.id = mx." + fam.id + lineLookups("INNER");
}

QString goodsFields()
{
    return "mx.spid AS spid, s.spbh AS spbh, s.spmc AS spmc, s.ggxh AS ggxh, s.spdw AS spdw";
}

std::vector<C> lineColumns(const Family& fam)
{
    return {{fam.id},
            {"djh"},
            {"ywrq", "", C::Date},
            {"djlx"},
            {"ckid"},
            {"ckmc"},
            {"spid"},
            {"spbh"},
            {"spmc"},
            {"ggxh"},
            {"spdw"},
            {"sl", "", C::Quantity},
            {"dj", "", C::Amount},
            {"je", "", C::Amount}};
}

ReportKind::KindCombo kinds(const Family& fam, int initial)
{
    return {{{fam.first, 0}, {fam.second, 1}, {QStringLiteral("全部"), -1}}, initial};
}

// The row's document, read-only in its own form, chosen by the kind text; totals rows carry no id.
void openLine(const Family& fam, ReportForm& f, int row)
{
    qint64 id = 0;
    const int kindCol = f.col("djlx");
    if (kindCol < 0 || !f.rowId(row, fam.id, &id)) return;
    const QString kind = f.VSFlexGrid1->TextMatrix(row, kindCol);
    if (kind == fam.first) Reports::ckdj_Show(&f, fam.head, 0, id);
    if (kind == fam.second) Reports::ckdj_Show(&f, fam.head, 1, id);
}

// The settings every line report shares.
ReportKind lineKind(const Family& fam, const QString& formName, const QString& caption, int cols)
{
    ReportKind k;
    k.formName = formName;
    k.caption = caption;
    k.cols = cols;
    k.sortable = false;
    k.documentButton = true;
    k.dblClick = ReportKind::Always;
    k.resizeMargin = 550;
    k.open = [&fam](ReportForm& f, int row) { openLine(fam, f, row); };
    return k;
}

QString trimmed(const QWidget* w)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(w)) return box->text().trimmed();
    return static_cast<const QComboBox*>(w)->currentText().trimmed();
}

PrintRequest printWith(const ReportForm& f, const QString& field4, const std::optional<QString>& field5 = {})
{
    return PrintRequest::forReport(f.formName(), field4, field5, iso(f.fromDate()), iso(f.toDate()));
}

QString goodsFilterText(const ReportForm& f)
{
    return QStringLiteral("商品:") + (f.optallsp->isChecked() ? QStringLiteral("全部商品") : trimmed(f.txtspmc));
}

QString partnerFilterText(const ReportForm& f)
{
    const ReportKind::PartnerChoice& c = f.kind().partnerChoice;
    return c.oneText + ":" + (f.optalldw->isChecked() ? c.allText : trimmed(f.txtdwmc));
}

QString employeeFilterText(const ReportForm& f)
{
    return QStringLiteral("员工:") + (f.optallyg->isChecked() ? QStringLiteral("全部员工") : trimmed(f.cboygmc));
}

// ---- the detail reports ----

// Every line of the period, kind and warehouse: receipts before returns, each by number descending. The total
// sums the amounts as shown and stands under the amount and the document total.
ReportKind detailKind(const Family& fam, const QString& formName, const QString& caption)
{
    ReportKind k = lineKind(fam, formName, caption, 16);
    k.mergeKeys = {"djh", "ywrq", "hjje"};
    k.resizeMargin = 600;
    k.kindCombo = kinds(fam, 0);
    k.statement = [&fam](const ReportForm& f, QVariantList* p) {
        const SortFirst order = sortFirst({"h.djlx", textKey("h.djh") + " DESC", "h.id", "mx.id"});
        return "SELECT " + order.fields + "h.id AS " + fam.id +
               ", h.djh AS djh, h.ywrq AS ywrq, h.ckid AS ckid, c.ckmc AS ckmc, " + goodsFields() + ", " +
               lineValues(fam) + ", CASE WHEN h.djlx = 0 THEN h.hjje ELSE 0 - h.hjje END AS hjje" + lineSources(fam) +
               conditions(f, p) + order.order;
    };
    k.columns = lineColumns(fam);
    k.columns.push_back({"hjje", "", C::Amount});
    k.labelKey = "ywrq";
    k.grandLabel = QStringLiteral("总合计：");
    k.grandBlank = false;
    k.grandWhenEmpty = false;
    k.sumKeys = {"je"};
    k.afterTotals = [](ReportForm& f) {
        FlexGrid* g = f.VSFlexGrid1;
        const int je = f.col("je"), hjje = f.col("hjje");
        if (hjje < 0 || g->Rows() <= 1) return;
        if (je >= 0) g->setTextMatrix(g->Rows() - 1, hjje, g->TextMatrix(g->Rows() - 1, je));
        g->setCell(FlexGrid::cellBold, 1, hjje, true, g->Rows() - 1, hjje);
    };
    k.print = [](const ReportForm& f) { return printWith(f, "仓库名称:" + f.cbockmc->currentText().trimmed()); };
    return k;
}

// ---- the grouped line reports ----

// The lines of each goods item, for all goods or one; every goods item with a listable line is a group, and the
// grand total is written also when there is none.
ReportKind goodsKind(const Family& fam, const QString& formName, const QString& caption)
{
    ReportKind k = lineKind(fam, formName, caption, 16);
    k.mergeKeys = {"spmc", "spbh", "ggxh", "spdw"};
    if (&fam == &sales()) k.printAfterQuery();  // the sales twin has the partner reports' button row
    k.kindCombo = kinds(fam, 2);
    k.goodsChoice = true;
    k.statement = [&fam](const ReportForm& f, QVariantList* p) {
        const SortFirst order =
            sortFirst({textKey(codeKey("s.spbh")), "mx.spid", "h.ywrq", textKey("h.djh"), "h.id", "mx.id"});
        QString sql = "SELECT " + order.fields + "h.id AS " + fam.id +
                      ", w.dwmc AS dwmc, h.djh AS djh, h.ywrq AS ywrq, h.ckid AS ckid, c.ckmc AS ckmc, " +
                      goodsFields() + ", " + lineValues(fam) + lineSources(fam) +
                      " INNER JOIN wldwb w ON w.id = h.dwid" + conditions(f, p);
        if (const qint64 spid = f.goodsId(); spid != 0) {
            sql += " AND mx.spid = ?";
            *p << spid;
        }
        return sql + order.order;
    };
    k.columns = lineColumns(fam);
    k.columns.push_back({"dwmc"});
    k.groupTotalsFromValues("spid", "spbh", {"sl", "je"});
    k.print = [](const ReportForm& f) {
        return printWith(f, goodsFilterText(f), QStringLiteral("单据类型:") + trimmed(f.cbodjlx));
    };
    return k;
}

// How the partner or the employee reports group: the group's fields and sources, the header column the group is,
// and what the lines add.
struct Grouping {
    QString idKey, codeKey, nameKey;  // dwid, dwbh, dwmc or ygid, ygbh, ygmc
    QString fields;                   // the group's id, code and name, as idKey, codeKey and nameKey
    QString keys;                     // the same three, to group by
    QString sources;                  // " FROM <head> h ...", the conditions follow
    bool sourcesHaveLines = false;    // a group has lines in the period (mx among the sources)
    QString headerColumn;             // h.dwid or h.jbrid
    bool linesWithPartner = false;    // a line carries its document's partner, w
    QString groupTable;               // the rows the groups are (wldwb or ygxxb)

    // The groups of the period, one row each.
    QString select() const { return "SELECT DISTINCT " + fields + sources; }
    QString lineFields() const
    {
        return linesWithPartner ? ", h.dwid AS dwid, w.dwbh AS dwbh, w.dwmc AS dwmc" : QString();
    }
    // The group's id, code and name from its row g.
    QString groupFields() const
    {
        return "g.id AS " + idKey + ", g." + codeKey + " AS " + codeKey + ", g." + nameKey + " AS " + nameKey;
    }
    // The group's row joined as g to its id `on`.
    QString groupJoin(const QString& on) const { return " INNER JOIN " + groupTable + " g ON g.id = " + on; }
    QString lineJoins(const QString& join) const
    {
        return linesWithPartner ? " " + join + " JOIN wldwb w ON w.id = h.dwid" : QString();
    }
};

Grouping partnerGroups(const Family& fam)
{
    return {.idKey = "dwid",
            .codeKey = "dwbh",
            .nameKey = "dwmc",
            .fields = "h.dwid AS dwid, w.dwbh AS dwbh, w.dwmc AS dwmc",
            .keys = "h.dwid, w.dwbh, w.dwmc",
            .sources = " FROM " + fam.head + " h INNER JOIN wldwb w ON w.id = h.dwid",
            .headerColumn = "h.dwid",
            .groupTable = "wldwb"};
}

// The line reports take the employees of documents with lines, the summaries those of any document.
Grouping employeeGroups(const Family& fam, bool withLines)
{
    const QString lines = withLines ? " INNER JOIN " + fam.lines + " mx ON mx." + fam.id + " = h.id" : QString();
    return {.idKey = "ygid",
            .codeKey = "ygbh",
            .nameKey = "ygmc",
            .fields = "h.jbrid AS ygid, y.ygbh AS ygbh, y.ygmc AS ygmc",
            .keys = "h.jbrid, y.ygbh, y.ygmc",
            .sources = " FROM " + fam.head + " h" + lines + " INNER JOIN ygxxb y ON y.id = h.jbrid",
            .sourcesHaveLines = withLines,
            .headerColumn = "h.jbrid",
            .linesWithPartner = true,
            .groupTable = "ygxxb"};
}

// The groups of the period, kind and warehouse, each with its listable lines by date and number; a group without
// one comes as a single row without a document, which stands for its zero subtotal. The lines come with their
// group's code and name joined to them, the groups without lines after them, and the two sorted together: no copy
// of the period's lines is kept and indexed for a join. The groups without a listable line are found in one pass
// over the period's documents and lines, each line's goods, warehouse and partner looked up (a line lacking one is
// not listed): a second pass over the lines, to tell them from the groups, took a fifth of the statement and kept the
// server from sorting on several workers.
QString groupedLines(const Family& fam, const Grouping& gr, const ReportForm& f, qint64 one, QVariantList* p)
{
    const auto restrict = [&](QVariantList* params) {
        QString w = conditions(f, params);
        if (one != 0) {
            w += " AND " + gr.headerColumn + " = ?";
            *params << one;
        }
        return w;
    };
    const QStringList lineKeys = {"djh",  "ywrq", "ckid", "ckmc", "spid", "spbh", "spmc",
                                  "ggxh", "spdw", "djlx", "sl",   "dj",   "je"};
    const QString lines = "SELECT " + gr.groupFields() +
                          ", h.djh AS djh, h.ywrq AS ywrq, h.ckid AS ckid, c.ckmc AS ckmc, " + goodsFields() + ", " +
                          lineValues(fam) + gr.lineFields() + ", h.id AS " + fam.id + ", mx.id AS mxid" +
                          lineSources(fam) + gr.lineJoins("INNER") + gr.groupJoin(gr.headerColumn) + restrict(p);
    QString empty = "SELECT " + gr.fields;
    for (const QString& x : lineKeys) empty += ", NULL AS " + x;
    if (gr.linesWithPartner) empty += ", NULL AS dwid, NULL AS dwbh, NULL AS dwmc";
    empty += ", NULL AS " + fam.id + ", NULL AS mxid" + gr.sources;
    if (!gr.sourcesHaveLines) empty += " LEFT JOIN " + fam.lines + " mx ON mx." + fam.id + " = h.id";
    empty += lineLookups("LEFT") + gr.lineJoins("LEFT") + restrict(p) + " GROUP BY " + gr.keys +
             " HAVING MAX(CASE WHEN s.id IS NULL OR c.id IS NULL" +
             (gr.linesWithPartner ? QString(" OR w.id IS NULL") : QString()) + " THEN 0 ELSE 1 END) = 0";
    const SortFirst order = sortFirst({textKey(codeKey(gr.codeKey)), gr.idKey, "ywrq", textKey("djh"), fam.id, "mxid"});
    return "SELECT " + order.fields + "u.* FROM (" + lines + " UNION ALL " + empty + ") u" + order.order;
}

ReportKind partnerLinesKind(const Family& fam, const QString& formName, const QString& caption)
{
    ReportKind k = lineKind(fam, formName, caption, 18);
    k.mergeKeys = {"dwmc", "dwbh", "ywrq", "djh"};
    k.printAfterQuery();
    k.kindCombo = kinds(fam, 2);
    k.partnerChoice = {fam.pick, fam.partnerAll, fam.partnerOne};
    k.statement = [&fam](const ReportForm& f, QVariantList* p) {
        return groupedLines(fam, partnerGroups(fam), f, f.partnerId(), p);
    };
    k.columns = lineColumns(fam);
    k.columns.insert(k.columns.end(), {{"dwid"}, {"dwbh"}, {"dwmc"}});
    k.groupTotalsFromValues("dwid", "dwbh", {"je"});
    k.lineField = fam.id;
    k.grandWhenEmpty = false;
    k.print = [](const ReportForm& f) { return printWith(f, partnerFilterText(f)); };
    return k;
}

ReportKind employeeLinesKind(const Family& fam, const QString& formName, const QString& caption)
{
    ReportKind k = lineKind(fam, formName, caption, 20);
    k.mergeKeys = {"ygmc", "ygbh", "ywrq", "djh", "dwmc"};
    k.printAfterQuery();
    k.kindCombo = kinds(fam, 2);
    k.employeeChoice = true;
    k.statement = [&fam](const ReportForm& f, QVariantList* p) {
        return groupedLines(fam, employeeGroups(fam, true), f, f.employeeId(), p);
    };
    k.columns = lineColumns(fam);
    k.columns.insert(k.columns.end(), {{"ygid"}, {"ygbh"}, {"ygmc"}, {"dwid"}, {"dwbh"}, {"dwmc"}});
    k.groupTotalsFromValues("ygid", "ygbh", {"je"});
    k.lineField = fam.id;
    k.grandWhenEmpty = false;
    k.print = [](const ReportForm& f) { return printWith(f, employeeFilterText(f)); };
    return k;
}

// ---- the partner and employee summaries ----

// Per group and goods item of the period the received (delivered) and the returned quantity, the plain mean of
// the line prices and the amount side by side, each statement row written out as a receipt row and a return row
// (quantity and amount negative; `summaryRows`). The sums are named after grouping; a group of the period (a
// document of any kind) without a line of existing goods comes as one row without goods, which stands for its zero
// subtotal. Those groups are the period's groups for which no such line exists, so that the period's lines are
// joined once: joining every group to the grouped lines read them a second time.
QString summary(const Family& fam, const Grouping& gr, const ReportForm& f, qint64 one, QVariantList* p)
{
    const auto restrict = [&](QVariantList* params) {
        QString w = conditions(f, params, false);
        if (one != 0) {
            w += " AND " + gr.headerColumn + " = ?";
            *params << one;
        }
        return w;
    };
    const QString listable = " FROM " + fam.lines + " mx INNER JOIN " + fam.head + " h ON h.id = mx." + fam.id +
                             " INNER JOIN spxxb s ON s.id = mx.spid";
    QString sums = "SELECT " + gr.headerColumn + " AS gid, mx.spid AS spid";
    for (const char* kind : {"0", "1"})
        sums += QString(", SUM(CASE WHEN h.djlx = %1 THEN mx.sl ELSE 0 END) AS sl%1, " +
                        ReportSql::priceMean("CASE WHEN h.djlx = %1 THEN mx.dj END") + " AS dj%1, " +
                        ReportSql::amountSum("CASE WHEN h.djlx = %1 THEN mx.sl * mx.dj ELSE 0 END") + " AS je%1")
                    .arg(QLatin1String(kind));
    sums += listable + restrict(p) + " GROUP BY " + gr.headerColumn + ", mx.spid";
    const QString named = "SELECT " + gr.groupFields() +
                          ", t.spid AS spid, t.sl0 AS sl0, t.dj0 AS dj0, t.je0 AS je0, t.sl1 AS sl1, t.dj1 AS dj1, "
                          "t.je1 AS je1 FROM (" +
                          sums + ") t" + gr.groupJoin("t.gid");
    QString empty = "SELECT e." + gr.idKey + ", e." + gr.codeKey + ", e." + gr.nameKey +
                    ", NULL, NULL, NULL, NULL, NULL, NULL, NULL FROM (" + gr.select() + restrict(p) + ") e";
    empty += " WHERE NOT EXISTS (SELECT 1" + listable + conditions(f, p, false) + " AND " + gr.headerColumn +
             " = e." + gr.idKey + ")";
    const SortFirst order =
        sortFirst({textKey(codeKey("u." + gr.codeKey)), "u." + gr.idKey, textKey(codeKey("s.spbh")), "u.spid"});
    return "SELECT " + order.fields + "u." + gr.idKey + " AS " + gr.idKey + ", u." + gr.codeKey + " AS " + gr.codeKey +
           ", u." + gr.nameKey + " AS " + gr.nameKey +
           ", u.spid AS spid, s.spbh AS spbh, s.spmc AS spmc, s.ggxh AS ggxh, s.spdw AS spdw, '" + fam.first +
           "' AS djlx0, COALESCE(u.sl0, 0) AS hjsl0, COALESCE(u.dj0, 0) AS pjdj0, COALESCE(u.je0, 0) AS hjje0, '" +
           fam.second +
           "' AS djlx1, 0 - COALESCE(u.sl1, 0) AS hjsl1, COALESCE(u.dj1, 0) AS pjdj1, 0 - COALESCE(u.je1, 0) AS "
           "hjje1 FROM (" +
           named + " UNION ALL " + empty + ") u LEFT JOIN spxxb s ON s.id = u.spid" + order.order;
}

// The receipt row and the return row of a summary's statement row.
std::vector<ReportKind::RowFields> summaryRows()
{
    std::vector<ReportKind::RowFields> rows;
    for (const char* k : {"0", "1"})
        rows.push_back({{"djlx", QString("djlx") + k},
                        {"hjsl", QString("hjsl") + k},
                        {"pjdj", QString("pjdj") + k},
                        {"hjje", QString("hjje") + k}});
    return rows;
}

ReportKind summaryKind(const Family& fam, const Grouping& gr, const QString& formName, const QString& caption)
{
    ReportKind k;
    k.formName = formName;
    k.caption = caption;
    k.cols = 13;
    k.sortable = false;
    k.warehouse = false;
    k.printAfterQuery();
    k.buttonsFirst = true;
    if (&fam == &sales()) k.openFocus = k.settingsName;  // the sales summaries open on "设置(&S)"
    k.mergeKeys = {gr.codeKey, gr.nameKey, "spbh", "spmc", "ggxh", "spdw"};
    k.columns = {{gr.idKey},
                 {gr.codeKey},
                 {gr.nameKey},
                 {"spid"},
                 {"spbh"},
                 {"spmc"},
                 {"ggxh"},
                 {"spdw"},
                 {"djlx"},
                 {"hjsl", "", C::Quantity},
                 {"pjdj", "", C::Amount},
                 {"hjje", "", C::Amount}};
    k.rowFields = summaryRows();
    // The partner summaries total quantities too; the employee summaries amounts only.
    k.groupTotalsFromValues(gr.idKey, gr.codeKey,
                            gr.idKey == "dwid" ? QStringList{"hjsl", "hjje"} : QStringList{"hjje"});
    k.lineField = "spid";
    k.grandWhenEmpty = false;
    return k;
}

ReportKind partnerSummaryKind(const Family& fam, const QString& formName, const QString& caption)
{
    ReportKind k = summaryKind(fam, partnerGroups(fam), formName, caption);
    k.partnerChoice = {fam.pick, fam.partnerAll, fam.partnerOne};
    k.statement = [&fam](const ReportForm& f, QVariantList* p) {
        return summary(fam, partnerGroups(fam), f, f.partnerId(), p);
    };
    k.print = [](const ReportForm& f) { return printWith(f, partnerFilterText(f)); };
    return k;
}

ReportKind employeeSummaryKind(const Family& fam, const QString& formName, const QString& caption)
{
    ReportKind k = summaryKind(fam, employeeGroups(fam, false), formName, caption);
    k.employeeChoice = true;
    k.statement = [&fam](const ReportForm& f, QVariantList* p) {
        return summary(fam, employeeGroups(fam, false), f, f.employeeId(), p);
    };
    k.print = [](const ReportForm& f) { return printWith(f, employeeFilterText(f)); };
    return k;
}
}  // namespace

frmbbcx_cgbb_cgmxb::frmbbcx_cgbb_cgmxb(QWidget* parent)
    : ReportForm(detailKind(purchases(), Reports::kPurchaseDetail, QStringLiteral("采购明细表")), parent)
{
}

frmbbcx_xsbb_xsmxb::frmbbcx_xsbb_xsmxb(QWidget* parent)
    : ReportForm(detailKind(sales(), Reports::kSalesDetail, QStringLiteral("销售明细表")), parent)
{
}

frmbbcx_cgbb_spcghzb::frmbbcx_cgbb_spcghzb(QWidget* parent)
    : ReportForm(goodsKind(purchases(), Reports::kGoodsPurchases, QStringLiteral("商品采购汇总表")), parent)
{
}

frmbbcx_xsbb_spxshzb::frmbbcx_xsbb_spxshzb(QWidget* parent)
    : ReportForm(goodsKind(sales(), Reports::kGoodsSales, QStringLiteral("商品销售汇总表")), parent)
{
}

frmbbcx_cgbb_gysghmxb::frmbbcx_cgbb_gysghmxb(QWidget* parent)
    : ReportForm(partnerLinesKind(purchases(), Reports::kSupplierLines, QStringLiteral("供应商供货明细表")), parent)
{
}

frmbbcx_xsbb_khxsmxb::frmbbcx_xsbb_khxsmxb(QWidget* parent)
    : ReportForm(partnerLinesKind(sales(), Reports::kCustomerLines, QStringLiteral("客户销售明细表")), parent)
{
}

frmbbcx_cgbb_ygcgmxb::frmbbcx_cgbb_ygcgmxb(QWidget* parent)
    : ReportForm(employeeLinesKind(purchases(), Reports::kEmployeePurchaseLines, QStringLiteral("员工采购明细表")),
                 parent)
{
}

frmbbcx_xsbb_ygxsmxb::frmbbcx_xsbb_ygxsmxb(QWidget* parent)
    : ReportForm(employeeLinesKind(sales(), Reports::kEmployeeSalesLines, QStringLiteral("员工销售明细表")), parent)
{
}

frmbbcx_cgbb_gysghhzb::frmbbcx_cgbb_gysghhzb(QWidget* parent)
    : ReportForm(partnerSummaryKind(purchases(), Reports::kSupplierSummary, QStringLiteral("供应商供货汇总表")), parent)
{
}

frmbbcx_cgbb_ygcghzb::frmbbcx_cgbb_ygcghzb(QWidget* parent)
    : ReportForm(employeeSummaryKind(purchases(), Reports::kEmployeePurchaseSummary, QStringLiteral("员工采购汇总表")),
                 parent)
{
}

frmbbcx_xsbb_khxshzb::frmbbcx_xsbb_khxshzb(QWidget* parent)
    : ReportForm(partnerSummaryKind(sales(), Reports::kCustomerSummary, QStringLiteral("客户销售汇总表")), parent)
{
}

frmbbcx_xsbb_ygxshzb::frmbbcx_xsbb_ygxshzb(QWidget* parent)
    : ReportForm(employeeSummaryKind(sales(), Reports::kEmployeeSalesSummary, QStringLiteral("员工销售汇总表")), parent)
{
}

namespace Reports {
void registerLineReports()
{
    const auto add = [](const char* name, int right, void (*show)()) {
        FormRegistry::registerFactory(name, [right, show] {
            if (Registers::mayView(right)) show();
        });
    };
    const int buy = Rights::PurchaseReports, sell = Rights::SalesReports;
    add(kPurchaseDetail, buy, [] { FormRegistry::show<frmbbcx_cgbb_cgmxb>(); });
    add(kSalesDetail, sell, [] { FormRegistry::show<frmbbcx_xsbb_xsmxb>(); });
    add(kGoodsPurchases, buy, [] { FormRegistry::show<frmbbcx_cgbb_spcghzb>(); });
    add(kGoodsSales, sell, [] { FormRegistry::show<frmbbcx_xsbb_spxshzb>(); });
    add(kSupplierLines, buy, [] { FormRegistry::show<frmbbcx_cgbb_gysghmxb>(); });
    add(kCustomerLines, sell, [] { FormRegistry::show<frmbbcx_xsbb_khxsmxb>(); });
    add(kEmployeePurchaseLines, buy, [] { FormRegistry::show<frmbbcx_cgbb_ygcgmxb>(); });
    add(kEmployeeSalesLines, sell, [] { FormRegistry::show<frmbbcx_xsbb_ygxsmxb>(); });
    add(kSupplierSummary, buy, [] { FormRegistry::show<frmbbcx_cgbb_gysghhzb>(); });
    add(kEmployeePurchaseSummary, buy, [] { FormRegistry::show<frmbbcx_cgbb_ygcghzb>(); });
    add(kCustomerSummary, sell, [] { FormRegistry::show<frmbbcx_xsbb_khxshzb>(); });
    add(kEmployeeSalesSummary, sell, [] { FormRegistry::show<frmbbcx_xsbb_ygxshzb>(); });
}
}  // namespace Reports
