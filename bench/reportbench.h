#pragma once
// What the report benchmarks share: a report window timed from its query button to the painted grid, beside its
// own statement run straight through the engine's C API (goals: under 1 s, at most twice the bare statement, a
// sliced window no slower than its whole statement, under 200 MB).
#include <malloc.h>
#include <QDate>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "benchgoods.h"
#include "benchkit.h"
#include "core/context.h"
#include "platform/flexgrid.h"
#include "rawengine.h"
#include "support/fixture.h"

namespace BenchKit {
// Opened as a report window's statement is, a large read.
class ReportRaw : public RawEngine {
public:
    ReportRaw() : RawEngine(Connection::Reads::Large) {}
    // The statement run to its end, every cell read as text, in ms (processor time here, wall time on the server);
    // `wallMs` the wall clock's on both.
    double queryMs(const QString& sql, const QVariantList& params, double* wallMs = nullptr)
    {
        const Timer t;
        if (!runList(sql.toStdString(), params)) std::fprintf(stderr, "bare statement: %s\n", qPrintable(error()));
        const int n = columns();
        while (next())
            for (int c = 0; c < n; ++c) str(c);
        if (wallMs) *wallMs = t.wallMs();
        return t.ms();
    }
};

// The most this process's memory has grown above what it held at start() or restart(), in MB: the kernel's mark of
// the most it held (VmHWM), set back to what it holds now (/proc/self/clear_refs "5"). The heap's free pages are
// given back first, so that memory the window takes again after an earlier one freed it counts.
class PeakGrowth {
public:
    PeakGrowth() { restart(); }
    void restart()
    {
        malloc_trim(0);
        QFile f(QStringLiteral("/proc/self/clear_refs"));
        m_reset = f.open(QIODevice::WriteOnly) && f.write("5") == 1;
        f.close();
        m_base = memoryMB("VmRSS");
    }
    double mb() const { return memoryMB("VmHWM") - m_base; }
    bool known() const { return m_reset && m_base >= 0; }

private:
    double m_base = 0;
    bool m_reset = false;
};

// Three rounds of a new window of T made ready by `prepare` (and painted, when that shows it), timed from `query` to
// the painted grid, beside the window's own statement run bare; the medians printed under `what`. A window reads its
// statement on a thread of its own while it fills the grid, so its time is the wall clock's on both engines: the
// process's processor time, printed beside it on the files, adds the two threads' overlapping work. Goals: every round
// under 1 s; at most twice the bare statement; a window read in slices no slower in any round than its whole statement run once on one
// connection just after it (wall clock against wall clock); the process's memory grown by less than 200 MB while the
// window is made, queried and painted (on the server the server's own memory is not the process's and is not counted).
template <class T>
void measureWindow(const QString& what, ReportRaw& raw, const std::function<void(T*)>& prepare,
                   const std::function<void(T*)>& query)
{
    // Beside a statement of a few ms the ratio measures the window's fixed cost (wait panel, painting), not the query.
    constexpr double kGoalMs = 1000, kGoalRatio = 2, kRatioFloorMs = 20, kGoalMB = 200;
    std::vector<double> report, processor, bare, bareWall;
    int rows = 0, slices = 1;
    double peakMB = 0;
    bool memoryKnown = true;
    for (int round = 0; round < 3; ++round) {
        PeakGrowth memory;
        memoryKnown = memoryKnown && memory.known();
        auto* f = new T;
        f->resize(1200, 800);
        prepare(f);
        // A window made ready shown is on screen, painted, before its query is asked for, as the user sees it.
        if (f->isVisible()) QCoreApplication::processEvents();
        const Timer t;
        query(f);
        f->show();
        settle(*f->VSFlexGrid1, t);
        report.push_back(t.wallMs());
        processor.push_back(t.cpuMs());
        peakMB = std::max(peakMB, memory.mb());
        rows = f->VSFlexGrid1->Rows() - 1;
        slices = std::max(slices, f->slicesRead());
        QVariantList params;
        const QString sql = f->kind().statement(*f, &params);
        double wall = 0;
        bare.push_back(raw.queryMs(sql, params, &wall));
        bareWall.push_back(wall);
        delete f;
    }
    // Every round is judged: the slowest, not the median, against the goal.
    const double ms = median(report), slowest = *std::max_element(report.begin(), report.end());
    const double ratio = ms / std::max(1.0, median(bare));
    const bool judged = median(bare) >= kRatioFloorMs;
    const QString cpu = onServer() ? QString() : QStringLiteral(" (processor %1 ms)").arg(median(processor), 0, 'f', 0);
    // Each round against the whole statement run just after it, the two as cold or warm as each other.
    int slowerRounds = 0;
    for (size_t i = 0; i < report.size(); ++i) slowerRounds += report[i] > bareWall[i];
    const QString sliced = slices <= 1 ? QStringLiteral("read whole")
                                       : QStringLiteral("read in %1 slices, whole statement %2 ms: %3")
                                             .arg(slices)
                                             .arg(median(bareWall), 0, 'f', 0)
                                             .arg(verdict(slowerRounds == 0));
    const QString memory = memoryKnown
                               ? QStringLiteral("%1 MB, %2").arg(peakMB, 0, 'f', 0).arg(verdict(peakMB < kGoalMB))
                               : QStringLiteral("not known");
    std::printf(
        "%s: %.0f ms%s (%d rows), slowest of %zu rounds %.0f ms, bare statement %.0f ms, ratio %.1f (goal: every round "
        "under %.0f ms, %s; ratio at most %.0f, %s; %s); memory grown at most %s (goal: under %.0f MB%s)\n",
        qPrintable(what), ms, qPrintable(cpu), rows, report.size(), slowest, median(bare), ratio, kGoalMs,
        verdict(slowest < kGoalMs), kGoalRatio, judged ? verdict(ratio <= kGoalRatio) : "not judged below 20 ms",
        qPrintable(sliced), qPrintable(memory), kGoalMB, onServer() ? ", the server's own not counted" : "");
    std::fflush(stdout);
}

// A shown window of T with its filters set, timed from its query button.
template <class T>
void measureReport(const QString& what, ReportRaw& raw, const std::function<void(T*)>& filters)
{
    measureWindow<T>(
        what, raw,
        [&](T* f) {
            f->show();
            filters(f);
        },
        [](T* f) { f->cmdcx_Click(); });
}
// A report over a period, from its query button.
template <class T>
void measurePeriod(const QString& what, ReportRaw& raw, const QDate& from, const QDate& to)
{
    measureReport<T>(what, raw, [&](T* f) {
        f->dtpqsrq->setDate(from);
        f->dtpjzrq->setDate(to);
    });
}

// A report over a period and a warehouse (0: every warehouse), from its query button.
template <class T>
void measureWarehousePeriod(const QString& what, ReportRaw& raw, qint64 ck, const QDate& from, const QDate& to)
{
    measureReport<T>(what, raw, [&](T* f) {
        f->cbockmc->setCurrentIndex(f->cbockmc->findData(ck));
        f->dtpqsrq->setDate(from);
        f->dtpjzrq->setDate(to);
    });
}

// A data folder in `dir` with `goods` goods items and the year `makeYear` writes, logged in on its last day with two
// decimals; false, said on stderr, when it cannot be made.
inline bool makeReportYear(const QTemporaryDir& dir, int goods, const std::function<bool()>& makeYear)
{
    TestSupport::makeDataFolder(dir.path());
    TestSupport::loginAsAdmin(QDate(2024, 12, 31));
    lc::xsws = 2;
    lc::jews = 2;
    // Made at once, as an import or a restore would: the statistics brought up to date after it.
    if (makeGoods(goods) && makeYear() && Db::refreshStatistics(ConnStr_Main())) return true;
    std::fprintf(stderr, "cannot make the year\n");
    return false;
}
}  // namespace BenchKit
