#pragma once
// The family of base-data edit dialogs: one record of one table added ("Add", "NewAdd") or changed ("Edit").
// Boxes are bound to columns; a code is proposed; OK checks in a fixed order (empty texts, the kind's own
// checks, the record still there, unique texts), then writes the row in one transaction and brings the list
// that opened it up to date. A kind is a subclass that lays out its boxes with the builders below and, where
// it differs, overrides a hook.
#include <QDialog>
#include <QHash>
#include <QStringList>
#include <vector>

#include "common/rights.h"
#include "platform/shownvalues.h"

class BaseList;
class Connection;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class Recordset;

struct EditorKind {
    QString table;                              // "ckglb"
    QString layoutForm;                         // the list whose GridSet captions label the boxes; empty: fixed labels
    int editRight = Rights::OtherBaseDataEdit;  // rights position that saving needs
    QString goneAtLoad;                         // "Edit": the record is gone when the dialog opens (empty: no message)
    QString goneAtSave;                         // ... or when OK is pressed
    QString codeColumn;  // proposed code bh_Next(table, codeColumn, codePrefix, codeDigits); empty: none
    QString codePrefix;
    int codeDigits = 0;
    QString loadQuery;  // "Edit": the record with what it shows, its id bound; empty: the table's row
    QString addedQuestion = QStringLiteral("添加成功，是否继续添加？");
    bool addedAsNotice = false;  // the question carries the information icon
    bool changedNotice = true;   // changedText before a change closes
    QString changedText = QStringLiteral("修改成功！");
    // The database of the table; null: the working database. Another database (the operators') is no year's
    // data, so the closed-year rule does not apply to it.
    QString (*database)() = nullptr;
    // "Edit" of a record the dialog opened without, its load having found no row because the record is gone: what
    // OK says, storing nothing. Empty: OK goes on to the kind's own tests.
    QString withoutRecord;
    // The rows a load query's inner joins show the record with: what the dialog calls each ("仓库") and the
    // condition on those joins made left ones under which it is gone ("ckglb.id IS NULL"). A load that finds no row
    // tells by them the record gone from the record standing without some of them; the latter is said with
    // `recordNoun` ("期初记录") by the rows' names, at the load and at OK, never advising to enter it again.
    struct Reference {
        QString name;
        QString goneWhen;
    };
    std::vector<Reference> references;
    QString recordNoun;
};

// One box of the frame. Without a column the box is the kind's own business (not loaded or stored here).
struct EditorField {
    QString column;
    QString label;  // object name and designed caption of its label
    QString caption;
    QString box;  // object name of the box
    int maxLength = 20;
    QString empty;                // message when its trimmed text is empty; none: may be empty
    QString duplicate;            // message when another row holds the trimmed text; none: need not be unique
    QString star;                 // object name of the "*" that marks it required; none: no mark
    bool fromLayout = true;       // the label follows the list's caption of the column
    bool keepOnContinue = false;  // keeps its text when the user goes on adding
};

class BaseEditor : public QDialog {
    Q_OBJECT
public:
    QString Editbz;            // "Add", "Edit" or "NewAdd", set before the dialog is shown
    qint64 id = 0;             // the record of "Edit"; each kind also names it (ckid, ygid, ...)
    BaseList* list = nullptr;  // the list that opened it in "Add" and "Edit"

    QPushButton* cmdqd;
    QPushButton* cmdtc;

    // The quick-add item of a document's combo box: the dialog in "NewAdd" mode, modal; touches no list. The caller
    // fills its list again afterwards and chooses nothing: the clerk picks again, a record just added too.
    static void runNewAdd(BaseEditor& dlg);

    void cmdqd_Click();
    void cmdtc_Click();
    // What the dialog shows, read once: before it is run, so that reads that did not reach the server keep it
    // from showing (WindowReads), or as it is first shown.
    void load();

protected:
    BaseEditor(EditorKind kind, const QString& caption, bool spacedButtons, QWidget* parent);

