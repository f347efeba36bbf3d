#include "opening/openinglists.h"

#include "core/db.h"
#include "core/numfmt.h"
#include "opening/opening.h"
#include "opening/openingeditors.h"
#include "opening/openingpost.h"

namespace {
// What the four registers share: the opening edit right, no refresh or layout button, no banner.
ListKind register_(const QString& form, const QString& caption, const QString& path, const QString& editorTitle,
                   int cols)
{
    ListKind k;
    k.formName = form;
    k.caption = caption;
    k.path = path;
    k.noun = QStringLiteral("期初");
    k.editorTitle = editorTitle;
    k.cols = cols;
    k.editRight = Rights::OpeningEdit;
    k.banner = false;
    k.refreshButton = false;
    k.layoutButton = false;
    k.openingData = true;
    k.noPrinterText = QStringLiteral("您还没有安装打印机！！");
    return k;
}

OpeningList::Kind balances(const Opening::BalanceKind& post, const QString& form, const QString& what,
                           const QString& amountKey, bool payable)
{
    ListKind k = register_(form, what, what + "管理", what, 7);
    k.table = QStringLiteral("qckb");
    k.select = QStringLiteral("SELECT qckb.*, wldwb.dwbh, wldwb.dwmc FROM qckb INNER JOIN wldwb ON qckb.dwid = wldwb.id");
    k.filter = QStringLiteral("qckb.djlx = %1").arg(post.djlx);
    k.keys = {"id", "dwid", "dwbh", "dwmc", amountKey, "bz"};
    k.deleteQuestion = QStringLiteral("确认删除该期初记录吗？");
    std::function<BaseEditor*()> editor;
    if (payable)
        editor = [] { return new frmjbxx_qcxx_qcyfk_edit; };
    else
        editor = [] { return new frmjbxx_qcxx_qcysk_edit; };
    return {k,
            {{amountKey, "kxje", OpeningList::Amount}},
            editor,
            [&post](qint64 id) { return Opening::deleteBalance(post, id); }};
}
}  // namespace

OpeningList::OpeningList(Kind kind, QWidget* parent)
    : BaseList(std::move(kind.list), parent),
      m_cells(std::move(kind.cells)),
      m_editor(std::move(kind.editor)),
      m_remove(std::move(kind.remove))
{
}

BaseEditor* OpeningList::newEditor()
{
    return m_editor();
}

QString OpeningList::cellText(const Recordset& rs, const QString& key) const
{
    for (const Cell& c : m_cells) {
        if (c.key != key) continue;
        if (rs.isNull(c.field) || (c.format == Product && rs.isNull(c.field2))) return QString();
        const double v = rs.num(c.field);
        switch (c.format) {
            case Amount:
                return Fmt_Je(v);
            case Quantity:
                return Fmt_Sl(v);
            case Product:
                return Fmt_Je(v * rs.num(c.field2));
            case LoanType:
                return Opening::loanTypeText(int(v));
        }
    }
    return BaseList::cellText(rs, key);
}

bool OpeningList::deleteRecord(qint64 id, QString* refusal)
{
    const PostResult r = m_remove(id);
    if (!r.ok()) *refusal = Posting::userMessage(r, formName() + " delete", QStringLiteral("删除失败，请稍后重试！"));
    return r.ok();
}

frmjbxx_qcxx_qcyfk::frmjbxx_qcxx_qcyfk(QWidget* parent)
    : OpeningList(balances(Opening::payables(), Opening::kPayables, QStringLiteral("期初应付款"),
                           QStringLiteral("qcyfk"), true),
                  parent)
{
}

frmjbxx_qcxx_qcysk::frmjbxx_qcxx_qcysk(QWidget* parent)
    : OpeningList(balances(Opening::receivables(), Opening::kReceivables, QStringLiteral("期初应收款"),
                           QStringLiteral("qcysk"), false),
                  parent)
{
}

namespace {
OpeningList::Kind stock()
{
    ListKind k = register_(Opening::kStock, QStringLiteral("期初库存-商品"), QStringLiteral("期初信息\\商品期初库存"),
                           QStringLiteral("期初商品库存"), 14);
    k.table = QStringLiteral("qckcb");
    // Inner joins: an entry whose warehouse, goods item or category is gone is not listed.
    k.select = QStringLiteral(
        "SELECT spxxb_lb.ntext AS sslb, spxxb.spbh, spxxb.spmc, spxxb.ggxh, spxxb.spdw, qckcb.*, ckglb.ckbh, "
        "ckglb.ckmc FROM ((qckcb INNER JOIN ckglb ON qckcb.ckid = ckglb.id) INNER JOIN spxxb ON qckcb.spid = "
        "spxxb.id) INNER JOIN spxxb_lb ON spxxb.lbkey = spxxb_lb.nkey");
    k.keys = {"id", "ckid", "ckbh", "ckmc", "sslb", "spid", "spmc", "spbh", "ggxh", "spdw", "qcsl", "qcdj", "qchj"};
    k.deleteQuestion = QStringLiteral("确认删除该商品期初吗？");
    return {k,
            {{"qcsl", "qcsl", OpeningList::Quantity},
             {"qcdj", "qcdj", OpeningList::Amount},
             {"qchj", "qcsl", OpeningList::Product, "qcdj"}},
            [] { return new frmjbxx_qcxx_qckc_edit; },
            [](qint64 id) { return Opening::deleteStock(id); }};
}

OpeningList::Kind loans()
{
    ListKind k = register_(Opening::kLoans, QStringLiteral("期初借入借出"), QStringLiteral("期初借入借出管理"),
                           QStringLiteral("期初借入借出"), 10);
    k.table = QStringLiteral("qcjhb");
    k.select = QStringLiteral(
        "SELECT qcjhb.*, spxxb.spbh, spxxb.spmc, spxxb.ggxh, spxxb.spdw FROM qcjhb INNER JOIN spxxb ON qcjhb.spid = "
        "spxxb.id");
    k.keys = {"id", "spid", "spmc", "spbh", "ggxh", "spdw", "lx", "sl", "bz"};
    k.refillAfterSave = true;
    k.refillOnClose = true;
    k.secondQuestion = QStringLiteral("确实要删除你选中的记录吗");
    return {k,
            {{"sl", "sl", OpeningList::Quantity}, {"lx", "lx", OpeningList::LoanType}},
            [] { return new frmjbxx_qcxx_qcjrjc_edit; },
            [](qint64 id) { return Opening::deleteLoan(id); }};
}
}  // namespace

frmjbxx_qcxx_qckc::frmjbxx_qcxx_qckc(QWidget* parent) : OpeningList(stock(), parent) {}

frmjbxx_qcxx_qcjrjc::frmjbxx_qcxx_qcjrjc(QWidget* parent) : OpeningList(loans(), parent) {}
