#include "reports/stockreports.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "common/formbits.h"
#include "common/rights.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "picks/picks.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "registers/docregister.h"
#include "reports/debtreports.h"
#include "reports/linereports.h"
#include "reports/profitreports.h"
#include "reports/movereports.h"
#include "reports/rankreports.h"
#include "reports/reports.h"
#include "reports/reportsql.h"

namespace {
using C = ReportColumn;

using ReportSql::codeKey;
using ReportSql::iso;

QString warehouseIs(const ReportForm& f, const QString& column, QVariantList* p)
{
    return ReportSql::warehouseIs(f.warehouseId(), column, p);
}

// ---- the stock movement summary ----

// The stock-moving lines dated from `lower` on, summed per goods item and kind of document as (spid, bqzj, bqjs,
// zj, js): what they bring into the chosen warehouses (zj) or take out of them (js) before `end`, and in all.
// Purchases, sales returns, overages, transfers in, goods borrowed or coming back, assembled goods and other
// receipts add; the opposite kinds take away. Each kind is summed on its own, so that its lines are read in goods
// order from the line table's (spid, date, kind, warehouse, ...) index, which carries what their header says (a line
// without a header has no date), with no header per line and no sort of every line; a transfer's lines are read once
// for both of its warehouses.
QString movements(const ReportForm& f, const QString& end, const QString& lower, QVariantList* p)
{
    // {ck}, {in} and {out}: the chosen warehouses as the header's own, receiving or sending one.
    struct Branch {
        QString lines, zj, js, where;
    };
    const Branch branches[] = {
        {"cgb_mx mx", "CASE WHEN mx.h_djlx = 0 THEN mx.sl ELSE 0 END", "CASE WHEN mx.h_djlx = 1 THEN mx.sl ELSE 0 END",
         "mx.h_djlx IN (0, 1){ck}"},
        {"xsb_mx mx", "CASE WHEN mx.h_djlx = 1 THEN mx.sl ELSE 0 END", "CASE WHEN mx.h_djlx = 0 THEN mx.sl ELSE 0 END",
         "mx.h_djlx IN (0, 1){ck}"},
        {"bsbyb_mx mx", "CASE WHEN mx.h_djlx = 1 THEN mx.sl ELSE 0 END",
         "CASE WHEN mx.h_djlx = 0 THEN mx.sl ELSE 0 END", "mx.h_djlx IN (0, 1){ck}"},
        {"ckdbb_mx mx", "CASE WHEN 1 = 1{in} THEN mx.sl ELSE 0 END", "CASE WHEN 1 = 1{out} THEN mx.sl ELSE 0 END",
         "(1 = 1{in} OR 1 = 1{out})"},
        {"jrjcb_mx mx", "CASE WHEN mx.h_djlx IN (1, 4) THEN mx.sl ELSE 0 END",
         "CASE WHEN mx.h_djlx IN (2, 3) THEN mx.sl ELSE 0 END", "mx.h_djlx IN (1, 2, 3, 4){ck}"},
        {"czhb_mx mx", "mx.sl", "0", "1 = 1{ck}"},
        {"czqb_mx mx", "0", "mx.sl", "1 = 1{ck}"},
        {"qtcrkb_mx mx INNER JOIN qtcrkb_lx lx ON mx.h_lxid = lx.id", "CASE WHEN lx.lx = 0 THEN mx.sl ELSE 0 END",
         "CASE WHEN lx.lx = 1 THEN mx.sl ELSE 0 END", "lx.lx IN (0, 1){ck}"},
    };
    QStringList parts;
    for (const Branch& b : branches)
        parts << "SELECT mx.spid AS spid, SUM(CASE WHEN mx.h_ywrq < {end} THEN " + b.zj +
                     " ELSE 0 END) AS bqzj, SUM(CASE WHEN mx.h_ywrq < {end} THEN " + b.js +
                     " ELSE 0 END) AS bqjs, SUM(" + b.zj + ") AS zj, SUM(" + b.js + ") AS js FROM " + b.lines +
                     " WHERE " + b.where + " AND mx.h_ywrq >= {lower} GROUP BY mx.spid";
    // Each place filled in the order of the statement's text, its value bound in the same order.
    const QString marked = parts.join(" UNION ALL ");
    static const QRegularExpression place(QStringLiteral("\\{(end|lower|ck|in|out)\\}"));
    QString sql;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = place.globalMatch(marked); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sql += QStringView(marked).mid(at, m.capturedStart() - at);
        const QString name = m.captured(1);
        if (name == "end" || name == "lower") {
            sql += '?';
            p->append(name == "end" ? end : lower);
        } else {
            sql += warehouseIs(f, name == "in" ? "mx.h_shckid" : name == "out" ? "mx.h_fhckid" : "mx.h_ckid", p);
        }
        at = m.capturedEnd();
    }
    return sql + marked.mid(at);
}

