// Several workstations saving purchase receipts at once against one server, each a process of its own (this program
// started again) with goods of its own: for 1, 2, 4 and 8 workstations the saves per second of all together and the
// 95th percentile of one save's time, then every balance against what the committed receipts say, and every number
// series of the receipts and their vouchers unique and without gaps. The database is one in use: a month of earlier
// receipts with their lines and vouchers, its statistics up to date, so that the server plans the saves as a shop's
// server does rather than for the empty tables of a new installation's first minute. On the server
// (JXC_TEST_ENGINE=postgresql under tools/pgserver.sh). Goals: 8 workstations at least 4 times the saves per second of
// one, a save's 95th percentile under 50 ms.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/apppaths.h"
#include "posting/document.h"
#include "support/fixture.h"
#include "support/workstation.h"

namespace {

constexpr int kMostWorkstations = 8;
constexpr int kGoodsEach = 20;
constexpr int kEarlierDays = 30, kEarlierEachDay = 60;  // the month before, its receipts on other suppliers' goods
constexpr int kLines = 5;
constexpr int kWarmUp = 5;  // saves of each workstation before the measured ones
constexpr double kScaleGoal = 4, kP95GoalMs = 50;
const QDate kDay(2026, 12, 16);

using Base = TestSupport::ReceiptRows;

// The month before the rounds' days: each day's receipts from other suppliers, on goods of their own, each paid by a
// voucher and with a fee voucher, numbered 1, 2, 3 ... as the forms number them. Their figures stay out of what the
// rounds' checks add up (other supplier, other account).
bool makeEarlierMonth(Connection& c)
{
    bool ok = c.exec("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (1, 'GYS0002', '华北供应商')") &&
              c.exec("INSERT INTO yhzhb (yhbh, yhmc, yhye) VALUES ('YH0003', '建设银行', 1e9)");
    const qint64 gys = c.scalar("SELECT id FROM wldwb WHERE dwbh = 'GYS0002'").toLongLong();
    const qint64 bank = c.scalar("SELECT id FROM yhzhb WHERE yhbh = 'YH0003'").toLongLong();
    const qint64 ck = c.scalar("SELECT id FROM ckglb WHERE ckbh = 'CK0001'").toLongLong();
    const qint64 jbr = c.scalar("SELECT id FROM ygxxb WHERE ygbh = 'YG0001'").toLongLong();
    QList<qint64> goods;
    for (int i = 0; ok && i < kGoodsEach; ++i) {
        ok = c.exec("INSERT INTO spxxb (spbh, spmc, spdw) VALUES (?, ?, '个')",
                    {QStringLiteral("SPH%1").arg(i, 3, 10, QChar('0')), QStringLiteral("旧商品%1").arg(i)});
        goods << c.lastInsertId();
    }
    for (int d = kEarlierDays; ok && d >= 1; --d) {
        const QDate day = kDay.addDays(-d);
        const QString date = day.toString(Qt::ISODate), digits = day.toString(QStringLiteral("yyyy-MMdd"));
        for (int i = 1; ok && i <= kEarlierEachDay; ++i) {
            const QString serial = QStringLiteral("-%1-%2").arg(digits).arg(i, 5, 10, QChar('0'));
            const QString receipt = "CGRK" + serial, fee = "QTSZ" + serial, paid = "FKD" + serial;
            ok = c.exec(
                "INSERT INTO cgb (djh, autodjh, djlx, dwid, ckid, yhzhid, jbrid, ywrq, sjrq, zdr, hjje, yhhje, "
                "sfje, qkje, fjfy) VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, '系统管理员', 100, 100, 10, 90, 5)",
                {receipt, receipt, gys, ck, bank, jbr, date, date});
            const qint64 id = c.lastInsertId();
            for (int l = 0; ok && l < 5; ++l)
                ok = c.exec("INSERT INTO cgb_mx (cgbid, spid, sl, dj, je) VALUES (?, ?, 2, 10, 20)",
                            {id, goods[(i + l) % kGoodsEach]});
            ok =
                ok &&
                c.exec(
                    "INSERT INTO fkb (djh, autodjh, ywrq, sjrq, dwid, yhzhid, jbrid, zdr, fkje, sys) VALUES (?, ?, "
                    "?, ?, ?, ?, ?, '系统管理员', 10, 1)",
                    {paid, paid, date, date, gys, bank, jbr}) &&
                c.exec("INSERT INTO fkb_mx (fkbid, cgbid, hxje, wfje) VALUES (?, ?, 10, 90)", {c.lastInsertId(), id}) &&
                c.exec(
                    "INSERT INTO qtszb (djh, autodjh, ywrq, sjrq, dydjh, dyautodjh, jbrid, zdr, hjje, yhzhid, sys) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, '系统管理员', -5, ?, 1)",
                    {fee, fee, date, date, receipt, receipt, jbr, bank}) &&
                c.exec("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (?, '运费', '支出', -5)",
                       {c.lastInsertId()});
        }
    }
    return ok;
}

bool makeBase()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    bool ok = c && c->begin() && c->exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '一号库')") &&
              c->exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0001', '张三')") &&
              c->exec("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (1, 'GYS0001', '华东供应商')") &&
              c->exec("INSERT INTO yhzhb (yhbh, yhmc, yhye) VALUES ('YH0002', '工商银行', 1e9)");
    for (int i = 0; ok && i < kMostWorkstations * kGoodsEach; ++i)
        ok = c->exec("INSERT INTO spxxb (spbh, spmc, spdw) VALUES (?, ?, '个')",
                     {QStringLiteral("SPW%1").arg(i, 3, 10, QChar('0')), QStringLiteral("商品%1").arg(i)});
    return ok && makeEarlierMonth(*c) && c->commit() && Db::refreshStatistics(ConnStr_Main());
}

