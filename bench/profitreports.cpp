// The sales profit report and the account statement over a year of 100,000 deliveries and returns (about 1,000,000
// lines) on 10,000 goods, with 10,000 purchase documents, 5,000 income and expense vouchers and 1,000 transfers over
// 10 accounts. Each report is timed from its query button to the painted grid, beside the same statement run straight
// through the engine's C API (goals: measureWindow in reportbench.h).
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "benchgoods.h"
#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/flexgrid.h"
#include "reportbench.h"
#include "reports/profitreports.h"
#include "support/fixture.h"

namespace {
constexpr int kGoods = 10000, kSales = 100000, kLines = 10, kPurchases = 10000, kVouchers = 5000, kTransfers = 1000,
              kAccounts = 10;

QString day(int i, int n)
{
    return QDate(2024, 1, 1).addDays(qint64(i) * 366 / n).toString(Qt::ISODate);
}

bool fail(Connection& c, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(c.lastError()));
    return false;
}

bool makeYear()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c || !c->begin()) return false;
    std::vector<qint64> accounts{1};
    for (int a = 2; a <= kAccounts; ++a) {
        if (!c->exec("INSERT INTO yhzhb (yhbh, yhmc) VALUES (?, ?)",
                     {QStringLiteral("YH%1").arg(a), QStringLiteral("银行%1").arg(a)}))
            return fail(*c, "yhzhb");
        accounts.push_back(c->lastInsertId());
    }
    if (!c->exec("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (2, 'KH1', '客户')")) return fail(*c, "wldwb");
    const qint64 partner = c->lastInsertId();
    const qint64 firstGoods = c->scalar("SELECT MIN(id) FROM spxxb").toLongLong();
    for (int i = 0; i < kSales; ++i) {
        // One in ten a return, one in twenty a retail sale.
        if (!c->exec(
                "INSERT INTO xsb (djh, ywrq, ckid, djlx, dwid, yhzhid, sfje, sfls) VALUES (?, ?, 1, ?, ?, ?, ?, ?)",
                {QStringLiteral("XS%1").arg(i, 6, 10, QChar('0')), day(i, kSales), i % 10 == 9 ? 1 : 0, partner,
                 accounts[size_t(i % kAccounts)], 10 + i % 50, i % 20 == 3 ? 1 : 0}))
            return fail(*c, "xsb");
        const qint64 id = c->lastInsertId();
        QString sql = QStringLiteral("INSERT INTO xsb_mx (xsbid, spid, sl, dj) VALUES ");
        QVariantList values;
        for (int l = 0; l < kLines; ++l) {
            sql += l ? ", (?, ?, ?, ?)" : "(?, ?, ?, ?)";
            values << id << firstGoods + (i * 7 + l * 997) % kGoods << 1 + (i + l) % 9 << 2.5 + (i + l) % 40;
        }
        if (!c->exec(sql, values)) return fail(*c, "xsb_mx");
    }
    for (int i = 0; i < kPurchases; ++i)
        if (!c->exec("INSERT INTO cgb (djh, ywrq, ckid, djlx, dwid, yhzhid, sfje) VALUES (?, ?, 1, ?, ?, ?, ?)",
                     {QStringLiteral("CG%1").arg(i, 6, 10, QChar('0')), day(i, kPurchases), i % 10 == 9 ? 1 : 0,
                      partner, accounts[size_t(i % kAccounts)], 100 + i % 70}))
            return fail(*c, "cgb");
    for (int i = 0; i < kVouchers; ++i) {
        const double je = i % 3 ? -(5 + i % 30) : 40 + i % 60;
        if (!c->exec("INSERT INTO qtszb (djh, ywrq, yhzhid, hjje, sys) VALUES (?, ?, ?, ?, ?)",
                     {QStringLiteral("QTSZ%1").arg(i, 6, 10, QChar('0')), day(i, kVouchers),
                      accounts[size_t(i % kAccounts)], je, i % 4 == 0 ? 1 : 0}))
            return fail(*c, "qtszb");
        if (!c->exec("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (?, '费用', ?, ?)",
                     {c->lastInsertId(), je < 0 ? QStringLiteral("支出") : QStringLiteral("收入"), je}))
            return fail(*c, "qtszb_mx");
    }
    for (int i = 0; i < kTransfers; ++i)
        if (!c->exec("INSERT INTO cqkb (djh, ywrq, zczhid, zrzhid, je) VALUES (?, ?, ?, ?, ?)",
                     {QStringLiteral("CQK%1").arg(i, 5, 10, QChar('0')), day(i, kTransfers),
                      accounts[size_t(i % kAccounts)], accounts[size_t((i + 1) % kAccounts)], 50 + i % 100}))
            return fail(*c, "cqkb");
    return c->commit() || fail(*c, "commit");
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!BenchKit::makeReportYear(dir, kGoods, makeYear)) return 1;
    BenchKit::ReportRaw raw;
    BenchKit::measurePeriod<frmbbcx_xslrtj>("sales profit, the year", raw, QDate(2024, 1, 1), QDate(2024, 12, 31));
    BenchKit::measurePeriod<frmbbcx_xslrtj>("sales profit, one month", raw, QDate(2024, 6, 1), QDate(2024, 6, 30));
    BenchKit::measurePeriod<frmbbcx_wlzmtjb>("account statement, the year", raw, QDate(2024, 1, 1),
                                             QDate(2024, 12, 31));
    return BenchKit::status();
}
