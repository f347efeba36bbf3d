#pragma once
// The supplier editor (frmjbxx_gysgl_editgys) and the customer editor (frmjbxx_khgl_editkh): one partner, added
// ("Add" from the list, "NewAdd" from the pick dialog) or changed ("Edit", the partner `dwid`). A new partner
// takes its category from the opener's tree and a code proposed from the category's prefix; the list's grid
// receives the saved partner. The walk-in customer opens for viewing only.
#include <QDialog>
#include <QHash>
#include <memory>

struct PartnerKind;
class CategoryTree;
class Connection;
class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class PartnerEditor : public QDialog {
    Q_OBJECT
public:
    // The editor of the kind (frmjbxx_gysgl_editgys or frmjbxx_khgl_editkh).
    static std::unique_ptr<PartnerEditor> make(const PartnerKind& kind, QWidget* parent = nullptr);

    // Set by the opener before the dialog is shown.
    QString Editbz;                      // "Add", "NewAdd" or "Edit" (exactly)
    qint64 dwid = 0;                     // the partner to load ("Edit"); the partner saved last ("Add", "NewAdd")
    qint64 dwver = 0;                    // "Edit": the partner's version when it was read
    CategoryTree* OpenerTree = nullptr;  // its selected node is a new partner's category
    FlexGrid* ListGrid = nullptr;        // the list's grid: a row appended ("Add") or rewritten ("Edit")

    const PartnerKind& kind() const { return m_kind; }
    QString lbKey() const;  // the category key held by txtlb
    // Proposes the next free code of the category held by txtlb; the code box keeps its text when the category
    // has no row.
    void dwbh_Next();

    QLabel *lbldwbh, *lbldwmc, *lbllb, *lblpysz, *lbldwdh, *lblcz, *lbldz, *lbljhdz, *lbllxr, *lbllxrsj, *lblbz;
    QLabel *lblyzbm, *lblsh, *lbldwwz, *lblemail, *lblkhyh, *lblyhzh, *Label1, *Label2;
    QLineEdit *txtdwbh, *txtdwmc, *txtlb, *txtpysz, *txtdh, *txtcz, *txtdz, *txtjhdz, *txtlxr, *txtlxrsj, *txtbz;
    QLineEdit *txtyb, *txtsh, *txtwz, *txtyx, *txtkhyh, *txtyhzh, *Text1, *Text2;
    QPushButton* cmdlb;
    QTabWidget* SSTab1;
    QPushButton* cmdqd;
    QPushButton* cmdtc;

    void cmdlb_Click();
    void cmdqd_Click();  // partnereditor_save.cpp
    // What the editor shows, read once: before it is run (see WindowReads), or as it is first shown.
    void load();

protected:
    PartnerEditor(const PartnerKind& kind, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    // One box of the form: its column, its label's layout key, and where it stands.
    struct Box {
        QLineEdit* box;
        QString column;
    };
    void build();
    QWidget* page(int index);
    void buildInput();
    void Form_Load();
    void loadPartner();
    void setLb(const QString& name, const QString& key);
    bool arrowKey(QLineEdit* box, int key);
    // saving (partnereditor_save.cpp)
    enum class Outcome { Saved, Duplicate, Gone, Changed, CategoryChanged, WalkIn, Failed };
    Outcome store(bool adding, QString* error);
    void saveNew();
    void saveChanges();
    void writeListRow(int row, bool adding, double qkje);
    void clearForNext();

    const PartnerKind& m_kind;
    std::vector<Box> m_boxes;  // the eighteen boxes written to wldwb, in the order of the columns
    QString m_loadedKey;       // "Edit": the category key read with the partner
    QList<QWidget*> m_chain;   // the tab order across both pages
    struct Moves {
        QLineEdit *up, *down, *downPage1, *side;
    };
    QHash<QLineEdit*, Moves> m_moves;
    bool m_loaded = false;
};

class frmjbxx_gysgl_editgys : public PartnerEditor {
    Q_OBJECT
public:
    explicit frmjbxx_gysgl_editgys(QWidget* parent = nullptr);
};

class frmjbxx_khgl_editkh : public PartnerEditor {
    Q_OBJECT
public:
    explicit frmjbxx_khgl_editkh(QWidget* parent = nullptr);
};
