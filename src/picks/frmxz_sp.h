#pragma once
// The goods pick dialog ("商品选择"): the goods category tree beside the grid of goods, filtered by category,
// by keyword or by initials while typing; a goods item may be created in place in a leaf category.
#include <QDialog>

#include "picks/pickpanel.h"

class frmxz_sp : public QDialog {
    Q_OBJECT
public:
    explicit frmxz_sp(QWidget* parent = nullptr);

    PickPanel* m_panel;
    QGroupBox* Frame1;
    CategoryTree* TreeView1;
    QGroupBox* Frame2;
    FlexGrid* VSFlexGrid1;
    QLabel* Label1;
    QComboBox* cmbcxtj;
    QLineEdit* txtgjz;
    QPushButton* cmdcx;
    QPushButton* cmdxs;
    QPushButton* cmdxz;
    QPushButton* cmdxzsp;
    QPushButton* cmdtc;
    QFrame* framewait;
    QLabel* lblwait;
    QTimer* timerwait;

    void zcx_spxxbsql_wgfz(const QString& sql, const QVariantList& params = {});
    void splb_Treefz();
    void cmdxz_Click();
    void cmdxzsp_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    bool m_activated = false;
};
