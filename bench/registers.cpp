// The purchase receipt register over 100,000 stored receipts of one year, on the engine the tests run on (the
// server under JXC_TEST_ENGINE=postgresql and tools/pgserver.sh). In a fresh process: the window opening on the
// current month, then "全部" (the whole year), with the memory it holds; then, in one process, the year again and the
// same year as a date range. Goals: the whole year in a fresh process under 0.7 s on the embedded engine, under 1 s on
// the server, in every round; the rows streamed to the grid, so that the process at its peak holds no copy of the
// result beside the grid. Then the purchase order register over 100,000 orders, in one process: the current month,
// the whole year and the year as a date range, the year under 1 s, and at most ten times as long as a tenth of it.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/apppaths.h"
#include "platform/flexgrid.h"
#include "purchasing/cgregisters.h"
#include "support/fixture.h"

namespace {
constexpr int kReceipts = 100000;

bool makeReceipts()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c || !c->begin()) return false;
    if (!c->exec("INSERT INTO ckglb (id, ckbh, ckmc) VALUES (1, 'CK0001', '一号库')") ||
        !c->exec("INSERT INTO ygxxb (id, ygbh, ygmc) VALUES (1, 'YG0001', '张三')"))
        return false;
    for (int s = 1; s <= 50; ++s)
        if (!c->exec("INSERT INTO wldwb (id, dwlx, dwbh, dwmc) VALUES (?, 1, ?, ?)",
                     {s + 10, QStringLiteral("GYS%1").arg(s), QStringLiteral("供应商%1").arg(s)}))
            return false;
    for (int i = 0; i < kReceipts; ++i) {
        const QDate d = QDate(2024, 1, 1).addDays(qint64(i) * 366 / kReceipts);  // entered day by day
        const QString day = d.toString("yyyy-MMdd"), n = QStringLiteral("%1").arg(i, 5, 10, QChar('0'));
        const QString djh = QStringLiteral("CGRK-%1-%2").arg(day, n), dh = QStringLiteral("CGDH-%1-%2").arg(day, n);
        const double je = 100 + i % 977 * 1.25;
        if (!c->exec("INSERT INTO cgb (djh, autodjh, djlx, dwid, ywrq, jbrid, zdr, yhzhid, ckid, hjje, yhhje, sfje, "
                     "qkje, fjfy, bz) VALUES (?, ?, 0, ?, ?, 1, '系统管理员', 1, 1, ?, ?, 0, ?, 0, '备注')",
                     {djh, djh, 11 + i % 50, d, je, je, je}) ||
            !c->exec("INSERT INTO dhb (djh, autodjh, djlx, dwid, ywrq, jbrid, zdr, lxr, jhdz, hjje, bz) VALUES (?, ?, "
                     "0, ?, ?, 1, '系统管理员', '王经理', '上海路1号', ?, '备注')",
                     {dh, dh, 11 + i % 50, d, je}))
            return false;
    }
    return c->commit();
}

void login()
{
    TestSupport::loginAsAdmin(QDate(2024, 6, 15));
    lc::jews = 2;
}

// The fresh process: logs in on the data folder made by the parent and opens the register once.
int openOnce(const QString& appDir)
{
    AppPaths::setAppDir(appDir);
    DbKey::reset();
    login();
    Connection::open(ConnStr_Main());  // as the login does: the database key is derived once per process
    const double before = BenchKit::memoryMB("VmRSS");
    const BenchKit::RegisterTimes t = BenchKit::timeRegister<frmjxcgl_cgrkgl>(false);
    std::printf("%.0f %d %.0f %d %.1f %.1f %.1f\n", t.month, t.monthRows, t.year, t.yearRows, before, t.heldMB,
                BenchKit::memoryMB("VmHWM"));
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // "--open DIR" is the fresh process; "--make DIR" only makes the data folder there (for a profiler).
    if (argc == 3 && QByteArray(argv[1]) == "--open") return openOnce(QString::fromLocal8Bit(argv[2]));
    const bool makeOnly = argc == 3 && QByteArray(argv[1]) == "--make";

    QTemporaryDir dir(makeOnly ? QString::fromLocal8Bit(argv[2]) + "/XXXXXX" : QString());
    dir.setAutoRemove(!makeOnly);
    TestSupport::makeDataFolder(dir.path());
    login();
    if (!makeReceipts()) {
        std::fprintf(stderr, "cannot make the receipts\n");
        return 1;
    }
    // A bulk load, after which the statistics are brought up to date as after an import.
    Db::refreshStatistics(ConnStr_Main());
    if (makeOnly) {
        std::printf("%s\n", qPrintable(dir.path()));
        return 0;
    }
    Connection::closeIdle();
    // Every round is judged. The rows come to the grid as they are read, so the process never holds a second copy
    // of them: at its peak it holds little more than with the year shown.
    const double goal = BenchKit::onServer() ? 1000 : 700, kPeakGoal = 1.25;
    bool met = true;
    for (int round = 1; round <= 3; ++round) {
        const QList<QByteArray> f = BenchKit::runFresh({"--open", dir.path()}).trimmed().split(' ');
        if (f.size() != 7) {
            std::fprintf(stderr, "the fresh process failed\n");
            return 1;
        }
        const double year = f[2].toDouble(), before = f[4].toDouble(), held = f[5].toDouble(), peak = f[6].toDouble();
        const bool ok = year < goal && peak - before <= kPeakGoal * (held - before);
        met = met && ok;
        std::printf(
            "fresh process %d on %s: opened on the current month in %s ms (%s rows), the whole year in %.0f ms (%s "
            "rows); %.0f MB held with the year shown, %.0f MB at the peak, %.0f MB before it opened (goal: the year "
            "under %.0f ms, the peak's growth at most %.2f times what the shown year holds, %s)\n",
            round, BenchKit::onServer() ? "PostgreSQL" : "SQLCipher", f[0].constData(), f[1].constData(), year,
            f[3].constData(), held, peak, before, goal, kPeakGoal, BenchKit::verdict(ok));
        std::fflush(stdout);
    }

    // A second opening in one process, for comparison: the first one has loaded what a process loads once.
    BenchKit::timeRegister<frmjxcgl_cgrkgl>(false);
    const BenchKit::RegisterTimes again = BenchKit::timeRegister<frmjxcgl_cgrkgl>(true);
    std::printf("opened again in one process: the whole year %.0f ms, as a date range %.0f ms (%d rows)\n", again.year,
                again.range, again.rangeRows);
    for (int round = 1; round <= 3; ++round)
        met = BenchKit::registerRound<frmjxcgl_cgdhgl>("order register", round) && met;
    TestSupport::dropDataFolder();
    return met ? 0 : 2;
}
