#include "stock/frmjxcgl_qtcrkd.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/frmgridset.h"
#include "documents/fjfy.h"
#include "documents/idcombo.h"
#include "editors/docbits.h"
#include "editors/lineeditor.h"
#include "posting/document.h"
#include "printing/printrequest.h"
#include "stock/stock.h"

namespace {
const QString kCaption = QStringLiteral("其它出入库单");

StockDocKind inOutKind()
{
    return StockDocKind::priced(Stock::kInOut, kCaption, QStringLiteral("出/入库明细"), &kInOutLineEditor, &kOtherInOut,
                                QStringLiteral("无其它出入库明细，无法保存!"), Stock::kInOutRegister);
}
}  // namespace

frmjxcgl_qtcrkd::frmjxcgl_qtcrkd(QWidget* parent) : StockDocForm(inOutKind(), parent)
{
    Label7->setObjectName("lblbt");
    cbolx = combo("cbolx");
    cbockmc = combo("cbockmc");
    m_lx = IdCombo::inOutTypes(cbolx);
    m_ck = IdCombo::warehouses(cbockmc);

    addHeader(0, 0, "lbldjh", QStringLiteral("单 据 号："), txtdjh, true);
    addHeader(0, 1, "lblywrq", QStringLiteral("业务日期："), dtpdqrq);
    addHeader(0, 2, "lbllx", QStringLiteral("出/入库类型："), cbolx, true);
    addHeader(1, 0, "lblckmc", QStringLiteral("仓库名称："), cbockmc, true);
    addHeader(1, 1, "lbljbr", QStringLiteral("经 办 人："), cbojbr, true);
    addHeader(1, 2, "lblzdr", QStringLiteral("制 单 人："), txtzdr, true);
    addHeader(2, 0, "lblbz", QStringLiteral("备 注："), txtbz, false, 3);
    txtbz->setMaxLength(149);
    setFocusOrder({txtdjh, dtpdqrq, cbolx, cbockmc, cbojbr, txtzdr, txtbz});
    setButtons({cmdxz, cmdxg, cmdsc, cmdbgsz, cmddy, cmdbc, cmdtc});

    connect(cbolx, &QComboBox::currentIndexChanged, this, &frmjxcgl_qtcrkd::cbolx_Click);
    cmdbgsz->disconnect(this);
    connect(cmdbgsz, &QPushButton::clicked, this, &frmjxcgl_qtcrkd::cmdbgsz_Click);
}

void frmjxcgl_qtcrkd::cbolx_Click()
{
    const int i = cbolx->currentIndex();
    // Also raised while the list is filled, before the item's id is listed.
    if (i < 0 || size_t(i) >= m_lx->ids().size() || m_lx->ids()[size_t(i)] == 0) return;
    Label7->setText(cbolx->currentText());
    setWindowTitle(cbolx->currentText());
}

void frmjxcgl_qtcrkd::cmdbgsz_Click()
{
    if (!GridSet_Edit(this, m_kind.formName, QStringLiteral("VSFlexGrid1"))) return;
    // A new document starts afresh under a new number, so the fees staged under the old one go with its lines.
    if (Editbz == QLatin1String("Add")) Fjfy::clear();
    Label7->setText(kCaption);
    setWindowTitle(kCaption);
    txthjje->clear();
    Form_Load();
}

void frmjxcgl_qtcrkd::loadLists()
{
    m_lx->reload();
    m_ck->reload();
}

void frmjxcgl_qtcrkd::showHeader(const DocHeader& h, QStringList* gone)
{
    if (!m_ck->chooseStored(h.ckid)) *gone << QStringLiteral("仓库");
    if (!m_lx->chooseStored(h.more.value(QStringLiteral("lxid")).toLongLong())) *gone << QStringLiteral("出/入库类型");
}

bool frmjxcgl_qtcrkd::headerChecks()
{
    if (blank(cbockmc->currentText())) return refuse(QStringLiteral("请选择仓库"), cbockmc);
    if (blank(cbolx->currentText())) return refuse(QStringLiteral("请选择出/入库类型"), cbolx);
    return true;
}

void frmjxcgl_qtcrkd::fillHeader(DocHeader& h) const
{
    h.ckid = m_ck->chosenId();
    h.more.insert(QStringLiteral("lxid"), m_lx->chosenId());
    h.hjje = DocBits::num(txthjje->text());
}

void frmjxcgl_qtcrkd::printHeads(PrintRequest& r) const
{
    r.heads[0] = QString();
    r.heads[3] = QStringLiteral("仓库名称：") + cbockmc->currentText();
}
