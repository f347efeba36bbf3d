// Speed of saving an income and expense voucher of 20 lines with its account posting through the posting library,
// against the same statements run directly through the engine API in one transaction.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numbering.h"
#include "platform/clock.h"
#include "posting/cashvouchers.h"
#include "posting/document.h"
#include "rawengine.h"
#include "support/fixture.h"

namespace {
const int kLines = 20;

struct Base {
    qint64 jbr = 0, bank = 0;
};

Base makeBase()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    Base b;
    c->exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0001', '张三')");
    b.jbr = c->lastInsertId();
    c->exec("INSERT INTO yhzhb (yhbh, yhmc, yhye) VALUES ('YH02', '工商银行', 1e6)");
    b.bank = c->lastInsertId();
    return b;
}

// A voucher as the form hands it over, numbered when the form opened.
OtherVoucher newVoucher(const Base& b)
{
    OtherVoucher v;
    v.djh = v.autodjh = "QTSZ-" + SwTimeDJH("qtszb", lc::dlrq);
    v.ywrq = lc::dlrq;
    v.jbrid = b.jbr;
    v.yhzhid = b.bank;
    v.zdr = "系统管理员";
    for (int i = 0; i < kLines; ++i) {
        const bool income = i % 3 == 0;
        v.lines.push_back({QString("项目%1").arg(i), income ? "收入" : "支出", income ? 100.0 + i : -(10.5 + i)});
        v.hjje += v.lines.back().je;
    }
    return v;
}

// The same statements with the same values, straight through the engine, locking what the library locks.
class Raw : public BenchKit::RawEngine {
public:
    double saveMs(const OtherVoucher& v);
};

double Raw::saveMs(const OtherVoucher& v)
{
    const BenchKit::Timer t;
    const QString now = Clock::now().toString("yyyy-MM-dd HH:mm:ss"), day = v.ywrq.toString(Qt::ISODate);
    bool ok = begin() && lockKey("number:qtszb") && lockRows("yhzhb", {v.yhzhid});
    ok = ok && run("SELECT 1 FROM qtszb WHERE autodjh=? OR djh=? LIMIT 1", v.autodjh, v.autodjh);
    ok = ok && run("SELECT 1 FROM ygxxb WHERE id=?", v.jbrid);
    ok = ok && run("SELECT 1 FROM yhzhb WHERE id=?", v.yhzhid);
    ok = ok && run("SELECT 1 FROM qtszb WHERE djh=? AND id<>? LIMIT 1", v.djh, qint64(0));
    const qint64 id =
        ok ? insert(
                 "INSERT INTO qtszb (djh, autodjh, dydjh, dyautodjh, ywrq, sjrq, jbrid, zdr, hjje, bz, yhzhid, sys) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                 v.djh, v.autodjh, QString(), QString(), day, now, v.jbrid, v.zdr, v.hjje, QString(), v.yhzhid)
           : 0;
    ok = ok && id != 0;
    for (const OtherVoucherLine& l : v.lines)
        ok = ok && insert("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (?, ?, ?, ?)", id, l.fymc, l.szlx,
                          l.je) != 0;
    ok = ok && run("SELECT yhye FROM yhzhb WHERE id=?", v.yhzhid) && next();
    ok = ok && run("UPDATE yhzhb SET yhye=yhye+? WHERE id=?", v.hjje, v.yhzhid);
    ok = ok && commit();
    if (!ok) {
        std::fprintf(stderr, "raw save failed: %s\n", qPrintable(error()));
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
    lc::jews = 2;
    lc::xjzhid = 1;
    const Base b = makeBase();
    std::vector<double> lib, raw;
    {
        Raw engine;
        for (int i = 0; i < 300; ++i) {
            OtherVoucher v = newVoucher(b);
            const double ms = BenchKit::librarySaveMs(
                [&](Connection& c) { return CashVouchers::saveOther(c, v, SaveMode::Add, lc::dlrq); });
            if (ms < 0) return 1;
            lib.push_back(ms);
            const double r = engine.saveMs(newVoucher(b));
            if (r < 0) return 1;
            raw.push_back(r);
        }
    }
    const double l = BenchKit::median(lib), r = BenchKit::median(raw);
    std::printf("income and expense voucher of %d lines with its account posting: library %.2f ms, engine API %.2f "
                "ms, ratio %.2f (goal <= 2)\n",
                kLines, l, r, l / r);
    std::fflush(stdout);
    return l / r <= 2 ? 0 : 2;
}
