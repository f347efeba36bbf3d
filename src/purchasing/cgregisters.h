#pragma once
// The purchase registers: purchase orders (dhb rows with djlx 0), purchase receipts (cgb rows with djlx 0) and
// purchase returns (djlx 1), each with its document form, its delete through the posting library and its own
// layout and print rows.
#include "registers/docregister.h"

class frmjxcgl_cgrkgl : public DocRegister {
    Q_OBJECT
public:
    explicit frmjxcgl_cgrkgl(QWidget* parent = nullptr);
    void cgbsql_wgfz(const QString& ssql, const QVariantList& params = {}) { fill(ssql, params); }
    void cgrkgl_wgfz() { refresh(); }
};

class frmjxcgl_cgthgl : public DocRegister {
    Q_OBJECT
public:
    explicit frmjxcgl_cgthgl(QWidget* parent = nullptr);
    void cgbsql_wgfz(const QString& ssql, const QVariantList& params = {}) { fill(ssql, params); }
    void cgthgl_wgfz() { refresh(); }
};

class frmjxcgl_cgdhgl : public DocRegister {
    Q_OBJECT
public:
    explicit frmjxcgl_cgdhgl(QWidget* parent = nullptr);
    void dhbsql_wgfz(const QString& ssql, const QVariantList& params = {}) { fill(ssql, params); }
    void cgdhgl_wgfz() { refresh(); }
};
