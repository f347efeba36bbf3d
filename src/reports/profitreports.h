#pragma once
// The sales profit, the account statement and the other income and expense reports: configurations of ReportForm.
#include "reports/reportform.h"

namespace Reports {
inline constexpr char kSalesProfit[] = "frmbbcx_xslrtj";
inline constexpr char kAccountStatement[] = "frmbbcx_wlzmtjb";
inline constexpr char kOtherIncome[] = "frmbbcx_qtszmxb";
inline constexpr char kDebtQuery[] = "frmjbxx_qkcx";

// The three report windows by name, and the partner lists' debt detail.
void registerProfitForms();
}  // namespace Reports

// Per goods item sold or taken back in the period: quantities and amounts, the net quantity at the current average
// cost and the gross profit; then the totals, the period's other income and expense and the grand total. A
// double-click on the other income and expense row opens that report for the same period.
class frmbbcx_xslrtj : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_xslrtj(QWidget* parent = nullptr);
};

// The money that moved through each account in a period, in seven kinds, with account and grand totals: each
// account's total is the change of its balance.
class frmbbcx_wlzmtjb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_wlzmtjb(QWidget* parent = nullptr);
};

// Every line of the income, expense and fee vouchers of a period, with the net of the listed lines.
class frmbbcx_qtszmxb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_qtszmxb(QWidget* parent = nullptr);

private:
    double m_total = 0;  // the stored line amounts of the running query
};
