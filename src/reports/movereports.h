#pragma once
// The reports of the stock documents without money of their own: transfers, losses and overages, goods borrowed
// and lent, assemblies; a summary and a detail of each.
#include "reports/reportform.h"

class frmbbcx_ckdbbb_ckdbhzb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_ckdbbb_ckdbhzb(QWidget* parent = nullptr);
};

class frmbbcx_ckdbbb_ckdbmxb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_ckdbbb_ckdbmxb(QWidget* parent = nullptr);
};

class frmbbcx_bsbybb_bsbyhzb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_bsbybb_bsbyhzb(QWidget* parent = nullptr);
};

class frmbbcx_bsbybb_bsbymxb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_bsbybb_bsbymxb(QWidget* parent = nullptr);
};

class frmbbcx_jrjcbb_jrjchzb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_jrjcbb_jrjchzb(QWidget* parent = nullptr);
};

class frmbbcx_jrjcbb_jrjcmxb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_jrjcbb_jrjcmxb(QWidget* parent = nullptr);
};

class frmbbcx_spczbb_spczhzb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_spczbb_spczhzb(QWidget* parent = nullptr);
};

class frmbbcx_spczbb_spczmxb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_spczbb_spczmxb(QWidget* parent = nullptr);
};

namespace Reports {
void registerMoveReports();
}