QString movementSummary(const ReportForm& f, QVariantList* p)
{
    const QString from = iso(f.fromDate()), end = ReportSql::dayAfter(f.toDate());
    // Lines before the period move nothing shown; a period that starts after its end still rolls back from its end.
    const QString lower = qMin(from, end);
    QString base = "COALESCE(s.dqsl, 0)";
    QString stock;
    if (f.warehouseId() != 0) {
        base = "COALESCE(k.kcsl, 0)";
        stock = " LEFT JOIN ckglb_mx k ON k.spid = s.id AND k.ckid = ?";
        p->append(f.warehouseId());
    }
    // Every line read lies on or after the period's start, so those before its end are the period's, the others
    // the ones after it that the closing rolls back; a period that starts after its end has none of its own.
    const QString lines = movements(f, end, lower, p);
    return "SELECT s.id AS spid, s.spbh, s.spmc, s.ggxh, s.spdw, COALESCE(m.bqzj, 0) AS bqzj, "
           "COALESCE(m.bqjs, 0) AS bqjs, " +
           base + " - COALESCE(m.zj - m.bqzj, 0) + COALESCE(m.js - m.bqjs, 0) AS qmjc FROM spxxb s" + stock +
           " LEFT JOIN (SELECT u.spid AS spid, SUM(u.bqzj) AS bqzj, SUM(u.bqjs) AS bqjs, SUM(u.zj) AS zj,"
           " SUM(u.js) AS js FROM (" +
           lines + ") u GROUP BY u.spid) m ON m.spid = s.id" +
           " ORDER BY " + codeKey("s.spbh") + ", s.id";
}

// The opening from the displayed closing, decrease and increase, so that the four figures agree as shown; a goods
// item that shows nothing but zeros goes.
void openingAndZeros(ReportForm& f)
{
    FlexGrid* g = f.VSFlexGrid1;
    const int qcjc = f.col("qcjc");
    std::vector<QStringList> kept;
    for (int r = 1; r < g->Rows(); ++r) {
        const double opening = f.number(r, "qmjc") + f.number(r, "bqjs") - f.number(r, "bqzj");
        const QString text = ReportForm::quantity(opening);
        if (qcjc >= 0) g->setTextMatrix(r, qcjc, text);
        if (ReadNum(text) == 0 && f.number(r, "qmjc") == 0 && f.number(r, "bqzj") == 0 && f.number(r, "bqjs") == 0)
            continue;
        QStringList row;
        for (int c = 0; c < g->Cols(); ++c) row << g->TextMatrix(r, c);
        kept.push_back(row);
    }
    g->setRows(1);
    g->appendRows(kept);
}

ReportKind movementSummaryKind()
{
    ReportKind k;
    k.formName = Reports::kMovementSummary;
    k.caption = QStringLiteral("库存变动汇总表");
    k.cols = 10;
    k.statement = movementSummary;
    // Read whole: its lines come from the goods indexes alone, which slices would only read again in parts.
    k.columns = {{"spid"},
                 {"spbh"},
                 {"spmc"},
                 {"ggxh"},
                 {"spdw"},
                 {"bqzj", "", C::Quantity},
                 {"bqjs", "", C::Quantity},
                 {"qmjc", "", C::Quantity}};
    k.finish = openingAndZeros;
    k.rowNumbers = true;
    k.print = [](const ReportForm& f) {
        PrintRequest r = PrintRequest::forReport(f.formName(), QString(), QString(), iso(f.fromDate()),
                                                 iso(f.toDate()));
        r.keepHeads[3] = true;
        return r;
    };
    return k;
}

