#pragma once
// The shared body of the goods document forms (receipt, return, order, sales documents): title and notice, a
// header frame of labelled fields, the lines frame with its grid and the totals line, the row of buttons, the
// line commands through the line editor, the amount chain (lines total, amount after discount, paid now, owed),
// the grid layout change that keeps the lines, numbering, the closed-year rule and the close rule.
#include <QDialog>
#include <QHash>
#include <QStringList>
#include <initializer_list>
#include <vector>

#include "platform/modal.h"

struct DocKind;
struct DocLine;
struct DocNames;
struct Document;
struct LineEditorKind;
class FlexGrid;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// One column of the lines grid: its key, the DocLine member it shows (Goods: the column of the line's goods row
// named like the key), and how its number is written.
struct LineColumn {
    enum Field { Goods, Spid, Sl, Dj, Je, Bz, Yrdhbid, Yrdjh, Shsl };
    enum Format { Text, Qty, Amount, Id };  // Id: blank when 0
    QString key;
    Field field = Goods;
    Format format = Text;
};

// The columns of every goods document's lines (goods id, code, name, model, unit, quantity, price, amount,
// remark), then a kind's own.
std::vector<LineColumn> goodsLineColumns(std::initializer_list<LineColumn> more = {});

struct DocFormKind {
    QString formName;      // "frmjxcgl_cgrkd": its GridSet and reportset rows
    QString caption;       // "采购入库单"
    QString linesCaption;  // "采购明细"
    const LineEditorKind* editor = nullptr;
    std::vector<LineColumn>
        lines;            // the grid's keys: what lines are read from and shown in, and what a layout change keeps
    QStringList located;  // keys whose column positions the form records
    int gridCols = 12;
    QString totalCaption = QStringLiteral("采购合计：");  // the lines total and the amount paid now
    QString paidCaption = QStringLiteral("实付采购款：");
};

class DocForm : public QDialog {
    Q_OBJECT
public:
    QString Editbz;  // "Add" or "Edit", set by the opener before the form loads

    QLabel* Label7;  // the title
    QLabel* lbltx;   // the notice of a locked document
    QWidget* Frame1;
    QGroupBox* Frame2;
    QWidget* Fram;
    FlexGrid* VSFlexGrid1;
    QLineEdit* txthjje;
    QLineEdit* txtyhhje;
    QLineEdit* txtsfje;
    QLineEdit* txtqkje;
    QPushButton* cmdxz;
    QPushButton* cmdxg;
    QPushButton* cmdsc;
    QPushButton* cmdbgsz;
    QPushButton* cmddy;
    QPushButton* cmdbc;
    QPushButton* cmdtc;

    // The recorded position of a located key's column (0 until a column carries it).
    int col(const QString& key) const { return m_cols.value(key, 0); }

    void cmdxz_Click();
    void cmdxg_Click();
    void cmdsc_Click();
    void VSFlexGrid1_DblClick();
    void cmdbgsz_Click();
    void cmdtc_Click() { reject(); }
    // Closing: the question for an unsaved new document; this program's staged fees go. False keeps it open.
    bool Form_Unload();
    void Form_Resize() {}  // the layouts keep the lines frame filling the window

protected:
    explicit DocForm(DocFormKind kind, QWidget* parent = nullptr);

    // ---- building ----
    // A field in the header frame: its label in column 3*slot, the widget (span slots) and a "*" when required.
    QLabel* addHeader(int row, int slot, const char* labelName, const QString& caption, QWidget* field,
                      bool required = false, int span = 1);
    QHBoxLayout* topRight() const { return m_topRight; }
    // The buttons of the bottom row, left to right; the shared ones are made by the base.
    void setButtons(const QList<QPushButton*>& buttons);
    QPushButton* makeButton(const char* name, const QString& caption);

    // ---- helpers ----
    void setupGrid();  // Grid_Init, the stored layout, the column positions
    void locateColumns();
    void linesTotal();  // txthjje := the sum of the "je" column
    // The grid's lines as the document stores them, read through the kind's line columns.
    std::vector<DocLine> gridLines() const;
    // Whether every filled cell of the quantity and amount columns reads as a number (within the bound).
    bool lineNumbersRead() const;
    // Appends a row per line in the kind's formats, the goods columns looked up; numbers the rows.
    void showLines(const std::vector<DocLine>& lines);
    // A stored document of kind `k` with every stored value: shows its amounts and lines, locks the save while a
    // user's voucher settles it, and gives the header and the partner's name to the form. False, after saying so,
    // when it is gone or cannot be read.
    bool showStored(const DocKind& k, qint64 id, Document* doc, DocNames* names);
    // The next number of a table for the business date, after the prefix; empty when it cannot be drawn.
    static QString newNumber(const QString& prefix, const QString& table);
    // A save or clearing that posts: the closed year takes none.
    void applyYearRule();
    // Whether the text of a required combo or box is empty after trimming.
    static bool blank(const QString& text) { return text.trimmed().isEmpty(); }

    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    DocFormKind m_kind;

private:
    void owedStep();
    QHash<QString, int> m_cols;
    QGridLayout* m_header;
    QHBoxLayout* m_topRight;
    QHBoxLayout* m_buttons;
};

// A document form shown modally from its register: the mode ("Add", or "Edit" with the stored id put into the
// member `Id`), its load, then its modal loop.
template <class Form, auto Id>
bool openDocumentForm(QWidget* parent, const QString& editbz, qint64 id)
{
    Form form(parent);
    form.Editbz = editbz;
    form.*Id = id;
    form.Form_Load();
    Modal::run(&form);
    return true;
}
