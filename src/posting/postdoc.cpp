// The postings of a whole document, forwards and in reverse, and clearing a document's debt.
//
// A save crosses to the server in a few round trips, each carrying the statements queued before it:
//   1. the tests: the stored document (locked), the references, the staged fees, the number, the days of the number
//      series it may draw from; for a new document its goods and orders too (locked), and its partners' and
//      accounts' balances (not locked);
//   2. for a stored document: its goods and orders (locked), its fee vouchers, its partners' and accounts' balances;
//      for a new document: its header, under a number of its own until it draws its real one;
//   every step is then judged in its fixed order on the rows held, and the goods, stock, orders, prices, lines, the
//   header and the system vouchers (under numbers of their own) are queued;
//   3. with the commit: the number series locked, the numbers drawn by the statements that store them, what the
//      steps added to each partner's and account's balance, and the numbers read back.
// So what every save of a kind shares (its number series, the partner, the accounts) is held only while the server
// runs the last statements and the commit, with no turn of this program between. On the rare day whose highest
// numbers leave the next one undecided, the numbers are drawn here, in a round trip of their own under the series'
// lock.
#include <QList>
#include <QUuid>

#include "core/db.h"
#include "core/numbering.h"
#include "core/numfmt.h"
#include "platform/clock.h"
#include "posting/docparts.h"

namespace {

using Posting::Ledger;
using Posting::Reads;

const PostResult kOk;
const QString kFeeTable = QStringLiteral("qtszb"), kFeePrefix = QStringLiteral("QTSZ-");

PostResult movesOf(Connection& c, const DocKind& k, const Document& doc, std::vector<StockMove>* out)
{
    if (k.moves) return k.moves(c, doc, out);
    if (k.stockSign == 0) return kOk;  // an order moves no stock
    for (const DocLine& l : doc.lines)
        out->push_back({doc.head.ckid, l.spid, k.stockSign * l.sl, k.stockSign * l.je, k.cost, true});
    return kOk;
}

// Walks a list forwards, or backwards for a reversal, so that a reversal undoes the last movement first.
template <typename T, typename F>
PostResult walk(const std::vector<T>& items, int sign, F&& f)
{
    const int n = int(items.size());
    for (int i = 0; i < n; ++i) {
        PostResult r = f(items[sign > 0 ? i : n - 1 - i]);
        if (!r.ok()) return r;
    }
    return kOk;
}

// A fee voucher the system made for the stored document.
struct StoredFee {
    qint64 id = 0;
    double hjje = 0;
    qint64 yhzhid = 0;
};

// The number a voucher or document keeps, or a fresh one of the day when another took it.
struct NumberReads {
    int taken = -1;
    int day = -1;
};

class DocSave {
public:
    DocSave(Connection& c, const DocKind& k, const PostContext& ctx) : m_c(c), m_k(k), m_pc(ctx), m_l(c) {}

    PostResult save(Document& doc, SaveMode mode);
    // The numbers drawn by the save's statements are read with its commit (numberReads, then takeNumbers), not
    // before it.
    void numbersAtCommit() { m_numbersAtCommit = true; }
    const std::vector<Connection::Query>& numberReads() const { return m_numberReads; }
    static void takeNumbers(const std::vector<RecordsetPtr>& rows, DocHeader& h);
    // Takes back a stored document, then deletes it (`header`) or leaves its header.
    PostResult remove(qint64 id, bool header);

private:
    PostResult saveSteps(Document& doc, SaveMode mode);
    // What the stored document posted, read in the first round trip.
    PostResult readStored(Reads& t1, qint64 id, qint64 ver);
    PostResult takeStored(const Reads& t1);
    // Its goods and orders with the new document's, locked; its fee vouchers; both documents' balances.
    PostResult readPosted();
    Posting::PostedRows balanceRows() const;
    // A partner that is gone, in the kind's words: the new document's (`sign` +1), or the stored document's
    // (-1: its reversal).
    PostResult partnerMissing(PostResult r, int sign = +1) const
    {
        if (r.status == PostStatus::PartnerMissing)
            r.message = sign < 0 && !m_k.storedPartnerMissing.isEmpty() ? m_k.storedPartnerMissing : m_k.partnerMissing;
        return r;
    }
    // The steps in their fixed order: the stored document's reversal, then the new document's postings; with
    // `goods` false only the balances', run again on the balances read locked.
    PostResult reverseSteps(bool goods);
    PostResult forwardSteps(bool goods);
    PostResult stockSteps(const Document& d, std::vector<StockMove>& moves, bool& known, int sign);
    PostResult orderSteps(const Document& d, int sign);
    PostResult balanceSteps(const DocHeader& h, int sign);
    // The statements of the reversal: the stored document's system vouchers and lines deleted.
    PostResult queueReversal();
    PostResult queueLines(const Document& doc);
    PostResult queueVouchers(const DocHeader& h, const QString& feeDjh, const QString& feeAutodjh,
                             const QString& settlementDjh);
    // The numbers of the new header and of the system vouchers (held under `fee` and `settlement` until then), drawn
    // by the statements that store them, or here from the days read under the series' lock.
    struct Numbers {
        QString fee, settlement;
        bool followsSystem = true;
    };
    QString numbersFrom(const QString& table, const QString& prefix, const QString& keptDjh, const QString& keptAutodjh,
                        QVariantList* params);
    PostResult drawAtCommit(const Numbers& held);
    PostResult drawNow(const Numbers& held);

