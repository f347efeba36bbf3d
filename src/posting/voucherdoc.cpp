#include "posting/voucherdoc.h"

#include "core/db.h"
#include "core/numbering.h"
#include "core/numfmt.h"
#include "posting/ledger.h"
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

struct VoucherReads {
    int header = -1;
    int lines = -1;
};

VoucherReads readVoucher(Posting::Reads& reads, const VoucherKind& k, qint64 id)
{
    return {reads.add(k.sql("SELECT * FROM {t} WHERE id=?"), {id}),
            reads.add(k.sql("SELECT {d}, yfje, wfje, hxje FROM {l} WHERE {p}=? ORDER BY id"), {id})};
}

PostResult takeVoucher(const Posting::Reads& reads, const VoucherReads& at, qint64 id, Voucher* v, qint64* ver)
{
    *v = Voucher();
    Recordset& rs = reads.at(at.header);
    rs.moveFirst();
    if (rs.eof()) return missing();
    v->id = id;
    v->djh = rs.str("djh");
    v->autodjh = rs.str("autodjh");
    v->dwid = rs.integer("dwid");
    v->yhzhid = rs.integer("yhzhid");
    v->jbrid = rs.integer("jbrid");
    v->ywrq = QDate::fromString(rs.str("ywrq").left(10), Qt::ISODate);
    v->zdr = rs.str("zdr");
    v->bz = rs.str("bz");
    v->amount = rs.num("fkje");
    v->sys = int(rs.integer("sys"));
    if (ver) *ver = rs.integer("ver");
    Recordset& lines = reads.at(at.lines);
    for (lines.moveFirst(); !lines.eof(); lines.moveNext())
        v->lines.push_back({lines.integer(0), lines.value(1), lines.value(2), lines.num(3)});
    return kOk;
}

// A save or delete of a voucher a user entered: the stored voucher taken back, then the new one posted.
class VoucherSave {
public:
    VoucherSave(Connection& c, const VoucherDocKind& k) : m_c(c), m_k(k), m_vk(*k.voucher), m_l(c) {}

    // The stored voucher, locked: still there, unchanged since `ver` (ver < 0: not tested), entered by a user.
    void readStored(Posting::Reads& t1, qint64 id, qint64 ver)
    {
        m_versioned = ver >= 0;
        m_c.lockRows(QLatin1String(m_vk.table), {id}, true);
        m_storedAt = readVoucher(t1, m_vk, id);
        m_id = id;
        m_ver = ver;
    }
    PostResult judgeStored(const Posting::Reads& t1, const QString& systemMade)
    {
        qint64 ver = 0;
        if (PostResult r = takeVoucher(t1, m_storedAt, m_id, &m_stored, &ver); !r.ok()) return r;
        if (m_versioned && ver != m_ver)
            return {PostStatus::DocumentChanged, QStringLiteral("该单据已被网络其他用户修改！")};
        if (m_stored.sys == 1) return {PostStatus::SystemMade, systemMade};
        m_hasStored = true;
        return kOk;
    }

    // The documents both vouchers settle (locked, with their kinds), and their balances.
    PostResult readPosted(const Voucher* v)
    {
        QList<qint64> docs;
        Posting::PostedRows rows = balanceRows(v);
        for (const Voucher* x : std::initializer_list<const Voucher*>{m_hasStored ? &m_stored : nullptr, v})
            if (x)
                for (const VoucherLine& l : x->lines) docs << l.docId;
        Posting::Reads reads;
        const int settled = readSettled(reads, m_vk, docs);
        m_l.lockBalances(false);
        m_l.read(reads, rows);
        if (PostResult r = reads.run(m_c); !r.ok()) return r;
        m_settled = takeSettled(reads, settled, &m_open);
        m_l.take(reads);
        return kOk;
    }
    // Each document the voucher settles still has open, under its lock, what its form listed and the clerk placed
    // the amount from; another workstation's payment, clearing or change of it since refuses the whole voucher. A
    // stored voucher's form lists what is open with its own settlement taken, as it stands before the reversal. An
    // amount placed beyond what is open is the clerk's to make; a document gone is refused by its posting.
    PostResult judgeListed(const Voucher& v) const
    {
        const int je = Posting::amountDecimals();
        for (const VoucherLine& l : v.lines) {
            const auto now = m_open.constFind(l.docId);
            if (l.listedOpen && now != m_open.cend() && !SameValue(*now, *l.listedOpen, je))
                return {PostStatus::DebtChanged,
                        QStringLiteral("核销的单据欠款已被网络其他用户修改，请重新列出单据后再核销！")};
        }
        return kOk;
    }
    Posting::PostedRows balanceRows(const Voucher* v) const
    {
        Posting::PostedRows rows;
        for (const Voucher* x : {m_hasStored ? &m_stored : nullptr, v}) {
            if (!x) continue;
            rows.partners << x->dwid;
            if (x->yhzhid != 0) rows.accounts << x->yhzhid;
        }
        return rows;
    }
    PostResult reverse(bool documents)
    {
        return m_hasStored ? voucher_Post(m_c, m_l, m_vk, m_stored, -1, m_settled, documents) : kOk;
    }
    PostResult post(const Voucher& v, bool documents)
    {
        return voucher_Post(m_c, m_l, m_vk, v, +1, m_settled, documents);
    }
    // The number series when a new voucher draws from it, then the balances, locked and read again, with what `t2`
    // reads besides.
    PostResult relock(Posting::Reads& t2, const Voucher* v, bool series)
    {
        if (series && !m_c.lockKey(QStringLiteral("number:") + QLatin1String(m_vk.table), true))
            return Posting::failed(m_c);
        m_l.rereadBalances(t2, balanceRows(v));
        if (PostResult r = t2.run(m_c); !r.ok()) return r;
        m_l.take(t2);
        return kOk;
    }

