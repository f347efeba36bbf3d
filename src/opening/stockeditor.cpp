// The opening stock editor.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/formbits.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "documents/idcombo.h"
#include "editors/docbits.h"
#include "editors/dropdown.h"
#include "editors/goodsbox.h"
#include "opening/openingeditors.h"
#include "opening/openingpost.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"
#include "platform/msgbox.h"

using DocBits::isNum;
using DocBits::num;
using DocBits::setTag;
using DocBits::tag;

namespace {
EditorKind stockKind()
{
    EditorKind k;
    k.table = QStringLiteral("qckcb");
    k.editRight = Rights::OpeningEdit;
    Opening::withoutRecord(
        k, {{QStringLiteral("商品"), QStringLiteral("spxxb.id IS NULL")},
            {QStringLiteral("仓库"), QStringLiteral("ckglb.id IS NULL")},
            {QStringLiteral("商品类别"), QStringLiteral("spxxb.id IS NOT NULL AND spxxb_lb.nkey IS NULL")}});
    k.goneAtLoad = QStringLiteral("操作有误，请关闭后重新操作！");
    // Inner joins: an entry whose goods item, category or warehouse is gone does not open.
    k.loadQuery = QStringLiteral(
        "SELECT spxxb.spbh, spxxb.spmc, spxxb.ggxh, spxxb.spdw, qckcb.*, ckglb.ckbh, ckglb.ckmc, spxxb_lb.ntext "
        "FROM qckcb INNER JOIN spxxb ON qckcb.spid = spxxb.id INNER JOIN ckglb ON qckcb.ckid = ckglb.id "
        "INNER JOIN spxxb_lb ON spxxb_lb.nkey = spxxb.lbkey WHERE qckcb.id = ?");
    k.addedQuestion = QStringLiteral("期初添加成功,是否继续添加？");
    k.addedAsNotice = true;
    return k;
}

QLineEdit* numberBox(QWidget* parent, const char* name, int maxLength)
{
    QLineEdit* b = FormBits::lineEdit(parent, name, maxLength);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InputAids::install(b, InputAids::Number);
    return b;
}
}  // namespace

frmjbxx_qcxx_qckc_edit::frmjbxx_qcxx_qckc_edit(QWidget* parent)
    : BaseEditor(stockKind(), QString(), false, parent)
{
    setObjectName("frmjbxx_qcxx_qckc_edit");
    txtspmc = FormBits::lineEdit(this, "txtspmc", 50);
    InputAids::install(txtspmc, InputAids::SelectAll | InputAids::FocusColour);
    addLabel(0, 0, QStringLiteral("Label1"), QStringLiteral("商品名称："));
    addWidget(0, 0, FormBits::pickRow(this, txtspmc, "cmdspmc", &cmdspmc), QStringLiteral("Label4"));
    txtggxh = FormBits::lineEdit(this, "txtggxh");
    addLabel(0, 1, QStringLiteral("Label2"), QStringLiteral("规格型号："));
    addWidget(0, 1, txtggxh);

    cbockmc = new QComboBox(this);
    cbockmc->setObjectName("cbockmc");
    addLabel(1, 0, QStringLiteral("Label3"), QStringLiteral("所在仓库："));
    addWidget(1, 0, cbockmc);
    txtdw = FormBits::lineEdit(this, "txtdw");
    addLabel(1, 1, QStringLiteral("Label6"), QStringLiteral("单  位："));
    addWidget(1, 1, txtdw);
    for (QLineEdit* b : {txtggxh, txtdw}) {
        FormBits::displayOnly(b);
        b->setAlignment(Qt::AlignCenter);
    }

    txtsl = numberBox(this, "txtsl", 20);
    txtdj = numberBox(this, "txtdj", 50);
    txthj = FormBits::lineEdit(this, "txthj");
    FormBits::displayOnly(txthj);
    txthj->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* amounts = new QWidget(this);
    auto* row = new QHBoxLayout(amounts);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(FormBits::label(this, "Label7", QStringLiteral("期初数量：")));
    row->addWidget(txtsl);
    row->addWidget(FormBits::label(this, "Label8", QStringLiteral("期初单价：")));
    row->addWidget(txtdj);
    row->addWidget(FormBits::label(this, "Label9", QStringLiteral("期初金额：")));
    row->addWidget(txthj);
    addAcross(2, amounts);
    for (QLineEdit* b : {txtsl, txtdj}) b->installEventFilter(this);
    setArrows(txtsl, txtspmc, nullptr, nullptr, txtdj);
    setArrows(txtdj, txtspmc, nullptr, txtsl, nullptr);
    setTabOrder({txtspmc, cmdspmc, cbockmc, txtsl, txtdj, cmdqd, cmdtc});

    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid1->setObjectName("VSFlexGrid1");
    VSFlexGrid1->resize(px(5655), px(1755));
    DropDownKind goods = DropDownKind::goods();
    goods.skipAfterDialog = true;
    m_goods = new GoodsBox({txtspmc, VSFlexGrid1, txtdw, txtggxh, txtdj, txtsl}, &m_code, goods, this);
    m_goods->init();
    m_ck = IdCombo::warehouses(cbockmc);
    m_ck->reload();

    connect(cmdspmc, &QPushButton::clicked, m_goods, &GoodsBox::pickDialog);
    connect(txtsl, &QLineEdit::textChanged, this, [this] { Amount_Calc(txtsl, txtdj, txthj, this); });
    connect(txtdj, &QLineEdit::textChanged, this, [this] { Amount_Calc(txtsl, txtdj, txthj, this); });
    // Tall enough for the goods drop-down, which lies over the fields below the goods box.
    finish(7200, 2900);
}