// ---- the stock movement detail ----

QString movementDetail(const ReportForm& f, QVariantList* p)
{
    const QString from = iso(f.fromDate()), end = ReportSql::dayAfter(f.toDate());
    struct Block {
        int order;
        QString table, lines, kind, label, partner, amount;
    };
    const QString priced = "mx.sl * mx.dj";
    const Block blocks[] = {
        {1, "cgb", "cgb h INNER JOIN cgb_mx mx ON h.id = mx.cgbid", "h.djlx",
         "CASE h.djlx WHEN 0 THEN '采购入库' WHEN 1 THEN '采购退货' END", "w.dwmc", priced},
        {2, "xsb", "xsb h INNER JOIN xsb_mx mx ON h.id = mx.xsbid", "h.djlx",
         "CASE h.djlx WHEN 0 THEN '销售出库' WHEN 1 THEN '销售退货' END", "w.dwmc", priced},
        {3, "bsbyb", "bsbyb h INNER JOIN bsbyb_mx mx ON h.id = mx.bsbybid", "h.djlx",
         "CASE h.djlx WHEN 0 THEN '报损' WHEN 1 THEN '报溢' END", "NULL", "NULL"},
        {4, "jrjcb", "jrjcb h INNER JOIN jrjcb_mx mx ON h.id = mx.jrjcbid", "h.djlx",
         "CASE h.djlx WHEN 1 THEN '借入' WHEN 2 THEN '借出' WHEN 3 THEN '借入还出' WHEN 4 THEN '借出还入' END",
         "w.dwmc", priced},
        {5, "ckdbb", "ckdbb h INNER JOIN ckdbb_mx mx ON h.id = mx.ckdbbid", "0", "'仓库调拨'", "NULL", "NULL"},
        {6, "czb", "czb h INNER JOIN czqb_mx mx ON h.id = mx.czbid", "0", "'商品拆装'", "NULL", priced},
        {7, "czb", "czb h INNER JOIN czhb_mx mx ON h.id = mx.czbid", "0", "'商品拆装'", "NULL", priced},
        {8, "qtcrkb", "qtcrkb h INNER JOIN qtcrkb_mx mx ON h.id = mx.qtcrkbid INNER JOIN qtcrkb_lx lx ON h.lxid = lx.id",
         "lx.lx", "lx.lxmc", "NULL", priced},
    };
    QStringList parts;
    for (const Block& b : blocks) {
        // Partners are joined optionally, so that the detail lists the lines the summary counts.
        const QString partner = b.partner == "w.dwmc" ? " LEFT JOIN wldwb w ON w.id = h.dwid" : QString();
        *p << from << end;
        QString where = " WHERE h.ywrq >= ? AND h.ywrq < ?";
        if (b.table == "ckdbb") {
            if (f.warehouseId() == 0) {
                where += " AND h.shckid <> 0 AND h.fhckid <> 0";
            } else {
                where += " AND (h.shckid = ? OR h.fhckid = ?)";
                *p << f.warehouseId() << f.warehouseId();
            }
        } else {
            where += warehouseIs(f, "h.ckid", p);
        }
        parts << QString("SELECT mx.spid AS spid, %1 AS blk, '%2' AS djb, %3 AS djlxdm, %4 AS djlx, h.ywrq AS ywrq, "
                         "h.id AS djid, h.djh AS djh, %5 AS dwmc, mx.sl AS sl, %6 AS je, mx.id AS mxid FROM ")
                         .arg(b.order)
                         .arg(b.table, b.kind, b.label, b.partner, b.amount) +
                     b.lines + partner + where;
    }
    return "SELECT s.id AS spid, s.spbh, s.spmc, s.ggxh, s.spdw, u.djb, u.djlxdm, u.djlx, u.ywrq, u.djid, u.djh, "
           "u.dwmc, u.sl, u.je FROM (" +
           parts.join(" UNION ALL ") + ") u INNER JOIN spxxb s ON s.id = u.spid ORDER BY " + codeKey("s.spbh") +
           ", s.id, u.blk, u.djid, u.mxid";
}

