#pragma once
// The rankings: every supplier, customer or employee, or every goods item bought or sold in a period, with the
// business of the period, returns negative, and the net of the shown figures; a caption click ranks the rows.
// Each window is its ReportKind; purchase and sales twins differ only in the documents they read.
#include "platform/formregistry.h"
#include "registers/docregister.h"
#include "reports/reportform.h"

namespace Reports {
inline constexpr char kSupplierRanking[] = "frmbbcx_cgbb_gysghph";
inline constexpr char kCustomerRanking[] = "frmbbcx_xsbb_khxsph";
inline constexpr char kGoodsPurchaseRanking[] = "frmbbcx_cgbb_spcgph";
inline constexpr char kGoodsSalesRanking[] = "frmbbcx_xsbb_spxsph";
inline constexpr char kEmployeePurchaseRanking[] = "frmbbcx_cgbb_ygcgph";
inline constexpr char kEmployeeSalesRanking[] = "frmbbcx_xsbb_ygxsph";

enum class Ranking { Suppliers, Customers, GoodsPurchased, GoodsSold, EmployeePurchases, EmployeeSales };
ReportKind rankingKind(Ranking r);

// One window type per ranking (the single instances are kept by type).
template <Ranking R>
class RankingReport : public ReportForm {
public:
    explicit RankingReport(QWidget* parent = nullptr) : ReportForm(rankingKind(R), parent) {}
};

void registerRankForms();  // the rankings and the order reports

// A report window opened by its menu command when the operator may view the reports of `right`.
template <class T>
void registerWindow(const char* form, int right)
{
    FormRegistry::registerFactory(form, [right] {
        if (Registers::mayView(right)) FormRegistry::show<T>();
    });
}
}  // namespace Reports

using frmbbcx_cgbb_gysghph = Reports::RankingReport<Reports::Ranking::Suppliers>;
using frmbbcx_xsbb_khxsph = Reports::RankingReport<Reports::Ranking::Customers>;
using frmbbcx_cgbb_spcgph = Reports::RankingReport<Reports::Ranking::GoodsPurchased>;
using frmbbcx_xsbb_spxsph = Reports::RankingReport<Reports::Ranking::GoodsSold>;
using frmbbcx_cgbb_ygcgph = Reports::RankingReport<Reports::Ranking::EmployeePurchases>;
using frmbbcx_xsbb_ygxsph = Reports::RankingReport<Reports::Ranking::EmployeeSales>;
