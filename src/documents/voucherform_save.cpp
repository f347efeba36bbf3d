// Saving the voucher: the form's checks in their order, then the posting library in one transaction, which
// tests again what the voucher names.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "common/rights.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "documents/voucherform.h"
#include "editors/docbits.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "posting/voucherdoc.h"
#include "registers/docregister.h"

using DocBits::isNum;
using DocBits::tag;


bool VoucherForm::checks()
{
    auto refuse = [this](const QString& text, QWidget* focus = nullptr) {
        MsgBox::info(text, this);
        if (focus) focus->setFocus();
        return false;
    };
    const QString partner = txtdwmc->text().trimmed();
    if (partner.isEmpty() || !isNum(tag(txtdwmc).trimmed())) return refuse(m_vk.choosePartner);
    if (blank(cboyhzh->currentText())) return refuse(QStringLiteral("请选择账户！"));
    if (const Found f = partnerOnFile(); f != Found::Yes)
        return f == Found::Failed ? checkFailed() : refuse(m_vk.partnerGone);
    if (blank(txtdjh->text())) {
        txtdjh->setText(tag(txtdjh));
        return refuse(QStringLiteral("单据号不能为空!"));
    }
    double amount = 0;
    if (!isNum(txtbcfkje->text().trimmed(), &amount)) return refuse(QStringLiteral("请正确填写金额"), txtbcfkje);
    if (blank(cbojbr->currentText())) return refuse(QStringLiteral("经办人不能为空！"), cbojbr);
    if (blank(txtzdr->text())) return refuse(QStringLiteral("制单人不能为空！"), txtzdr);
    const std::pair<const char*, QString> rows[] = {
        {"SELECT id FROM ygxxb WHERE id = ?", QStringLiteral("该经办人已经删除！")},
        {"SELECT id FROM yhzhb WHERE id = ?", QStringLiteral("该银行账户已经删除！")}};
    const QComboBox* boxes[] = {cbojbr, cboyhzh};
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Found f = found(ExecSQL(QString::fromLatin1(rows[i].first), {tag(boxes[i]).trimmed().toLongLong()}));
        if (f != Found::Yes) return f == Found::Failed ? checkFailed() : refuse(rows[i].second);
    }
    // Every settled cell must read as a number, and their sum must equal the amount at the amount decimals.
    const int b = column(m_vk.settledKey);
    for (int r = 1; b >= 0 && r < VSFlexGrid1->Rows(); ++r)
        if (!VSFlexGrid1->TextMatrix(r, b).trimmed().isEmpty() && !isNum(VSFlexGrid1->TextMatrix(r, b)))
            return refuse(QStringLiteral("请正确填写金额"));
    if (!linesMatch(voucher())) return refuse(m_vk.doc->unequal);
    return true;
}

Voucher VoucherForm::voucher() const
{
    Voucher v;
    v.id = voucherId;
    v.djh = txtdjh->text().trimmed();
    v.autodjh = tag(txtdjh).trimmed();
    v.dwid = tag(txtdwmc).trimmed().toLongLong();
    v.yhzhid = tag(cboyhzh).trimmed().toLongLong();
    v.jbrid = tag(cbojbr).trimmed().toLongLong();
    v.ywrq = dtpdqrq->date();
    v.zdr = txtzdr->text();
    v.bz = txtbz->text().trimmed();
    v.amount = DocBits::num(txtbcfkje->text());
    const FlexGrid* g = VSFlexGrid1;
    const int id = column(QLatin1String(m_vk.doc->voucher->docKey)), yf = column(QStringLiteral("yfje")),
              wf = column(QStringLiteral("wfje")), b = column(m_vk.settledKey);
    auto cell = [g](int r, int c) {
        double x = 0;
        return c >= 0 && isNum(g->TextMatrix(r, c), &x) ? QVariant(x) : QVariant();
    };
    for (int r = 1; b >= 0 && r < g->Rows(); ++r) {
        const double h = cell(r, b).toDouble();
        if (IsZero(h, lc::jews)) continue;
        VoucherLine& l = v.lines.emplace_back(
            VoucherLine{id >= 0 ? g->TextMatrix(r, id).trimmed().toLongLong() : 0, cell(r, yf), cell(r, wf), h});
        if (const auto open = m_listedOpen.constFind(l.docId); open != m_listedOpen.cend()) l.listedOpen = *open;
    }
    return v;
}

void VoucherForm::cmdbc_Click()
{
    if (!cmdbc->isEnabled() || refusedWithoutStored() || !Rights::require(m_vk.editRight, this)) return;
    if (lc::dqndbz == 0) return;  // a closed year takes no business writes
    if (!checks()) return;
    Voucher v = voucher();
    const SaveMode mode = Editbz == QLatin1String("Edit") ? SaveMode::Edit : SaveMode::Add;
    const PostResult r =
        Posting::inTransaction([&](Connection& c) { return saveVoucher(c, *m_vk.doc, v, mode, lc::dlrq, voucherVer); });
    if (!succeeded(r)) return;
    voucherId = v.id;
    txtdjh->setText(v.djh);
    DocBits::setTag(txtdjh, v.autodjh);
    MsgBox::info(QStringLiteral("保存成功!"), this);
    cmdbc->setEnabled(false);
    Registers::refresh(m_vk.registerForm);
}
