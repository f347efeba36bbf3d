#pragma once
// The registers of the loss and overage documents, the transfers, the other in/out documents, the assembly
// documents and the borrow/lend documents.
#include "registers/docregister.h"

class frmjxcgl_bsbygl : public DocRegister {
    Q_OBJECT
public:
    explicit frmjxcgl_bsbygl(QWidget* parent = nullptr);
};

class frmjxcgl_ckdbgl : public DocRegister {
    Q_OBJECT
public:
    explicit frmjxcgl_ckdbgl(QWidget* parent = nullptr);
};

class frmjxcgl_qtcrkgl : public DocRegister {
    Q_OBJECT
public:
    explicit frmjxcgl_qtcrkgl(QWidget* parent = nullptr);
};

class frmjxcgl_spczgl : public DocRegister {
    Q_OBJECT
public:
    explicit frmjxcgl_spczgl(QWidget* parent = nullptr);
};

class frmjxcgl_jrjcgl : public DocRegister {
    Q_OBJECT
public:
    explicit frmjxcgl_jrjcgl(QWidget* parent = nullptr);
};