    Connection& m_c;
    const DocKind& m_k;
    PostContext m_pc;
    Ledger m_l;

    // The stored document and what its reversal needs.
    bool m_hasStored = false;
    Document m_stored;
    Posting::DocumentReads m_storedAt;
    int m_storedRow = -1, m_paidAt = -1, m_settlementsAt = -1;
    bool m_paid = false;
    std::vector<qint64> m_settlements;
    std::vector<StoredFee> m_storedFees;
    std::vector<StockMove> m_storedMoves;
    bool m_storedMovesKnown = false;

    // The new document and what it posts besides its lines.
    Document* m_doc = nullptr;
    QString m_proposedDjh, m_proposedAutodjh;  // its numbers as the form proposed them
    bool m_provisional = false;                // its numbers were changed on the way
    std::vector<StagedFee> m_fees;
    std::vector<StockMove> m_moves;
    bool m_movesKnown = false;
    bool m_numbersAtCommit = false;
    std::vector<Connection::Query> m_numberReads;
};

PostResult DocSave::readStored(Reads& t1, qint64 id, qint64 ver)
{
    // Locked before it is read, so that of two workstations changing it at once the second finds it as the first
    // left it.
    const bool versioned = ver >= 0 && Posting::columnsOf(m_c, m_k.table).contains(QLatin1String("ver"));
    if (!m_c.lockRows(m_k.table, {id}, true)) return Posting::failed(m_c);
    m_storedRow = t1.add("SELECT " + QString(versioned ? "ver" : "1") + " FROM " + m_k.table + " WHERE id=?", {id});
    m_storedAt = Posting::readDocument(t1, m_k, id);
    if (m_k.settlement) {
        m_paidAt = readSettledByUser(t1, *m_k.settlement, id);
        m_settlementsAt = readSystemVouchers(t1, *m_k.settlement, id);
    }
    m_hasStored = true;
    return kOk;
}

PostResult DocSave::takeStored(const Reads& t1)
{
    if (PostResult r = Posting::takeDocument(t1, m_storedAt, &m_stored); !r.ok()) return r;
    if (m_paidAt >= 0) m_paid = !t1.at(m_paidAt).eof();
    if (m_settlementsAt >= 0)
        for (Recordset& rs = t1.at(m_settlementsAt); !rs.eof(); rs.moveNext()) m_settlements.push_back(rs.integer(0));
    return kOk;
}

Posting::PostedRows DocSave::balanceRows() const
{
    Posting::PostedRows rows;
    for (const Document* d : std::initializer_list<const Document*>{m_hasStored ? &m_stored : nullptr, m_doc}) {
        if (!d) continue;
        if (m_k.partnerSign != 0) rows.partners << d->head.dwid;
        if (m_k.accountSign != 0 && d->head.yhzhid != 0) rows.accounts << d->head.yhzhid;
    }
    if (!m_k.feeNote.isEmpty() && m_doc) rows.accounts << m_pc.cashId;
    for (const StoredFee& f : m_storedFees) rows.accounts << f.yhzhid;
    return rows;
}

PostResult DocSave::readPosted()
{
    Posting::PostedRows rows = balanceRows();
    for (const Document* d : std::initializer_list<const Document*>{m_hasStored ? &m_stored : nullptr, m_doc}) {
        if (!d) continue;
        for (const DocLine& l : d->lines) {
            rows.goods << l.spid;
            if (m_k.orderLinks && l.yrdhbid != 0) rows.orders << l.yrdhbid;
        }
    }
    Reads reads;
    m_l.lockBalances(false);
    m_l.read(reads, rows);
    int fees = -1;
    if (!m_k.feeNote.isEmpty() && m_hasStored && !m_stored.head.autodjh.trimmed().isEmpty())
        fees = reads.add(QStringLiteral("SELECT id, hjje, yhzhid FROM qtszb WHERE dyautodjh=? AND sys=1 ORDER BY id"),
                         {m_stored.head.autodjh.trimmed()});
    if (PostResult r = reads.run(m_c); !r.ok()) return r;
    m_l.take(reads);
    if (fees >= 0)
        for (Recordset& rs = reads.at(fees); !rs.eof(); rs.moveNext())
            m_storedFees.push_back({rs.integer(0), rs.num(1), rs.integer(2)});
    return kOk;
}

PostResult DocSave::stockSteps(const Document& d, std::vector<StockMove>& moves, bool& known, int sign)
{
    if (!known) {
        if (PostResult r = movesOf(m_c, m_k, d, &moves); !r.ok()) return r;
        known = true;
    }
    // Goods pass over every movement, then the stock pass.
    PostResult r = walk(moves, sign, [&](const StockMove& m) {
        if (!m.total) return kOk;
        PostResult g = m_l.goods(m.spid, sign * m.q, sign * m.a, m.cost, true);
        if (g.status == PostStatus::GoodsMissing && sign < 0 && m_k.reverseSkipsMissingGoods) return kOk;
        return g;
    });
    if (!r.ok()) return r;
    return walk(moves, sign, [&](const StockMove& m) { return m_l.kcsl(m.ckid, m.spid, sign * m.q); });
}

// Received quantities of the order lines the document's lines came from, then the orders' completion.
PostResult DocSave::orderSteps(const Document& d, int sign)
{
    if (!m_k.orderLinks) return kOk;
    QList<qint64> orders;
    PostResult r = walk(d.lines, sign, [&](const DocLine& l) {
        if (l.yrdhbid == 0) return kOk;
        if (!orders.contains(l.yrdhbid)) orders << l.yrdhbid;
        return m_l.shsl(l.yrdhbid, l.spid, sign * l.sl);
    });
    for (int i = 0; r.ok() && i < orders.size(); ++i) r = m_l.wcbz(orders.at(i));
    return r;
}

PostResult DocSave::balanceSteps(const DocHeader& h, int sign)
{
    if (m_k.partnerSign != 0) {
        PostResult r = partnerMissing(m_l.qkje(h.dwid, sign * m_k.partnerSign * h.qkje), sign);
        if (!r.ok()) return r;
    }
    if (m_k.accountSign != 0 && h.yhzhid != 0 && !IsZero(h.sfje, Posting::amountDecimals())) {
        PostResult r = m_l.yhye(h.yhzhid, sign * m_k.accountSign * h.sfje);
        if (!r.ok() && r.status != PostStatus::AccountMissing) return r;
    }
    return kOk;
}

PostResult DocSave::reverseSteps(bool goods)
{
    if (!m_hasStored) return kOk;
    PostResult r;
    if (goods) {
        if (fulfilmentBegun(m_k, m_stored)) return {PostStatus::Fulfilled, m_k.startedEdit};
        if (m_paid) return {PostStatus::AlreadyPaid, m_k.paidEdit};
        if (!(r = stockSteps(m_stored, m_storedMoves, m_storedMovesKnown, -1)).ok() ||
            !(r = orderSteps(m_stored, -1)).ok())
            return r;
    }
    if (!(r = balanceSteps(m_stored.head, -1)).ok()) return r;
    // What each of its fee vouchers took from its account goes back.
    for (const StoredFee& f : m_storedFees) {
        r = m_l.yhye(f.yhzhid, -f.hjje);
        if (!r.ok() && r.status != PostStatus::AccountMissing) return r;
    }
    return kOk;
}

PostResult DocSave::forwardSteps(bool goods)
{
    if (!m_doc) return kOk;
    const Document& d = *m_doc;
    PostResult r;
    if (goods) {
        if (!(r = stockSteps(d, m_moves, m_movesKnown, +1)).ok() || !(r = orderSteps(d, +1)).ok()) return r;
        if (!m_k.priceColumn.isEmpty())
            for (const DocLine& l : d.lines)
                if (!(r = m_l.price(l.spid, l.dj, m_k.priceColumn)).ok()) return r;
    }
    if (!(r = balanceSteps(d.head, +1)).ok()) return r;
    // The fee voucher takes the staged lines' total from the cash account.
    if (!m_fees.empty()) {
        r = m_l.yhye(m_pc.cashId, -feeTotal(m_fees));
        if (!r.ok() && r.status != PostStatus::AccountMissing) return r;
    }
    return kOk;
}

PostResult DocSave::queueReversal()
{
    for (const StoredFee& f : m_storedFees)
        if (!m_c.queue(QStringLiteral("DELETE FROM qtszb_mx WHERE qtszbid=?"), {f.id}) ||
            !m_c.queue(QStringLiteral("DELETE FROM qtszb WHERE id=?"), {f.id}))
            return Posting::failed(m_c);
    if (m_k.settlement)
        for (qint64 id : m_settlements)
            if (!m_c.queue(m_k.settlement->sql("DELETE FROM {l} WHERE {p}=?"), {id}) ||
                !m_c.queue(m_k.settlement->sql("DELETE FROM {t} WHERE id=?"), {id}))
                return Posting::failed(m_c);
    for (const QString& table : m_k.lineTables)
        if (!m_c.queue("DELETE FROM " + table + " WHERE " + m_k.lineKey + "=?", {m_stored.head.id}))
            return Posting::failed(m_c);
    return kOk;
}

PostResult DocSave::queueLines(const Document& doc)
{
    for (const DocLine& l : doc.lines) {
        if (l.part < 0 || l.part >= m_k.lineTables.size())
            return {PostStatus::Failed, QStringLiteral("明细表无效：%1").arg(l.part)};
        const QString& table = m_k.lineTables.at(l.part);
        const QStringList& real = Posting::columnsOf(m_c, table);
        QStringList cols{m_k.lineKey, QStringLiteral("spid"), QStringLiteral("sl")};
        QVariantList vals{doc.head.id, l.spid, l.sl};
        auto put = [&](const char* col, const QVariant& v) {
            if (real.contains(QLatin1String(col))) {
                cols << QLatin1String(col);
                vals << v;
            }
        };
        put("dj", l.dj);
        put("je", l.je);
        put("bz", l.bz);
        if (m_k.orderLinks) {
            if (l.yrdhbid != 0) put("yrdhbid", l.yrdhbid);  // a typed line keeps the column's default
            put("yrdjh", l.yrdjh);
        }
        if (!m_c.queue(InsertSQL(table, cols), vals)) return Posting::failed(m_c);
    }
    return kOk;
}

// The fee voucher (sys 1) of the staged lines, and the settlement voucher of the amount paid now.
PostResult DocSave::queueVouchers(const DocHeader& h, const QString& feeDjh, const QString& feeAutodjh,
                                  const QString& settlementDjh)
{
    if (!m_fees.empty()) {
        if (!m_c.queue(
                QStringLiteral("INSERT INTO qtszb (djh, autodjh, ywrq, sjrq, dydjh, dyautodjh, jbrid, zdr, hjje, "
                               "yhzhid, sys, bz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"),
                {feeDjh, feeAutodjh, h.ywrq, Clock::now(), h.djh.trimmed(), h.autodjh.trimmed(), h.jbrid, h.zdr,
                 -feeTotal(m_fees), m_pc.cashId, m_k.feeNote}))
            return Posting::failed(m_c);
        for (const StagedFee& f : m_fees)
            if (!m_c.queue(
                    QStringLiteral("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES ((SELECT id FROM qtszb "
                                   "WHERE djh=?), ?, ?, ?)"),
                    {feeDjh, f.fymc, f.szlx, f.je}))
                return Posting::failed(m_c);
    }
    if (settlementDjh.isEmpty()) return kOk;
    Voucher v{.djh = settlementDjh,
              .autodjh = settlementDjh,
              .dwid = h.dwid,
              .yhzhid = h.yhzhid,
              .jbrid = h.jbrid,
              .ywrq = h.ywrq,
              .zdr = h.zdr,
              .bz = m_k.settlementNote,
              .amount = m_k.settlementSign * h.sfje,
              .sys = 1,
              .lines = {{h.id, QVariant(), m_k.settlementSign * h.yhhje, m_k.settlementSign * h.sfje}}};
    return voucher_Write(m_c, *m_k.settlement, v, SaveMode::Add, false);
}

// A number of the document's own while it draws its real one: no other save's, and outside every day's range.
QString provisionalNumber()
{
    return QStringLiteral("~") + QUuid::createUuid().toString(QUuid::Id128);
}

PostResult DocSave::save(Document& doc, SaveMode mode)
{
    PostResult r = saveSteps(doc, mode);
    // A save that fails leaves the document with the numbers it came with, for the next attempt.
    if (!r.ok() && m_provisional) {
        doc.head.djh = m_proposedDjh;
        doc.head.autodjh = m_proposedAutodjh;
    }
    return r;
}

PostResult DocSave::saveSteps(Document& doc, SaveMode mode)
{
    m_doc = &doc;
    DocHeader& h = doc.head;
    h.djh = h.djh.trimmed();
    h.autodjh = h.autodjh.trimmed();
    if (m_pc.stagedKey.isEmpty())
        m_pc.stagedKey = h.autodjh;  // the fee lines stay under the number they were staged by
    PostResult r = Posting::needTransaction(m_c);
    if (!r.ok()) return r;
    const bool add = mode == SaveMode::Add;
    if (add) h.id = 0;
    // A new document whose proposed number another took meanwhile draws both numbers afresh; its shown number goes
    // with its system number while the two are equal.
    const bool followsSystem = h.djh.isEmpty() || h.djh == h.autodjh;

    // 1. The tests, and for a new document the rows it posts to.
    Reads t1;
    if (!add && !(r = readStored(t1, h.id, h.ver)).ok()) return r;
    const Posting::ReferenceReads refs = Posting::readReferences(t1, m_k, doc);
    const int fees = m_k.feeNote.isEmpty() ? -1 : readStagedFees(t1, m_pc.stagedKey);
    const int djhTaken = add && followsSystem
                             ? -1
                             : t1.add("SELECT 1 FROM " + m_k.table + " WHERE djh=? AND id<>? LIMIT 1", {h.djh, h.id});
    if (add) {
        Posting::PostedRows rows = balanceRows();
        for (const DocLine& l : doc.lines) {
            rows.goods << l.spid;
            if (m_k.orderLinks && l.yrdhbid != 0) rows.orders << l.yrdhbid;
        }
        m_l.lockBalances(false);
        m_l.read(t1, rows);
    }
    // The days of the series it may draw from, read without their lock: whether the statements that store its
    // numbers can draw them.
    const bool settles = m_k.settlement && !IsZero(h.sfje, Posting::amountDecimals());
    const bool dated = m_pc.numberDate.isValid();
    const int ownDay = add && dated ? t1.add(SwTimeDJH_Query(m_k.table, m_pc.numberDate)) : -1;
    const int feeDay = !m_k.feeNote.isEmpty() && dated ? t1.add(SwTimeDJH_Query(kFeeTable, m_pc.numberDate)) : -1;
    const int settlementDay =
        settles && dated ? t1.add(SwTimeDJH_Query(QLatin1String(m_k.settlement->table), m_pc.numberDate)) : -1;
    if (!(r = t1.run(m_c)).ok()) return r;
    if (!add) {
        // A document deleted or saved meanwhile says so before anything it names is tested.
        Recordset& stored = t1.at(m_storedRow);
        if (stored.eof()) return Posting::documentMissing();
        if (h.ver >= 0 && Posting::columnsOf(m_c, m_k.table).contains(QLatin1String("ver")) &&
            stored.integer(0) != h.ver)
            return {PostStatus::DocumentChanged, QStringLiteral("该单据已被网络其他用户修改！")};
    }
    if (!(r = Posting::judgeReferences(t1, m_k, refs)).ok()) return r;
    m_fees = takeStagedFees(t1, fees);
    // The header's fees are those the fee voucher will carry and the cash pay: the lines staged now, not the box's
    // figure, which shows them in the decimals of today.
    if (!m_k.feeNote.isEmpty()) h.fjfy = feeTotal(m_fees);
    if (add) {
        m_l.take(t1);
    } else {
        if (!(r = takeStored(t1)).ok() || !(r = readPosted()).ok()) return r;
    }

    // 2. Every step judged in its order; what does not wait for the numbers is queued.
    m_proposedDjh = h.djh;
    m_proposedAutodjh = h.autodjh;
    if (!(r = reverseSteps(true)).ok()) return r;
    if (djhTaken >= 0 && !t1.at(djhTaken).eof())
        return {PostStatus::DuplicateNumber, add ? m_k.duplicateAdd : m_k.duplicateEdit};
    if (add) {
        // The header goes in under a number of its own, so that its lines and postings need not wait for the
        // number series.
        h.djh = h.autodjh = provisionalNumber();
        m_provisional = true;
        QStringList cols;
        QVariantList vals;
        Posting::headerValues(m_c, m_k, h, &cols, &vals);
        if (!m_c.exec(InsertSQL(m_k.table, cols), vals)) return Posting::failed(m_c);
        h.id = m_c.lastInsertId();
    }
    if (!(r = forwardSteps(true)).ok()) return r;
    if (m_hasStored && !(r = queueReversal()).ok()) return r;
    if (!add) {
        QStringList cols;
        QVariantList vals;
        Posting::headerValues(m_c, m_k, h, &cols, &vals);
        vals << h.id;
        const QString counted =
            Posting::columnsOf(m_c, m_k.table).contains(QLatin1String("ver")) ? ", ver=ver+1" : QString();
        if (!m_c.queue("UPDATE " + m_k.table + " SET " + cols.join("=?, ") + "=?" + counted + " WHERE id=?", vals))
            return Posting::failed(m_c);
    }
    if (!(r = queueLines(doc)).ok() || !(r = m_l.write()).ok()) return r;

    // 3. Its system vouchers, under numbers of their own until they draw theirs.
    const QString feeHeld = m_fees.empty() ? QString() : provisionalNumber();
    const QString settlementHeld = settles ? provisionalNumber() : QString();
    if (!(r = queueVouchers(h, feeHeld, feeHeld, settlementHeld)).ok()) return r;

    // 4. The number series locked, the numbers stored, then the balances moved: what every save of a kind shares is
    // held from these statements to the commit, with no turn of this program between. Where the days read leave the
    // next numbers to the statements, those draw them; otherwise they are drawn here, under the series' lock.
    QStringList series;
    if (add) series << m_k.table;
    if (!m_fees.empty()) series << kFeeTable;
    if (settles) series << QLatin1String(m_k.settlement->table);
    series.sort();
    for (QString& t : series) t.prepend(QStringLiteral("number:"));
    if (!m_c.lockKeys(series, true)) return Posting::failed(m_c);
    bool plain = dated;
    for (int at : {ownDay, m_fees.empty() ? -1 : feeDay, settlementDay})
        if (at >= 0) plain = plain && SwTimeDJH_Plain(t1.at(at), m_pc.numberDate);
    const Numbers held{feeHeld, settlementHeld, followsSystem};
    if (!(r = plain ? drawAtCommit(held) : drawNow(held)).ok()) return r;
    if (!(r = m_l.writeBalanceMoves()).ok()) return partnerMissing(r);
    h.ver = add ? 0 : h.ver + 1;  // the version this save stored
    if (!add || !plain) return kOk;
    // The numbers the statements drew: read with the commit where the caller commits with them, else now.
    m_numberReads = {{"SELECT djh, autodjh FROM " + m_k.table + " WHERE id=?", {h.id}}};
    if (m_numbersAtCommit) return kOk;
    const std::vector<RecordsetPtr> rows = m_c.queryAll(m_numberReads);
    if (rows.size() != 1) return Posting::failed(m_c);
    takeNumbers(rows, h);
    m_numberReads.clear();
    return kOk;
}

// The source of a statement that stores a row's numbers: x.t 0 where the kept ones are free (no row holds the shown
// one as its shown number, nor the system one as its system number), else 1 (and always without a kept shown number);
// x.n the number drawn, or Null where the draw cannot decide, which the shown number's column refuses.
QString DocSave::numbersFrom(const QString& table, const QString& prefix, const QString& keptDjh,
                             const QString& keptAutodjh, QVariantList* params)
{
    QString taken = QStringLiteral("1");
    if (!keptDjh.isEmpty()) {
        taken = "CASE WHEN EXISTS (SELECT 1 FROM " + table + " WHERE djh = ?) OR EXISTS (SELECT 1 FROM " + table +
                " WHERE autodjh = ?) THEN 1 ELSE 0 END";
        *params << keptDjh << keptAutodjh;
    }
    return " FROM (SELECT " + taken + " AS t, (" + SwTimeDJH_Sql(table, prefix, m_pc.numberDate) + ") AS n LIMIT 1) x";
}

PostResult DocSave::drawAtCommit(const Numbers& held)
{
    DocHeader& h = m_doc->head;
    const bool add = m_provisional;
    if (add) {
        // The shown number goes with the drawn one while it follows the system's; else it stays, and an undecided
        // draw still fails the statement.
        QVariantList params{m_proposedDjh, m_proposedAutodjh};
        const QString from = numbersFrom(m_k.table, m_k.prefix, m_proposedAutodjh, m_proposedAutodjh, &params);
        params << h.id;
        const QString djh = held.followsSystem
                                ? QStringLiteral("CASE WHEN x.t = 1 THEN x.n ELSE ? END")
                                : QStringLiteral("CASE WHEN x.t = 1 AND x.n IS NULL THEN NULL ELSE ? END");
        if (!m_c.queue("UPDATE " + m_k.table + " SET (djh, autodjh) = (SELECT " + djh +
                           ", CASE WHEN x.t = 1 THEN x.n ELSE ? END" + from + ") WHERE id = ?",
                       params))
            return Posting::failed(m_c);
    }
    if (!m_fees.empty()) {
        // The fee voucher keeps the number the fee lines were staged with while it is free, and names the document.
        const StagedFee& f = m_fees.front();
        QVariantList params{f.djh, f.autodjh};
        const QString from =
            numbersFrom(kFeeTable, kFeePrefix, f.djh.trimmed().isEmpty() ? QString() : f.djh, f.autodjh, &params);
        params << h.id << held.fee;
        if (!m_c.queue("UPDATE qtszb SET (djh, autodjh, dydjh, dyautodjh) = (SELECT CASE WHEN x.t = 1 THEN x.n ELSE ? "
                       "END, CASE WHEN x.t = 1 THEN x.n ELSE ? END, d.djh, d.autodjh" +
                           from + ", " + m_k.table + " d WHERE d.id = ?) WHERE djh = ?",
                       params))
            return Posting::failed(m_c);
    }
    if (!held.settlement.isEmpty()) {
        const VoucherKind& vk = *m_k.settlement;
        QVariantList params;
        const QString from =
            numbersFrom(QLatin1String(vk.table), QLatin1String(vk.prefix), QString(), QString(), &params);
        params << held.settlement;
        if (!m_c.queue(vk.sql("UPDATE {t} SET (djh, autodjh) = (SELECT x.n, x.n") + from + ") WHERE djh = ?", params))
            return Posting::failed(m_c);
    }
    return kOk;
}

PostResult DocSave::drawNow(const Numbers& held)
{
    DocHeader& h = m_doc->head;
    const bool add = m_provisional;
    Reads t2;
    NumberReads own, fee, settlement;
    auto dayOf = [&](const QString& table) {
        if (!m_pc.numberDate.isValid()) return -1;
        return t2.add(SwTimeDJH_Query(table, m_pc.numberDate));
    };
    if (add) {
        if (!m_proposedAutodjh.isEmpty()) own.taken = t2.add(NumberTaken_Query(m_k.table, m_proposedAutodjh));
        own.day = dayOf(m_k.table);
    }
    if (!m_fees.empty()) {
        if (!m_fees.front().djh.trimmed().isEmpty())
            fee.taken =
                t2.add(QStringLiteral("SELECT 1 FROM qtszb WHERE djh=? UNION ALL SELECT 1 FROM qtszb WHERE autodjh=?"),
                       {m_fees.front().djh, m_fees.front().autodjh});
        fee.day = dayOf(kFeeTable);
    }
    if (!held.settlement.isEmpty()) settlement.day = dayOf(QLatin1String(m_k.settlement->table));
    PostResult r = t2.run(m_c);
    if (!r.ok()) return r;
    // A number is drawn only where the kept one was taken; a day that is no date draws none.
    auto drawn = [&](const NumberReads& n, const QString& table, const QString& prefix, QString* djh, QString* autodjh,
                     bool follows) -> PostResult {
        if (n.taken >= 0 && t2.at(n.taken).eof()) return kOk;
        if (n.day < 0) return {PostStatus::Refused, QStringLiteral("日期无效")};
        const QString serial = SwTimeDJH_Next(t2.at(n.day), m_pc.numberDate, m_c, table);
        if (serial.isEmpty()) return Posting::failed(m_c);
        if (follows) *djh = prefix + serial;
        *autodjh = prefix + serial;
        return kOk;
    };
    if (add) {
        h.djh = m_proposedDjh;
        h.autodjh = m_proposedAutodjh;
        if (!(r = drawn(own, m_k.table, m_k.prefix, &h.djh, &h.autodjh, held.followsSystem)).ok()) return r;
        if (!m_c.queue("UPDATE " + m_k.table + " SET djh=?, autodjh=? WHERE id=?", {h.djh, h.autodjh, h.id}))
            return Posting::failed(m_c);
    }
    if (!m_fees.empty()) {
        QString djh = m_fees.front().djh, autodjh = m_fees.front().autodjh;
        if (!(r = drawn(fee, kFeeTable, kFeePrefix, &djh, &autodjh, true)).ok()) return r;
        if (!m_c.queue(QStringLiteral("UPDATE qtszb SET djh=?, autodjh=?, dydjh=?, dyautodjh=? WHERE djh=?"),
                       {djh, autodjh, h.djh, h.autodjh, held.fee}))
            return Posting::failed(m_c);
    }
    if (!held.settlement.isEmpty()) {
        const VoucherKind& vk = *m_k.settlement;
        QString djh;
        if (!(r = drawn(settlement, QLatin1String(vk.table), QLatin1String(vk.prefix), &djh, &djh, true)).ok())
            return r;
        if (!m_c.queue(vk.sql("UPDATE {t} SET djh=?, autodjh=? WHERE djh=?"), {djh, djh, held.settlement}))
            return Posting::failed(m_c);
    }
    return kOk;
}

void DocSave::takeNumbers(const std::vector<RecordsetPtr>& rows, DocHeader& h)
{
    if (rows.empty() || !rows.front() || rows.front()->eof()) return;
    h.djh = rows.front()->str(0);
    h.autodjh = rows.front()->str(1);
}

PostResult DocSave::remove(qint64 id, bool header)
{
    PostResult r = Posting::needTransaction(m_c);
    if (!r.ok()) return r;
    Reads t1;
    if (!(r = readStored(t1, id, -1)).ok() || !(r = t1.run(m_c)).ok()) return r;
    if (t1.at(m_storedRow).eof()) return Posting::documentMissing();
    if (!(r = takeStored(t1)).ok() || !(r = readPosted()).ok()) return r;
    if (!(r = reverseSteps(true)).ok()) return r;
    if (!(r = queueReversal()).ok()) return r;
    if (header && !m_c.queue("DELETE FROM " + m_k.table + " WHERE id=?", {id})) return Posting::failed(m_c);
    if (!(r = m_l.write()).ok()) return r;
    Reads t2;
    m_l.rereadBalances(t2, balanceRows());
    if (!(r = t2.run(m_c)).ok()) return r;
    m_l.take(t2);
    if (!(r = reverseSteps(false)).ok()) return r;
    return m_l.write();
}

}  // namespace

