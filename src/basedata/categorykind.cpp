#include "basedata/categorykind.h"

#include <QString>

#include "common/rights.h"

// clang-format off
const CategoryKind& CategoryKind::goods()
{
    static const CategoryKind k{0, "spxxb_lb", "spxxb", "spbh", Rights::GoodsEdit, "sp", "商品类别", "查找商品",
        "frmjbxx_spgllb", "货品类别", "查找货品",
        "frmjbxx_spgl_editlb", "商品类别", "货品类别－新增", "货品类别－修改",
        "商品类别过多！", "此类别下已有货品，无法添加！", "该类别下有货品，无法删除！", "真的要删除此类别吗？",
        "此类别下已有货品，拖动失败！",
        "商品类别选择", "此类别下面还有子类别，请选择子类别后，再添加商品信息！"};
    return k;
}

const CategoryKind& CategoryKind::suppliers()
{
    static const CategoryKind k{1, "wldwb_lb", "wldwb", "dwbh", Rights::SuppliersEdit, "gys", "供应商类别", "查找供应商",
        "frmjbxx_gysgllb", "供应商类别", "查找供应商",
        "frmjbxx_gysgl_editlb", "供应商类别", "供应商类别－新增", "供应商类别－修改",
        "供应商类别过多！", "此类别下已有供应商，无法添加！", "该类别下有供应商，无法删除！", "确认要删除此类别吗？",
        "此类别下已有供应商，拖动失败！",
        "供应商类别选择", "此类别下面还有子类别，请选择子类别后，再添加供应商信息！", true};
    return k;
}

const CategoryKind& CategoryKind::customers()
{
    static const CategoryKind k{2, "wldwb_lb", "wldwb", "dwbh", Rights::CustomersEdit, "kh", "客户类别", "查找客户",
        "frmjbxx_khgllb", "客户类别", "查找客户",
        "frmjbxx_khgl_editlb", "客户类别", "客户类别－新增", "客户类别－修改",
        "客户类别过多！", "此类别下已有客户，无法添加！", "该类别下有客户，无法删除！", "确认要删除此类别吗？",
        "此类别下已有客户，拖动失败！",
        "客户类别选择", "此类别下面还有子类别，请选择子类别后，再添加客户信息！"};
    return k;
}
// clang-format on

const CategoryKind* CategoryKind::byBz(const QString& bz)
{
    for (const CategoryKind* k : {&goods(), &suppliers(), &customers()})
        if (bz == QLatin1String(k->bz)) return k;
    return nullptr;
}
