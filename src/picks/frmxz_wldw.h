#pragma once
// The partner pick dialog ("选择往来单位"): a supplier picker and a customer picker on two tabs; a pick on
// either hands back the partner's name and id.
#include <QDialog>

#include "picks/pickpanel.h"

class QTabWidget;

class frmxz_wldw : public QDialog {
    Q_OBJECT
public:
    explicit frmxz_wldw(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    PickPanel* m_gys;
    PickPanel* m_kh;
    // supplier tab
    QGroupBox *Frame1, *Frame2;
    CategoryTree* TreeView1;
    FlexGrid* VSFlexGrid1;
    QComboBox* cmbcxtjgys;
    QLineEdit* txtgjzgys;
    QPushButton *cmdcxgys, *cmdxsgys, *cmdxzgys, *cmdtc;
    // customer tab
    QGroupBox *Frame4, *Frame3;
    CategoryTree* TreeView2;
    FlexGrid* VSFlexGrid2;
    QComboBox* cmbcxtjkh;
    QLineEdit* txtgjzkh;
    QPushButton *cmdcxkh, *cmdxskh, *cmdxzkh, *cmdtc2;

    void zcx_wgfz_gys(const QString& sql, const QVariantList& params = {});
    void zcx_wgfz_kh(const QString& sql, const QVariantList& params = {});
    void wldwlb_Treefz_gys();
    void wldwlb_Treefz_kh();

private:
    void Form_Load();
    void pick(const PickPanel* panel);
};
