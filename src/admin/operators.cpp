#include "admin/operators.h"

#include <QLineEdit>
#include <QPushButton>

#include "admin/rights.h"
#include "common/rights.h"
#include "common/windowreads.h"
#include "core/db.h"
#include "core/password.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "printing/printrequest.h"

namespace {
const QString kAdminDeleted = QStringLiteral("系统管理员不允许删除！");

ListKind operators()
{
    ListKind k;
    k.formName = Admin::kOperatorList;
    k.caption = k.path = QStringLiteral("操作员管理");
    k.pathRoot = QStringLiteral("系统管理");
    k.table = QStringLiteral("czyb");
    k.database = ConnStr_Account;
    k.noun = k.editorTitle = QStringLiteral("操作员");
    k.cols = 6;
    k.editRight = Rights::Administrator;
    k.keys = {"id", "user", "xm", "bz"};
    k.hiddenKeys = {"password"};  // no screen, export or printout shows a stored password
    k.banner = false;
    k.refreshButton = false;
    k.extraButton = "cmdqx";
    k.extraCaption = QStringLiteral("权  限");
    k.widthTwips = 9915;
    k.heightTwips = 6930;
    k.tabOrder = {"cmdxz", "cmdxg", "cmdsc", "cmddc", "cmddy", "cmdtc", "cmdgrid", "VSFlexGrid1", "cmdqx"};
    k.deleteQuestion = QStringLiteral("确认要删除吗？");
    k.printTexts = [](PrintRequest& req) { req.heads[5] = QString(); };  // head text 6 prints empty
    // Tested again inside the delete's transaction, whatever the grid showed.
    k.usage = {{"SELECT 1 FROM czyb WHERE id = ? AND lower(\"user\") = 'system'", kAdminDeleted}};
    k.deletes = {"DELETE FROM czyb WHERE id = ?"};
    return k;
}
}  // namespace

frmxtgl_czygl_edit::frmxtgl_czygl_edit(QWidget* parent)
    : BaseEditor({.table = "czyb",
                  .layoutForm = "frmjbxx_czygl",
                  .editRight = Rights::Administrator,
                  .goneAtLoad = "操作有误，请关闭后重新操作！",
                  .goneAtSave = "操作有误，请关闭后重新操作！",
                  .changedText = "修改成功！！",
                  .database = ConnStr_Account},
                 QStringLiteral("操作员"), false, parent)
{
    setObjectName("frmxtgl_czygl_edit");
    txtczy = addField(0, 0,
                      {"user", "lblczy", "操 作 员：", "txtczy", 20, "操作员不能为空！", "操作员已存在，请重新输入！！",
                       "lblczyxh"},
                      true);
    txtkl = addField(1, 0, {"password", "lblkl", "口    令：", "txtkl", 20, {}, {}, "lblklxh"}, true);
    txtkl->setEchoMode(QLineEdit::Password);
    txtkl->setAttribute(Qt::WA_InputMethodEnabled, false);
    txtxm = addField(2, 0, {"xm", "lblxm", "管理员姓名：", "txtxm", 20, {}, {}, "lblxmxh"}, true);
    txtbz = addField(3, 0, {"bz", "lblbz", "备    注：", "txtbz", 100}, true);
    setArrows(txtczy, txtbz, txtkl);
    setArrows(txtkl, txtczy, txtxm);
    setArrows(txtxm, txtkl, txtbz);
    setArrows(txtbz, txtxm, txtczy);
    setTabOrder({txtczy, txtkl, txtxm, txtbz, cmdqd, cmdtc});
    finish(5400, 2700);
}

void frmxtgl_czygl_edit::showRecord(const Recordset& rs)
{
    BaseEditor::showRecord(rs);
    txtkl->clear();  // never the stored value; left empty, the stored password stays
    // The administrator's login name is what the administration functions test.
    if (txtczy->text() == QLatin1String("system")) txtczy->setEnabled(false);
}

void frmxtgl_czygl_edit::values(QStringList& cols, QVariantList& vals, bool adding)
{
    BaseEditor::values(cols, vals, adding);
    // The password box is written only when a new operator is added or something was typed into it.
    if (const qsizetype i = cols.indexOf("password"); i >= 0) vals[i] = Mm_Encode(txtkl->text());
    if (adding) {
        cols << QStringLiteral("qx");
        vals << QString(48, QLatin1Char('0'));
    }
}

frmxtgl_czygl::frmxtgl_czygl(QWidget* parent) : BaseList(operators(), parent)
{
    cmdqx = cmdextra;
    connect(cmdqx, &QPushButton::clicked, this, &frmxtgl_czygl::cmdqx_Click);
}

BaseEditor* frmxtgl_czygl::newEditor()
{
    return new frmxtgl_czygl_edit(this);
}

bool frmxtgl_czygl::mayDelete(int row, qint64)
{
    const int c = keyColumn(QStringLiteral("user"));
    if (c >= 0 && VSFlexGrid1->TextMatrix(row, c).trimmed().compare("system", Qt::CaseInsensitive) == 0) {
        MsgBox::info(kAdminDeleted, this);
        return false;
    }
    return true;
}

void frmxtgl_czygl::cmdqx_Click()
{
    qint64 id = 0;
    if (VSFlexGrid1->Rows() <= 1 || !rowId(VSFlexGrid1->Row(), &id)) return;
    WindowReads reads;
    frmxtgl_czygl_qx dlg(this);
    dlg.czyid = id;
    if (!dlg.load()) return void(reads.finish(this));
    reads.run(&dlg);
}
