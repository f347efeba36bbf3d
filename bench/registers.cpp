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
#include <functional>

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

// Opens the register three times: the current month, the whole year, the year as a date range.
void measure(const char* what, const std::function<DocRegister*()>& make)
{
    for (int round = 1; round <= 3; ++round) {
        DocRegister* r = make();
        r->resize(1200, 800);
        QElapsedTimer t;
        t.start();
        r->show();
        const qint64 month = BenchKit::settle(*r->VSFlexGrid1, t);
        const int monthRows = r->VSFlexGrid1->Rows() - 1;
        t.restart();
        r->cmbmonth->setCurrentIndex(12);  // 全部
        r->cmbmonth_Click();
        const qint64 year = BenchKit::settle(*r->VSFlexGrid1, t);
        const int yearRows = r->VSFlexGrid1->Rows() - 1;
        r->optqz->setChecked(true);
        r->opt_Click();
        r->dtpqsrq->setDate(QDate(2024, 1, 1));
        t.restart();
        r->dtpjzrq->setDate(QDate(2024, 12, 31));
        const qint64 range = BenchKit::settle(*r->VSFlexGrid1, t);
        std::printf(
            "%s, round %d: current month %lld ms (%d rows), whole year %lld ms (%d rows), the year as a date "
            "range %lld ms (%d rows) (goal: the year under 1000 ms)\n",
            what, round, static_cast<long long>(month), monthRows, static_cast<long long>(year), yearRows,
            static_cast<long long>(range), r->VSFlexGrid1->Rows() - 1);
        delete r;
    }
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
    measure("receipt register", [] { return new frmjxcgl_cgrkgl; });
    measure("order register", [] { return new frmjxcgl_cgdhgl; });
    return 0;
}
