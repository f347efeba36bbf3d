#pragma once
// The customer receipt voucher "收款单" and its register "收款单管理": money received from one customer into one
// account, allocated over the customer's deliveries, retail sales, returns and opening receivables. The supplier
// payment's voucher form and register, configured for the customer side.
#include "documents/voucherform.h"
#include "registers/docregister.h"

class frmjxcgl_skd : public VoucherForm {
    Q_OBJECT
public:
    explicit frmjxcgl_skd(QWidget* parent = nullptr);

    qint64& skbid = voucherId;  // the stored voucher ("Edit"); a save in "Add" puts the new id here
};

class frmjxcgl_skdgl : public DocRegister {
    Q_OBJECT
public:
    explicit frmjxcgl_skdgl(QWidget* parent = nullptr);
    void skbsql_wgfz(const QString& ssql, const QVariantList& params = {}) { fill(ssql, params); }
    void skdgl_wgfz() { refresh(); }
};
