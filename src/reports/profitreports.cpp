#include "reports/profitreports.h"

#include <QComboBox>
#include <QDateEdit>

#include "common/rights.h"
#include "common/windowreads.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "registers/docregister.h"
#include "reports/frmjbxx_qkcx.h"
#include "reports/reports.h"
#include "reports/reportsql.h"

namespace {
using C = ReportColumn;

using ReportSql::iso;

// The period as two bound dates: from its first day up to the day after its last, so that a date with a time
// still counts on its own day.
QString inPeriod(const QString& column, const ReportForm& f, QVariantList* p)
{
    *p << iso(f.fromDate()) << ReportSql::dayAfter(f.toDate());
    return column + " >= ? AND " + column + " < ?";
}

// ---- the sales profit ----

const char* const kOtherRow = "其它收支费用：";

// One row per goods item with a sales line in the period, delivered and returned side by side. An item without an
// average cost counts it as 0, so that its revenue stays in the profit. Revenue is what was charged: a line's
// amount carries its document's share of the discount.
QString salesProfit(const ReportForm& f, QVariantList* p)
{
    // Summed per goods id first and named after, so that a year of lines is grouped by one integer. The discount is
    // the document's, which a year's lines carry.
    const ReportSql::PeriodLines period =
        ReportSql::periodLinesByGoods("xsb", "xsb_mx", "xsbid", f.fromDate(), f.toDate(), p);
    const QString total = period.head("hjje"), kind = period.head("djlx");
    const QString charged = "mx.sl * mx.dj * CASE WHEN " + total + " = 0 THEN 1 ELSE COALESCE(" + period.head("yhhje") +
                            ", " + total + ") / " + total + " END";
    const QString lines = period.from + f.goodsSlice("mx.spid", p);  // its values after the period's
    return "SELECT s.id AS spid, s.spbh, s.spmc, s.ggxh, s.spdw, COALESCE(s.pjjj, 0) AS pjjj, g.xcsl, g.xcje, g.xtsl, "
           "g.xtje FROM (SELECT mx.spid AS spid, "
           "SUM(CASE WHEN " + kind + " = 0 THEN mx.sl ELSE 0 END) AS xcsl, " +
           ReportSql::amountSum("CASE WHEN " + kind + " = 0 THEN " + charged + " ELSE 0 END") +
           " AS xcje, SUM(CASE WHEN " + kind + " = 1 THEN mx.sl ELSE 0 END) AS xtsl, " +
           ReportSql::amountSum("CASE WHEN " + kind + " = 1 THEN " + charged + " ELSE 0 END") + " AS xtje" + lines +
           " GROUP BY mx.spid) g INNER JOIN spxxb s ON s.id = g.spid ORDER BY " + ReportSql::codeKey("s.spbh") +
           ", s.id";
}

// The computed columns from the cells as shown, then the totals, the period's other income and expense and the
// grand total (every total an amount, as the owner reads them; prices have no total).
void profitRows(ReportForm& f)
{
    FlexGrid* g = f.VSFlexGrid1;
    const int n = g->Rows();
    if (n <= 1) return;
    // Columns looked up once: a year's ten thousand goods rows read each figure several times.
    const int hjsl = f.col("hjsl"), cgje = f.col("cgje"), lrze = f.col("lrze"), xcsl = f.col("xcsl"),
              xtsl = f.col("xtsl"), xcje = f.col("xcje"), xtje = f.col("xtje"), pjjj = f.col("pjjj");
    // The totals add the figures as shown.
    const int totalled[] = {xcsl, xcje, xtsl, xtje, hjsl, cgje, lrze};
    double sums[std::size(totalled)] = {};
    for (int r = 1; r < n; ++r) {
        if (hjsl >= 0) g->setTextMatrix(r, hjsl, ReportForm::quantity(f.number(r, xcsl) - f.number(r, xtsl)));
        if (cgje >= 0) g->setTextMatrix(r, cgje, ReportForm::amount(f.number(r, hjsl) * f.number(r, pjjj)));
        if (lrze >= 0)
            g->setTextMatrix(r, lrze, ReportForm::amount(f.number(r, xcje) - f.number(r, xtje) - f.number(r, cgje)));
        for (size_t i = 0; i < std::size(totalled); ++i) sums[i] += f.number(r, totalled[i]);
    }
    QVariantList params;
    const QString where = inPeriod("ywrq", f, &params);
    double other = 0;
    const bool ok = ExecSQL_ForEach("SELECT SUM(hjje) FROM qtszb WHERE " + where, params,
                                    [&](const RowReader& rs) { other = rs.value(0).toDouble(); });
    if (!ok) {
        f.queryFailed(ExecSQL_Failure(), ExecSQL_Error());
        return;
    }
    const int cols = g->Cols();
    QStringList total, others, grand;
    for (int c = 0; c < cols; ++c) total << QString(), others << QString(), grand << QString();
    const int label = 2 < cols ? 2 : 0;
    total[label] = QStringLiteral("合计：");
    others[label] = QString::fromUtf8(kOtherRow);
    grand[label] = QStringLiteral("总合计：");
    for (size_t i = 0; i < std::size(totalled); ++i)
        if (totalled[i] >= 0) total[totalled[i]] = ReportForm::amount(sums[i]);
    if (lrze >= 0) {
        others[lrze] = ReportForm::amount(other);
        grand[lrze] = ReportForm::amount(ReadNum(total[lrze]) + ReadNum(others[lrze]));
    }
    g->appendRows({total, others, grand});
    g->setCell(FlexGrid::cellBold, n, 0, true, n, cols - 1);
    g->setCell(FlexGrid::cellBold, n + 2, 0, true, n + 2, cols - 1);
}

ReportKind salesProfitKind()
{
    ReportKind k;
    k.formName = Reports::kSalesProfit;
    k.caption = QStringLiteral("销售利润统计");
    k.cols = 14;
    k.sortRenumber = true;
    k.warehouse = false;
    k.resizeMargin = 600;
    k.dblClick = ReportKind::Always;
    k.statement = salesProfit;
    k.sliced = [](const ReportForm& f) { return ReportSql::isLongPeriod(f.fromDate(), f.toDate()); };
    k.columns = {{"spid"},
                 {"spbh"},
                 {"spmc"},
                 {"ggxh"},
                 {"spdw"},
                 {"pjjj", "", C::Amount},
                 {"xcsl", "", C::Quantity},
                 {"xcje", "", C::Amount},
                 {"xtsl", "", C::Quantity},
                 {"xtje", "", C::Amount}};
    k.finish = profitRows;
    k.rowNumbers = true;
    // The other income and expense row opens that report for this period, to those who may read it.
    k.open = [](ReportForm& f, int row) {
        if (f.VSFlexGrid1->Cols() <= 2 || f.VSFlexGrid1->TextMatrix(row, 2) != QString::fromUtf8(kOtherRow)) return;
        if (!Rights::require(Rights::AccountReports, &f)) return;
        WindowReads reads;  // the server out of reach said once, for the load and the query
        auto* other = FormRegistry::instance<frmbbcx_qtszmxb>();
        other->Form_Load();
        other->dtpqsrq->setDate(f.fromDate());
        other->dtpjzrq->setDate(f.toDate());
        other->cmdcx_Click();
        reads.finish(&f);
        FormRegistry::showChild(other);
    };
    k.print = [](const ReportForm& f) {
        return PrintRequest::forReport(f.formName(), QString(), std::nullopt, iso(f.fromDate()), iso(f.toDate()));
    };
    return k;
}

// ---- the account statement ----

// Each account's seven movement kinds, its total and the grand total, all summed in the database from the stored
// figures. Money moves an account on the day and through the account of what moved it: every payment and receipt
// voucher (a document's paid-at-once one, one entered later, a cleared debt), the other income and expense
// vouchers and the transfers; so each account's total is the change of its balance over the period. A voucher's
// money counts under the returns as far as it settled returns, the rest under the receipts or deliveries (opening
// balances included).
QString accountStatement(const ReportForm& f, QVariantList* p)
{
    // Per voucher of the period: its account, its amount and the part of it that settled returns.
    const auto vouchers = [&](const char* v, const char* lines, const char* key, const char* docs, const char* doc) {
        return QString(
                   "SELECT x.yhzhid AS zh, x.fkje AS je, COALESCE(SUM(CASE WHEN d.djlx = 1 THEN m.hxje END), 0) "
                   "AS onreturns FROM %1 x LEFT JOIN %2 m ON m.%3 = x.id LEFT JOIN %4 d ON d.id = m.%5 WHERE ")
                   .arg(v, lines, key, docs, doc) +
               inPeriod("x.ywrq", f, p) + " GROUP BY x.id, x.yhzhid, x.fkje";
    };
    const QString paid = vouchers("fkb", "fkb_mx", "fkbid", "cgb", "cgbid");
    const QString received = vouchers("skb", "skb_mx", "skbid", "xsb", "xsbid");
    QStringList moves;
    moves << "SELECT zh, 1 AS kind, je - onreturns AS je FROM pv"
          << "SELECT zh, 2, -onreturns FROM pv"
          << "SELECT zh, 3, je - onreturns FROM rv"
          << "SELECT zh, 4, -onreturns FROM rv";
    moves << "SELECT yhzhid, 5, hjje FROM qtszb WHERE " + inPeriod("ywrq", f, p);
    moves << "SELECT zrzhid, 6, je FROM cqkb WHERE " + inPeriod("ywrq", f, p);
    moves << "SELECT zczhid, 7, je FROM cqkb WHERE " + inPeriod("ywrq", f, p);
    QString accounts = "SELECT id, yhbh, yhmc FROM yhzhb";
    if (const qint64 id = f.accountId(); id != 0) {
        accounts += " WHERE id = ?";
        p->append(id);
    }
    return "WITH pv AS (" + paid + "), rv AS (" + received +
           "), m AS (SELECT u.zh AS zh, u.kind AS kind, SUM(u.je) AS je FROM (" + moves.join(" UNION ALL ") +
           ") u GROUP BY u.zh, u.kind), "
           "k AS (SELECT 1 AS kind, '采购入库' AS ywlx, -1 AS sign UNION ALL SELECT 2, '采购退货', 1 "
           "UNION ALL SELECT 3, '销售出库', 1 UNION ALL SELECT 4, '销售退货', -1 UNION ALL SELECT 5, '其它收支', 1 "
           "UNION ALL SELECT 6, '存款', 1 UNION ALL SELECT 7, '取款', -1), "
           "a AS (" +
           accounts +
           "), "
           "r AS (SELECT a.id AS zh, a.yhbh AS yhbh, a.yhmc AS yhmc, k.kind AS kind, k.ywlx AS ywlx, "
           "k.sign * m.je AS je FROM a CROSS JOIN k LEFT JOIN m ON m.zh = a.id AND m.kind = k.kind) "
           "SELECT 0 AS grp, zh, kind AS hlx, yhbh, yhmc, ywlx, COALESCE(je, 0) AS je FROM r "
           "UNION ALL SELECT 0, zh, 8, '合计：', NULL, NULL, COALESCE(SUM(je), 0) FROM r GROUP BY zh "
           "UNION ALL SELECT 1, 0, 9, '总合计：', NULL, NULL, COALESCE(SUM(je), 0) FROM r ORDER BY 1, 2, 3";
}

ReportKind accountStatementKind()
{
    ReportKind k;
    k.formName = Reports::kAccountStatement;
    k.caption = QStringLiteral("往来账目统计表");
    k.cols = 6;
    k.sortable = false;
    k.mergeKeys = {"yhbh", "yhmc"};
    k.warehouse = false;
    k.accountCombo = true;
    k.settingsButton = false;
    k.resizeMargin = 650;
    k.focusAfterQuery = QStringLiteral("cmdcx");
    k.statement = accountStatement;
    k.columns = {{"yhbh"}, {"yhmc"}, {"ywlx"}, {"je", "", C::Amount}, {"hlx"}};
    k.rowNumbers = true;
    // The account and grand totals are bold across the row, and marked as totals for the printout.
    k.finish = [](ReportForm& f) {
        FlexGrid* g = f.VSFlexGrid1;
        for (int r = 1; r < g->Rows(); ++r) {
            const double kind = f.number(r, "hlx");
            if (kind < 8) continue;
            g->setCell(FlexGrid::cellBold, r, 0, true, r, g->Cols() - 1);
            g->setIsSubtotal(r, true, kind == 9 ? 0 : 1);
        }
    };
    k.print = [](const ReportForm& f) {
        return PrintRequest::forReport(f.formName(), f.cboyhzh->currentText(), std::nullopt, iso(f.fromDate()),
                                       iso(f.toDate()));
    };
    return k;
}

// ---- the other income and expense ----

ReportKind otherIncomeKind()
{
    ReportKind k;
    k.formName = Reports::kOtherIncome;
    k.caption = QStringLiteral("其它收支报表");
    k.cols = 8;
    k.sortable = false;
    k.mergeKeys = {"djh", "ywrq", "hjje"};
    k.warehouse = false;
    k.documentButton = true;
    k.dblClick = ReportKind::Always;
    k.resizeMargin = 600;
    k.open = [](ReportForm& f, int row) {
        qint64 id = 0;
        if (f.rowId(row, "qtszbid", &id)) Reports::ckdj_Show(&f, "qtszb", 0, id);
    };
    k.print = [](const ReportForm& f) {
        PrintRequest r =
            PrintRequest::forReport(f.formName(), QString(), std::nullopt, iso(f.fromDate()), iso(f.toDate()));
        r.keepHeads[3] = true;
        return r;
    };
    return k;
}
}  // namespace

