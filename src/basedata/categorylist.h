#pragma once
// The lists of items filed in a category tree (goods, suppliers, customers): the category panel beside the framed
// grid, the header with the banner, the path, "合并类别" and the grid layout button, and one row of buttons. The
// grid is laid out by the list's GridSet rows and filled by column key; a node click or a refresh shows the items
// of the node's subtree. A kind is a subclass that names its buttons and supplies its query, its cell formats,
// its editor, its delete and its import.
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <vector>

#include "common/waitnotice.h"

struct CategoryKind;
class Connection;
class CategoryPanel;
class CategoryTree;
class FlexGrid;
class PanelBar;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

struct CategoryListKind {
    const CategoryKind* tree;
    const char* formName;   // "frmjbxx_spgl": object name, GridSet and reportset name
    const char* caption;    // window caption
    const char* itemFrame;  // caption of the grid's frame
    const char* path;       // the text of lblpath
    const char* noun;       // "商品": "新增商品(&A)", "修改商品(&E)", "删除商品(&D)", "查找商品(&Q)"
    const char* suffix;     // "sp": cmdxzsp, cmdxgsp, cmdscsp, cmdczsp
    int cols;               // grid columns, the row-number column included
    int editRight;          // rights position of adding, changing, deleting and importing
    int leftWidth;          // twips of the add, modify, delete and find buttons
    int rightWidth;         // twips of the import, export, refresh, print and exit buttons
    const char* rootRefusal;    // add with the root selected
    const char* searchRefusal;  // add with the search node selected
    const char* searchCaption;  // caption of the search dialog
    const char* noPrinter;      // print without a printer
    bool debtButton;            // "欠款明细(&S)" before the import button
    const char* secondHeaderRule = "PageHeader_Prtline2";  // PrintRequest::secondHeaderRule
};

class CategoryList : public QWidget {
    Q_OBJECT
public:
    ~CategoryList() override;

    const CategoryListKind& listKind() const { return m_kind; }
    QString formName() const;

    // Empties the grid and fills it with the rows of `ssql` (items with their category's ntext and nkey), each
    // value written by column key and shown in its format; row numbers in column 0, the first row current.
    void fillGrid(const QString& ssql, const QVariantList& params = {});
    // Refills the grid with the items of the selected category and of every category below it.
    void cmdsx_Click();
    // Rebuilds the category tree.
    void Treefz();
    // The id in the current row's id column; false without a data row, an id column or a numeric id.
    bool currentId(qint64* id) const;

    CategoryPanel* m_panel;
    QGroupBox* Frame1;
    CategoryTree* TreeView1;
    QPushButton* cmdxglb;
    QPushButton* cmdyclb;
    PanelBar* Image1;
    PanelBar* Image2;
    QGroupBox* Frame2;
    FlexGrid* VSFlexGrid1;
    WaitNotice* framewait;
    QLabel* lblwait;
    QTimer* timerwait;
    QPushButton *cmdsx, *cmddy, *cmdtc, *cmdbgsz, *cmddc, *cmddr;
    QPushButton* cmdqk = nullptr;  // debt detail, on the partner lists
    QCheckBox* chkhblb;
    QLabel* lblpath;
    QLabel* Imgjbxx_in;

    void cmddy_Click();

protected:
    explicit CategoryList(const CategoryListKind& kind, QWidget* parent = nullptr);

    enum class Format { Text, Quantity, Amount };
    // The field a column key shows and its format; an empty field leaves the column empty.
    virtual Format cellFormat(const QString& key, QString* field) const = 0;
    // The list's statement: every item, or (with a key) the items of that category's subtree; ordered by lbkey.
    virtual QString itemsQuery(const QString* categoryKey, QVariantList* params) const = 0;
    // The editor, after add's checks passed ("Add") or on the current row's item ("Edit").
    virtual void openAdd() = 0;
    virtual void openEdit(qint64 id) = 0;
    virtual void deleteCurrent() = 0;
    virtual void importItems() = 0;
    virtual void search() = 0;
    virtual void debtQuery(qint64) {}

    // The add, modify, delete and find buttons under the kind's names.
    QPushButton* m_add;
    QPushButton* m_modify;
    QPushButton* m_delete;
    QPushButton* m_find;

    // The delete of the current row's item `id`: refused without the edit right or in a closed year's archive,
    // or with the reason `refusal` gives; asked (`question`, title "确认", OK and Cancel); then the statements
    // run in one transaction, the refusal tested again inside it. The row leaves the grid after the commit.
    void deleteRow(qint64 id, const std::function<QString(Connection&)>& refusal, const QString& question,
                   const std::vector<std::pair<QString, QVariantList>>& statements, const QString& failure);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* buildHeader();
    QWidget* buildButtons();
    void Form_Activate();
    void cmd_Enable(bool on);
    void applyLayout();
    // The layout and the tree again where the last load or refresh found the server out of reach.
    void readAgain();
    void fillAll();
    void fillCategory(const QString& key);
    void add_Click();
    void modify_Click();
    void cmdqk_Click();
    void cmdbgsz_Click();
    void chkhblb_Click();

    const CategoryListKind& m_kind;
    bool m_activated = false;  // the first activation after the load has filled the grid
    int m_idCol = -1;
    bool m_whole = true;  // the last load or refresh read all it shows
};
