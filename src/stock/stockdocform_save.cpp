// Saving a stock document: its field checks, then the posting library in one transaction, which tests what the
// document names, reverses a stored document, writes it and posts its stock and fees.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "common/rights.h"
#include "core/context.h"
#include "documents/idcombo.h"
#include "editors/docbits.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "posting/document.h"
#include "registers/docregister.h"
#include "stock/stockdocform.h"

using DocBits::isNum;
using DocBits::num;
using DocBits::tag;

bool StockDocForm::lineChecks()
{
    return VSFlexGrid1->Rows() > 1 || refuse(m_stock.noLines);
}

bool StockDocForm::checks()
{
    if (!lineChecks()) return false;
    if (!leadingChecks()) return false;
    if (blank(txtdjh->text())) {
        txtdjh->setText(tag(txtdjh));
        return refuse(QStringLiteral("单据号不能为空!"));
    }
    if (blank(cbojbr->currentText())) return refuse(QStringLiteral("经办人不能为空！"), cbojbr);
    if (!isNum(txtfjfy->text().trimmed())) return refuse(QStringLiteral("请正确填写附加费用！"));
    return headerChecks();
}

Document StockDocForm::document()
{
    Document d;
    DocHeader& h = d.head;
    h = m_stored;
    h.id = documentId();
    h.djh = txtdjh->text().trimmed();
    h.autodjh = tag(txtdjh);
    h.jbrid = m_jbr->chosenId();
    h.ywrq = dtpdqrq->date();
    h.zdr = txtzdr->text();
    h.bz = txtbz->text().trimmed();
    h.fjfy = num(txtfjfy->text());  // the save stores the total of the staged fee lines, which the box shows
    fillHeader(h);
    d.lines = gridLines();
    return d;
}

void StockDocForm::cmdbc_Click()
{
    // The stock documents' edit right and the open year are tested here too, not only by who opened the form.
    if (!cmdbc->isEnabled() || lc::dqndbz == 0 || refusedWithoutStored() ||
        !Rights::require(Rights::StockChangesEdit, this) || !checks() || !cashKnown())
        return;
    Document doc = document();
    const SaveMode mode = Editbz == QLatin1String("Edit") ? SaveMode::Edit : SaveMode::Add;
    const PostResult r = saveInTransaction(*m_stock.doc, doc, mode, {.numberDate = lc::dlrq, .cashId = lc::xjzhid});
    if (r.status == PostStatus::PartnerMissing) partnerGone();
    if (!succeeded(r)) return;
    documentId() = doc.head.id;
    MsgBox::info(QStringLiteral("保存成功!"), this);
    cmdbc->setEnabled(false);
    Registers::refresh(m_stock.registerForm);
    accept();
}
