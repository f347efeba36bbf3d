// The goods list over 100,000 goods in 100 categories: the window's first opening in a fresh process (until its
// grid has painted the rows) and the memory the process then holds; then, in one process, a fill of all goods
// through the fill method and through refresh on the root.
// Goals: the first opening under 1 s, under 150 MB held; a fill under 1 s.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "basedata/frmjbxx_spgl.h"
#include "benchgoods.h"
#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/apppaths.h"
#include "platform/flexgrid.h"
#include "support/fixture.h"

namespace {
constexpr int kGoods = 100000;
constexpr double kOpenGoalMs = 1000, kMemoryGoalMB = 150, kFillGoalMs = 1000;

// The fresh process: logs in on the data folder made by the parent and opens the list once.
int openOnce(const QString& appDir)
{
    AppPaths::setAppDir(appDir);
    DbKey::reset();
    TestSupport::loginAsAdmin(QDate(2026, 12, 16));
    Connection::open(ConnStr_Main());  // as the login does: the database key is derived once per process
    const BenchKit::Timer t;
    auto* list = new frmjbxx_spgl;
    list->resize(1200, 800);
    list->show();  // the first activation fills the grid with all goods
    const double ms = BenchKit::settle(*list->VSFlexGrid1, t);
    std::printf("%.0f %d %.1f %.1f\n", ms, list->VSFlexGrid1->Rows() - 1, BenchKit::memoryMB("VmRSS"),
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
    TestSupport::loginAsAdmin(QDate(2026, 12, 16));
    if (!BenchKit::makeGoods(kGoods)) {
        std::fprintf(stderr, "cannot make the catalogue\n");
        return 1;
    }
    if (makeOnly) {
        std::printf("%s\n", qPrintable(dir.path()));
        return 0;
    }
    Connection::closeIdle();
    std::vector<double> opens, held;
    for (int round = 1; round <= 3; ++round) {
        const QList<QByteArray> f = BenchKit::runFresh({"--open", dir.path()}).trimmed().split(' ');
        if (f.size() != 4) {
            std::fprintf(stderr, "the fresh process failed\n");
            return 1;
        }
        opens.push_back(f[0].toDouble());
        held.push_back(f[2].toDouble());
        std::printf("fresh process %d: the list of %s goods opened in %s ms, %s MB held (%s MB at the most)\n", round,
                    f[1].constData(), f[0].constData(), f[2].constData(), f[3].constData());
    }
    const double open = BenchKit::median(opens), mb = BenchKit::median(held);
    std::printf("first opening: %.0f ms (goal: under %.0f ms, %s), %.1f MB held (goal: under %.0f MB, %s)\n", open,
                kOpenGoalMs, BenchKit::verdict(open < kOpenGoalMs), mb, kMemoryGoalMB,
                BenchKit::verdict(mb < kMemoryGoalMB));

    std::vector<double> fills, refreshes;
    auto* list = new frmjbxx_spgl;
    list->resize(1200, 800);
    list->show();
    QCoreApplication::processEvents();
    for (int round = 1; round <= 3; ++round) {
        BenchKit::Timer t;
        list->zcx_spxxbsql_wgfz(frmjbxx_spgl::goodsQuery() + " ORDER BY lbkey");
        fills.push_back(BenchKit::settle(*list->VSFlexGrid1, t));
        t.restart();
        list->cmdsx_Click();
        refreshes.push_back(BenchKit::settle(*list->VSFlexGrid1, t));
    }
    const double fill = BenchKit::median(fills), refresh = BenchKit::median(refreshes);
    std::printf("fill of all %d goods: %.0f ms, refresh on the root %.0f ms (goal: under %.0f ms, %s)\n",
                list->VSFlexGrid1->Rows() - 1, fill, refresh, kFillGoalMs,
                BenchKit::verdict(fill < kFillGoalMs && refresh < kFillGoalMs));
    delete list;
    return BenchKit::status();
}
