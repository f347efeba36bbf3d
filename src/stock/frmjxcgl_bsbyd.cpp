#include "stock/frmjxcgl_bsbyd.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "documents/idcombo.h"
#include "editors/lineeditor.h"
#include "posting/document.h"
#include "printing/printrequest.h"
#include "stock/stock.h"

namespace {
StockDocKind lossKind()
{
    StockDocKind k =
        StockDocKind::quantities(Stock::kLoss, QStringLiteral("报损单"), QStringLiteral("报损明细"), &kLossLineEditor,
                                 &kLossOverage, QStringLiteral("无报损报溢明细，无法保存!"), Stock::kLossRegister);
    k.form.fixedSize = true;
    k.form.tabOrder = {"txtdjh",  "dtpdqrq", "cbodjlx", "cbockmc", "cbojbr", "txtzdr",  "txtbz",   "cmdxzsp",
                       "cmdxgsp", "cmdscsp", "cmddy",   "cmdbc",   "cmdtc",  "txtfjfy", "cmdfjfy", "VSFlexGrid1"};
    return k;
}
const QString kLoss = QStringLiteral("报损");
}  // namespace

frmjxcgl_bsbyd::frmjxcgl_bsbyd(QWidget* parent) : StockDocForm(lossKind(), parent)
{
    Label7->setObjectName("lblTitle");
    cmdxz->setObjectName("cmdxzsp");
    cmdxg->setObjectName("cmdxgsp");
    cmdsc->setObjectName("cmdscsp");
    cmdbgsz->hide();  // this document has no layout button

    cbodjlx = combo("cbodjlx");
    cbodjlx->addItems({kLoss, QStringLiteral("报溢")});
    cbockmc = combo("cbockmc");
    m_ck = IdCombo::warehouses(cbockmc);

    addHeader(0, 0, "lbldjh", QStringLiteral("单 据 号："), txtdjh, true);
    addHeader(0, 1, "lblywrq", QStringLiteral("业务日期："), dtpdqrq);
    addHeader(0, 2, "Label2", QStringLiteral("单据类型："), cbodjlx);
    addHeader(1, 0, "lblckmc", QStringLiteral("仓库名称："), cbockmc, true);
    addHeader(1, 1, "lbljbr", QStringLiteral("经 办 人："), cbojbr, true);
    addHeader(1, 2, "lblzdr", QStringLiteral("制 单 人："), txtzdr, true);
    addHeader(2, 0, "lblbz", QStringLiteral("备    注："), txtbz, false, 3);
    setButtons({cmdxz, cmdxg, cmdsc, cmddy, cmdbc, cmdtc});
    applyTabOrder();

    connect(cbodjlx, &QComboBox::currentIndexChanged, this, &frmjxcgl_bsbyd::cbodjlx_Click);
    cbodjlx_Click();
}

void frmjxcgl_bsbyd::cbodjlx_Click()
{
    const bool loss = cbodjlx->currentText() == kLoss;
    Frame2->setTitle(loss ? QStringLiteral("报损明细") : QStringLiteral("报溢明细"));
    Label7->setText(loss ? QStringLiteral("报 损 单") : QStringLiteral("报 溢 单"));
    setWindowTitle(loss ? QStringLiteral("报损单") : QStringLiteral("报溢单"));
}

void frmjxcgl_bsbyd::loadLists()
{
    m_ck->reload();
    cbodjlx->setCurrentIndex(0);
}

void frmjxcgl_bsbyd::showHeader(const DocHeader& h, QStringList* gone)
{
    if (!m_ck->chooseStored(h.ckid)) *gone << QStringLiteral("仓库");
    cbodjlx->setCurrentIndex(h.more.value(QStringLiteral("djlx")).toInt() == 0 ? 0 : 1);
}

bool frmjxcgl_bsbyd::headerChecks()
{
    if (blank(cbockmc->currentText())) return refuse(QStringLiteral("请选择仓库"), cbockmc);
    return true;
}

void frmjxcgl_bsbyd::fillHeader(DocHeader& h) const
{
    h.ckid = m_ck->chosenId();
    h.more.insert(QStringLiteral("djlx"), cbodjlx->currentText() == kLoss ? 0 : 1);
}

void frmjxcgl_bsbyd::printHeads(PrintRequest& r) const
{
    r.heads[0] = QString();
    r.heads[3] = cbodjlx->currentText() + QStringLiteral("仓库：") + cbockmc->currentText();
}
