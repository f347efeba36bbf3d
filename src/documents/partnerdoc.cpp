// The partner document form: its controls, and the commands that do not store the document.
#include "documents/partnerdoc.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/formbits.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "documents/fjfy.h"
#include "documents/idcombo.h"
#include "documents/partnerentry.h"
#include "editors/docbits.h"
#include "editors/dropdown.h"
#include "platform/datebox.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "posting/document.h"
#include "printing/printrequest.h"

using DocBits::isNum;
using DocBits::setTag;
using DocBits::tag;

std::vector<LineColumn> partnerDocLines()
{
    return goodsLineColumns({{"yrdjh", LineColumn::Yrdjh}, {"yrdhbid", LineColumn::Yrdhbid, LineColumn::Id}});
}

QStringList partnerDocLocated()
{
    return {"spid", "sl", "dj", "je", "yrdhbid"};
}

PartnerDocForm::PartnerDocForm(const PartnerDocKind& kind, QWidget* parent) : DocForm(kind.form, parent), m_pk(kind)
{
    txtfjfy = FormBits::lineEdit(this, "txtfjfy", 50);
    txtfjfy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FormBits::displayOnly(txtfjfy);
    txtfjfy->setFixedWidth(px(1500));
    cmdfjfy = FormBits::button(this, "cmdfjfy", QStringLiteral(">>"));
    cmdfjfy->setFixedWidth(px(400));
    topRight()->addWidget(FormBits::label(this, "Label13", QStringLiteral("附加费用(现金)：")));
    topRight()->addWidget(txtfjfy);
    topRight()->addWidget(cmdfjfy);

    txtdwmc = FormBits::lineEdit(Frame1, "txtdwmc", 50);
    cmddwmc = FormBits::button(Frame1, "cmddwmc", QStringLiteral(">"));
    cmddwmc->setFixedWidth(px(300));
    auto* partner = new QWidget(Frame1);
    auto* pl = new QHBoxLayout(partner);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(0);
    pl->addWidget(txtdwmc, 1);
    pl->addWidget(cmddwmc);
    dtpdqrq = new DateBox(Frame1);
    dtpdqrq->setObjectName("dtpdqrq");
    txtdjh = FormBits::lineEdit(Frame1, "txtdjh", 50);
    txtdjh->setAlignment(Qt::AlignCenter);
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(Frame1);
        c->setObjectName(name);
        return c;
    };
    cbockmc = combo("cbockmc");
    cboyhzh = combo("cboyhzh");
    cbojbr = combo("cbojbr");
    txtbz = FormBits::lineEdit(Frame1, "txtbz", 149);
    txtzdr = FormBits::lineEdit(Frame1, "txtzdr", 25);
    addHeader(0, 0, "Label1", m_pk.partnerCaption, partner, true);
    addHeader(0, 1, "Label2", m_pk.dateCaption, dtpdqrq);
    addHeader(0, 2, "Label3", QStringLiteral("单 据 号："), txtdjh);
    addHeader(1, 0, "Label4", m_pk.warehouseCaption, cbockmc, true);
    addHeader(1, 1, "Label5", m_pk.accountCaption, cboyhzh);
    addHeader(1, 2, "Label6", QStringLiteral("经 办 人："), cbojbr, true);
    addHeader(2, 0, "Label8", QStringLiteral("备 注："), txtbz, false, 2);
    addHeader(2, 2, "Label9", QStringLiteral("制 单 人："), txtzdr);

    m_ck = IdCombo::warehouses(cbockmc);
    m_yhzh = IdCombo::accounts(cboyhzh);
    m_jbr = IdCombo::employees(cbojbr);

    VSFlexGrid2 = new FlexGrid(this);
    VSFlexGrid2->setObjectName("VSFlexGrid2");
    VSFlexGrid2->resize(px(5505), px(2085));
    DropDownKind partners = DropDownKind::partners(m_pk.partnerType);
    partners.skipAfterDialog = m_pk.partnerSkipAfterDialog;
    m_drop = new DropDown(txtdwmc, VSFlexGrid2, partners, this);
    PartnerEntry::hideOnClicks(m_drop, this, Frame1);

    QList<QPushButton*> buttons{cmdxz, cmdxg, cmdsc};
    if (!m_pk.picker.formName.isEmpty()) {
        cmdyrdhd = makeButton("cmdyrdhd", QStringLiteral("引入定货单"));
        buttons << cmdyrdhd;
    }
    cmdqz = makeButton("cmdqz", QStringLiteral("清帐(&C)"));
    if (!m_pk.counter) buttons << cmdqz;
    buttons << cmdbgsz << cmddy << cmdbc << cmdtc;
    setButtons(buttons);
    if (m_pk.counter) {
        txtdwmc->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{cmddwmc, cmdqz, txtfjfy, cmdfjfy, findChild<QWidget*>("Label13")})
            w->hide();
        cmdqz->setEnabled(false);
        cmdfjfy->setEnabled(false);
    }

    InputAids::install(txtdwmc, InputAids::SelectAll | InputAids::FocusColour);
    for (QLineEdit* e : {txtdjh, txtbz, txtzdr}) InputAids::install(e, InputAids::Text);
    if (!applyTabOrder()) {
        // The header, the amounts, the buttons left to right; the partner list, the fees and the lines after them.
        QList<QWidget*> order{txtdwmc, cmddwmc, dtpdqrq, txtdjh, cbockmc, cboyhzh, cbojbr, txtbz, txtzdr, txtyhhje,
                              txtsfje, txtqkje};
        for (QPushButton* b : buttons) order << b;
        order << VSFlexGrid2 << txtfjfy << cmdfjfy << VSFlexGrid1 << txthjje;
        setFocusOrder(order);
    }

    connect(cmddwmc, &QPushButton::clicked, this, &PartnerDocForm::cmddwmc_Click);
    connect(cmdfjfy, &QPushButton::clicked, this, &PartnerDocForm::cmdfjfy_Click);
    if (cmdyrdhd) connect(cmdyrdhd, &QPushButton::clicked, this, &PartnerDocForm::cmdyrdhd_Click);
    connectChange(cmdqz, [this] { cmdqz_Click(); });
    connect(cmddy, &QPushButton::clicked, this, &PartnerDocForm::cmddy_Click);
    connectChange(cmdbc, [this] { cmdbc_Click(); });
}

