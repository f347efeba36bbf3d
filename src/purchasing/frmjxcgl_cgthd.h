#pragma once
// The purchase return "采购退货单": goods sent back from a warehouse to their supplier at the return price, the
// refund received now into an account, extra fees paid in cash.
#include "documents/partnerdoc.h"

class frmjxcgl_cgthd : public PartnerDocForm {
    Q_OBJECT
public:
    explicit frmjxcgl_cgthd(QWidget* parent = nullptr);
};
