// The order form: its controls, the partner pick and the printout.
#include "documents/orderform.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "common/formbits.h"
#include "documents/idcombo.h"
#include "documents/partnerentry.h"
#include "editors/docbits.h"
#include "editors/dropdown.h"
#include "platform/datebox.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"
#include "printing/printrequest.h"

using DocBits::isNum;
using DocBits::tag;

namespace {
// A red round stamp with "已完成" across it, tilted as a hand stamps it.
QPixmap completionStamp()
{
    const int side = px(1300);
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor red(200, 30, 30, 220);
    p.translate(side / 2.0, side / 2.0);
    p.rotate(-18);
    p.setPen(QPen(red, side / 22.0));
    p.drawEllipse(QPointF(0, 0), side * 0.44, side * 0.44);
    p.setPen(QPen(red, side / 60.0));
    p.drawEllipse(QPointF(0, 0), side * 0.36, side * 0.36);
    QFont f(QStringLiteral("隶书"));
    f.setPixelSize(side / 4);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(-side / 2.0, -side / 6.0, side, side / 3.0), Qt::AlignCenter, QStringLiteral("已完成"));
    return pm;
}
}  // namespace

OrderForm::OrderForm(const OrderFormKind& kind, QWidget* parent) : DocForm(kind.form, parent), m_ok(kind)
{
    imgywc = new QLabel(this);
    imgywc->setObjectName("imgywc");
    imgywc->setPixmap(completionStamp());
    imgywc->hide();
    topRight()->addWidget(imgywc);

    txtdwmc = FormBits::lineEdit(Frame1, "txtdwmc", 50);
    QWidget* partner = FormBits::pickRow(Frame1, txtdwmc, "cmddwmc", &cmddwmc);
    dtpdqrq = new DateBox(Frame1);
    dtpdqrq->setObjectName("dtpdqrq");
    txtdjh = FormBits::lineEdit(Frame1, "txtdjh", 50);
    txtdjh->setAlignment(Qt::AlignCenter);
    txtjhdz = FormBits::lineEdit(Frame1, "txtjhdz", 149);
    txtlxr = FormBits::lineEdit(Frame1, "txtlxr", 20);
    txtbz = FormBits::lineEdit(Frame1, "txtbz", 149);
    txtlxfs = FormBits::lineEdit(Frame1, "txtlxfs", 30);
    addHeader(0, 0, "Label2", m_ok.partnerCaption, partner, true);
    addHeader(0, 1, "Label3", QStringLiteral("交货日期："), dtpdqrq);
    addHeader(0, 2, "Label4", QStringLiteral("单 据 号："), txtdjh, true);
    addHeader(1, 0, "Label5", QStringLiteral("交货地址："), txtjhdz, false, 2);
    addHeader(1, 2, "Label6", QStringLiteral("联系人："), txtlxr);
    addHeader(2, 0, "Label8", QStringLiteral("备 注："), txtbz, false, 2);
    addHeader(2, 2, "Label9", QStringLiteral("联系方式："), txtlxfs);

    // The strip under the lines holds the total, the handler and the maker; an order has no payment.
    for (QWidget* w : std::initializer_list<QWidget*>{txtyhhje, txtsfje, txtqkje}) w->hide();
    for (const char* name : {"Label15", "Label16", "Label17"}) Fram->findChild<QLabel*>(name)->hide();
    Fram->findChild<QLabel*>("Label14")->setText(QStringLiteral("合计金额："));
    auto* strip = qobject_cast<QHBoxLayout*>(Fram->layout());
    cbojbr = new QComboBox(Fram);
    cbojbr->setObjectName("cbojbr");
    txtzdr = FormBits::lineEdit(Fram, "txtzdr", 20);
    strip->addSpacing(px(300));
    strip->addWidget(FormBits::label(Fram, "Label10", QStringLiteral("经 办 人：")));
    strip->addWidget(cbojbr, 1);
    strip->addWidget(FormBits::requiredMark(Fram));
    strip->addSpacing(px(300));
    strip->addWidget(FormBits::label(Fram, "Label11", QStringLiteral("制 单 人：")));
    strip->addWidget(txtzdr, 1);
    m_jbr = IdCombo::employees(cbojbr);

    VSFlexGrid2 = new FlexGrid(this);
    VSFlexGrid2->setObjectName("VSFlexGrid2");
    VSFlexGrid2->resize(px(5505), px(2085));
    m_drop = new DropDown(txtdwmc, VSFlexGrid2, DropDownKind::partners(m_ok.partnerType), this);
    PartnerEntry::hideOnClicks(m_drop, this, Frame1);

    setButtons({cmdxz, cmdxg, cmdsc, cmdbgsz, cmddy, cmdbc, cmdtc});

    InputAids::install(txtdwmc, InputAids::SelectAll | InputAids::FocusColour);
    for (QLineEdit* e : {txtdjh, txtjhdz, txtlxr, txtlxfs, txtbz, txtzdr}) InputAids::install(e, InputAids::Text);
    setFocusOrder({txtdwmc, cmddwmc, dtpdqrq, txtdjh, txtjhdz, txtlxr, txtbz, txtlxfs, cbojbr, txtzdr, cmdxz});

    connect(cmddwmc, &QPushButton::clicked, this, &OrderForm::cmddwmc_Click);
    connect(cmddy, &QPushButton::clicked, this, &OrderForm::cmddy_Click);
    connectChange(cmdbc, [this] { cmdbc_Click(); });
}

QString OrderForm::referenceName(const QString& field) const
{
    return field == QLatin1String("dwid") ? m_ok.partnerNoun : DocForm::referenceName(field);
}

// The dialog pick brings the partner's contact, mobile and delivery address with it, empty ones included.
void OrderForm::cmddwmc_Click()
{
    if (const auto partner = PartnerEntry::pickInto(m_ok.partnerType, m_drop, txtdwmc, this)) {
        txtlxr->setText(partner->contact);
        txtlxfs->setText(partner->mobile);
        txtjhdz->setText(partner->address);
    }
}

Found OrderForm::partnerOnFile() const
{
    return PartnerEntry::onFile(m_ok.partnerType, txtdwmc);
}

void OrderForm::cmddy_Click()
{
    PrintRequest req = PrintRequest::forDocument(m_kind.formName, txtzdr->text().trimmed(),
                                                 cbojbr->currentText().trimmed(), m_ok.signature);
    req.check = [this] { return isNum(tag(txtdwmc).trimmed()); };
    req.heads[0] = m_ok.partnerNoun + QStringLiteral(":") + txtdwmc->text().trimmed();
    req.heads[2] = QStringLiteral("单据号:") + txtdjh->text().trimmed();
    req.heads[3] = QStringLiteral("交货地址:") + txtjhdz->text() + QStringLiteral("  联系人:") + txtlxr->text() +
                   QStringLiteral("  单位电话:") + txtlxfs->text();
    req.heads[5] = QStringLiteral("开单日期:") + dtpdqrq->date().toString(QStringLiteral("yyyy-MM-dd"));
    PrintRequest_Run(VSFlexGrid1, req);
}
