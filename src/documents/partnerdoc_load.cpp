// Loading a partner document form: the common set-up, a new document's number, or a stored document with its
// lines, its settled lock and its fee lines staged for the fee dialog and the save.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/windowreads.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "documents/fjfy.h"
#include "documents/idcombo.h"
#include "documents/partnerdoc.h"
#include "editors/docbits.h"
#include "editors/dropdown.h"
#include "platform/log.h"
#include "posting/document.h"

using DocBits::setTag;

void PartnerDocForm::Form_Load()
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
    if (m_pk.counter) {
        m_jbr->chooseDefault();
        m_ck->chooseDefault();
        walkIn();
    }
    if (Editbz == QLatin1String("Add")) {
        const QString number = newNumber(m_pk.doc->prefix, m_pk.doc->table);
        setTag(txtdjh, number);
        txtdjh->setText(number);
        if (!m_pk.counter) txtfjfy->setText(Fmt_Je(0));
        txtbz->setText(m_pk.remark);
        dtpdqrq->setDate(lc::dlrq);
        docId = 0;
    } else if (Editbz == QLatin1String("Edit")) {
        loadStored();
    }
}

void PartnerDocForm::loadStored()
{
    Document d;
    DocNames names;
    if (!showStored(*m_pk.doc, docId, &d, &names)) {
        // Its save is refused; no debt of a document it does not show is cleared, and no fees are keyed under a
        // number it does not have.
        cmdqz->setEnabled(false);
        cmdfjfy->setEnabled(false);
        return;
    }
    const DocHeader& h = d.head;
    docVer = h.ver;
    txtdjh->setText(h.djh);
    setTag(txtdjh, h.autodjh);
    txtdwmc->setText(names.partner);
    setTag(txtdwmc, QString::number(h.dwid));
    dtpdqrq->setDate(h.ywrq);
    if (!h.zdr.isEmpty()) txtzdr->setText(h.zdr);
    txtfjfy->setText(Fmt_Je(h.fjfy));
    txtbz->setText(h.bz);
    // By the stored ids: two items of one name never swap the document's warehouse, account or handler.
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
    if (!m_pk.counter) stageFees();
}

// The walk-in customer, the counter's only customer.
void PartnerDocForm::walkIn()
{
    RecordsetPtr rs =
        ExecSQL(QStringLiteral("SELECT id, dwmc FROM wldwb WHERE dwbh = 'lskh' AND dwlx = 2 ORDER BY id LIMIT 1"));
    if (!rs) return WindowReads::readFailed(parentWidget(), m_kind.formName + " load");
    if (rs->eof()) return;
    m_drop->setTextQuietly(rs->str(1));
    setTag(txtdwmc, QString::number(rs->integer(0)));
}

void PartnerDocForm::stageFees()
{
    stageStoredFees(DocBits::tag(txtdjh));
}
