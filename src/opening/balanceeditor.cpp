// The opening payable and receivable editors.
#include <QLineEdit>
#include <QPushButton>

#include "common/formbits.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "editors/docbits.h"
#include "opening/openingeditors.h"
#include "opening/openingpost.h"
#include "platform/inputaids.h"
#include "platform/msgbox.h"

using DocBits::isNum;
using DocBits::num;
using DocBits::setTag;
using DocBits::tag;

namespace {
EditorKind balanceKind(const BalanceEditor::Texts& t)
{
    EditorKind k;
    k.table = QStringLiteral("qckb");
    k.editRight = Rights::OpeningEdit;
    k.loadQuery = QStringLiteral(
        "SELECT qckb.*, wldwb.dwbh, wldwb.dwmc FROM qckb INNER JOIN wldwb ON qckb.dwid = wldwb.id WHERE qckb.id = ?");
    Opening::withoutRecord(k, {{QString::fromUtf8(t.partnerNoun), QStringLiteral("wldwb.id IS NULL")}});
    k.addedQuestion = QStringLiteral("期初添加成功,是否继续添加？");
    k.addedAsNotice = true;
    return k;
}
}  // namespace

BalanceEditor::BalanceEditor(const Texts& t, QWidget* parent)
    : BaseEditor(balanceKind(t), QString(), false, parent), m_t(t)
{
    setObjectName(QString::fromLatin1(t.form));
    m_name = FormBits::lineEdit(this, t.nameBox, 50);
    // Only a pick fills the name, together with the partner's id.
    m_name->setEnabled(false);
    m_name->setFocusPolicy(Qt::NoFocus);
    addLabel(0, 0, QStringLiteral("Label1"), QString::fromUtf8(t.nameCaption));
    addWidget(0, 0, FormBits::pickRow(this, m_name, t.pickButton, &m_pick), QStringLiteral("Label4"));
    txtje = addField(1, 0, {QString(), "Label2", QString::fromUtf8(t.amountCaption), "txtje", 50, {}, {}, "Label5"});
    txtje->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InputAids::install(txtje, InputAids::Number);
    txtbz = addField(2, 0, {QString(), "Label3", QStringLiteral("备　　注："), "txtbz", 250});
    setArrows(txtje, nullptr, txtbz);
    setArrows(txtbz, txtje, nullptr);
    setTabOrder({m_pick, txtje, txtbz, cmdqd, cmdtc});
    connect(m_pick, &QPushButton::clicked, this, &BalanceEditor::pickPartner);
    finish(5400, 2400);
}

void BalanceEditor::proposeNew()
{
    txtje->setText(Fmt_Je(0));
}

void BalanceEditor::showRecord(const Recordset& rs)
{
    if (!rs.isNull("dwid")) setTag(m_name, rs.str("dwid"));
    if (!rs.isNull("dwmc")) m_name->setText(rs.str("dwmc"));
    txtje->setText(Fmt_Je(rs.isNull("kxje") ? 0 : rs.num("kxje")));
    if (!rs.isNull("bz")) txtbz->setText(rs.str("bz"));
}

bool BalanceEditor::checkEntries()
{
    if (m_name->text().trimmed().isEmpty() || !isNum(tag(m_name))) {
        MsgBox::info(QString::fromUtf8(m_t.missing), this);
        return false;
    }
    if (!isNum(txtje->text())) {
        MsgBox::info(QStringLiteral("请正确填写金额！"), this);
        txtje->setFocus();
        return false;
    }
    return true;
}

bool BalanceEditor::write(bool adding, qint64* savedId, QString* refusal, QWidget** /*focus*/)
{
    qint64 newId = 0;
    const PostResult r = Opening::saveBalance(m_t.post, adding ? 0 : id, tag(m_name).toLongLong(), num(txtje->text()),
                                              txtbz->text(), &newId);
    if (!r.ok()) return Opening::saveRefused(r, refusal, &m_outcomeUnknown);
    // A change stores a new row: the editor and the register go on with its id.
    *savedId = newId;
    if (!adding) id = newId;
    return true;
}

void BalanceEditor::clearForNext()
{
    QWidget* focus = focusWidget();  // the focus stays where it was
    BaseEditor::clearForNext();
    if (focus) focus->setFocus();
    m_name->clear();
    setTag(m_name, QString());
    txtje->clear();  // empty, not a formatted zero
}

void BalanceEditor::boxLeft(QLineEdit* box)
{
    double v = 0;
    if (box == txtje && isNum(txtje->text(), &v)) txtje->setText(Fmt_Je(v));
}

void BalanceEditor::pickPartner()
{
    if (const auto p = m_t.pick(this)) {
        m_name->setText(p->name);
        setTag(m_name, QString::number(p->id));
    }
}

frmjbxx_qcxx_qcyfk_edit::frmjbxx_qcxx_qcyfk_edit(QWidget* parent)
    : BalanceEditor({Opening::payables(), "frmjbxx_qcxx_qcyfk_edit", "txtgysmc", "cmdgys", "供应商名称：", "供应商",
                     "期初应付款：", "请选择供应商！", &Picks::pickSupplier},
                    parent)
{
    txtgysmc = m_name;
    cmdgys = m_pick;
}

frmjbxx_qcxx_qcysk_edit::frmjbxx_qcxx_qcysk_edit(QWidget* parent)
    : BalanceEditor({Opening::receivables(), "frmjbxx_qcxx_qcysk_edit", "txtkhmc", "cmdkh", "客户名称：", "客户",
                     "期初应收款：", "请选择客户！", &Picks::pickCustomer},
                    parent)
{
    txtkhmc = m_name;
    cmdkh = m_pick;
}