// The standing rows, found by their codes as another workstation finds them; the goods those of workstation `n`.
Base readBase(Connection& c, int n)
{
    Base b;
    for (RecordsetPtr rs = c.query("SELECT id FROM spxxb WHERE spbh LIKE 'SPW%' ORDER BY id LIMIT ? OFFSET ?",
                                   {kGoodsEach, n * kGoodsEach});
         rs && !rs->eof(); rs->moveNext())
        b.goods << rs->integer(0);
    b.ck = c.scalar("SELECT id FROM ckglb WHERE ckbh = 'CK0001'").toLongLong();
    b.gys = c.scalar("SELECT id FROM wldwb WHERE dwbh = 'GYS0001'").toLongLong();
    b.bank = c.scalar("SELECT id FROM yhzhb WHERE yhbh = 'YH0002'").toLongLong();
    b.jbr = c.scalar("SELECT id FROM ygxxb WHERE ygbh = 'YG0001'").toLongLong();
    return b;
}

// The workstation `n` of a round: `count` receipts saved one after another, each as a form saves it, on the round's
// business day, from `startAt` (ms since the epoch) on, after a few saves that bring its connection to the state of
// a workstation at work (statements prepared). Prints each save's time in ms, then the round trips and statements of
// all of them, then when its first save started and its last ended.
int workstation(const QString& appDir, int round, int n, int count, qint64 startAt)
{
    AppPaths::setAppDir(appDir);
    DbKey::reset();
    TestSupport::loginAsAdmin(kDay.addDays(round));
    lc::xjzhid = 1;
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c) return 1;
    const Base b = readBase(*c, n);
    QRandomGenerator rng{quint32(round * 100 + n)};
    quint64 trips = 0, statements = 0;
    qint64 first = 0;
    for (int i = -kWarmUp; i < count; ++i) {
        if (i == 0) {
            QThread::msleep(quint64(std::max<qint64>(0, startAt - QDateTime::currentMSecsSinceEpoch())));
            first = QDateTime::currentMSecsSinceEpoch();
        }
        const Document d = TestSupport::stagedReceipt(*c, b, rng, kLines, 10);  // paid 10 now, a fee of 5 staged
        const Db::Traffic before = Db::traffic();
        QElapsedTimer t;
        t.start();
        Document saved = d;
        const PostResult r = saveInTransaction(kPurchaseReceipt, saved, SaveMode::Add);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (!r.ok()) {
            std::fprintf(stderr, "workstation %d: %s\n", n, qPrintable(r.message));
            return 1;
        }
        if (i < 0) continue;
        trips += Db::traffic().roundTrips - before.roundTrips;
        statements += Db::traffic().statements - before.statements;
        std::printf("%.3f\n", ms);
    }
    std::printf("traffic %llu %llu\n", static_cast<unsigned long long>(trips),
                static_cast<unsigned long long>(statements));
    std::printf("span %lld %lld\n", first, QDateTime::currentMSecsSinceEpoch());
    return 0;
}