QString PartnerDocForm::referenceName(const QString& field) const
{
    if (field == QLatin1String("dwid")) return m_pk.partnerNoun;
    if (field == QLatin1String("ckid")) return captionName(m_pk.warehouseCaption);
    if (field == QLatin1String("yhzhid")) return captionName(m_pk.accountCaption);
    return DocForm::referenceName(field);
}

void PartnerDocForm::viewOnly()
{
    DocForm::viewOnly();
    cmdqz->setEnabled(false);
}

void PartnerDocForm::cmddwmc_Click()
{
    PartnerEntry::pickInto(m_pk.partnerType, m_drop, txtdwmc, this);
}

void PartnerDocForm::cmdfjfy_Click()
{
    if (const auto total = Fjfy::run(this, tag(txtdjh))) txtfjfy->setText(Fmt_Je(-*total));
}

Found PartnerDocForm::partnerOnFile() const
{
    return PartnerEntry::onFile(m_pk.partnerType, txtdwmc);
}

void PartnerDocForm::chooseHandler(qint64 id)
{
    if (!m_jbr->chooseId(id)) setTag(cbojbr, QString::number(id));
}

void PartnerDocForm::cmdyrdhd_Click()
{
    const QString noun = m_pk.partnerNoun;
    if (txtdwmc->text().trimmed().isEmpty()) return MsgBox::info("请选择" + noun + "！", this);
    if (const Found f = partnerOnFile(); f != Found::Yes) {
        if (f == Found::Failed) return void(checkFailed());
        return MsgBox::info("该" + noun + "已被删除，请重新选择" + noun + "！", this);
    }
    WindowReads reads;
    OrderPicker picker(m_pk.picker, this);
    picker.Form_Load(txtdwmc->text(), tag(txtdwmc));
    if (!reads.run(&picker)) return;
    if (picker.sfyrdhd) {
        // An order whose lines are on the grid already would be counted twice as received or delivered.
        const int orderCol = DocBits::keyCol(VSFlexGrid1, QStringLiteral("yrdhbid"));
        for (int r = 1; orderCol >= 0 && r < VSFlexGrid1->Rows(); ++r)
            if (VSFlexGrid1->TextMatrix(r, orderCol).trimmed() == QString::number(picker.dhbid)) {
                MsgBox::info(QStringLiteral("该定货单已经引入，不能重复引入！"), this);
                linesTotal();
                return;
            }
        // The order's open quantities at its prices; lines whose goods are gone, or that have nothing open, stay
        // behind.
        RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT dhb_mx.spid, dhb_mx.sl, dhb_mx.shsl, dhb_mx.dj, dhb_mx.bz, "
                                                 "dhb_mx.dhbid, dhb.djh, dhb.jbrid FROM (dhb INNER JOIN dhb_mx ON "
                                                 "dhb.id = dhb_mx.dhbid) INNER JOIN spxxb ON dhb_mx.spid = spxxb.id "
                                                 "WHERE dhb_mx.dhbid = ? ORDER BY dhb_mx.id"),
                                  {picker.dhbid});
        if (!rs) return void(checkFailed());
        std::vector<DocLine> lines;
        qint64 handler = -1;
        for (; rs && !rs->eof(); rs->moveNext()) {
            const double open = rs->num("sl") - rs->num("shsl");
            if (CompareNum(open, 0, lc::xsws) <= 0) continue;
            handler = rs->integer("jbrid");
            DocLine& l = lines.emplace_back();
            l.spid = rs->integer("spid");
            l.sl = open;
            l.dj = rs->num("dj");
            l.je = l.sl * l.dj;
            l.bz = rs->str("bz");
            l.yrdjh = rs->str("djh");
            l.yrdhbid = rs->integer("dhbid");
        }
        showLines(lines);
        if (handler >= 0) chooseHandler(handler);
    }
    linesTotal();
}

void PartnerDocForm::cmddy_Click()
{
    const QString noun = m_pk.partnerNoun;
    PrintRequest req = PrintRequest::forDocument(m_kind.formName, txtzdr->text().trimmed(),
                                                 cbojbr->currentText().trimmed(), m_pk.signature);
    req.check = [this] { return isNum(tag(txtdwmc).trimmed()); };
    req.heads[0] = noun + ':' + txtdwmc->text().trimmed();
    req.heads[2] = QStringLiteral("单据号:") + txtdjh->text().trimmed();
    req.heads[3] = QString();
    req.heads[5] = QStringLiteral("开单日期:") + dtpdqrq->date().toString(QStringLiteral("yyyy-MM-dd"));
    req.prepare = partnerHeads(noun, tag(txtdwmc).trimmed().toLongLong());
    PrintRequest_Run(VSFlexGrid1, req);
}