ReportKind movementDetailKind()
{
    ReportKind k;
    k.formName = Reports::kMovementDetail;
    k.caption = QStringLiteral("库存变动明细表");
    k.cols = 15;
    k.mergeKeys = {"spmc", "spbh", "ggxh"};
    k.documentButton = true;
    k.dblClick = ReportKind::Always;
    k.settingsButton = false;
    k.statement = movementDetail;
    k.columns = {{"spid"}, {"spbh"}, {"spmc"}, {"ggxh"}, {"spdw"}, {"djlx"}, {"ywrq", "", C::Date}, {"djid"},
                 {"djh"},  {"dwmc"}, {"sl", "", C::Quantity},       {"je", "", C::Amount},  {"djb"},  {"djlxdm"}};
    k.rowNumbers = true;
    // The document's table and kind, kept in hidden columns, choose the form: never the label, which an in/out
    // type may share.
    k.open = [](ReportForm& f, int row) {
        qint64 id = 0, kind = 0;
        const int table = f.col("djb");
        if (!f.rowId(row, "djid", &id) || table < 0) return;
        f.rowId(row, "djlxdm", &kind);
        Reports::ckdj_Show(&f, f.VSFlexGrid1->TextMatrix(row, table), int(kind), id);
    };
    k.print = [](const ReportForm& f) {
        PrintRequest r = PrintRequest::forReport(f.formName(), QString(), QString(), iso(f.fromDate()),
                                                 iso(f.toDate()));
        r.keepHeads[3] = true;
        return r;
    };
    return k;
}

// ---- the other in/out reports ----

// The lines of other receipts and issues, signed by their type (an issue negative), each with its document.
// "全部仓库" is every document with a warehouse id, 0 and a deleted warehouse included (the detail), or with
// `existing` every document of a warehouse that still exists (the summary).
QString otherLines(const ReportForm& f, QVariantList* p, const QString& more, bool existing = false)
{
    QString where = " WHERE mx.spid <> 0" + ReportSql::within("h.ywrq", f.fromDate(), f.toDate(), p);
    if (existing || f.warehouseId() != 0)
        where += warehouseIs(f, "h.ckid", p);
    else
        where += " AND h.ckid IS NOT NULL";
    return "SELECT h.id AS qtcrkbid, h.djh, h.ywrq, lx.lxmc AS djlx, ck.ckmc, mx.spid, s.spbh, s.spmc, s.ggxh, "
           "s.spdw, CASE WHEN lx.lx = 0 THEN mx.sl ELSE -mx.sl END AS sl, mx.dj, "
           "CASE WHEN lx.lx = 0 THEN mx.sl * mx.dj ELSE -(mx.sl * mx.dj) END AS je, "
           "CASE WHEN lx.lx = 0 THEN h.hjje ELSE -h.hjje END AS hjje "
           "FROM qtcrkb h INNER JOIN qtcrkb_lx lx ON h.lxid = lx.id INNER JOIN qtcrkb_mx mx ON mx.qtcrkbid = h.id "
           "INNER JOIN spxxb s ON s.id = mx.spid " +
           QString(existing ? "INNER" : "LEFT") + " JOIN ckglb ck ON ck.id = h.ckid" + where + more;
}

std::vector<ReportColumn> otherColumns()
{
    return {{"qtcrkbid"}, {"djh"},  {"ywrq", "", C::Date}, {"djlx"}, {"ckmc"},
            {"spid"},     {"spbh"}, {"spmc"},              {"ggxh"}, {"spdw"},
            {"sl", "", C::Quantity}, {"dj", "", C::Amount}, {"je", "", C::Amount}, {"hjje", "", C::Amount}};
}

void openOther(ReportForm& f, int row)
{
    qint64 id = 0;
    if (f.rowId(row, "qtcrkbid", &id)) Reports::ckdj_Show(&f, "qtcrkb", 0, id);
}

