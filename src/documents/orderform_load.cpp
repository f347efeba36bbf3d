// Loading the order form: the common set-up, a new order's number, or a stored order with its lines and the
// locks that its received (delivered) quantities put on it.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/context.h"
#include "core/numfmt.h"
#include "documents/idcombo.h"
#include "documents/orderform.h"
#include "editors/docbits.h"
#include "editors/dropdown.h"
#include "posting/document.h"

using DocBits::setTag;

void OrderForm::Form_Load()
{
    applyYearRule();
    setupGrid();
    m_drop->init();
    txtzdr->setText(lc::czyXm);
    m_jbr->reload();
    if (Editbz == QLatin1String("Add")) {
        // Purchase and sales orders of one day share the daily serial of the order table.
        const QString number = newNumber(m_ok.doc->prefix, m_ok.doc->table);
        setTag(txtdjh, number);
        txtdjh->setText(number);
        dtpdqrq->setDate(lc::dlrq);
        dhbid = 0;
    } else if (Editbz == QLatin1String("Edit")) {
        loadStored();
    }
}

void OrderForm::loadStored()
{
    Document d;
    DocNames names;
    if (!showStored(*m_ok.doc, dhbid, &d, &names)) return;
    const DocHeader& h = d.head;
    txtdjh->setText(h.djh);
    setTag(txtdjh, h.autodjh);
    txtdwmc->setText(names.partner);
    setTag(txtdwmc, QString::number(h.dwid));
    dtpdqrq->setDate(h.ywrq);
    if (!m_jbr->chooseId(h.jbrid)) setTag(cbojbr, QString::number(h.jbrid));
    if (!h.zdr.isEmpty()) txtzdr->setText(h.zdr);
    txtlxr->setText(h.more.value("lxr").toString());
    txtlxfs->setText(h.more.value("lxfs").toString());
    txtjhdz->setText(h.more.value("jhdz").toString());
    txtbz->setText(h.bz);
    m_drop->hide();
    m_shown.clear();
    docVer = h.ver;
    m_shown.remember(txthjje, h.hjje);

    // Once goods were received against a line the order stays as it is; with no line left short, it is complete.
    const int q = lc::xsws;
    bool started = false, open = false;
    for (const DocLine& l : d.lines) {
        started = started || !IsZero(l.shsl, q);
        open = open || RoundTo(l.shsl, q) < RoundTo(l.sl, q);
    }
    if (started) {
        cmdbc->setEnabled(false);
        lbltx->setText(m_ok.started);
    }
    if (!open) {  // an order without lines too
        cmdbc->setEnabled(false);
        lbltx->hide();
        imgywc->show();
    }
}
