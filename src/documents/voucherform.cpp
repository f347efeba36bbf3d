// The voucher form: its controls, the partner entry and the commands that do not store the voucher.
#include "documents/voucherform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "common/formbits.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "documents/idcombo.h"
#include "documents/partnerentry.h"
#include "editors/docbits.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"
#include "platform/modal.h"
#include "posting/voucherdoc.h"
#include "printing/printrequest.h"

using DocBits::isNum;
using DocBits::setTag;
using DocBits::tag;

VoucherForm::VoucherForm(VoucherFormKind kind, QWidget* parent) : DocForm(kind.form, parent), m_vk(std::move(kind))
{
    Label7->setText(m_vk.title);
    txtdwmc = FormBits::lineEdit(Frame1, "txtdwmc", 50);
    QWidget* partner = FormBits::pickRow(Frame1, txtdwmc, "cmddwmc", &cmddwmc);
    dtpdqrq = dateBox("dtpdqrq");
    txtdjh = numberBox("txtdjh");
    cboyhzh = new QComboBox(Frame1);
    cboyhzh->setObjectName("cboyhzh");
    txtbz = FormBits::lineEdit(Frame1, "txtbz", 149);
    addHeader(0, 0, "Label1", m_vk.partnerLabel, partner, true);
    addHeader(0, 1, "Label2", m_vk.dateLabel, dtpdqrq);
    addHeader(0, 2, "Label3", QStringLiteral("单 据 号："), txtdjh, true);
    addHeader(1, 0, "Label4", m_vk.accountLabel, cboyhzh, true);
    addHeader(1, 1, "Label5", QStringLiteral("备 注："), txtbz, false, 2);
    Frame1->installEventFilter(this);

    // Under the documents: the filter and the automatic allocation, then amount, handler and maker.
    auto* under = new QWidget(Frame2);
    auto* ul = new QGridLayout(under);
    ul->setContentsMargins(0, 0, 0, 0);
    chkqk = new QCheckBox(QStringLiteral("只显示欠款不为0单据"), under);
    chkqk->setObjectName("chkqk");
    chkqk->setChecked(true);
    cmdfp = FormBits::button(under, "cmdfp", QStringLiteral("自动分配金额"));
    txtbcfkje = FormBits::lineEdit(under, "txtbcfkje", 50);
    txtbcfkje->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbojbr = new QComboBox(under);
    cbojbr->setObjectName("cbojbr");
    txtzdr = FormBits::lineEdit(under, "txtzdr", 50);
    auto* filter = new QHBoxLayout;
    filter->addStretch();
    filter->addWidget(chkqk);
    filter->addWidget(cmdfp);
    ul->addLayout(filter, 0, 0, 1, 9);
    const std::pair<const char*, QString> captions[] = {
        {"Label6", m_vk.amountLabel}, {"Label8", QStringLiteral("经办人：")}, {"Label9", QStringLiteral("制单人：")}};
    QWidget* boxes[] = {txtbcfkje, cbojbr, txtzdr};
    for (int i = 0; i < 3; ++i) {
        ul->addWidget(FormBits::label(under, captions[i].first, captions[i].second), 1, i * 3);
        ul->addWidget(boxes[i], 1, i * 3 + 1);
        if (i > 0) ul->addWidget(FormBits::requiredMark(under), 1, i * 3 + 2);
        ul->setColumnStretch(i * 3 + 1, 1);
    }
    Frame2->layout()->addWidget(under);

    cmdckdj = makeButton("cmdckdj", QStringLiteral("查看单据(&V)"));
    cmdxgje = makeButton("cmdxgje", QStringLiteral("修改单据金额(&E)"));
    setButtons({cmdckdj, cmdxgje, nullptr, cmddy, cmdbc, cmdtc});

    m_yhzh = IdCombo::accounts(cboyhzh);
    m_jbr = IdCombo::employees(cbojbr);
    VSFlexGrid2 = new FlexGrid(this);
    VSFlexGrid2->setObjectName("VSFlexGrid2");
    VSFlexGrid2->resize(px(5505), px(2085));
    m_drop = new DropDown(txtdwmc, VSFlexGrid2, m_vk.dropDown, this);

    // No box of the voucher moves on with Enter: it passes the amount's key filter and does nothing further.
    for (QLineEdit* e : {txtdwmc, txtdjh, txtbz, txtzdr})
        InputAids::install(e, InputAids::SelectAll | InputAids::FocusColour);
    InputAids::install(txtbcfkje, InputAids::Numeric | InputAids::SelectAll | InputAids::FocusColour);
    txtbcfkje->installEventFilter(this);
    if (!applyTabOrder()) {
        setFocusOrder({txtdwmc, cmddwmc, dtpdqrq, txtdjh, cboyhzh, txtbz, chkqk, cmdfp, txtbcfkje, cbojbr, txtzdr,
                       cmdckdj, VSFlexGrid1});
        setTabOrder(cmdtc, VSFlexGrid1);
    }

    connect(m_drop, &DropDown::edited, this, [this] { partnerChanged(); });
    connect(m_drop, &DropDown::picked, this, [this] { partnerChanged(true); });
    connect(cmddwmc, &QPushButton::clicked, this, &VoucherForm::cmddwmc_Click);
    connect(chkqk, &QCheckBox::clicked, this, &VoucherForm::chkqk_Click);
    connect(cmdfp, &QPushButton::clicked, this, &VoucherForm::cmdfp_Click);
    connect(cmdxgje, &QPushButton::clicked, this, &VoucherForm::cmdxgje_Click);
    connect(cmdckdj, &QPushButton::clicked, this, &VoucherForm::cmdckdj_Click);
    connect(cmddy, &QPushButton::clicked, this, &VoucherForm::cmddy_Click);
    connectChange(cmdbc, [this] { cmdbc_Click(); });
    connect(VSFlexGrid1, &FlexGrid::DblClick, this, [this] {
        if (cmdxgje->isEnabled()) cmdxgje_Click();
    });
}

