// Deleting the goods item of the current row: refused while any document line, opening row or stock holds
// it; asked before anything is deleted; the tests run again inside the delete's transaction, so that a line
// saved meanwhile on another workstation still blocks it.
#include "basedata/baselist.h"
#include "basedata/frmjbxx_spgl.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"

namespace {
// Every table whose rows name goods, in the order of the refusals.
const std::vector<UsageTest>& uses()
{
    static const std::vector<UsageTest> tests = [] {
        const std::pair<const char*, const char*> tables[] = {
            {"cgb_mx", "采购"},          {"xsb_mx", "销售"},  {"dhb_mx", "订货"},       {"jrjcb_mx", "借入借出"},
            {"czqb_mx", "拆装"},         {"czhb_mx", "拆装"}, {"bsbyb_mx", "报损报溢"}, {"ckdbb_mx", "调拨"},
            {"qtcrkb_mx", "其它出入库"}, {"qckcb", "期初"},   {"qcjhb", "期初"}};
        std::vector<UsageTest> out;
        for (const auto& [table, what] : tables)
            out.push_back(UsageTest::of(table, "spid = ?", QString::fromUtf8(what), QStringLiteral("商品")));
        return out;
    }();
    return tests;
}

// Why the goods item cannot be deleted, or nothing. A test that cannot run refuses with its failure's words.
QString refusal(Connection& c, qint64 id)
{
    const QString used = FirstUse(c, uses(), id);
    if (!used.isEmpty()) return used;
    RecordsetPtr stock = c.query(QStringLiteral("SELECT kcsl FROM ckglb_mx WHERE spid = ?"), {id});
    if (!stock) return DbFailure::report(QStringLiteral("goods delete test"), c);
    for (; !stock->eof(); stock->moveNext())
        if (!IsZero(stock->num(0), lc::xsws)) return QStringLiteral("库存数量不为0，无法删除！");
    RecordsetPtr goods = c.query(QStringLiteral("SELECT dqsl FROM spxxb WHERE id = ?"), {id});
    if (!goods) return DbFailure::report(QStringLiteral("goods delete test"), c);
    if (!goods->eof() && !IsZero(goods->num(0), lc::xsws))
        return QStringLiteral("商品数量不为0，无法删除！");
    return QString();
}
}  // namespace

void frmjbxx_spgl::cmdscsp_Click()
{
    qint64 id = 0;
    if (!currentId(&id)) return;
    deleteRow(
        id, [id](Connection& c) { return refusal(c, id); }, QStringLiteral("确实要删除你选中的记录吗"),
        {{QStringLiteral("DELETE FROM ckglb_mx WHERE spid = ?"), {id}},
         {QStringLiteral("DELETE FROM spxxb WHERE id = ?"), {id}},
         {QStringLiteral("DELETE FROM spxxb_jg WHERE spid = ?"), {id}}},
        QStringLiteral("删除商品失败："));
}