    Connection& m_c;
    const VoucherDocKind& m_k;
    const VoucherKind& m_vk;
    Posting::Ledger m_l;
    VoucherReads m_storedAt;
    qint64 m_id = 0, m_ver = -1;
    bool m_versioned = false;
    bool m_hasStored = false;
    Voucher m_stored;
    QHash<qint64, int> m_settled;
    QHash<qint64, double> m_open;
};

}  // namespace

PostResult loadVoucher(Connection& c, const VoucherKind& k, qint64 id, Voucher* v, qint64* ver)
{
    Posting::Reads reads;
    const VoucherReads at = readVoucher(reads, k, id);
    if (PostResult r = reads.run(c); !r.ok()) {
        *v = Voucher();
        return r;
    }
    return takeVoucher(reads, at, id, v, ver);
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
    if (!r.ok()) return r;
    const bool add = mode == SaveMode::Add;
    if (add) v.id = 0;
    // A new voucher keeps the system number its form proposed unless another voucher took it meanwhile; then a fresh
    // one is drawn, and the visible number with it while the two were equal.
    const bool followsSystem = v.djh.isEmpty() || v.djh == v.autodjh;

    VoucherSave s(c, k);
    Posting::Reads t1;
    if (!add) s.readStored(t1, v.id, ver);
    const std::vector<DocReference>& refs = k.references;
    int firstRef = -1;
    for (const DocReference& ref : refs) {
        const qint64 id = ref.field == QLatin1String("dwid")    ? v.dwid
                          : ref.field == QLatin1String("jbrid") ? v.jbrid
                                                                : v.yhzhid;
        const int at = t1.add("SELECT 1 FROM " + ref.table + " WHERE id=?" +
                                  (ref.condition.isEmpty() ? QString() : " AND " + ref.condition) + " LIMIT 1",
                              {id});
        if (firstRef < 0) firstRef = at;
    }
    const int djhTaken =
        add && followsSystem ? -1 : t1.add(vk.sql("SELECT 1 FROM {t} WHERE djh=? AND id<>? LIMIT 1"), {v.djh, v.id});
    if (!(r = t1.run(c)).ok()) return r;
    if (!add && !(r = s.judgeStored(t1, k.systemEdit)).ok()) return r;
    for (size_t i = 0; i < refs.size(); ++i)
        if (t1.at(firstRef + int(i)).eof()) return {refs[i].status, refs[i].message};

    if (!(r = s.readPosted(&v)).ok() || !(r = s.judgeListed(v)).ok() || !(r = s.reverse(true)).ok()) return r;
    if (djhTaken >= 0 && !t1.at(djhTaken).eof())
        return {PostStatus::DuplicateNumber, QStringLiteral("已存在该单据号,请更换！")};
    if (!(r = s.post(v, true)).ok()) return r;
    if (!add) {
        if (!c.queue(vk.sql("DELETE FROM {l} WHERE {p}=?"), {v.id})) return Posting::failed(c);
        if (!(r = voucher_Write(c, vk, v, mode, false)).ok()) return r;
    }

    // The balances, then the number series (a new voucher's), locked; the number drawn.
    Posting::Reads t2;
    int taken = -1, day = -1;
    if (add) {
        if (!v.autodjh.isEmpty()) taken = t2.add(NumberTaken_Query(QLatin1String(vk.table), v.autodjh));
        if (numberDate.isValid()) day = t2.add(SwTimeDJH_Query(QLatin1String(vk.table), numberDate));
    }
    if (!(r = s.relock(t2, &v, add)).ok()) return r;
    if (add && (taken < 0 || !t2.at(taken).eof())) {
        if (day < 0) return {PostStatus::Refused, QStringLiteral("日期无效")};
        const QString serial = SwTimeDJH_Next(t2.at(day), numberDate, c, QLatin1String(vk.table));
        if (serial.isEmpty()) return Posting::failed(c);
        const QString fresh = QLatin1String(vk.prefix) + serial;
        if (followsSystem) v.djh = fresh;
        v.autodjh = fresh;
    }
    if (!(r = s.reverse(false)).ok() || !(r = s.post(v, false)).ok()) return r;
    if (add && !(r = voucher_Write(c, vk, v, mode, true)).ok()) return r;
    return s.m_l.write();
}

PostResult deleteVoucher(Connection& c, const VoucherDocKind& k, qint64 id)
{
    PostResult r = Posting::needTransaction(c);
    if (!r.ok()) return r;
    VoucherSave s(c, k);
    Posting::Reads t1;
    s.readStored(t1, id, -1);
    if (!(r = t1.run(c)).ok() || !(r = s.judgeStored(t1, k.systemDelete)).ok()) return r;
    if (!(r = s.readPosted(nullptr)).ok() || !(r = s.reverse(true)).ok()) return r;
    if (!c.queue(k.voucher->sql("DELETE FROM {l} WHERE {p}=?"), {id}) ||
        !c.queue(k.voucher->sql("DELETE FROM {t} WHERE id=?"), {id}))
        return Posting::failed(c);
    Posting::Reads t2;
    if (!(r = s.relock(t2, nullptr, false)).ok() || !(r = s.reverse(false)).ok()) return r;
    return s.m_l.write();
}
