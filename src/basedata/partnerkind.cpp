#include "basedata/partnerkind.h"

#include "basedata/basedata.h"
#include "basedata/categorykind.h"
#include "common/rights.h"
#include "printing/printrequest.h"

QString PartnerKind::text(const char* pattern) const
{
    const QString p = QString::fromUtf8(pattern);
    return p.contains(QLatin1String("%1")) ? p.arg(QString::fromUtf8(what)) : p;
}

namespace {
std::vector<UsageTest> usageOf(const std::vector<std::pair<const char*, const char*>>& tables, const char* noun)
{
    std::vector<UsageTest> out;
    for (const auto& [table, what] : tables)
        out.push_back(UsageTest::of(QString::fromLatin1(table), QStringLiteral("dwid = ?"), QString::fromUtf8(what),
                                    QString::fromUtf8(noun)));
    return out;
}
}  // namespace

// clang-format off
const PartnerKind& PartnerKind::suppliers()
{
    static const PartnerKind k{1, CategoryKind::suppliers(),
        {&CategoryKind::suppliers(), Basedata::kSupplierList, "供应商管理", "供应商信息", "路径：基本信息\\供应商管理",
         "供应商", "dw", 23, Rights::SuppliersEdit, 1365, 1035,
         "无法直接在顶级类别下添加供应商！", "添加供应商时，供应商类别不能为查找！", "供应商查询",
         "您还没有安装打印机！！", true, PrintRequest::kListHeaderRule2},
        "供应商", "frmjbxx_gysgl_editgys", "frmjbxx_gysgl_dr",
        usageOf({{"dhb", "订货"}, {"cgb", "采购"}, {"jrjcb", "借货"}, {"fkb", "付款"}, {"qckb", "期初"}}, "供应商"),
        false, true, true};
    return k;
}

const PartnerKind& PartnerKind::customers()
{
    static const PartnerKind k{2, CategoryKind::customers(),
        {&CategoryKind::customers(), Basedata::kCustomerList, "客户管理", "客户信息", "路径：基本信息\\客户管理",
         "客户", "dw", 23, Rights::CustomersEdit, 1365, 1035,
         "无法直接在顶级类别下添加客户！", "添加客户时，客户类别不能为查找！", "客户查询",
         "您还没有安装打印机！！", true},
        "客户", "frmjbxx_khgl_editkh", "frmjbxx_khgl_dr",
        usageOf({{"dhb", "订货"}, {"xsb", "销售"}, {"jrjcb", "借货"}, {"skb", "收款"}, {"qckb", "期初"}}, "客户"),
        true, false, false};
    return k;
}
// clang-format on
