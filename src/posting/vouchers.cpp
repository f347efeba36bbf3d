#include "posting/vouchers.h"

#include <vector>

#include "core/context.h"
#include "core/db.h"
#include "core/numbering.h"
#include "platform/clock.h"

const VoucherKind kPaymentVoucher{"fkb", "fkb_mx", "fkbid", "cgbid", "FKD-"};
const VoucherKind kReceiptVoucher{"skb", "skb_mx", "skbid", "xsbid", "SKD-"};

namespace {

const PostResult kOk;

// The table names of a voucher kind are the program's own constants, never user input.
QString sql(const char* pattern, const VoucherKind& k)
{
    return QString::fromLatin1(pattern)
        .replace(QLatin1String("{t}"), QLatin1String(k.table))
        .replace(QLatin1String("{l}"), QLatin1String(k.lineTable))
        .replace(QLatin1String("{p}"), QLatin1String(k.parentKey))
        .replace(QLatin1String("{d}"), QLatin1String(k.docKey));
}

// The staged voucher number, or a fresh one when another voucher took it meanwhile.
PostResult feeNumber(Connection& c, const FeeVoucher& v, QString* djh, QString* autodjh)
{
    bool ok = true;
    const bool taken =
        djh->trimmed().isEmpty() ||
        c.scalar(QStringLiteral("SELECT 1 FROM qtszb WHERE djh=? OR autodjh=? LIMIT 1"), {*djh, *autodjh}, &ok)
            .isValid();
    if (!ok) return Posting::failed(c);
    if (!taken) return kOk;
    QString why;
    const QString day = SwTimeDJH(QStringLiteral("qtszb"), v.numberDate, &c, &why);
    if (day.isEmpty()) return {PostStatus::Failed, why};
    *djh = *autodjh = QStringLiteral("QTSZ-") + day;
    return kOk;
}

}  // namespace

PostResult stagedFees(Connection& c, const QString& stagedKey, std::vector<StagedFee>* out)
{
    out->clear();
    if (stagedKey.isEmpty()) return kOk;
    RecordsetPtr rs = c.query(QStringLiteral("SELECT djh, autodjh, fymc, szlx, je FROM Temp_fjfy "
                                             "WHERE sessionkey=? AND dyautodjh=? ORDER BY id"),
                              {lc::sessionKey(), stagedKey});
    if (!rs) return Posting::failed(c);
    for (; !rs->eof(); rs->moveNext()) out->push_back({rs->str(0), rs->str(1), rs->value(2), rs->value(3), rs->num(4)});
    return kOk;
}

double feeTotal(const std::vector<StagedFee>& fees)
{
    double sum = 0;
    for (const StagedFee& f : fees) sum -= f.je;
    return sum + 0.0;  // no -0 for no fees
}

PostResult fjfy_Post(Connection& c, const FeeVoucher& v)
{
    std::vector<StagedFee> fees;
    PostResult r = stagedFees(c, v.stagedKey, &fees);
    if (!r.ok() || fees.empty()) return r;
    // The voucher and the cash take the lines' own total, which the document's header carries as well.
    const double fee = feeTotal(fees);
    QString djh = fees.front().djh, autodjh = fees.front().autodjh;
    if (!(r = feeNumber(c, v, &djh, &autodjh)).ok()) return r;
    if (!c.exec(QStringLiteral("INSERT INTO qtszb (djh, autodjh, ywrq, sjrq, dydjh, dyautodjh, jbrid, zdr, hjje, "
                               "yhzhid, sys, bz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"),
                {djh, autodjh, v.ywrq, Clock::now(), v.dydjh.trimmed(), v.dyautodjh.trimmed(), v.jbrid, v.zdr, -fee,
                 v.cashId, v.bz}))
        return Posting::failed(c);
    const qint64 id = c.lastInsertId();
    for (const StagedFee& f : fees)
        if (!c.exec(QStringLiteral("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (?, ?, ?, ?)"),
                    {id, f.fymc, f.szlx, f.je}))
            return Posting::failed(c);
    r = yhye_Post(c, v.cashId, -fee);
    return r.status == PostStatus::AccountMissing ? kOk : r;
}

