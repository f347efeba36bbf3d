#pragma once
// The retail sale "零售出库单": goods sold at the counter to the walk-in customer from one warehouse, paid at once
// into one account, with the amount handed over and the change. A sales delivery to that customer; the form stays
// open for the next sale after each save.
#include "documents/partnerdoc.h"

class frmjxcgl_lsckd : public PartnerDocForm {
    Q_OBJECT
public:
    explicit frmjxcgl_lsckd(QWidget* parent = nullptr);

    qint64& xsbid = docId;  // the stored sale ("Edit"); a save in "Add" puts the new id here
};
