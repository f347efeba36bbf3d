#pragma once
// What the report benchmarks share: a report window timed from its query button to the painted grid, beside its
// own statement run straight through the engine's C API (goal: under 1 s, at most 3 times the bare statement).
#include <QDate>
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
class ReportRaw : public RawEngine {
public:
    // The statement run to its end, every cell read as text, in ms (processor time here, wall time on the server).
    double queryMs(const QString& sql, const QVariantList& params)
    {
        const Timer t;
        if (!runList(sql.toStdString(), params)) std::fprintf(stderr, "bare statement: %s\n", qPrintable(error()));
        const int n = columns();
        while (next())
            for (int c = 0; c < n; ++c) str(c);
        return t.ms();
    }
};

// Three rounds of a new window of T made ready by `prepare`, timed from `query` to the painted grid, beside the
// window's own statement run bare; the medians printed under `what`. A window reads its statement on a thread of
// its own while it fills the grid, so its time is the wall clock's on both engines: the process's processor time,
// printed beside it on the files, adds the two threads' overlapping work.
template <class T>
void measureWindow(const QString& what, ReportRaw& raw, const std::function<void(T*)>& prepare,
                   const std::function<void(T*)>& query)
{
    // Beside a statement of a few ms the ratio measures the window's fixed cost (wait panel, painting), not the query.
    constexpr double kGoalMs = 1000, kGoalRatio = 3, kRatioFloorMs = 20;
    std::vector<double> report, processor, bare;
    int rows = 0;
    for (int round = 0; round < 3; ++round) {
        auto* f = new T;
        f->resize(1200, 800);
        prepare(f);
        const Timer t;
        query(f);
        f->show();
        settle(*f->VSFlexGrid1, t);
        report.push_back(t.wallMs());
        processor.push_back(t.cpuMs());
        rows = f->VSFlexGrid1->Rows() - 1;
        QVariantList params;
        const QString sql = f->kind().statement(*f, &params);
        bare.push_back(raw.queryMs(sql, params));
        delete f;
    }
    // Every round is judged: the slowest, not the median, against the goal.
    const double ms = median(report), slowest = *std::max_element(report.begin(), report.end());
    const double ratio = ms / std::max(1.0, median(bare));
    const bool judged = median(bare) >= kRatioFloorMs;
    const QString cpu = onServer() ? QString() : QStringLiteral(" (processor %1 ms)").arg(median(processor), 0, 'f', 0);
    std::printf(
        "%s: %.0f ms%s (%d rows), slowest of %zu rounds %.0f ms, bare statement %.0f ms, ratio %.1f (goal: every round "
        "under %.0f ms, %s; ratio at most %.0f, %s)\n",
        qPrintable(what), ms, qPrintable(cpu), rows, report.size(), slowest, median(bare), ratio, kGoalMs,
        verdict(slowest < kGoalMs), kGoalRatio, judged ? verdict(ratio <= kGoalRatio) : "not judged below 20 ms");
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
