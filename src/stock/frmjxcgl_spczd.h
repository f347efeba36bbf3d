#pragma once
// The goods assembly document "商品拆装单": goods consumed from one warehouse ("拆装前明细") and the goods produced
// from them into it ("拆装后明细"), each list with its own line editor and total, and extra fees paid in cash.
#include "stock/stockdocform.h"

class frmjxcgl_spczd : public StockDocForm {
    Q_OBJECT
public:
    explicit frmjxcgl_spczd(QWidget* parent = nullptr);

    qint64 czbid = 0;  // the stored document ("Edit"); a save in "Add" puts the new id here

    QComboBox* cbockmc;
    // The consumed list is the family's lines frame: VSFlexGrid1 in Frame2 with these commands and total.
    QPushButton *cmdqxz, *cmdqxg, *cmdqsc;
    QLineEdit* txtqhj;
    // The produced list.
    QGroupBox* Frame3;
    FlexGrid* VSFlexGrid2;
    QPushButton *cmdhxz, *cmdhxg, *cmdhsc;
    QLineEdit* txthhj;

    void cmdhxz_Click();
    void cmdhxg_Click();
    void cmdhsc_Click();
    // The printout of both lists with their totals (rpt_spczd).
    void cmddy_Click() override;

protected:
    qint64& documentId() override { return czbid; }
    void loadLists() override;
    void showHeader(const DocHeader& h, QStringList* gone) override;
    bool lineChecks() override;
    bool headerChecks() override;
    void fillHeader(DocHeader& h) const override;
    void printHeads(PrintRequest&) const override {}

private:
    IdCombo* m_ck;
};
