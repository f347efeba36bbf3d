// The postings of a whole document, forwards and in reverse, and clearing a document's debt.
#include <QList>

#include "core/db.h"
#include "core/numfmt.h"
#include "posting/document.h"

namespace {

const PostResult kOk;

PostResult movesOf(Connection& c, const DocKind& k, const Document& doc, std::vector<StockMove>* out)
{
    if (k.moves) return k.moves(c, doc, out);
    if (k.stockSign == 0) return kOk;  // an order moves no stock
    for (const DocLine& l : doc.lines)
        out->push_back({doc.head.ckid, l.spid, k.stockSign * l.sl, k.stockSign * l.je, k.cost, true});
    return kOk;
}

// Walks a list forwards, or backwards for a reversal, so that a reversal undoes the last movement first.
template <typename T, typename F>
PostResult walk(const std::vector<T>& items, int sign, F&& f)
{
    const int n = int(items.size());
    for (int i = 0; i < n; ++i) {
        PostResult r = f(items[sign > 0 ? i : n - 1 - i]);
        if (!r.ok()) return r;
    }
    return kOk;
}

// Goods pass over every movement, then the stock pass.
PostResult applyStock(Connection& c, const DocKind& k, const Document& doc, int sign)
{
    std::vector<StockMove> moves;
    PostResult r = movesOf(c, k, doc, &moves);
    if (!r.ok()) return r;
    r = walk(moves, sign, [&](const StockMove& m) {
        if (!m.total) return kOk;
        PostResult g = goods_Post(c, m.spid, sign * m.q, sign * m.a, m.cost);
        if (g.status == PostStatus::GoodsMissing && sign < 0 && k.reverseSkipsMissingGoods) return kOk;
        return g;
    });
    if (!r.ok()) return r;
    return walk(moves, sign, [&](const StockMove& m) { return kcsl_Post(c, m.ckid, m.spid, sign * m.q); });
}

// Received quantities of the order lines the document's lines came from, then the orders' completion.
PostResult applyOrders(Connection& c, const Document& doc, int sign)
{
    QList<qint64> orders;
    PostResult r = walk(doc.lines, sign, [&](const DocLine& l) {
        if (l.yrdhbid == 0) return kOk;
        if (!orders.contains(l.yrdhbid)) orders << l.yrdhbid;
        return shsl_Post(c, l.yrdhbid, l.spid, sign * l.sl);
    });
    for (int i = 0; r.ok() && i < orders.size(); ++i) r = wcbz_Post(c, orders.at(i));
    return r;
}

PostResult applyBalances(Connection& c, const DocKind& k, const DocHeader& h, int sign)
{
    if (k.partnerSign != 0) {
        PostResult r = qkje_Post(c, h.dwid, sign * k.partnerSign * h.qkje);
        if (r.status == PostStatus::PartnerMissing) r.message = k.partnerMissing;
        if (!r.ok()) return r;
    }
    if (k.accountSign != 0 && h.yhzhid != 0 && !IsZero(h.sfje, Posting::amountDecimals())) {
        PostResult r = yhye_Post(c, h.yhzhid, sign * k.accountSign * h.sfje);
        if (!r.ok() && r.status != PostStatus::AccountMissing) return r;
    }
    return kOk;
}

}  // namespace

PostResult postDocument(Connection& c, const DocKind& k, const Document& doc, const PostContext& ctx)
{
    const DocHeader& h = doc.head;
    PostResult r = applyStock(c, k, doc, +1);
    if (r.ok() && k.orderLinks) r = applyOrders(c, doc, +1);
    if (r.ok() && !k.priceColumn.isEmpty())
        r = walk(doc.lines, +1, [&](const DocLine& l) { return zjjg_Post(c, l.spid, l.dj, k.priceColumn); });
    if (r.ok()) r = applyBalances(c, k, h, +1);
    if (r.ok() && !k.feeNote.isEmpty())
        r = fjfy_Post(c, {.stagedKey = ctx.stagedKey.isEmpty() ? h.autodjh : ctx.stagedKey,
                          .dydjh = h.djh,
                          .dyautodjh = h.autodjh,
                          .ywrq = h.ywrq,
                          .jbrid = h.jbrid,
                          .zdr = h.zdr,
                          .cashId = ctx.cashId,
                          .bz = k.feeNote,
                          .numberDate = ctx.numberDate});
    if (r.ok() && k.settlement && !IsZero(h.sfje, Posting::amountDecimals()))
        r = xkjs_Post(c, *k.settlement,
                      {.docId = h.id,
                       .dwid = h.dwid,
                       .yhzhid = h.yhzhid,
                       .jbrid = h.jbrid,
                       .zdr = h.zdr,
                       .bz = k.settlementNote,
                       .ywrq = h.ywrq,
                       .numberDate = ctx.numberDate,
                       .amount = k.settlementSign * h.sfje,
                       .wfje = k.settlementSign * h.yhhje});
    return r;
}

