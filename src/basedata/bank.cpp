// Bank and cash accounts: the list with its guards of the cash account "现金", and the editor that sets an
// account's opening amount.
#include <QLabel>
#include <QLineEdit>

#include "basedata/basedata.h"
#include "basedata/lists.h"
#include "common/rights.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "printing/printrequest.h"

namespace {
const char* const kCash = "现金";

bool isCash(const QString& name)
{
    return name.trimmed() == QString::fromUtf8(kCash);
}

ListKind accounts()
{
    ListKind k;
    k.formName = Basedata::kAccountList;
    k.caption = "银行账户管理";
    k.table = "yhzhb";
    k.path = "银行账户";
    k.noun = "账户";
    k.editorTitle = "银行账户";
    k.cols = 7;
    k.widthTwips = 10005;
    k.heightTwips = 6705;
    k.keys = {"id", "yhbh", "yhmc", "yhzh", "yhye", "bz"};
    k.searchCaption = "银行账户查询";
    k.deleteQuestion = "确认删除该银行账户吗？";
    k.secondHeaderRule = PrintRequest::kListHeaderRule2;
    const char* const documents[][3] = {
        {"cgb", "yhzhid = ?", "采购"},    {"xsb", "yhzhid = ?", "销售"}, {"qtszb", "yhzhid = ?", "其它收支"},
        {"fkb", "yhzhid = ?", "付款"},    {"skb", "yhzhid = ?", "收款"}, {"cqkb", "zrzhid = ?", "存取款"},
        {"cqkb", "zczhid = ?", "存取款"},
    };
    for (const auto& d : documents) k.usage.push_back(UsageTest::of(d[0], d[1], d[2], k.noun));
    k.deletes = {"DELETE FROM yhzhb WHERE id = ?"};
    return k;
}
}  // namespace

Found yhzh_InUse(Connection& db, qint64 id)
{
    bool failed = false;
    const bool used = !FirstUse(db, accounts().usage, id, &failed).isEmpty();
    return failed ? Found::Failed : used ? Found::Yes : Found::No;
}

frmjbxx_qtgl_yhzhgl_edit::frmjbxx_qtgl_yhzhgl_edit(QWidget* parent)
    : BaseEditor({"yhzhb", Basedata::kAccountList, Rights::OtherBaseDataEdit, "该账户已被网络上其他用户删除！",
                  "该银行已被其他用户删除！", "yhbh", "YH", 2},
                 "银行账户管理_编辑", false, parent)
{
    setObjectName("frmjbxx_qtgl_yhzhgl_edit");
    txtyhbh = addField(0, 0,
                       {"yhbh", "lblyhbh", "银行编号：", "txtyhbh", 50, "银行编号不允许为空！",
                        "银行编号已存在，请重新输入！", "Label6_0"});
    txtyhmc = addField(0, 1,
                       {"yhmc", "lblyhmc", "银行名称：", "txtyhmc", 50, "银行名称不允许为空！",
                        "银行名称已存在，请重新输入！", "Label6_1"});
    txtyhzh = addField(1, 0, {"yhzh", "lblyhzh", "银行账号：", "txtyhzh", 50});
    txtyhye = addField(1, 1, {QString(), "lblyhye", "银行余额：", "txtyhye", 15});
    txtbz = addField(2, 0, {"bz", "lblbz", "备    注：", "txtbz", 255}, true);
    lblyhye = findChild<QLabel*>("lblyhye");
    txtyhye->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtyhye->setText(QStringLiteral("0"));
    openingAmount(false);
    setArrows(txtyhbh, txtbz, txtyhzh, txtbz, txtyhmc);
    setArrows(txtyhmc, txtbz, txtbz, txtyhbh, txtyhzh);
    setArrows(txtyhzh, txtyhbh, txtbz, txtyhmc, txtbz);
    setArrows(txtbz, txtyhzh, txtyhbh, txtyhzh, txtyhbh);
    setTabOrder({txtyhmc, txtyhzh, txtbz, cmdqd, cmdtc, txtyhbh, txtyhye});
    finish(7500, 2600);
}

// The balance box takes an opening amount, or only shows the running balance on the tooltip colour.
void frmjbxx_qtgl_yhzhgl_edit::openingAmount(bool open)
{
    lblyhye->setText(open ? QStringLiteral("期初金额：") : QStringLiteral("银行余额："));
    txtyhye->setEnabled(open);
    QPalette p = txtyhye->palette();
    p.setColor(QPalette::Base, palette().color(open ? QPalette::Base : QPalette::ToolTipBase));
    txtyhye->setPalette(p);
}

