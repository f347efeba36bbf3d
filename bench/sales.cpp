// The sales screens on a large data set: the delivery register over 100,000 deliveries of one year (the current
// month, "全部", the year as a date range; goals: the year both ways under 1 s, the range at most ten times as long as
// its tenth), and the goods drop-down of the delivery's line editor answering a keystroke over 100,000 goods (goal:
// under 50 ms). Every round is judged.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "editors/lineeditor.h"
#include "platform/flexgrid.h"
#include "sales/xsregisters.h"
#include "support/fixture.h"

namespace {
constexpr int kDeliveries = 100000;
constexpr int kGoods = 100000;

bool makeData()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c || !c->begin()) return false;
    if (!c->exec("INSERT INTO ckglb (id, ckbh, ckmc) VALUES (1, 'CK0001', '一号库')") ||
        !c->exec("INSERT INTO ygxxb (id, ygbh, ygmc) VALUES (1, 'YG0001', '张三')"))
        return false;
    for (int s = 1; s <= 50; ++s)
        if (!c->exec("INSERT INTO wldwb (id, dwlx, dwbh, dwmc) VALUES (?, 2, ?, ?)",
                     {s + 10, QStringLiteral("KH%1").arg(s), QStringLiteral("客户%1").arg(s)}))
            return false;
    for (int i = 0; i < kDeliveries; ++i) {
        const QDate d = QDate(2024, 1, 1).addDays(qint64(i) * 366 / kDeliveries);  // entered day by day
        const QString djh = QStringLiteral("XSCK-%1-%2").arg(d.toString("yyyy-MMdd")).arg(i, 5, 10, QChar('0'));
        const double je = 100 + i % 977 * 1.25;
        if (!c->exec("INSERT INTO xsb (djh, autodjh, djlx, dwid, ywrq, jbrid, zdr, yhzhid, ckid, hjje, yhhje, sfje, "
                     "qkje, fjfy, bz) VALUES (?, ?, 0, ?, ?, 1, '系统管理员', 1, 1, ?, ?, 0, ?, 0, '备注')",
                     {djh, djh, 11 + i % 50, d, je, je, je}))
            return false;
    }
    for (int i = 0; i < kGoods; ++i)
        if (!c->exec("INSERT INTO spxxb (spbh, spmc, pysz, spdw) VALUES (?, ?, ?, '个')",
                     {QStringLiteral("SP%1").arg(i, 6, 10, QChar('0')), QStringLiteral("商品%1").arg(i),
                      QStringLiteral("SP%1").arg(i)}))
            return false;
    return c->commit();
}

// Typing a code one key at a time into the line editor's goods box: each change searches and refills the list.
bool dropDownRound()
{
    FlexGrid grid;
    PriceLineEditor e(kDeliveryLineEditor, &grid);
    e.Editbz = "Add";
    e.Form_Load();
    e.show();
    constexpr double kGoalMs = 50;
    QString typed, line;
    double worst = 0;
    for (const QChar ch : QStringLiteral("SP01234")) {
        typed += ch;
        const BenchKit::Timer t;
        e.txtspmc->setText(typed);
        const double ms = BenchKit::settle(*e.VSFlexGrid1, t);
        worst = std::max(worst, ms);
        line += QStringLiteral("  \"%1\" %2 ms (%3 rows)").arg(typed).arg(ms, 0, 'f', 1).arg(e.VSFlexGrid1->Rows() - 1);
    }
    std::printf("goods drop-down over %d goods, one keystroke at a time:%s (goal: under %.0f ms, %s)\n", kGoods,
                qPrintable(line), kGoalMs, BenchKit::verdict(worst < kGoalMs));
    return worst < kGoalMs;
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TestSupport::makeDataFolder(dir.path());
    TestSupport::loginAsAdmin(QDate(2024, 6, 15));
    lc::jews = 2;
    if (!makeData() || !Db::refreshStatistics(ConnStr_Main())) {
        std::fprintf(stderr, "cannot make the data\n");
        return 1;
    }
    bool met = true;
    for (int round = 1; round <= 3; ++round)
        met = BenchKit::registerRound<frmjxcgl_xsckgl>("delivery register", round) && met;
    for (int round = 1; round <= 3; ++round) met = dropDownRound() && met;
    return met ? 0 : 2;
}
