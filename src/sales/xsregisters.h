#pragma once
// The sales registers: sales orders (dhb rows with djlx 1), sales deliveries (xsb rows with djlx 0, retail sales
// among them) and sales returns (djlx 1), each with its document form, its delete through the posting library and
// its own layout and print rows.
#include "registers/docregister.h"

class frmjxcgl_xsckgl : public DocRegister {
    Q_OBJECT
public:
    explicit frmjxcgl_xsckgl(QWidget* parent = nullptr);
    void xsbsql_wgfz(const QString& ssql, const QVariantList& params = {}) { fill(ssql, params); }
    void xsckgl_wgfz() { refresh(); }
};

class frmjxcgl_xsthgl : public DocRegister {
    Q_OBJECT
public:
    explicit frmjxcgl_xsthgl(QWidget* parent = nullptr);
    void xsbsql_wgfz(const QString& ssql, const QVariantList& params = {}) { fill(ssql, params); }
    void xsthgl_wgfz() { refresh(); }
};

// The retail register: the retail sales (djlx 0, sfls 1), opened in the retail sale form.
class frmjxcgl_lsckgl : public DocRegister {
    Q_OBJECT
public:
    explicit frmjxcgl_lsckgl(QWidget* parent = nullptr);
    void xsbsql_wgfz(const QString& ssql, const QVariantList& params = {}) { fill(ssql, params); }
    void lsckgl_wgfz() { refresh(); }
};

class frmjxcgl_xsdhgl : public DocRegister {
    Q_OBJECT
public:
    explicit frmjxcgl_xsdhgl(QWidget* parent = nullptr);
    void dhbsql_wgfz(const QString& ssql, const QVariantList& params = {}) { fill(ssql, params); }
    void xsdhgl_wgfz() { refresh(); }
};
