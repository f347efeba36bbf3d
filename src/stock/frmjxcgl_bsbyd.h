#pragma once
// The loss and overage document "报损单"/"报溢单": goods of one warehouse written off or found, quantities only.
#include "stock/stockdocform.h"

class frmjxcgl_bsbyd : public StockDocForm {
    Q_OBJECT
public:
    explicit frmjxcgl_bsbyd(QWidget* parent = nullptr);

    qint64 bsbyid = 0;  // the stored document ("Edit"); a save in "Add" puts the new id here

    QComboBox* cbodjlx;  // "报损" (djlx 0), "报溢" (djlx 1)
    QComboBox* cbockmc;

    // The captions of the chosen type; lines and header stay.
    void cbodjlx_Click();

protected:
    qint64& documentId() override { return bsbyid; }
    void loadLists() override;
    void showHeader(const DocHeader& h, QStringList* gone) override;
    bool headerChecks() override;
    void fillHeader(DocHeader& h) const override;
    void printHeads(PrintRequest& r) const override;

private:
    IdCombo* m_ck;
};
