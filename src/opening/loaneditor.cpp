// The opening borrowed and lent goods editor.
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "common/formbits.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "editors/docbits.h"
#include "opening/openingeditors.h"
#include "opening/openingpost.h"
#include "picks/picks.h"
#include "platform/inputaids.h"
#include "platform/msgbox.h"

using DocBits::isNum;
using DocBits::num;
using DocBits::setTag;
using DocBits::tag;

namespace {
EditorKind loanKind()
{
    EditorKind k;
    k.table = QStringLiteral("qcjhb");
    k.editRight = Rights::OpeningEdit;
    k.loadQuery = QStringLiteral(
        "SELECT qcjhb.*, spxxb.spbh, spxxb.spmc, spxxb.ggxh, spxxb.spdw FROM qcjhb INNER JOIN spxxb ON "
        "qcjhb.spid = spxxb.id WHERE qcjhb.id = ?");
    Opening::withoutRecord(k, {{QStringLiteral("商品"), QStringLiteral("spxxb.id IS NULL")}});
    k.addedQuestion = QStringLiteral("期初添加成功,是否继续添加？");
    k.addedAsNotice = true;
    k.changedNotice = false;
    return k;
}
}  // namespace

frmjbxx_qcxx_qcjrjc_edit::frmjbxx_qcxx_qcjrjc_edit(QWidget* parent)
    : BaseEditor(loanKind(), QString(), false, parent)
{
    setObjectName("frmjbxx_qcxx_qcjrjc_edit");
    txtspmc = FormBits::lineEdit(this, "txtspmc", 50);
    InputAids::install(txtspmc, InputAids::SelectAll | InputAids::FocusColour);
    txtspmc->installEventFilter(this);  // after the aids: the code is in the box before they select it
    addLabel(0, 0, QStringLiteral("Label1"), QStringLiteral("商品名称："));
    addWidget(0, 0, FormBits::pickRow(this, txtspmc, "cmdspmc", &cmdspmc), QStringLiteral("Label4"));
    txtdw = FormBits::lineEdit(this, "txtdw");
    FormBits::displayOnly(txtdw);
    txtdw->setAlignment(Qt::AlignCenter);
    addLabel(0, 1, QStringLiteral("Label7"), QStringLiteral("单  位："));
    addWidget(0, 1, txtdw);

    txtsl = addField(1, 0, {QString(), "Label2", QStringLiteral("数  量："), "txtsl", 32767, {}, {}, "Label5"});
    txtsl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InputAids::install(txtsl, InputAids::Number);
    cmblx = new QComboBox(this);
    cmblx->setObjectName("cmblx");
    cmblx->addItems({Opening::loanTypeText(0), Opening::loanTypeText(1)});
    addLabel(1, 1, QStringLiteral("Label6"), QStringLiteral("类  型："));
    addWidget(1, 1, cmblx);
    txtbz = addField(2, 0, {QString(), "Label3", QStringLiteral("备  注："), "txtbz", 250}, true);
    setArrows(txtspmc, nullptr, txtsl);
    setArrows(txtsl, txtspmc, txtbz);
    setArrows(txtbz, txtsl, nullptr);
    setTabOrder({txtspmc, cmdspmc, txtsl, cmblx, txtbz, cmdqd, cmdtc});

    connect(cmdspmc, &QPushButton::clicked, this, &frmjbxx_qcxx_qcjrjc_edit::cmdspmc_Click);
    // Typing a code drops the choice until leaving the box finds the item again.
    connect(txtspmc, &QLineEdit::textEdited, this, [this] { setTag(txtspmc, QString()); });
    finish(6000, 2400);
}

void frmjbxx_qcxx_qcjrjc_edit::proposeNew()
{
    spbh.clear();
    cmblx->setCurrentIndex(1);
    txtsl->setText(Fmt_Sl(0));
}

