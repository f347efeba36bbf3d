// Speed of saving the stock documents: a transfer of 20 lines (two stock postings per line), a loss of 20 lines
// (stock and total stock), an other in/out document of 20 lines inward and outward (stock, total stock and
// average cost) and an assembly of 10 consumed and 10 produced lines (the produced ones at cost), each with two
// staged fees, and a borrowing of 20 priced lines from a partner (stock and total stock), through the posting library against the same statements run straight
// through the engine API in one transaction.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numbering.h"
#include "platform/clock.h"
#include "posting/document.h"
#include "rawengine.h"
#include "support/fixture.h"

namespace {

const int kLines = 20;

struct Base {
    qint64 ckA = 0, ckB = 0, jbr = 0, lxIn = 0, lxOut = 0, partner = 0;
    std::vector<qint64> goods;
};

Base makeBase()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    Base b;
    c->begin();
    c->exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '一号库')");
    b.ckA = c->lastInsertId();
    c->exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二号库')");
    b.ckB = c->lastInsertId();
    c->exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0001', '张三')");
    b.jbr = c->lastInsertId();
    c->exec("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('盘盈入库', 0)");
    b.lxIn = c->lastInsertId();
    c->exec("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('领用出库', 1)");
    b.lxOut = c->lastInsertId();
    c->exec("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (2, 'KH001', '华东商行')");
    b.partner = c->lastInsertId();
    c->exec("UPDATE yhzhb SET yhye = 1e9 WHERE id = 1");
    for (int i = 0; i < 200; ++i) {
        c->exec("INSERT INTO spxxb (spbh, spmc, spdw, dqsl) VALUES (?, ?, '个', 1e6)",
                {QString("SP%1").arg(i), QString("商品%1").arg(i)});
        b.goods.push_back(c->lastInsertId());
    }
    c->commit();
    return b;
}

// A document as its form hands it over, numbered when the form opened, its fees staged; `lxid` the in/out type.
Document newDocument(const DocKind& k, const Base& b, int n, qint64 lxid)
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    Document d;
    d.head.autodjh = d.head.djh = k.prefix + SwTimeDJH(k.table, lc::dlrq, c.get());
    d.head.jbrid = b.jbr;
    d.head.ckid = b.ckA;
    d.head.ywrq = lc::dlrq;
    d.head.zdr = "系统管理员";
    if (&k == &kTransfer) {
        d.head.more.insert("fhckid", b.ckA);
        d.head.more.insert("shckid", b.ckB);
    } else if (&k == &kOtherInOut) {
        d.head.more.insert("lxid", lxid);
    } else if (&k == &kLend) {
        d.head.dwid = b.partner;
        d.head.more.insert("djlx", 1);
    } else {
        d.head.more.insert("djlx", 0);
    }
    for (int i = 0; i < kLines; ++i) {
        DocLine l;
        l.spid = b.goods[(n * 7 + i) % b.goods.size()];
        l.sl = 1 + i % 5;
        if (&k == &kOtherInOut || &k == &kLend) {
            l.dj = 2.5;
            l.je = l.sl * l.dj;
            d.head.hjje += l.je;
        }
        if (&k == &kAssembly && i >= kLines / 2) {
            l.part = 1;
            l.dj = 2.5;
            l.je = l.sl * l.dj;
        }
        d.lines.push_back(l);
    }
    for (double je : {-20.0, -10.0})
        c->exec(
            "INSERT INTO Temp_fjfy (sessionkey, djh, autodjh, dyautodjh, fymc, szlx, je) VALUES (?, ?, ?, ?, "
            "'运费', '支出', ?)",
            {lc::sessionKey(), "QTSZ-" + d.head.autodjh, "QTSZ-" + d.head.autodjh, d.head.autodjh, je});
    return d;
}

// The same statements with the same values, straight through the engine, locking what the library locks.
class Engine : public BenchKit::RawEngine {
public:
    double saveMs(const DocKind& k, const Document& d);

private:
    bool stock(qint64 ck, qint64 spid, double q)
    {
        return run("SELECT kcsl FROM ckglb_mx WHERE ckid=? AND spid=?", ck, spid) &&
               upsert("UPDATE ckglb_mx SET kcsl=kcsl+? WHERE ckid=? AND spid=?", std::tuple(q, ck, spid),
                      "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)", std::tuple(ck, spid, q));
    }
    // Total stock moved by q and, when `cost`, the moving-average cost by the amount je.
    bool goodsRow(qint64 spid, double q, double je, bool cost)
    {
        if (!run("SELECT dqsl, pjjj FROM spxxb WHERE id=?", spid) || !next()) return false;
        const double dq = num(0), p = num(1);
        if (!cost) return run("UPDATE spxxb SET dqsl=? WHERE id=?", dq + q, spid);
        return run("UPDATE spxxb SET pjjj=?, dqsl=? WHERE id=?", dq + q == 0 ? p : (p * dq + je) / (dq + q), dq + q,
                   spid);
    }
};

