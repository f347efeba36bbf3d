#include "posting/steps.h"

#include <QRandomGenerator>
#include <QThread>
#include <vector>

#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "posting/locks.h"

namespace Posting {

PostResult failed(Connection& c)
{
    const QString why = c.lastError().isEmpty() ? QStringLiteral("数据库操作失败") : c.lastError();
    switch (c.lastFailure()) {
        case Connection::Failure::Busy:
            return {PostStatus::Busy, why};
        case Connection::Failure::Lost:
            return {PostStatus::Disconnected, why};
        case Connection::Failure::Unknown:
            return {PostStatus::OutcomeUnknown, why};
        default:
            return {PostStatus::Failed, why};
    }
}

QString userMessage(const PostResult& r, const QString& where, const QString& failed)
{
    if (!r.engineFailure() && !r.message.isEmpty()) return r.message;
    const Connection::Failure kind = r.status == PostStatus::Busy             ? Connection::Failure::Busy
                                     : r.status == PostStatus::Disconnected   ? Connection::Failure::Lost
                                     : r.status == PostStatus::OutcomeUnknown ? Connection::Failure::Unknown
                                                                              : Connection::Failure::Error;
    return DbFailure::report(where, kind, r.message, failed);
}

PostResult needTransaction(Connection& c)
{
    if (c.inTransaction()) return {};
    return {PostStatus::Failed, QStringLiteral("未开始事务，无法保存")};
}

PostResult inTransaction(const std::function<PostResult(Connection&)>& work)
{
    QString why;
    ConnectionPtr c = Connection::open(ConnStr_Main(), &why);
    if (!c)
        return {DbFailure::openFailure(ConnStr_Main()) == Connection::Failure::Lost ? PostStatus::Disconnected
                                                                                    : PostStatus::Failed,
                QStringLiteral("无法打开数据库：") + why};
    // A deadlock, a serialization failure or a number another workstation took meanwhile undoes the whole
    // transaction; run again, it reads what the other committed. A few times, then the failure stands.
    const int kAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        PostResult r;
        if (!c->begin(Connection::Isolation::Rows)) {
            r = failed(*c);
        } else {
            r = work(*c);
            if (r.ok() && c->commit()) return r;
            if (r.ok()) r = failed(*c);
        }
        const Connection::Failure kind = c->lastFailure();
        c->rollback();
        const bool again = r.status == PostStatus::Failed &&
                           (kind == Connection::Failure::Retry || kind == Connection::Failure::Duplicate);
        if (!again || attempt == kAttempts) return r;
        QThread::msleep(QRandomGenerator::global()->bounded(5, 20 * attempt));
    }
}

PostResult lockStored(Connection& c, const QString& table, qint64 id, qint64 ver)
{
    if (!c.lockRows(table, {id})) return failed(c);
    RecordsetPtr rs = c.query("SELECT " + QString(ver >= 0 ? "ver" : "1") + " FROM " + table + " WHERE id=?", {id});
    if (!rs) return failed(c);
    if (rs->eof()) return {PostStatus::DocumentMissing, QStringLiteral("该单据已被网络其他用户删除！")};
    if (ver >= 0 && rs->integer(0) != ver)
        return {PostStatus::DocumentChanged, QStringLiteral("该单据已被网络其他用户修改！")};
    return {};
}

PostResult lockPosted(Connection& c, const PostedRows& rows)
{
    if (!c.lockRows(QStringLiteral("spxxb"), rows.goods) || !c.lockRows(QStringLiteral("dhb"), rows.orders) ||
        !c.lockRows(QStringLiteral("wldwb"), rows.partners) || !c.lockRows(QStringLiteral("yhzhb"), rows.accounts))
        return failed(c);
    return {};
}

int qtyDecimals()
{
    return lc::xsws;
}
int amountDecimals()
{
    return lc::jews;
}

}  // namespace Posting

