#pragma once
// The purchase and sales line reports: the detail reports, the goods summaries, the partner and employee line
// reports and the partner and employee summaries. Each is a configuration of ReportForm, and each purchase
// report and its sales twin one configuration over the document family.
#include "reports/reportform.h"

namespace Reports {
inline constexpr char kPurchaseDetail[] = "frmbbcx_cgbb_cgmxb";
inline constexpr char kSalesDetail[] = "frmbbcx_xsbb_xsmxb";
inline constexpr char kGoodsPurchases[] = "frmbbcx_cgbb_spcghzb";
inline constexpr char kGoodsSales[] = "frmbbcx_xsbb_spxshzb";
inline constexpr char kSupplierLines[] = "frmbbcx_cgbb_gysghmxb";
inline constexpr char kCustomerLines[] = "frmbbcx_xsbb_khxsmxb";
inline constexpr char kEmployeePurchaseLines[] = "frmbbcx_cgbb_ygcgmxb";
inline constexpr char kEmployeeSalesLines[] = "frmbbcx_xsbb_ygxsmxb";
inline constexpr char kSupplierSummary[] = "frmbbcx_cgbb_gysghhzb";
inline constexpr char kEmployeePurchaseSummary[] = "frmbbcx_cgbb_ygcghzb";
inline constexpr char kCustomerSummary[] = "frmbbcx_xsbb_khxshzb";
inline constexpr char kEmployeeSalesSummary[] = "frmbbcx_xsbb_ygxshzb";

void registerLineReports();
}  // namespace Reports

class frmbbcx_cgbb_cgmxb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_cgbb_cgmxb(QWidget* parent = nullptr);
};

class frmbbcx_xsbb_xsmxb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_xsbb_xsmxb(QWidget* parent = nullptr);
};

class frmbbcx_cgbb_spcghzb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_cgbb_spcghzb(QWidget* parent = nullptr);
};

class frmbbcx_xsbb_spxshzb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_xsbb_spxshzb(QWidget* parent = nullptr);
};

class frmbbcx_cgbb_gysghmxb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_cgbb_gysghmxb(QWidget* parent = nullptr);
};

class frmbbcx_xsbb_khxsmxb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_xsbb_khxsmxb(QWidget* parent = nullptr);
};

class frmbbcx_cgbb_ygcgmxb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_cgbb_ygcgmxb(QWidget* parent = nullptr);
};

class frmbbcx_xsbb_ygxsmxb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_xsbb_ygxsmxb(QWidget* parent = nullptr);
};

class frmbbcx_cgbb_gysghhzb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_cgbb_gysghhzb(QWidget* parent = nullptr);
};

class frmbbcx_cgbb_ygcghzb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_cgbb_ygcghzb(QWidget* parent = nullptr);
};

class frmbbcx_xsbb_khxshzb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_xsbb_khxshzb(QWidget* parent = nullptr);
};

class frmbbcx_xsbb_ygxshzb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_xsbb_ygxshzb(QWidget* parent = nullptr);
};
