// Saving a partner document (its field checks, then the posting library in one transaction, which tests what the
// document names) and clearing its debt.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/rights.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "documents/idcombo.h"
#include "documents/partnerdoc.h"
#include "editors/docbits.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "posting/document.h"

using DocBits::isNum;
using DocBits::num;
using DocBits::tag;

namespace {
const char* const kClearGone = "该单据已被网络其他用户删除，无法清帐！";
}  // namespace

bool PartnerDocForm::checks()
{
    auto refuse = [this](const QString& text, QWidget* focus = nullptr) {
        MsgBox::info(text, this);
        if (focus) focus->setFocus();
        return false;
    };
    const QString partner = txtdwmc->text().trimmed();
    if (partner.isEmpty() || !isNum(tag(txtdwmc))) return refuse("请选择" + m_pk.partnerNoun + "！");
    if (const Found f = partnerOnFile(); f != Found::Yes) {
        if (f == Found::Failed) return checkFailed();
        txtdwmc->clear();
        return refuse(m_pk.doc->partnerMissing, cmddwmc);
    }
    if (VSFlexGrid1->Rows() <= 1) return refuse(m_pk.noLines);
    if (blank(txtdjh->text())) {
        txtdjh->setText(tag(txtdjh));
        return refuse(QStringLiteral("单据号不能为空!"));
    }
    if (blank(cbojbr->currentText())) return refuse(QStringLiteral("经办人不能为空！"), cbojbr);
    if (blank(cbockmc->currentText())) return refuse(m_pk.chooseWarehouse);
    if (!isNum(txtyhhje->text().trimmed()) || !isNum(txtsfje->text().trimmed()) || !amountsInBound())
        return refuse(QStringLiteral("请正确填写金额"));
    if (m_pk.counter && CompareNum(num(txtyhhje->text()), num(txtsfje->text()), lc::jews) > 0)
        return refuse(QStringLiteral("付款金额不能小于优惠后金额！"));
    if (blank(cboyhzh->currentText())) return refuse(m_pk.chooseAccount, cboyhzh);
    return true;
}

// The totals and every line's figures, where they are filled in, read as numbers within the bound: a sum of
// many lines may pass it although each line is within.
bool PartnerDocForm::amountsInBound() const
{
    const auto number = [](const QString& text) { return text.trimmed().isEmpty() || isNum(text.trimmed()); };
    for (const QLineEdit* box : {txthjje, txtqkje, txtfjfy})
        if (!number(box->text())) return false;
    return lineNumbersRead();
}

Document PartnerDocForm::document() const
{
    Document d;
    DocHeader& h = d.head;
    h.id = docId;
    h.ver = docVer;
    h.djh = txtdjh->text().trimmed();
    h.autodjh = tag(txtdjh);
    h.dwid = tag(txtdwmc).trimmed().toLongLong();
    h.ckid = m_ck->chosenId();
    h.yhzhid = m_yhzh->chosenId();
    h.jbrid = m_jbr->chosenId();
    h.ywrq = dtpdqrq->date();
    h.zdr = txtzdr->text();
    h.bz = txtbz->text().trimmed();
    const auto amount = [this](const QLineEdit* box) { return m_shown.value(box, num(box->text())).toDouble(); };
    h.hjje = amount(txthjje);
    h.yhhje = amount(txtyhhje);
    h.sfje = amount(txtsfje);
    h.qkje = amount(txtqkje);
    h.fjfy = amount(txtfjfy);
    if (m_pk.counter) {
        // Paid in full: what the customer hands over beyond the amount due goes back as change.
        h.sfje = h.yhhje;
        h.qkje = 0;
        h.fjfy = 0;
    }
    d.lines = gridLines();
    return d;
}

// The edit rights of the families whose data the command changes: tested where it runs, not only where the
// register opened.
bool PartnerDocForm::mayChange(const QList<int>& rights)
{
    for (int right : rights)
        if (!Rights::require(right, this)) return false;
    return true;
}

void PartnerDocForm::cmdbc_Click()
{
    if (!cmdbc->isEnabled() || refusedWithoutStored() || !mayChange({m_pk.editRight}) || !checks() || !cashKnown())
        return;
    Document doc = document();
    const SaveMode mode = Editbz == QLatin1String("Edit") ? SaveMode::Edit : SaveMode::Add;
    const PostResult r = saveInTransaction(*m_pk.doc, doc, mode, {.numberDate = lc::dlrq, .cashId = lc::xjzhid});
    if (!succeeded(r)) return;
    docId = doc.head.id;
    MsgBox::info(QStringLiteral("保存成功!"), this);
    if (m_pk.counter) return nextSale();
    cmdbc->setEnabled(false);
    if (m_pk.refreshRegister) m_pk.refreshRegister();
    accept();
}

// The counter stays open for the next sale: no lines, zero amounts, a fresh number, a new sale; the customer,
// date, handler, warehouse, account, maker and remark stay.
void PartnerDocForm::nextSale()
{
    VSFlexGrid1->setRows(1);
    m_shown.clear();
    for (QLineEdit* box : {txthjje, txtyhhje, txtsfje, txtqkje}) box->setText(Fmt_Je(0));
    if (m_pk.refreshRegister) m_pk.refreshRegister();
    const QString number = newNumber(m_pk.doc->prefix, m_pk.doc->table);
    DocBits::setTag(txtdjh, number);
    txtdjh->setText(number);
    Editbz = QStringLiteral("Add");
    docId = 0;
    docVer = 0;
    lbltx->clear();
    cmdxz->setFocus();
}

void PartnerDocForm::cmdqz_Click()
{
    if (!cmdqz->isEnabled() || lc::dqndbz == 0 || !mayChange(QList<int>{m_pk.editRight} + m_pk.clearRights)) return;
    RecordsetPtr rs = ExecSQL("SELECT qkje FROM " + m_pk.doc->table + " WHERE id = ?", {docId});
    if (!rs) return void(checkFailed());
    // A new document has nothing stored to clear; a stored one gone meanwhile is said, nothing cleared.
    if (rs->eof()) {
        if (docId != 0) MsgBox::info(QString::fromUtf8(kClearGone), this);
        return;
    }
    const double owed = rs->num(0);
    if (IsZero(owed, lc::jews)) return MsgBox::info(QStringLiteral("本单欠款为零，无法清帐！"), this);
    if (owed < 0) return MsgBox::info(QStringLiteral("本单无欠款，无法清帐！"), this);
    // Asked before the transaction, which then checks that the debt is still the one agreed to.
    const QString ask =
        QStringLiteral("确实要清算本单的欠款") + QString::number(owed, 'g', 15) + QStringLiteral("元吗");
    if (MsgBox::show(ask, MsgBox::OKCancel, MsgBox::Question, QStringLiteral("确认"), this) != MsgBox::Ok ||
        !cashKnown())
        return;
    const qint64 id = docId, jbrid = tag(cbojbr).toLongLong();
    const QString zdr = txtzdr->text();
    const PostResult r = Posting::inTransaction([&](Connection& c) {
        return clearDebt(c, *m_pk.doc, id, owed, jbrid, zdr, {.numberDate = lc::dlrq, .cashId = lc::xjzhid});
    });
    if (r.status == PostStatus::DocumentMissing) return MsgBox::info(QString::fromUtf8(kClearGone), this);
    if (!succeeded(r, QStringLiteral("clear"), cmdqz)) return;
    MsgBox::info(QStringLiteral("清帐成功！"), this);
    cmdqz->setEnabled(false);
    cmdbc->setEnabled(false);
}
