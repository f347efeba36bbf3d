#pragma once
// The other in/out document "其它出入库单": goods of one warehouse taken in or issued under an in/out type, whose
// direction (qtcrkb_lx.lx) decides how the lines move stock; the lines' amounts move the average cost both ways.
#include "stock/stockdocform.h"

class frmjxcgl_qtcrkd : public StockDocForm {
    Q_OBJECT
public:
    explicit frmjxcgl_qtcrkd(QWidget* parent = nullptr);

    qint64 qtcrkbid = 0;  // the stored document ("Edit"); a save in "Add" puts the new id here

    QComboBox* cbolx;  // in/out type, ending in "新增类型..."
    QComboBox* cbockmc;

    // The chosen type's name as title and caption; the quick-add item leaves them.
    void cbolx_Click();
    // A saved layout runs the whole load again: a new document starts afresh, a stored one is shown as stored.
    void cmdbgsz_Click();

protected:
    qint64& documentId() override { return qtcrkbid; }
    void loadLists() override;
    void showHeader(const DocHeader& h, QStringList* gone) override;
    bool headerChecks() override;
    void fillHeader(DocHeader& h) const override;
    void printHeads(PrintRequest& r) const override;

private:
    IdCombo* m_lx;
    IdCombo* m_ck;
};
