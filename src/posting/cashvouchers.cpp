#include "posting/cashvouchers.h"

#include "core/db.h"
#include "core/numbering.h"
#include "core/numfmt.h"
#include "platform/clock.h"
#include "posting/document.h"
#include "posting/ledger.h"
#include "posting/locks.h"

namespace {
const PostResult kOk;

PostResult vanished()
{
    return {PostStatus::DocumentMissing, QString::fromUtf8(CashVouchers::kVanished)};
}

// A save or delete of one cash voucher: the stored row taken back from its accounts, the new one posted to them.
// The accounts are judged first on balances read without their lock, then again once the save locks them, just
// before its number series.
class CashSave {
public:
    CashSave(Connection& c, const char* table) : m_c(c), m_table(QLatin1String(table)), m_l(c)
    {
        m_l.lockBalances(false);
    }

    // The stored row, locked, read with `columns`; `ver` < 0: its version not tested.
    void readStored(Posting::Reads& t1, qint64 id, qint64 ver, const QString& columns)
    {
        m_c.lockRows(m_table, {id}, true);
        m_ver = ver;
        m_storedAt = t1.add("SELECT " + columns + (ver >= 0 ? ", ver" : "") + " FROM " + m_table + " WHERE id=?", {id});
    }
    // The stored row as read, or a refusal when it is gone or was saved since its version was read.
    PostResult stored(const Posting::Reads& t1, Recordset** row)
    {
        Recordset& rs = t1.at(m_storedAt);
        rs.moveFirst();
        if (rs.eof()) return vanished();
        if (m_ver >= 0 && rs.integer("ver") != m_ver)
            return {PostStatus::DocumentChanged, QStringLiteral("该单据已被网络其他用户修改！")};
        *row = &rs;
        return kOk;
    }
    // The handler and the accounts a voucher names, read with the first round trip and judged in this order.
    void readReferences(Posting::Reads& t1, qint64 jbrid, const std::vector<qint64>& accounts)
    {
        m_refs = t1.add(QStringLiteral("SELECT 1 FROM ygxxb WHERE id=?"), {jbrid});
        for (qint64 a : accounts)
            if (a != 0) m_accountRefs << t1.add(QStringLiteral("SELECT 1 FROM yhzhb WHERE id=?"), {a});
    }
    PostResult references(const Posting::Reads& t1) const
    {
        if (t1.at(m_refs).eof()) return {PostStatus::ReferenceMissing, QStringLiteral("该经办人已经删除！")};
        for (int at : m_accountRefs)
            if (t1.at(at).eof()) return {PostStatus::ReferenceMissing, QStringLiteral("该银行账户已经删除！")};
        return kOk;
    }
    // Another voucher of the table with this number.
    int readNumber(Posting::Reads& t1, const QString& djh, qint64 id)
    {
        return t1.add("SELECT 1 FROM " + m_table + " WHERE djh=? AND id<>? LIMIT 1", {djh, id});
    }
    // An account that is gone, or none (0), takes no posting.
    PostResult post(qint64 yhzhid, double amount)
    {
        if (yhzhid == 0) return kOk;
        const PostResult r = m_l.yhye(yhzhid, amount);
        return r.status == PostStatus::AccountMissing ? kOk : r;
    }
    // The number series (for a new voucher), then the accounts, locked, the accounts read again with the number's
    // reads.
    PostResult relock(Posting::Reads& t2, bool series, const QList<qint64>& accounts)
    {
        if (series && !m_c.lockKey("number:" + m_table, true)) return Posting::failed(m_c);
        m_l.rereadBalances(t2, {.accounts = accounts});
        if (PostResult r = t2.run(m_c); !r.ok()) return r;
        m_l.take(t2);
        return kOk;
    }

    Connection& m_c;
    QString m_table;
    Posting::Ledger m_l;
    int m_storedAt = -1, m_refs = -1;
    QList<int> m_accountRefs;
    qint64 m_ver = -1;
};

// The reads of a new voucher's number: whether another voucher took the one its form proposed, and that day's
// numbers, for a fresh one.
struct NumberReads {
    int taken = -1, day = -1;
};
NumberReads readNumbers(Posting::Reads& t2, const QString& table, const QString& autodjh, const QDate& day)
{
    NumberReads n;
    if (!autodjh.isEmpty()) n.taken = t2.add(NumberTaken_Query(table, autodjh));
    if (day.isValid()) {
        const Connection::Query q = SwTimeDJH_Query(table, day);
        n.day = t2.add(q.sql, q.params);
    }
    return n;
}
// The number kept, or both drawn afresh (the shown one only while it still equals the system number).
PostResult drawNumber(Connection& c, const Posting::Reads& t2, const NumberReads& n, const QString& table,
                      const QString& prefix, const QDate& day, bool followsSystem, QString* djh, QString* autodjh)
{
    if (n.taken >= 0 && t2.at(n.taken).eof()) return kOk;
    if (n.day < 0) return {PostStatus::Refused, QStringLiteral("日期无效")};
    const QString serial = SwTimeDJH_Next(t2.at(n.day), day, c, table);
    if (serial.isEmpty()) return Posting::failed(c);
    const QString fresh = prefix + serial;
    if (followsSystem) *djh = fresh;
    *autodjh = fresh;
    return kOk;
}
}  // namespace

