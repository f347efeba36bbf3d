#include "reports/orderreports.h"

#include <QLineEdit>
#include <QRadioButton>

#include "common/rights.h"
#include "platform/flexgrid.h"
#include "reports/rankreports.h"
#include "reports/reports.h"
#include "reports/reportsql.h"

namespace Reports {
namespace {
using C = ReportColumn;

// " WHERE ..." for the orders (h) of the window's kind in the period, and with `partner` of the one partner chosen.
QString periodOrders(int djlx, const ReportForm& f, QVariantList* p, bool partner)
{
    p->append(djlx);
    QString sql = " WHERE h.djlx = ?" + ReportSql::within("h.ywrq", f.fromDate(), f.toDate(), p);
    if (const qint64 dwid = partner ? f.partnerId() : 0; dwid != 0) {
        sql += " AND h.dwid = ?";
        p->append(dwid);
    }
    return sql;
}

// The order lines of the window's kind in the period with their goods item (and partner): " FROM ... WHERE ...".
// Lines whose goods item or partner is gone are not listed.
QString orderLines(int djlx, const ReportForm& f, QVariantList* p, bool partner)
{
    return QString(" FROM dhb h INNER JOIN dhb_mx mx ON mx.dhbid = h.id INNER JOIN spxxb s ON s.id = mx.spid") +
           (partner ? " INNER JOIN wldwb w ON w.id = h.dwid" : "") + periodOrders(djlx, f, p, partner);
}

// A choice as a print text: the prefix, then the all-caption or the chosen name trimmed.
QString choiceText(const QRadioButton* all, const QLineEdit* box, const QString& prefix)
{
    return prefix + (all->isChecked() ? all->text() : box->text().trimmed());
}

QString from(const ReportForm& f)
{
    return f.fromDate().toString(Qt::ISODate);
}

QString to(const ReportForm& f)
{
    return f.toDate().toString(Qt::ISODate);
}

const QString kLine =
    "mx.dhbid AS dhbid, h.djh, h.ywrq, mx.spid, s.spbh, s.spmc, s.ggxh, s.spdw, mx.sl, mx.dj, "
    "mx.sl * mx.dj AS je";
const std::vector<ReportColumn> kLineColumns = {{"dhbid"},
                                                {"djh"},
                                                {"ywrq", "", C::Date},
                                                {"spid"},
                                                {"spbh"},
                                                {"spmc"},
                                                {"ggxh"},
                                                {"spdw"},
                                                {"sl", "", C::Quantity},
                                                {"dj", "", C::Amount},
                                                {"je", "", C::Amount}};

ReportKind orderWindow(const char* form, const QString& caption, int cols, int margin, int djlx)
{
    ReportKind k;
    k.formName = form;
    k.caption = caption;
    k.cols = cols;
    k.sortable = false;
    k.warehouse = false;
    k.resizeMargin = margin;
    k.printAfterQuery(true);
    // A row without an order id (a total, the blank row, a layout without the id) opens nothing.
    k.open = [djlx](ReportForm& f, int row) {
        qint64 id = 0;
        if (f.rowId(row, "dhbid", &id)) ckdj_Show(&f, "dhb", djlx, id);
    };
    return k;
}

ReportKind lines(int djlx)
{
    ReportKind k =
        orderWindow(djlx ? kSalesOrderLines : kPurchaseOrderLines,
                    djlx ? QStringLiteral("销售订货明细表") : QStringLiteral("采购订货明细表"), 13, 600, djlx);
    k.mergeKeys = {"djh", "ywrq", "hjje"};
    k.documentButton = true;
    k.dblClick = ReportKind::Always;
    k.statement = [djlx](const ReportForm& f, QVariantList* p) {
        return "SELECT " + kLine + ", h.hjje" + orderLines(djlx, f, p, false) +
               " ORDER BY h.ywrq DESC, h.djh DESC, h.id DESC, mx.id";
    };
    k.columns = kLineColumns;
    k.columns.push_back({"hjje", "", C::Amount});
    k.finish = [](ReportForm& f) {
        FlexGrid* g = f.VSFlexGrid1;
        if (const int c = f.col("hjje"); c >= 0 && g->Rows() > 1)
            g->setCell(FlexGrid::cellBold, 1, c, true, g->Rows() - 1, c);
    };
    k.print = [](const ReportForm& f) {
        return PrintRequest::forReport(f.formName(), QString(), std::nullopt, from(f), to(f));
    };
    return k;
}

ReportKind goodsSummary(int djlx)
{
    ReportKind k =
        orderWindow(djlx ? kSalesGoodsOrders : kPurchaseGoodsOrders, QStringLiteral("商品订货汇总表"), 13, 550, djlx);
    k.mergeKeys = {"spmc", "spbh", "ggxh", "spdw"};
    k.goodsChoice = true;
    k.documentButton = true;
    k.settingsButton = false;
    k.buttonsFirst = djlx != 0;  // the sales window has the partner order reports' order
    k.dblClick = ReportKind::Always;
    k.statement = [djlx](const ReportForm& f, QVariantList* p) {
        if (!f.choicesComplete()) return QString();  // "商品名称" without a pick: nothing runs
        const qint64 spid = f.goodsId();
        QString sql = "SELECT " + kLine + orderLines(djlx, f, p, false);
        if (spid != 0) {
            sql += " AND mx.spid = ?";
            p->append(spid);
        }
        return sql + " ORDER BY " + ReportSql::codeKey("s.spbh") + ", mx.spid, h.ywrq, h.djh, mx.id";
    };
    k.columns = kLineColumns;
    k.groupTotalsFromValues("spid", "spbh", {"je"});
    k.print = [](const ReportForm& f) {
        return PrintRequest::forReport(f.formName(), choiceText(f.optallsp, f.txtspmc, QStringLiteral("商品:")),
                                       QStringLiteral("单据类型:"), from(f), to(f));
    };
    return k;
}

// The partner filter of the partner order reports; `one` the one-partner caption of the window.
void partnerWindow(ReportKind& k, int djlx, const QString& one)
{
    k.partnerChoice = {djlx ? ReportKind::PartnerPick::Customer : ReportKind::PartnerPick::Supplier,
                       djlx ? QStringLiteral("全部客户") : QStringLiteral("全部供应商"), one};
    k.buttonsFirst = true;
    k.mergeKeys = {"dwbh", "dwmc", "spbh", "spmc", "ggxh", "spdw"};
    k.grandWhenEmpty = false;
    k.print = [djlx](const ReportForm& f) {
        return PrintRequest::forReport(
            f.formName(), choiceText(f.optalldw, f.txtdwmc, djlx ? QStringLiteral("客户:") : QStringLiteral("供应商:")),
            std::nullopt, from(f), to(f));
    };
}

ReportKind partnerSummary(int djlx)
{
    ReportKind k =
        orderWindow(djlx ? kCustomerOrderSummary : kSupplierOrderSummary,
                    djlx ? QStringLiteral("客户订货汇总表") : QStringLiteral("供应商订货汇总表"), 12, 550, djlx);
    partnerWindow(k, djlx, djlx ? QStringLiteral("客  户") : QStringLiteral("供应商"));
    k.open = nullptr;  // the summary lists no order
    // The average price is the plain mean of the lines' prices; open and completed orders count alike.
    // Summed per partner and goods id first and named after, so that a year of lines is grouped by two integers.
    // A partner whose orders of the period have no line gets a row of its own that stands for its zero subtotal.
    k.statement = [djlx](const ReportForm& f, QVariantList* p) {
        if (!f.choicesComplete()) return QString();  // one partner without a pick: nothing runs
        const QString goods =
            "SELECT a.dwid AS dwid, a.spid AS spid, s.spbh AS spbh, s.spmc AS spmc, s.ggxh AS ggxh, s.spdw AS spdw, "
            "COALESCE(a.hjsl, 0) AS hjsl, COALESCE(a.pjdj, 0) AS pjdj, COALESCE(a.hjje, 0) AS hjje, 1 AS line FROM "
            "(SELECT h.dwid AS dwid, mx.spid AS spid, SUM(mx.sl) AS hjsl, " +
            ReportSql::priceMean("mx.dj") + " AS pjdj, " + ReportSql::amountSum("mx.sl * mx.dj") +
            " AS hjje FROM dhb h INNER JOIN dhb_mx mx ON mx.dhbid = h.id" + periodOrders(djlx, f, p, true) +
            " GROUP BY h.dwid, mx.spid) a INNER JOIN spxxb s ON s.id = a.spid";
        const QString alone = "SELECT h.dwid, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, NULL FROM dhb h" +
                              periodOrders(djlx, f, p, true) + " GROUP BY h.dwid";
        // The sums come out in no order: the codes are lowered once per row, not on each comparison of the sort.
        const ReportSql::SortFirst order =
            ReportSql::sortFirst({ReportSql::textKey(ReportSql::codeKey("w.dwbh")), "b.dwid",
                                  ReportSql::textKey(ReportSql::codeKey("b.spbh")), "b.spid"});
        return "SELECT " + order.fields +
               "b.dwid, w.dwbh, w.dwmc, b.spid, b.spbh, b.spmc, b.ggxh, b.spdw, b.hjsl, b.pjdj, b.hjje, b.line FROM (" +
               goods + " UNION ALL " + alone + ") b INNER JOIN wldwb w ON w.id = b.dwid" + order.order;
    };
    k.columns = {{"dwid"},
                 {"dwbh"},
                 {"dwmc"},
                 {"spid"},
                 {"spbh"},
                 {"spmc"},
                 {"ggxh"},
                 {"spdw"},
                 {"hjsl", "", C::Quantity},
                 {"pjdj", "", C::Amount},
                 {"hjje", "", C::Amount}};
    k.groupTotalsFromValues("dwid", "dwbh", {"hjje"});
    k.lineField = "line";
    return k;
}

ReportKind partnerDetail(int djlx)
{
    // The purchase window keeps its caption "定货".
    ReportKind k =
        orderWindow(djlx ? kCustomerOrderDetail : kSupplierOrderDetail,
                    djlx ? QStringLiteral("客户订货明细表") : QStringLiteral("供应商定货明细表"), 15, 550, djlx);
    partnerWindow(k, djlx, djlx ? QStringLiteral("客 户") : QStringLiteral("供应商"));
    k.mergeKeys = {"dwmc", "dwbh", "ywrq", "djh"};
    k.dblClick = ReportKind::Always;
    // A partner whose orders of the period have no line gets a row of its own that stands for its zero subtotal.
    k.statement = [djlx](const ReportForm& f, QVariantList* p) {
        if (!f.choicesComplete()) return QString();  // one partner without a pick: nothing runs
        const QString lines = "SELECT h.dwid AS dwid, w.dwbh AS dwbh, w.dwmc AS dwmc, " + kLine + ", mx.id AS line" +
                              orderLines(djlx, f, p, true);
        const QString alone = "SELECT h.dwid, w.dwbh, w.dwmc" + QString(", NULL").repeated(12) +
                              " FROM dhb h INNER JOIN wldwb w ON w.id = h.dwid" + periodOrders(djlx, f, p, true) +
                              " GROUP BY h.dwid, w.dwbh, w.dwmc";
        return "SELECT u.* FROM (" + lines + " UNION ALL " + alone + ") u ORDER BY " + ReportSql::codeKey("u.dwbh") +
               ", u.dwid, u.ywrq, u.djh, u.dhbid, u.line";
    };
    k.columns = kLineColumns;
    k.columns.insert(k.columns.begin(), {{"dwid"}, {"dwbh"}, {"dwmc"}});
    k.groupTotalsFromValues("dwid", "dwbh", {"je"});
    k.lineField = "line";
    return k;
}
}  // namespace

ReportKind orderReportKind(OrderReport r, int djlx)
{
    switch (r) {
        case OrderReport::Lines:
            return lines(djlx);
        case OrderReport::GoodsSummary:
            return goodsSummary(djlx);
        case OrderReport::PartnerSummary:
            return partnerSummary(djlx);
        case OrderReport::PartnerDetail:
            return partnerDetail(djlx);
    }
    return {};
}

void registerOrderForms()
{
    registerWindow<frmbbcx_cgdhbb_cgdhmxb>(kPurchaseOrderLines, Rights::PurchaseReports);
    registerWindow<frmbbcx_cgdhbb_spdhhzb>(kPurchaseGoodsOrders, Rights::PurchaseReports);
    registerWindow<frmbbcx_cgdhbb_gysdhhzb>(kSupplierOrderSummary, Rights::PurchaseReports);
    registerWindow<frmbbcx_cgdhbb_gysdhmxb>(kSupplierOrderDetail, Rights::PurchaseReports);
    registerWindow<frmbbcx_xsdhbb_xsdhmxb>(kSalesOrderLines, Rights::SalesReports);
    registerWindow<frmbbcx_xsdhbb_spdhhzb>(kSalesGoodsOrders, Rights::SalesReports);
    registerWindow<frmbbcx_xsdhbb_khdhhzb>(kCustomerOrderSummary, Rights::SalesReports);
    registerWindow<frmbbcx_xsdhbb_khdhmxb>(kCustomerOrderDetail, Rights::SalesReports);
}
}  // namespace Reports
