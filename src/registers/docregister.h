#pragma once
// The family of document registers: the window that lists one kind of document for a period (one month of the
// business year, every month, or a date range), one grid filled by column key from a statement and its
// parameter values, and the commands new, modify, delete (with the document's reversal), search, refresh,
// export, print, layout and close. A register is a small subclass that fills in a RegisterKind.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <vector>

#include "posting/steps.h"
#include "search/docsearch.h"

class Connection;
struct DocKind;
struct VoucherDocKind;
class FlexGrid;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

// One grid column the fill knows: its key, the field of the statement it shows and how.
struct RegisterColumn {
    enum Format { Text, Date, Amount };
    QString key;
    QString field;  // the key itself when empty
    Format format = Text;
    // Text of a kind code and the like; takes the field's value, which is never Null here.
    std::function<QString(const QVariant&)> map = nullptr;
};

// A list beside the period that narrows the register to one name (the in/out register's types): the distinct names
// of a column, then the item of all; the chosen name is bound with the period.
struct RegisterFilter {
    QString label;  // "出/入库类型："; empty: the register has no filter
    QString table;  // where the names come from
    QString column;
    QString all;    // "全部类型"
    QString field;  // the statement's column the chosen name is compared with
};

struct RegisterKind {
    QString formName;       // "frmjxcgl_cgrkgl": the GridSet and reportset rows, the search source
    QString caption;        // "采购入库管理"
    QString path;           // "进销存管理\采购入库管理"
    QString noun;           // "采购单": 新增采购单(&A), 修改采购单(&E), 删除采购单(&D)
    QString searchCaption;  // "采购入库查询"
    int cols = 19;          // grid columns, the row-number column included
    int editRight = 0;      // rights position of new, modify and delete (0: nobody)
    // The register's statement up to its period condition ("SELECT ... WHERE djlx=0"); the period and
    // the order are appended.
    QString query;
    QString dateField = QStringLiteral("ywrq");
    QString order = QStringLiteral(" ORDER BY ywrq DESC,autodjh DESC");
    std::vector<RegisterColumn> columns;
    QString documentForm;    // the document opened by new and modify (Registers::openDocument)
    QString deleteQuestion;  // "确认删除该采购记录吗？"
    // Asked before the delete question: the message that refuses deleting the stored document, or "" (unset: none).
    std::function<QString(qint64 id)> refuse;
    // The reversal and deletion of one stored document, inside the delete's transaction.
    std::function<PostResult(Connection& c, qint64 id)> remove;
    bool refreshOnClose = false;               // new and modify list again when the document closes, saved or not
    QString banner = QStringLiteral("Imgcg");  // object name of the advertisement picture (its slot)
    RegisterFilter filter;
};

class DocRegister : public QWidget {
    Q_OBJECT
public:
    ~DocRegister() override;

    FlexGrid* VSFlexGrid1;
    QPushButton *cmdxz, *cmdxg, *cmdsc, *cmdcz, *cmdsx, *cmddc, *cmddy, *cmdtc, *cmdgrid;
    QRadioButton* optmonth;
    QComboBox* cmbmonth;  // "一月" .. "十二月", "全部"; its property "Tag" holds "1" .. "12" or "0"
    QRadioButton* optqz;
    QDateEdit* dtpqsrq;
    QDateEdit* dtpjzrq;
    QLabel* lblpath;
    QLabel* Imgcg;  // advertisement banner
    QLabel* lbllx = nullptr;     // the filter's label and list, when the kind has one
    QComboBox* cbolx = nullptr;

    // Columns of the keys "id", "dwid" and "autodjh" in the layout in force; -1 when the layout has none.
    int idnum = -1, dwidnum = -1, autodjhnum = -1;

    const RegisterKind& kind() const { return m_kind; }
    QString formName() const { return m_kind.formName; }

    // The fill method: the grid shows the rows of `sql` (run with `params`) in the statement's order.
    void fill(const QString& sql, const QVariantList& params = {});
    // The refresh method: the register's statement for the period its controls show.
    void refresh();

    // The period as the controls show it, for the register's own statement and for the search dialog.
    bool monthMode() const;  // one month of the business year, or every date
    int monthTag() const;    // 1 .. 12, or 0 for "全部"
    QDate fromDate() const;
    QDate toDate() const;
    Search::Period period() const;
    // " AND <dateField> >= ? AND <dateField> < ?" with its two values, or "" for every date.
    QString periodCondition(QVariantList* params) const;
    // " AND <field> = ?" with the name the filter shows, or "" for its item of all (or no filter).
    QString filterCondition(QVariantList* params) const;
    // The period in words, as the printout heads it: "三月", or "2024-03-01至2024-03-31".
    QString periodText() const;

    // The document id of a grid row; false when the row has no numeric id.
    bool rowId(int row, qint64* id) const;

    // The advertisement library's hook; unset, it does nothing.
    static inline std::function<void(DocRegister* reg)> loadBanner;

    // Event handlers, named after their control.
    void cmdxz_Click();
    void cmdxg_Click();
    void cmdsc_Click();
    void cmdcz_Click();
    void cmdsx_Click();
    void cmddc_Click();
    void cmddy_Click();
    void cmdtc_Click();
    void cmdgrid_Click();
    void cmbmonth_Click();
    void opt_Click();

protected:
    DocRegister(RegisterKind kind, QWidget* parent = nullptr);
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void readLayoutAndLists();  // the stored layout and the filter's names
    void applyLayout();
    bool mayChange() const;
    void setPeriodEnabled();
    // The delete's transaction on its own connection; Ok once committed.
    PostResult removeDocument(qint64 id);

    RegisterKind m_kind;
    bool m_loaded = false;
    bool m_whole = true;  // the last load or refresh read all it shows
};

namespace Registers {
// Document forms opened by name, modally ("Add" with id 0, "Edit" with the document's id, "View" with it for
// viewing only, as the reports open documents: Documents::open); each library registers its documents. False when
// the document is not registered or cannot open.
using DocumentOpener = std::function<bool(QWidget* parent, const QString& editbz, qint64 id)>;
void registerDocument(const QString& formName, DocumentOpener open);
bool openDocument(const QString& formName, QWidget* parent, const QString& editbz, qint64 id);
bool hasDocument(const QString& formName);  // whether a library registered that document
// The open register of that form name, or null.
DocRegister* find(const QString& formName);
// Refreshes the register of that form name when it is open (a document calls it after its save).
void refresh(const QString& formName);
// Whether the operator may open a register under the rights position; says "无此权限，请与管理员联系！" when not.
bool mayView(int viewRight);
// The month items of the period bar, "一月" .. "十二月".
QString monthName(int month);
// A register of partner documents (receipts, deliveries, their returns) of one posting kind: the document joined
// with its partner, handler, warehouse and account by the search's own statement (so that its results fill every
// column), the 19 columns, and the delete through the posting library. The member adds captions, rights and forms.
RegisterKind partnerDocumentKind(const QString& formName, const DocKind* doc);
// A register of payment or receipt vouchers: the voucher joined with its handler, partner (shown under
// `partnerKey`) and account, the 13 columns, the system voucher's refusal and the delete through the posting
// library. The member adds captions, rights and forms.
RegisterKind voucherDocumentKind(const QString& formName, const VoucherDocKind* doc, const QString& partnerKey);
// A register of orders of one posting kind: the order joined with its partner and handler, the 11 columns, and the
// delete through the posting library. The member adds captions, rights and its form.
RegisterKind orderKind(const QString& formName, const DocKind* doc);
}  // namespace Registers
