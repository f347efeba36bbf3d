#pragma once
// The shared body of the stock documents (loss and overage, transfer; next borrowing and lending, assembly, other
// in/out): on the document family's form, the number with its system number in the Tag, the business date, the
// handler, the maker and the remark, the extra fees paid in cash, and the load, the save through the posting
// library and the print that every one of them runs. A document adds its own header fields (warehouses, type)
// through the hooks below, and its kinds.
#include "documents/docform.h"
#include "posting/document.h"

struct PrintRequest;
class IdCombo;
class QComboBox;
class QDateEdit;

struct StockDocKind {
    DocFormKind form;
    const DocKind* doc = nullptr;  // the posting kind: tables, number prefix, references, movements
    QString noLines;               // the save's refusal of a document without lines
    QString registerForm;          // refreshed after a save

    // A document whose lines are goods, quantity and remark, in a grid of nine columns.
    static StockDocKind quantities(const QString& formName, const QString& caption, const QString& linesCaption,
                                   const LineEditorKind* editor, const DocKind* doc, const QString& noLines,
                                   const QString& registerForm);
    // A document whose lines carry a unit price and an amount, totalled under the grid ("合计金额：").
    static StockDocKind priced(const QString& formName, const QString& caption, const QString& linesCaption,
                               const LineEditorKind* editor, const DocKind* doc, const QString& noLines,
                               const QString& registerForm);
};

class StockDocForm : public DocForm {
    Q_OBJECT
public:
    QLabel* Label5;  // "附加费用(现金)："
    QLineEdit* txtfjfy;
    QPushButton* cmdfjfy;
    QLineEdit* txtdjh;  // its property "Tag" holds the system number, fixed at load
    QDateEdit* dtpdqrq;
    QComboBox* cbojbr;
    QLineEdit* txtzdr;
    QLineEdit* txtbz;

    // "Add": a new number, today's date, the operator as maker; "Edit": the stored document with its fees staged.
    void Form_Load();
    void cmdbc_Click();
    void cmdfjfy_Click();
    virtual void cmddy_Click();

protected:
    StockDocForm(StockDocKind kind, QWidget* parent);

    // ---- what each document adds ----
    virtual qint64& documentId() = 0;  // its public id (bsbyid, ckdbid)
    virtual void loadLists() {}        // its own lists, filled at load before a stored document is shown
    // The stored header's own fields; the names of those whose row is gone go into `gone`, their boxes left empty.
    virtual void showHeader(const DocHeader& h, QStringList* gone) = 0;
    // Refuses a document without lines (the first of the save's checks).
    virtual bool lineChecks();
    // Its checks between the lines and the number (a partner), in the document's order.
    virtual bool leadingChecks() { return true; }
    // Its field checks after the shared ones (lines, number, handler, fee), in the document's order.
    virtual bool headerChecks() = 0;
    virtual void fillHeader(DocHeader& h) const = 0;
    // The save found the partner the form names gone: its box no longer shows it as chosen.
    virtual void partnerGone() {}
    virtual void printHeads(PrintRequest& r) const = 0;

    QComboBox* combo(const char* name);
    // Says why the save is refused and puts the focus where the user mends it; false.
    bool refuse(const QString& text, QWidget* focus = nullptr);

    IdCombo* m_jbr;
    StockDocKind m_stock;
    // "Edit": the header as it was read, which the save starts from (its version and columns the form does not show).
    DocHeader m_stored;
    // "Edit": the names beside the stored ids (the partner's).
    const DocNames& storedNames() const { return m_storedNames; }

private:
    DocNames m_storedNames;
    void loadStored();
    bool checks();
    Document document();
};
