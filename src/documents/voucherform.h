#pragma once
// The voucher form of money paid to a supplier or received from a customer: one partner, one account, one amount
// and its allocation over the partner's documents, which the documents grid lists with their paid and open
// amounts. The supplier payment and the customer receipt are this one form configured by side (VoucherFormKind);
// it is a document form of the family without goods lines. Saved through the posting library (saveVoucher).
#include <QDialog>
#include <QHash>
#include <functional>

#include "core/db.h"
#include "documents/docform.h"
#include "editors/dropdown.h"

class IdCombo;
class QCheckBox;
class QComboBox;
class QDateEdit;
struct Voucher;
struct VoucherDocKind;

struct VoucherFormKind {
    DocFormKind form;           // form name, caption "付款单", detail caption "付款明细", grid columns
    QString title;              // "付 款 单"
    QString partnerLabel;       // "供 应 商："
    QString dateLabel;          // "付款日期："
    QString accountLabel;       // "付款账户："
    QString amountLabel;        // "本次付款金额："
    QString settledKey;         // "bcfk": the grid column of the amount settled now
    QString lineDialogName;     // "frmjxcgl_fkd_edit"
    QString lineDialogTitle;    // "本次付款"
    QString choosePartner;      // "请选择供应商！"
    QString partnerGone;        // "该供应商已被删除！"
    QString partnerPrintLabel;  // "供应商:"
    QString signature;          // foot text 3 of the printout
    int partnerType = 1;        // wldwb.dwlx
    DropDownKind dropDown;      // the partner type-ahead
    const VoucherDocKind* doc = nullptr;
    int editRight = 0;     // rights position of the save
    QString registerForm;  // refreshed after a save
    // The partner pick dialog: id and name, or nothing when cancelled.
    std::function<bool(QWidget* parent, qint64* id, QString* name)> pick;
    // Opens a listed document for viewing (its kind and id); nothing for a kind it cannot show.
    std::function<void(QWidget* parent, int djlx, qint64 id)> view;
};

class VoucherForm : public DocForm {
    Q_OBJECT
public:
    qint64 voucherId = 0;   // the stored voucher ("Edit"); a save in "Add" puts the new id here
    qint64 voucherVer = 0;  // its version when it was read: a save refuses a voucher saved elsewhere since

    QLineEdit* txtdwmc;
    QPushButton* cmddwmc;
    QDateEdit* dtpdqrq;
    QLineEdit* txtdjh;
    QComboBox* cboyhzh;
    QLineEdit* txtbz;
    QCheckBox* chkqk;
    QPushButton* cmdfp;
    QLineEdit* txtbcfkje;
    QComboBox* cbojbr;
    QLineEdit* txtzdr;
    QPushButton* cmdckdj;
    QPushButton* cmdxgje;
    FlexGrid* VSFlexGrid2;  // the partner drop-down

    void Form_Load();
    // Fills the documents grid: the partner's documents with nothing settled yet (from the document table's rows),
    // or a stored voucher's lines with the amounts stored at its save.
    // False when the documents could not be read.
    bool fillOpen(qint64 dwid);
    bool fillStored(qint64 id);
    void chkqk_Click();
    void cmdfp_Click();
    void cmdxgje_Click();
    void cmdckdj_Click();
    void cmddwmc_Click();
    void cmdbc_Click();
    void cmddy_Click();
    // Locks the form to viewing: nothing the user changes can be stored.
    void viewOnly() override;

protected:
    VoucherForm(VoucherFormKind kind, QWidget* parent);
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // `picked`: the partner chosen from the list or the dialog, where a read that failed is said.
    void partnerChanged(bool picked = false);
    Found partnerOnFile() const;
    void loadStored();
    bool checks();
    Voucher voucher() const;
    int column(const QString& key) const;

    VoucherFormKind m_vk;
    // What each listed document had open (its qkje) when the grid was filled: the save refuses a document changed
    // since.
    QHash<qint64, double> m_listedOpen;
    IdCombo* m_yhzh;
    IdCombo* m_jbr;
    DropDown* m_drop;
};

// The dialog of one row's settled amount ("本次付款"): the row's number, and its amount to change.
class VoucherLineDialog : public QDialog {
    Q_OBJECT
public:
    VoucherLineDialog(const VoucherFormKind& kind, FlexGrid* grid, QWidget* parent);
    QLineEdit* txtdjh;
    QLineEdit* txtje;
    QPushButton* cmdqd;
    QPushButton* cmdtc;
    void cmdqd_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    FlexGrid* m_grid;
    int m_row, m_col;
};