bool fulfilmentBegun(const DocKind& k, const Document& stored)
{
    if (k.startedEdit.isEmpty()) return false;
    for (const DocLine& l : stored.lines)
        if (!IsZero(l.shsl, Posting::qtyDecimals())) return true;
    return false;
}

PostResult dj_Reverse(Connection& c, const DocKind& k, qint64 id)
{
    Document doc;
    PostResult r = loadDocument(c, k, id, &doc);
    return r.ok() ? reverseStored(c, k, doc) : r;
}

PostResult reverseStored(Connection& c, const DocKind& k, const Document& doc)
{
    const qint64 id = doc.head.id;
    PostResult r;
    if (fulfilmentBegun(k, doc)) return {PostStatus::Fulfilled, k.startedEdit};
    if (k.settlement) {
        bool paid = false;
        if (!(r = settledByUser(c, *k.settlement, id, &paid)).ok()) return r;
        if (paid) return {PostStatus::AlreadyPaid, k.paidEdit};
    }
    r = applyStock(c, k, doc, -1);
    if (r.ok() && k.orderLinks) r = applyOrders(c, doc, -1);
    if (r.ok()) r = applyBalances(c, k, doc.head, -1);
    if (r.ok() && !k.feeNote.isEmpty()) r = fjfy_Reverse(c, doc.head.autodjh);
    if (r.ok() && k.settlement) r = xkjs_Reverse(c, *k.settlement, id);
    for (int i = 0; r.ok() && i < k.lineTables.size(); ++i)
        if (!c.exec("DELETE FROM " + k.lineTables.at(i) + " WHERE " + k.lineKey + "=?", {id})) r = Posting::failed(c);
    return r;
}

PostResult clearDebt(Connection& c, const DocKind& k, qint64 id, double confirmed, qint64 jbrid, const QString& zdr,
                     const PostContext& ctx)
{
    if (!k.settlement) return {PostStatus::Refused, QStringLiteral("此单据无法清帐")};
    if (PostResult t = Posting::needTransaction(c); !t.ok()) return t;
    // Locked as a save locks: the voucher's number series, the document, then the balances it moves.
    if (!c.lockKey(QStringLiteral("number:") + QLatin1String(k.settlement->table)) || !c.lockRows(k.table, {id}))
        return Posting::failed(c);
    RecordsetPtr rs = c.query("SELECT dwid, sfje, qkje FROM " + k.table + " WHERE id=?", {id});
    if (!rs) return Posting::failed(c);
    if (rs->eof()) return {PostStatus::DocumentMissing, QStringLiteral("该单据已被网络其他用户删除！")};
    const qint64 dwid = rs->integer("dwid");
    const double paid = rs->num(1), owed = rs->num(2);
    const int je = Posting::amountDecimals();
    if (IsZero(owed, je)) return {PostStatus::NothingOwed, QStringLiteral("本单欠款为零，无法清帐！")};
    if (!SameValue(owed, confirmed, je))
        return {PostStatus::DebtChanged, QStringLiteral("本单欠款已被网络其他用户修改，请重新清帐！")};
    if (!c.lockRows(QStringLiteral("wldwb"), {dwid}) || !c.lockRows(QStringLiteral("yhzhb"), {ctx.cashId}))
        return Posting::failed(c);

    // A voucher in the user's name (sys 0): from now on the document counts as settled by a payment.
    const Settlement s{.docId = id,
                       .dwid = dwid,
                       .yhzhid = ctx.cashId,
                       .jbrid = jbrid,
                       .zdr = zdr,
                       .bz = k.clearNote,
                       .ywrq = ctx.numberDate,
                       .numberDate = ctx.numberDate,
                       .amount = k.settlementSign * owed,
                       .wfje = k.settlementSign * owed,
                       .yfje = k.settlementSign * paid,
                       .sys = 0};
    PostResult r = xkjs_Post(c, *k.settlement, s);
    // Posted by the rules of every payment voucher: the document settled, the partner and the cash account.
    Voucher v{.dwid = dwid, .yhzhid = ctx.cashId, .amount = s.amount, .lines = {{id, s.yfje, s.wfje, s.amount}}};
    if (r.ok()) r = voucher_Post(c, *k.settlement, v, +1);
    return r;
}
