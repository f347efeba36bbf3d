#pragma once
// The sales delivery "销售出库单": a customer's goods issued from a warehouse, received in part or in full, with
// extra fees paid in cash. Entered, shown, changed, cleared and printed here; saved through the posting library.
#include "documents/partnerdoc.h"

class frmjxcgl_xsckd : public PartnerDocForm {
    Q_OBJECT
public:
    explicit frmjxcgl_xsckd(QWidget* parent = nullptr);

    qint64& xsbid = docId;  // the stored delivery ("Edit"); a save in "Add" puts the new id here
};
