#include "shell/commands.h"

#include "basedata/basedata.h"
#include "common/rights.h"
#include "core/context.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "purchasing/purchasing.h"
#include "shell/shell.h"

namespace Commands {
namespace {
constexpr Access N = Access::None, R = Access::Right, A = Access::Admin, D = Access::Disabled;

// clang-format off
const std::vector<Command> kCommands = {
    // 系统管理
    {"xtgl", "", "xtgl_xtqy",  "系统启用",   N, 0, "", false},
    {"xtgl", "", "xtgl_g1",    "-",          N, 0, "", false},
    {"xtgl", "", "xtgl_sjcsh", "数据初始化", A, 0, "frmxtgl_sjcsh", false},
    {"xtgl", "", "xtgl_sjbf",  "数据备份",   N, 0, "frmxtgl_sjbf", false},
    {"xtgl", "", "xtgl_sjhf",  "系统恢复",   A, 0, "frmxtgl_sjhf", false},
    {"xtgl", "", "xtgl_g2",    "-",          N, 0, "", false},
    {"xtgl", "", "xtgl_czygl", "操作员管理", A, 0, "frmxtgl_czygl", false},
    {"xtgl", "", "xtgl_mmxg",  "密码修改",   N, 0, "frmxtgl_mmxg", false},
    {"xtgl", "", "xtgl_xtsz",  "系统设置",   A, 0, "frmxtgl_xtsz", false},
    {"xtgl", "", "xtgl_dhjm",  "导航界面",   N, 0, "", false},
    {"xtgl", "", "xtgl_g3",    "-",          N, 0, "", false},
    {"xtgl", "", "xtgl_nzjz",  "年终结转",   A, 0, "xtgl_nzjz", false},
    {"xtgl", "", "xtgl_fjz",   "反结转",     A, 0, "xtgl_fjz", false},
    {"xtgl", "", "xtgl_g4",    "-",          N, 0, "", false},
    {"xtgl", "", "xtgl_tcxt",  "退出系统",   N, 0, "", false},
    // 进销存管理
    {"jxcgl", "", "jxcgl_cgdhd", "采购订货单",  R, Rights::PurchasesView, Purchasing::kOrderRegister, true},
    {"jxcgl", "", "jxcgl_cgrkd", "采购入库单",  R, Rights::PurchasesView, Purchasing::kReceiptRegister, true},
    {"jxcgl", "", "jxcgl_cgthd", "采购退货单",  R, Rights::PurchasesView, Purchasing::kReturnRegister, true},
    {"jxcgl", "", "jxcgl_fkd",   "付款单",      R, Rights::PaymentsView, "frmjxcgl_fkdgl", true},
    {"jxcgl", "", "jxcgl_g1",    "-",           N, 0, "", false},
    {"jxcgl", "", "jxcgl_xsdhd", "销售订货单",  R, Rights::SalesView, "frmjxcgl_xsdhgl", true},
    {"jxcgl", "", "jxcgl_lsckd", "零售出库单",  R, Rights::SalesView, "frmjxcgl_lsckgl", true},
    {"jxcgl", "", "jxcgl_xsckd", "销售出库单",  R, Rights::SalesView, "frmjxcgl_xsckgl", true},
    {"jxcgl", "", "jxcgl_xsthd", "销售退货单",  R, Rights::SalesView, "frmjxcgl_xsthgl", true},
    {"jxcgl", "", "jxcgl_skd",   "收款单",      R, Rights::PaymentsView, "frmjxcgl_skdgl", true},
    {"jxcgl", "", "jxcgl_g2",    "-",           N, 0, "", false},
    {"jxcgl", "", "jxcgl_qtcrk", "其它出/入库", R, Rights::StockChangesView, "frmjxcgl_qtcrkgl", true},
    {"jxcgl", "", "jxcgl_bsby",  "报损/报溢",   R, Rights::StockChangesView, "frmjxcgl_bsbygl", true},
    {"jxcgl", "", "jxcgl_jrjc",  "借入/借出",   R, Rights::StockChangesView, "frmjxcgl_jrjcgl", true},
    {"jxcgl", "", "jxcgl_spcz",  "商品拆装",    R, Rights::StockChangesView, "frmjxcgl_spczgl", true},
    {"jxcgl", "", "jxcgl_ckdb",  "仓库调拨",    R, Rights::StockChangesView, "frmjxcgl_ckdbgl", true},
    // 其它管理
    {"qtgl", "", "qtgl_qtsz",  "其它收支",   R, Rights::OtherBusinessView, "frmqtgl_qtszgl", true},
    {"qtgl", "", "qtgl_cqkgl", "存取款管理", R, Rights::OtherBusinessView, "frmqtgl_cqkgl", true},
    // 报表/查询
    {"bbcx", "bbcx_cgdhbb", "bbcx_cgdhbb_cgdhmxb",   "采购订货明细表",     R, Rights::PurchaseReports, "frmbbcx_cgdhbb_cgdhmxb", true},
    {"bbcx", "bbcx_cgdhbb", "bbcx_cgdhbb_spcgdhhzb", "商品采购订货汇总表", R, Rights::PurchaseReports, "frmbbcx_cgdhbb_spdhhzb", true},
    {"bbcx", "bbcx_cgdhbb", "bbcx_cgdhbb_gysdhhzb",  "供应商订货汇总表",   R, Rights::PurchaseReports, "frmbbcx_cgdhbb_gysdhhzb", true},
    {"bbcx", "bbcx_cgdhbb", "bbcx_cgdhbb_gysdhmx",   "供应商订货明细表",   R, Rights::PurchaseReports, "frmbbcx_cgdhbb_gysdhmxb", true},
    {"bbcx", "bbcx_cgbb", "bbcx_cgbb_cgmxb",     "采购明细表",       R, Rights::PurchaseReports, "frmbbcx_cgbb_cgmxb", true},
    {"bbcx", "bbcx_cgbb", "bbcx_cgbb_spcghzb",   "商品采购汇总表",   R, Rights::PurchaseReports, "frmbbcx_cgbb_spcghzb", true},
    {"bbcx", "bbcx_cgbb", "bbcx_cgbb_spcgph",    "商品采购排行",     R, Rights::PurchaseReports, "frmbbcx_cgbb_spcgph", true},
    {"bbcx", "bbcx_cgbb", "bbcx_cgbb_gysghhzb",  "供应商供货汇总表", R, Rights::PurchaseReports, "frmbbcx_cgbb_gysghhzb", true},
    {"bbcx", "bbcx_cgbb", "bbcx_cgbb_gysghmxb",  "供应商供货明细表", R, Rights::PurchaseReports, "frmbbcx_cgbb_gysghmxb", true},
    {"bbcx", "bbcx_cgbb", "bbcx_cgbb_gysghph",   "供应商供货排行",   R, Rights::PurchaseReports, "frmbbcx_cgbb_gysghph", true},
    {"bbcx", "bbcx_cgbb", "bbcx_cgbb_ygcghzb",   "员工采购汇总表",   R, Rights::PurchaseReports, "frmbbcx_cgbb_ygcghzb", true},
    {"bbcx", "bbcx_cgbb", "bbcx_cgbb_ygcgmxb",   "员工采购明细表",   R, Rights::PurchaseReports, "frmbbcx_cgbb_ygcgmxb", true},
    {"bbcx", "bbcx_cgbb", "bbcx_cgbb_ygcgph",    "员工采购排行",     R, Rights::PurchaseReports, "frmbbcx_cgbb_ygcgph", true},
    {"bbcx", "bbcx_yfkbb", "bbcx_yfkbb_yfkhzb",  "应付款汇总表", R, Rights::DebtReports, "frmbbcx_yfkbb_yfkhzb", true},
    {"bbcx", "bbcx_yfkbb", "bbcx_yfkbb_yfkmxbb", "应付款明细表", R, Rights::DebtReports, "frmbbcx_yfkbb_yfkmxbb", true},
    {"bbcx", "bbcx_yfkbb", "bbcx_yfkbb_yfkmxb",  "已付款明细表", R, Rights::DebtReports, "frmbbcx_yfkbb_yfkmxb", true},
    {"bbcx", "", "bbcx_g1", "-", N, 0, "", false},
    {"bbcx", "bbcx_xsdhbb", "bbcx_xsdhbb_xsdhmxb",   "销售订货明细表",     R, Rights::SalesReports, "frmbbcx_xsdhbb_xsdhmxb", true},
    {"bbcx", "bbcx_xsdhbb", "bbcx_xsdhbb_spxsdhhzb", "商品销售订货汇总表", R, Rights::SalesReports, "frmbbcx_xsdhbb_spdhhzb", true},
    {"bbcx", "bbcx_xsdhbb", "bbcx_xsdhbb_khdhhzb",   "客户订货汇总表",     R, Rights::SalesReports, "frmbbcx_xsdhbb_khdhhzb", true},
    {"bbcx", "bbcx_xsdhbb", "bbcx_xsdhbb_khdhmxb",   "客户订货明细表",     R, Rights::SalesReports, "frmbbcx_xsdhbb_khdhmxb", true},
    {"bbcx", "bbcx_xsckb", "bbcx_xsbb_xsmxb",   "销售明细表",     R, Rights::SalesReports, "frmbbcx_xsbb_xsmxb", true},
    {"bbcx", "bbcx_xsckb", "bbcx_xsbb_spxshzb", "商品销售汇总表", R, Rights::SalesReports, "frmbbcx_xsbb_spxshzb", true},
    {"bbcx", "bbcx_xsckb", "bbcx_xsbb_spxsph",  "商品销售排行",   R, Rights::SalesReports, "frmbbcx_xsbb_spxsph", true},
    {"bbcx", "bbcx_xsckb", "bbcx_xsbb_khxshzb", "客户销售汇总表", R, Rights::SalesReports, "frmbbcx_xsbb_khxshzb", true},
    {"bbcx", "bbcx_xsckb", "bbcx_xsbb_khxsmxb", "客户销售明细表", R, Rights::SalesReports, "frmbbcx_xsbb_khxsmxb", true},
    {"bbcx", "bbcx_xsckb", "bbcx_xsbb_khxsph",  "客户销售排行",   R, Rights::SalesReports, "frmbbcx_xsbb_khxsph", true},
    {"bbcx", "bbcx_xsckb", "bbcx_xsbb_ygxshzb", "员工销售汇总表", R, Rights::SalesReports, "frmbbcx_xsbb_ygxshzb", true},
    {"bbcx", "bbcx_xsckb", "bbcx_xsbb_ygxsmxb", "员工销售明细表", R, Rights::SalesReports, "frmbbcx_xsbb_ygxsmxb", true},
    {"bbcx", "bbcx_xsckb", "bbcx_xsbb_ygxsph",  "员工销售排行",   R, Rights::SalesReports, "frmbbcx_xsbb_ygxsph", true},
    {"bbcx", "", "bbcx_xslltj", "销售利润统计", R, Rights::SalesReports, "frmbbcx_xslrtj", true},
    {"bbcx", "bbcx_yskbb", "bbcx_yskbb_yskhzb",  "应收款汇总表", R, Rights::DebtReports, "frmbbcx_yskbb_yskhzb", true},
    {"bbcx", "bbcx_yskbb", "bbcx_yskbb_yskmxbb", "应收款明细表", R, Rights::DebtReports, "frmbbcx_yskbb_yskmxbb", true},
    {"bbcx", "bbcx_yskbb", "bbcx_yskbb_yskmxb",  "已收款明细表", R, Rights::DebtReports, "frmbbcx_yskbb_yskmxb", true},
    {"bbcx", "", "bbcx_qtszbb", "其它收支报表", R, Rights::AccountReports, "frmbbcx_qtszmxb", false},
    {"bbcx", "", "bbcx_g2", "-", N, 0, "", false},
    {"bbcx", "bbcx_qtcrkbb", "bbcx_qtcrkbb_crkmxb", "其它出/入库明细表",  R, Rights::StockChangeReports, "frmbbcx_crkbb_crkmxb", true},
    {"bbcx", "bbcx_qtcrkbb", "bbcx_qtcrkbb_crkhzb", "其它出/入库汇总表",  R, Rights::StockChangeReports, "frmbbcx_crkbb_crkhzb", true},
    {"bbcx", "bbcx_ckdbbb", "bbcx_ckdbbb_ckdbmxb",  "商品调拨明细表",     R, Rights::StockChangeReports, "frmbbcx_ckdbbb_ckdbmxb", true},
    {"bbcx", "bbcx_ckdbbb", "bbcx_ckdbbb_ckdbhzb",  "商品调拨汇总表",     R, Rights::StockChangeReports, "frmbbcx_ckdbbb_ckdbhzb", true},
    {"bbcx", "bbcx_spczbb", "bbcx_spczbb_spczmxb",  "商品拆装明细表",     R, Rights::StockChangeReports, "frmbbcx_spczbb_spczmxb", true},
    {"bbcx", "bbcx_spczbb", "bbcx_spczbb_spczhzb",  "商品拆装汇总表",     R, Rights::StockChangeReports, "frmbbcx_spczbb_spczhzb", true},
    {"bbcx", "bbcx_bsbybb", "bbcx_bsbybb_spsymxb",  "商品损溢明细表",     R, Rights::StockChangeReports, "frmbbcx_bsbybb_bsbymxb", true},
    {"bbcx", "bbcx_bsbybb", "bbcx_bsbybb_spsyhzb",  "商品损溢汇总表",     R, Rights::StockChangeReports, "frmbbcx_bsbybb_bsbyhzb", true},
    {"bbcx", "bbcx_jrjcbb", "bbcx_jrjcbb_jrjcmxb",  "商品借入借出明细表", R, Rights::StockChangeReports, "frmbbcx_jrjcbb_jrjcmxb", true},
    {"bbcx", "bbcx_jrjcbb", "bbcx_jrjcbb_jrjchzb",  "商品借入借出汇总表", R, Rights::StockChangeReports, "frmbbcx_jrjcbb_jrjchzb", true},
    {"bbcx", "bbcx_kcbbbb", "bbcx_kcbbbb_kcbbhzb",  "库存变动汇总表",     R, Rights::StockChangeReports, "frmbbcx_kcbdbb_kcbdhzb", true},
    {"bbcx", "bbcx_kcbbbb", "bbcx_kcbbbb_kcbbmxb",  "库存变动明细表",     R, Rights::StockChangeReports, "frmbbcx_kcbdbb_kcbdmxb", true},
    {"bbcx", "", "bbcx_wlzmtjb", "往来账目统计表", R, Rights::AccountReports, "frmbbcx_wlzmtjb", false},
    {"bbcx", "", "bbcx_kcmxbb",  "库存明细报表",   R, Rights::StockReports, "frmbbcx_kcmx", false},
    {"bbcx", "", "bbcx_kcjetj",  "库存金额统计",   R, Rights::StockReports, "frmbbcx_kcjetj", false},
    // 基本信息
    {"jbxx", "", "jbxx_khgl",  "客户管理",   R, Rights::CustomersView, Basedata::kCustomerList, false},
    {"jbxx", "", "jbxx_gysgl", "供应商管理", R, Rights::SuppliersView, Basedata::kSupplierList, false},
    {"jbxx", "", "jbxx_g1",    "-",          N, 0, "", false},
    {"jbxx", "", "jbxx_ckgl",  "仓库管理",   R, Rights::WarehousesView, Basedata::kWarehouseList, false},
    {"jbxx", "", "jbxx_spgl",  "商品管理",   R, Rights::GoodsView, Basedata::kGoodsList, false},
    {"jbxx", "", "jbxx_yggl",  "员工管理",   R, Rights::OtherBaseDataView, Basedata::kEmployeeList, false},
    {"jbxx", "", "jbxx_g2",    "-",          N, 0, "", false},
    {"jbxx", "jbxx_qtgl", "jbxx_qtgl_spdwgl", "商品单位管理",   R, Rights::OtherBaseDataView, Basedata::kUnitList, false},
    {"jbxx", "jbxx_qtgl", "jbxx_qtgl_yhzh",   "银行账户管理",   R, Rights::OtherBaseDataView, Basedata::kAccountList, false},
    {"jbxx", "jbxx_qtgl", "qtgl_qtfy",        "其它费用",       R, Rights::OtherBaseDataView, Basedata::kFeeItemList, false},
    {"jbxx", "jbxx_qtgl", "qtgl_crklx",       "其它出入库类型", R, Rights::OtherBaseDataView, Basedata::kInOutTypeList, false},
    {"jbxx", "jbxx_qcxx", "jbxx_qcxx_qckc",   "期初库存",       R, Rights::OpeningView, "frmjbxx_qcxx_qckc", false},
    {"jbxx", "jbxx_qcxx", "jbxx_qcxx_qcyfk",  "期初应付款",     R, Rights::OpeningView, "frmjbxx_qcxx_qcyfk", false},
    {"jbxx", "jbxx_qcxx", "jbxx_qcxx_qcysk",  "期初应收款",     R, Rights::OpeningView, "frmjbxx_qcxx_qcysk", false},
    {"jbxx", "jbxx_qcxx", "jbxx_qcxx_g1",     "-",              N, 0, "", false},
    {"jbxx", "jbxx_qcxx", "jbxx_qcxx_qcjrjc", "期初借入借出",   R, Rights::OpeningView, "frmjbxx_qcxx_qcjrjc", false},
    // 帮助
    {"bz", "", "bz_bz",   "系统帮助",          N, 0, "", false},
    {"bz", "", "bz_ffwz", "访问Korvan命理网站", N, 0, "", false},
    {"bz", "", "bz_g1",   "-",                 N, 0, "", false},
    {"bz", "", "bz_gy",   "关于软件...",        N, 0, Shell::kAbout, false},
    {"bz", "", "bz_sl",   "Korvan命理实例",     N, 0, "frmbz_vido", false},
};

const std::vector<Menu> kMenus = {
    {"xtgl", "系统管理"}, {"jxcgl", "进销存管理"}, {"qtgl", "其它管理"},
    {"bbcx", "报表/查询"}, {"jbxx", "基本信息"},   {"bz", "帮助"},
};

const std::vector<Menu> kSubmenus = {
    {"jbxx_qtgl", "其它管理"},          {"jbxx_qcxx", "期初信息"},
    {"bbcx_cgdhbb", "采购订货报表"},    {"bbcx_cgbb", "采购报表"},         {"bbcx_yfkbb", "应付款报表"},
    {"bbcx_xsdhbb", "销售订货报表"},    {"bbcx_xsckb", "销售报表"},        {"bbcx_yskbb", "应收款报表"},
    {"bbcx_qtcrkbb", "其它出/入库报表"}, {"bbcx_ckdbbb", "仓库调拨报表"},   {"bbcx_spczbb", "商品拆装报表"},
    {"bbcx_bsbybb", "报损报溢报表"},    {"bbcx_jrjcbb", "借入借出报表"},   {"bbcx_kcbbbb", "库存变动报表"},
};
// clang-format on
}  // namespace

const std::vector<Command>& all()
{
    return kCommands;
}
const std::vector<Menu>& menus()
{
    return kMenus;
}
const std::vector<Menu>& submenus()
{
    return kSubmenus;
}

const Command* find(const QString& item)
{
    for (const Command& c : kCommands)
        if (item == QLatin1String(c.item)) return &c;
    return nullptr;
}

bool allowed(const Command& c)
{
    switch (c.access) {
        case Access::None:
            return true;
        case Access::Right:
            return lc::hasRight(c.right);
        case Access::Admin:
            return lc::isAdmin();
        case Access::Disabled:
            return false;
    }
    return false;
}

bool runCommand(const Command& c)
{
    if (c.access == Access::Disabled) return false;
    if (!allowed(c)) {
        MsgBox::info(QString::fromUtf8(c.access == Access::Admin ? kNoAdmin : kNoRight));
        return false;
    }
    if (*c.form) FormRegistry::open(QString::fromUtf8(c.form));
    return true;
}

bool runCommand(const QString& item)
{
    const Command* c = find(item);
    return c && runCommand(*c);
}

}  // namespace Commands