namespace {

const PostResult kOk;

PostResult outOfBound(bool quantity)
{
    return {PostStatus::OutOfBound, quantity ? QStringLiteral("请正确填写数量！") : QStringLiteral("请正确填写金额")};
}

PostResult goodsMissing()
{
    return {PostStatus::GoodsMissing, QStringLiteral("操作有误！")};
}

// The goods step: cost and/or total stock from one read of the goods row. With `zeroCost` a total that comes to
// zero takes the cost to zero as well.
PostResult goodsStep(Connection& c, qint64 spid, double q, double a, bool cost, bool quantity, bool zeroCost = false)
{
    // Read under the row's lock, so that the cost is computed from the stock no other save is changing.
    RecordsetPtr rs = c.query(QStringLiteral("SELECT dqsl, pjjj FROM spxxb WHERE id=? FOR UPDATE"), {spid});
    if (!rs) return Posting::failed(c);
    if (rs->eof()) return goodsMissing();
    const double d = rs->num(0), p = rs->num(1);
    const double s = d + q;
    const bool zero = IsZero(s, Posting::qtyDecimals());
    const double pjjj = (cost && !zero) ? (p * d + a) / s : (zero && zeroCost ? 0.0 : p);
    const double dqsl = zero ? 0.0 : s;
    if (quantity && !InBound(dqsl)) return outOfBound(true);
    if (cost && !InBound(pjjj)) return outOfBound(false);
    bool ok;
    if (cost && quantity)
        ok = c.exec(QStringLiteral("UPDATE spxxb SET pjjj=?, dqsl=? WHERE id=?"), {pjjj, dqsl, spid});
    else if (cost)
        ok = c.exec(QStringLiteral("UPDATE spxxb SET pjjj=? WHERE id=?"), {pjjj, spid});
    else
        ok = c.exec(QStringLiteral("UPDATE spxxb SET dqsl=? WHERE id=?"), {dqsl, spid});
    return ok ? kOk : Posting::failed(c);
}

// Adds to a balance column of the row with that id; false in *found when there is no such row. A sum past the
// bound is refused before the write.
PostResult addTo(Connection& c, const QString& table, const QString& column, qint64 id, double amount, bool* found)
{
    RecordsetPtr rs = c.query("SELECT " + column + " FROM " + table + " WHERE id=?", {id});
    if (!rs) return Posting::failed(c);
    *found = !rs->eof();
    if (!*found) return kOk;
    if (!InBound(rs->num(0) + amount)) return outOfBound(false);
    if (!c.exec("UPDATE " + table + " SET " + column + "=" + column + "+? WHERE id=?", {amount, id}))
        return Posting::failed(c);
    return kOk;
}

}  // namespace

PostResult kcsl_Post(Connection& c, qint64 ckid, qint64 spid, double q)
{
    RecordsetPtr rs = c.query(QStringLiteral("SELECT kcsl FROM ckglb_mx WHERE ckid=? AND spid=?"), {ckid, spid});
    if (!rs) return Posting::failed(c);
    if (!InBound((rs->eof() ? 0 : rs->num(0)) + q)) return outOfBound(true);
    if (!c.exec(QStringLiteral("UPDATE ckglb_mx SET kcsl=kcsl+? WHERE ckid=? AND spid=?"), {q, ckid, spid}))
        return Posting::failed(c);
    if (c.changes() > 0) return kOk;
    if (!c.exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)"), {ckid, spid, q}))
        return Posting::failed(c);
    return kOk;
}

PostResult pjjj_Post(Connection& c, qint64 spid, double q, double a)
{
    return goodsStep(c, spid, q, a, true, false);
}

PostResult dqsl_Post(Connection& c, qint64 spid, double q)
{
    return goodsStep(c, spid, q, 0, false, true);
}

PostResult goods_Post(Connection& c, qint64 spid, double q, double a, bool cost)
{
    return goodsStep(c, spid, q, a, cost, true);
}

PostResult goods_PostOpening(Connection& c, qint64 spid, double q, double a)
{
    return goodsStep(c, spid, q, a, true, true, true);
}