frmbbcx_xslrtj::frmbbcx_xslrtj(QWidget* parent) : ReportForm(salesProfitKind(), parent) {}

frmbbcx_wlzmtjb::frmbbcx_wlzmtjb(QWidget* parent) : ReportForm(accountStatementKind(), parent) {}

frmbbcx_qtszmxb::frmbbcx_qtszmxb(QWidget* parent) : ReportForm(otherIncomeKind(), parent)
{
    // Manual and fee vouchers alike, newest number first; the total adds the stored line amounts as they come.
    m_kind.statement = [this](const ReportForm& f, QVariantList* p) {
        m_total = 0;
        return "SELECT h.id AS qtszbid, h.djh, h.ywrq, mx.fymc, mx.szlx, mx.je, h.hjje FROM qtszb_mx mx "
               "INNER JOIN qtszb h ON h.id = mx.qtszbid WHERE " +
               inPeriod("h.ywrq", f, p) + " ORDER BY h.djh DESC, mx.id";
    };
    m_kind.columns = {{"qtszbid"},
                      {"djh"},
                      {"ywrq", "", C::Date},
                      {"fymc"},
                      {"szlx"},
                      {"je", "", C::Amount,
                       [this](const QVariant& v) {
                           m_total += v.toDouble();
                           return ReportForm::amount(v.toDouble());
                       }},
                      {"hjje", "", C::Amount}};
    // The voucher totals bold in every line row; the net of the lines in a bold last row.
    m_kind.finish = [this](ReportForm& f) {
        FlexGrid* g = f.VSFlexGrid1;
        const int p = f.col("hjje"), n = g->Rows();
        if (p < 0 || n <= 1) return;
        g->setCell(FlexGrid::cellBold, 1, p, true, n - 1, p);
        QStringList total;
        for (int c = 0; c < g->Cols(); ++c) total << QString();
        if (g->Cols() > 3) total[3] = QStringLiteral("其它收支费用合计：");
        total[p] = ReportForm::amount(m_total);
        g->appendRows({total});
        g->setCell(FlexGrid::cellBold, n, 0, true, n, p);
        g->setIsSubtotal(n, true, 0);
    };
    m_kind.rowNumbers = true;
}

namespace Reports {
void registerProfitForms()
{
    FormRegistry::registerFactory(kSalesProfit, [] {
        if (Registers::mayView(Rights::SalesReports)) FormRegistry::show<frmbbcx_xslrtj>();
    });
    FormRegistry::registerFactory(kAccountStatement, [] {
        if (Registers::mayView(Rights::AccountReports)) FormRegistry::show<frmbbcx_wlzmtjb>();
    });
    FormRegistry::registerFactory(kOtherIncome, [] {
        if (Registers::mayView(Rights::AccountReports)) FormRegistry::show<frmbbcx_qtszmxb>();
    });
    registerDebtQuery();
}
}  // namespace Reports
