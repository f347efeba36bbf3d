#include "posting/ledger.h"

#include <algorithm>

#include "core/numfmt.h"

namespace Posting {

int Reads::add(const QString& sql, const QVariantList& params)
{
    m_queries.push_back({sql, params});
    return int(m_queries.size()) - 1;
}

PostResult Reads::run(Connection& c)
{
    if (m_queries.empty()) return {};
    m_rows = c.queryAll(m_queries);
    return m_rows.size() == m_queries.size() ? PostResult{} : failed(c);
}

namespace {

const PostResult kOk;

PostResult outOfBound(bool quantity)
{
    return {PostStatus::OutOfBound, quantity ? QStringLiteral("请正确填写数量！") : QStringLiteral("请正确填写金额")};
}

// The kinds of rows read() asks for.
enum Kind { GoodsRows, StockRows, PriceRows, OrderLock, OrderLines, PartnerRows, AccountRows };

QList<qint64> distinct(QList<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

template <typename K, typename V>
QList<K> sortedKeys(const QHash<K, V>& h)
{
    QList<K> keys = h.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

void Ledger::ask(Reads& reads, int kind, const QList<qint64>& ids)
{
    static const char* const kSql[] = {
        "SELECT id, dqsl, pjjj FROM spxxb WHERE id IN (%1) ORDER BY id FOR UPDATE",
        "SELECT ckid, spid, kcsl FROM ckglb_mx WHERE spid IN (%1)",
        "SELECT spid FROM spxxb_jg WHERE spid IN (%1)",
        "SELECT id FROM dhb WHERE id IN (%1) ORDER BY id FOR UPDATE",
        "SELECT id, dhbid, spid, sl, shsl FROM dhb_mx WHERE dhbid IN (%1) ORDER BY id FOR UPDATE",
        "SELECT id, qkje FROM wldwb WHERE id IN (%1) ORDER BY id",
        "SELECT id, yhye FROM yhzhb WHERE id IN (%1) ORDER BY id",
    };
    if (ids.isEmpty()) return;
    QVariantList params;
    QString sql = QString::fromLatin1(kSql[kind]).arg(SqlIds(ids, &params));
    if ((kind == PartnerRows || kind == AccountRows) && m_lockBalances) sql += QStringLiteral(" FOR UPDATE");
    m_pending.push_back({kind, reads.add(sql, params), ids});
}

void Ledger::read(Reads& reads, const PostedRows& rows)
{
    QList<qint64> goods, stock, prices, orders, partners, accounts;
    for (qint64 id : distinct(rows.goods)) {
        if (!m_goods.contains(id)) goods << id;
        if (!m_stockOf.contains(id)) stock << id;
        if (!m_prices.contains(id)) prices << id;
    }
    for (qint64 id : distinct(rows.orders))
        if (m_orders.find(id) == m_orders.end()) orders << id;
    for (qint64 id : distinct(rows.partners))
        if (!m_partners.contains(id)) partners << id;
    for (qint64 id : distinct(rows.accounts))
        if (!m_accounts.contains(id)) accounts << id;
    ask(reads, GoodsRows, goods);
    ask(reads, StockRows, stock);
    ask(reads, PriceRows, prices);
    ask(reads, OrderLock, orders);
    ask(reads, OrderLines, orders);
    ask(reads, PartnerRows, partners);
    ask(reads, AccountRows, accounts);
}

void Ledger::rereadBalances(Reads& reads, const PostedRows& more)
{
    PostedRows rows{.partners = m_partners.keys() + more.partners, .accounts = m_accounts.keys() + more.accounts};
    m_partners.clear();
    m_accounts.clear();
    m_lockBalances = true;
    // Locked at once (queued), after what the caller locked before (its number series).
    m_c.lockRows(QStringLiteral("wldwb"), rows.partners, true);
    m_c.lockRows(QStringLiteral("yhzhb"), rows.accounts, true);
    read(reads, rows);
}

void Ledger::take(const Reads& reads)
{
    for (const Asked& a : m_pending) {
        Recordset& rs = reads.at(a.at);
        rs.moveFirst();
        switch (a.kind) {
            case GoodsRows:
                for (qint64 id : a.ids) m_goods.insert(id, Goods{});
                for (; !rs.eof(); rs.moveNext()) m_goods[rs.integer(0)] = {true, rs.num(1), rs.num(2)};
                break;
            case StockRows:
                for (qint64 id : a.ids) m_stockOf.insert(id);
                for (; !rs.eof(); rs.moveNext())
                    m_stock.insert({rs.integer(0), rs.integer(1)}, {true, rs.value(2).isNull(), rs.num(2)});
                break;
            case PriceRows:
                for (qint64 id : a.ids) m_prices.insert(id, Price{});
                for (; !rs.eof(); rs.moveNext()) m_prices[rs.integer(0)].exists = true;
                break;
            case OrderLock:
                break;
            case OrderLines:
                for (qint64 id : a.ids) m_orders[id];
                for (; !rs.eof(); rs.moveNext())
                    m_orders[rs.integer(1)].push_back({rs.integer(0), rs.integer(2), rs.num(3), rs.num(4)});
                break;
            case PartnerRows:
            case AccountRows: {
                QHash<qint64, Balance>& rows = a.kind == PartnerRows ? m_partners : m_accounts;
                for (qint64 id : a.ids) rows.insert(id, Balance{});
                for (; !rs.eof(); rs.moveNext()) rows.insert(rs.integer(0), {true, rs.value(1).isNull(), rs.num(1)});
                break;
            }
        }
    }
    m_pending.clear();
}

PostResult Ledger::fetch(std::initializer_list<int> kinds, qint64 id)
{
    Reads reads;
    for (int kind : kinds) ask(reads, kind, {id});
    PostResult r = reads.run(m_c);
    if (!r.ok()) {
        m_pending.clear();
        return r;
    }
    take(reads);
    return kOk;
}

PostResult Ledger::goods(qint64 spid, double q, double a, bool cost, bool quantity, bool zeroCost)
{
    if (!m_goods.contains(spid))
        if (PostResult r = fetch({GoodsRows}, spid); !r.ok()) return r;
    Goods& g = m_goods[spid];
    if (!g.exists) return {PostStatus::GoodsMissing, QStringLiteral("操作有误！")};
    const double d = g.dqsl, p = g.pjjj;
    const double s = d + q;
    const int xs = qtyDecimals();
    const bool zero = IsZero(s, xs);
    double pjjj = zero && zeroCost ? 0.0 : p;
    if (cost && !zero) {
        // The stock's value after the movement over its count, below zero too: what the movement brings minus what
        // was issued at the old cost. A count just off zero against a large value can give a cost no number holds
        // (and every later receipt would then be refused): there a receipt brings its own price and a movement out
        // keeps the cost, so that the clerk can go on.
        pjjj = (p * d + a) / s;
        if (!InBound(pjjj)) pjjj = q > 0 && !IsZero(q, xs) ? a / q : p;
    }
    const double dqsl = zero ? 0.0 : s;
    if (quantity && !InBound(dqsl)) return outOfBound(true);
    if (cost && !InBound(pjjj)) return outOfBound(false);
    if (cost) {
        g.pjjj = pjjj;
        g.costChanged = true;
    }
    if (quantity || !cost) {
        g.dqsl = dqsl;
        g.qtyChanged = true;
    }
    return kOk;
}

PostResult Ledger::kcsl(qint64 ckid, qint64 spid, double q)
{
    if (!m_stockOf.contains(spid))
        if (PostResult r = fetch({StockRows}, spid); !r.ok()) return r;
    Balance& b = m_stock[{ckid, spid}];
    // A Null stock counts as none, and no addition changes it.
    if (!InBound((b.exists && !b.null ? b.value : 0) + q)) return outOfBound(true);
    if (!b.exists) {
        b.exists = b.inserted = b.changed = true;
        b.value = q;
    } else if (!b.null) {
        b.value += q;
        b.changed = true;
    }
    return kOk;
}

PostResult Ledger::shsl(qint64 dhbid, qint64 spid, double q)
{
    const int xs = qtyDecimals();
    if (IsZero(q, xs)) return kOk;
    if (m_orders.find(dhbid) == m_orders.end())
        if (PostResult r = fetch({OrderLock, OrderLines}, dhbid); !r.ok()) return r;
    std::vector<OrderLine*> lines;
    for (OrderLine& l : m_orders[dhbid])
        if (l.spid == spid) lines.push_back(&l);
    if (lines.empty()) return kOk;

    std::vector<double> before;
    for (const OrderLine* l : lines) before.push_back(l->shsl);
    const int last = int(lines.size()) - 1;
    double rest = q > 0 ? q : -q;
    // What one line can take in this direction, and the part of `rest` it takes.
    auto take = [&](OrderLine& l, double room, int sign) {
        if (CompareNum(room, 0, xs) <= 0 || IsZero(rest, xs)) return;
        const double t = CompareNum(rest, room, xs) <= 0 ? rest : room;
        l.shsl += sign * t;
        rest -= t;
    };
    if (q > 0) {
        for (int i = 0; i < last; ++i) take(*lines[i], lines[i]->sl - lines[i]->shsl, +1);
        lines[last]->shsl += rest;
    } else {
        for (int i = last; i > 0; --i) take(*lines[i], lines[i]->shsl, -1);
        lines[0]->shsl -= rest;
    }
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i]->shsl != before[i]) lines[i]->changed = true;
    return kOk;
}

PostResult Ledger::wcbz(qint64 dhbid)
{
    if (m_orders.find(dhbid) == m_orders.end())
        if (PostResult r = fetch({OrderLock, OrderLines}, dhbid); !r.ok()) return r;
    bool open = false;
    for (const OrderLine& l : m_orders[dhbid]) open = open || CompareNum(l.sl, l.shsl, qtyDecimals()) > 0;
    m_wcbz.insert(dhbid, open ? 0 : 1);
    return kOk;
}

PostResult Ledger::price(qint64 spid, double price, const QString& column)
{
    if (column != QLatin1String("zjjj") && column != QLatin1String("zjsj"))
        return {PostStatus::Failed, QStringLiteral("价格字段无效：") + column};
    if (!m_prices.contains(spid))
        if (PostResult r = fetch({PriceRows}, spid); !r.ok()) return r;
    m_prices[spid].set.insert(column, price);
    return kOk;
}

PostResult Ledger::addTo(QHash<qint64, Balance>& rows, qint64 id, double amount, bool* found)
{
    if (!rows.contains(id))
        if (PostResult r = fetch({&rows == &m_partners ? PartnerRows : AccountRows}, id); !r.ok()) return r;
    Balance& b = rows[id];
    *found = b.exists;
    if (!b.exists) return kOk;
    if (!InBound((b.null ? 0 : b.value) + amount)) return outOfBound(false);
    b.moves << amount;
    if (!b.null) {
        b.value += amount;
        b.changed = true;
    }
    return kOk;
}

PostResult Ledger::qkje(qint64 dwid, double amount)
{
    bool found = false;
    PostResult r = addTo(m_partners, dwid, amount, &found);
    if (r.ok() && !found) return {PostStatus::PartnerMissing, partnerGone()};
    return r;
}

PostResult Ledger::yhye(qint64 yhzhid, double amount)
{
    bool found = false;
    PostResult r = addTo(m_accounts, yhzhid, amount, &found);
    if (r.ok() && !found) return {PostStatus::AccountMissing, QStringLiteral("该银行账户已经删除！")};
    return r;
}

PostResult Ledger::write()
{
    bool ok = true;
    auto put = [&](const QString& sql, const QVariantList& params) { ok = ok && m_c.queue(sql, params); };
    for (qint64 id : sortedKeys(m_goods)) {
        Goods& g = m_goods[id];
        if (g.costChanged && g.qtyChanged)
            put(QStringLiteral("UPDATE spxxb SET pjjj=?, dqsl=? WHERE id=?"), {g.pjjj, g.dqsl, id});
        else if (g.costChanged)
            put(QStringLiteral("UPDATE spxxb SET pjjj=? WHERE id=?"), {g.pjjj, id});
        else if (g.qtyChanged)
            put(QStringLiteral("UPDATE spxxb SET dqsl=? WHERE id=?"), {g.dqsl, id});
        g.costChanged = g.qtyChanged = false;
    }
    for (const StockKey& key : sortedKeys(m_stock)) {
        Balance& b = m_stock[key];
        if (b.inserted)
            put(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)"), {key.first, key.second, b.value});
        else if (b.changed)
            put(QStringLiteral("UPDATE ckglb_mx SET kcsl=? WHERE ckid=? AND spid=?"), {b.value, key.first, key.second});
        b.inserted = b.changed = false;
    }
    for (auto& [dhbid, lines] : m_orders)
        for (OrderLine& l : lines) {
            if (l.changed) put(QStringLiteral("UPDATE dhb_mx SET shsl=? WHERE id=?"), {l.shsl, l.id});
            l.changed = false;
        }
    for (qint64 dhbid : sortedKeys(m_wcbz)) {
        const int wcbz = m_wcbz.value(dhbid);
        put(QStringLiteral("UPDATE dhb SET wcbz=? WHERE id=? AND wcbz<>?"), {wcbz, dhbid, wcbz});
    }
    m_wcbz.clear();
    for (qint64 spid : sortedKeys(m_prices)) {
        Price& p = m_prices[spid];
        if (p.set.isEmpty()) continue;
        if (p.exists) {
            for (auto it = p.set.cbegin(); it != p.set.cend(); ++it)
                put("UPDATE spxxb_jg SET " + it.key() + "=? WHERE spid=?", {it.value(), spid});
        } else {
            QStringList cols{QStringLiteral("spid")};
            QVariantList vals{spid};
            for (auto it = p.set.cbegin(); it != p.set.cend(); ++it) {
                cols << it.key();
                vals << it.value();
            }
            put(InsertSQL(QStringLiteral("spxxb_jg"), cols), vals);
            p.exists = true;
        }
        p.set.clear();
    }
    // Balances read without their lock wait until they are read again locked.
    if (!m_lockBalances) return ok ? kOk : failed(m_c);
    for (const auto& [rows, sql] : {std::pair{&m_partners, "UPDATE wldwb SET qkje=? WHERE id=?"},
                                    std::pair{&m_accounts, "UPDATE yhzhb SET yhye=? WHERE id=?"}})
        for (qint64 id : sortedKeys(*rows)) {
            Balance& b = (*rows)[id];
            if (b.changed) put(QString::fromLatin1(sql), {b.value, id});
            b.changed = false;
            b.moves.clear();
        }
    return ok ? kOk : failed(m_c);
}

PostResult Ledger::writeBalanceMoves()
{
    bool ok = true;
    for (const auto& [rows, sql] : {std::pair{&m_partners, "UPDATE wldwb SET qkje = qkje%1 WHERE id = ?"},
                                    std::pair{&m_accounts, "UPDATE yhzhb SET yhye = yhye%1 WHERE id = ?"}})
        for (qint64 id : sortedKeys(*rows)) {
            Balance& b = (*rows)[id];
            if (b.moves.isEmpty()) continue;
            QVariantList params = b.moves;
            params << id;
            const QString text = QString::fromLatin1(sql).arg(QStringLiteral(" + ?").repeated(int(b.moves.size())));
            ok = ok && (rows == &m_partners ? m_c.queueChanging(text, params) : m_c.queue(text, params));
            b.moves.clear();
            b.changed = false;
        }
    return ok ? kOk : failed(m_c);
}

}  // namespace Posting
