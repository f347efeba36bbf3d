#pragma once
// The supplier pick dialog ("选择供应商") and its customer twin ("选择客户"): the partner category tree of the
// kind beside the grid of its partners, filtered by category, by keyword or by initials while typing; a
// partner may be created in place in a leaf category.
#include "picks/pickdialog.h"

class frmxz_gys : public PickDialog {
    Q_OBJECT
public:
    explicit frmxz_gys(QWidget* parent = nullptr) : frmxz_gys(1, parent) {}

    QPushButton* cmdxzdw;

    void zcx_wgfz(const QString& sql, const QVariantList& params = {});
    void wldwlb_Treefz();
    void cmdxz_Click() override;
    void cmdxzdw_Click();

protected:
    frmxz_gys(int dwlx, QWidget* parent);
    void newRecord() override { cmdxzdw_Click(); }
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    void Form_Load();
    int m_dwlx;
};

class frmxz_kh : public frmxz_gys {
    Q_OBJECT
public:
    explicit frmxz_kh(QWidget* parent = nullptr) : frmxz_gys(2, parent) {}
};
