#pragma once
// The payable and receivable reports: a summary per partner, the paid and received vouchers with what they settled,
// and the documents still open. Each payable report and its receivable twin are one configuration by partner kind.
#include "reports/reportform.h"

class frmbbcx_yfkbb_yfkhzb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_yfkbb_yfkhzb(QWidget* parent = nullptr);
};

class frmbbcx_yskbb_yskhzb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_yskbb_yskhzb(QWidget* parent = nullptr);
};

class frmbbcx_yfkbb_yfkmxb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_yfkbb_yfkmxb(QWidget* parent = nullptr);
};

class frmbbcx_yskbb_yskmxb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_yskbb_yskmxb(QWidget* parent = nullptr);
};

class frmbbcx_yfkbb_yfkmxbb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_yfkbb_yfkmxbb(QWidget* parent = nullptr);
};

class frmbbcx_yskbb_yskmxbb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_yskbb_yskmxbb(QWidget* parent = nullptr);
};

namespace Reports {
void registerDebtReports();
}
