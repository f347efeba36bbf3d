// The rankings, the order reports and the movement summary over a generated year: 100,000 purchase and 100,000 sales
// documents and 50,000 orders of ten lines each on 10,000 goods, 1,000 suppliers, 1,000 customers, 50 employees and
// 5 warehouses. Each window is timed from its query button to the painted grid beside its statement through the
// engine's C API (goals: measureWindow in reportbench.h).
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "benchgoods.h"
#include "core/context.h"
#include "core/db.h"
#include "reportbench.h"
#include "reports/orderreports.h"
#include "reports/rankreports.h"
#include "reports/stockreports.h"
#include "support/fixture.h"

namespace {
constexpr int kGoods = 10000, kPartners = 1000, kEmployees = 50, kWarehouses = 5, kDocuments = 100000, kOrders = 50000,
              kLines = 10;

// Rows of a table inserted with one statement per batch of `per` rows.
bool insertRows(Connection& c, const QString& head, int columns, int count, const std::function<QVariantList(int)>& row)
{
    const QString one = "(" + QString("?, ").repeated(columns - 1) + "?)";
    for (int i = 0; i < count;) {
        const int n = std::min(100, count - i);
        QStringList parts;
        QVariantList values;
        for (int k = 0; k < n; ++k, ++i) {
            parts << one;
            values += row(i);
        }
        if (!c.exec(head + parts.join(", "), values)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(head.left(30)), qPrintable(c.lastError()));
            return false;
        }
    }
    return true;
}

// Documents of one header table, every tenth a return (or sales order), with ten lines each.
bool makeDocuments(Connection& c, const QString& head, const QString& lines, const QString& key, int count,
                   qint64 firstGoods, qint64 firstPartner, qint64 firstEmployee, qint64 firstWarehouse)
{
    const qint64 firstId = c.scalar("SELECT COALESCE(MAX(id), 0) FROM " + head).toLongLong() + 1;
    const bool orders = head == "dhb";
    const QString cols =
        orders ? "(id, djh, djlx, dwid, ywrq, jbrid, hjje)" : "(id, djh, djlx, dwid, ywrq, jbrid, ckid)";
    if (!insertRows(c, "INSERT INTO " + head + " " + cols + " VALUES ", 7, count, [&](int i) {
            const int djlx = orders ? i % 2 : (i % 10 == 9 ? 1 : 0);
            // Orders of both kinds: suppliers for purchase orders, customers for sales orders.
            const qint64 partner = firstPartner + (orders && djlx == 1 ? kPartners : 0) + (i * 7) % kPartners;
            const QString d = QDate(2024, 1, 1).addDays(qint64(i) * 366 / count).toString(Qt::ISODate);
            return QVariantList{firstId + i,
                                head.toUpper() + QString::number(i),
                                djlx,
                                partner,
                                d,
                                firstEmployee + i % kEmployees,
                                orders ? QVariant(100.0) : QVariant(firstWarehouse + i % kWarehouses)};
        }))
        return false;
    return insertRows(
        c, "INSERT INTO " + lines + " (" + key + ", spid, sl, dj) VALUES ", 4, count * kLines, [&](int j) {
            const int i = j / kLines, l = j % kLines;
            return QVariantList{firstId + i, firstGoods + (i * 7 + l * 997) % kGoods, 1 + (i + l) % 9, 1.25 + l};
        });
}