    // ---- building ----
    // A box in a row of the frame: in the left (slot 0) or right (slot 1) half, or across the frame.
    QLineEdit* addField(int row, int slot, const EditorField& f, bool across = false);
    QLabel* addLabel(int row, int slot, const QString& name, const QString& caption);
    void addWidget(int row, int slot, QWidget* w, const QString& star = QString());
    void addAcross(int row, QWidget* w);  // a widget across the whole row of the frame
    // The default-flag box: saving with it ticked makes this row the only one with sfmr 1.
    void setFlagBox(QCheckBox* box) { m_flag = box; }
    // The initials box follows every change of the name box.
    void setInitials(QLineEdit* name, QLineEdit* initials);
    // Where the arrow keys lead from a box (null: the key moves the caret). Up and Down always move; Left only
    // from the start of the box, Right only from the end of its trimmed text or with all of it selected.
    void setArrows(QLineEdit* box, QLineEdit* up, QLineEdit* down, QLineEdit* left = nullptr,
                   QLineEdit* right = nullptr);
    void setTabOrder(const std::vector<QWidget*>& order);
    // Fixes the dialog's size at the designed client area (twips), or larger where the layout needs it.
    void finish(int widthTwips, int heightTwips);

    QLineEdit* box(const QString& column) const;
    QString text(const QString& column) const;  // trimmed

    // ---- hooks ----
    virtual void proposeNew();                     // "Add" and "NewAdd": the proposed code
    virtual void showRecord(const Recordset& rs);  // "Edit": the stored values into the boxes
    virtual bool checkEntries();                   // after the empty tests; false refuses (the hook tells)
    // Inside the save's transaction, after the uniqueness tests: a refusal message, with its box in `focus`.
    virtual QString checkStored(Connection& db, const Recordset* stored, QWidget** focus);
    // Columns and values written: the bound boxes trimmed, sfmr 1 when the flag box is ticked; in "Edit" only the
    // boxes the user changed (m_shown), so that a value shown trimmed or rounded is not written back.
    virtual void values(QStringList& cols, QVariantList& vals, bool adding);
    virtual void boxLeft(QLineEdit*) {}  // a box lost the focus
    // The tests and the write in one transaction; false with the refusal (empty: it failed) and its box.
    virtual bool write(bool adding, qint64* savedId, QString* refusal, QWidget** focus);
    // After an add the user goes on with: the boxes emptied, a new code proposed, the focus on the first field.
    virtual void clearForNext();

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    EditorKind m_kind;
    ShownValues m_shown;  // "Edit": every box as the record was shown
    // Set by a write whose commit the connection's break left unknown: the confirm button goes off, so that the
    // record is never stored twice.
    bool m_outcomeUnknown = false;

private:
    struct Arrows {
        QLineEdit* up;
        QLineEdit* down;
        QLineEdit* left;
        QLineEdit* right;
    };
    void Form_Load();
    // OK in an "Edit" dialog that shows nothing of its record (its read failed, it is gone and the kind says so,
    // or a row it is shown with is gone): refused with the reason, before anything is read or written. True when
    // refused.
    bool refusedWithoutRecord();
    // "Edit" whose load found no row: what is gone, said as the dialog opens.
    void sayMissing();
    void labelsFromLayout();
    bool arrowKey(QLineEdit* box, int key);
    void addStar(int row, int col, const QString& name);
    bool takesFlag(bool adding) const;  // whether the save makes the record the default one

    QGridLayout* m_grid;
    std::vector<std::pair<EditorField, QLineEdit*>> m_fields;
    QHash<QString, QLabel*> m_labels;  // column -> label
    QHash<QLineEdit*, Arrows> m_arrows;
    std::vector<QWidget*> m_tabOrder;
    QCheckBox* m_flag = nullptr;
    bool m_loaded = false;
    qint64 m_ver = 0;  // "Edit": the record's version when it was read
    enum class Record { Shown, Gone, RowsGone, Unread };
    Record m_record = Record::Shown;  // "Edit": what became of the record the dialog was opened for
    QStringList m_goneRows;           // RowsGone: the names of the rows gone
};
