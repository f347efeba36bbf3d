#pragma once
// The sales return "销售退货单": goods a customer brings back into a warehouse, the refund paid now from an
// account, extra fees paid in cash.
#include "documents/partnerdoc.h"

class frmjxcgl_xsthd : public PartnerDocForm {
    Q_OBJECT
public:
    explicit frmjxcgl_xsthd(QWidget* parent = nullptr);

    qint64& xsbid = docId;  // the stored return ("Edit"); a save in "Add" puts the new id here
};
