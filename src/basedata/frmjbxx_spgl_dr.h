#pragma once
// The goods import ("商品数据导入"): goods items from the rows of an Excel sheet (.xls or .xlsx) into one goods
// category, each field from the sheet column whose letters the user types.
#include <QDialog>

#include "basedata/sheetimport.h"

class QLineEdit;
class QPushButton;

class frmjbxx_spgl_dr : public QDialog {
    Q_OBJECT
public:
    explicit frmjbxx_spgl_dr(QWidget* parent = nullptr);

    QLineEdit* txtwj;
    QPushButton* cmdxzwj;
    QLineEdit* txtqsh;
    QLineEdit *txtspbh, *txtspmc, *txtlb;
    QPushButton* cmdlb;
    QLineEdit *txtpysz, *txtspdw, *txtggxh, *txttm, *txtsb, *txtbz, *txtsxbj, *txtxxbj;
    QLineEdit *Text1, *Text2, *Text3, *Text4;
    QLineEdit *txtyssj, *txtpfsj, *txthysj, *txtysjj, *txtpfjj, *txthyjj;
    QPushButton* cmdqd;
    QPushButton* cmdtc;

    // The sheet column a box names: its letters when the text, as typed, is a run of the alphabet
    // "A..Za..z" (letter case aside); 0 for anything else.
    static int namedColumn(const QLineEdit* box);

signals:
    // A completed import: the goods list refreshes.
    void Imported();

private:
    void cmdxzwj_Click();
    void cmdlb_Click();
    void cmdqd_Click();
    SheetImport::Result importSheet(int firstRow);
    SheetImport::Form m_form;
};
