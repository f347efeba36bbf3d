#include "reports/movereports.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/rights.h"
#include "core/context.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "registers/docregister.h"
#include "reports/reports.h"
#include "reports/reportsql.h"

namespace {
using C = ReportColumn;

using ReportSql::codeKey;
using ReportSql::iso;
using ReportSql::sortFirst;
using ReportSql::textKey;
using ReportSql::warehouseIs;

// The summaries add up their lines by the ids they group on and name the groups after: the names' texts need not
// go through the grouping of a year's lines, and on the server a case-blind text compares slowly.

// " AND h.ywrq >= ? AND h.ywrq < ?" for the window's period, both ends included.
QString periodIs(const ReportForm& f, QVariantList* p)
{
    *p << iso(f.fromDate()) << ReportSql::dayAfter(f.toDate());
    return QStringLiteral(" AND h.ywrq >= ? AND h.ywrq < ?");
}

QString warehouseLine(const QString& label, const QComboBox* combo)
{
    return label + combo->currentText().trimmed();
}

PrintRequest periodPrint(const ReportForm& f, const QString& filter4, const std::optional<QString>& filter5)
{
    return PrintRequest::forReport(f.formName(), filter4, filter5, iso(f.fromDate()), iso(f.toDate()));
}

std::vector<ReportColumn> goodsColumns()
{
    return {{"spid"}, {"spbh"}, {"spmc"}, {"ggxh"}, {"spdw"}};
}

std::vector<ReportColumn> operator+(std::vector<ReportColumn> a, const std::vector<ReportColumn>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- transfers ----

QString transferWhere(const ReportForm& f, QVariantList* p)
{
    QString where = " WHERE 1 = 1" + periodIs(f, p);
    where += warehouseIs(f.warehouseId(), "h.fhckid", p);
    where += warehouseIs(f.secondWarehouseId(), "h.shckid", p);
    return where;
}

const QString kTransferLines =
    "FROM ckdbb h INNER JOIN ckglb a ON a.id = h.fhckid INNER JOIN ckglb b ON b.id = h.shckid "
    "INNER JOIN ckdbb_mx mx ON mx.ckdbbid = h.id INNER JOIN spxxb s ON s.id = mx.spid";

ReportKind transferKind(bool detail)
{
    ReportKind k;
    k.formName = detail ? Reports::kTransferDetail : Reports::kTransferSummary;
    k.caption = detail ? QStringLiteral("仓库调拨明细表") : QStringLiteral("仓库调拨汇总表");
    k.cols = detail ? 11 : 8;
    k.sortable = false;
    k.warehouseName = QStringLiteral("cbochck");
    k.warehouseLabel = QStringLiteral("出货仓库：");
    k.secondWarehouse = true;
    k.secondName = QStringLiteral("cboshck");
    k.secondLabel = QStringLiteral("收货仓库：");
    if (detail) {
        k.mergeKeys = {"djh", "ywrq"};
        k.statement = [](const ReportForm& f, QVariantList* p) {
            return "SELECT h.djh, h.id AS ckdbbid, h.ywrq, a.ckmc AS chck, b.ckmc AS shck, mx.spid, s.spbh, s.spmc, "
                   "s.ggxh, s.spdw, COALESCE(mx.sl, 0) AS sl " +
                   kTransferLines + transferWhere(f, p) + " ORDER BY h.ywrq, h.djh, mx.id";
        };
        k.columns = std::vector<ReportColumn>{{"djh"}, {"ckdbbid"}, {"ywrq", "", C::Date}, {"chck"}, {"shck"}} +
                    goodsColumns() + std::vector<ReportColumn>{{"sl", "", C::Quantity}};
    } else {
        // A goods item moved between the same two warehouses on several documents is one row.
        k.statement = [](const ReportForm& f, QVariantList* p) {
            return "SELECT a.ckmc AS chck, b.ckmc AS shck, g.spid, s.spbh, s.spmc, s.ggxh, s.spdw, g.hjsl FROM "
                   "(SELECT h.fhckid AS fhckid, h.shckid AS shckid, mx.spid AS spid, COALESCE(SUM(mx.sl), 0) AS hjsl "
                   "FROM ckdbb h INNER JOIN ckdbb_mx mx ON mx.ckdbbid = h.id" +
                   transferWhere(f, p) +
                   " GROUP BY h.fhckid, h.shckid, mx.spid) g INNER JOIN ckglb a ON a.id = g.fhckid "
                   "INNER JOIN ckglb b ON b.id = g.shckid INNER JOIN spxxb s ON s.id = g.spid"
                   " ORDER BY " +
                   codeKey("a.ckmc") + ", a.id, " + codeKey("b.ckmc") + ", b.id, " + codeKey("s.spbh") + ", g.spid";
        };
        k.columns = std::vector<ReportColumn>{{"chck"}, {"shck"}} + goodsColumns() +
                    std::vector<ReportColumn>{{"hjsl", "", C::Quantity}};
        k.rowNumbers = true;
    }
    k.print = [](const ReportForm& f) {
        return periodPrint(f, warehouseLine(QStringLiteral("出货仓库："), f.cbockmc),
                           warehouseLine(QStringLiteral("收货仓库："), f.cboshck));
    };
    return k;
}

// ---- losses and overages ----

// Every goods item lost in the period, then every goods item found, each with its summed quantity as stored.
QString lossSummary(const ReportForm& f, QVariantList* p)
{
    QString where = periodIs(f, p);
    where += warehouseIs(f.warehouseId(), "h.ckid", p);
    return "SELECT CASE WHEN g.djlx = 0 THEN '报损' ELSE '报溢' END AS djlx, g.spid, s.spbh, s.spmc, s.ggxh, s.spdw, "
           "g.sl FROM (SELECT h.djlx AS djlx, mx.spid AS spid, COALESCE(SUM(mx.sl), 0) AS sl FROM bsbyb h "
           "INNER JOIN bsbyb_mx mx ON mx.bsbybid = h.id WHERE h.djlx IN (0, 1) AND mx.spid <> 0" +
           where + " GROUP BY h.djlx, mx.spid) g INNER JOIN spxxb s ON s.id = g.spid ORDER BY g.djlx, g.spid";
}

// Every line, newest document first and a day's losses before its overages; a document whose warehouse is gone
// keeps its lines with an empty warehouse.
QString lossDetail(const ReportForm& f, QVariantList* p)
{
    QString where = periodIs(f, p);
    if (f.warehouseId() != 0) {
        where += " AND h.ckid = ?";
        p->append(f.warehouseId());
    }
    return "SELECT h.id AS bsbybid, h.djh, h.ywrq, CASE WHEN h.djlx = 0 THEN '报损' ELSE '报溢' END AS djlx, c.ckmc, "
           "mx.spid, s.spbh, s.spmc, s.ggxh, s.spdw, mx.sl FROM bsbyb h INNER JOIN bsbyb_mx mx ON mx.bsbybid = h.id "
           "INNER JOIN spxxb s ON s.id = mx.spid LEFT JOIN ckglb c ON c.id = h.ckid WHERE mx.spid <> 0" +
           where + " ORDER BY h.ywrq DESC, h.djlx, h.id, mx.id";
}

ReportKind lossKind(bool detail)
{
    ReportKind k;
    k.formName = detail ? Reports::kLossDetail : Reports::kLossSummary;
    k.caption = detail ? QStringLiteral("报损报溢明细表") : QStringLiteral("报损报溢汇总表");
    k.cols = detail ? 12 : 8;
    k.sortable = false;
    k.resizeMargin = 600;
    if (detail) {
        k.mergeKeys = {"djh", "ywrq", "djlx"};
        k.statement = lossDetail;
        k.columns = std::vector<ReportColumn>{{"bsbybid"}, {"djh"}, {"ywrq", "", C::Date}, {"djlx"}, {"ckmc"}} +
                    goodsColumns() + std::vector<ReportColumn>{{"sl", "", C::Quantity}};
        k.documentButton = true;
        k.dblClick = ReportKind::WhileEnabled;
        k.open = [](ReportForm& f, int row) {
            qint64 id = 0;
            if (f.rowId(row, "bsbybid", &id)) Reports::ckdj_Show(&f, "bsbyb", 0, id);
        };
    } else {
        k.mergeKeys = {"djlx"};
        k.statement = lossSummary;
        k.columns =
            std::vector<ReportColumn>{{"djlx"}} + goodsColumns() + std::vector<ReportColumn>{{"sl", "", C::Quantity}};
        k.rowNumbers = true;
    }
    k.print = [](const ReportForm& f) {
        return periodPrint(f, warehouseLine(QStringLiteral("仓库名称:"), f.cbockmc), std::nullopt);
    };
    return k;
}

// ---- borrowing and lending ----

QString borrowKinds(const QString& djlx)
{
    return "CASE " + djlx + " WHEN 1 THEN '借入' WHEN 2 THEN '借出' WHEN 3 THEN '借入还出' WHEN 4 THEN '借出还入' END";
}

// Per partner, kind and goods item: the quantity, the plain mean of the line prices and the amount. A partner whose
// documents of the period have no line of a goods item still there lists nothing but the total.
QString borrowSummary(const ReportForm& f, QVariantList* p)
{
    const qint64 dwid = f.partnerId();
    QString where = periodIs(f, p);
    if (dwid != 0) {
        where += " AND h.dwid = ?";
        p->append(dwid);
    }
    // The lines whose goods item is gone, and a document without lines, group under no goods item (line empty): a
    // row the window shows nowhere and counts in no sum, which gives the partner its total.
    return "SELECT g.dwid, w.dwmc, " + borrowKinds("g.djlx") +
           " AS djlx, g.spid AS line, s.spbh, s.spmc, s.ggxh, s.spdw, g.hjsl, g.pjdj, g.hjje FROM (SELECT h.dwid AS "
           "dwid, h.djlx AS djlx, l.id AS spid, COALESCE(SUM(mx.sl), 0) AS hjsl, COALESCE(" +
           ReportSql::priceMean("mx.dj") + ", 0) AS pjdj, COALESCE(" + ReportSql::amountSum("mx.sl * mx.dj") +
           ", 0) AS hjje FROM jrjcb h LEFT JOIN jrjcb_mx mx ON mx.jrjcbid = h.id "
           "LEFT JOIN spxxb l ON l.id = mx.spid WHERE h.djlx IN (1, 2, 3, 4)" +
           where +
           " GROUP BY h.dwid, h.djlx, l.id) g INNER JOIN wldwb w ON w.id = g.dwid LEFT JOIN spxxb s ON s.id = g.spid"
           " ORDER BY " +
           codeKey("w.dwbh") + ", g.dwid, g.djlx, " + codeKey("s.spbh") + ", g.spid";
}

ReportKind borrowSummaryKind()
{
    ReportKind k;
    k.formName = Reports::kBorrowSummary;
    k.caption = QStringLiteral("借入借出汇总表");
    k.cols = 11;
    k.sortable = false;
    k.warehouse = false;
    k.partnerChoice = {ReportKind::PartnerPick::Either, QStringLiteral("全部单位"), QStringLiteral("单位")};
    k.mergeKeys = {"dwmc"};
    k.statement = borrowSummary;
    k.columns = {{"dwid"},
                 {"dwmc"},
                 {"djlx"},
                 {"spbh"},
                 {"spmc"},
                 {"ggxh"},
                 {"spdw"},
                 {"hjsl", "", C::Quantity},
                 {"pjdj", "", C::Amount},
                 {"hjje", "", C::Amount}};
    k.rowNumbers = true;
    k.labelKey = "dwmc";
    k.grandLabel = QStringLiteral("总合计：");
    k.grandBlank = false;
    k.grandWhenEmpty = false;
    k.sumKeys = {"hjje"};
    k.lineField = "line";
    k.clearWhenIncomplete = true;
    k.print = [](const ReportForm& f) {
        const QString who = f.optalldw->isChecked() ? QStringLiteral("全部单位") : f.txtdwmc->text().trimmed();
        return periodPrint(f, QStringLiteral("单位:") + who, std::nullopt);
    };
    return k;
}

ReportKind borrowDetailKind()
{
    ReportKind k;
    k.formName = Reports::kBorrowDetail;
    k.caption = QStringLiteral("借入借出明细表");
    k.cols = 14;
    k.sortable = false;
    k.warehouse = false;
    k.mergeKeys = {"djh", "ywrq"};
    k.statement = [](const ReportForm& f, QVariantList* p) {
        return "SELECT h.djh, h.id AS jrjcbid, h.ywrq, " + borrowKinds("h.djlx") +
               " AS djlx, w.dwmc, c.ckmc, s.spbh, s.spmc, s.ggxh, s.spdw, COALESCE(mx.sl, 0) AS sl, "
               "COALESCE(mx.dj, 0) AS dj, COALESCE(mx.sl * mx.dj, 0) AS hjje FROM jrjcb h "
               "INNER JOIN jrjcb_mx mx ON mx.jrjcbid = h.id INNER JOIN wldwb w ON w.id = h.dwid "
               "INNER JOIN ckglb c ON c.id = h.ckid INNER JOIN spxxb s ON s.id = mx.spid WHERE 1 = 1" +
               periodIs(f, p) + " ORDER BY h.ywrq, h.djh, mx.id";
    };
    k.columns = {{"djh"},
                 {"jrjcbid"},
                 {"ywrq", "", C::Date},
                 {"djlx"},
                 {"dwmc"},
                 {"ckmc"},
                 {"spbh"},
                 {"spmc"},
                 {"ggxh"},
                 {"spdw"},
                 {"sl", "", C::Quantity},
                 {"dj", "", C::Amount},
                 {"hjje", "", C::Amount}};
    k.labelKey = "ywrq";
    k.grandLabel = QStringLiteral("总合计：");
    k.grandBlank = false;
    k.sumKeys = {"hjje"};
    k.print = [](const ReportForm& f) {
        PrintRequest r = periodPrint(f, QString(), std::nullopt);
        r.keepHeads[3] = true;
        return r;
    };
    return k;
}

// ---- assembly ----

const QString kBefore = QStringLiteral("拆装前明细:");
const QString kAfter = QStringLiteral("拆装后明细:");

// The captions in bold; the rows keep header sorting, which moves them with the others.
void boldCaptions(ReportForm& f)
{
    const int c = f.col("spbh");
    if (c < 0) return;
    FlexGrid* g = f.VSFlexGrid1;
    for (int r = 1; r < g->Rows(); ++r) {
        const QString t = g->TextMatrix(r, c);
        if (t == kBefore || t == kAfter) g->setCell(FlexGrid::cellBold, r, c, true);
    }
}

// The consumed goods under their caption, an empty row, the produced goods under theirs: one row per goods
// item, business date and warehouse, with the plain mean of the line prices.
QString assemblySummary(const ReportForm& f, QVariantList* p)
{
    QStringList parts;
    const struct {
        int section;
        const char* lines;
    } sections[] = {{0, "czqb_mx"}, {2, "czhb_mx"}};
    for (const auto& s : sections) {
        QString where = periodIs(f, p);
        where += warehouseIs(f.warehouseId(), "h.ckid", p);
        // The warehouse, one of a few rows, is taken with each document: the server then knows how many groups
        // come out, which it does not of a join on a column of the sums.
        parts << QString(
                     "SELECT %1 AS sec, 1 AS ord, g.spid AS spid, g.ywrq AS ywrq, g.ckmc AS ckmc, s.spbh AS spbh, "
                     "s.spmc AS spmc, s.ggxh AS ggxh, s.spdw AS spdw, g.sl AS sl, g.dj AS dj, g.je AS je FROM "
                     "(SELECT mx.spid AS spid, h.ywrq AS ywrq, c.ckmc AS ckmc, SUM(mx.sl) AS sl, " +
                     ReportSql::priceMean("mx.dj") + " AS dj, " + ReportSql::amountSum("mx.dj * mx.sl") +
                     " AS je FROM czb h INNER JOIN ckglb c ON c.id = h.ckid "
                     "INNER JOIN %2 mx ON mx.czbid = h.id WHERE 1 = 1")
                         .arg(s.section)
                         .arg(s.lines) +
                     where + " GROUP BY mx.spid, h.ywrq, c.id) g INNER JOIN spxxb s ON s.id = g.spid";
    }
    const QString blank = ", NULL, NULL, NULL, %1, NULL, NULL, NULL, NULL, NULL, NULL";
    parts << "SELECT 0, 0" + blank.arg("'" + kBefore + "'") << "SELECT 1, 0" + blank.arg("NULL")
          << "SELECT 2, 0" + blank.arg("'" + kAfter + "'");
    // A year's groups come out of the sums in no order: their codes are lowered once per row, not on each comparison.
    const ReportSql::SortFirst order =
        sortFirst({"sec", "ord", textKey(codeKey("spbh")), "spid", "ywrq", textKey(codeKey("ckmc"))});
    return "SELECT " + order.fields + "spid, ywrq, ckmc, spbh, spmc, ggxh, spdw, sl, dj, je FROM (" +
           parts.join(" UNION ALL ") + ") u" + order.order;
}

// Each document: its first row with the consumed caption, its consumed lines, the produced caption with the
// document again, its produced lines.
QString assemblyDetail(const ReportForm& f, QVariantList* p)
{
    const QString head = "FROM czb h INNER JOIN ckglb c ON c.id = h.ckid";
    const QString docs = "h.ywrq AS ywrq, h.id AS czbid, h.djh AS djh, c.ckmc AS ckmc";
    QStringList parts;
    const struct {
        int part;
        const char* lines;
        const QString& caption;
    } blocks[] = {{0, nullptr, kBefore}, {1, "czqb_mx", kBefore}, {2, nullptr, kAfter}, {3, "czhb_mx", kAfter}};
    for (const auto& b : blocks) {
        QString where = " WHERE 1 = 1" + periodIs(f, p);
        where += warehouseIs(f.warehouseId(), "h.ckid", p);
        if (!b.lines)
            parts << QString(
                         "SELECT %1, %2 AS part, 0 AS lid, '%3' AS spbh, NULL AS spmc, NULL AS ggxh, NULL AS spdw, "
                         "NULL AS sl, NULL AS dj, NULL AS je ")
                             .arg(docs)
                             .arg(b.part)
                             .arg(b.caption) +
                         head + where;
        else
            parts << QString("SELECT %1, %2, mx.id, s.spbh, s.spmc, s.ggxh, s.spdw, mx.sl, mx.dj, mx.sl * mx.dj ")
                             .arg(docs)
                             .arg(b.part) +
                         head +
                         QString(" INNER JOIN %1 mx ON mx.czbid = h.id INNER JOIN spxxb s ON s.id = mx.spid")
                             .arg(b.lines) +
                         where;
    }
    return "SELECT ywrq, czbid, djh, ckmc, spbh, spmc, ggxh, spdw, sl, dj, je FROM (" + parts.join(" UNION ALL ") +
           ") u ORDER BY ywrq, djh, czbid, part, lid";
}

ReportKind assemblyKind(bool detail)
{
    ReportKind k;
    k.formName = detail ? Reports::kAssemblyDetail : Reports::kAssemblySummary;
    k.caption = detail ? QStringLiteral("商品拆装明细表") : QStringLiteral("商品拆装汇总表");
    k.cols = detail ? 12 : 11;
    if (detail) {
        k.warehouseName = QStringLiteral("cmbckmc");
        k.mergeKeys = {"ywrq", "djh", "ckmc"};
        k.statement = assemblyDetail;
        k.columns = {{"ywrq", "", C::Date}, {"czbid"}, {"djh"}, {"ckmc"}};
    } else {
        k.mergeKeys = {"ywrq", "ckmc"};
        k.statement = assemblySummary;
        k.columns = {{"spid"}, {"ywrq", "", C::Date}, {"ckmc"}};
    }
    k.columns = k.columns + std::vector<ReportColumn>{{"spbh"},
                                                      {"spmc"},
                                                      {"ggxh"},
                                                      {"spdw"},
                                                      {"sl", "", C::Quantity},
                                                      {"dj", "", C::Amount},
                                                      {"je", "", C::Amount}};
    k.finish = boldCaptions;
    k.print = [detail](const ReportForm& f) {
        PrintRequest r = periodPrint(f, warehouseLine(QStringLiteral("仓库名称："), f.cbockmc), std::nullopt);
        if (detail) r.title = QStringLiteral("商品拆装明细报表");
        return r;
    };
    return k;
}
}  // namespace

frmbbcx_ckdbbb_ckdbhzb::frmbbcx_ckdbbb_ckdbhzb(QWidget* parent) : ReportForm(transferKind(false), parent) {}

frmbbcx_ckdbbb_ckdbmxb::frmbbcx_ckdbbb_ckdbmxb(QWidget* parent) : ReportForm(transferKind(true), parent) {}

frmbbcx_bsbybb_bsbyhzb::frmbbcx_bsbybb_bsbyhzb(QWidget* parent) : ReportForm(lossKind(false), parent) {}

frmbbcx_bsbybb_bsbymxb::frmbbcx_bsbybb_bsbymxb(QWidget* parent) : ReportForm(lossKind(true), parent) {}

frmbbcx_jrjcbb_jrjchzb::frmbbcx_jrjcbb_jrjchzb(QWidget* parent) : ReportForm(borrowSummaryKind(), parent) {}

frmbbcx_jrjcbb_jrjcmxb::frmbbcx_jrjcbb_jrjcmxb(QWidget* parent) : ReportForm(borrowDetailKind(), parent) {}

frmbbcx_spczbb_spczhzb::frmbbcx_spczbb_spczhzb(QWidget* parent) : ReportForm(assemblyKind(false), parent) {}

frmbbcx_spczbb_spczmxb::frmbbcx_spczbb_spczmxb(QWidget* parent) : ReportForm(assemblyKind(true), parent) {}

namespace Reports {
void registerMoveReports()
{
    auto add = [](const char* name, auto show) {
        FormRegistry::registerFactory(name, [show] {
            if (Registers::mayView(Rights::StockChangeReports)) show();
        });
    };
    add(kTransferSummary, [] { FormRegistry::show<frmbbcx_ckdbbb_ckdbhzb>(); });
    add(kTransferDetail, [] { FormRegistry::show<frmbbcx_ckdbbb_ckdbmxb>(); });
    add(kLossSummary, [] { FormRegistry::show<frmbbcx_bsbybb_bsbyhzb>(); });
    add(kLossDetail, [] { FormRegistry::show<frmbbcx_bsbybb_bsbymxb>(); });
    add(kBorrowSummary, [] { FormRegistry::show<frmbbcx_jrjcbb_jrjchzb>(); });
    add(kBorrowDetail, [] { FormRegistry::show<frmbbcx_jrjcbb_jrjcmxb>(); });
    add(kAssemblySummary, [] { FormRegistry::show<frmbbcx_spczbb_spczhzb>(); });
    add(kAssemblyDetail, [] { FormRegistry::show<frmbbcx_spczbb_spczmxb>(); });
}
}  // namespace Reports
