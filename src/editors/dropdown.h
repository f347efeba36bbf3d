#pragma once
// The type-ahead drop-down of a name box (goods in the line editors, suppliers and customers in the documents):
// a grid under the box that shows the records whose name, code or initials contain the typed text, and a pick
// from it that writes the record's name into the box and its id into the box's Tag. The owner adds what a pick
// takes besides (unit, price, focus) on `picked`, and what a typed change means for its choice on `edited`.
// The list takes its rows a page at a time as it is scrolled (in id order); keystrokes that arrive together run
// one search, for the text they leave, and a search looks through a large table in steps, the program answering
// keys between them.
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>

class FlexGrid;
class QLineEdit;

struct DropDownKind {
    QString layoutForm;      // the list form whose GridSet captions head columns 1 to 3
    QStringList keys;        // ColsSign of those captions
    QList<int> widths;       // of columns 0 to 3, twips
    QString table;           // "spxxb", with an integer column id
    QStringList fields;      // the four fields of columns 0 to 3: id, initials, code, name
    QString where;           // the condition every listed row meets; empty: none
    QStringList searchCols;  // the columns the typed text is looked for in
    // The pick dialog, whatever its outcome, lets the box's next change search nothing: after a choice that is
    // the write of its name, after none the user's next keystroke. Off: only a choice's write searches nothing.
    bool skipAfterDialog = false;

    // The suppliers (dwlx 1) or the customers (dwlx 2), headed by their list's captions; every partner (0), headed
    // by the supplier list's.
    static DropDownKind partners(int dwlx);
    // The goods, headed by the goods list's captions.
    static DropDownKind goods();
};

class DropDown : public QObject {
    Q_OBJECT
public:
    DropDown(QLineEdit* box, FlexGrid* list, DropDownKind kind, QObject* parent);

    void init();  // DropDown_Init: the shape, captions and widths; the list hidden
    // Replaces the data rows by the records meeting `condition` (all of them when empty); row 1 current when
    // there are any. Neither shows nor hides.
    void fill(const QString& condition, const QVariantList& params = {});
    void search(const QString& text);  // shows the list with the records containing text
    void fillAll();                    // shows the list with every record
    // Runs the search that typing has left waiting, if any (it runs by itself once the typing pauses).
    void flush();
    // Runs the waiting search and lists its first page at once, without waiting for the steps.
    void finishPage();
    // Writes the box's text without searching (a choice's write). Where it changes the text it ends a skip after the
    // pick dialog; the same text again leaves the skip to the user's next keystroke.
    void setTextQuietly(const QString& text);
    // The pick dialog has closed (its choice, if any, is written after this): the list hidden, and where the kind
    // skips after the dialog, the box's next change searches nothing.
    void dialogClosed();
    // The list pick: nothing without a data row; otherwise name and Tag from the current row, `picked`, hidden.
    // Enter in the box picks only while the list is shown.
    bool pick();
    void hide();
    void show();
    FlexGrid* list() const { return m_list; }

signals:
    void picked(int row);
    void edited();  // the box's text changed other than by a choice's write

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void textChanged(const QString& text);
    void step();
    void lookThrough(qint64 span);
    void feedOnScroll();
    QLineEdit* m_box;
    FlexGrid* m_list;
    DropDownKind m_kind;
    bool m_quiet = false;
    bool m_skip = false;     // the next change of the box searches nothing
    bool m_pending = false;  // a search for m_typed waits for the typing to pause
    QString m_typed;
    QString m_condition;  // of the rows listed, with its values
    QVariantList m_params;
    qint64 m_lastId = 0;   // ids up to this one have been looked through
    qint64 m_maxId = 0;    // the table's highest id when the search began
    QString m_failure;     // the words of a read of this listing that failed, said when a pick finds no row
    int m_pageRows = 0;    // rows of the page being listed
    quint64 m_search = 0;  // which search a waiting step belongs to
};