PostResult saveDocument(Connection& c, const DocKind& k, Document& doc, SaveMode mode, const PostContext& ctx)
{
    return DocSave(c, k, ctx).save(doc, mode);
}

PostResult saveInTransaction(const DocKind& k, Document& doc, SaveMode mode, const PostContext& ctx)
{
    Document attempt;
    std::vector<Connection::Query> numberReads;
    const PostResult r = Posting::inTransaction(
        [&](Connection& c, std::vector<Connection::Query>* reads) {
            attempt = doc;  // a transaction run again starts from the form's own values
            DocSave save(c, k, ctx);
            save.numbersAtCommit();
            const PostResult saved = save.save(attempt, mode);
            *reads = numberReads = save.numberReads();
            return saved;
        },
        [&](const std::vector<RecordsetPtr>& rows) {
            if (numberReads.empty()) return;
            std::vector<RecordsetPtr> got = rows;
            if (got.empty()) {
                // Stored, and its connection gone before the numbers came: read on a connection of our own.
                if (ConnectionPtr c = Connection::open(ConnStr_Main())) got = c->queryAll(numberReads);
            }
            DocSave::takeNumbers(got, attempt.head);
        });
    if (r.ok()) doc = std::move(attempt);
    // A partner gone by the commit, found by the statement that moved its balance.
    if (r.status == PostStatus::PartnerMissing && r.message == Posting::partnerGone() && !k.partnerMissing.isEmpty())
        return {r.status, k.partnerMissing};
    return r;
}

