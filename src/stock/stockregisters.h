#pragma once
// The registers of the loss and overage documents, of the transfers and of the borrow/lend documents.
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

class frmjxcgl_jrjcgl : public DocRegister {
    Q_OBJECT
public:
    explicit frmjxcgl_jrjcgl(QWidget* parent = nullptr);
};
