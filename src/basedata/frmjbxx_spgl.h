#pragma once
// The goods list ("商品管理"): the goods category tree beside the grid of goods, with add, modify, delete,
// search, refresh, import, export, print and the grid layout. The grid is filled only by zcx_spxxbsql_wgfz.
#include <QVariantList>
#include <QWidget>
#include <functional>

class CategoryPanel;
class CategoryTree;
class FlexGrid;
class PanelBar;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

class frmjbxx_spgl : public QWidget {
    Q_OBJECT
public:
    explicit frmjbxx_spgl(QWidget* parent = nullptr);

    // The query every fill begins with; a caller appends its condition and order.
    static QString goodsQuery();
    // Empties the grid and fills it with the rows of `ssql` (goods with their category's ntext and nkey),
    // each value written by column key and shown in its number format.
    void zcx_spxxbsql_wgfz(const QString& ssql, const QVariantList& params = {});
    // Refills the grid with the goods of the selected category and of every category below it.
    void cmdsx_Click();
    // Rebuilds the category tree.
    void splb_Treefz();

    CategoryPanel* m_panel;
    QGroupBox* Frame1;
    CategoryTree* TreeView1;
    QPushButton* cmdxglb;
    QPushButton* cmdyclb;
    PanelBar* Image1;
    PanelBar* Image2;
    QGroupBox* Frame2;
    FlexGrid* VSFlexGrid1;
    QFrame* framewait;
    QLabel* lblwait;
    QTimer* timerwait;
    QPushButton *cmdxzsp, *cmdxgsp, *cmdscsp, *cmdczsp, *cmdsx, *cmddy, *cmdtc, *cmdbgsz, *cmddc, *cmddr;
    QCheckBox* chkhblb;
    QLabel* lblpath;
    QLabel* Imgjbxx_in;

    // Hooks of other libraries, as on the other base-data lists; unset, they do nothing. The search dialog
    // refills the grid through zcx_spxxbsql_wgfz.
    static inline std::function<void(frmjbxx_spgl* list, const QString& caption)> openSearch;
    static inline std::function<void(frmjbxx_spgl* list)> loadBanner;

    void cmdxzsp_Click();
    void cmdxgsp_Click();
    void cmdscsp_Click();  // frmjbxx_spgl_delete.cpp
    void cmddy_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* buildHeader();
    QWidget* buildButtons();
    void Form_Activate();
    void cmd_Enable(bool on);
    void findIdColumn();
    void applyLayout();
    void cmdbgsz_Click();
    void cmdczsp_Click();
    void cmddr_Click();
    void chkhblb_Click();
    void fillCategory(const QString& key);

    bool m_activated = false;  // the first activation after the load has filled the grid
    int m_idCol = 0;
};