ReportKind otherDetailKind()
{
    ReportKind k;
    k.formName = Reports::kOtherDetail;
    k.caption = QStringLiteral("其它出/入库明细表");
    k.cols = 15;
    k.sortable = false;
    k.mergeKeys = {"djh", "ywrq", "djlx", "hjje"};
    k.documentButton = true;
    k.dblClick = ReportKind::WhileEnabled;
    k.resizeMargin = 600;
    k.statement = [](const ReportForm& f, QVariantList* p) {
        return otherLines(f, p, " ORDER BY h.ywrq DESC, lx.lxmc, h.id, mx.id");
    };
    k.columns = otherColumns();
    k.open = openOther;
    k.print = [](const ReportForm& f) {
        return PrintRequest::forReport(f.formName(), "仓库名称:" + f.cbockmc->currentText().trimmed(),
                                       std::nullopt, iso(f.fromDate()), iso(f.toDate()));
    };
    return k;
}

ReportKind otherSummaryKind()
{
    ReportKind k = otherDetailKind();
    k.formName = Reports::kOtherSummary;
    k.caption = QStringLiteral("其它出/入库汇总表");
    k.mergeKeys = {"spmc", "spbh", "ggxh", "spdw"};
    k.dblClick = ReportKind::Always;
    k.resizeMargin = 550;
    k.groupTotalsFromValues("spid", "spbh", {"sl", "je"});
    k.goodsChoice = true;
    return k;
}

// ---- the stock value ----

// The goods in stock at their average cost: over all warehouses every goods item, whatever its stock; in one
// warehouse every stock row it has, zero and negative ones included.
QString stockValue(const ReportForm& f, QVariantList* p)
{
    if (f.warehouseId() == 0)
        return "SELECT NULL AS ckid, '全部仓库' AS ckmc, s.spbh, s.spmc, s.ggxh, s.spdw, s.dqsl AS kcsl, "
               "s.dqsl * s.pjjj AS kcje FROM spxxb s ORDER BY " +
               codeKey("s.spbh") + ", s.id";
    p->append(f.warehouseId());
    return "SELECT k.ckid, c.ckmc, s.spbh, s.spmc, s.ggxh, s.spdw, k.kcsl, k.kcsl * s.pjjj AS kcje "
           "FROM ckglb_mx k INNER JOIN ckglb c ON c.id = k.ckid INNER JOIN spxxb s ON s.id = k.spid "
           "WHERE k.ckid = ? ORDER BY " +
           codeKey("s.spbh") + ", s.id, k.id";
}

ReportKind stockValueKind()
{
    ReportKind k;
    k.formName = Reports::kStockValue;
    k.caption = QStringLiteral("库存金额统计");
    k.cols = 10;
    k.mergeKeys = {"ckmc"};
    k.settingsButton = false;
    k.period = false;
    k.statement = stockValue;
    k.columns = {{"ckid"}, {"ckmc"}, {"spbh"}, {"spmc"}, {"ggxh"}, {"spdw"}, {"kcsl", "", C::Quantity},
                 {"kcje", "", C::Amount}};
    k.labelCol = 2;
    k.grandLabel = QStringLiteral("库 存 合 计:");
    k.grandWhenEmpty = false;
    k.sumKeys = {"kcje"};
    k.print = [](const ReportForm& f) {
        PrintRequest r = PrintRequest::forList(f.formName());
        r.title = QStringLiteral("库存金额统计");  // on every print, whatever the page setup made of it
        r.keepHeads[3] = true;
        r.heads[4] = QString();
        r.heads[5] = QString();
        return r;
    };
    return k;
}

// ---- the goods ledger ----

