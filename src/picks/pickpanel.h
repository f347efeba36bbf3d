#pragma once
// One picker of the goods and partner pick dialogs: the search row at the top (field list, keyword, 查询,
// 显示全部), the category tree at the left, the grid of records at the right, the buttons at the bottom. The
// grid is filled by column key from the list's query; the tree filters by category, 查询 by keyword in one
// column or in all searchable ones, and typing by the initials when the initials column is chosen. A kind says
// what differs between the pickers; the dialog does the pick with the current row's cells.
#include <QStringList>
#include <QWidget>

#include "search/layoutsearch.h"
#include "search/listquery.h"

class CategoryTree;
class FlexGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WaitNotice;
struct CategoryKind;

struct PickKind {
    // Object names of the controls (the partner dialog's second tab names its own).
    struct Names {
        const char* tree = "TreeView1";
        const char* grid = "VSFlexGrid1";
        const char* combo = "cmbcxtj";
        const char* keyword = "txtgjz";
        const char* search = "cmdcx";
        const char* showAll = "cmdxs";
        const char* pick = "cmdxz";
        const char* close = "cmdtc";
        const char* add = nullptr;  // the new-record button; none when null
        const char* treeFrame = "Frame1";
        const char* gridFrame = "Frame2";
    } names;
    QString addCaption;
    QString treeFrame, gridFrame;  // "供应商类别", "供应商信息"
    const CategoryKind* category = nullptr;

    QString layoutForm;  // GridSet rows of the grid ("frmxz_gys"; grid "VSFlexGrid1")
    Search::ListQuery query;
    // Column key -> field of the query; a column with another key stays empty.
    QList<QPair<QString, QString>> fields;
    QString quantityKey;  // written in the quantity format

    // The field list: its rows' filter and the keys left out; "全部" first or last.
    QString comboFilter;
    QStringList comboExcluded;
    bool allFirst = false;
    Search::KeywordSearch search;  // form and grid are the layout's
    QString pinyinFilter;          // the rows of which the initials column's caption is read
    bool showAllOrdered = true;
    bool waitNotice = false;  // the goods picker's "数据载入中" notice over the grid
};

class PickPanel : public QWidget {
    Q_OBJECT
public:
    PickPanel(PickKind kind, QWidget* parent);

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
    QPushButton* cmdadd = nullptr;
    QPushButton* cmdtc;
    WaitNotice* framewait = nullptr;  // the goods picker's only

    const PickKind& kind() const { return m_kind; }

    // Grid, field list and tree afresh (the layout applied again); the grid stays empty.
    void load();
    // Empties the grid and fills it from the statement: values by column key, row numbers, row 1 current.
    void fill(const QString& sql, const QVariantList& params = {});
    void fillAll();
    // The records of a category and of every category below it ("key": all of them).
    void fillCategory(const QString& key);

    // The current row's cell under `key` (the last column with that key); false when there is no such column.
    bool cell(const QString& key, QString* text) const;
    bool hasRows() const;

    void cmdcx_Click();
    void cmdxs_Click();
    void txtgjz_Change();
    void TreeView1_NodeClick();

signals:
    void pickRequested();
    void addRequested();
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    PickKind m_kind;
};
