#pragma once
// The shared body of the goods document forms (receipt, return, order, sales documents): title and notice, a
// header frame of labelled fields, the lines frame with its grid and the totals line, the row of buttons, the
// line commands through the line editor, the amount chain (lines total, amount after discount, paid now, owed),
// the grid layout change that keeps the lines, numbering, the closed-year rule and the close rule.
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "common/windowreads.h"
#include "platform/modal.h"

struct DocKind;
struct DocLine;
struct DocNames;
struct Document;
struct LineEditorKind;
struct PostResult;
struct PrintRequest;
class FlexGrid;
class QDate;
class QDateEdit;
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
    // A grid of other lines than goods: opens its own line editor on the grid ("Add" or "Edit") instead.
    std::function<void(FlexGrid* grid, const QString& editbz, QWidget* parent)> lineEditor;
    std::vector<LineColumn>
        lines;            // the grid's keys: what lines are read from and shown in, and what a layout change keeps
    QStringList located;  // keys whose column positions the form records
    int gridCols = 12;
    bool totals = true;      // the amounts line under the grid; documents without prices have none
    bool totalOnly = false;  // of the amounts line only the lines total (documents without payment or debt)
    QString totalCaption = QStringLiteral("采购合计：");  // the lines total and the amount paid now
    QString paidCaption = QStringLiteral("实付采购款：");
    QString discountCaption = QStringLiteral("优惠后金额：");
    QString owedCaption = QStringLiteral("欠款金额：");
    // The counter's amounts: the paid box holds the amount handed over and follows every change of the amount
    // due, the last box shows the change (handed over less due), and each line command ends in the paid box.
    bool tendered = false;
    // Goods lines with their commands, the amounts line and the close question; a voucher lists documents instead.
    bool goods = true;
    bool askOnClose = true;  // an unsaved new document asks before it closes
    bool fixedSize = false;  // a dialog of fixed size without the maximise button (the counter, losses)
    // The focus order by object names, where a document gives its own (Enter in a text box follows it too); the
    // first that can take the focus has it when the form opens (DocForm::setFocusOrder). Empty: the family's order.
    QStringList tabOrder;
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
    // A stored document shown for viewing (the reports open documents so): saving and the layout are off, printing
    // on. The form is loaded in "Edit" first.
    virtual void viewOnly();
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
    // The buttons of the bottom row, left to right; the shared ones are made by the base. A null entry stands for
    // the gap, which otherwise comes before the save button.
    void setButtons(const QList<QPushButton*>& buttons);
    QPushButton* makeButton(const char* name, const QString& caption);
    // `button` runs `command`, one that changes data (a save, a clearing): while it runs, its checks' reads as well as
    // its transaction, a wait on the database server that lasts shows the program's wait notice (Db::WaitsShown).
    void connectChange(QPushButton* button, const std::function<void()>& command);
    // The document's date picker in the header frame, and its number box (centred).
    QDateEdit* dateBox(const char* name);
    QLineEdit* numberBox(const char* name);

    // ---- helpers ----
    void setupGrid();  // Grid_Init and the stored layout of every line grid, the column positions
    void locateColumns();
    void linesTotal();  // txthjje and txtyhhje := the sum of the "je" column
    // A second grid of lines (an assembly's produced goods): its lines are DocLine::part 1, read and shown by the
    // same line columns, its layout stored under its object name. Its codes and numbers read whole, as the first's.
    void addLineGrid(FlexGrid* g);
    // The line commands' steps on any line grid: after adding, the last line current and the lines numbered;
    // removing the current line after the question (false: none current or not confirmed); the sum of the "je"
    // column into a total box.
    static void linesAdded(FlexGrid* g);
    bool removeLine(FlexGrid* g);
    static void gridTotal(FlexGrid* g, QLineEdit* box);
    // The lines of every line grid as the document stores them, read through the kind's line columns by key.
    std::vector<DocLine> gridLines() const;
    // Whether every filled cell of the quantity and amount columns reads as a number (within the bound).
    bool lineNumbersRead() const;
    // Appends a row per line in the kind's formats, the goods columns looked up; numbers the rows.
    void showLines(const std::vector<DocLine>& lines);
    // A stored document of kind `k` with every stored value: shows its amounts and lines, locks the save while a
    // user's voucher settles it, and gives the header and the partner's name to the form. False, after saying so,
    // when it is gone, when a row the kind shows it with is gone (DocKind::shownWithReferences: said by the rows'
    // names, the document said to stand), or when it cannot be read.
    bool showStored(const DocKind& k, qint64 id, Document* doc, DocNames* names);
    // What the form calls the row a header field names ("jbrid": "经办人"), as its words say it gone.
    virtual QString referenceName(const QString& field) const;
    // A field's caption as words name it: "收货仓库：" and "经 办 人：" are "收货仓库" and "经办人".
    static QString captionName(const QString& caption);
    // The next number of a table for the business date, after the prefix; empty when it cannot be drawn.
    static QString newNumber(const QString& prefix, const QString& table);
    // The printout of a partner's document: "<partner>:" with the box's name, the number, the partner's address,
    // contact and phone, the date; the maker, the handler and the signature at the foot. It ends silently while
    // the box's Tag names no partner.
    static PrintRequest partnerPrint(const QString& formName, const QString& partner, const QLineEdit* box,
                                     const QString& number, const QDate& date, const QString& maker,
                                     const QString& handler, const QString& signature);
    // The partner's address, contact and phone as a printout heads them ("<label>地址:..."): empty for a partner
    // gone; none, the failure said, when the partner cannot be read.
    static std::optional<QString> partnerDetails(const QString& label, qint64 partnerId);
    // A print request's preparation that puts them in its fourth head, and prints nothing where they are not read.
    static std::function<bool(PrintRequest&)> partnerHeads(const QString& label, qint64 partnerId);
    // A save or clearing that posts: the closed year takes none.
    void applyYearRule();
    // The form's focus order (Tab, Shift+Tab and Enter in a box follow it): its first control that takes the focus as
    // the form shows has the focus, so that a new document opens with the keyboard in its first box.
    void setFocusOrder(const QList<QWidget*>& order);
    // The kind's focus order, when it gives one; false when it gives none, so that the family's order stands.
    bool applyTabOrder();
    // The end of a save's transaction: says why it was refused (a database failure in the system's words, the
    // engine's logged), or says "保存成功!" and disables the save button. True when saved.
    bool saveDone(const PostResult& r);
    // The failure half of it, for every command of the form that changes data (`what`: "save", "clear"): false,
    // with the user told why, when `r` failed. A save whose outcome the connection's break left unknown turns
    // `button` off (the save button by default), so that the same document is never stored twice.
    bool succeeded(const PostResult& r, const QString& what = QStringLiteral("save"), QPushButton* button = nullptr);
    // A stored document that could not be read: gone, or a database failure in the system's words (the engine's
    // logged). The form then shows none of it, and its save is refused (refusedWithoutStored).
    void loadFailed(const PostResult& r);
    // The same for a stored document read by ExecSQL: its last failure.
    void loadFailed();
    // A read that a check of a command rests on (ExecSQL's last) failed: said as its kind, and false, so that the
    // command stops with what the clerk entered left as it is.
    bool checkFailed();
    // Whether the cash account a save or clearing pays from is known: read again where the start could not read it;
    // false, its failure said, while it cannot be.
    bool cashKnown();
    // The first step of every save: a form opened for a stored document it does not show (gone, a row it is shown
    // with gone, or its read failed) refuses, saying why, before anything is read or written, so that what the clerk
    // enters there never reverses or replaces that document, nor stores it a second time. True when refused.
    bool refusedWithoutStored();
    // Rows a stored document names that are gone, said by their fields' names as it opens
    // ("该单据的转入账户、经办人已被网络其他用户删除！"); nothing when none is.
    void sayGone(const QStringList& fields);
    // The stored fee lines of a document opened for change, staged for this program under its system number.
    // The save makes the fee voucher anew from the staged lines, so a document whose fees could not be staged
    // is not saved: it would lose them.
    void stageStoredFees(const QString& autodjh);
    // Whether the text of a required combo or box is empty after trimming.
    static bool blank(const QString& text) { return text.trimmed().isEmpty(); }

    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

    DocFormKind m_kind;