// The purchase lines, then the sales lines of one goods item in a period, each block newest first. Partner,
// handler and warehouse are joined strictly: a line whose document has lost one of them is not listed.
QString ledgerLines(qint64 spid, const QDate& from, const QDate& to, QVariantList* p)
{
    struct Block {
        QString head, lines, key, returned, delivered;
    };
    const Block blocks[] = {{"cgb", "cgb_mx", "cgbid", "采购退货", "采购入库"},
                            {"xsb", "xsb_mx", "xsbid", "销售退货", "销售出库"}};
    QStringList parts;
    int n = 0;
    for (const Block& b : blocks) {
        QString sql = QString::number(n++) + " AS blk, h.id AS id, h.djh AS djh, CASE WHEN h.djlx = 1 THEN '" +
                      b.returned + "' ELSE '" + b.delivered +
                      "' END AS djlx, w.dwmc AS dwmc, h.dwid AS dwid, h.ywrq AS ywrq, "
                      "c.ckmc AS ckmc, h.ckid AS ckid, y.ygmc AS jbr, h.zdr AS zdr, mx.sl AS sl, mx.dj AS dj, "
                      "mx.sl * mx.dj AS je, h.bz AS bz, h.autodjh AS autodjh, mx.id AS mxid FROM " +
                      b.lines + " mx INNER JOIN " + b.head + " h ON h.id = mx." + b.key +
                      " INNER JOIN wldwb w ON w.id = h.dwid INNER JOIN ygxxb y ON y.id = h.jbrid"
                      " INNER JOIN ckglb c ON c.id = h.ckid WHERE mx.spid = ?";
        p->append(spid);
        if (from.isValid()) sql += ReportSql::within("h.ywrq", from, to, p);
        parts << "SELECT " + sql;
    }
    return parts.join(" UNION ALL ") + " ORDER BY blk, ywrq DESC, autodjh DESC, id, mxid";
}

ReportKind goodsLedgerKind()
{
    ReportKind k;
    k.formName = Reports::kGoodsLedger;
    k.caption = QStringLiteral("库存明细帐");
    k.cols = 15;
    k.period = false;
    k.warehouse = false;
    k.queryButton = false;
    k.printButton = false;
    k.documentButton = true;
    k.documentName = "cmdxg";
    k.documentText = QStringLiteral("查看采购单(&E)");
    k.settingsName = "cmdgrid";
    k.settingsText = QStringLiteral("表格设置(&G)");
    k.dblClick = ReportKind::WhileEnabled;
    k.rowNumbers = true;
    k.sortRenumber = true;
    k.fixedOrder = false;
    k.columns = {{"id"},
                 {"djh"},
                 {"djlx"},
                 {"dwmc"},
                 {"dwid"},
                 {"ywrq", "", C::Date},
                 {"ckmc"},
                 {"ckid"},
                 {"jbr"},
                 {"zdr"},
                 {"sl", "", C::Quantity},
                 {"dj", "", C::Amount},
                 {"je", "", C::Amount},
                 {"bz"}};
    // The kind text names the document form; any other text opens nothing.
    k.open = [](ReportForm& f, int row) {
        qint64 id = 0;
        if (!f.rowId(row, "id", &id)) return;
        const QString kind = f.VSFlexGrid1->TextMatrix(row, f.col("djlx"));
        const struct {
            const char* text;
            const char* table;
            int djlx;
        } forms[] = {{"采购入库", "cgb", 0}, {"采购退货", "cgb", 1}, {"销售出库", "xsb", 0}, {"销售退货", "xsb", 1}};
        for (const auto& x : forms)
            if (kind == QString::fromUtf8(x.text)) Reports::ckdj_Show(&f, x.table, x.djlx, id);
    };
    return k;
}
}  // namespace

