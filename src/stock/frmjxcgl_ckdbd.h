#pragma once
// The warehouse transfer "仓库调拨单": goods moved from one warehouse to another; the total stock stays.
#include "stock/stockdocform.h"

class frmjxcgl_ckdbd : public StockDocForm {
    Q_OBJECT
public:
    explicit frmjxcgl_ckdbd(QWidget* parent = nullptr);

    qint64 ckdbid = 0;  // the stored transfer ("Edit"); a save in "Add" puts the new id here

    QComboBox* cbofhck;  // from
    QComboBox* cboshck;  // to

protected:
    qint64& documentId() override { return ckdbid; }
    void loadLists() override;
    void showHeader(const DocHeader& h, QStringList* gone) override;
    bool headerChecks() override;
    void fillHeader(DocHeader& h) const override;
    void printHeads(PrintRequest& r) const override;

private:
    IdCombo* m_fh;
    IdCombo* m_sh;
};
