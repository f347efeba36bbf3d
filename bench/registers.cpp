// The purchase receipt register over 100,000 stored receipts of one year, and the purchase order register over
// 100,000 orders: the window opening on the current month, then "全部" (the whole year), and the same year as a
// date range. Goal: the whole year under 1 s.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/flexgrid.h"
#include "purchasing/cgregisters.h"
#include "support/fixture.h"

namespace {
constexpr int kReceipts = 100000;

bool makeReceipts()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c || !c->begin()) return false;
    if (!c->exec("INSERT INTO ckglb (id, ckbh, ckmc) VALUES (1, 'CK0001', '一号库')") ||
        !c->exec("INSERT INTO ygxxb (id, ygbh, ygmc) VALUES (1, 'YG0001', '张三')"))
        return false;
    for (int s = 1; s <= 50; ++s)
        if (!c->exec("INSERT INTO wldwb (id, dwlx, dwbh, dwmc) VALUES (?, 1, ?, ?)",
                     {s + 10, QStringLiteral("GYS%1").arg(s), QStringLiteral("供应商%1").arg(s)}))
            return false;
    for (int i = 0; i < kReceipts; ++i) {
        const QDate d = QDate(2024, 1, 1).addDays(qint64(i) * 366 / kReceipts);  // entered day by day
        const QString day = d.toString("yyyy-MMdd"), n = QStringLiteral("%1").arg(i, 5, 10, QChar('0'));
        const QString djh = QStringLiteral("CGRK-%1-%2").arg(day, n), dh = QStringLiteral("CGDH-%1-%2").arg(day, n);
        const double je = 100 + i % 977 * 1.25;
        if (!c->exec("INSERT INTO cgb (djh, autodjh, djlx, dwid, ywrq, jbrid, zdr, yhzhid, ckid, hjje, yhhje, sfje, "
                     "qkje, fjfy, bz) VALUES (?, ?, 0, ?, ?, 1, '系统管理员', 1, 1, ?, ?, 0, ?, 0, '备注')",
                     {djh, djh, 11 + i % 50, d, je, je, je}) ||
            !c->exec("INSERT INTO dhb (djh, autodjh, djlx, dwid, ywrq, jbrid, zdr, lxr, jhdz, hjje, bz) VALUES (?, ?, "
                     "0, ?, ?, 1, '系统管理员', '王经理', '上海路1号', ?, '备注')",
                     {dh, dh, 11 + i % 50, d, je}))
            return false;
    }
    return c->commit();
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
    if (!makeReceipts()) {
        std::fprintf(stderr, "cannot make the receipts\n");
        return 1;
    }
    for (int round = 1; round <= 3; ++round) {
        BenchKit::registerRound<frmjxcgl_cgrkgl>("receipt register", round);
        BenchKit::registerRound<frmjxcgl_cgdhgl>("order register", round);
    }
    return 0;
}
