#include "posting/vouchers.h"

#include <vector>

#include "core/context.h"
#include "core/db.h"
#include "core/numbering.h"
#include "core/numfmt.h"
#include "platform/clock.h"

const VoucherKind kPaymentVoucher{"fkb", "fkb_mx", "fkbid", "cgbid", "FKD-", "cgb", 1, -1};
const VoucherKind kReceiptVoucher{"skb", "skb_mx", "skbid", "xsbid", "SKD-", "xsb", 1, +1};

// The table names of a voucher kind are the program's own constants, never user input.
QString VoucherKind::sql(const char* pattern) const
{
    return QString::fromLatin1(pattern)
        .replace(QLatin1String("{t}"), QLatin1String(table))
        .replace(QLatin1String("{l}"), QLatin1String(lineTable))
        .replace(QLatin1String("{p}"), QLatin1String(parentKey))
        .replace(QLatin1String("{d}"), QLatin1String(docKey));
}

namespace {

const PostResult kOk;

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
    return RoundTo(sum, Posting::amountDecimals()) + 0.0;  // + 0.0: no negative zero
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

PostResult voucher_Write(Connection& c, const VoucherKind& k, Voucher& v, SaveMode mode)
{
    if (mode == SaveMode::Add) {
        if (!c.exec(k.sql("INSERT INTO {t} (djh, autodjh, ywrq, sjrq, dwid, yhzhid, jbrid, zdr, fkje, bz, sys) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {v.djh, v.autodjh, v.ywrq, Clock::now(), v.dwid, v.yhzhid, v.jbrid, v.zdr, v.amount, v.bz, v.sys}))
            return Posting::failed(c);
        v.id = c.lastInsertId();
    } else {
        if (!c.exec(k.sql("UPDATE {t} SET djh=?, ywrq=?, sjrq=?, dwid=?, yhzhid=?, jbrid=?, zdr=?, fkje=?, bz=?, "
                          "ver=ver+1 WHERE id=?"),
                    {v.djh, v.ywrq, Clock::now(), v.dwid, v.yhzhid, v.jbrid, v.zdr, v.amount, v.bz, v.id}))
            return Posting::failed(c);
        if (c.changes() == 0) return {PostStatus::DocumentMissing, QStringLiteral("该单据已被网络其他用户删除！")};
    }
    for (const VoucherLine& l : v.lines) {
        QString cols = k.sql("{p}, {d}, hxje"), marks = QStringLiteral("?, ?, ?");
        QVariantList vals{v.id, l.docId, l.hxje};
        for (const auto& [col, val] : {std::pair{"wfje", l.wfje}, std::pair{"yfje", l.yfje}}) {
            if (!val.isValid()) continue;  // the column keeps its default
            cols += QStringLiteral(", ") + QLatin1String(col);
            marks += QStringLiteral(", ?");
            vals << val;
        }
        if (!c.exec(k.sql("INSERT INTO {l} (") + cols + ") VALUES (" + marks + ")", vals)) return Posting::failed(c);
    }
    return kOk;
}

PostResult voucher_Post(Connection& c, const VoucherKind& k, const Voucher& v, int sign)
{
    const QString docType = QStringLiteral("SELECT djlx FROM ") + QLatin1String(k.docTable) + " WHERE id=?";
    const QString docMove =
        QStringLiteral("UPDATE ") + QLatin1String(k.docTable) + " SET sfje=sfje+?, qkje=qkje-? WHERE id=?";
    for (const VoucherLine& l : v.lines) {
        bool ok = false;
        const QVariant djlx = c.scalar(docType, {l.docId}, &ok);
        if (!ok) return Posting::failed(c);
        if (!djlx.isValid()) {
            if (sign < 0) continue;
            return {PostStatus::DocumentMissing, QStringLiteral("核销的单据已被网络其他用户删除，请核实！")};
        }
        // A return's line is negated, so both kinds of document are paid by the amount settled on them.
        const double h = sign * (djlx.toInt() == k.returnType ? -l.hxje : l.hxje);
        if (!c.exec(docMove, {h, h, l.docId})) return Posting::failed(c);
    }
    PostResult r = qkje_Post(c, v.dwid, -sign * v.amount);
    if (!r.ok() && r.status != PostStatus::PartnerMissing) return r;
    if (v.yhzhid == 0) return kOk;
    r = yhye_Post(c, v.yhzhid, sign * k.accountSign * v.amount);
    return r.status == PostStatus::AccountMissing && sign < 0 ? kOk : r;
}

PostResult xkjs_Post(Connection& c, const VoucherKind& k, const Settlement& s, qint64* voucherId)
{
    QString why;
    const QString day = SwTimeDJH(QLatin1String(k.table), s.numberDate, &c, &why);
    if (day.isEmpty()) return {PostStatus::Failed, why};
    Voucher v{.djh = QLatin1String(k.prefix) + day,
              .dwid = s.dwid,
              .yhzhid = s.yhzhid,
              .jbrid = s.jbrid,
              .ywrq = s.ywrq,
              .zdr = s.zdr,
              .bz = s.bz,
              .amount = s.amount,
              .sys = s.sys,
              .lines = {{s.docId, s.yfje, s.wfje, s.amount}}};
    v.autodjh = v.djh;
    const PostResult r = voucher_Write(c, k, v, SaveMode::Add);
    if (r.ok() && voucherId) *voucherId = v.id;
    return r;
}

PostResult xkjs_Reverse(Connection& c, const VoucherKind& k, qint64 docId)
{
    RecordsetPtr rs =
        c.query(k.sql("SELECT DISTINCT v.id FROM {t} v JOIN {l} m ON m.{p}=v.id WHERE m.{d}=? AND v.sys=1"), {docId});
    if (!rs) return Posting::failed(c);
    std::vector<qint64> ids;
    for (; !rs->eof(); rs->moveNext()) ids.push_back(rs->integer("id"));
    for (qint64 id : ids)
        if (!c.exec(k.sql("DELETE FROM {l} WHERE {p}=?"), {id}) || !c.exec(k.sql("DELETE FROM {t} WHERE id=?"), {id}))
            return Posting::failed(c);
    return kOk;
}

PostResult settledByUser(Connection& c, const VoucherKind& k, qint64 docId, bool* settled)
{
    bool ok = false;
    *settled =
        c.scalar(k.sql("SELECT 1 FROM {t} v JOIN {l} m ON m.{p}=v.id WHERE m.{d}=? AND v.sys=0 LIMIT 1"), {docId}, &ok)
            .isValid();
    return ok ? kOk : Posting::failed(c);
}
