// Several workstations saving purchase receipts at once against one database, each a process of its own (this
// program started again): the saves per second of one process alone, then of 8 at once, and afterwards every
// balance against what the committed receipts say. On the server (JXC_TEST_ENGINE=postgresql under tools/pgserver.sh).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <map>

#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/apppaths.h"
#include "posting/document.h"
#include "support/fixture.h"
#include "support/workstation.h"

namespace {

constexpr int kGoods = 40;
constexpr int kLines = 5;
constexpr int kProcesses = 8;
const QDate kDay(2026, 12, 16);

using Base = TestSupport::ReceiptRows;

bool makeBase()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    bool ok = c && c->begin() && c->exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '一号库')") &&
              c->exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0001', '张三')") &&
              c->exec("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (1, 'GYS0001', '华东供应商')") &&
              c->exec("INSERT INTO yhzhb (yhbh, yhmc, yhye) VALUES ('YH0002', '工商银行', 1e9)");
    for (int i = 0; ok && i < kGoods; ++i)
        ok = c->exec("INSERT INTO spxxb (spbh, spmc, spdw) VALUES (?, ?, '个')",
                     {QStringLiteral("SPW%1").arg(i, 3, 10, QChar('0')), QStringLiteral("商品%1").arg(i)});
    return ok && c->commit();
}

// The standing rows, found by their codes as another workstation finds them.
Base readBase(Connection& c)
{
    Base b;
    for (RecordsetPtr rs = c.query("SELECT id FROM spxxb WHERE spbh LIKE 'SPW%' ORDER BY id"); rs && !rs->eof();
         rs->moveNext())
        b.goods << rs->integer(0);
    b.ck = c.scalar("SELECT id FROM ckglb WHERE ckbh = 'CK0001'").toLongLong();
    b.gys = c.scalar("SELECT id FROM wldwb WHERE dwbh = 'GYS0001'").toLongLong();
    b.bank = c.scalar("SELECT id FROM yhzhb WHERE yhbh = 'YH0002'").toLongLong();
    b.jbr = c.scalar("SELECT id FROM ygxxb WHERE ygbh = 'YG0001'").toLongLong();
    return b;
}

// The workstation: `count` receipts saved one after another, each as a form saves it.
int workstation(const QString& appDir, int seed, int count)
{
    AppPaths::setAppDir(appDir);
    DbKey::reset();
    // Each round on a business day of its own: a day's numbers are read to draw the next one.
    TestSupport::loginAsAdmin(kDay.addDays(seed / 100));
    lc::xjzhid = 1;
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c) return 1;
    const Base b = readBase(*c);
    QRandomGenerator rng{quint32(seed)};
    for (int i = 0; i < count; ++i) {
        const Document d = TestSupport::stagedReceipt(*c, b, rng, kLines, 10);  // paid 10 now, a fee of 5 staged
        const PostResult r = Posting::inTransaction([&](Connection& t) {
            Document attempt = d;  // a transaction run again starts from the form's own values
            return saveDocument(t, kPurchaseReceipt, attempt, SaveMode::Add);
        });
        if (!r.ok()) {
            std::fprintf(stderr, "workstation %d: %s\n", seed, qPrintable(r.message));
            return 1;
        }
    }
    return 0;
}

// `processes` workstations at once, each saving `count` receipts: saves per second, 0 when one failed.
double savesPerSecond(const QString& appDir, int processes, int count, int round)
{
    std::vector<std::unique_ptr<QProcess>> ps;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < processes; ++i)
        ps.push_back(
            BenchKit::startFresh({"--save", appDir, QString::number(round * 100 + i), QString::number(count)}));
    bool ok = true;
    for (auto& p : ps)
        ok = p->waitForFinished(-1) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0 && ok;
    return ok ? processes * count / (double(t.nsecsElapsed()) / 1e9) : 0;
}

