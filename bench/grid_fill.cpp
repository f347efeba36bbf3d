// Fills a shown grid with 100,000 rows of 10 columns, cell by cell and through appendRows, and sorts it.
// Goals: the fill through appendRows and the sort under 500 ms each, the fill cell by cell under 1 s.
#include <QApplication>
#include <cstdio>

#include "benchkit.h"
#include "platform/flexgrid.h"

namespace {
constexpr int kRows = 100000;
constexpr int kCols = 10;
constexpr double kAppendGoalMs = 500, kSortGoalMs = 500, kCellGoalMs = 1000;

std::vector<QStringList> makeTexts()
{
    std::vector<QStringList> rows;
    rows.reserve(kRows);
    for (int r = 0; r < kRows; ++r) {
        QStringList cells;
        cells.reserve(kCols);
        cells << QString::number(r + 1);
        for (int c = 1; c < kCols; ++c) cells << QStringLiteral("%1.%2").arg(r * 7 + c).arg(c, 2, 10, QLatin1Char('0'));
        rows.push_back(cells);
    }
    return rows;
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<QStringList> texts = makeTexts();

    std::vector<double> cells, appends, sorts;
    for (int round = 0; round < 3; ++round) {
        FlexGrid a;
        a.setCols(kCols);
        a.resize(1000, 700);
        a.show();
        QCoreApplication::processEvents();
        BenchKit::CpuTimer t;
        a.setRows(kRows + 1);
        for (int r = 0; r < kRows; ++r) {
            const QStringList& row = texts[size_t(r)];
            for (int c = 0; c < kCols; ++c) a.setTextMatrix(r + 1, c, row.at(c));
        }
        const double cellByCell = BenchKit::settle(a, t);

        FlexGrid b;
        b.setCols(kCols);
        b.resize(1000, 700);
        b.show();
        QCoreApplication::processEvents();
        t.restart();
        b.appendRows(texts);
        const double appended = BenchKit::settle(b, t);

        t.restart();
        b.Sort(1, false);
        const double sorted = BenchKit::settle(b, t);
        cells.push_back(cellByCell);
        appends.push_back(appended);
        sorts.push_back(sorted);
        std::printf(
            "round %d: setRows+setTextMatrix %.0f ms, appendRows %.0f ms, sort by column 1 %.0f ms "
            "(%d rows x %d columns)\n",
            round + 1, cellByCell, appended, sorted, kRows, kCols);
    }
    const double cell = BenchKit::median(cells), append = BenchKit::median(appends), sort = BenchKit::median(sorts);
    std::printf(
        "appendRows %.0f ms (goal: under %.0f ms, %s), sort %.0f ms (goal: under %.0f ms, %s), cell by cell "
        "%.0f ms (goal: under %.0f ms, %s)\n",
        append, kAppendGoalMs, BenchKit::verdict(append < kAppendGoalMs), sort, kSortGoalMs,
        BenchKit::verdict(sort < kSortGoalMs), cell, kCellGoalMs, BenchKit::verdict(cell < kCellGoalMs));
    return BenchKit::status();
}
