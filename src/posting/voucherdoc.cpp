#include "posting/voucherdoc.h"

#include "core/db.h"
#include "core/numbering.h"
#include "core/numfmt.h"
#include "posting/locks.h"

const VoucherDocKind kSupplierPayment{
    .voucher = &kPaymentVoucher,
    .references = {{"dwid", "wldwb", "请正确选择供应商！", "dwlx=1", PostStatus::PartnerMissing},
                   {"jbrid", "ygxxb", "该经办人已经删除！"},
                   {"yhzhid", "yhzhb", "该银行账户已经删除！"}},
    .unequal = QStringLiteral("本次付款金额和单据核销金额不相等，请核实！"),
    .systemEdit = QStringLiteral("本单据由系统产生，无法修改！"),
    .systemDelete = QStringLiteral("此单为系统产生，不能删除！"),
};

const VoucherDocKind kCustomerReceipt{
    .voucher = &kReceiptVoucher,
    .references = {{"dwid", "wldwb", "请正确选择客户！", "dwlx=2", PostStatus::PartnerMissing},
                   {"jbrid", "ygxxb", "该经办人已经删除！"},
                   {"yhzhid", "yhzhb", "该银行账户已经删除！"}},
    .unequal = QStringLiteral("本次收款金额和单据核销金额不相等，请核实！"),
    .systemEdit = QStringLiteral("本单据由系统产生，无法修改！"),
    .systemDelete = QStringLiteral("此单为系统产生，不能删除！"),
};

namespace {

const PostResult kOk;

PostResult missing()
{
    return {PostStatus::DocumentMissing, QStringLiteral("该单据已被网络其他用户删除！")};
}

// A stored voucher that is still there and was entered by a user.
PostResult testStored(Connection& c, const VoucherDocKind& k, qint64 id, const QString& systemMade)
{
    bool ok = false;
    const QVariant sys = c.scalar(k.voucher->sql("SELECT sys FROM {t} WHERE id=?"), {id}, &ok);
    if (!ok) return Posting::failed(c);
    if (!sys.isValid()) return missing();
    if (sys.toInt() == 1) return {PostStatus::SystemMade, systemMade};
    return kOk;
}

PostResult reverse(Connection& c, const VoucherKind& k, const Voucher& stored)
{
    PostResult r = voucher_Post(c, k, stored, -1);
    if (r.ok() && !c.exec(k.sql("DELETE FROM {l} WHERE {p}=?"), {stored.id})) r = Posting::failed(c);
    return r;
}

// The documents the stored voucher (its reversal) and the new one settle, then their partners and accounts, locked
// before the first write; documents before balances, as a document's own save locks them.
PostResult lockPosted(Connection& c, const VoucherKind& k, const Voucher* stored, const Voucher* v)
{
    QList<qint64> docs;
    Posting::PostedRows rows;
    for (const Voucher* x : {stored, v}) {
        if (!x) continue;
        for (const VoucherLine& l : x->lines) docs << l.docId;
        rows.partners << x->dwid;
        if (x->yhzhid != 0) rows.accounts << x->yhzhid;
    }
    if (!c.lockRows(QLatin1String(k.docTable), docs)) return Posting::failed(c);
    return Posting::lockPosted(c, rows);
}

// A new voucher keeps the system number its form proposed unless another voucher took it meanwhile; then a fresh
// one is drawn here, and the visible number with it while the two were equal.
PostResult drawNumber(Connection& c, const VoucherKind& k, Voucher& v, const QDate& numberDate)
{
    bool ok = true;
    const bool taken =
        v.autodjh.isEmpty() ||
        c.scalar(k.sql("SELECT 1 FROM {t} WHERE autodjh=? OR djh=? LIMIT 1"), {v.autodjh, v.autodjh}, &ok).isValid();
    if (!ok) return Posting::failed(c);
    if (!taken) return kOk;
    QString why;
    const QString day = SwTimeDJH(QLatin1String(k.table), numberDate, &c, &why);
    if (day.isEmpty()) return {PostStatus::Failed, why};
    if (v.djh.isEmpty() || v.djh == v.autodjh) v.djh = QLatin1String(k.prefix) + day;
    v.autodjh = QLatin1String(k.prefix) + day;
    return kOk;
}

}  // namespace

