// Warehouses and employees: lists and editors of one design, with a generated code and one default row.
#include <QCheckBox>
#include <QLineEdit>

#include "basedata/basedata.h"
#include "basedata/lists.h"
#include "common/rights.h"
#include "core/context.h"
#include "printing/printrequest.h"

namespace {
// The members' common settings: a code, a name, initials, a remark and the default mark, refilled after a save.
ListKind coded(const QString& form, const QString& noun, const QString& table, const QString& abbr, const QString& flag,
               int editRight)
{
    ListKind k;
    k.formName = form;
    k.caption = noun + "管理";
    k.table = table;
    k.path = k.caption;
    k.noun = k.editorTitle = noun;
    k.cols = 7;
    k.editRight = editRight;
    k.keys = {"id", abbr + "bh", abbr + "mc", "pysz", "bz", flag};
    k.flagKey = flag;
    k.searchCaption = noun + "查询";
    k.pinyinSearch = true;
    k.refillAfterSave = true;
    k.deleteQuestion = "确认删除该" + noun + "吗？";
    k.deletes = {"DELETE FROM " + table + " WHERE id = ?"};
    k.secondHeaderRule = PrintRequest::kListHeaderRule2;
    return k;
}

// In/out documents are tested with the others, so that no document is left naming a warehouse or handler
// that no longer exists.
ListKind warehouses()
{
    const QString noun = "仓库";
    ListKind k = coded(Basedata::kWarehouseList, noun, "ckglb", "ck", "mrck", Rights::WarehousesEdit);
    const char* const documents[][3] = {
        {"cgb", "ckid = ?", "采购"}, {"xsb", "ckid = ?", "销售"},       {"jrjcb", "ckid = ?", "借货"},
        {"czb", "ckid = ?", "拆装"}, {"bsbyb", "ckid = ?", "报损报溢"}, {"ckdbb", "fhckid = ? OR shckid = ?", "调拨"},
    };
    for (const auto& d : documents) k.usage.push_back(UsageTest::of(d[0], d[1], d[2], noun));
    // Stock is compared after rounding to the stored decimals: a residue of 1e-17 is no stock.
    k.usage.push_back(
        {QStringLiteral("SELECT 1 FROM ckglb_mx WHERE ckid = ? AND round(kcsl, %1) <> 0 LIMIT 1").arg(lc::xsws),
         "该仓库中含有商品，无法删除！"});
    k.usage.push_back(UsageTest::of("qckcb", "ckid = ?", "期初", noun));
    k.usage.push_back(UsageTest::of("qtcrkb", "ckid = ?", "其它出入库", noun));
    k.deletes << "DELETE FROM ckglb_mx WHERE ckid = ?";
    return k;
}

ListKind employees()
{
    ListKind k = coded(Basedata::kEmployeeList, "员工", "ygxxb", "yg", "mryg", Rights::OtherBaseDataEdit);
    const char* const documents[][2] = {
        {"cgb", "采购"},   {"xsb", "销售"},       {"dhb", "定货"},    {"fkb", "付款"},
        {"skb", "收款"},   {"jrjcb", "借货"},     {"czb", "拆装"},    {"bsbyb", "报损报溢"},
        {"ckdbb", "调拨"}, {"qtszb", "其他收支"}, {"cqkb", "存取款"}, {"qtcrkb", "其它出入库"},
    };
    for (const auto& d : documents) k.usage.push_back(UsageTest::of(d[0], "jbrid = ?", d[1], k.noun));
    k.secondQuestion = "确实要删除你选中的记录吗";
    k.widthTwips = 10065;
    k.heightTwips = 6885;
    return k;
}
}  // namespace

CodedEditor::CodedEditor(const Texts& t, QWidget* parent)
    : BaseEditor({t.table, t.listForm, t.editRight, "该" + t.what + "已被网络上其他用户删除！",
                  "该" + t.what + "已被其他用户删除！", t.abbr + "bh", t.prefix, t.digits},
                 t.what + "_编辑", true, parent)
{
    const QString bh = t.abbr + "bh", mc = t.abbr + "mc";
    m_code = addField(0, 0,
                      {bh, "lbl" + bh, t.what + "编号：", "txt" + bh, 50, t.what + "编号不允许为空！",
                       t.what + "编号已存在，请重新输入！", "Label13"});
    m_flagBox = new QCheckBox(t.flagCaption, this);
    m_flagBox->setObjectName(t.flagBox);
    addWidget(0, 1, m_flagBox);
    setFlagBox(m_flagBox);
    m_name = addField(1, 0,
                      {mc, "lbl" + mc, t.what + "名称：", "txt" + mc, 20, t.what + "名称不允许为空！",
                       t.what + "名称已存在，请重新输入！", "Label7"});
    txtpysz = addField(1, 1, {"pysz", "lblpysz", "拼音首字：", "txtpysz", 20});
    txtbz = addField(2, 0, {"bz", "lblbz", "备   注：", "txtbz", 250}, true);
    setInitials(m_name, txtpysz);
    setArrows(m_code, txtbz, m_name);
    setArrows(m_name, m_code, txtbz, txtpysz, txtpysz);
    setArrows(txtpysz, m_code, txtbz, m_name, m_name);
    setArrows(txtbz, m_name, m_code);
    setTabOrder({m_name, txtpysz, txtbz, cmdqd, cmdtc, m_code, m_flagBox});
    finish(t.widthTwips, t.heightTwips);
}

frmjbxx_ckgl_edit::frmjbxx_ckgl_edit(QWidget* parent)
    : CodedEditor({"仓库", "ck", "ckglb", Basedata::kWarehouseList, "CK", 4, "chkmrck", "默认仓库",
                   Rights::WarehousesEdit, 6975, 2505},
                  parent)
{
    setObjectName("frmjbxx_ckgl_edit");
    txtckbh = m_code;
    txtckmc = m_name;
    chkmrck = m_flagBox;
}

frmjbxx_yggl_edit::frmjbxx_yggl_edit(QWidget* parent)
    : CodedEditor({"员工", "yg", "ygxxb", Basedata::kEmployeeList, "YG", 5, "chkmryg", "默认员工",
                   Rights::OtherBaseDataEdit, 7005, 2595},
                  parent)
{
    setObjectName("frmjbxx_yggl_edit");
    txtygbh = m_code;
    txtygmc = m_name;
    chkmryg = m_flagBox;
}

frmjbxx_ckgl::frmjbxx_ckgl(QWidget* parent) : BaseList(warehouses(), parent) {}

frmjbxx_yggl::frmjbxx_yggl(QWidget* parent) : BaseList(employees(), parent) {}