PostResult shsl_Post(Connection& c, qint64 dhbid, qint64 spid, double q)
{
    const int xs = Posting::qtyDecimals();
    if (IsZero(q, xs)) return kOk;
    RecordsetPtr rs =
        c.query(QStringLiteral("SELECT id, sl, shsl FROM dhb_mx WHERE dhbid=? AND spid=? ORDER BY id FOR UPDATE"),
                {dhbid, spid});
    if (!rs) return Posting::failed(c);
    struct Line {
        qint64 id;
        double sl, shsl, before;
    };
    std::vector<Line> lines;
    for (; !rs->eof(); rs->moveNext())
        lines.push_back({rs->integer("id"), rs->num("sl"), rs->num("shsl"), rs->num("shsl")});
    if (lines.empty()) return kOk;

    const int last = int(lines.size()) - 1;
    double rest = q > 0 ? q : -q;
    // What one line can take in this direction, and the part of `rest` it takes.
    auto take = [&](Line& l, double room, int sign) {
        if (CompareNum(room, 0, xs) <= 0 || IsZero(rest, xs)) return;
        const double t = CompareNum(rest, room, xs) <= 0 ? rest : room;
        l.shsl += sign * t;
        rest -= t;
    };
    if (q > 0) {
        for (int i = 0; i < last; ++i) take(lines[i], lines[i].sl - lines[i].shsl, +1);
        lines[last].shsl += rest;
    } else {
        for (int i = last; i > 0; --i) take(lines[i], lines[i].shsl, -1);
        lines[0].shsl -= rest;
    }
    for (const Line& l : lines)
        if (l.shsl != l.before && !c.exec(QStringLiteral("UPDATE dhb_mx SET shsl=? WHERE id=?"), {l.shsl, l.id}))
            return Posting::failed(c);
    return kOk;
}

PostResult wcbz_Post(Connection& c, qint64 dhbid)
{
    RecordsetPtr rs = c.query(QStringLiteral("SELECT sl, shsl FROM dhb_mx WHERE dhbid=?"), {dhbid});
    if (!rs) return Posting::failed(c);
    bool open = false;
    for (; !rs->eof() && !open; rs->moveNext()) open = CompareNum(rs->num(0), rs->num(1), Posting::qtyDecimals()) > 0;
    const int wcbz = open ? 0 : 1;
    if (!c.exec(QStringLiteral("UPDATE dhb SET wcbz=? WHERE id=? AND wcbz<>?"), {wcbz, dhbid, wcbz}))
        return Posting::failed(c);
    return kOk;
}

PostResult zjjg_Post(Connection& c, qint64 spid, double price, const QString& column)
{
    if (column != QLatin1String("zjjj") && column != QLatin1String("zjsj"))
        return {PostStatus::Failed, QStringLiteral("价格字段无效：") + column};
    if (!c.exec("UPDATE spxxb_jg SET " + column + "=? WHERE spid=?", {price, spid})) return Posting::failed(c);
    if (c.changes() > 0) return kOk;
    if (!c.exec("INSERT INTO spxxb_jg (spid, " + column + ") VALUES (?, ?)", {spid, price})) return Posting::failed(c);
    return kOk;
}

PostResult qkje_Post(Connection& c, qint64 dwid, double amount)
{
    bool found = false;
    PostResult r = addTo(c, QStringLiteral("wldwb"), QStringLiteral("qkje"), dwid, amount, &found);
    if (r.ok() && !found) return {PostStatus::PartnerMissing, QStringLiteral("该往来单位已经删除！")};
    return r;
}

PostResult yhye_Post(Connection& c, qint64 yhzhid, double amount)
{
    bool found = false;
    PostResult r = addTo(c, QStringLiteral("yhzhb"), QStringLiteral("yhye"), yhzhid, amount, &found);
    if (r.ok() && !found) return {PostStatus::AccountMissing, QStringLiteral("该银行账户已经删除！")};
    return r;
}