frmbbcx_kcmx_cgxs::frmbbcx_kcmx_cgxs(QWidget* parent) : ReportForm(goodsLedgerKind(), parent)
{
    lblpath = new QLabel(QStringLiteral("路径：库存明细帐"), Frame1);
    lblpath->setObjectName("lblpath");
    optmonth = new QRadioButton(Frame1);
    optmonth->setObjectName("optmonth");
    optmonth->setChecked(true);
    cmbmonth = new QComboBox(Frame1);
    cmbmonth->setObjectName("cmbmonth");
    const char* months[] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                            "七月", "八月", "九月", "十月", "十一月", "十二月"};
    for (int m = 0; m < 12; ++m) cmbmonth->addItem(QString::fromUtf8(months[m]), m + 1);
    optqz = new QRadioButton(Frame1);
    optqz->setObjectName("optqz");
    QHBoxLayout* row = extraFilters();
    row->addWidget(lblpath);
    row->addStretch();
    row->addWidget(optmonth);
    row->addWidget(cmbmonth);
    row->addSpacing(px(300));
    row->addWidget(optqz);
    row->addWidget(dtpqsrq);
    row->addWidget(new QLabel(QStringLiteral("至"), Frame1));
    row->addWidget(dtpjzrq);
    dtpqsrq->show();
    dtpjzrq->show();
    dtpqsrq->setEnabled(false);  // month mode until the user picks the range
    dtpjzrq->setEnabled(false);
    // Every period control queries again, so none of them takes a change while a query runs.
    for (QWidget* w : std::initializer_list<QWidget*>{optmonth, cmbmonth, optqz, dtpqsrq, dtpjzrq}) lockWithQuery(w);

    // The month belongs to the year of the business date; "全部" is every date.
    m_kind.statement = [this](const ReportForm& f, QVariantList* p) {
        QDate from, to;
        if (optmonth->isChecked()) {
            if (const int m = cmbmonth->currentData().toInt(); m > 0) {
                const QDate today = lc::dlrq.isValid() ? lc::dlrq : QDate::currentDate();
                from = QDate(today.year(), m, 1);
                to = from.addMonths(1).addDays(-1);
            }
        } else {
            from = f.fromDate();
            to = f.toDate();
        }
        return ledgerLines(spid, from, to, p);
    };
    connect(cmbmonth, &QComboBox::activated, this, &frmbbcx_kcmx_cgxs::cmbmonth_Click);
    connect(optmonth, &QRadioButton::clicked, this, &frmbbcx_kcmx_cgxs::optmonth_Click);
    connect(optqz, &QRadioButton::clicked, this, &frmbbcx_kcmx_cgxs::optmonth_Click);
    connect(dtpqsrq, &QDateEdit::dateChanged, this, [this] {
        if (dtpqsrq->isEnabled()) cmdcx_Click();
    });
    connect(dtpjzrq, &QDateEdit::dateChanged, this, [this] {
        if (dtpjzrq->isEnabled()) cmdcx_Click();
    });
}

void frmbbcx_kcmx_cgxs::loadFilters()
{
    cmbmonth->addItem(QStringLiteral("全部"), 0);
    const QDate today = lc::dlrq.isValid() ? lc::dlrq : QDate::currentDate();
    cmbmonth->setCurrentIndex(today.month() - 1);
    {
        const QSignalBlocker a(dtpqsrq), b(dtpjzrq);
        dtpqsrq->setDate(today);
        dtpjzrq->setDate(today);
    }
    cmbmonth->setEnabled(optmonth->isChecked());
    dtpqsrq->setEnabled(!optmonth->isChecked());
    dtpjzrq->setEnabled(!optmonth->isChecked());
    m_filtersLoaded = true;
    cmdcx_Click();
}

void frmbbcx_kcmx_cgxs::loadTitle()
{
    QString title;
    ExecSQL_ForEach(QStringLiteral("SELECT spbh, spmc FROM spxxb WHERE id = ?"), {spid}, [&](const RowReader& rs) {
        if (!rs.str(0).isEmpty()) title = QStringLiteral("商品编号：") + rs.str(0);
        if (!rs.str(1).isEmpty()) title += QStringLiteral("    商品名称：") + rs.str(1);
    });
    lblpath->setText(title.isEmpty() ? QStringLiteral("路径：库存明细帐") : title);
}

void frmbbcx_kcmx_cgxs::showGoods(qint64 goodsId)
{
    spid = goodsId;
    // A window already loaded learns of the new goods item here; a new one reads it as it loads.
    if (m_filtersLoaded) {
        loadTitle();
        cmdcx_Click();
    }
    FormRegistry::showChild(this);
}

void frmbbcx_kcmx_cgxs::cmbmonth_Click()
{
    cmdcx_Click();
}

void frmbbcx_kcmx_cgxs::optmonth_Click()
{
    cmbmonth->setEnabled(optmonth->isChecked());
    dtpqsrq->setEnabled(optqz->isChecked());
    dtpjzrq->setEnabled(optqz->isChecked());
    cmdcx_Click();
}