struct Round {
    double perSecond = 0, p95 = 0, tripsPerSave = 0, statementsPerSave = 0;
    QByteArray steal;  // what the host took of the processors meanwhile
};

// `processes` workstations at once, each saving `count` receipts; perSecond 0 when one failed.
Round runRound(const QString& appDir, int processes, int count, int round)
{
    std::vector<std::unique_ptr<QProcess>> ps;
    // All start saving together, once every one has started and warmed up.
    const qint64 startAt = QDateTime::currentMSecsSinceEpoch() + 2000 + 200 * processes;
    const BenchKit::HostSteal steal;
    for (int i = 0; i < processes; ++i)
        ps.push_back(BenchKit::startFresh({"--save", appDir, QString::number(round), QString::number(i),
                                           QString::number(count), QString::number(startAt)}));
    bool ok = true;
    for (auto& p : ps)
        ok = p->waitForFinished(-1) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0 && ok;
    Round out;
    out.steal = steal.note();
    if (!ok) return out;
    std::vector<double> saves;
    quint64 trips = 0, statements = 0;
    qint64 first = std::numeric_limits<qint64>::max(), last = 0;
    for (auto& p : ps)
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            if (line.startsWith("span ")) {
                first = std::min(first, line.split(' ').value(1).toLongLong());
                last = std::max(last, line.split(' ').value(2).toLongLong());
            } else if (line.startsWith("traffic ")) {
                trips += line.split(' ').value(1).toULongLong();
                statements += line.split(' ').value(2).toULongLong();
            } else if (!line.isEmpty()) {
                saves.push_back(line.toDouble());
            }
        }
    std::sort(saves.begin(), saves.end());
    // From the first save's start to the last one's end: the saves of all together, not the programs' start.
    out.perSecond = double(saves.size()) / (double(std::max<qint64>(1, last - first)) / 1000);
    out.p95 = saves.empty() ? 0 : saves[std::min(saves.size() - 1, size_t(std::ceil(saves.size() * 0.95)) - 1)];
    out.tripsPerSave = double(trips) / double(std::max<size_t>(1, saves.size()));
    out.statementsPerSave = double(statements) / double(std::max<size_t>(1, saves.size()));
    return out;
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
    // The rounds' receipts are those of the first supplier; their fees are paid from the cash account.
    const QVariantList gys{c.scalar("SELECT id FROM wldwb WHERE dwbh = 'GYS0001'")};
    differ("supplier's balance", num("SELECT qkje FROM wldwb WHERE dwbh = 'GYS0001'"),
           num("SELECT coalesce(sum(qkje), 0) FROM cgb WHERE dwid = ?", gys), 1e-6);
    differ("bank", num("SELECT yhye FROM yhzhb WHERE yhbh = 'YH0002'"),
           1e9 - num("SELECT coalesce(sum(sfje), 0) FROM cgb WHERE dwid = ?", gys), 1e-6);
    differ("cash", num("SELECT yhye FROM yhzhb WHERE id = 1"),
           cashBefore + num("SELECT coalesce(sum(hjje), 0) FROM qtszb WHERE sys = 1 AND yhzhid = 1"), 1e-6);
    differ("settlement vouchers", num("SELECT count(*) FROM fkb WHERE sys = 1 AND dwid = ?", gys),
           num("SELECT count(*) FROM cgb WHERE sfje <> 0 AND dwid = ?", gys), 0);
    // Each day's serials of a series run 1, 2, 3 ... without a gap or a repeat.
    for (const char* table : {"cgb", "fkb", "qtszb"}) {
        std::map<QString, std::vector<int>> days;
        static const QRegularExpression full(QStringLiteral("^[A-Z]+-(\\d{4}-\\d{4})-(\\d{5,})$"));
        for (RecordsetPtr rs = c.query(QStringLiteral("SELECT djh FROM %1").arg(QLatin1String(table)));
             rs && !rs->eof(); rs->moveNext()) {
            const QRegularExpressionMatch m = full.match(rs->str(0));
            if (m.hasMatch()) days[m.captured(1)].push_back(m.captured(2).toInt());
        }
        for (auto& [day, serials] : days) {
            std::sort(serials.begin(), serials.end());
            for (size_t i = 0; i < serials.size(); ++i)
                if (serials[i] != int(i) + 1) {
                    faults << QStringLiteral("%1 numbers of %2: serial %3 where %4 belongs")
                                  .arg(QLatin1String(table), day)
                                  .arg(serials[i])
                                  .arg(i + 1);
                    break;
                }
        }
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // "--save DIR ROUND N COUNT" is one workstation.
    if (argc == 7 && QByteArray(argv[1]) == "--save")
        return workstation(QString::fromLocal8Bit(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]),
                           QByteArray(argv[6]).toLongLong());
    const int count = argc > 1 ? std::max(10, atoi(argv[1])) : 100;  // saves per workstation and round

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
    std::printf(
        "receipts of %d lines, goods of each workstation's own, paid in part, with a fee (wall clock; each workstation "
        "warmed up by %d saves, all starting together)\n",
        kLines, kWarmUp);
    double one = 0;
    bool met = true;
    for (const int n : {1, 2, 4, 8}) {
        const Round r = runRound(dir.path(), n, count, n);
        if (r.perSecond == 0) {
            std::fprintf(stderr, "a workstation failed\n");
            return 1;
        }
        if (n == 1) one = r.perSecond;
        const double scale = r.perSecond / one;
        std::printf(
            "%d workstation%s: %.1f saves/s (%.2f times one), 95th percentile of a save %.1f ms, %.1f round trips "
            "and %.0f statements a save",
            n, n == 1 ? "" : "s", r.perSecond, scale, r.p95, r.tripsPerSave, r.statementsPerSave);
        if (n == kMostWorkstations) {
            const bool ok = scale >= kScaleGoal && r.p95 < kP95GoalMs;
            met = met && ok;
            std::printf(" (goal: at least %.0f times one, 95th percentile under %.0f ms, %s)", kScaleGoal, kP95GoalMs,
                        BenchKit::verdict(ok));
        }
        std::printf("%s\n", r.steal.constData());
        std::fflush(stdout);
    }
    ConnectionPtr c = Connection::open(ConnStr_Main());
    const QStringList faults = balanceFaults(*c, cashBefore);
    std::printf(
        "afterwards %d receipts stored; every balance equals the committed receipts, every number series unique and "
        "without gaps: %s\n",
        int(c->scalar("SELECT count(*) FROM cgb WHERE ywrq >= ?", {kDay.toString(Qt::ISODate)}).toLongLong()),
        faults.isEmpty() ? "yes" : "NO");
    for (const QString& f : faults) std::printf("  %s\n", qPrintable(f));
    c.reset();
    Connection::closeIdle();
    TestSupport::dropDataFolder();
    std::fflush(stdout);
    return faults.isEmpty() && met ? 0 : 2;
}
