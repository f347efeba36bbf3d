#pragma once
// The stock detail: goods with their stock beside the goods category tree, for every warehouse or one, or only
// the goods outside their stock alarm limits. It shares the goods list's column layout; a double-click opens the
// goods ledger of the row's goods item, and a right-button release closes it.
#include "reports/reportform.h"

class CategoryPanel;
class CategoryTree;
class PanelBar;
class QCheckBox;
class QGroupBox;
class QLabel;

class frmbbcx_kcmx : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_kcmx(QWidget* parent = nullptr);

    QLabel* lblpath;
    QComboBox* cbokcbj;  // "全部商品", "全部报警商品", "低于下限报警商品", "高于上限报警商品"
    QCheckBox* chkhblb;
    CategoryPanel* m_panel;
    CategoryTree* TreeView1;
    PanelBar* Image1;       // shown while the category pane is hidden: shows it
    PanelBar* Image2;       // shown while the category pane is shown: hides it
    QGroupBox* goodsFrame;  // "商品信息"

    // The listing the last fill showed.
    enum class Listing { All, Category, Warehouse, Alarm };
    Listing listing() const { return m_listing; }

    void cbockmc_Click();
    void cbokcbj_Click();
    void chkhblb_Click();
    void cmdbgsz_Click();
    void TreeView1_NodeClick(const QString& key);

protected:
    void readLists() override;
    void loadFilters() override;
    void closeEvent(QCloseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void fill(Listing listing);
    Listing m_listing = Listing::All;
};
