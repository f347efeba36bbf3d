#pragma once
// The order reports: the order lines of a period newest first; the order lines by goods item and by partner
// with totals; the partners' ordered goods summed. Purchase and sales twins are one ReportKind each, set by
// the kind of order (dhb.djlx 0 purchase, 1 sales). A line's order opens read-only in its order form.
#include "reports/reportform.h"

namespace Reports {
inline constexpr char kPurchaseOrderLines[] = "frmbbcx_cgdhbb_cgdhmxb";
inline constexpr char kSalesOrderLines[] = "frmbbcx_xsdhbb_xsdhmxb";
inline constexpr char kPurchaseGoodsOrders[] = "frmbbcx_cgdhbb_spdhhzb";
inline constexpr char kSalesGoodsOrders[] = "frmbbcx_xsdhbb_spdhhzb";
inline constexpr char kSupplierOrderSummary[] = "frmbbcx_cgdhbb_gysdhhzb";
inline constexpr char kCustomerOrderSummary[] = "frmbbcx_xsdhbb_khdhhzb";
inline constexpr char kSupplierOrderDetail[] = "frmbbcx_cgdhbb_gysdhmxb";
inline constexpr char kCustomerOrderDetail[] = "frmbbcx_xsdhbb_khdhmxb";

enum class OrderReport { Lines, GoodsSummary, PartnerSummary, PartnerDetail };
// The report of the orders of one kind: 0 purchase orders, 1 sales orders.
ReportKind orderReportKind(OrderReport r, int djlx);

template <OrderReport R, int Djlx>
class OrderReportForm : public ReportForm {
public:
    explicit OrderReportForm(QWidget* parent = nullptr) : ReportForm(orderReportKind(R, Djlx), parent) {}
};

void registerOrderForms();
}  // namespace Reports

using frmbbcx_cgdhbb_cgdhmxb = Reports::OrderReportForm<Reports::OrderReport::Lines, 0>;
using frmbbcx_xsdhbb_xsdhmxb = Reports::OrderReportForm<Reports::OrderReport::Lines, 1>;
using frmbbcx_cgdhbb_spdhhzb = Reports::OrderReportForm<Reports::OrderReport::GoodsSummary, 0>;
using frmbbcx_xsdhbb_spdhhzb = Reports::OrderReportForm<Reports::OrderReport::GoodsSummary, 1>;
using frmbbcx_cgdhbb_gysdhhzb = Reports::OrderReportForm<Reports::OrderReport::PartnerSummary, 0>;
using frmbbcx_xsdhbb_khdhhzb = Reports::OrderReportForm<Reports::OrderReport::PartnerSummary, 1>;
using frmbbcx_cgdhbb_gysdhmxb = Reports::OrderReportForm<Reports::OrderReport::PartnerDetail, 0>;
using frmbbcx_xsdhbb_khdhmxb = Reports::OrderReportForm<Reports::OrderReport::PartnerDetail, 1>;
