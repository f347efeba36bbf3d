#pragma once
// The purchase order "采购订货单": goods ordered from a supplier, received later through purchase receipts.
#include "documents/orderform.h"

class frmjxcgl_cgdhd : public OrderForm {
    Q_OBJECT
public:
    explicit frmjxcgl_cgdhd(QWidget* parent = nullptr);
};
