#pragma once
// What the report benchmarks share: a report window timed from its query button to the painted grid, beside its
// own statement run straight through the engine's C API (goal: under 1 s, at most 3 times the bare statement).
#include <QString>
#include <QVariantList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "benchkit.h"
#include "platform/flexgrid.h"
#include "rawengine.h"

namespace BenchKit {
class ReportRaw : public RawEngine {
public:
    // The statement run to its end, every cell read as text, in ms.
    double queryMs(const QString& sql, const QVariantList& params)
    {
        const CpuTimer t;
        if (!runList(sql.toStdString(), params)) std::fprintf(stderr, "bare statement: %s\n", qPrintable(error()));
        const int n = columns();
        while (next())
            for (int c = 0; c < n; ++c) str(c);
        return t.ms();
    }
};

// Three rounds of a new window of T with its filters set; the medians printed under `what`.
template <class T>
void measureReport(const QString& what, ReportRaw& raw, const std::function<void(T*)>& filters)
{
    constexpr double kGoalMs = 1000, kGoalRatio = 3;
    std::vector<double> report, bare;
    int rows = 0;
    for (int round = 0; round < 3; ++round) {
        auto* f = new T;
        f->resize(1200, 800);
        f->show();
        filters(f);
        const CpuTimer t;
        f->cmdcx_Click();
        report.push_back(settle(*f->VSFlexGrid1, t));
        rows = f->VSFlexGrid1->Rows() - 1;
        QVariantList params;
        const QString sql = f->kind().statement(*f, &params);
        bare.push_back(raw.queryMs(sql, params));
        delete f;
    }
    const double ms = median(report), ratio = ms / std::max(1.0, median(bare));
    std::printf("%s: %.0f ms (%d rows), bare statement %.0f ms, ratio %.1f (goal: under %.0f ms, %s; ratio at most "
                "%.0f, %s)\n",
                qPrintable(what), ms, rows, median(bare), ratio, kGoalMs, verdict(ms < kGoalMs), kGoalRatio,
                verdict(ratio <= kGoalRatio));
}
}  // namespace BenchKit