void frmjbxx_qcxx_qckc_edit::proposeNew()
{
    txthj->setText(Fmt_Je(0));
    txtsl->setText(Fmt_Sl(0));
    txtdj->setText(Fmt_Je(0));
}

void frmjbxx_qcxx_qckc_edit::showRecord(const Recordset& rs)
{
    proposeNew();
    // The stored name runs a look-up like a typed one, but keeps the stored item chosen.
    m_goods->loading = true;
    if (!rs.isNull("spmc")) txtspmc->setText(rs.str("spmc"));
    m_goods->drop()->flush();  // now, while loading, not once the stored item is chosen
    m_goods->loading = false;
    if (!rs.isNull("spid")) setTag(txtspmc, rs.str("spid"));
    m_code = rs.str("spbh");
    if (!rs.isNull("ggxh")) txtggxh->setText(rs.str("ggxh"));
    if (!rs.isNull("spdw")) txtdw->setText(rs.str("spdw"));
    m_ck->chooseId(rs.integer("ckid"));
    if (!rs.isNull("qcsl")) txtsl->setText(Fmt_Sl(rs.num("qcsl")));
    if (!rs.isNull("qcdj")) txtdj->setText(Fmt_Je(rs.num("qcdj")));
    m_goods->drop()->hide();
}

bool frmjbxx_qcxx_qckc_edit::checkEntries()
{
    auto refuse = [this](const char* text, QWidget* focus) {
        MsgBox::info(QString::fromUtf8(text), this);
        if (focus) focus->setFocus();
        return false;
    };
    // A name typed without choosing an item is no goods item.
    if (txtspmc->text().trimmed().isEmpty() || !isNum(tag(txtspmc))) return refuse("请选择商品！", nullptr);
    if (cbockmc->currentText().trimmed().isEmpty() || m_ck->chosenId() <= 0) return refuse("请选择仓库！", nullptr);
    double q = 0, p = 0;
    if (!isNum(txtsl->text(), &q)) return refuse("请正确填写数量！", txtsl);
    if (!isNum(txtdj->text(), &p) || !InBound(q * p)) return refuse("请正确填写单价！", txtdj);
    return true;
}

bool frmjbxx_qcxx_qckc_edit::write(bool adding, qint64* savedId, QString* refusal, QWidget** /*focus*/)
{
    Opening::StockEntry e;
    e.ckid = m_ck->chosenId();
    e.spid = tag(txtspmc).toLongLong();
    e.qcsl = num(txtsl->text());
    e.qcdj = num(txtdj->text());
    // The amount as the editor shows it; stored with the entry, so that a change or delete takes back exactly it.
    e.qcje = RoundTo(e.qcsl * e.qcdj, lc::jews);
    qint64 newId = 0;
    const PostResult r = Opening::saveStock(adding ? 0 : id, e, &newId);
    if (!r.ok()) return Opening::saveRefused(r, refusal, &m_outcomeUnknown);
    *savedId = newId;
    if (!adding) id = newId;
    return true;
}

void frmjbxx_qcxx_qckc_edit::clearForNext()
{
    // The warehouse stays chosen for the next entry.
    m_goods->clear();
    txtggxh->clear();
    txtsl->clear();
    txtdj->clear();
    txthj->clear();
    m_goods->drop()->hide();
    txtspmc->setFocus();
}

void frmjbxx_qcxx_qckc_edit::boxLeft(QLineEdit* box)
{
    double v = 0;
    if (box == txtsl && isNum(txtsl->text(), &v)) txtsl->setText(Fmt_Sl(v));
    if (box == txtdj && isNum(txtdj->text(), &v)) txtdj->setText(Fmt_Je(v));
}

void frmjbxx_qcxx_qckc_edit::mousePressEvent(QMouseEvent* e)
{
    m_goods->drop()->hide();
    BaseEditor::mousePressEvent(e);
}