void frmjbxx_qtgl_yhzhgl_edit::proposeNew()
{
    BaseEditor::proposeNew();
    openingAmount(true);
    txtyhye->setText(Fmt_Je(0));
}

void frmjbxx_qtgl_yhzhgl_edit::showRecord(const Recordset& rs)
{
    BaseEditor::showRecord(rs);
    m_cash = isCash(rs.str("yhmc"));
    for (QLineEdit* b : {txtyhbh, txtyhmc, txtyhzh}) b->setEnabled(!m_cash);
    openingAmount(m_cash);
    if (!rs.isNull("yhye")) txtyhye->setText(Fmt_Je(rs.num("yhye")));
}

bool frmjbxx_qtgl_yhzhgl_edit::checkEntries()
{
    const bool adding = Editbz != "Edit";
    if (isCash(txtyhmc->text()) && (adding ? 0 : id) != lc::xjzhid) {
        MsgBox::info(QStringLiteral("现金为系统默认，不能保存！"), this);
        txtyhmc->setFocus();
        return false;
    }
    // An opening amount is a number: the balance that postings add to is never left unset.
    bool ok = false;
    ReadNum(txtyhye->text(), &ok);
    if (txtyhye->isEnabled() && !ok) {
        MsgBox::info(QStringLiteral("期初金额必须是数字，请重新输入！"), this);
        txtyhye->setFocus();
        return false;
    }
    return true;
}

// The cash account's opening amount replaces its balance only while nothing has moved that balance.
QString frmjbxx_qtgl_yhzhgl_edit::checkStored(Connection& db, const Recordset* stored, QWidget**)
{
    if (!stored || !m_cash) return QString();
    const Found used = yhzh_InUse(db, id);
    if (used == Found::Failed) return DbFailure::report(QStringLiteral("yhzhb save"), db);
    return used == Found::Yes ? QStringLiteral("现金账户无法修改！") : QString();
}

void frmjbxx_qtgl_yhzhgl_edit::values(QStringList& cols, QVariantList& vals, bool adding)
{
    BaseEditor::values(cols, vals, adding);
    if (!adding && !m_cash) return;  // any other account keeps the balance its postings left
    if (!adding && !m_shown.changed(txtyhye)) return;
    cols << "yhye";
    vals << ReadNum(txtyhye->text());
}

void frmjbxx_qtgl_yhzhgl_edit::boxLeft(QLineEdit* b)
{
    bool ok = false;
    const double v = ReadNum(b->text(), &ok);
    if (b == txtyhye && ok) b->setText(Fmt_Je(v));
}

frmjbxx_qtgl_yhzhgl::frmjbxx_qtgl_yhzhgl(QWidget* parent) : BaseList(accounts(), parent) {}

QString frmjbxx_qtgl_yhzhgl::cellText(const Recordset& rs, const QString& key) const
{
    if (key == "yhye") return rs.isNull("yhye") ? QString() : Fmt_Je(rs.num("yhye"));
    return BaseList::cellText(rs, key);
}

bool frmjbxx_qtgl_yhzhgl::mayModify(int row, qint64 id)
{
    const int c = keyColumn("yhmc");
    if (c < 0 || !isCash(VSFlexGrid1->TextMatrix(row, c))) return true;
    QString why;
    ConnectionPtr db = Connection::open(ConnStr_Main(), &why);
    const Found used = db ? yhzh_InUse(*db, id) : Found::Failed;
    if (used == Found::No) return true;
    if (used == Found::Failed) {
        MsgBox::info(db ? DbFailure::report(QStringLiteral("yhzhb check"), *db)
                        : DbFailure::report(QStringLiteral("yhzhb check"), DbFailure::openFailure(ConnStr_Main()), why),
                     this);
        return false;
    }
    MsgBox::info(QStringLiteral("现金账户无法修改！"), this);
    return false;
}

bool frmjbxx_qtgl_yhzhgl::mayDelete(int, qint64 id)
{
    RecordsetPtr rs = ExecSQL("SELECT yhmc FROM yhzhb WHERE id = ?", {id});
    if (!rs) {
        MsgBox::info(ExecSQL_Report(QStringLiteral("yhzhb delete")), this);
        return false;
    }
    if (rs->eof() || !isCash(rs->str("yhmc"))) return true;
    MsgBox::info(QStringLiteral("现金账户无法删除！"), this);
    return false;
}
