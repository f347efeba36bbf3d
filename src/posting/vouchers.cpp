#include "posting/vouchers.h"

#include <vector>

#include "core/context.h"
#include "core/db.h"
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
}  // namespace

int readStagedFees(Posting::Reads& reads, const QString& stagedKey)
{
    if (stagedKey.isEmpty()) return -1;
    return reads.add(QStringLiteral("SELECT djh, autodjh, fymc, szlx, je FROM Temp_fjfy "
                                    "WHERE sessionkey=? AND dyautodjh=? ORDER BY id"),
                     {lc::sessionKey(), stagedKey});
}

std::vector<StagedFee> takeStagedFees(const Posting::Reads& reads, int at)
{
    std::vector<StagedFee> out;
    if (at < 0) return out;
    Recordset& rs = reads.at(at);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.push_back({rs.str(0), rs.str(1), rs.value(2), rs.value(3), rs.num(4)});
    return out;
}

double feeTotal(const std::vector<StagedFee>& fees)
{
    // To the most decimals the settings give amounts, not those shown now: fees entered before the decimals were set
    // lower keep their value when their document is saved again, and so does the cash that paid them.
    constexpr int kMostAmountDecimals = 10;
    double sum = 0;
    for (const StagedFee& f : fees) sum -= f.je;
    return RoundTo(sum, kMostAmountDecimals) + 0.0;  // + 0.0: no negative zero
}

PostResult voucher_Write(Connection& c, const VoucherKind& k, Voucher& v, SaveMode mode, bool idNow)
{
    if (mode == SaveMode::Add) {
        const QString sql = k.sql("INSERT INTO {t} (djh, autodjh, ywrq, sjrq, dwid, yhzhid, jbrid, zdr, fkje, bz, sys) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QVariantList vals{v.djh,   v.autodjh, v.ywrq,   Clock::now(), v.dwid, v.yhzhid,
                                v.jbrid, v.zdr,     v.amount, v.bz,         v.sys};
        if (!(idNow ? c.exec(sql, vals) : c.queue(sql, vals))) return Posting::failed(c);
        if (idNow) v.id = c.lastInsertId();
    } else if (!c.queue(k.sql("UPDATE {t} SET djh=?, ywrq=?, sjrq=?, dwid=?, yhzhid=?, jbrid=?, zdr=?, fkje=?, bz=?, "
                              "ver=ver+1 WHERE id=?"),
                        {v.djh, v.ywrq, Clock::now(), v.dwid, v.yhzhid, v.jbrid, v.zdr, v.amount, v.bz, v.id})) {
        return Posting::failed(c);
    }
    // The lines find their voucher by its number, unique in its table, so that they go with the header.
    for (const VoucherLine& l : v.lines) {
        QString cols = k.sql("{p}, {d}, hxje"), marks = k.sql("(SELECT id FROM {t} WHERE djh=?), ?, ?");
        QVariantList vals{v.djh, l.docId, l.hxje};
        for (const auto& [col, val] : {std::pair{"wfje", l.wfje}, std::pair{"yfje", l.yfje}}) {
            if (!val.isValid()) continue;  // the column keeps its default
            cols += QStringLiteral(", ") + QLatin1String(col);
            marks += QStringLiteral(", ?");
            vals << val;
        }
        if (!c.queue(k.sql("INSERT INTO {l} (") + cols + ") VALUES (" + marks + ")", vals)) return Posting::failed(c);
    }
    return kOk;
}

int readSettled(Posting::Reads& reads, const VoucherKind& k, const QList<qint64>& docIds)
{
    if (docIds.isEmpty()) return -1;
    QVariantList params;
    const QString marks = SqlIds(docIds, &params);
    return reads.add(QStringLiteral("SELECT id, djlx, qkje FROM ") + QLatin1String(k.docTable) + " WHERE id IN (" +
                         marks + ") ORDER BY id FOR UPDATE",
                     params);
}

QHash<qint64, int> takeSettled(const Posting::Reads& reads, int at, QHash<qint64, double>* open)
{
    QHash<qint64, int> out;
    if (at < 0) return out;
    Recordset& rs = reads.at(at);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        out.insert(rs.integer(0), int(rs.integer(1)));
        if (open) open->insert(rs.integer(0), rs.num(2));
    }
    return out;
}

PostResult voucher_Post(Connection& c, Posting::Ledger& l, const VoucherKind& k, const Voucher& v, int sign,
                        const QHash<qint64, int>& settled, bool documents)
{
    const QString docMove =
        QStringLiteral("UPDATE ") + QLatin1String(k.docTable) + " SET sfje=sfje+?, qkje=qkje-? WHERE id=?";
    for (const VoucherLine& line : v.lines) {
        if (!documents) break;
        const auto djlx = settled.constFind(line.docId);
        if (djlx == settled.cend()) {
            if (sign < 0) continue;
            return {PostStatus::DocumentMissing, QStringLiteral("核销的单据已被网络其他用户删除，请核实！")};
        }
        // A return's line is negated, so both kinds of document are paid by the amount settled on them.
        const double h = sign * (*djlx == k.returnType ? -line.hxje : line.hxje);
        if (!c.queue(docMove, {h, h, line.docId})) return Posting::failed(c);
    }
    PostResult r = l.qkje(v.dwid, -sign * v.amount);
    if (!r.ok() && r.status != PostStatus::PartnerMissing) return r;
    if (v.yhzhid == 0) return kOk;
    r = l.yhye(v.yhzhid, sign * k.accountSign * v.amount);
    return r.status == PostStatus::AccountMissing && sign < 0 ? kOk : r;
}

int readSettledByUser(Posting::Reads& reads, const VoucherKind& k, qint64 docId)
{
    return reads.add(k.sql("SELECT 1 FROM {t} v JOIN {l} m ON m.{p}=v.id WHERE m.{d}=? AND v.sys=0 LIMIT 1"), {docId});
}

PostResult settledByUser(Connection& c, const VoucherKind& k, qint64 docId, bool* settled)
{
    Posting::Reads reads;
    const int at = readSettledByUser(reads, k, docId);
    *settled = false;
    if (PostResult r = reads.run(c); !r.ok()) return r;
    *settled = !reads.at(at).eof();
    return kOk;
}

int readSystemVouchers(Posting::Reads& reads, const VoucherKind& k, qint64 docId)
{
    return reads.add(k.sql("SELECT DISTINCT v.id FROM {t} v JOIN {l} m ON m.{p}=v.id WHERE m.{d}=? AND v.sys=1"),
                     {docId});
}