namespace CashVouchers {

PostResult saveOther(Connection& c, OtherVoucher& v, SaveMode mode, const QDate& numberDate)
{
    PostResult r = Posting::needTransaction(c);
    if (!r.ok()) return r;
    const int jews = Posting::amountDecimals();
    double sum = 0;
    for (const OtherVoucherLine& l : v.lines) sum += RoundTo(l.je, jews);
    if (!IsZero(sum - v.hjje, jews)) return {PostStatus::OutOfBound, QStringLiteral("请正确填写金额")};
    v.djh = v.djh.trimmed();
    const bool add = mode == SaveMode::Add;
    if (add) v.id = 0;
    const bool followsSystem = v.djh.isEmpty() || v.djh == v.autodjh;

    CashSave s(c, "qtszb");
    Posting::Reads t1;
    if (!add) s.readStored(t1, v.id, v.ver, QStringLiteral("hjje, yhzhid, sys"));
    s.readReferences(t1, v.jbrid, {v.yhzhid});
    const int taken = add && followsSystem ? -1 : s.readNumber(t1, v.djh, v.id);
    if (!(r = t1.run(c)).ok()) return r;
    qint64 storedAccount = 0;
    if (!add) {
        Recordset* stored = nullptr;
        if (!(r = s.stored(t1, &stored)).ok()) return r;
        if (stored->integer("sys") == 1) return {PostStatus::Refused, QString::fromUtf8(kSystemMade)};
        storedAccount = stored->integer("yhzhid");
        if (!(r = s.post(storedAccount, -stored->num("hjje"))).ok()) return r;
    }
    if (!(r = s.references(t1)).ok()) return r;
    if (taken >= 0 && !t1.at(taken).eof())
        return {PostStatus::DuplicateNumber, QStringLiteral("已存在该单据号,请更换!")};
    const bool posts = !IsZero(v.hjje, jews);
    if (posts && !(r = s.post(v.yhzhid, v.hjje)).ok()) return r;

    Posting::Reads t2;
    const NumberReads n = add ? readNumbers(t2, QStringLiteral("qtszb"), v.autodjh, numberDate) : NumberReads{};
    if (!(r = s.relock(t2, add, {storedAccount, v.yhzhid})).ok()) return r;
    if (add && !(r = drawNumber(c, t2, n, QStringLiteral("qtszb"), QStringLiteral("QTSZ-"), numberDate, followsSystem,
                                &v.djh, &v.autodjh))
                    .ok())
        return r;
    if (!add && !(r = s.post(storedAccount, -t1.at(s.m_storedAt).num("hjje"))).ok()) return r;
    if (posts && !(r = s.post(v.yhzhid, v.hjje)).ok()) return r;

    const QVariantList values = {v.djh, v.autodjh, v.dydjh.trimmed(), v.dyautodjh, v.ywrq, Clock::now(), v.jbrid,
                                 v.zdr, v.hjje,    v.bz.trimmed(),    v.yhzhid};
    if (!add) {
        QVariantList p = values;
        p << v.id;
        if (!c.queue(QStringLiteral("DELETE FROM qtszb_mx WHERE qtszbid=?"), {v.id}) ||
            !c.queue(QStringLiteral("UPDATE qtszb SET djh=?, autodjh=?, dydjh=?, dyautodjh=?, ywrq=?, sjrq=?, jbrid=?, "
                                    "zdr=?, hjje=?, bz=?, yhzhid=?, sys=0, ver=ver+1 WHERE id=?"),
                     p))
            return Posting::failed(c);
    } else {
        if (!c.exec(QStringLiteral("INSERT INTO qtszb (djh, autodjh, dydjh, dyautodjh, ywrq, sjrq, jbrid, zdr, hjje, "
                                   "bz, yhzhid, sys) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                    values))
            return Posting::failed(c);
        v.id = c.lastInsertId();
    }
    for (const OtherVoucherLine& l : v.lines)
        if (!c.queue(QStringLiteral("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (?, ?, ?, ?)"),
                     {v.id, l.fymc, l.szlx, l.je}))
            return Posting::failed(c);
    if (!(r = s.m_l.write()).ok()) return r;
    v.ver = add ? 0 : v.ver + 1;  // the version this save stored
    return kOk;
}

PostResult removeOther(Connection& c, qint64 id)
{
    PostResult r = Posting::needTransaction(c);
    if (!r.ok()) return r;
    CashSave s(c, "qtszb");
    Posting::Reads t1;
    s.readStored(t1, id, -1, QStringLiteral("hjje, yhzhid, sys"));
    if (!(r = t1.run(c)).ok()) return r;
    Recordset* stored = nullptr;
    if (!(r = s.stored(t1, &stored)).ok()) return r;
    if (stored->integer("sys") == 1) return {PostStatus::Refused, QString::fromUtf8(kSystemDelete)};
    const qint64 account = stored->integer("yhzhid");
    const double hjje = stored->num("hjje");
    if (!(r = s.post(account, -hjje)).ok()) return r;
    if (!c.queue(QStringLiteral("DELETE FROM qtszb_mx WHERE qtszbid=?"), {id}) ||
        !c.queue(QStringLiteral("DELETE FROM qtszb WHERE id=?"), {id}))
        return Posting::failed(c);
    Posting::Reads t2;
    if (!(r = s.relock(t2, false, {account})).ok() || !(r = s.post(account, -hjje)).ok()) return r;
    return s.m_l.write();
}

namespace {
// The stored deposit taken back from both its accounts (its row deleted); the new one's accounts posted.
PostResult postDeposit(CashSave& s, Recordset* stored, const DepositVoucher* v)
{
    PostResult r;
    if (stored) {
        const double je = stored->num("je");
        if (!(r = s.post(stored->integer("zrzhid"), -je)).ok() || !(r = s.post(stored->integer("zczhid"), je)).ok())
            return r;
    }
    if (v && (!(r = s.post(v->zrzhid, v->je)).ok() || !(r = s.post(v->zczhid, -v->je)).ok())) return r;
    return kOk;
}
}  // namespace

PostResult saveDeposit(Connection& c, DepositVoucher& v, SaveMode mode, const QDate& numberDate)
{
    PostResult r = Posting::needTransaction(c);
    if (!r.ok()) return r;
    // Stored without its blanks, as every document's number: the duplicate test looks for it so, and a number kept
    // with them would let the same number be stored again beside it.
    v.djh = v.djh.trimmed();
    const bool add = mode == SaveMode::Add;
    const bool followsSystem = v.djh.isEmpty() || v.djh == v.autodjh;
    CashSave s(c, "cqkb");
    Posting::Reads t1;
    // The stored row is locked before it is read: of two workstations changing it at once, the second finds it gone
    // (an edit writes it as a new row) rather than taking it back twice.
    if (!add) s.readStored(t1, v.id, -1, QStringLiteral("je, zrzhid, zczhid"));
    s.readReferences(t1, v.jbrid, {v.zrzhid, v.zczhid});
    // The stored row is gone by the time the new one is written, so every other row counts.
    const int taken = add && followsSystem ? -1 : s.readNumber(t1, v.djh, add ? 0 : v.id);
    if (!(r = t1.run(c)).ok()) return r;
    Recordset* stored = nullptr;
    QList<qint64> accounts{v.zrzhid, v.zczhid};
    if (!add) {
        if (!(r = s.stored(t1, &stored)).ok() || !(r = postDeposit(s, stored, nullptr)).ok()) return r;
        accounts << stored->integer("zrzhid") << stored->integer("zczhid");
    }
    if (!(r = s.references(t1)).ok()) return r;
    if (taken >= 0 && !t1.at(taken).eof())
        return {PostStatus::DuplicateNumber, QStringLiteral("已存在该单据号,请更换!")};
    if (!(r = postDeposit(s, nullptr, &v)).ok()) return r;
    if (!add && !c.queue(QStringLiteral("DELETE FROM cqkb WHERE id=?"), {v.id})) return Posting::failed(c);

    Posting::Reads t2;
    const NumberReads n = add ? readNumbers(t2, QStringLiteral("cqkb"), v.autodjh, numberDate) : NumberReads{};
    if (!(r = s.relock(t2, add, accounts)).ok()) return r;
    if (add && !(r = drawNumber(c, t2, n, QStringLiteral("cqkb"), QStringLiteral("CQK-"), numberDate, followsSystem,
                                &v.djh, &v.autodjh))
                    .ok())
        return r;
    if (!(r = postDeposit(s, stored, &v)).ok()) return r;
    if (!c.exec(QStringLiteral("INSERT INTO cqkb (djh, autodjh, ywrq, sjrq, zczhid, zrzhid, je, jbrid, zdr, bz) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {v.djh, v.autodjh, v.ywrq, Clock::now(), v.zczhid, v.zrzhid, v.je, v.jbrid, v.zdr, v.bz.trimmed()}))
        return Posting::failed(c);
    v.id = c.lastInsertId();
    return s.m_l.write();
}

PostResult removeDeposit(Connection& c, qint64 id)
{
    PostResult r = Posting::needTransaction(c);
    if (!r.ok()) return r;
    CashSave s(c, "cqkb");
    Posting::Reads t1;
    s.readStored(t1, id, -1, QStringLiteral("je, zrzhid, zczhid"));
    Recordset* stored = nullptr;
    if (!(r = t1.run(c)).ok() || !(r = s.stored(t1, &stored)).ok() || !(r = postDeposit(s, stored, nullptr)).ok())
        return r;
    if (!c.queue(QStringLiteral("DELETE FROM cqkb WHERE id=?"), {id})) return Posting::failed(c);
    Posting::Reads t2;
    if (!(r = s.relock(t2, false, {stored->integer("zrzhid"), stored->integer("zczhid")})).ok() ||
        !(r = postDeposit(s, stored, nullptr)).ok())
        return r;
    return s.m_l.write();
}
}  // namespace CashVouchers
