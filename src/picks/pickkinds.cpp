#include "picks/pickkinds.h"

#include "basedata/categorykind.h"

namespace PickKinds {
PickKind goods()
{
    // Stock, prices, alarm limits and the category name are never searched.
    const QStringList unsearched = {"hh", "dqsl", "pjjj", "sxbj", "xxbj", "sslb"};
    PickKind k;
    k.names.add = "cmdxzsp";
    k.addCaption = QStringLiteral("新增商品(&A)");
    k.treeFrame = QStringLiteral("商品类别");
    k.gridFrame = QStringLiteral("商品信息");
    k.category = &CategoryKind::goods();
    k.layoutForm = QStringLiteral("frmxz_sp");
    k.query = Search::goodsQuery();
    k.fields = Search::namePairs({"id", "lbkey=nkey", "sslb=ntext", "spmc", "spbh", "pysz", "spdw", "ggxh", "dqsl"});
    k.quantityKey = QStringLiteral("dqsl");
    k.comboFilter = QString::fromLatin1(Search::kShownColumns);
    k.comboExcluded = unsearched;
    k.search = {k.layoutForm, QStringLiteral("VSFlexGrid1"), unsearched, QStringLiteral("Visible=1 AND ColWidth<>0"),
                QStringLiteral("Visible=1")};
    k.pinyinFilter = QStringLiteral("Visible=1 AND ColsSign='pysz'");
    k.waitNotice = true;
    return k;
}

PickKind partners(int dwlx, bool tab)
{
    const bool suppliers = dwlx == 1;
    PickKind k;
    if (!tab) {
        k.names.add = "cmdxzdw";
        k.addCaption = suppliers ? QStringLiteral("新增供应商(&A)") : QStringLiteral("新增客户(&A)");
    } else if (suppliers) {
        k.names = {"TreeView1", "VSFlexGrid1", "cmbcxtjgys", "txtgjzgys", "cmdcxgys", "cmdxsgys", "cmdxzgys", "cmdtc"};
    } else {
        k.names = {"TreeView2", "VSFlexGrid2", "cmbcxtjkh", "txtgjzkh", "cmdcxkh", "cmdxskh",
                   "cmdxzkh",   "cmdtc2",      nullptr,     "Frame4",   "Frame3"};
    }
    k.treeFrame = suppliers ? QStringLiteral("供应商类别") : QStringLiteral("客户类别");
    k.gridFrame = suppliers ? QStringLiteral("供应商信息") : QStringLiteral("客户信息");
    k.category = suppliers ? &CategoryKind::suppliers() : &CategoryKind::customers();
    k.layoutForm = suppliers ? QStringLiteral("frmxz_gys") : QStringLiteral("frmxz_kh");
    k.query = Search::partnerQuery(dwlx);
    k.fields = tab ? Search::namePairs({"id", "lbkey", "sslb=ntext", "dwmc", "dwbh", "pysz", "lxr", "lxrsj"})
                   : Search::namePairs({"id", "lbkey", "sslb=ntext", "dwmc", "dwbh", "pysz", "jhdz", "lxr", "lxrsj"});
    k.comboFilter = QStringLiteral("Visible=1 AND ColWidth<>0 AND Cols>0");
    k.allFirst = true;
    QStringList unsearched = {"hh", "qkje", "sslb", "lbkey"};
    if (tab)
        unsearched << "flje"
                   << "num";
    k.search = {k.layoutForm, QStringLiteral("VSFlexGrid1"), unsearched};
    k.pinyinFilter = QStringLiteral("Visible=1 AND Vis=1 AND ColsSign='pysz'");
    k.showAllOrdered = tab;
    return k;
}
}  // namespace PickKinds