PostResult deleteDocument(Connection& c, const DocKind& k, qint64 id)
{
    PostResult r = DocSave(c, k, {}).remove(id, true);
    if (r.status == PostStatus::AlreadyPaid) r.message = k.paidDelete;
    if (r.status == PostStatus::Fulfilled) r.message = k.startedDelete;
    // The partner's balance cannot be given back: said, rather than rolled back in silence.
    if (r.status == PostStatus::PartnerMissing) r.message = QStringLiteral("该单据的往来单位已被删除，无法删除！");
    return r;
}

bool fulfilmentBegun(const DocKind& k, const Document& stored)
{
    if (k.startedEdit.isEmpty()) return false;
    for (const DocLine& l : stored.lines)
        if (!IsZero(l.shsl, Posting::qtyDecimals())) return true;
    return false;
}

PostResult dj_Reverse(Connection& c, const DocKind& k, qint64 id)
{
    return DocSave(c, k, {}).remove(id, false);
}

PostResult clearDebt(Connection& c, const DocKind& k, qint64 id, double confirmed, qint64 jbrid, const QString& zdr,
                     const PostContext& ctx)
{
    if (!k.settlement) return {PostStatus::Refused, QStringLiteral("此单据无法清帐")};
    if (PostResult t = Posting::needTransaction(c); !t.ok()) return t;
    // Locked as a save locks: the document, the voucher's number series, then the balances it moves.
    if (!c.lockRows(k.table, {id}, true)) return Posting::failed(c);
    RecordsetPtr rs = c.query("SELECT dwid, sfje, qkje, djlx FROM " + k.table + " WHERE id=?", {id});
    if (!rs) return Posting::failed(c);
    if (rs->eof()) return {PostStatus::DocumentMissing, QStringLiteral("该单据已被网络其他用户删除！")};
    const qint64 dwid = rs->integer("dwid");
    const double paid = rs->num(1), owed = rs->num(2);
    const int je = Posting::amountDecimals();
    if (IsZero(owed, je)) return {PostStatus::NothingOwed, QStringLiteral("本单欠款为零，无法清帐！")};
    if (!SameValue(owed, confirmed, je))
        return {PostStatus::DebtChanged, QStringLiteral("本单欠款已被网络其他用户修改，请重新清帐！")};

    const VoucherKind& vk = *k.settlement;
    if (!ctx.numberDate.isValid()) return {PostStatus::Refused, QStringLiteral("日期无效")};
    Ledger l(c);
    Reads reads;
    if (!c.lockKey(QStringLiteral("number:") + QLatin1String(vk.table), true)) return Posting::failed(c);
    // Every row the voucher names, tested as the document's save tests them and refused in its words: a voucher
    // naming a row gone is listed by no register, and would lock the document for good.
    DocHeader named;
    named.dwid = dwid;
    named.jbrid = jbrid;
    named.yhzhid = ctx.cashId;
    std::vector<DocReference> refs;
    for (const DocReference& ref : k.references)
        if (ref.field == QLatin1String("dwid") || ref.field == QLatin1String("jbrid") ||
            ref.field == QLatin1String("yhzhid"))
            refs.push_back(ref);
    const int refsAt =
        Posting::readRows(reads, refs, [&](const QString& field) { return Posting::headerId(named, field); });
    l.rereadBalances(reads, {.partners = {dwid}, .accounts = {ctx.cashId}});
    const Connection::Query day = SwTimeDJH_Query(QLatin1String(vk.table), ctx.numberDate);
    const int dayAt = reads.add(day.sql, day.params);
    if (PostResult r = reads.run(c); !r.ok()) return r;
    if (PostResult r = Posting::judgeRows(reads, refs, refsAt); !r.ok()) return r;
    l.take(reads);

    // A voucher in the user's name (sys 0): from now on the document counts as settled by a payment. Posted by the
    // rules of every payment voucher: the document settled, the partner and the cash account.
    const QString serial = SwTimeDJH_Next(reads.at(dayAt), ctx.numberDate, c, QLatin1String(vk.table));
    if (serial.isEmpty()) return Posting::failed(c);
    const QString djh = QLatin1String(vk.prefix) + serial;
    const double amount = k.settlementSign * owed;
    Voucher v{.djh = djh,
              .autodjh = djh,
              .dwid = dwid,
              .yhzhid = ctx.cashId,
              .jbrid = jbrid,
              .ywrq = ctx.numberDate,
              .zdr = zdr,
              .bz = k.clearNote,
              .amount = amount,
              .sys = 0,
              .lines = {{id, k.settlementSign * paid, k.settlementSign * owed, amount}}};
    PostResult r = voucher_Write(c, vk, v, SaveMode::Add, false);
    if (r.ok()) r = voucher_Post(c, l, vk, v, +1, {{id, int(rs->integer("djlx"))}});
    return r.ok() ? l.write() : r;
}
