// Goods units, fee items and in/out types: lists of names (the types with their direction) whose editors write
// the saved row into the list in place.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "basedata/basedata.h"
#include "basedata/lists.h"
#include "common/rights.h"
#include "core/db.h"
#include "printing/printrequest.h"

namespace {
ListKind names(const QString& form, const QString& caption, const QString& table, const QString& noun,
               const QString& title, const QString& column, int widthTwips, int heightTwips)
{
    ListKind k;
    k.widthTwips = widthTwips;
    k.heightTwips = heightTwips;
    k.formName = form;
    k.caption = caption;
    k.table = table;
    k.path = caption;
    k.noun = noun;
    k.editorTitle = title;
    k.keys = {"id", column};
    k.searchCaption = title + "查询";
    k.deleteQuestion = "确认删除该" + title + "吗？";
    k.deletes = {"DELETE FROM " + table + " WHERE id = ?"};
    k.secondHeaderRule = PrintRequest::kListHeaderRule2;
    return k;
}

ListKind types()
{
    ListKind k =
        names(Basedata::kInOutTypeList, "出入库类型管理", "qtcrkb_lx", "类型", "出入库类型", "lxmc", 9915, 6990);
    k.path = "出入库类型";
    k.cols = 4;
    k.keys << "lx";
    k.searchCaption.clear();
    k.banner = false;
    k.usage = {{"SELECT 1 FROM qtcrkb WHERE lxid = ? LIMIT 1", "其它出入库信息含有该类型，无法删除！"}};
    return k;
}

const char* const kIn = "入库";
const char* const kOut = "出库";

// Direction of a stored type: 0 receipts, anything else (Null too) issues.
int direction(const Recordset& rs)
{
    return !rs.isNull("lx") && rs.integer("lx") == 0 ? 0 : 1;
}
}  // namespace

NameEditor::NameEditor(const EditorKind& kind, const QString& caption, const EditorField& name, QWidget* parent)
    : BaseEditor(kind, caption, false, parent)
{
    m_name = addField(0, 0, name);
    setTabOrder({m_name, cmdqd, cmdtc});
    finish(4800, 1500);
}

EditorField NameEditor::nameField(const QString& column, const QString& label, const QString& caption,
                                  const QString& what)
{
    return {column,  label, caption, "txt" + column, 20, what + "名称不允许为空！", what + "名称已存在，请重新输入！",
            "Label4"};
}

frmjbxx_qtgl_spdw_edit::frmjbxx_qtgl_spdw_edit(QWidget* parent)
    : NameEditor({"fz_dwb", Basedata::kUnitList, Rights::OtherBaseDataEdit, "该单位已被网络上其他用户删除！",
                  "该单位已被其他用户删除！"},
                 "商品单位_编辑", nameField("dwmc", "lbldwmc", "商品单位：", "单位"), parent)
{
    setObjectName("frmjbxx_qtgl_spdw_edit");
    txtdwmc = m_name;
}

frmjbxx_qtgl_fjfy_edit::frmjbxx_qtgl_fjfy_edit(QWidget* parent)
    : NameEditor({"fz_fyb", Basedata::kFeeItemList, Rights::OtherBaseDataEdit, "该附加费用已被网络上其他用户删除！",
                  "该费用已被其他用户删除！"},
                 "附加费用_编辑", nameField("fymc", "lblfymc", "费用名称：", "费用"), parent)
{
    setObjectName("frmjbxx_qtgl_fjfy_edit");
    txtfymc = m_name;
}

frmjbxx_qtgl_crklx_edit::frmjbxx_qtgl_crklx_edit(QWidget* parent)
    : NameEditor({"qtcrkb_lx", QString(), Rights::OtherBaseDataEdit, "该类型已被网络上其他用户删除！",
                  "该类型已被其他用户删除！"},
                 "出入库类型－新增", nameField("lxmc", "lblfymc", "类型名称：", "类型"), parent)
{
    setObjectName("frmjbxx_qtgl_crklx_edit");
    txtlxmc = m_name;
    addLabel(1, 0, "lbldw", "类  型：");
    cbolx = new QComboBox(this);  // a drop-down list: nothing can be typed
    cbolx->setObjectName("cbolx");
    cbolx->addItems({QString::fromUtf8(kIn), QString::fromUtf8(kOut)});
    addWidget(1, 0, cbolx, "Label6");
    setTabOrder({txtlxmc, cmdqd, cmdtc, cbolx});
    finish(4800, 1900);
}

void frmjbxx_qtgl_crklx_edit::showRecord(const Recordset& rs)
{
    BaseEditor::showRecord(rs);
    cbolx->setCurrentIndex(direction(rs));
    m_shown.remember(cbolx);
}

// Documents are posted and reversed by their type's direction at that moment: a used type keeps it.
QString frmjbxx_qtgl_crklx_edit::checkStored(Connection& db, const Recordset* stored, QWidget** focus)
{
    if (!stored || direction(*stored) == cbolx->currentIndex()) return QString();
    RecordsetPtr rs = db.query("SELECT 1 FROM qtcrkb WHERE lxid = ? LIMIT 1", {id});
    if (!rs) return DbFailure::report(QStringLiteral("qtcrkb_lx save"), db);
    if (rs->eof()) return QString();
    *focus = cbolx;
    return QStringLiteral("其它出入库信息含有该类型，无法修改出入库方向！");
}

void frmjbxx_qtgl_crklx_edit::values(QStringList& cols, QVariantList& vals, bool adding)
{
    BaseEditor::values(cols, vals, adding);
    if (!adding && !m_shown.changed(cbolx)) return;
    cols << "lx";
    vals << (cbolx->currentIndex() == 0 ? 0 : 1);
}

frmjbxx_qtgl_spdw::frmjbxx_qtgl_spdw(QWidget* parent)
    : BaseList(names(Basedata::kUnitList, "商品单位", "fz_dwb", "单位", "商品单位", "dwmc", 9795, 6780), parent)
{
}

frmjbxx_qtgl_fjfy::frmjbxx_qtgl_fjfy(QWidget* parent)
    : BaseList(names(Basedata::kFeeItemList, "附加费用", "fz_fyb", "费用", "附加费用", "fymc", 9870, 6735), parent)
{
}

frmjbxx_qtgl_crklx::frmjbxx_qtgl_crklx(QWidget* parent) : BaseList(types(), parent) {}

QString frmjbxx_qtgl_crklx::cellText(const Recordset& rs, const QString& key) const
{
    if (key == "lx") return QString::fromUtf8(direction(rs) == 0 ? kIn : kOut);
    return BaseList::cellText(rs, key);
}
