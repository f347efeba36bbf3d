#pragma once
// The supplier payment voucher "付款单" and its register "付款单管理": money paid to one supplier from one account,
// allocated over the supplier's purchase receipts, returns and opening payables.
#include "documents/voucherform.h"
#include "registers/docregister.h"

class frmjxcgl_fkd : public VoucherForm {
    Q_OBJECT
public:
    explicit frmjxcgl_fkd(QWidget* parent = nullptr);
};

class frmjxcgl_fkdgl : public DocRegister {
    Q_OBJECT
public:
    explicit frmjxcgl_fkdgl(QWidget* parent = nullptr);
    void fkbsql_wgfz(const QString& ssql, const QVariantList& params = {}) { fill(ssql, params); }
    void fkdgl_wgfz() { refresh(); }
};