frmbbcx_kcjetj::frmbbcx_kcjetj(QWidget* parent) : ReportForm(stockValueKind(), parent) {}

frmbbcx_kcbdbb_kcbdhzb::frmbbcx_kcbdbb_kcbdhzb(QWidget* parent) : ReportForm(movementSummaryKind(), parent) {}

frmbbcx_kcbdbb_kcbdmxb::frmbbcx_kcbdbb_kcbdmxb(QWidget* parent) : ReportForm(movementDetailKind(), parent) {}

frmbbcx_crkbb_crkmxb::frmbbcx_crkbb_crkmxb(QWidget* parent) : ReportForm(otherDetailKind(), parent) {}

frmbbcx_crkbb_crkhzb::frmbbcx_crkbb_crkhzb(QWidget* parent) : ReportForm(otherSummaryKind(), parent)
{
    cbodjlx = new QComboBox(Frame1);
    cbodjlx->setObjectName("cbodjlx");
    cbodjlx->setMinimumWidth(px(1800));
    // The type stands before the goods choice the family puts on the second row.
    QHBoxLayout* row = extraFilters();
    row->insertSpacing(0, px(300));
    row->insertWidget(0, cbodjlx);
    row->insertWidget(0, new QLabel(QStringLiteral("单据类型："), Frame1));
    lockWithQuery(cbodjlx);

    m_kind.statement = [this](const ReportForm& f, QVariantList* p) {
        QString more;
        QVariantList extra;
        if (const qint64 spid = f.goodsId(); spid != 0) {
            more += " AND mx.spid = ?";
            extra << spid;
        }
        if (const qint64 type = cbodjlx->currentData().toLongLong(); type != 0) {
            more += " AND h.lxid = ?";
            extra << type;
        }
        const QString sql =
            otherLines(f, p, more + " ORDER BY " + codeKey("s.spbh") + ", s.id, h.ywrq, h.id, mx.id", true);
        *p += extra;
        return sql;
    };
    m_kind.print = [this](const ReportForm& f) {
        const QString goods = optallsp->isChecked() ? QStringLiteral("全部商品") : txtspmc->text().trimmed();
        return PrintRequest::forReport(f.formName(), "商品:" + goods, "单据类型:" + cbodjlx->currentText().trimmed(),
                                       iso(f.fromDate()), iso(f.toDate()));
    };
}

void frmbbcx_crkbb_crkhzb::readLists()
{
    const QVariant chosen = cbodjlx->currentData();
    cbodjlx->clear();
    ExecSQL_ForEach(QStringLiteral("SELECT id, lxmc FROM qtcrkb_lx ORDER BY id"), {}, [this](const RowReader& rs) {
        cbodjlx->addItem(rs.str(1), rs.value(0).toLongLong());
    });
    cbodjlx->addItem(QStringLiteral("全部类型"), qint64(0));
    keepChoice(cbodjlx, chosen, cbodjlx->count() - 1);
}

namespace Reports {
void registerForms()
{
    registerLineReports();
    registerProfitForms();
    registerRankForms();
    FormRegistry::registerFactory(kMovementSummary, [] {
        if (Registers::mayView(Rights::StockChangeReports)) FormRegistry::show<frmbbcx_kcbdbb_kcbdhzb>();
    });
    FormRegistry::registerFactory(kMovementDetail, [] {
        if (Registers::mayView(Rights::StockChangeReports)) FormRegistry::show<frmbbcx_kcbdbb_kcbdmxb>();
    });
    FormRegistry::registerFactory(kOtherDetail, [] {
        if (Registers::mayView(Rights::StockChangeReports)) FormRegistry::show<frmbbcx_crkbb_crkmxb>();
    });
    FormRegistry::registerFactory(kOtherSummary, [] {
        if (Registers::mayView(Rights::StockChangeReports)) FormRegistry::show<frmbbcx_crkbb_crkhzb>();
    });
    FormRegistry::registerFactory(kStockValue, [] {
        if (Registers::mayView(Rights::StockReports)) FormRegistry::show<frmbbcx_kcjetj>();
    });
    registerStockDetail();
    registerDebtReports();
    registerMoveReports();
}
}  // namespace Reports
