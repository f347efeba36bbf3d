// Fills a shown grid with 100,000 rows of 10 columns, cell by cell and through appendRows, and prints the ms.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "benchkit.h"
#include "platform/flexgrid.h"

namespace {
constexpr int kRows = 100000;
constexpr int kCols = 10;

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

    for (int round = 0; round < 3; ++round) {
        FlexGrid a;
        a.setCols(kCols);
        a.resize(1000, 700);
        a.show();
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        a.setRows(kRows + 1);
        for (int r = 0; r < kRows; ++r) {
            const QStringList& row = texts[size_t(r)];
            for (int c = 0; c < kCols; ++c) a.setTextMatrix(r + 1, c, row.at(c));
        }
        const qint64 cellByCell = BenchKit::settle(a, t);

        FlexGrid b;
        b.setCols(kCols);
        b.resize(1000, 700);
        b.show();
        QCoreApplication::processEvents();
        t.restart();
        b.appendRows(texts);
        const qint64 appended = BenchKit::settle(b, t);

        t.restart();
        b.Sort(1, false);
        const qint64 sorted = BenchKit::settle(b, t);

        std::printf(
            "round %d: setRows+setTextMatrix %lld ms, appendRows %lld ms, sort by column 1 %lld ms "
            "(%d rows x %d columns)\n",
            round + 1, static_cast<long long>(cellByCell), static_cast<long long>(appended),
            static_cast<long long>(sorted), kRows, kCols);
    }
    return 0;
}