// Every balance against the receipts stored; the figures that differ, empty when none.
QStringList balanceFaults(Connection& c, double cashBefore)
{
    QStringList faults;
    auto num = [&](const QString& sql, const QVariantList& p = {}) { return c.scalar(sql, p).toDouble(); };
    auto differ = [&](const QString& what, double have, double want, double within) {
        if (std::abs(have - want) > within)
            faults << QStringLiteral("%1: %2, the receipts say %3").arg(what).arg(have).arg(want);
    };
    std::map<qint64, double> sl, je;
    for (RecordsetPtr rs = c.query("SELECT spid, sl, je FROM cgb_mx"); rs && !rs->eof(); rs->moveNext()) {
        sl[rs->integer(0)] += rs->num(1);
        je[rs->integer(0)] += rs->num(2);
    }
    for (RecordsetPtr rs = c.query("SELECT id, dqsl, pjjj FROM spxxb WHERE spbh LIKE 'SPW%'"); rs && !rs->eof();
         rs->moveNext()) {
        const qint64 g = rs->integer(0);
        differ(QStringLiteral("stock of %1").arg(g), rs->num(1), sl[g], 1e-9);
        differ(QStringLiteral("warehouse stock of %1").arg(g),
               num("SELECT coalesce(sum(kcsl), 0) FROM ckglb_mx WHERE spid = ?", {g}), sl[g], 1e-9);
        differ(QStringLiteral("value at cost of %1").arg(g), rs->num(1) * rs->num(2), je[g], 1e-6);
    }
    differ("supplier's balance", num("SELECT qkje FROM wldwb WHERE dwbh = 'GYS0001'"),
           num("SELECT coalesce(sum(qkje), 0) FROM cgb"), 1e-6);
    differ("bank", num("SELECT yhye FROM yhzhb WHERE yhbh = 'YH0002'"),
           1e9 - num("SELECT coalesce(sum(sfje), 0) FROM cgb"), 1e-6);
    differ("cash", num("SELECT yhye FROM yhzhb WHERE id = 1"),
           cashBefore + num("SELECT coalesce(sum(hjje), 0) FROM qtszb WHERE sys = 1"), 1e-6);
    differ("settlement vouchers", num("SELECT count(*) FROM fkb WHERE sys = 1"),
           num("SELECT count(*) FROM cgb WHERE sfje <> 0"), 0);
    differ("distinct numbers", num("SELECT count(DISTINCT djh) FROM cgb"), num("SELECT count(*) FROM cgb"), 0);
    return faults;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // "--save DIR SEED COUNT" is one workstation.
    if (argc == 5 && QByteArray(argv[1]) == "--save")
        return workstation(QString::fromLocal8Bit(argv[2]), atoi(argv[3]), atoi(argv[4]));
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 200;  // saves per process

    if (!BenchKit::onServer()) {
        // The embedded files serve one workstation: processes that save without pause starve one another of the
        // write lock past the busy timeout.
        std::printf(
            "workstations share one database on the server: run under JXC_TEST_ENGINE=postgresql "
            "tools/pgserver.sh\n");
        return 0;
    }
    QTemporaryDir dir;
    TestSupport::makeDataFolder(dir.path());
    TestSupport::loginAsAdmin(kDay);
    if (!makeBase()) {
        std::fprintf(stderr, "cannot make the standing rows\n");
        return 1;
    }
    double cashBefore = 0;
    {
        ConnectionPtr c = Connection::open(ConnStr_Main());
        cashBefore = c->scalar("SELECT yhye FROM yhzhb WHERE id = 1").toDouble();
    }
    Connection::closeIdle();
    const char* engine = BenchKit::onServer() ? "PostgreSQL" : "SQLCipher";
    const double one = savesPerSecond(dir.path(), 1, count, 1);
    const double many = savesPerSecond(dir.path(), kProcesses, count, 2);
    if (one == 0 || many == 0) {
        std::fprintf(stderr, "a workstation failed\n");
        return 1;
    }
    std::printf(
        "receipts of %d lines on %s: one process %.1f saves/s, %d processes at once %.1f saves/s (%.2f times "
        "one)\n",
        kLines, engine, one, kProcesses, many, many / one);
    ConnectionPtr c = Connection::open(ConnStr_Main());
    const QStringList faults = balanceFaults(*c, cashBefore);
    std::printf("afterwards %d receipts stored; every balance equals the committed receipts: %s\n",
                int(c->scalar("SELECT count(*) FROM cgb").toLongLong()), faults.isEmpty() ? "yes" : "NO");
    for (const QString& f : faults) std::printf("  %s\n", qPrintable(f));
    c.reset();
    Connection::closeIdle();
    TestSupport::dropDataFolder();
    std::fflush(stdout);
    return faults.isEmpty() ? 0 : 2;
}
