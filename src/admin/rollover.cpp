#include "admin/rollover.h"

#include <QHash>
#include <map>

#include "core/db.h"
#include "core/numbering.h"
#include "core/numfmt.h"
#include "platform/clock.h"
#include "posting/steps.h"

namespace Admin {
namespace {

bool failed(Connection& c, QString* error)
{
    if (error) *error = DbFailure::cause(QStringLiteral("year-end rollover"), c);
    return false;
}

// The closed year's documents and scratch rows, in the order they are emptied; the borrow/lend documents go
// last, once their lines have been carried over.
const char* const kEmptied[] = {"qckb",   "qckcb",    "cgb",      "cgb_mx",  "fkb",       "fkb_mx",   "xsb",
                                "xsb_mx", "skb",      "skb_mx",   "dhb",     "dhb_mx",    "bsbyb",    "bsbyb_mx",
                                "czb",    "czhb_mx",  "czqb_mx",  "ckdbb",   "ckdbb_mx",  "qtszb",    "qtszb_mx",
                                "cqkb",   "qtcrkb",   "qtcrkb_mx", "Temp_fjfy"};

// Net borrowed in (+) or lent out (-) per goods item: the opening rows and the year's borrow/lend lines.
bool readLoans(Connection& c, std::map<qint64, double>* net, QString* error)
{
    const bool ok =
        c.forEachRow("SELECT spid, CASE WHEN lx=1 THEN -sl ELSE sl END FROM qcjhb WHERE spid IS NOT NULL", {},
                     [&](const RowReader& r) { (*net)[r.value(0).toLongLong()] += r.num(1); }) &&
        c.forEachRow("SELECT m.spid, CASE j.djlx WHEN 1 THEN m.sl WHEN 4 THEN m.sl WHEN 2 THEN -m.sl "
                     "WHEN 3 THEN -m.sl ELSE 0 END FROM jrjcb_mx m INNER JOIN jrjcb j ON j.id=m.jrjcbid "
                     "WHERE m.spid IS NOT NULL",
                     {}, [&](const RowReader& r) { (*net)[r.value(0).toLongLong()] += r.num(1); });
    return ok || failed(c, error);
}

// One opening document per partner with a balance, and its opening balance row.
bool openingDebts(Connection& c, int dwlx, const QDate& date, QString* error)
{
    const bool supplier = dwlx == 1;
    const QString table = supplier ? QStringLiteral("cgb") : QStringLiteral("xsb");
    const QString prefix = supplier ? QStringLiteral("QCYF-") : QStringLiteral("QCYS-");
    const QString note = supplier ? QStringLiteral("期初应付款") : QStringLiteral("期初应收款");
    RecordsetPtr rs = c.query("SELECT id, qkje FROM wldwb WHERE dwlx=? AND qkje<>0 ORDER BY id", {dwlx});
    if (!rs) return failed(c, error);
    const QString now = Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (; !rs->eof(); rs->moveNext()) {
        const double owed = rs->num(1);
        if (IsZero(owed, Posting::amountDecimals())) continue;
        QString why;
        const QString serial = SwTimeDJH(table, date, &c, &why);
        if (serial.isEmpty()) {
            if (c.lastError().isEmpty()) {
                if (error) *error = why;
                return false;
            }
            return failed(c, error);
        }
        const QString djh = prefix + serial;
        if (!c.exec("INSERT INTO " + table +
                        " (djh, autodjh, dwid, ywrq, sjrq, hjje, yhhje, qkje, djlx, bz) VALUES (?,?,?,?,?,?,?,?,2,?)",
                    {djh, djh, rs->integer(0), date, now, owed, owed, owed, note}))
            return failed(c, error);
        const qint64 doc = c.lastInsertId();
        if (!c.exec("INSERT INTO qckb (dwid, kxje, djlx, dydjid) VALUES (?,?,?,?)",
                    {rs->integer(0), owed, supplier ? 0 : 1, doc}))
            return failed(c, error);
    }
    return true;
}

// The year's borrow/lend lines applied to the opening rows: the first row of a goods item takes the net.
bool openingLoans(Connection& c, QString* error)
{
    std::map<qint64, double> year;
    if (!c.forEachRow("SELECT m.spid, CASE j.djlx WHEN 1 THEN m.sl WHEN 4 THEN m.sl WHEN 2 THEN -m.sl "
                      "WHEN 3 THEN -m.sl ELSE 0 END FROM jrjcb_mx m INNER JOIN jrjcb j ON j.id=m.jrjcbid "
                      "WHERE m.spid IS NOT NULL",
                      {}, [&](const RowReader& r) { year[r.value(0).toLongLong()] += r.num(1); }))
        return failed(c, error);
    const int qd = Posting::qtyDecimals();
    for (const auto& [spid, net] : year) {
        RecordsetPtr row = c.query("SELECT id, sl, lx FROM qcjhb WHERE spid=? ORDER BY id", {spid});
        if (!row) return failed(c, error);
        double total = net;
        if (!row->eof()) total += row->integer(2) == 1 ? -row->num(1) : row->num(1);
        total = RoundTo(total, qd);
        bool ok = true;
        if (row->eof()) {
            if (total != 0)
                ok = c.exec("INSERT INTO qcjhb (spid, sl, lx) VALUES (?,?,?)",
                            {spid, total > 0 ? total : -total, total > 0 ? 0 : 1});
        } else if (total == 0) {
            ok = c.exec("DELETE FROM qcjhb WHERE id=?", {row->integer(0)});
        } else {
            ok = c.exec("UPDATE qcjhb SET sl=?, lx=?, ver=ver+1 WHERE id=?",
                        {total > 0 ? total : -total, total > 0 ? 0 : 1, row->integer(0)});
        }
        if (!ok) return failed(c, error);
    }
    return true;
}

bool sameQty(double a, double b)
{
    return RoundTo(a - b, Posting::qtyDecimals()) == 0;
}
bool sameAmount(double a, double b)
{
    return RoundTo(a - b, Posting::amountDecimals()) == 0;
}

}  // namespace

bool readYearEnd(Connection& c, YearEnd* end, QString* error)
{
    *end = YearEnd{};
    const int qd = Posting::qtyDecimals(), ad = Posting::amountDecimals();
    bool ok = c.forEachRow(
        "SELECT m.ckid, m.spid, m.kcsl FROM ckglb_mx m INNER JOIN spxxb s ON s.id=m.spid ORDER BY m.id", {},
        [&](const RowReader& r) {
            if (!IsZero(r.num(2), qd)) end->stock.push_back({r.value(0).toLongLong(), r.value(1).toLongLong(), r.num(2)});
        });
    ok = ok && c.forEachRow("SELECT id, dwlx, qkje FROM wldwb WHERE dwlx=1 OR dwlx=2 ORDER BY id", {},
                            [&](const RowReader& r) {
                                if (!IsZero(r.num(2), ad))
                                    end->partners.push_back({r.value(0).toLongLong(), r.value(1).toInt(), r.num(2)});
                            });
    if (!ok) return failed(c, error);
    std::map<qint64, double> net;
    if (!readLoans(c, &net, error)) return false;
    for (const auto& [spid, q] : net)
        if (!IsZero(q, qd)) end->loans.emplace_back(spid, q);
    return true;
}

bool rollover(Connection& c, const QDate& closeDate, QString* error)
{
    // A residue below the stored decimals is no stock.
    double eps = 0.5;
    for (int i = 0; i < Posting::qtyDecimals(); ++i) eps /= 10;
    if (!c.exec("DELETE FROM ckglb_mx WHERE kcsl>? AND kcsl<?", {-eps, eps})) return failed(c, error);
    for (const char* t : kEmptied)
        if (!c.exec("DELETE FROM " + QString::fromLatin1(t))) return failed(c, error);

    RecordsetPtr rs =
        c.query("SELECT m.ckid, m.spid, m.kcsl, s.pjjj FROM ckglb_mx m INNER JOIN spxxb s ON s.id=m.spid ORDER BY m.id");
    if (!rs) return failed(c, error);
    for (; !rs->eof(); rs->moveNext()) {
        const double qty = rs->num(2), cost = rs->num(3);
        // qcje is what the opening stock editor takes back when the row is changed: the shown amount.
        if (!c.exec("INSERT INTO qckcb (ckid, spid, qcsl, qcdj, qcje) VALUES (?,?,?,?,?)",
                    {rs->integer(0), rs->integer(1), qty, cost, RoundTo(qty * cost, Posting::amountDecimals())}))
            return failed(c, error);
    }
    if (!openingDebts(c, 1, closeDate, error) || !openingDebts(c, 2, closeDate, error) || !openingLoans(c, error))
        return false;
    return (c.exec("DELETE FROM jrjcb") && c.exec("DELETE FROM jrjcb_mx")) || failed(c, error);
}

bool checkRollover(Connection& c, const YearEnd& end, QString* error)
{
    auto differs = [error](const QString& what) {
        if (error) *error = QStringLiteral("结转后的期初数据与结转前的余额不符：") + what;
        return false;
    };
    QHash<QPair<qint64, qint64>, double> stock;
    if (!c.forEachRow("SELECT ckid, spid, qcsl FROM qckcb", {}, [&](const RowReader& r) {
            stock.insert({r.value(0).toLongLong(), r.value(1).toLongLong()}, r.num(2));
        }))
        return failed(c, error);
    if (stock.size() != qsizetype(end.stock.size())) return differs(QStringLiteral("期初库存"));
    for (const YearEnd::Stock& s : end.stock) {
        const auto it = stock.constFind({s.ckid, s.spid});
        if (it == stock.cend() || !sameQty(*it, s.qty)) return differs(QStringLiteral("期初库存"));
    }

    struct Opening {
        double kxje, doc;
        int djlx;
    };
    QHash<qint64, Opening> debts;
    for (const char* doc : {"cgb", "xsb"}) {
        const QString t = QString::fromLatin1(doc);
        if (!c.forEachRow("SELECT q.dwid, q.kxje, q.djlx, d.qkje FROM qckb q INNER JOIN " + t +
                              " d ON d.id=q.dydjid AND d.djlx=2 WHERE q.djlx=?",
                          {t == "cgb" ? 0 : 1}, [&](const RowReader& r) {
                              debts.insert(r.value(0).toLongLong(), {r.num(1), r.num(3), r.value(2).toInt()});
                          }))
            return failed(c, error);
    }
    bool ok = true;
    const qint64 rows = c.scalar("SELECT count(*) FROM qckb", {}, &ok).toLongLong();
    if (!ok) return failed(c, error);
    if (rows != qint64(end.partners.size()) || debts.size() != qsizetype(end.partners.size()))
        return differs(QStringLiteral("期初应收应付款"));
    for (const YearEnd::Partner& p : end.partners) {
        const auto it = debts.constFind(p.id);
        if (it == debts.cend() || it->djlx != (p.dwlx == 1 ? 0 : 1) || !sameAmount(it->kxje, p.owed) ||
            !sameAmount(it->doc, p.owed))
            return differs(QStringLiteral("期初应收应付款"));
    }

    std::map<qint64, double> loans;
    if (!c.forEachRow("SELECT spid, CASE WHEN lx=1 THEN -sl ELSE sl END FROM qcjhb WHERE spid IS NOT NULL", {},
                      [&](const RowReader& r) { loans[r.value(0).toLongLong()] += r.num(1); }))
        return failed(c, error);
    std::map<qint64, double> want(end.loans.begin(), end.loans.end());
    for (const auto& [spid, q] : loans)
        if (!sameQty(q, want.count(spid) ? want[spid] : 0)) return differs(QStringLiteral("期初借入借出"));
    for (const auto& [spid, q] : want)
        if (!sameQty(q, loans.count(spid) ? loans[spid] : 0)) return differs(QStringLiteral("期初借入借出"));
    bool any = false;
    for (const char* t : {"jrjcb", "jrjcb_mx", "cgb_mx", "xsb_mx", "dhb", "fkb", "skb"}) {
        if (c.scalar("SELECT count(*) FROM " + QString::fromLatin1(t), {}, &ok).toLongLong() != 0) any = true;
        if (!ok) return failed(c, error);
    }
    return !any || differs(QStringLiteral("上年单据未清除"));
}

}  // namespace Admin
