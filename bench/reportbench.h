#pragma once
// A report window of the family timed from its query button to the painted grid, beside the same statement run
// straight through the engine's C API.
#include <QDate>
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

// Three rounds on a new window each, the period set and then `prepare` (its other filters); prints the medians
// against the goals.
template <class T>
void measureReport(const char* what, ReportRaw& raw, const QDate& from, const QDate& to, double goalMs,
                   double goalRatio, const std::function<void(T*)>& prepare = {})
{
    std::vector<double> report, bare;
    int rows = 0;
    for (int round = 0; round < 3; ++round) {
        auto* f = new T;
        f->resize(1200, 800);
        f->show();
        f->dtpqsrq->setDate(from);
        f->dtpjzrq->setDate(to);
        if (prepare) prepare(f);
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