bool makeYear()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c || !c->begin()) return false;
    const qint64 firstWarehouse = c->scalar("SELECT COALESCE(MAX(id), 0) FROM ckglb").toLongLong() + 1;
    if (!insertRows(*c, "INSERT INTO ckglb (id, ckbh, ckmc) VALUES ", 3, kWarehouses, [&](int w) {
            return QVariantList{firstWarehouse + w, QStringLiteral("CK%1").arg(w), QStringLiteral("%1号库").arg(w)};
        }))
        return false;
    const qint64 firstPartner = c->scalar("SELECT COALESCE(MAX(id), 0) FROM wldwb").toLongLong() + 1;
    if (!insertRows(*c, "INSERT INTO wldwb (id, dwlx, dwbh, dwmc, qkje) VALUES ", 5, 2 * kPartners, [&](int p) {
            const bool customer = p >= kPartners;
            return QVariantList{firstPartner + p, customer ? 2 : 1,
                                QStringLiteral("%1%2").arg(customer ? "K" : "G").arg(p, 5, 10, QChar('0')),
                                QStringLiteral("单位%1").arg(p), p * 1.5};
        }))
        return false;
    const qint64 firstEmployee = c->scalar("SELECT COALESCE(MAX(id), 0) FROM ygxxb").toLongLong() + 1;
    if (!insertRows(*c, "INSERT INTO ygxxb (id, ygbh, ygmc) VALUES ", 3, kEmployees, [&](int e) {
            return QVariantList{firstEmployee + e, QStringLiteral("YG%1").arg(e, 4, 10, QChar('0')),
                                QStringLiteral("员工%1").arg(e)};
        }))
        return false;
    const qint64 firstGoods = c->scalar("SELECT MIN(id) FROM spxxb").toLongLong();
    if (!makeDocuments(*c, "cgb", "cgb_mx", "cgbid", kDocuments, firstGoods, firstPartner, firstEmployee,
                       firstWarehouse) ||
        !makeDocuments(*c, "xsb", "xsb_mx", "xsbid", kDocuments, firstGoods, firstPartner + kPartners, firstEmployee,
                       firstWarehouse) ||
        !makeDocuments(*c, "dhb", "dhb_mx", "dhbid", kOrders, firstGoods, firstPartner, firstEmployee, firstWarehouse))
        return false;
    if (c->commit()) return true;
    std::fprintf(stderr, "commit: %s\n", qPrintable(c->lastError()));
    return false;
}

const char* g_only = nullptr;  // the first argument: only the reports whose name holds it

template <class T>
void measure(const char* what, BenchKit::ReportRaw& raw, const QDate& from, const QDate& to)
{
    if (g_only && !std::strstr(what, g_only)) return;
    BenchKit::measurePeriod<T>(what, raw, from, to);
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1) g_only = argv[1];
    QTemporaryDir dir;
    if (!BenchKit::makeReportYear(dir, kGoods, makeYear)) return 1;
    BenchKit::ReportRaw raw;
    const QDate jan(2024, 1, 1), dec(2024, 12, 31), june(2024, 6, 1), juneEnd(2024, 6, 30);
    measure<frmbbcx_cgbb_gysghph>("supplier ranking, the year", raw, jan, dec);
    measure<frmbbcx_xsbb_khxsph>("customer ranking, the year", raw, jan, dec);
    measure<frmbbcx_cgbb_spcgph>("goods purchase ranking, the year", raw, jan, dec);
    measure<frmbbcx_xsbb_spxsph>("goods sales ranking, the year", raw, jan, dec);
    // A million lines a side from the goods indexes the goods rankings read just before, as a user reads the year's
    // reports one after another: more pages than a small read's cache holds.
    measure<frmbbcx_kcbdbb_kcbdhzb>("movement summary, the year, every warehouse", raw, jan, dec);
    measure<frmbbcx_cgbb_ygcgph>("employee purchase ranking, the year", raw, jan, dec);
    measure<frmbbcx_xsbb_ygxsph>("employee sales ranking, the year", raw, jan, dec);
    measure<frmbbcx_cgdhbb_gysdhhzb>("supplier order summary, the year", raw, jan, dec);
    measure<frmbbcx_xsdhbb_khdhhzb>("customer order summary, the year", raw, jan, dec);
    measure<frmbbcx_cgdhbb_cgdhmxb>("purchase order lines, one month", raw, june, juneEnd);
    measure<frmbbcx_xsdhbb_xsdhmxb>("sales order lines, one month", raw, june, juneEnd);
    measure<frmbbcx_cgdhbb_spdhhzb>("purchase goods order summary, one month", raw, june, juneEnd);
    measure<frmbbcx_xsdhbb_spdhhzb>("sales goods order summary, one month", raw, june, juneEnd);
    measure<frmbbcx_cgdhbb_gysdhmxb>("supplier order detail, one month", raw, june, juneEnd);
    measure<frmbbcx_xsdhbb_khdhmxb>("customer order detail, one month", raw, june, juneEnd);
    return BenchKit::status();
}
