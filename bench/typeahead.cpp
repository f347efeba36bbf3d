// The goods type-ahead of the receipt's line editor over 100,000 goods: texts typed a character at a time (the
// list filled and painted after each), Down in the empty box (the whole catalogue), and a burst of keystrokes
// that arrive before the program can answer; then the whole search for a text found nowhere. Goal: every
// keystroke answered in under 50 ms.
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "benchgoods.h"
#include "benchkit.h"
#include "common/grid.h"
#include "core/context.h"
#include "editors/lineeditor.h"
#include "platform/flexgrid.h"
#include "support/fixture.h"

namespace {
constexpr int kGoods = 100000;
constexpr double kGoalMs = 50;

struct Typed {
    const char* text;
    const char* what;
};
// Initials, names, codes, a text found nowhere (the whole table is looked through), and the wildcards, which
// match only themselves.
const Typed kTexts[] = {
    {"bxgls", "initials"},     {"不锈钢螺丝M99", "name"}, {"SP09999", "code, the last goods"},
    {"zzzq", "found nowhere"}, {"%_", "wildcards"},       {"m5", "many matches"},
};
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TestSupport::makeDataFolder(dir.path());
    TestSupport::loginAsAdmin(QDate(2026, 12, 16));
    if (!BenchKit::makeGoods(kGoods)) {
        std::fprintf(stderr, "cannot make the catalogue\n");
        return 1;
    }
    FlexGrid doc;
    Grid_Init(&doc, 1, 12);
    PriceLineEditor e(kReceiptLineEditor, &doc);
    e.Editbz = QStringLiteral("Add");
    e.Form_Load();
    e.show();
    QCoreApplication::processEvents();
    FlexGrid* list = e.VSFlexGrid1;

    std::vector<double> all;
    for (int round = 1; round <= 3; ++round) {
        std::printf("round %d:", round);
        for (const Typed& t : kTexts) {
            const QString text = QString::fromUtf8(t.text);
            double worst = 0;
            for (int n = 1; n <= text.size(); ++n) {
                const BenchKit::Timer timer;
                e.txtspmc->setText(text.left(n));
                const double ms = BenchKit::settle(*list, timer);
                worst = std::max(worst, ms);
                all.push_back(ms);
            }
            for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();  // the search's further steps
            std::printf(" %s (%s) %.0f ms at the most, %d rows found;", t.text, t.what, worst, list->Rows() - 1);
            e.txtspmc->clear();
            QCoreApplication::processEvents();
        }
        BenchKit::Timer timer;
        QTest::keyClick(e.txtspmc, Qt::Key_Down);
        const double down = BenchKit::settle(*list, timer);
        all.push_back(down);
        std::printf(" Down in the empty box %.0f ms\n", down);

        // Six keystrokes that arrive together, then the answer.
        timer.restart();
        const QString burst = QStringLiteral("SP0123");
        for (int n = 1; n <= burst.size(); ++n) e.txtspmc->setText(burst.left(n));
        const double together = BenchKit::settle(*list, timer);
        std::printf("  six keystrokes at once answered in %.0f ms (%d rows shown)\n", together, list->Rows() - 1);
        e.txtspmc->clear();
        QCoreApplication::processEvents();
    }
    // A text found nowhere, looked through to the last goods in steps, keys answered between them: the steps'
    // time together.
    std::vector<double> through;
    for (int round = 1; round <= 3; ++round) {
        const BenchKit::Timer timer;
        e.txtspmc->setText(QStringLiteral("zzzq"));
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        through.push_back(BenchKit::settle(*list, timer));
        e.txtspmc->clear();
        QCoreApplication::processEvents();
    }
    std::printf("a text found nowhere looked through all %d goods in %.0f ms of steps\n", kGoods,
                BenchKit::median(through));

    const double worst = *std::max_element(all.begin(), all.end());
    std::printf("per keystroke: median %.1f ms, %.1f ms at the most (goal: every keystroke under %.0f ms, %s)\n",
                BenchKit::median(all), worst, kGoalMs, BenchKit::verdict(worst < kGoalMs));
    return BenchKit::status();
}
