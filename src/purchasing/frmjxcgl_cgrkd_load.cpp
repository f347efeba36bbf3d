// Loading the receipt form: the common set-up, a new receipt's number, or a stored receipt with its lines,
// its payment lock and its fee lines staged for the fee dialog and the save.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/context.h"
#include "core/numfmt.h"
#include "documents/fjfy.h"
#include "documents/idcombo.h"
#include "editors/docbits.h"
#include "editors/dropdown.h"
#include "platform/log.h"
#include "posting/document.h"
#include "purchasing/frmjxcgl_cgrkd.h"

using DocBits::setTag;

void frmjxcgl_cgrkd::Form_Load()
{
    applyYearRule();
    if (lc::dqndbz == 0) cmdqz->setEnabled(false);  // a closed year takes no clearing either
    setupGrid();
    m_drop->init();
    txtzdr->setText(lc::czyXm);
    m_jbr->reload();
    m_yhzh->reload();
    m_yhzh->chooseText(QStringLiteral("现金"));
    m_ck->reload();
    if (Editbz == QLatin1String("Add")) {
        const QString number = newNumber(QStringLiteral("CGRK-"), QStringLiteral("cgb"));
        setTag(txtdjh, number);
        txtdjh->setText(number);
        txtfjfy->setText(Fmt_Je(0));
        dtpdqrq->setDate(lc::dlrq);
        cgbid = 0;
    } else if (Editbz == QLatin1String("Edit")) {
        loadStored();
    }
}

void frmjxcgl_cgrkd::loadStored()
{
    Document d;
    DocNames names;
    if (!showStored(kPurchaseReceipt, cgbid, &d, &names)) return;
    const DocHeader& h = d.head;
    cgbver = h.ver;
    txtdjh->setText(h.djh);
    setTag(txtdjh, h.autodjh);
    txtdwmc->setText(names.partner);
    setTag(txtdwmc, QString::number(h.dwid));
    dtpdqrq->setDate(h.ywrq);
    if (!h.zdr.isEmpty()) txtzdr->setText(h.zdr);
    txtfjfy->setText(Fmt_Je(h.fjfy));
    txtbz->setText(h.bz);
    // By the stored ids: two items of one name never swap the receipt's warehouse, account or handler.
    m_ck->chooseId(h.ckid);
    m_jbr->chooseId(h.jbrid);
    m_yhzh->chooseId(h.yhzhid);
    m_drop->hide();
    // The amounts as stored, which a save keeps while their boxes show them unchanged: the boxes show them rounded.
    m_shown.clear();
    for (const auto& [box, value] :
         {std::pair{txthjje, h.hjje}, std::pair{txtyhhje, h.yhhje}, std::pair{txtsfje, h.sfje},
          std::pair{txtqkje, h.qkje}, std::pair{txtfjfy, h.fjfy}})
        m_shown.remember(box, value);
    stageFees();
}

// The stored fee lines, staged for this program under the receipt's system number. The save makes the fee voucher
// anew from the staged lines, so a receipt whose fees could not be staged is not saved: it would lose them.
void frmjxcgl_cgrkd::stageFees()
{
    const QString key = DocBits::tag(txtdjh);
    if (key.isEmpty() || Fjfy::stageStored(key)) return;
    Log::write("frmjxcgl_cgrkd: staging the stored fees of " + key + " failed");
    lbltx->setText(QStringLiteral("附加费用读取失败，无法修改！"));
    cmdbc->setEnabled(false);
}
