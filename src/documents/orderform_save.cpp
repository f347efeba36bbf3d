// Saving the order: its field checks, then the posting library in one transaction, which tests the partner,
// handler and goods the order names and that no line has been received (delivered) against meanwhile.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "common/rights.h"
#include "core/context.h"
#include "core/db.h"
#include "documents/idcombo.h"
#include "documents/orderform.h"
#include "editors/docbits.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "posting/document.h"

using DocBits::isNum;
using DocBits::num;
using DocBits::tag;

QString OrderForm::partnerMessage(const char* pattern) const
{
    return QString::fromUtf8(pattern).arg(m_ok.partnerNoun);
}

bool OrderForm::checks()
{
    auto refuse = [this](const QString& text, QWidget* focus = nullptr) {
        MsgBox::info(text, this);
        if (focus) focus->setFocus();
        return false;
    };
    if (txtdwmc->text().trimmed().isEmpty() || !isNum(tag(txtdwmc).trimmed()))
        return refuse(partnerMessage("请选择%1！"));
    if (const Found f = partnerOnFile(); f != Found::Yes) {
        if (f == Found::Failed) return checkFailed();
        txtdwmc->clear();
        return refuse(partnerMessage("无该%1，请重新选择%1！"), cmddwmc);
    }
    if (VSFlexGrid1->Rows() <= 1) return refuse(m_ok.noLines);
    if (blank(txtdjh->text())) {
        txtdjh->setText(tag(txtdjh));
        return refuse(QStringLiteral("单据号不能为空!"));
    }
    if (blank(cbojbr->currentText())) return refuse(QStringLiteral("经办人不能为空！"), cbojbr);
    // A line is stored with the quantity and price its cells show. A stored line may show none (a Null), which is
    // not saved as 0: the line is refused as the line editor refuses it.
    const int sl = VSFlexGrid1->ColIndex(QStringLiteral("sl")), dj = VSFlexGrid1->ColIndex(QStringLiteral("dj"));
    for (int r = 1; r < VSFlexGrid1->Rows(); ++r) {
        if (sl >= 0 && !isNum(VSFlexGrid1->TextMatrix(r, sl).trimmed()))
            return refuse(QStringLiteral("请正确填写数量！"));
        if (dj >= 0 && !isNum(VSFlexGrid1->TextMatrix(r, dj).trimmed()))
            return refuse(QStringLiteral("请正确填写单价！"));
    }
    // The line editor writes numbers only; a cell that reads as none would be stored as 0.
    if (!lineNumbersRead()) return refuse(QStringLiteral("请正确填写金额"));
    return true;
}

Document OrderForm::document() const
{
    Document d;
    DocHeader& h = d.head;
    h.id = dhbid;
    h.ver = docVer;
    h.djh = txtdjh->text().trimmed();
    h.autodjh = tag(txtdjh);
    h.dwid = tag(txtdwmc).trimmed().toLongLong();
    h.jbrid = m_jbr->chosenId();
    h.ywrq = dtpdqrq->date();
    h.zdr = txtzdr->text();
    h.bz = txtbz->text().trimmed();
    h.hjje = m_shown.value(txthjje, num(txthjje->text())).toDouble();
    h.more.insert(QStringLiteral("lxr"), txtlxr->text());
    h.more.insert(QStringLiteral("lxfs"), txtlxfs->text());
    h.more.insert(QStringLiteral("jhdz"), txtjhdz->text());
    d.lines = gridLines();
    return d;
}

void OrderForm::cmdbc_Click()
{
    if (!cmdbc->isEnabled() || refusedWithoutStored() || !Rights::require(m_ok.editRight, this) || !checks()) return;
    Document doc = document();
    const SaveMode mode = Editbz == QLatin1String("Edit") ? SaveMode::Edit : SaveMode::Add;
    const PostResult r = saveInTransaction(*m_ok.doc, doc, mode);
    if (!succeeded(r)) {
        if (r.status == PostStatus::PartnerMissing) {
            txtdwmc->clear();
            cmddwmc->setFocus();
        }
        return;
    }
    dhbid = doc.head.id;
    docVer = doc.head.ver;
    MsgBox::info(QStringLiteral("保存成功!"), this);
    cmdbc->setEnabled(false);
    if (m_ok.refreshRegister) m_ok.refreshRegister();
    accept();
}
