#pragma once
// The registers of the money vouchers: other income and expense (qtszb, fee vouchers of goods documents listed
// but never deleted here) and deposits, withdrawals and transfers (cqkb).
#include "registers/docregister.h"

class frmqtgl_qtszgl : public DocRegister {
    Q_OBJECT
public:
    explicit frmqtgl_qtszgl(QWidget* parent = nullptr);
    void qtszbsql_wgfz(const QString& ssql, const QVariantList& params = {}) { fill(ssql, params); }
    void qtszbgl_wgfz() { refresh(); }
};

class frmqtgl_cqkgl : public DocRegister {
    Q_OBJECT
public:
    explicit frmqtgl_cqkgl(QWidget* parent = nullptr);
    void cqkbsql_wgfz(const QString& ssql, const QVariantList& params = {}) { fill(ssql, params); }
    void cqkgl_wgfz() { refresh(); }
};