void VoucherForm::mousePressEvent(QMouseEvent* e)
{
    m_drop->hide();
    DocForm::mousePressEvent(e);
}

bool VoucherForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == Frame1 && e->type() == QEvent::MouseButtonPress) m_drop->hide();
    double v = 0;
    if (o == txtbcfkje && e->type() == QEvent::FocusOut && isNum(txtbcfkje->text(), &v)) txtbcfkje->setText(Fmt_Je(v));
    return DocForm::eventFilter(o, e);
}

void VoucherForm::viewOnly()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdbc, cmdxgje, cmdfp, chkqk}) w->setEnabled(false);
    cmddy->setEnabled(true);
}

int VoucherForm::column(const QString& key) const
{
    return DocBits::keyCol(VSFlexGrid1, key);
}

// ---- the partner ----

Found VoucherForm::partnerOnFile() const
{
    return PartnerEntry::onFile(m_vk.partnerType, txtdwmc);
}

// Every change of the partner box: while its text and Tag name a partner of the kind, the grid lists that
// partner's documents; otherwise the grid and the amount are cleared. A partner picked whose documents could not
// be read is said so, never shown as owing nothing.
void VoucherForm::partnerChanged(bool picked)
{
    const Found f = partnerOnFile();
    if (f == Found::Yes && fillOpen(tag(txtdwmc).trimmed().toLongLong())) return;
    VSFlexGrid1->setRows(1);
    txtbcfkje->setText(Fmt_Je(0));
    if (f != Found::No && picked) checkFailed();
}

void VoucherForm::cmddwmc_Click()
{
    qint64 id = 0;
    QString name;
    const bool chosen = m_vk.pick && m_vk.pick(this, &id, &name);
    m_drop->dialogClosed();
    if (chosen) {
        m_drop->setTextQuietly(name);
        setTag(txtdwmc, QString::number(id));
        partnerChanged(true);
    }
}

void VoucherForm::chkqk_Click()
{
    if (!isNum(tag(txtdwmc).trimmed())) return;
    const Found f = partnerOnFile();
    if (f == Found::Yes && fillOpen(tag(txtdwmc).trimmed().toLongLong())) return;
    VSFlexGrid1->setRows(1);
    if (f != Found::No) checkFailed();
}

// ---- the allocation ----

// The amount nets as much of the returns as the documents owed can take besides it, then goes to the documents
// owed in grid order, each up to its open amount; a negative amount the other way round. So it is placed whole
// whenever the open documents can take it, and what stays over is only what exceeds everything open of its sign.
// Every row's allocation is written anew, so that the column always adds up to what was placed.
void VoucherForm::cmdfp_Click()
{
    const int je = lc::jews, w = column(QStringLiteral("wfje")), b = column(m_vk.settledKey);
    double amount = 0;
    if (w < 0 || b < 0 || !isNum(txtbcfkje->text(), &amount) || IsZero(amount, je)) return;
    FlexGrid* g = VSFlexGrid1;
    std::vector<double> open(size_t(g->Rows()), 0.0);
    std::vector<bool> listed(size_t(g->Rows()), false);
    double owed = 0, returned = 0;  // the open amounts of each sign, the returns' as a positive figure
    for (int r = 1; r < g->Rows(); ++r) {
        double x = 0;
        if (!isNum(g->TextMatrix(r, w), &x)) continue;
        listed[size_t(r)] = true;
        open[size_t(r)] = RoundTo(x, je);
        (x >= 0 ? owed : returned) += std::fabs(open[size_t(r)]);
    }
    amount = RoundTo(amount, je);
    const double netted = amount > 0 ? std::clamp(RoundTo(owed - amount, je), 0.0, returned)
                                     : std::clamp(RoundTo(returned + amount, je), 0.0, owed);
    double toOwed = amount > 0 ? amount + netted : netted;
    double toReturns = amount > 0 ? netted : netted - amount;
    for (int r = 1; r < g->Rows(); ++r) {
        if (!listed[size_t(r)]) continue;
        const double x = open[size_t(r)];
        double& rest = x >= 0 ? toOwed : toReturns;
        const double put = std::min(std::fabs(x), rest);
        rest = RoundTo(rest - put, je);
        g->setTextMatrix(r, b, Fmt_Je((x >= 0 ? put : -put) + 0.0));
    }
}

