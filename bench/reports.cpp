// The stock reports over a year of 100,000 stock-moving documents (about 1,000,000 lines) on 10,000 goods and 5
// warehouses: the movement summary over the year for all warehouses and over a month for one, the detail of one
// month, the stock detail's listings and the goods ledger of one goods item. Each is timed from its query to the
// painted grid, beside the same statement run straight through the engine's C API (goals: measureWindow in
// reportbench.h).
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "benchgoods.h"
#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/flexgrid.h"
#include "reportbench.h"
#include "reports/stockdetail.h"
#include "reports/stockreports.h"
#include "support/fixture.h"

namespace {
constexpr int kGoods = 10000, kWarehouses = 5, kDocuments = 100000, kLines = 10;

// Every moving kind in turn: its header table, its line table and key, and the kinds (djlx) it takes.
bool makeDocuments()
{
    struct Kind {
        const char *head, *lines, *key;
        int djlx;  // -1: the table has none
    };
    const Kind kinds[] = {{"cgb", "cgb_mx", "cgbid", 0},          {"xsb", "xsb_mx", "xsbid", 0},
                          {"cgb", "cgb_mx", "cgbid", 1},          {"xsb", "xsb_mx", "xsbid", 1},
                          {"bsbyb", "bsbyb_mx", "bsbybid", 0},    {"ckdbb", "ckdbb_mx", "ckdbbid", -1},
                          {"jrjcb", "jrjcb_mx", "jrjcbid", 1},    {"czb", "czqb_mx", "czbid", -1},
                          {"qtcrkb", "qtcrkb_mx", "qtcrkbid", -1}};
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c || !c->begin()) return false;
    std::vector<qint64> warehouses;
    for (int w = 1; w <= kWarehouses; ++w) {
        if (!c->exec("INSERT INTO ckglb (ckbh, ckmc) VALUES (?, ?)",
                     {QStringLiteral("CK%1").arg(w), QStringLiteral("%1号库").arg(w)}))
            return false;
        warehouses.push_back(c->lastInsertId());
    }
    if (!c->exec("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (1, 'GYS1', '供应商')")) return false;
    const qint64 partner = c->lastInsertId();
    if (!c->exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG1', '张三')")) return false;
    const qint64 handler = c->lastInsertId();
    if (!c->exec("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('盘盈入库', 0)")) return false;
    const qint64 type = c->lastInsertId();
    const qint64 firstGoods = c->scalar("SELECT MIN(id) FROM spxxb").toLongLong();
    for (int i = 0; i < kDocuments; ++i) {
        const Kind& k = kinds[i % std::size(kinds)];
        const QString d = QDate(2024, 1, 1).addDays(qint64(i) * 366 / kDocuments).toString(Qt::ISODate);
        const QString djh = QStringLiteral("D%1").arg(i, 6, 10, QChar('0'));
        const qint64 ck = warehouses[size_t(i % kWarehouses)];
        const QString h = k.head;
        bool ok = false;
        if (h == "ckdbb")
            ok = c->exec("INSERT INTO ckdbb (djh, ywrq, fhckid, shckid) VALUES (?, ?, ?, ?)",
                         {djh, d, ck, warehouses[size_t((i + 1) % kWarehouses)]});
        else if (h == "qtcrkb")
            ok = c->exec("INSERT INTO qtcrkb (djh, ywrq, ckid, lxid) VALUES (?, ?, ?, ?)", {djh, d, ck, type});
        else if (h == "czb")
            ok = c->exec("INSERT INTO czb (djh, ywrq, ckid) VALUES (?, ?, ?)", {djh, d, ck});
        else if (h == "bsbyb")
            ok = c->exec("INSERT INTO bsbyb (djh, ywrq, ckid, djlx) VALUES (?, ?, ?, ?)", {djh, d, ck, k.djlx});
        else
            ok = c->exec(
                "INSERT INTO " + h + " (djh, autodjh, ywrq, ckid, djlx, dwid, jbrid) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {djh, djh, d, ck, k.djlx, partner, handler});
        if (!ok) {
            std::fprintf(stderr, "%s: %s\n", k.head, qPrintable(c->lastError()));
            return false;
        }
        const qint64 id = c->lastInsertId();
        QString sql = QStringLiteral("INSERT INTO %1 (%2, spid, sl) VALUES ").arg(k.lines, k.key);
        QVariantList values;
        for (int l = 0; l < kLines; ++l) {
            sql += l ? ", (?, ?, ?)" : "(?, ?, ?)";
            values << id << firstGoods + (i * 7 + l * 997) % kGoods << 1 + (i + l) % 9;
        }
        if (!c->exec(sql, values)) {
            std::fprintf(stderr, "%s: %s\n", k.lines, qPrintable(c->lastError()));
            return false;
        }
    }
    // Every goods item in every warehouse, for the stock detail's warehouse listing.
    if (!c->exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) SELECT c.id, s.id, s.dqsl FROM ckglb c, spxxb s"))
        return false;
    if (c->commit()) return true;
    std::fprintf(stderr, "commit: %s\n", qPrintable(c->lastError()));
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!BenchKit::makeReportYear(dir, kGoods, makeDocuments)) return 1;
    BenchKit::ReportRaw raw;
    using BenchKit::measureWarehousePeriod;
    measureWarehousePeriod<frmbbcx_kcbdbb_kcbdhzb>("movement summary, the year, all warehouses", raw, 0,
                                                   QDate(2024, 1, 1), QDate(2024, 12, 31));
    measureWarehousePeriod<frmbbcx_kcbdbb_kcbdhzb>("movement summary, one month, one warehouse", raw, 3,
                                                   QDate(2024, 6, 1), QDate(2024, 6, 30));
    measureWarehousePeriod<frmbbcx_kcbdbb_kcbdmxb>("movement detail, one month, one warehouse", raw, 3,
                                                   QDate(2024, 6, 1), QDate(2024, 6, 30));
    // The stock detail opens on every goods item; then, in the window on screen, one warehouse's stock rows and the
    // goods outside a limit.
    const auto none = [](frmbbcx_kcmx*) {};
    BenchKit::measureWindow<frmbbcx_kcmx>("stock detail, opening on every goods item", raw, none,
                                          [](frmbbcx_kcmx* f) { f->show(); });
    BenchKit::measureWindow<frmbbcx_kcmx>(
        "stock detail, one warehouse", raw, [](frmbbcx_kcmx* f) { f->show(); },
        [](frmbbcx_kcmx* f) {
            f->cbockmc->setCurrentIndex(2);
            f->cbockmc_Click();
        });
    BenchKit::measureWindow<frmbbcx_kcmx>(
        "stock detail, every goods item outside a limit", raw, [](frmbbcx_kcmx* f) { f->show(); },
        [](frmbbcx_kcmx* f) {
            f->cbokcbj->setCurrentIndex(1);
            f->cbokcbj_Click();
        });
    // The ledger of the goods item with the most lines, every date and the business year's December.
    const qint64 busiest =
        Connection::open(ConnStr_Main())
            ->scalar("SELECT spid FROM (SELECT spid, COUNT(*) AS n FROM cgb_mx GROUP BY spid) c ORDER BY n DESC, spid")
            .toLongLong();
    BenchKit::measureWindow<frmbbcx_kcmx_cgxs>(
        "goods ledger, every date", raw,
        [&](frmbbcx_kcmx_cgxs* f) {
            f->spid = busiest;
            f->Form_Load();
        },
        [](frmbbcx_kcmx_cgxs* f) {
            f->cmbmonth->setCurrentIndex(12);
            f->cmbmonth_Click();
        });
    BenchKit::measureWindow<frmbbcx_kcmx_cgxs>(
        "goods ledger, one month", raw,
        [&](frmbbcx_kcmx_cgxs* f) {
            f->spid = busiest;
            f->Form_Load();
        },
        [](frmbbcx_kcmx_cgxs* f) {
            f->cmbmonth->setCurrentIndex(11);
            f->cmbmonth_Click();
        });
    return BenchKit::status();
}
