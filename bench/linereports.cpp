// The purchase and sales line reports over a year of 100,000 purchase and 100,000 sales documents (about
// 1,000,000 lines each) on 10,000 goods, 200 partners of each side, 20 employees and 5 warehouses. Every report of
// the family is timed for one month, all partners, employees and goods, from its query button to the painted grid,
// beside the same statement run straight through the engine's C API (goals: measureWindow in
// reportbench.h).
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
#include "reports/linereports.h"
#include "support/fixture.h"

namespace {
constexpr int kGoods = 10000, kWarehouses = 5, kPartners = 200, kEmployees = 20, kDocuments = 100000, kLines = 10;

// One side's ids by kind of row.
struct Ids {
    std::vector<qint64> warehouses, suppliers, customers, employees;
};

bool makeYear()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c || !c->begin()) return false;
    Ids ids;
    auto add = [&](const QString& sql, const QVariantList& values, std::vector<qint64>* to) {
        if (!c->exec(sql, values)) return false;
        to->push_back(c->lastInsertId());
        return true;
    };
    for (int w = 1; w <= kWarehouses; ++w)
        if (!add("INSERT INTO ckglb (ckbh, ckmc) VALUES (?, ?)",
                 {QStringLiteral("CK%1").arg(w), QStringLiteral("%1号库").arg(w)}, &ids.warehouses))
            return false;
    for (int p = 1; p <= kPartners; ++p) {
        if (!add("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (1, ?, ?)",
                 {QStringLiteral("GYS%1").arg(p, 4, 10, QChar('0')), QStringLiteral("供应商%1").arg(p)},
                 &ids.suppliers) ||
            !add("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (2, ?, ?)",
                 {QStringLiteral("KH%1").arg(p, 4, 10, QChar('0')), QStringLiteral("客户%1").arg(p)}, &ids.customers))
            return false;
    }
    for (int e = 1; e <= kEmployees; ++e)
        if (!add("INSERT INTO ygxxb (ygbh, ygmc) VALUES (?, ?)",
                 {QStringLiteral("YG%1").arg(e, 3, 10, QChar('0')), QStringLiteral("员工%1").arg(e)}, &ids.employees))
            return false;
    const qint64 firstGoods = c->scalar("SELECT MIN(id) FROM spxxb").toLongLong();
    for (const char* side : {"cgb", "xsb"}) {
        const QString head = side, lines = head + "_mx", key = head + "id";
        const std::vector<qint64>& partners = head == "cgb" ? ids.suppliers : ids.customers;
        for (int i = 0; i < kDocuments; ++i) {
            const QString d = QDate(2024, 1, 1).addDays(qint64(i) * 366 / kDocuments).toString(Qt::ISODate);
            const int djlx = i % 10 == 9 ? 1 : 0;  // one return in ten
            if (!c->exec("INSERT INTO " + head +
                             " (djh, autodjh, ywrq, ckid, djlx, dwid, jbrid, hjje) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                         {QStringLiteral("D%1").arg(i, 6, 10, QChar('0')),
                          QStringLiteral("D%1").arg(i, 6, 10, QChar('0')), d, ids.warehouses[size_t(i % kWarehouses)],
                          djlx, partners[size_t(i * 7 % kPartners)], ids.employees[size_t(i % kEmployees)], 100.0})) {
                std::fprintf(stderr, "%s: %s\n", side, qPrintable(c->lastError()));
                return false;
            }
            const qint64 id = c->lastInsertId();
            QString sql = QStringLiteral("INSERT INTO %1 (%2, spid, sl, dj) VALUES ").arg(lines, key);
            QVariantList values;
            for (int l = 0; l < kLines; ++l) {
                sql += l ? ", (?, ?, ?, ?)" : "(?, ?, ?, ?)";
                values << id << firstGoods + (i * 7 + l * 997) % kGoods << 1 + (i + l) % 9 << 1.25 + l;
            }
            if (!c->exec(sql, values)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(lines), qPrintable(c->lastError()));
                return false;
            }
        }
    }
    if (c->commit()) return true;
    std::fprintf(stderr, "commit: %s\n", qPrintable(c->lastError()));
    return false;
}

template <class T>
void measure(BenchKit::ReportRaw& raw)
{
    const T probe;
    BenchKit::measureReport<T>(probe.windowTitle() + ", one month", raw, [](T* f) {
        if (f->cbodjlx) f->cbodjlx->setCurrentIndex(f->cbodjlx->count() - 1);  // "全部"
        f->dtpqsrq->setDate(QDate(2024, 6, 1));
        f->dtpjzrq->setDate(QDate(2024, 6, 30));
    });
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!BenchKit::makeReportYear(dir, kGoods, makeYear)) return 1;
    BenchKit::ReportRaw raw;
    measure<frmbbcx_cgbb_cgmxb>(raw);
    measure<frmbbcx_xsbb_xsmxb>(raw);
    measure<frmbbcx_cgbb_spcghzb>(raw);
    measure<frmbbcx_xsbb_spxshzb>(raw);
    measure<frmbbcx_cgbb_gysghmxb>(raw);
    measure<frmbbcx_xsbb_khxsmxb>(raw);
    measure<frmbbcx_cgbb_ygcgmxb>(raw);
    measure<frmbbcx_xsbb_ygxsmxb>(raw);
    measure<frmbbcx_cgbb_gysghhzb>(raw);
    measure<frmbbcx_cgbb_ygcghzb>(raw);
    measure<frmbbcx_xsbb_khxshzb>(raw);
    measure<frmbbcx_xsbb_ygxshzb>(raw);
    return BenchKit::status();
}
