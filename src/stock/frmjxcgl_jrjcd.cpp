#include "stock/frmjxcgl_jrjcd.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/formbits.h"
#include "core/numfmt.h"
#include "documents/idcombo.h"
#include "documents/partnerentry.h"
#include "editors/docbits.h"
#include "editors/dropdown.h"
#include "editors/lineeditor.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"
#include "posting/document.h"
#include "printing/printrequest.h"
#include "stock/stock.h"

using DocBits::num;
using DocBits::tag;

namespace {
StockDocKind lendKind()
{
    StockDocKind k = StockDocKind::priced(Stock::kLend, QStringLiteral("借入单"), QStringLiteral("借入明细"),
                                          &kLendLineEditor, &kLend, QStringLiteral("无借入借出表明细，无法保存!"),
                                          Stock::kLendRegister);
    k.form.totalCaption = QStringLiteral("合计金额：");
    k.form.askOnClose = false;  // the document closes without asking, saved or not
    return k;
}
}  // namespace

frmjxcgl_jrjcd::frmjxcgl_jrjcd(QWidget* parent) : StockDocForm(lendKind(), parent)
{
    Label7->setObjectName("lblbt");
    txtdwmc = FormBits::lineEdit(Frame1, "txtdwmc", 30);
    QWidget* partner = FormBits::pickRow(Frame1, txtdwmc, "cmddwmc", &cmddwmc);
    InputAids::install(txtdwmc, InputAids::SelectAll | InputAids::FocusColour);
    VSFlexGrid2 = new FlexGrid(this);
    VSFlexGrid2->setObjectName("VSFlexGrid2");
    VSFlexGrid2->resize(px(5505), px(2085));
    m_drop = new DropDown(txtdwmc, VSFlexGrid2, DropDownKind::partners(0), this);
    PartnerEntry::hideOnClicks(m_drop, this, Frame1);
    // A name typed over the choice is no longer that partner: the document names only the partner it shows.
    connect(m_drop, &DropDown::edited, this, [this] { DocBits::setTag(txtdwmc, QString()); });
    cbockmc = combo("cbockmc");
    m_ck = IdCombo::warehouses(cbockmc);
    cmbdjlx = combo("cmbdjlx");
    cmbdjlx->addItems(Stock::lendKinds());

    addHeader(0, 0, "lbldfdw", QStringLiteral("对方单位："), partner, true);
    addHeader(0, 1, "lblywrq", QStringLiteral("业务日期："), dtpdqrq, true);
    addHeader(0, 2, "lbldjh", QStringLiteral("单 据 号："), txtdjh);
    addHeader(1, 0, "lblckmc", QStringLiteral("仓库名称："), cbockmc, true);
    addHeader(1, 1, "lbldjlx", QStringLiteral("单据类型："), cmbdjlx);
    addHeader(2, 0, "lblbz", QStringLiteral("备    注："), txtbz, false, 3);
    // The handler and the maker stand under the lines, beside the total; the money boxes of the family do not.
    auto* foot = static_cast<QHBoxLayout*>(Fram->layout());
    foot->addWidget(FormBits::label(Fram, "lbljbr", QStringLiteral("经 办 人：")));
    foot->addWidget(cbojbr, 1);
    foot->addWidget(FormBits::requiredMark(Fram));
    foot->addWidget(FormBits::label(Fram, "lblzdr", QStringLiteral("制 单 人：")));
    foot->addWidget(txtzdr, 1);
    foot->addWidget(FormBits::requiredMark(Fram));
    setFocusOrder({txtdwmc, cmddwmc, dtpdqrq, txtdjh, cbockmc, cmbdjlx, txtbz, cbojbr, txtzdr, cmdxz});
    setButtons({cmdxz, cmdxg, cmdsc, cmdbgsz, cmddy, cmdbc, cmdtc});

    connect(cmbdjlx, &QComboBox::currentIndexChanged, this, &frmjxcgl_jrjcd::cmbdjlx_Click);
    connect(cmddwmc, &QPushButton::clicked, this, &frmjxcgl_jrjcd::cmddwmc_Click);
    cmbdjlx_Click();
}

void frmjxcgl_jrjcd::cmbdjlx_Click()
{
    const QString k = cmbdjlx->currentText();
    Label7->setText(k + QStringLiteral("单"));
    setWindowTitle(k + QStringLiteral("单"));
    Frame2->setTitle(k + QStringLiteral("明细"));
}

void frmjxcgl_jrjcd::cmddwmc_Click()
{
    PartnerEntry::pickInto(0, m_drop, txtdwmc, this);
}

qint64 frmjxcgl_jrjcd::partnerId() const
{
    return tag(txtdwmc).trimmed().toLongLong();
}

void frmjxcgl_jrjcd::loadLists()
{
    m_drop->init();
    m_ck->reload();
    cmbdjlx->setCurrentIndex(0);
    txthjje->setText(Fmt_Je(0));
}

void frmjxcgl_jrjcd::showHeader(const DocHeader& h, QStringList* gone)
{
    if (storedNames().partner.isEmpty()) {
        *gone << QStringLiteral("对方单位");
    } else {
        m_drop->setTextQuietly(storedNames().partner);
        DocBits::setTag(txtdwmc, QString::number(h.dwid));
    }
    m_drop->hide();
    if (!m_ck->chooseStored(h.ckid)) *gone << QStringLiteral("仓库");
    const int djlx = h.more.value(QStringLiteral("djlx")).toInt();
    cmbdjlx->setCurrentIndex(djlx >= 1 && djlx <= 4 ? djlx - 1 : 0);
}

bool frmjxcgl_jrjcd::leadingChecks()
{
    // The partner is the one chosen; the save tests again that it is still on file.
    if (blank(txtdwmc->text()) || partnerId() <= 0) return refuse(QStringLiteral("请选择对方单位！"));
    return true;
}

bool frmjxcgl_jrjcd::headerChecks()
{
    if (blank(cbockmc->currentText())) return refuse(QStringLiteral("请选择仓库"));
    return true;
}

void frmjxcgl_jrjcd::fillHeader(DocHeader& h) const
{
    h.dwid = partnerId();
    h.ckid = m_ck->chosenId();
    h.hjje = num(txthjje->text());
    h.more.insert(QStringLiteral("djlx"), cmbdjlx->currentIndex() + 1);
}

void frmjxcgl_jrjcd::partnerGone()
{
    m_drop->setTextQuietly(QString());
    DocBits::setTag(txtdwmc, QString());
    m_drop->hide();
}

void frmjxcgl_jrjcd::printHeads(PrintRequest& r) const
{
    const qint64 id = partnerId();
    r.check = [id] { return id > 0; };
    r.heads[0] = QStringLiteral("借货单位:") + txtdwmc->text().trimmed();
    r.heads[3] = QString();
    r.prepare = DocForm::partnerHeads(QStringLiteral("单位"), id);
}