PostResult loadVoucher(Connection& c, const VoucherKind& k, qint64 id, Voucher* v, qint64* ver)
{
    *v = Voucher();
    RecordsetPtr rs = c.query(k.sql("SELECT * FROM {t} WHERE id=?"), {id});
    if (!rs) return Posting::failed(c);
    if (rs->eof()) return missing();
    v->id = id;
    v->djh = rs->str("djh");
    v->autodjh = rs->str("autodjh");
    v->dwid = rs->integer("dwid");
    v->yhzhid = rs->integer("yhzhid");
    v->jbrid = rs->integer("jbrid");
    v->ywrq = QDate::fromString(rs->str("ywrq").left(10), Qt::ISODate);
    v->zdr = rs->str("zdr");
    v->bz = rs->str("bz");
    v->amount = rs->num("fkje");
    v->sys = int(rs->integer("sys"));
    if (ver) *ver = rs->integer("ver");
    RecordsetPtr lines = c.query(k.sql("SELECT {d}, yfje, wfje, hxje FROM {l} WHERE {p}=? ORDER BY id"), {id});
    if (!lines) return Posting::failed(c);
    for (; !lines->eof(); lines->moveNext())
        v->lines.push_back({lines->integer(0), lines->value(1), lines->value(2), lines->num(3)});
    return kOk;
}

bool linesMatch(const Voucher& v)
{
    double sum = 0;
    for (const VoucherLine& l : v.lines) sum += l.hxje;
    return SameValue(sum, v.amount, Posting::amountDecimals());
}

PostResult saveVoucher(Connection& c, const VoucherDocKind& k, Voucher& v, SaveMode mode, const QDate& numberDate,
                       qint64 ver)
{
    const VoucherKind& vk = *k.voucher;
    v.djh = v.djh.trimmed();
    v.bz = v.bz.trimmed();
    v.sys = 0;
    // Amounts are kept to the amount decimals, so that what is compared is what is posted; lines that settle
    // nothing are not stored.
    const int je = Posting::amountDecimals();
    v.amount = RoundTo(v.amount, je) + 0.0;
    for (VoucherLine& l : v.lines) l.hxje = RoundTo(l.hxje, je) + 0.0;
    std::erase_if(v.lines, [je](const VoucherLine& l) { return IsZero(l.hxje, je); });

    PostResult r = Posting::needTransaction(c);
    if (r.ok() && !linesMatch(v)) r = {PostStatus::Refused, k.unequal};
    if (r.ok() && !c.lockKey(QStringLiteral("number:") + QLatin1String(vk.table))) r = Posting::failed(c);
    if (r.ok() && mode == SaveMode::Edit) r = Posting::lockStored(c, QLatin1String(vk.table), v.id, ver);
    if (r.ok() && mode == SaveMode::Edit) r = testStored(c, k, v.id, k.systemEdit);
    if (r.ok())
        r = testRows(c, k.references, [&](const QString& field) {
            return field == QLatin1String("dwid") ? v.dwid : field == QLatin1String("jbrid") ? v.jbrid : v.yhzhid;
        });
    if (!r.ok()) return r;
    if (mode == SaveMode::Edit) {
        Voucher stored;
        if (!(r = loadVoucher(c, vk, v.id, &stored)).ok() || !(r = lockPosted(c, vk, &stored, &v)).ok() ||
            !(r = reverse(c, vk, stored)).ok())
            return r;
    } else {
        v.id = 0;
        if (!(r = lockPosted(c, vk, nullptr, &v)).ok() || !(r = drawNumber(c, vk, v, numberDate)).ok()) return r;
    }
    bool ok = false;
    const bool taken =
        c.scalar(vk.sql("SELECT 1 FROM {t} WHERE djh=? AND id<>? LIMIT 1"), {v.djh, v.id}, &ok).isValid();
    if (!ok) return Posting::failed(c);
    if (taken) return {PostStatus::DuplicateNumber, QStringLiteral("已存在该单据号,请更换！")};
    if (!(r = voucher_Write(c, vk, v, mode)).ok()) return r;
    return voucher_Post(c, vk, v, +1);
}

PostResult deleteVoucher(Connection& c, const VoucherDocKind& k, qint64 id)
{
    PostResult r = Posting::needTransaction(c);
    if (r.ok()) r = Posting::lockStored(c, QLatin1String(k.voucher->table), id);
    if (r.ok()) r = testStored(c, k, id, k.systemDelete);
    Voucher stored;
    if (r.ok()) r = loadVoucher(c, *k.voucher, id, &stored);
    if (r.ok()) r = lockPosted(c, *k.voucher, &stored, nullptr);
    if (r.ok()) r = reverse(c, *k.voucher, stored);
    if (r.ok() && !c.exec(k.voucher->sql("DELETE FROM {t} WHERE id=?"), {id})) r = Posting::failed(c);
    return r;
}
