#include "posting/cashvouchers.h"

#include "core/db.h"
#include "core/numbering.h"
#include "core/numfmt.h"
#include "platform/clock.h"
#include "posting/document.h"
#include "posting/locks.h"

namespace {
const PostResult kOk;

PostResult vanished()
{
    return {PostStatus::DocumentMissing, QString::fromUtf8(CashVouchers::kVanished)};
}

// An account that is gone, or none (0), takes no posting.
PostResult post(Connection& c, qint64 yhzhid, double amount)
{
    if (yhzhid == 0) return kOk;
    const PostResult r = yhye_Post(c, yhzhid, amount);
    return r.status == PostStatus::AccountMissing ? kOk : r;
}

bool exists(Connection& c, const char* table, qint64 id, bool* ok)
{
    return c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE id=?").arg(QLatin1String(table)), {id}, ok).isValid();
}

// The rows a voucher names, tested inside the transaction that writes it.
PostResult references(Connection& c, qint64 jbrid, const std::vector<qint64>& accounts)
{
    bool ok = false;
    if (!exists(c, "ygxxb", jbrid, &ok)) {
        if (!ok) return Posting::failed(c);
        return {PostStatus::ReferenceMissing, QStringLiteral("该经办人已经删除！")};
    }
    for (qint64 a : accounts) {
        if (a == 0 || exists(c, "yhzhb", a, &ok)) continue;
        if (!ok) return Posting::failed(c);
        return {PostStatus::ReferenceMissing, QStringLiteral("该银行账户已经删除！")};
    }
    return kOk;
}

// A new voucher keeps the system number proposed when its form opened unless another voucher took it meanwhile;
// then both numbers are drawn again here (the shown one only while it still equals the system number).
PostResult drawNumber(Connection& c, const QString& table, const QString& prefix, const QDate& day, QString* djh,
                      QString* autodjh)
{
    bool ok = false;
    const bool taken =
        autodjh->isEmpty() ||
        c.scalar("SELECT 1 FROM " + table + " WHERE autodjh=? OR djh=? LIMIT 1", {*autodjh, *autodjh}, &ok).isValid();
    if (!autodjh->isEmpty() && !ok) return Posting::failed(c);
    if (!taken) return kOk;
    QString why;
    const QString serial = SwTimeDJH(table, day, &c, &why);
    if (serial.isEmpty()) return {PostStatus::Failed, why};
    if (djh->isEmpty() || *djh == *autodjh) *djh = prefix + serial;
    *autodjh = prefix + serial;
    return kOk;
}

PostResult testNumber(Connection& c, const QString& table, const QString& djh, qint64 id)
{
    bool ok = false;
    const bool taken = c.scalar("SELECT 1 FROM " + table + " WHERE djh=? AND id<>? LIMIT 1", {djh, id}, &ok).isValid();
    if (!ok) return Posting::failed(c);
    if (taken) return {PostStatus::DuplicateNumber, QStringLiteral("已存在该单据号,请更换!")};
    return kOk;
}

// The stored voucher, locked since the save began, taken off its account, its lines gone; *sys tells a fee voucher.
// Its account and the one the voucher moves to (`account`) are locked first.
PostResult takeBackOther(Connection& c, qint64 id, qint64 account, int* sys)
{
    RecordsetPtr rs = c.query(QStringLiteral("SELECT hjje, yhzhid, sys FROM qtszb WHERE id=?"), {id});
    if (!rs) return Posting::failed(c);
    if (rs->eof()) return vanished();
    *sys = int(rs->integer("sys"));
    if (*sys == 1) return kOk;
    PostResult r = Posting::lockPosted(c, {.accounts = {rs->integer("yhzhid"), account}});
    if (r.ok()) r = post(c, rs->integer("yhzhid"), -rs->num("hjje"));
    if (!r.ok()) return r;
    if (!c.exec(QStringLiteral("DELETE FROM qtszb_mx WHERE qtszbid=?"), {id})) return Posting::failed(c);
    return kOk;
}

// The same for a deposit, whose row goes too; `accounts` are the ones the new voucher moves.
PostResult takeBackDeposit(Connection& c, qint64 id, QList<qint64> accounts)
{
    RecordsetPtr rs = c.query(QStringLiteral("SELECT je, zrzhid, zczhid FROM cqkb WHERE id=?"), {id});
    if (!rs) return Posting::failed(c);
    if (rs->eof()) return vanished();
    const double je = rs->num("je");
    accounts << rs->integer("zrzhid") << rs->integer("zczhid");
    PostResult r = Posting::lockPosted(c, {.accounts = accounts});
    if (r.ok()) r = post(c, rs->integer("zrzhid"), -je);
    if (r.ok()) r = post(c, rs->integer("zczhid"), je);
    if (!r.ok()) return r;
    if (!c.exec(QStringLiteral("DELETE FROM cqkb WHERE id=?"), {id})) return Posting::failed(c);
    return kOk;
}

// A save draws from its table's number series, which is locked before anything else.
PostResult lockSeries(Connection& c, const char* table)
{
    return c.lockKey(QStringLiteral("number:") + QLatin1String(table)) ? kOk : Posting::failed(c);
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
    if (!(r = lockSeries(c, "qtszb")).ok()) return r;
    if (mode == SaveMode::Edit) {
        int sys = 0;
        r = Posting::lockStored(c, QStringLiteral("qtszb"), v.id, v.ver);
        if (r.ok()) r = takeBackOther(c, v.id, v.yhzhid, &sys);
        if (!r.ok()) return r;
        if (sys == 1) return {PostStatus::Refused, QString::fromUtf8(kSystemMade)};
    } else {
        v.id = 0;
        r = Posting::lockPosted(c, {.accounts = {v.yhzhid}});
        if (r.ok()) r = drawNumber(c, QStringLiteral("qtszb"), QStringLiteral("QTSZ-"), numberDate, &v.djh, &v.autodjh);
        if (!r.ok()) return r;
    }
    r = references(c, v.jbrid, {v.yhzhid});
    if (r.ok()) r = testNumber(c, QStringLiteral("qtszb"), v.djh, v.id);
    if (!r.ok()) return r;

    const QVariantList values = {v.djh,  v.autodjh, v.dydjh.trimmed(), v.dyautodjh, v.ywrq, Clock::now(),
                                 v.jbrid, v.zdr,    v.hjje,           v.bz.trimmed(), v.yhzhid};
    if (mode == SaveMode::Edit) {
        QVariantList p = values;
        p << v.id;
        if (!c.exec(QStringLiteral("UPDATE qtszb SET djh=?, autodjh=?, dydjh=?, dyautodjh=?, ywrq=?, sjrq=?, jbrid=?, "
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
        if (!c.exec(QStringLiteral("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (?, ?, ?, ?)"),
                    {v.id, l.fymc, l.szlx, l.je}))
            return Posting::failed(c);
    if (!IsZero(v.hjje, jews) && !(r = post(c, v.yhzhid, v.hjje)).ok()) return r;
    v.ver = mode == SaveMode::Edit ? v.ver + 1 : 0;  // the version this save stored
    return kOk;
}

PostResult removeOther(Connection& c, qint64 id)
{
    PostResult r = Posting::needTransaction(c);
    if (!r.ok()) return r;
    int sys = 0;
    r = Posting::lockStored(c, QStringLiteral("qtszb"), id);
    if (r.ok()) r = takeBackOther(c, id, 0, &sys);
    if (!r.ok()) return r;
    if (sys == 1) return {PostStatus::Refused, QString::fromUtf8(kSystemDelete)};
    if (!c.exec(QStringLiteral("DELETE FROM qtszb WHERE id=?"), {id})) return Posting::failed(c);
    return kOk;
}

PostResult saveDeposit(Connection& c, DepositVoucher& v, SaveMode mode, const QDate& numberDate)
{
    PostResult r = Posting::needTransaction(c);
    if (!r.ok()) return r;
    v.djh = v.djh.trimmed();
    r = lockSeries(c, "cqkb");
    if (r.ok() && mode == SaveMode::Edit) {
        // The stored row is locked before it is read: of two workstations changing it at once, the second finds it
        // gone (an edit writes it as a new row) rather than taking it back twice.
        r = Posting::lockStored(c, QStringLiteral("cqkb"), v.id);
        if (r.ok()) r = takeBackDeposit(c, v.id, {v.zrzhid, v.zczhid});
    } else if (r.ok()) {
        r = Posting::lockPosted(c, {.accounts = {v.zrzhid, v.zczhid}});
        if (r.ok()) r = drawNumber(c, QStringLiteral("cqkb"), QStringLiteral("CQK-"), numberDate, &v.djh, &v.autodjh);
    }
    if (r.ok()) r = references(c, v.jbrid, {v.zrzhid, v.zczhid});
    // The stored row is gone by now, so every other row counts.
    if (r.ok()) r = testNumber(c, QStringLiteral("cqkb"), v.djh, 0);
    if (!r.ok()) return r;
    if (!c.exec(QStringLiteral("INSERT INTO cqkb (djh, autodjh, ywrq, sjrq, zczhid, zrzhid, je, jbrid, zdr, bz) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {v.djh, v.autodjh, v.ywrq, Clock::now(), v.zczhid, v.zrzhid, v.je, v.jbrid, v.zdr, v.bz.trimmed()}))
        return Posting::failed(c);
    v.id = c.lastInsertId();
    r = post(c, v.zrzhid, v.je);
    if (r.ok()) r = post(c, v.zczhid, -v.je);
    return r;
}

PostResult removeDeposit(Connection& c, qint64 id)
{
    PostResult r = Posting::needTransaction(c);
    if (r.ok()) r = Posting::lockStored(c, QStringLiteral("cqkb"), id);
    return r.ok() ? takeBackDeposit(c, id, {}) : r;
}
}  // namespace CashVouchers
