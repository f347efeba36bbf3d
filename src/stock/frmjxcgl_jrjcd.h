#pragma once
// The borrow/lend document "借入单": goods of one warehouse borrowed from a partner, lent to one, given back or got
// back, with quantity and price; stock moves, no cost and no partner balance.
#include "stock/stockdocform.h"

class DropDown;

class frmjxcgl_jrjcd : public StockDocForm {
    Q_OBJECT
public:
    explicit frmjxcgl_jrjcd(QWidget* parent = nullptr);

    qint64 jrjcbid = 0;  // the stored document ("Edit"); a save in "Add" puts the new id here

    QLineEdit* txtdwmc;  // its property "Tag" holds the chosen partner's id
    QPushButton* cmddwmc;
    FlexGrid* VSFlexGrid2;  // the partner drop-down
    QComboBox* cbockmc;
    QComboBox* cmbdjlx;  // "借入" (djlx 1), "借出" (2), "借入还出" (3), "借出还入" (4)

    // The titles of the chosen kind; lines and header stay.
    void cmbdjlx_Click();
    void cmddwmc_Click();

protected:
    qint64& documentId() override { return jrjcbid; }
    void loadLists() override;
    void showHeader(const DocHeader& h, QStringList* gone) override;
    bool leadingChecks() override;
    bool headerChecks() override;
    void fillHeader(DocHeader& h) const override;
    void partnerGone() override;
    void printHeads(PrintRequest& r) const override;

private:
    qint64 partnerId() const;  // the chosen partner; 0 while none is chosen

    IdCombo* m_ck;
    DropDown* m_drop;
};
