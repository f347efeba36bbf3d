#include "reports/rankreports.h"

#include <QComboBox>

#include "common/rights.h"
#include "core/numfmt.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "registers/docregister.h"
#include "reports/orderreports.h"
#include "reports/reportsql.h"

namespace Reports {
namespace {
using C = ReportColumn;

// The documents a ranking reads: purchases (receipts 0, returns 1) or sales (deliveries and retail 0, returns 1).
struct Books {
    const char* head;
    const char* lines;
    const char* key;
};
const Books kPurchases{"cgb", "cgb_mx", "cgbid"};
const Books kSales{"xsb", "xsb_mx", "xsbid"};

// The period's lines of both kinds, joined to their headers: " FROM ... WHERE ..." with the dates bound.
QString periodLines(const Books& b, const ReportForm& f, QVariantList* p)
{
    return QString(" FROM %1 h INNER JOIN %2 mx ON mx.%3 = h.id WHERE h.djlx IN (0, 1)").arg(b.head, b.lines, b.key) +
           ReportSql::within("h.ywrq", f.fromDate(), f.toDate(), p);
}

// The same for sums per goods item.
ReportSql::PeriodLines periodLinesByGoods(const Books& b, const ReportForm& f, QVariantList* p)
{
    ReportSql::PeriodLines lines = ReportSql::periodLinesByGoods(b.head, b.lines, b.key, f.fromDate(), f.toDate(), p);
    lines.from += " AND " + lines.head("djlx") + " IN (0, 1)";
    return lines;
}

// The sum of a line's quantity or amount over the documents of one kind (the header's kind `djlxColumn`).
QString sumOf(const QString& figure, int djlx, bool amount = true, const QString& djlxColumn = "h.djlx")
{
    const QString kind = QString("CASE WHEN %3 = %1 THEN %2 END").arg(djlx).arg(figure, djlxColumn);
    return amount ? ReportSql::amountSum(kind) : "SUM(" + kind + ")";
}

// Every row of a list (partners or employees) with its period's amounts joined to it; none gives zeros.
// Over a period longer than a quarter the lines are summed per document first, in document order through the lines'
// covering index, so that the year's lines are never sorted by partner.
QString listWithAmounts(const QString& list, const QString& by, const Books& b, const ReportForm& f, QVariantList* p)
{
    const bool perDocument = ReportSql::isLongPeriod(f.fromDate(), f.toDate());
    const QString figure = perDocument ? "mx.je" : "mx.sl * mx.dj";
    const QString lines = perDocument ? QString(
                                            " FROM %1 h INNER JOIN (SELECT %3 AS hid, SUM(sl * dj) AS je FROM %2 "
                                            "GROUP BY %3) mx ON mx.hid = h.id WHERE h.djlx IN (0, 1)")
                                                .arg(b.head, b.lines, b.key) +
                                            ReportSql::within("h.ywrq", f.fromDate(), f.toDate(), p)
                                      : periodLines(b, f, p);
    return "SELECT t.*, COALESCE(a.cgje, 0) AS cgje, 0 - COALESCE(a.thje, 0) AS thje FROM " + list +
           " LEFT JOIN (SELECT h." + by + " AS who, " + sumOf(figure, 0) + " AS cgje, " + sumOf(figure, 1) +
           " AS thje" + lines + " GROUP BY h." + by + ") a ON a.who = t.id";
}

// The nets from the figures as shown, each already rounded; empty when either figure is missing.
void netsFromShown(ReportForm& f, const std::vector<std::array<const char*, 3>>& nets)
{
    FlexGrid* g = f.VSFlexGrid1;
    for (const auto& [net, a, b] : nets) {
        const int c = f.col(net), ca = f.col(a), cb = f.col(b);
        if (c < 0) continue;
        const bool quantity = QLatin1String(net) == QLatin1String("hjsl");
        for (int r = 1; r < g->Rows(); ++r) {
            double x = 0, y = 0;
            const bool ok = ca >= 0 && cb >= 0 && FlexGrid::parseNumber(g->TextMatrix(r, ca), &x) &&
                            FlexGrid::parseNumber(g->TextMatrix(r, cb), &y);
            g->setTextMatrix(r, c,
                             !ok        ? QString()
                             : quantity ? ReportForm::quantity(x + y)
                                        : ReportForm::amount(x + y));
        }
    }
}

ReportKind ranking(const char* form, const QString& caption, int cols, int top)
{
    ReportKind k;
    k.formName = form;
    k.caption = caption;
    k.cols = cols;
    k.sortRenumber = true;
    k.rowNumbers = true;
    k.resizeMargin = top;
    k.warehouse = false;
    k.printAfterQuery();
    return k;
}

ReportKind partners(Ranking r)
{
    const bool sales = r == Ranking::Customers;
    ReportKind k = ranking(sales ? kCustomerRanking : kSupplierRanking,
                           sales ? QStringLiteral("客户销售排行") : QStringLiteral("供应商供货排行"), 8, 550);
    const int dwlx = sales ? 2 : 1;
    k.statement = [sales, dwlx](const ReportForm& f, QVariantList* p) {
        const QString list = "(SELECT id, dwbh, dwmc, qkje FROM wldwb WHERE dwlx = " + QString::number(dwlx) + ") t";
        return listWithAmounts(list, "dwid", sales ? kSales : kPurchases, f, p) + " ORDER BY " +
               ReportSql::codeKey("t.dwbh") + ", t.id";
    };
    k.columns = {{"dwid", "id"},         {"dwbh"}, {"dwmc"}, {"cgje", "", C::Amount}, {"thje", "", C::Amount},
                 {"qkje", "", C::Amount}};
    k.finish = [](ReportForm& f) { netsFromShown(f, {{"hjje", "cgje", "thje"}}); };
    k.print = [](const ReportForm& f) {
        return PrintRequest::forReport(f.formName(), QStringLiteral("仓库名称:"), std::nullopt,
                                       f.fromDate().toString(Qt::ISODate), f.toDate().toString(Qt::ISODate));
    };
    return k;
}

ReportKind employees(Ranking r)
{
    const bool sales = r == Ranking::EmployeeSales;
    ReportKind k = partners(sales ? Ranking::Customers : Ranking::Suppliers);
    k.formName = sales ? kEmployeeSalesRanking : kEmployeePurchaseRanking;
    k.caption = sales ? QStringLiteral("员工销售排行") : QStringLiteral("员工采购排行");
    k.cols = 7;
    k.statement = [sales](const ReportForm& f, QVariantList* p) {
        return listWithAmounts("(SELECT id, ygbh, ygmc FROM ygxxb) t", "jbrid", sales ? kSales : kPurchases, f, p) +
               " ORDER BY " + ReportSql::codeKey("t.ygbh") + ", t.id";
    };
    k.columns = {{"ygid", "id"}, {"ygbh"}, {"ygmc"}, {"cgje", "", C::Amount}, {"thje", "", C::Amount}};
    return k;
}

ReportKind goods(Ranking r)
{
    const bool sales = r == Ranking::GoodsSold;
    ReportKind k = ranking(sales ? kGoodsSalesRanking : kGoodsPurchaseRanking,
                           sales ? QStringLiteral("商品销售排行") : QStringLiteral("商品采购排行"), 12, 600);
    k.warehouse = true;
    k.warehouseName = "cmbckmc";
    k.sliced = [](const ReportForm& f) { return ReportSql::isLongPeriod(f.fromDate(), f.toDate()); };
    // The goods with any line in the period and warehouse; "全部仓库" (id 0) every document with a warehouse.
    k.statement = [sales](const ReportForm& f, QVariantList* p) {
        // The lines summed per goods item first, the goods joined to the sums.
        const ReportSql::PeriodLines lines = periodLinesByGoods(sales ? kSales : kPurchases, f, p);
        const QString kind = lines.head("djlx");
        QString sums = "SELECT mx.spid AS spid, " + sumOf("mx.sl", 0, false, kind) + " AS crsl, " +
                       sumOf("mx.sl * mx.dj", 0, true, kind) + " AS crje, " + sumOf("mx.sl", 1, false, kind) +
                       " AS ctsl, " + sumOf("mx.sl * mx.dj", 1, true, kind) + " AS ctje" + lines.from;
        sums += ReportSql::warehouseIs(f.warehouseId(), lines.head("ckid"), p);
        sums += f.goodsSlice("mx.spid", p);
        return "SELECT s.id AS spid, s.spbh, s.spmc, s.ggxh, s.spdw, COALESCE(a.crsl, 0) AS crsl, "
               "COALESCE(a.crje, 0) AS crje, 0 - COALESCE(a.ctsl, 0) AS ctsl, 0 - COALESCE(a.ctje, 0) AS ctje FROM (" +
               sums + " GROUP BY mx.spid) a INNER JOIN spxxb s ON s.id = a.spid ORDER BY " +
               ReportSql::codeKey("s.spbh") + ", s.id";
    };
    k.columns = {{"spid"},
                 {"spbh"},
                 {"spmc"},
                 {"ggxh"},
                 {"spdw"},
                 {"crsl", "", C::Quantity},
                 {"crje", "", C::Amount},
                 {"ctsl", "", C::Quantity},
                 {"ctje", "", C::Amount}};
    k.finish = [](ReportForm& f) { netsFromShown(f, {{"hjsl", "crsl", "ctsl"}, {"hjje", "crje", "ctje"}}); };
    k.print = [](const ReportForm& f) {
        return PrintRequest::forReport(f.formName(), "仓库名称:" + f.cbockmc->currentText().trimmed(), std::nullopt,
                                       f.fromDate().toString(Qt::ISODate), f.toDate().toString(Qt::ISODate));
    };
    return k;
}
}  // namespace

ReportKind rankingKind(Ranking r)
{
    switch (r) {
        case Ranking::Suppliers:
        case Ranking::Customers:
            return partners(r);
        case Ranking::GoodsPurchased:
        case Ranking::GoodsSold:
            return goods(r);
        case Ranking::EmployeePurchases:
        case Ranking::EmployeeSales:
            return employees(r);
    }
    return {};
}

void registerRankForms()
{
    registerWindow<frmbbcx_cgbb_gysghph>(kSupplierRanking, Rights::PurchaseReports);
    registerWindow<frmbbcx_cgbb_spcgph>(kGoodsPurchaseRanking, Rights::PurchaseReports);
    registerWindow<frmbbcx_cgbb_ygcgph>(kEmployeePurchaseRanking, Rights::PurchaseReports);
    registerWindow<frmbbcx_xsbb_khxsph>(kCustomerRanking, Rights::SalesReports);
    registerWindow<frmbbcx_xsbb_spxsph>(kGoodsSalesRanking, Rights::SalesReports);
    registerWindow<frmbbcx_xsbb_ygxsph>(kEmployeeSalesRanking, Rights::SalesReports);
    registerOrderForms();
}
}  // namespace Reports
