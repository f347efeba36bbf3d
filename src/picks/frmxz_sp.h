#pragma once
// The goods pick dialog ("商品选择"): the goods category tree beside the grid of goods, filtered by category,
// by keyword or by initials while typing; a goods item may be created in place in a leaf category.
#include "picks/pickdialog.h"

class WaitNotice;

class frmxz_sp : public PickDialog {
    Q_OBJECT
public:
    explicit frmxz_sp(QWidget* parent = nullptr);

    QPushButton* cmdxzsp;
    WaitNotice* framewait;
    QLabel* lblwait;
    QTimer* timerwait;

    void zcx_spxxbsql_wgfz(const QString& sql, const QVariantList& params = {});
    void splb_Treefz();
    void cmdxz_Click() override;
    void cmdxzsp_Click();

protected:
    void newRecord() override { cmdxzsp_Click(); }
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    bool m_activated = false;
};
