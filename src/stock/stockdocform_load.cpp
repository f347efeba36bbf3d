// Loading a stock document: the common set-up, a new document's number, or a stored document with its lines and
// its fee lines staged for the fee dialog and the save.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "core/context.h"
#include "core/numfmt.h"
#include "documents/idcombo.h"
#include "editors/docbits.h"
#include "posting/document.h"
#include "stock/stockdocform.h"

using DocBits::setTag;

void StockDocForm::Form_Load()
{
    applyYearRule();
    setupGrid();
    txtzdr->setText(lc::czyXm);
    m_jbr->reload();
    loadLists();
    if (Editbz == QLatin1String("Add")) {
        const QString number = newNumber(m_stock.doc->prefix, m_stock.doc->table);
        setTag(txtdjh, number);
        txtdjh->setText(number);
        txtfjfy->setText(Fmt_Je(0));
        dtpdqrq->setDate(lc::dlrq);
        documentId() = 0;
    } else if (Editbz == QLatin1String("Edit")) {
        loadStored();
    }
}

void StockDocForm::loadStored()
{
    Document d;
    if (!showStored(*m_stock.doc, documentId(), &d, &m_storedNames)) {
        // Gone or unreadable: its save is refused, and no fees are keyed under a number it does not have.
        cmdfjfy->setEnabled(false);
        return;
    }
    const DocHeader& h = d.head;
    m_stored = h;
    txtdjh->setText(h.djh);
    setTag(txtdjh, h.autodjh);
    dtpdqrq->setDate(h.ywrq);
    if (!h.zdr.isEmpty()) txtzdr->setText(h.zdr);
    txtbz->setText(h.bz);
    txtfjfy->setText(Fmt_Je(h.fjfy));
    // By the stored ids: of two rows of one name the document keeps its own. One gone since is said and leaves its
    // list without a choice, and the save asks for one.
    QStringList gone;
    showHeader(h, &gone);
    if (!m_jbr->chooseStored(h.jbrid)) gone << QStringLiteral("经办人");
    stageStoredFees(h.autodjh);
    sayGone(gone);
}
