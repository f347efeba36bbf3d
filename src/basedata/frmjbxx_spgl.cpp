#include "basedata/frmjbxx_spgl.h"

#include "basedata/basedata.h"
#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "basedata/frmjbxx_spgl_dr.h"
#include "basedata/frmjbxx_spgl_editsp.h"
#include "common/rights.h"
#include "common/windowreads.h"
#include "core/sqllike.h"
#include "platform/modal.h"

namespace {
const CategoryListKind& goodsList()
{
    static const CategoryListKind k{&CategoryKind::goods(),
                                    Basedata::kGoodsList,
                                    "商品管理",
                                    "商品信息",
                                    "路径：基本信息\\商品管理",
                                    "商品",
                                    "sp",
                                    22,
                                    Rights::GoodsEdit,
                                    1215,
                                    1215,
                                    "无法直接在顶级类别下添加商品！",
                                    "添加商品时，商品类别不能为查找商品！",
                                    "商品查询",
                                    "您还没有安装打印机！",
                                    false};
    return k;
}
}  // namespace

frmjbxx_spgl::frmjbxx_spgl(QWidget* parent) : CategoryList(goodsList(), parent)
{
    cmdxzsp = m_add;
    cmdxgsp = m_modify;
    cmdscsp = m_delete;
    cmdczsp = m_find;
    if (loadBanner) loadBanner(this);
}

QString frmjbxx_spgl::itemsQuery(const QString* categoryKey, QVariantList* params) const
{
    if (!categoryKey) return goodsQuery() + QStringLiteral(" ORDER BY lbkey, spxxb.id");
    *params = {SqlLike::startsWith(*categoryKey)};
    return goodsQuery() + " WHERE " + SqlLike::like(QStringLiteral("lbkey")) + " ORDER BY lbkey, spxxb.id";
}

void frmjbxx_spgl::openAdd()
{
    WindowReads reads;
    frmjbxx_spgl_editsp editor(this);
    editor.Editbz = QStringLiteral("Add");
    editor.OpenerTree = TreeView1;
    editor.ListGrid = VSFlexGrid1;
    editor.setWindowTitle(QStringLiteral("商品_新增"));
    editor.load();
    reads.run(&editor);
}

void frmjbxx_spgl::openEdit(qint64 id)
{
    WindowReads reads;
    frmjbxx_spgl_editsp editor(this);
    editor.spid = int(id);
    editor.Editbz = QStringLiteral("Edit");
    editor.ListGrid = VSFlexGrid1;
    editor.setWindowTitle(QStringLiteral("商品_修改"));
    editor.load();
    reads.run(&editor);
}

void frmjbxx_spgl::search()
{
    if (openSearch) openSearch(this, QStringLiteral("商品查询"));
}

void frmjbxx_spgl::importItems()
{
    frmjbxx_spgl_dr dlg(this);
    connect(&dlg, &frmjbxx_spgl_dr::Imported, this, &frmjbxx_spgl::cmdsx_Click);
    Modal::run(&dlg);
}