private:
    void openLineEditor(const QString& editbz);
    void toTendered();  // the counter's line commands end in the amount handed over
    void owedStep();
    std::vector<FlexGrid*> m_lineGrids;
    QList<QPointer<QWidget>> m_focusOrder;
    bool m_shown = false;
    QHash<QString, int> m_cols;
    QGridLayout* m_header;
    QHBoxLayout* m_topRight;
    QHBoxLayout* m_buttons;
    // The words for a stored document that stands while rows it is shown with are gone, at load and at a save.
    QString rowsGoneWords(const QString& consequence) const;
    enum class Stored { Shown, Gone, RowsGone, Unread };
    Stored m_stored = Stored::Shown;  // what became of the stored document the form was opened for
    QStringList m_goneRows;           // RowsGone: the rows' names
};

namespace Documents {
// The opener of a document form as the registers and reports call it (Registers::registerDocument): "Add" (id 0),
// "Edit" or "View" (viewOnly) with the stored id; loads the form and runs it modally, unless its reads found the
// server out of reach (WindowReads::runModal). False when the form was not shown.
template <class Form>
bool open(QWidget* parent, const QString& editbz, qint64 id, qint64 Form::*idMember)
{
    return WindowReads::runModal<Form>(parent, [&](Form& form) {
        const bool view = editbz == QLatin1String("View");
        form.Editbz = view ? QStringLiteral("Edit") : editbz;
        form.*idMember = id;
        form.Form_Load();
        if (view) form.viewOnly();
        return true;
    });
}
}  // namespace Documents