double Engine::saveMs(const DocKind& k, const Document& d)
{
    const bool transfer = &k == &kTransfer, inOut = &k == &kOtherInOut, assembly = &k == &kAssembly,
               lend = &k == &kLend;
    const DocHeader& h = d.head;
    const qint64 lxid = h.more.value("lxid").toLongLong();
    const qint64 from = h.more.value("fhckid").toLongLong(), to = h.more.value("shckid").toLongLong();
    const QString now = Clock::now().toString("yyyy-MM-dd HH:mm:ss"), day = h.ywrq.toString(Qt::ISODate);
    const std::string table = k.table.toStdString();
    const BenchKit::Timer t;
    std::vector<qint64> goods;
    for (const DocLine& l : d.lines) goods.push_back(l.spid);
    bool ok = begin() && lockKey("number:" + k.table) && lockKey("number:qtszb") && lockRows("spxxb", goods) &&
              (!lend || lockRows("wldwb", {h.dwid})) && lockRows("yhzhb", {qint64(1)});
    if (lend) ok = ok && run("SELECT 1 FROM wldwb WHERE id=? LIMIT 1", h.dwid);
    ok = ok && run("SELECT 1 FROM ygxxb WHERE id=? LIMIT 1", h.jbrid);
    for (qint64 ck : transfer ? QList<qint64>{from, to} : QList<qint64>{h.ckid})
        ok = ok && run("SELECT 1 FROM ckglb WHERE id=? LIMIT 1", ck);
    if (inOut) ok = ok && run("SELECT 1 FROM qtcrkb_lx WHERE id=? LIMIT 1", lxid);
    for (const DocLine& l : d.lines) ok = ok && run("SELECT 1 FROM spxxb WHERE id=? LIMIT 1", l.spid);
    ok = ok && run("SELECT 1 FROM " + table + " WHERE autodjh=? OR djh=? LIMIT 1", h.autodjh, h.autodjh);
    ok = ok && run("SELECT 1 FROM " + table + " WHERE djh=? AND id<>? LIMIT 1", h.djh, 0);
    ok = ok && run("SELECT SUM(je) FROM Temp_fjfy WHERE sessionkey=? AND dyautodjh=?", lc::sessionKey(), h.autodjh) &&
         next();
    const double fee = ok ? -num(0) : 0;
    qint64 id = 0;
    if (!ok) {
    } else if (inOut) {
        id = insert("INSERT INTO qtcrkb (djh, autodjh, ckid, lxid, jbrid, ywrq, sjrq, zdr, hjje, fjfy, bz) VALUES "
                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    h.djh, h.autodjh, h.ckid, lxid, h.jbrid, day, now, h.zdr, h.hjje, fee, h.bz);
    } else if (assembly) {
        id = insert("INSERT INTO czb (djh, autodjh, ckid, jbrid, ywrq, sjrq, zdr, czqhjje, czhhjje, fjfy, bz) VALUES "
                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    h.djh, h.autodjh, h.ckid, h.jbrid, day, now, h.zdr, 0.0, 0.0, fee, h.bz);
    } else if (lend) {
        id = insert("INSERT INTO jrjcb (djh, autodjh, dwid, ckid, ywrq, sjrq, jbrid, zdr, hjje, fjfy, bz, djlx) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    h.djh, h.autodjh, h.dwid, h.ckid, day, now, h.jbrid, h.zdr, h.hjje, fee, h.bz, 1);
    } else if (transfer) {
        id = insert("INSERT INTO ckdbb (djh, autodjh, fhckid, shckid, jbrid, ywrq, sjrq, zdr, fjfy, bz) VALUES "
                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    h.djh, h.autodjh, from, to, h.jbrid, day, now, h.zdr, fee, h.bz);
    } else {
        id = insert("INSERT INTO bsbyb (djh, autodjh, ckid, jbrid, ywrq, sjrq, zdr, fjfy, bz, djlx) VALUES "
                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    h.djh, h.autodjh, h.ckid, h.jbrid, day, now, h.zdr, fee, h.bz, 0);
    }
    ok = ok && id != 0;
    for (const DocLine& l : d.lines) {
        if (!ok) break;
        if (inOut)
            ok = insert("INSERT INTO qtcrkb_mx (qtcrkbid, spid, sl, dj, je, bz) VALUES (?, ?, ?, ?, ?, ?)", id, l.spid,
                        l.sl, l.dj, l.je, l.bz) != 0;
        else if (lend)
            ok = insert("INSERT INTO jrjcb_mx (jrjcbid, spid, sl, dj, bz) VALUES (?, ?, ?, ?, ?)", id, l.spid, l.sl,
                        l.dj, l.bz) != 0;
        else if (assembly && l.part == 0)
            ok = insert("INSERT INTO czqb_mx (czbid, spid, sl, dj, bz) VALUES (?, ?, ?, ?, ?)", id, l.spid, l.sl, l.dj,
                        l.bz) != 0;
        else if (assembly)
            ok = insert("INSERT INTO czhb_mx (czbid, spid, sl, dj, je, bz) VALUES (?, ?, ?, ?, ?, ?)", id, l.spid,
                        l.sl, l.dj, l.je, l.bz) != 0;
        else
            ok = insert(transfer ? "INSERT INTO ckdbb_mx (ckdbbid, spid, sl, bz) VALUES (?, ?, ?, ?)"
                                 : "INSERT INTO bsbyb_mx (bsbybid, spid, sl, bz) VALUES (?, ?, ?, ?)",
                        id, l.spid, l.sl, l.bz) != 0;
    }
    if (transfer) {
        for (const DocLine& l : d.lines) ok = ok && stock(from, l.spid, -l.sl);
        for (const DocLine& l : d.lines) ok = ok && stock(to, l.spid, l.sl);
    } else if (assembly) {
        // Consumed out of total stock, produced in at cost, then the warehouse both ways.
        for (const DocLine& l : d.lines) ok = ok && goodsRow(l.spid, l.part == 0 ? -l.sl : l.sl, l.je, l.part == 1);
        for (const DocLine& l : d.lines) ok = ok && stock(h.ckid, l.spid, l.part == 0 ? -l.sl : l.sl);
    } else {
        int sign = lend ? +1 : -1;  // borrowed in, lost
        if (inOut) {
            ok = ok && run("SELECT lx FROM qtcrkb_lx WHERE id=?", lxid) && next();
            if (ok) sign = integer(0) == 1 ? -1 : +1;
        }
        for (const DocLine& l : d.lines) ok = ok && goodsRow(l.spid, sign * l.sl, sign * l.je, inOut);
        for (const DocLine& l : d.lines) ok = ok && stock(h.ckid, l.spid, sign * l.sl);
    }
    struct Fee {
        QString djh, fymc, szlx;
        double je;
    };
    std::vector<Fee> fees;
    ok = ok && run("SELECT djh, autodjh, fymc, szlx, je FROM Temp_fjfy WHERE sessionkey=? AND dyautodjh=? ORDER BY id",
                   lc::sessionKey(), h.autodjh);
    while (ok && next()) fees.push_back({str(0), str(2), str(3), num(4)});
    ok = ok && !fees.empty() && run("SELECT 1 FROM qtszb WHERE djh=? OR autodjh=? LIMIT 1", fees[0].djh, fees[0].djh);
    const qint64 voucher =
        ok ? insert(
                 "INSERT INTO qtszb (djh, autodjh, ywrq, sjrq, dydjh, dyautodjh, jbrid, zdr, "
                 "hjje, yhzhid, sys, bz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)",
                 fees[0].djh, fees[0].djh, day, now, h.djh, h.autodjh, h.jbrid, h.zdr, -fee, qint64(1), k.feeNote)
           : 0;
    ok = ok && voucher != 0;
    for (const Fee& f : fees)
        ok = ok && insert("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (?, ?, ?, ?)", voucher, f.fymc, f.szlx,
                          f.je) != 0;
    ok = ok && run("SELECT yhye FROM yhzhb WHERE id=?", qint64(1)) && next();
    ok = ok && run("UPDATE yhzhb SET yhye=yhye+? WHERE id=?", -fee, qint64(1));
    ok = ok && commit();
    if (!ok) {
        std::fprintf(stderr, "engine save failed: %s\n", qPrintable(error()));
        rollback();
        return -1;
    }
    return t.ms();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    TestSupport::makeDataFolder(dir.path());
    lc::dlrq = QDate(2026, 12, 16);
    lc::xsws = 2;
    lc::jews = 2;
    lc::xjzhid = 1;
    lc::czyXm = "系统管理员";
    Clock::setFixed(QDateTime(lc::dlrq, QTime(10, 0)));
    const Base b = makeBase();
    bool within = true;
    struct Case {
        const DocKind* k;
        const char* name;
        qint64 lxid;
    };
    for (const Case& c : {Case{&kTransfer, "transfer", 0}, Case{&kLossOverage, "loss", 0},
                          Case{&kOtherInOut, "other inward", b.lxIn}, Case{&kOtherInOut, "other outward", b.lxOut},
                          Case{&kAssembly, "assembly (10 consumed, 10 produced)", 0}, Case{&kLend, "borrowing", 0}}) {
        const DocKind* k = c.k;
        std::vector<double> lib, raw;
        Engine engine;
        for (int i = 0; i < 200; ++i) {
            Document d = newDocument(*k, b, 2 * i, c.lxid);
            lib.push_back(BenchKit::librarySaveMs([&](Connection& c) {
                return saveDocument(c, *k, d, SaveMode::Add, {.numberDate = lc::dlrq, .cashId = lc::xjzhid});
            }));
            raw.push_back(engine.saveMs(*k, newDocument(*k, b, 2 * i + 1, c.lxid)));
            if (lib.back() < 0 || raw.back() < 0) return 1;
        }
        const double l = BenchKit::median(lib), r = BenchKit::median(raw);
        std::printf("%s of %d lines with its fees: library %.2f ms, engine API %.2f ms, ratio %.2f (goal <= 2)\n",
                    c.name, kLines, l, r, l / r);
        within = within && l / r <= 2;
    }
    std::fflush(stdout);
    return within ? 0 : 2;
}