PostResult fjfy_Reverse(Connection& c, const QString& dyautodjh)
{
    if (dyautodjh.trimmed().isEmpty()) return kOk;  // vouchers entered by users carry no document number
    RecordsetPtr rs = c.query(QStringLiteral("SELECT id, hjje, yhzhid FROM qtszb WHERE dyautodjh=? AND sys=1 "
                                             "ORDER BY id"),
                              {dyautodjh.trimmed()});
    if (!rs) return Posting::failed(c);
    for (; !rs->eof(); rs->moveNext()) {
        const qint64 id = rs->integer("id");
        PostResult r = yhye_Post(c, rs->integer("yhzhid"), -rs->num("hjje"));
        if (!r.ok() && r.status != PostStatus::AccountMissing) return r;
        if (!c.exec(QStringLiteral("DELETE FROM qtszb_mx WHERE qtszbid=?"), {id}) ||
            !c.exec(QStringLiteral("DELETE FROM qtszb WHERE id=?"), {id}))
            return Posting::failed(c);
    }
    return kOk;
}

PostResult xkjs_Post(Connection& c, const VoucherKind& k, const Settlement& s, qint64* voucherId)
{
    QString why;
    const QString day = SwTimeDJH(QLatin1String(k.table), s.numberDate, &c, &why);
    if (day.isEmpty()) return {PostStatus::Failed, why};
    const QString djh = QLatin1String(k.prefix) + day;
    if (!c.exec(sql("INSERT INTO {t} (djh, autodjh, ywrq, sjrq, dwid, yhzhid, jbrid, zdr, fkje, bz, sys) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    k),
                {djh, djh, s.ywrq, Clock::now(), s.dwid, s.yhzhid, s.jbrid, s.zdr, s.amount, s.bz, s.sys}))
        return Posting::failed(c);
    const qint64 id = c.lastInsertId();
    const bool ok = s.yfje.isValid()
                        ? c.exec(sql("INSERT INTO {l} ({p}, {d}, hxje, wfje, yfje) VALUES (?, ?, ?, ?, ?)", k),
                                 {id, s.docId, s.amount, s.wfje, s.yfje})
                        : c.exec(sql("INSERT INTO {l} ({p}, {d}, hxje, wfje) VALUES (?, ?, ?, ?)", k),
                                 {id, s.docId, s.amount, s.wfje});
    if (!ok) return Posting::failed(c);
    if (voucherId) *voucherId = id;
    return kOk;
}

PostResult xkjs_Reverse(Connection& c, const VoucherKind& k, qint64 docId)
{
    RecordsetPtr rs =
        c.query(sql("SELECT DISTINCT v.id FROM {t} v JOIN {l} m ON m.{p}=v.id WHERE m.{d}=? AND v.sys=1", k), {docId});
    if (!rs) return Posting::failed(c);
    std::vector<qint64> ids;
    for (; !rs->eof(); rs->moveNext()) ids.push_back(rs->integer("id"));
    for (qint64 id : ids)
        if (!c.exec(sql("DELETE FROM {l} WHERE {p}=?", k), {id}) || !c.exec(sql("DELETE FROM {t} WHERE id=?", k), {id}))
            return Posting::failed(c);
    return kOk;
}

PostResult settledByUser(Connection& c, const VoucherKind& k, qint64 docId, bool* settled)
{
    bool ok = false;
    *settled =
        c.scalar(sql("SELECT 1 FROM {t} v JOIN {l} m ON m.{p}=v.id WHERE m.{d}=? AND v.sys=0 LIMIT 1", k), {docId}, &ok)
            .isValid();
    return ok ? kOk : Posting::failed(c);
}
