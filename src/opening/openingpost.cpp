#include "opening/openingpost.h"

#include "common/rights.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numbering.h"
#include "core/numfmt.h"
#include "core/startuse.h"
#include "platform/clock.h"
#include "posting/locks.h"

namespace Opening {

namespace {
const PostResult kOk;

PostResult refused(PostStatus s, const QString& message)
{
    return {s, message};
}
PostResult rowGone()
{
    return refused(PostStatus::DocumentMissing, QStringLiteral("操作有误，请关闭后重新操作！"));
}
PostResult goodsGone()
{
    return refused(PostStatus::GoodsMissing, QStringLiteral("商品信息有误，请检查！"));
}
// A goods step's own "goods row gone" reads as the opening forms say it.
PostResult goodsStep(PostResult r)
{
    return r.status == PostStatus::GoodsMissing ? goodsGone() : r;
}
// The stored entry, locked before it is read, so that of two workstations changing it at once the second finds
// it gone or changed rather than taking it back twice. Gone reads as the opening forms say it.
PostResult lockEntry(Connection& c, const char* table, qint64 id, qint64 ver = -1)
{
    const PostResult r = Posting::lockStored(c, QLatin1String(table), id, ver);
    return r.status == PostStatus::DocumentMissing ? rowGone() : r;
}
bool exists(Connection& c, const QString& sql, const QVariantList& params, bool* ok)
{
    RecordsetPtr rs = c.query(sql, params);
    *ok = bool(rs);
    return rs && !rs->eof();
}
}  // namespace

const BalanceKind& payables()
{
    static const BalanceKind k{0, "cgb", "QCYF-", 2, "期初应付款", "已存在该供应商的期初应付，请直接修改！"};
    return k;
}

const BalanceKind& receivables()
{
    static const BalanceKind k{1, "xsb", "QCYS-", 3, "期初应收款", "已存在该客户的期初应收，请直接修改！"};
    return k;
}

PostResult mayChange(Connection& c)
{
    if (lc::dqndbz == 0) return refused(PostStatus::Refused, QStringLiteral("往年账套不能修改期初数据！"));
    if (!lc::hasRight(Rights::OpeningEdit))
        return refused(PostStatus::Refused, QStringLiteral("无此权限，请与管理员联系！"));
    // Under the settings row's lock, before any other row: a start of use in flight is waited for and its flag read.
    StartUse::Flag flag;
    if (!StartUse::lockFlag(c, &flag)) return Posting::failed(c);
    // As at login: only a settings row that says "in use" (1) ends the opening phase.
    if (flag.qybz == 1) return refused(PostStatus::Refused, QStringLiteral("系统已经启用，不能再修改期初数据！"));
    return kOk;
}

bool saveRefused(const PostResult& r, QString* refusal, bool* unknown)
{
    *refusal = Posting::userMessage(r, QStringLiteral("opening save"), QStringLiteral("保存失败，请稍后重试！"));
    *unknown = r.status == PostStatus::OutcomeUnknown;
    return false;
}

// ---- partner balances ----

namespace {
// Takes back a stored balance: its document, its share of the partner's balance and its row. The row is locked
// first, then its document, its partner and the partner a change moves the balance to (`newDwid`).
PostResult undoBalance(Connection& c, const BalanceKind& k, qint64 id, qint64 newDwid)
{
    if (PostResult r = lockEntry(c, "qckb", id); !r.ok()) return r;
    RecordsetPtr old = c.query(QStringLiteral("SELECT dwid, kxje, dydjid FROM qckb WHERE id=? AND djlx=?"), {id, k.djlx});
    if (!old) return Posting::failed(c);
    if (old->eof()) return rowGone();
    const qint64 dwid = old->integer("dwid"), dydjid = old->integer("dydjid");
    const double kxje = old->num("kxje");
    if (!c.lockRows(QLatin1String(k.docTable), {dydjid})) return Posting::failed(c);
    // The number series before the partners, as every save locks them.
    if (!c.lockKey(QStringLiteral("number:") + QLatin1String(k.docTable))) return Posting::failed(c);
    if (PostResult r = Posting::lockPosted(c, {.partners = {dwid, newDwid}}); !r.ok()) return r;
    // A document already gone is no fault: the balance still comes off.
    if (!c.exec(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(k.docTable), {dydjid})) return Posting::failed(c);
    if (PostResult r = qkje_Post(c, dwid, -kxje); !r.ok()) return r;
    if (!c.exec(QStringLiteral("DELETE FROM qckb WHERE id=?"), {id})) return Posting::failed(c);
    return kOk;
}
}  // namespace

PostResult storeBalance(Connection& c, const BalanceKind& k, qint64 oldId, qint64 dwid, double amount,
                        const QString& bz, qint64* newId)
{
    if (PostResult r = mayChange(c); !r.ok()) return r;
    const QString table = QString::fromLatin1(k.docTable);
    if (oldId > 0) {
        if (PostResult r = undoBalance(c, k, oldId, dwid); !r.ok()) return r;
    } else if (!c.lockKey(QStringLiteral("number:") + table)) {
        return Posting::failed(c);
    } else if (PostResult r = Posting::lockPosted(c, {.partners = {dwid}}); !r.ok()) {
        return r;
    }
    bool ok = false;
    // One balance per partner, whatever its kind; the partner's old row is already gone in a change.
    if (exists(c, QStringLiteral("SELECT 1 FROM qckb WHERE dwid=?"), {dwid}, &ok) || !ok)
        return ok ? refused(PostStatus::Refused, QString::fromUtf8(k.duplicate)) : Posting::failed(c);

    QString why;
    const QString body = SwTimeDJH(table, lc::dlrq, &c, &why);
    if (body.isEmpty()) return refused(PostStatus::Failed, why);
    const QString djh = QString::fromLatin1(k.prefix) + body;
    if (exists(c, QStringLiteral("SELECT 1 FROM %1 WHERE djh=?").arg(table), {djh}, &ok) || !ok)
        return ok ? refused(PostStatus::DuplicateNumber, QStringLiteral("单据号已存在，请重新保存！"))
                  : Posting::failed(c);
    if (!c.exec(
            QStringLiteral("INSERT INTO %1 (djh, autodjh, dwid, ywrq, sjrq, hjje, yhhje, qkje, djlx, bz) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(table),
            {djh, djh, dwid, lc::dlrq, Clock::now(), amount, amount, amount, k.docDjlx, QString::fromUtf8(k.docBz)}))
        return Posting::failed(c);
    const qint64 docId = c.lastInsertId();
    if (!c.exec(QStringLiteral("INSERT INTO qckb (dwid, kxje, djlx, dydjid, bz) VALUES (?, ?, ?, ?, ?)"),
                {dwid, amount, k.djlx, docId, bz.trimmed()}))
        return Posting::failed(c);
    *newId = c.lastInsertId();
    return qkje_Post(c, dwid, amount);
}

PostResult saveBalance(const BalanceKind& k, qint64 oldId, qint64 dwid, double amount, const QString& bz, qint64* newId)
{
    return Posting::inTransaction([&](Connection& c) { return storeBalance(c, k, oldId, dwid, amount, bz, newId); });
}

PostResult removeBalance(Connection& c, const BalanceKind& k, qint64 id)
{
    if (PostResult r = mayChange(c); !r.ok()) return r;
    return undoBalance(c, k, id, 0);
}

PostResult deleteBalance(const BalanceKind& k, qint64 id)
{
    return Posting::inTransaction([&](Connection& c) { return removeBalance(c, k, id); });
}

// ---- opening stock ----

namespace {
// Takes back what a stored entry posted. A change needs the entry's stock row (`needStockRow`); a delete goes on
// without it. The entry is locked first, then its goods and the goods a change moves it to (`newSpid`).
PostResult undoStock(Connection& c, qint64 id, bool needStockRow, qint64 newSpid)
{
    if (PostResult r = lockEntry(c, "qckcb", id); !r.ok()) return r;
    RecordsetPtr old = c.query(QStringLiteral("SELECT ckid, spid, qcsl, qcdj, qcje FROM qckcb WHERE id=?"), {id});
    if (!old) return Posting::failed(c);
    if (old->eof()) return rowGone();
    const qint64 ckid = old->integer("ckid"), spid = old->integer("spid");
    const double qcsl = old->num("qcsl");
    if (PostResult r = Posting::lockPosted(c, {.goods = {spid, newSpid}}); !r.ok()) return r;
    // Entries stored before the posted amount was kept: their quantity times unit cost.
    const double qcje = old->isNull("qcje") ? qcsl * old->num("qcdj") : old->num("qcje");
    bool ok = false;
    const bool stockRow =
        exists(c, QStringLiteral("SELECT 1 FROM ckglb_mx WHERE ckid=? AND spid=?"), {ckid, spid}, &ok);
    if (!ok) return Posting::failed(c);
    if (!stockRow && needStockRow)
        return refused(PostStatus::Refused, QStringLiteral("该仓库中此商品的库存记录已不存在，无法修改！"));
    if (stockRow)
        if (PostResult r = kcsl_Post(c, ckid, spid, -qcsl); !r.ok()) return r;
    if (PostResult r = goodsStep(goods_PostOpening(c, spid, -qcsl, -qcje)); !r.ok()) return r;
    if (!c.exec(QStringLiteral("DELETE FROM qckcb WHERE id=?"), {id})) return Posting::failed(c);
    return kOk;
}
}  // namespace

PostResult saveStock(qint64 oldId, const StockEntry& e, qint64* newId)
{
    return Posting::inTransaction([&](Connection& c) -> PostResult {
        if (PostResult r = mayChange(c); !r.ok()) return r;
        if (oldId > 0) {
            if (PostResult r = undoStock(c, oldId, true, e.spid); !r.ok()) return r;
        } else if (PostResult r = Posting::lockPosted(c, {.goods = {e.spid}}); !r.ok()) {
            return r;
        }
        bool ok = false;
        if (!exists(c, QStringLiteral("SELECT 1 FROM spxxb WHERE id=?"), {e.spid}, &ok))
            return ok ? goodsGone() : Posting::failed(c);
        if (!exists(c, QStringLiteral("SELECT 1 FROM ckglb WHERE id=?"), {e.ckid}, &ok))
            return ok ? refused(PostStatus::ReferenceMissing, QStringLiteral("仓库信息有误，请检查！"))
                      : Posting::failed(c);
        if (exists(c, QStringLiteral("SELECT 1 FROM qckcb WHERE ckid=? AND spid=?"), {e.ckid, e.spid}, &ok) || !ok)
            return ok ? refused(PostStatus::Refused, QStringLiteral("该仓库已存在此商品的期初，请直接修改！"))
                      : Posting::failed(c);
        if (!c.exec(QStringLiteral("INSERT INTO qckcb (ckid, spid, qcsl, qcdj, qcje) VALUES (?, ?, ?, ?, ?)"),
                    {e.ckid, e.spid, e.qcsl, e.qcdj, e.qcje}))
            return Posting::failed(c);
        *newId = c.lastInsertId();
        if (PostResult r = kcsl_Post(c, e.ckid, e.spid, e.qcsl); !r.ok()) return r;
        return goodsStep(goods_PostOpening(c, e.spid, e.qcsl, e.qcje));
    });
}

PostResult deleteStock(qint64 id)
{
    return Posting::inTransaction([&](Connection& c) -> PostResult {
        if (PostResult r = mayChange(c); !r.ok()) return r;
        return undoStock(c, id, false, 0);
    });
}

// ---- borrowed and lent goods ----

QString loanTypeText(int lx)
{
    return lx == 0 ? QStringLiteral("借入") : QStringLiteral("借出");
}

PostResult saveLoan(qint64 oldId, qint64 oldVer, const Loan& l, qint64* newId)
{
    return Posting::inTransaction([&](Connection& c) -> PostResult {
        if (PostResult r = mayChange(c); !r.ok()) return r;
        if (oldId > 0)
            if (PostResult r = lockEntry(c, "qcjhb", oldId, oldVer); !r.ok()) return r;
        // The goods row stands for its loans: two workstations adding one item's loan at once test in turn.
        if (PostResult r = Posting::lockPosted(c, {.goods = {l.spid}}); !r.ok()) return r;
        bool ok = false;
        if (!exists(c, QStringLiteral("SELECT 1 FROM spxxb WHERE id=?"), {l.spid}, &ok))
            return ok ? goodsGone() : Posting::failed(c);
        // The change is held to the add's rule, its own row aside.
        if (exists(c, QStringLiteral("SELECT 1 FROM qcjhb WHERE lx=? AND spid=? AND id<>?"), {l.lx, l.spid, oldId},
                   &ok) ||
            !ok)
            return ok ? refused(PostStatus::Refused, "已存在该商品的" + loanTypeText(l.lx) + "记录，请直接修改！")
                      : Posting::failed(c);
        if (oldId > 0) {
            if (!c.exec(QStringLiteral("UPDATE qcjhb SET spid=?, sl=?, lx=?, bz=?, ver=ver+1 WHERE id=?"),
                        {l.spid, l.sl, l.lx, l.bz.trimmed(), oldId}))
                return Posting::failed(c);
            if (c.changes() != 1) return rowGone();
            *newId = oldId;
            return kOk;
        }
        if (!c.exec(QStringLiteral("INSERT INTO qcjhb (spid, sl, lx, bz) VALUES (?, ?, ?, ?)"),
                    {l.spid, l.sl, l.lx, l.bz.trimmed()}))
            return Posting::failed(c);
        *newId = c.lastInsertId();
        return kOk;
    });
}

PostResult deleteLoan(qint64 id)
{
    return Posting::inTransaction([&](Connection& c) -> PostResult {
        if (PostResult r = mayChange(c); !r.ok()) return r;
        if (!c.exec(QStringLiteral("DELETE FROM qcjhb WHERE id=?"), {id})) return Posting::failed(c);
        return kOk;
    });
}

}  // namespace Opening