void VoucherForm::cmdxgje_Click()
{
    if (VSFlexGrid1->Rows() <= 1 || column(m_vk.settledKey) < 0) return;
    VoucherLineDialog dlg(m_vk, VSFlexGrid1, this);
    Modal::run(&dlg);
}

void VoucherForm::cmdckdj_Click()
{
    FlexGrid* g = VSFlexGrid1;
    const int r = g->Row(), t = column(QStringLiteral("djlx")), id = column(QLatin1String(m_vk.doc->voucher->docKey));
    if (g->Rows() <= 1 || r < 1 || t < 0 || id < 0 || !m_vk.view) return;
    bool okType = false, okId = false;
    const int djlx = g->TextMatrix(r, t).trimmed().toInt(&okType);
    const qint64 doc = g->TextMatrix(r, id).trimmed().toLongLong(&okId);
    if (okType && okId) m_vk.view(this, djlx, doc);
}

void VoucherForm::cmddy_Click()
{
    PrintRequest_Run(VSFlexGrid1, partnerPrint(m_kind.formName, m_vk.partnerPrintLabel, txtdwmc,
                                               txtdjh->text().trimmed(), dtpdqrq->date(), txtzdr->text().trimmed(),
                                               cbojbr->currentText().trimmed(), m_vk.signature));
}

// ---- the dialog of one row's amount ----

VoucherLineDialog::VoucherLineDialog(const VoucherFormKind& kind, FlexGrid* grid, QWidget* parent)
    : QDialog(parent), m_grid(grid), m_row(grid->Row()), m_col(DocBits::keyCol(grid, kind.settledKey))
{
    setObjectName(kind.lineDialogName);
    setWindowTitle(kind.lineDialogTitle);
    txtdjh = FormBits::lineEdit(this, "txtdjh", 50);
    txtdjh->setReadOnly(true);
    txtje = FormBits::lineEdit(this, "txtje", 50);
    txtje->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdqd = FormBits::button(this, "cmdqd", QStringLiteral("确定(&O)"));
    cmdtc = FormBits::button(this, "cmdtc", QStringLiteral("退出(&X)"));
    auto* l = new QGridLayout(this);
    l->addWidget(FormBits::label(this, "Label1", QStringLiteral("单 据 号：")), 0, 0);
    l->addWidget(txtdjh, 0, 1, 1, 2);
    l->addWidget(FormBits::label(this, "Label2", kind.amountLabel), 1, 0);
    l->addWidget(txtje, 1, 1, 1, 2);
    l->addWidget(cmdqd, 2, 1);
    l->addWidget(cmdtc, 2, 2);
    // Enter confirms; when the amount is no number, it moves on as Tab does.
    InputAids::install(txtje, InputAids::Numeric | InputAids::SelectAll | InputAids::FocusColour);
    txtje->installEventFilter(this);

    const int r = m_row >= 1 ? m_row : 1;
    m_row = r;
    const int d = DocBits::keyCol(grid, QStringLiteral("djh")), id = DocBits::keyCol(grid, QLatin1String(kind.doc->voucher->docKey));
    if (d >= 0) txtdjh->setText(grid->TextMatrix(r, d));
    if (id >= 0) setTag(txtdjh, grid->TextMatrix(r, id));
    double v = 0;
    txtje->setText(m_col >= 0 && isNum(grid->TextMatrix(r, m_col), &v) ? Fmt_Je(v) : grid->TextMatrix(r, m_col));
    connect(cmdqd, &QPushButton::clicked, this, &VoucherLineDialog::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &QDialog::reject);
}

void VoucherLineDialog::cmdqd_Click()
{
    double v = 0;
    if (!isNum(txtje->text(), &v)) return;
    if (m_col >= 0) m_grid->setTextMatrix(m_row, m_col, Fmt_Je(v));
    accept();
}

bool VoucherLineDialog::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtje && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (isNum(txtje->text())) {
                cmdqd_Click();
            } else {
                focusNextChild();
            }
            return true;
        }
    }
    double v = 0;
    if (o == txtje && e->type() == QEvent::FocusOut && isNum(txtje->text(), &v)) txtje->setText(Fmt_Je(v));
    return QDialog::eventFilter(o, e);
}
