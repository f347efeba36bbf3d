// Speed of saving the stock documents without prices: a transfer of 20 lines (two stock postings per line) and a
// loss of 20 lines (stock and total stock), each with two staged fees, through the posting library against the
// same statements run straight through the engine API in one transaction.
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
    qint64 ckA = 0, ckB = 0, jbr = 0;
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
    c->exec("UPDATE yhzhb SET yhye = 1e9 WHERE id = 1");
    for (int i = 0; i < 200; ++i) {
        c->exec("INSERT INTO spxxb (spbh, spmc, spdw, dqsl) VALUES (?, ?, '个', 1e6)",
                {QString("SP%1").arg(i), QString("商品%1").arg(i)});
        b.goods.push_back(c->lastInsertId());
    }
    c->commit();
    return b;
}

// A document as its form hands it over, numbered when the form opened, its fees staged.
Document newDocument(const DocKind& k, const Base& b, int n)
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
    } else {
        d.head.more.insert("djlx", 0);
    }
    for (int i = 0; i < kLines; ++i) {
        DocLine l;
        l.spid = b.goods[(n * 7 + i) % b.goods.size()];
        l.sl = 1 + i % 5;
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
};

double Engine::saveMs(const DocKind& k, const Document& d)
{
    const bool transfer = &k == &kTransfer;
    const DocHeader& h = d.head;
    const qint64 from = h.more.value("fhckid").toLongLong(), to = h.more.value("shckid").toLongLong();
    const QString now = Clock::now().toString("yyyy-MM-dd HH:mm:ss"), day = h.ywrq.toString(Qt::ISODate);
    const BenchKit::Timer t;
    std::vector<qint64> goods;
    for (const DocLine& l : d.lines) goods.push_back(l.spid);
    bool ok = begin() && lockKey(transfer ? "number:ckdbb" : "number:bsbyb") && lockKey("number:qtszb") &&
              lockRows("spxxb", goods) && lockRows("yhzhb", {qint64(1)});
    ok = ok && run("SELECT 1 FROM ygxxb WHERE id=? LIMIT 1", h.jbrid);
    for (qint64 ck : transfer ? QList<qint64>{from, to} : QList<qint64>{h.ckid})
        ok = ok && run("SELECT 1 FROM ckglb WHERE id=? LIMIT 1", ck);
    for (const DocLine& l : d.lines) ok = ok && run("SELECT 1 FROM spxxb WHERE id=? LIMIT 1", l.spid);
    const char* table = transfer ? "ckdbb" : "bsbyb";
    ok = ok && run(std::string("SELECT 1 FROM ") + table + " WHERE autodjh=? OR djh=? LIMIT 1", h.autodjh, h.autodjh);
    ok = ok && run(std::string("SELECT 1 FROM ") + table + " WHERE djh=? AND id<>? LIMIT 1", h.djh, 0);
    ok = ok && run("SELECT SUM(je) FROM Temp_fjfy WHERE sessionkey=? AND dyautodjh=?", lc::sessionKey(), h.autodjh) &&
         next();
    const double fee = ok ? -num(0) : 0;
    qint64 id = 0;
    if (ok && transfer)
        id = insert(
            "INSERT INTO ckdbb (djh, autodjh, fhckid, shckid, jbrid, ywrq, sjrq, zdr, fjfy, bz) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            h.djh, h.autodjh, from, to, h.jbrid, day, now, h.zdr, fee, h.bz);
    else if (ok)
        id = insert(
            "INSERT INTO bsbyb (djh, autodjh, ckid, jbrid, ywrq, sjrq, zdr, fjfy, bz, djlx) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            h.djh, h.autodjh, h.ckid, h.jbrid, day, now, h.zdr, fee, h.bz, 0);
    ok = ok && id != 0;
    for (const DocLine& l : d.lines)
        ok = ok && insert(transfer ? "INSERT INTO ckdbb_mx (ckdbbid, spid, sl, bz) VALUES (?, ?, ?, ?)"
                                   : "INSERT INTO bsbyb_mx (bsbybid, spid, sl, bz) VALUES (?, ?, ?, ?)",
                          id, l.spid, l.sl, l.bz) != 0;
    if (transfer) {
        for (const DocLine& l : d.lines) ok = ok && stock(from, l.spid, -l.sl);
        for (const DocLine& l : d.lines) ok = ok && stock(to, l.spid, l.sl);
    } else {
        for (const DocLine& l : d.lines) {
            ok = ok && run("SELECT dqsl, pjjj FROM spxxb WHERE id=?", l.spid) && next();
            ok = ok && run("UPDATE spxxb SET dqsl=? WHERE id=?", num(0) - l.sl, l.spid);
        }
        for (const DocLine& l : d.lines) ok = ok && stock(h.ckid, l.spid, -l.sl);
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
    for (const DocKind* k : {&kTransfer, &kLossOverage}) {
        std::vector<double> lib, raw;
        Engine engine;
        for (int i = 0; i < 200; ++i) {
            Document d = newDocument(*k, b, 2 * i);
            lib.push_back(BenchKit::librarySaveMs([&](Connection& c) {
                return saveDocument(c, *k, d, SaveMode::Add, {.numberDate = lc::dlrq, .cashId = lc::xjzhid});
            }));
            raw.push_back(engine.saveMs(*k, newDocument(*k, b, 2 * i + 1)));
            if (lib.back() < 0 || raw.back() < 0) return 1;
        }
        const double l = BenchKit::median(lib), r = BenchKit::median(raw);
        std::printf("%s of %d lines with its fees: library %.2f ms, engine API %.2f ms, ratio %.2f (goal <= 2)\n",
                    k == &kTransfer ? "transfer" : "loss", kLines, l, r, l / r);
        within = within && l / r <= 2;
    }
    std::fflush(stdout);
    return within ? 0 : 2;
}
