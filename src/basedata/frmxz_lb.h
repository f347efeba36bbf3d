#pragma once
// The category pick dialog: one of the three category trees; a leaf category is handed back through the
// login context (xz_lbkey, xz_lbmc).
#include <QDialog>

class CategoryTree;
class QGroupBox;
class QPushButton;
struct CategoryKind;

class frmxz_lb : public QDialog {
    Q_OBJECT
public:
    explicit frmxz_lb(QWidget* parent = nullptr);

    QString bz;  // "sp" goods, "gys" supplier, "kh" customer categories; set before the dialog is shown

    QGroupBox* Frame1;
    CategoryTree* TreeView1;
    QPushButton* cmdxz;
    QPushButton* cmdtc;

    void splb_Treefz();
    void gyslb_Treefz();
    void khlb_Treefz();
    void cmdxz_Click();
    // The tree of bz, once: by its opener before it shows, else as it shows.
    void Form_Load();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool m_loaded = false;
};

// The usual call: empties xz_lbkey, shows the picker of `kind` with its caption (not when the server out of reach
// kept its tree from it), and tells whether a category was chosen (xz_lbkey and xz_lbmc then hold it).
bool Category_Pick(const CategoryKind& kind, QWidget* parent);
