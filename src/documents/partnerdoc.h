#pragma once
// The goods documents with a partner and money (purchase receipt, sales delivery, and their returns and the
// retail sale after them): the partner box with its type-ahead and pick, the date, number, warehouse, account,
// handler, remark and maker, the extra fees paid in cash, the import of an open order's lines, clearing the debt,
// printing, and the save through the posting library in one transaction. A member is a PartnerDocKind: its
// posting kind, its partner, its captions and messages, its rights and the register it refreshes.
#include <QList>

#include "core/db.h"
#include "documents/docform.h"
#include "documents/orderpicker.h"
#include "platform/shownvalues.h"

class DropDown;
class IdCombo;
class QComboBox;
class QDateEdit;
struct Document;

// The line columns every partner document shares (goods, quantity, price, amount, note and the order a line was
// imported from), and the keys whose positions the forms record.
std::vector<LineColumn> partnerDocLines();
QStringList partnerDocLocated();

struct PartnerDocKind {
    DocFormKind form;
    const DocKind* doc = nullptr;  // table, number prefix, postings, vouchers, the reference messages
    int partnerType = 1;           // wldwb.dwlx: 1 supplier, 2 customer (its drop-down, pick and checks)
    // The partner box's pick dialog lets the next change search nothing (DropDownKind::skipAfterDialog).
    bool partnerSkipAfterDialog = false;
    QString partnerNoun;  // "供应商": "请选择供应商！", "该供应商已被删除，...", the printout's "供应商:"
    QString partnerCaption;                                // "供 应 商："
    QString dateCaption;                                   // "采购日期："
    QString warehouseCaption;                              // "收货仓库："
    QString accountCaption;                                // "付款账户："
    QString noLines;                                       // "无采购明细，无法保存!"
    QString chooseWarehouse;                               // "请选择收货仓库"
    QString chooseAccount;                                 // "请选择付款账户"
    QString signature = QStringLiteral("收货单位(签字)");  // the printout's foot text 3
    int editRight = 0;                                     // saving and clearing
    QList<int> clearRights;               // tested besides by the clearing, whose voucher is of the payments family
    void (*refreshRegister)() = nullptr;  // the register that lists the kind, after a save
    OrderPickerKind picker;               // the order import; none when its form name is empty
    // The retail counter: the walk-in customer alone (the box takes no input), default handler and warehouse, no
    // fees, clearing or close question, the amount handed over and its change (DocFormKind::tendered), the sale
    // stored as paid in full, and after each save the form cleared for the next sale.
    bool counter = false;
    QString remark;  // a new document's remark
};

class PartnerDocForm : public DocForm {
    Q_OBJECT
public:
    qint64 docId = 0;  // the stored document ("Edit"); a save in "Add" puts the new id here
    qint64 docVer = 0;  // its version when it was read: a save refuses a document saved elsewhere since

    QLineEdit* txtfjfy;
    QPushButton* cmdfjfy;
    QLineEdit* txtdwmc;
    QPushButton* cmddwmc;
    QDateEdit* dtpdqrq;
    QLineEdit* txtdjh;
    QComboBox* cbockmc;
    QComboBox* cboyhzh;
    QComboBox* cbojbr;
    QLineEdit* txtbz;
    QLineEdit* txtzdr;
    FlexGrid* VSFlexGrid2;            // the partner drop-down
    QPushButton* cmdyrdhd = nullptr;  // null for a kind without order import
    QPushButton* cmdqz;

    const PartnerDocKind& partnerKind() const { return m_pk; }

    void Form_Load();
    void cmdbc_Click();
    void cmdqz_Click();
    // Viewing also takes no clearing of the debt.
    void viewOnly() override;
    void cmdyrdhd_Click();
    void cmdfjfy_Click();
    void cmddwmc_Click();
    void cmddy_Click();

protected:
    PartnerDocForm(const PartnerDocKind& kind, QWidget* parent = nullptr);
    QString referenceName(const QString& field) const override;

private:
    void loadStored();
    void stageFees();
    bool checks();
    bool amountsInBound() const;
    Document document() const;
    Found partnerOnFile() const;
    void chooseHandler(qint64 id);
    void walkIn();
    void nextSale();
    bool mayChange(const QList<int>& rights);

    const PartnerDocKind& m_pk;
    IdCombo* m_ck;
    IdCombo* m_yhzh;
    IdCombo* m_jbr;
    DropDown* m_drop;
    ShownValues m_shown;  // "Edit": the header amounts as stored
};

namespace Documents {
// A document listed on a payment or receipt voucher, opened from it: the stored document with saving and clearing
// off; its layout and printing stay as they are.
template <class Form>
void openFromVoucher(QWidget* parent, qint64 id)
{
    WindowReads::runModal<Form>(parent, [id](Form& form) {
        form.Editbz = QStringLiteral("Edit");
        form.docId = id;
        form.Form_Load();
        form.cmdbc->setEnabled(false);
        form.cmdqz->setEnabled(false);
        return true;
    });
}
}  // namespace Documents
