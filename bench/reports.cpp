// The stock movement reports over a year of 100,000 stock-moving documents (about 1,000,000 lines) on 10,000 goods
// and 5 warehouses: the summary over the year for all warehouses and one, and the detail of one month. Each report
// is timed from its query button to the painted grid, beside the same statement run straight through the engine's
// C API (goal: each report under 1 s, at most 3 times the bare statement).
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
    const Kind kinds[] = {{"cgb", "cgb_mx", "cgbid", 0},       {"xsb", "xsb_mx", "xsbid", 0},
                          {"cgb", "cgb_mx", "cgbid", 1},       {"xsb", "xsb_mx", "xsbid", 1},
                          {"bsbyb", "bsbyb_mx", "bsbybid", 0}, {"ckdbb", "ckdbb_mx", "ckdbbid", -1},
                          {"jrjcb", "jrjcb_mx", "jrjcbid", 1}, {"czb", "czqb_mx", "czbid", -1},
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
            ok = c->exec("INSERT INTO " + h + " (djh, ywrq, ckid, djlx, dwid) VALUES (?, ?, ?, ?, ?)",
                         {djh, d, ck, k.djlx, partner});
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
    if (c->commit()) return true;
    std::fprintf(stderr, "commit: %s\n", qPrintable(c->lastError()));
    return false;
}

template <class T>
void measure(const char* what, BenchKit::ReportRaw& raw, qint64 ck, const QDate& from, const QDate& to)
{
    BenchKit::measureReport<T>(what, raw, [&](T* f) {
        f->cbockmc->setCurrentIndex(f->cbockmc->findData(ck));
        f->dtpqsrq->setDate(from);
        f->dtpjzrq->setDate(to);
    });
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TestSupport::makeDataFolder(dir.path());
    TestSupport::loginAsAdmin(QDate(2024, 12, 31));
    lc::xsws = 2;
    lc::jews = 2;
    if (!BenchKit::makeGoods(kGoods)) {
        std::fprintf(stderr, "cannot make the goods\n");
        return 1;
    }
    if (!makeDocuments()) {
        std::fprintf(stderr, "cannot make the year\n");
        return 1;
    }
    BenchKit::ReportRaw raw;
    measure<frmbbcx_kcbdbb_kcbdhzb>("movement summary, the year, all warehouses", raw, 0, QDate(2024, 1, 1),
                                    QDate(2024, 12, 31));
    measure<frmbbcx_kcbdbb_kcbdhzb>("movement summary, one month, one warehouse", raw, 3, QDate(2024, 6, 1),
                                    QDate(2024, 6, 30));
    measure<frmbbcx_kcbdbb_kcbdmxb>("movement detail, one month, one warehouse", raw, 3, QDate(2024, 6, 1),
                                    QDate(2024, 6, 30));
    return 0;
}
