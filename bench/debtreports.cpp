// The payable and receivable reports and the transfer, loss, borrow/lend and assembly reports over a year of 100,000
// documents of each family concerned (purchases, sales, payments, receipts, transfers, losses, borrow/lend, assembly;
// about 1,000,000 lines) on 10,000 goods, 2,000 partners and 5 warehouses. Each report is timed from its query button
// to the painted grid for all partners and warehouses (the summaries over the year, the details over a month, the
// open items as they stand), beside the same statement run straight through the engine's C API (goals: measureWindow
// in reportbench.h).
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
#include "reports/debtreports.h"
#include "reports/movereports.h"
#include "support/fixture.h"

namespace {
constexpr int kGoods = 10000, kWarehouses = 5, kPartners = 1000, kDocuments = 100000;

class Maker {
public:
    explicit Maker(Connection& c) : m_c(c) {}
    bool ok = true;

    qint64 insert(const QString& sql, const QVariantList& values)
    {
        if (!ok) return 0;
        ok = m_c.exec(sql, values);
        if (!ok) std::fprintf(stderr, "%s: %s\n", qPrintable(sql.left(40)), qPrintable(m_c.lastError()));
        return ok ? m_c.lastInsertId() : 0;
    }

private:
    Connection& m_c;
};

QString day(int i)
{
    return QDate(2024, 1, 1).addDays(qint64(i) * 366 / kDocuments).toString(Qt::ISODate);
}

bool makeYear()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c || !c->begin()) return false;
    Maker m(*c);
    std::vector<qint64> warehouses, suppliers, customers;
    for (int w = 1; w <= kWarehouses; ++w)
        warehouses.push_back(m.insert("INSERT INTO ckglb (ckbh, ckmc) VALUES (?, ?)",
                                      {QStringLiteral("CK%1").arg(w), QStringLiteral("%1号库").arg(w)}));
    const qint64 jbr = m.insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG1', '张三')", {});
    for (int p = 0; p < kPartners; ++p) {
        suppliers.push_back(m.insert(
            "INSERT INTO wldwb (dwlx, dwbh, dwmc, qkje) VALUES (1, ?, ?, ?)",
            {QStringLiteral("G%1").arg(p, 4, 10, QChar('0')), QStringLiteral("供应商%1").arg(p), 100 * (p % 7)}));
        customers.push_back(m.insert(
            "INSERT INTO wldwb (dwlx, dwbh, dwmc, qkje) VALUES (2, ?, ?, ?)",
            {QStringLiteral("K%1").arg(p, 4, 10, QChar('0')), QStringLiteral("客户%1").arg(p), 100 * (p % 5)}));
    }
    const qint64 firstGoods = c->scalar("SELECT MIN(id) FROM spxxb").toLongLong();
    auto goods = [firstGoods](int i) { return firstGoods + (i * 7919) % kGoods; };
    // Purchases and sales with two lines each (one in ten a return, one in ten still open), a voucher settling each.
    const struct {
        const char *head, *lines, *key, *vhead, *vlines, *vkey;
        const std::vector<qint64>& partners;
    } sides[] = {{"cgb", "cgb_mx", "cgbid", "fkb", "fkb_mx", "fkbid", suppliers},
                 {"xsb", "xsb_mx", "xsbid", "skb", "skb_mx", "skbid", customers}};
    for (const auto& s : sides) {
        for (int i = 0; m.ok && i < kDocuments; ++i) {
            const qint64 dwid = s.partners[size_t(i % kPartners)];
            const QString h = s.head;
            const qint64 id =
                m.insert("INSERT INTO " + h +
                             " (djh, ywrq, ckid, djlx, dwid, jbrid, hjje, yhhje, qkje) "
                             "VALUES (?, ?, ?, ?, ?, ?, 100, 95, ?)",
                         {QStringLiteral("%1%2").arg(h).arg(i), day(i), warehouses[size_t(i % kWarehouses)],
                          i % 10 == 9 ? 1 : 0, dwid, jbr, i % 10 == 3 ? 95 : 0});
            m.insert(QStringLiteral("INSERT INTO %1 (%2, spid, sl, dj) VALUES (?, ?, 5, 10), (?, ?, 5, 10)")
                         .arg(s.lines, s.key),
                     {id, goods(i), id, goods(i + 1)});
            const qint64 v = m.insert(
                QStringLiteral("INSERT INTO %1 (djh, ywrq, dwid, jbrid, fkje) VALUES (?, ?, ?, ?, 95)").arg(s.vhead),
                {QStringLiteral("%1%2").arg(s.vhead).arg(i), day(i), dwid, jbr});
            m.insert(QStringLiteral("INSERT INTO %1 (%2, %3, hxje) VALUES (?, ?, 95)").arg(s.vlines, s.vkey, s.key),
                     {v, id});
        }
    }
    // The stock documents without money, one line each (an assembly one in each section).
    for (int i = 0; m.ok && i < kDocuments; ++i) {
        const qint64 ck = warehouses[size_t(i % kWarehouses)], other = warehouses[size_t((i + 1) % kWarehouses)];
        const QString n = QString::number(i);
        qint64 id = m.insert("INSERT INTO ckdbb (djh, ywrq, fhckid, shckid, jbrid) VALUES (?, ?, ?, ?, ?)",
                             {"DB" + n, day(i), ck, other, jbr});
        m.insert("INSERT INTO ckdbb_mx (ckdbbid, spid, sl) VALUES (?, ?, 2)", {id, goods(i)});
        id = m.insert("INSERT INTO bsbyb (djh, ywrq, ckid, djlx, jbrid) VALUES (?, ?, ?, ?, ?)",
                      {"BS" + n, day(i), ck, i % 2, jbr});
        m.insert("INSERT INTO bsbyb_mx (bsbybid, spid, sl) VALUES (?, ?, 1)", {id, goods(i)});
        id = m.insert("INSERT INTO jrjcb (djh, ywrq, ckid, djlx, dwid, jbrid) VALUES (?, ?, ?, ?, ?, ?)",
                      {"JC" + n, day(i), ck, 1 + i % 4, (i % 2 ? suppliers : customers)[size_t(i % kPartners)], jbr});
        m.insert("INSERT INTO jrjcb_mx (jrjcbid, spid, sl, dj) VALUES (?, ?, 3, 2.5)", {id, goods(i)});
        id = m.insert("INSERT INTO czb (djh, ywrq, ckid, jbrid) VALUES (?, ?, ?, ?)", {"CZ" + n, day(i), ck, jbr});
        m.insert(QStringLiteral("INSERT INTO %1 (czbid, spid, sl, dj) VALUES (?, ?, 1, 4)")
                     .arg(i % 2 ? "czhb_mx" : "czqb_mx"),
                 {id, goods(i)});
    }
    if (m.ok && c->commit()) return true;
    std::fprintf(stderr, "commit: %s\n", qPrintable(c->lastError()));
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!BenchKit::makeReportYear(dir, kGoods, makeYear)) return 1;
    BenchKit::ReportRaw raw;
    const QDate jan(2024, 1, 1), dec(2024, 12, 31), june(2024, 6, 1), juneEnd(2024, 6, 30);
    BenchKit::measurePeriod<frmbbcx_yfkbb_yfkhzb>("payables summary, the year", raw, jan, dec);
    BenchKit::measurePeriod<frmbbcx_yskbb_yskhzb>("receivables summary, the year", raw, jan, dec);
    BenchKit::measurePeriod<frmbbcx_yfkbb_yfkmxb>("payments detail, one month", raw, june, juneEnd);
    BenchKit::measurePeriod<frmbbcx_yskbb_yskmxb>("receipts detail, one month", raw, june, juneEnd);
    BenchKit::measurePeriod<frmbbcx_yfkbb_yfkmxbb>("open payables", raw, jan, dec);
    BenchKit::measurePeriod<frmbbcx_yskbb_yskmxbb>("open receivables", raw, jan, dec);
    BenchKit::measurePeriod<frmbbcx_ckdbbb_ckdbhzb>("transfer summary, the year", raw, jan, dec);
    BenchKit::measurePeriod<frmbbcx_ckdbbb_ckdbmxb>("transfer detail, one month", raw, june, juneEnd);
    BenchKit::measurePeriod<frmbbcx_bsbybb_bsbyhzb>("loss summary, the year", raw, jan, dec);
    BenchKit::measurePeriod<frmbbcx_bsbybb_bsbymxb>("loss detail, one month", raw, june, juneEnd);
    BenchKit::measurePeriod<frmbbcx_jrjcbb_jrjchzb>("borrow/lend summary, the year", raw, jan, dec);
    BenchKit::measurePeriod<frmbbcx_jrjcbb_jrjcmxb>("borrow/lend detail, one month", raw, june, juneEnd);
    BenchKit::measurePeriod<frmbbcx_spczbb_spczhzb>("assembly summary, the year", raw, jan, dec);
    BenchKit::measurePeriod<frmbbcx_spczbb_spczmxb>("assembly detail, one month", raw, june, juneEnd);
    return BenchKit::status();
}
