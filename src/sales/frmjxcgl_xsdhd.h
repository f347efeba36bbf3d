#pragma once
// The sales order "销售订货单": goods a customer orders, delivered later through sales deliveries.
#include "documents/orderform.h"

class frmjxcgl_xsdhd : public OrderForm {
    Q_OBJECT
public:
    explicit frmjxcgl_xsdhd(QWidget* parent = nullptr);
};
