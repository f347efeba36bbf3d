#pragma once
// The dialog that adds a category under the selected node of a tree editor's tree ("Add") or renames the
// selected category and changes its code prefix ("Edit"); one design for goods, supplier and customer
// categories (frmjbxx_spgl_editlb, frmjbxx_gysgl_editlb, frmjbxx_khgl_editlb).
#include <QDialog>

#include "basedata/categorydata.h"
#include "platform/shownvalues.h"

struct CategoryKind;
class CategoryTree;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

class CategoryDialog : public QDialog {
    Q_OBJECT
public:
    CategoryDialog(const CategoryKind& kind, CategoryTree* tree, QWidget* parent = nullptr);

    QString Editbz;  // "Add" or "Edit", set before the dialog is shown

    QLineEdit* txtflbmc;
    QLineEdit* txtlbmc;
    QLineEdit* txtbhqz;
    QPushButton* cmdqd;
    QPushButton* cmdtc;

    // Gives a new category the lowest free key under `parentKey`, stores its row, then adds its node to the
    // tree. Null when nothing was added; the reason has been shown.
    QTreeWidgetItem* lb_AddNode(const QString& name, const QString& parentKey, int image, int selectedImage);

    // What the dialog shows, read once: before it is run (see WindowReads), or as it is first shown.
    void load();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    void txtlbmc_Change();
    void cmdqd_Click();
    void saveAdd(const QString& name, const QString& prefix);
    void saveEdit(const QString& name, const QString& prefix);
    void focusName();
    // A test that answered Yes refuses with `words`; one that could not run, with its failure's.
    void refused(Category::Probe p, const char* words);

    const CategoryKind& m_kind;
    CategoryTree* m_tree;
    bool m_loaded = false;
    ShownValues m_shown;         // "Edit": name and prefix as stored; an unchanged box writes back the stored text
    bool m_failedWrite = false;  // the last lb_AddNode could not read or store: the dialog stays open
};
