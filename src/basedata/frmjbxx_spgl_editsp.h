#pragma once
// The goods editor ("商品编辑"): one goods item with its prices and its stock per warehouse. Opened modally in
// "Add" mode by the goods list, "NewAdd" by the goods pick dialog and "Edit" by the goods list for the item
// `spid`. A new item takes its category from the opener's tree; the goods list's grid receives the saved item.
#include <QDialog>
#include <QHash>
#include <functional>

#include "platform/shownvalues.h"

class CategoryTree;
class Connection;
class FlexGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmjbxx_spgl_editsp : public QDialog {
    Q_OBJECT
public:
    explicit frmjbxx_spgl_editsp(QWidget* parent = nullptr);

    // Set by the opener before the dialog is shown.
    QString Editbz;                      // "Add", "NewAdd" or "Edit" (exactly)
    int spid = 0;                        // the item to load ("Edit"); the item saved last ("Add", "NewAdd")
    qint64 spver = 0;                    // "Edit": the item's version when it was read
    CategoryTree* OpenerTree = nullptr;  // its selected node is a new item's category
    FlexGrid* ListGrid = nullptr;        // the goods list's grid: a row appended ("Add") or rewritten ("Edit")

    // Refills the stock grid with the stock rows of `spid`.
    void zcx_kcslwgfz();
    // The category key held by txtlb.
    QString lbKey() const;

    QLabel *lblspbh, *lblspmc;
    QLineEdit *txtspbh, *txtspmc;
    QTabWidget* SSTab1;
    QLabel *lbllb, *lbldw, *lblpysz, *lblggxh, *lbltm, *lblsb, *lblbz, *Label1, *Label2, *Label3, *Label4;
    QLineEdit* txtlb;
    QPushButton* cmdxz;
    QComboBox* cmbspdw;
    QLineEdit *txtpysz, *txtggxh, *txttm, *txtsb, *txtbz, *Text1, *Text2, *Text3, *Text4;
    QLabel *lblyssj, *lblpfsj, *lblhysj, *lblzhsj, *lblysjj, *lblpfjj, *lblhyjj, *lblzhjj;
    QLineEdit *txtyssj, *txtpfsj, *txthysj, *txtzjsj, *txtysjj, *txtpfjj, *txthyjj, *txtzjjj;
    QLabel *lblsxbj, *lblxxbj, *lblzsl;
    QLineEdit *txtsxbj, *txtxxbj, *txtzsl;
    FlexGrid* VSFlexGrid1;
    QPushButton* cmdqd;
    QPushButton* cmdtc;

    // What the editor shows, read once: before it is run (see WindowReads), or as it is first shown.
    void load();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Moves {
        QLineEdit *up = nullptr, *down = nullptr, *side = nullptr;
        QLineEdit* downPage1 = nullptr;  // the two boxes above the pages: Down by the page showing
        bool vertical = true, horizontal = true;
    };
    void build();
    void buildInput();
    QWidget* basicPage();
    QWidget* pricePage();
    QWidget* stockPage();
    // loading (frmjbxx_spgl_editsp_load.cpp)
    void Form_Load();
    void loadLabels();
    void loadItem();
    void spbh_Next();
    void fillUnits();
    void setLb(const QString& name, const QString& key);
    // input (frmjbxx_spgl_editsp_input.cpp)
    void txtspmc_Change();
    void cmdxz_Click();
    void cmbspdw_Click();
    void reformat(QLineEdit* box);
    bool arrowKey(QLineEdit* box, int key);
    // saving (frmjbxx_spgl_editsp_save.cpp)
    void cmdqd_Click();
    bool checkCommon();
    enum class Outcome { Saved, Duplicate, Gone, Changed, CategoryGone, CategoryChanged, Failed };
    // `filed`: the category box is written, so its category is tested first.
    Outcome store(int exceptId, bool filed, const std::function<Outcome(Connection&)>& writes);
    void saveNew();
    void saveChanges();
    void clearForNext();

    QList<QWidget*> m_chain;  // the tab order across the three pages
    QHash<QLineEdit*, Moves> m_moves;
    QList<QLineEdit*> m_amountBoxes, m_quantityBoxes;
    ShownValues m_shown;  // "Edit": the boxes as loaded, so that only changed values are written
    bool m_loaded = false;
};
