#pragma once
// A report window timed from its query button to the painted grid, beside its own statement run straight through
// the engine's C API: the report's ms and the ratio to the bare statement, against the goals of the caller.
#include <QVariantList>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "benchkit.h"
#include "platform/flexgrid.h"
#include "rawengine.h"

namespace BenchKit {
class RawStatement : public RawEngine {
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

// Three rounds of a fresh window set up by `set` (its filters and period); the medians printed.
template <class T>
void measureReport(const char* what, RawStatement& raw, const std::function<void(T*)>& set, double goalMs,
                   double goalRatio)
{
    std::vector<double> report, bare;
    int rows = 0;
    for (int round = 0; round < 3; ++round) {
        auto* f = new T;
        f->resize(1200, 800);
        f->show();
        set(f);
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
    std::printf(
        "%s: %.0f ms (%d rows), bare statement %.0f ms, ratio %.1f (goal: under %.0f ms, %s; ratio at most "
        "%.0f, %s)\n",
        what, ms, rows, median(bare), ratio, goalMs, verdict(ms < goalMs), goalRatio, verdict(ratio <= goalRatio));
}
}  // namespace BenchKit
