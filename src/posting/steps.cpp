#include "posting/steps.h"

#include <QRandomGenerator>
#include <QThread>
#include <vector>

#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "posting/ledger.h"
#include "posting/locks.h"

namespace Posting {

namespace {
// The failures of the database that a save tells by their kind.
const struct {
    Connection::Failure kind;
    PostStatus status;
} kEngineFailures[] = {
    {Connection::Failure::Busy, PostStatus::Busy},
    {Connection::Failure::Lost, PostStatus::Disconnected},
    {Connection::Failure::Unknown, PostStatus::OutcomeUnknown},
    {Connection::Failure::Full, PostStatus::DiskFull},
    {Connection::Failure::Damaged, PostStatus::Damaged},
    {Connection::Failure::Cancelled, PostStatus::Cancelled},
    {Connection::Failure::NoSlot, PostStatus::NoSlot},
};

PostStatus statusOf(Connection::Failure kind)
{
    for (const auto& f : kEngineFailures)
        if (f.kind == kind) return f.status;
    return PostStatus::Failed;
}
}  // namespace

PostResult failed(Connection& c)
{
    const QString why = c.lastError().isEmpty() ? QStringLiteral("数据库操作失败") : c.lastError();
    // The only rows a save must find to change are its partners' (Ledger::writeBalanceMoves).
    if (c.lastFailure() == Connection::Failure::Gone) return {PostStatus::PartnerMissing, partnerGone()};
    return {statusOf(c.lastFailure()), why};
}

PostResult notOpened(const QString& why)
{
    return {statusOf(DbFailure::openFailure(ConnStr_Main())), QStringLiteral("无法打开数据库：") + why};
}

Connection::Failure failureOf(const PostResult& r)
{
    if (!r.engineFailure()) return Connection::Failure::None;
    for (const auto& f : kEngineFailures)
        if (f.status == r.status) return f.kind;
    return Connection::Failure::Error;
}

QString userMessage(const PostResult& r, const QString& where, const QString& failed)
{
    if (!r.engineFailure() && !r.message.isEmpty()) return r.message;
    const Connection::Failure kind = failureOf(r);
    return DbFailure::report(where, kind == Connection::Failure::None ? Connection::Failure::Error : kind, r.message,
                             failed);
}

PostResult needTransaction(Connection& c)
{
    if (c.inTransaction()) return {};
    return {PostStatus::Failed, QStringLiteral("未开始事务，无法保存")};
}

PostResult inTransaction(const std::function<PostResult(Connection&)>& work)
{
    return inTransaction([&](Connection& c, std::vector<Connection::Query>*) { return work(c); },
                         [](const std::vector<RecordsetPtr>&) {});
}

PostResult inTransaction(const std::function<PostResult(Connection&, std::vector<Connection::Query>* reads)>& work,
                         const std::function<void(const std::vector<RecordsetPtr>& rows)>& read)
{
    // A save that waits on the server (a server gone silent on the network is told lost only within a minute) shows
    // the program's wait notice meanwhile.
    Db::WaitsShown shown;
    QString why;
    ConnectionPtr c = Connection::open(ConnStr_Main(), &why);
    if (!c) return notOpened(why);
    // A deadlock, a serialization failure or a number another workstation took meanwhile undoes the whole
    // transaction; run again, it reads what the other committed. A few times, then the failure stands.
    const int kAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        PostResult r;
        if (!c->begin(Connection::Isolation::Rows)) {
            r = failed(*c);
        } else {
            std::vector<Connection::Query> reads;
            std::vector<RecordsetPtr> rows;
            r = work(*c, &reads);
            if (r.ok() && c->commit(reads, &rows)) {
                read(rows);
                return r;
            }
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
    if (!c.lockRows(table, {id}, true)) return failed(c);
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

QString partnerGone()
{
    return QStringLiteral("该往来单位已经删除！");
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
// A single step: the row read, the step run on it, its new value written.
template <typename Step>
PostResult single(Connection& c, Step step)
{
    Posting::Ledger l(c);
    PostResult r = step(l);
    return r.ok() ? l.write() : r;
}
}  // namespace

PostResult kcsl_Post(Connection& c, qint64 ckid, qint64 spid, double q)
{
    return single(c, [&](Posting::Ledger& l) { return l.kcsl(ckid, spid, q); });
}

PostResult pjjj_Post(Connection& c, qint64 spid, double q, double a)
{
    return single(c, [&](Posting::Ledger& l) { return l.goods(spid, q, a, true, false); });
}

PostResult dqsl_Post(Connection& c, qint64 spid, double q)
{
    return single(c, [&](Posting::Ledger& l) { return l.goods(spid, q, 0, false, true); });
}

PostResult goods_Post(Connection& c, qint64 spid, double q, double a, bool cost)
{
    return single(c, [&](Posting::Ledger& l) { return l.goods(spid, q, a, cost, true); });
}

PostResult goods_PostOpening(Connection& c, qint64 spid, double q, double a)
{
    return single(c, [&](Posting::Ledger& l) { return l.goods(spid, q, a, true, true, true); });
}

PostResult shsl_Post(Connection& c, qint64 dhbid, qint64 spid, double q)
{
    return single(c, [&](Posting::Ledger& l) { return l.shsl(dhbid, spid, q); });
}

PostResult wcbz_Post(Connection& c, qint64 dhbid)
{
    return single(c, [&](Posting::Ledger& l) { return l.wcbz(dhbid); });
}

PostResult zjjg_Post(Connection& c, qint64 spid, double price, const QString& column)
{
    return single(c, [&](Posting::Ledger& l) { return l.price(spid, price, column); });
}

PostResult qkje_Post(Connection& c, qint64 dwid, double amount)
{
    return single(c, [&](Posting::Ledger& l) { return l.qkje(dwid, amount); });
}

PostResult yhye_Post(Connection& c, qint64 yhzhid, double amount)
{
    return single(c, [&](Posting::Ledger& l) { return l.yhye(yhzhid, amount); });
}