void frmjbxx_qcxx_qcjrjc_edit::showRecord(const Recordset& rs)
{
    proposeNew();
    if (!rs.isNull("spid")) setTag(txtspmc, rs.str("spid"));
    if (!rs.isNull("spbh")) spbh = rs.str("spbh");
    if (!rs.isNull("spmc")) txtspmc->setText(rs.str("spmc"));
    if (!rs.isNull("spdw")) txtdw->setText(rs.str("spdw"));
    if (!rs.isNull("sl")) txtsl->setText(Fmt_Sl(rs.num("sl")));
    if (!rs.isNull("bz")) txtbz->setText(rs.str("bz"));
    cmblx->setCurrentIndex(rs.integer("lx") == 0 ? 0 : 1);
    m_ver = rs.integer("ver");
}

bool frmjbxx_qcxx_qcjrjc_edit::checkEntries()
{
    if (txtspmc->text().trimmed().isEmpty() || !isNum(tag(txtspmc))) {
        MsgBox::info(QStringLiteral("请选择商品！"), this);
        txtspmc->setFocus();
        return false;
    }
    if (!isNum(txtsl->text())) {
        MsgBox::info(QStringLiteral("请正确填写数量！"), this);
        txtsl->setFocus();
        return false;
    }
    return true;
}

bool frmjbxx_qcxx_qcjrjc_edit::write(bool adding, qint64* savedId, QString* refusal, QWidget** /*focus*/)
{
    Opening::Loan l;
    l.spid = tag(txtspmc).toLongLong();
    l.sl = num(txtsl->text());
    l.lx = cmblx->currentText().trimmed() == Opening::loanTypeText(0) ? 0 : 1;
    l.bz = txtbz->text();
    const PostResult r = Opening::saveLoan(adding ? 0 : id, m_ver, l, savedId);
    return r.ok() || Opening::saveRefused(r, refusal, &m_outcomeUnknown);
}

void frmjbxx_qcxx_qcjrjc_edit::clearForNext()
{
    // The type stays, and so does the focus.
    clearGoods();
    txtspmc->clear();
    txtsl->clear();
    txtbz->clear();
}

void frmjbxx_qcxx_qcjrjc_edit::clearGoods()
{
    setTag(txtspmc, QString());
    txtdw->clear();
    spbh.clear();
}

void frmjbxx_qcxx_qcjrjc_edit::boxLeft(QLineEdit* box)
{
    double v = 0;
    if (box == txtsl && isNum(txtsl->text(), &v)) txtsl->setText(Fmt_Sl(v));
}

void frmjbxx_qcxx_qcjrjc_edit::cmdspmc_Click()
{
    if (const auto goods = Picks::pickGoods(this)) {
        txtspmc->setText(goods->name);
        setTag(txtspmc, QString::number(goods->id));
        txtdw->setText(goods->unit);
        spbh = goods->code;
    }
}

// Leaving the goods box looks its text up as a goods code.
void frmjbxx_qcxx_qcjrjc_edit::findByCode()
{
    const QString code = txtspmc->text().trimmed();
    if (code.isEmpty()) return clearGoods();
    RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT spxxb.id, spxxb.spmc, spxxb.spdw FROM spxxb INNER JOIN spxxb_jg "
                                             "ON spxxb_jg.spid = spxxb.id WHERE spxxb.spbh = ? ORDER BY spxxb.id"),
                              {code});
    if (!rs) return MsgBox::info(ExecSQL_Report(QStringLiteral("goods code")), this);
    if (rs->eof()) {
        MsgBox::info(QStringLiteral("不存在该商品编号，请重新输入！"), this);
        txtspmc->clear();
        clearGoods();
        txtspmc->setFocus();
        return;
    }
    spbh = code;
    txtspmc->setText(rs->str(1));
    setTag(txtspmc, rs->str(0));
    txtdw->setText(rs->str(2));
}

bool frmjbxx_qcxx_qcjrjc_edit::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtspmc) {
        if (e->type() == QEvent::FocusIn) {
            txtspmc->setText(spbh);  // the code is what the box takes while it has the focus
        } else if (e->type() == QEvent::FocusOut) {
            findByCode();
        } else if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                txtsl->setFocus();  // past the pick button
                return true;
            }
        }
    }
    return BaseEditor::eventFilter(o, e);
}
