#include "stock/frmjxcgl_ckdbd.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "documents/idcombo.h"
#include "editors/lineeditor.h"
#include "posting/document.h"
#include "printing/printrequest.h"
#include "stock/stock.h"

namespace {
StockDocKind transferKind()
{
    return StockDocKind::quantities(Stock::kTransfer, QStringLiteral("仓库调拨单"), QStringLiteral("调拨明细"),
                                    &kTransferLineEditor, &kTransfer, QStringLiteral("无仓库调拨表明细，无法保存!"),
                                    Stock::kTransferRegister);
}
const QString kFrom = QStringLiteral("fhckid");
const QString kTo = QStringLiteral("shckid");
}  // namespace

frmjxcgl_ckdbd::frmjxcgl_ckdbd(QWidget* parent) : StockDocForm(transferKind(), parent)
{
    cbofhck = combo("cbofhck");
    cboshck = combo("cboshck");
    m_fh = IdCombo::warehouses(cbofhck);
    m_sh = IdCombo::warehouses(cboshck);

    addHeader(0, 0, "lbldjh", QStringLiteral("单 据 号："), txtdjh, true);
    addHeader(0, 1, "lblywrq", QStringLiteral("业务日期："), dtpdqrq);
    addHeader(0, 2, "lbljbr", QStringLiteral("经 办 人："), cbojbr, true);
    addHeader(1, 0, "lblfhck", QStringLiteral("发货仓库："), cbofhck, true);
    addHeader(1, 1, "lblshck", QStringLiteral("收货仓库："), cboshck, true);
    addHeader(1, 2, "lblzdr", QStringLiteral("制 单 人："), txtzdr, true);
    addHeader(2, 0, "lblbz", QStringLiteral("备    注："), txtbz, false, 3);
    setFocusOrder({txtdjh, dtpdqrq, cbojbr, cbofhck, cboshck, txtzdr, txtbz});
    setButtons({cmdxz, cmdxg, cmdsc, cmdbgsz, cmddy, cmdbc, cmdtc});
}

void frmjxcgl_ckdbd::loadLists()
{
    m_fh->reload();
    m_sh->reload();
}

void frmjxcgl_ckdbd::showHeader(const DocHeader& h, QStringList* gone)
{
    if (!m_fh->chooseStored(h.more.value(kFrom).toLongLong())) *gone << QStringLiteral("发货仓库");
    if (!m_sh->chooseStored(h.more.value(kTo).toLongLong())) *gone << QStringLiteral("收货仓库");
}

// The same warehouse at both ends is allowed: the transfer nets to zero.
bool frmjxcgl_ckdbd::headerChecks()
{
    if (blank(cbofhck->currentText())) return refuse(QStringLiteral("请选择发货仓库"), cbofhck);
    if (blank(cboshck->currentText())) return refuse(QStringLiteral("请选择收货仓库"), cboshck);
    return true;
}

void frmjxcgl_ckdbd::fillHeader(DocHeader& h) const
{
    h.more.insert(kFrom, m_fh->chosenId());
    h.more.insert(kTo, m_sh->chosenId());
}

void frmjxcgl_ckdbd::printHeads(PrintRequest& r) const
{
    r.heads[0] = QStringLiteral("发货仓库:") + cbofhck->currentText().trimmed();
    r.heads[3] = QStringLiteral("收货仓库:") + cboshck->currentText().trimmed();
}
