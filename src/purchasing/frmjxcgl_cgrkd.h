#pragma once
// The purchase receipt "采购入库单": a supplier's goods received into a warehouse, paid in part or in full, with
// extra fees paid in cash. Entered, shown, changed, cleared and printed here; saved through the posting library.
#include "documents/partnerdoc.h"

class frmjxcgl_cgrkd : public PartnerDocForm {
    Q_OBJECT
public:
    explicit frmjxcgl_cgrkd(QWidget* parent = nullptr);

    qint64& cgbid = docId;  // the stored receipt ("Edit"); a save in "Add" puts the new id here
};
