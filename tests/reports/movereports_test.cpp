// The transfer, loss, borrow/lend and assembly reports on a small month: transfers both ways between two
// warehouses, losses and overages in both, the four borrow/lend kinds with two partners, assemblies with both
// sections on one day and one without produced goods; documents before and after the month.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "core/context.h"
#include "gridtext.h"
#include "platform/filedialog.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "platform/reportpreview.h"
#include "reportdocs.h"
#include "reports/movereports.h"
#include "reports/reports.h"
#include "stock/frmjxcgl_bsbyd.h"
#include "stock/stock.h"
#include "support/formdriver.h"
#include "support/postingfixture.h"
#include "support/xlsxread.h"

using ReportText::grid;

class MoveReportTest : public ReportDocsTest {
protected:
    void SetUp() override
    {
        ReportDocsTest::SetUp();
        lc::dlrq = QDate(2026, 3, 31);
        Stock::registerForms();
        m_screw = goods("螺丝", 100);
        m_nut = goods("螺母", 100);
        for (const qint64 ck : {m_ckA, m_ckB})
            for (const qint64 sp : {m_screw, m_nut})
                insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 50)", {ck, sp});
        m_customer = insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', 'KH1', '东方商行')");

        transfer(QDate(2026, 3, 5), m_ckA, m_ckB, {{m_screw, 3, 0}, {m_nut, 2, 0}});
        transfer(QDate(2026, 3, 10), m_ckA, m_ckB, {{m_screw, 4, 0}});
        transfer(QDate(2026, 3, 15), m_ckB, m_ckA, {{m_nut, 1, 0}});
        transfer(QDate(2026, 4, 1), m_ckA, m_ckB, {{m_nut, 9, 0}});
        m_loss = loss(QDate(2026, 3, 12), m_ckA, 0, {{m_screw, 1, 0}});
        loss(QDate(2026, 3, 12), m_ckA, 1, {{m_nut, 2, 0}});
        loss(QDate(2026, 3, 20), m_ckB, 0, {{m_screw, 2.5, 0}, {m_nut, 1, 0}});
        loss(QDate(2026, 2, 1), m_ckA, 0, {{m_nut, 7, 0}});
        direct("jrjcb", QDate(2026, 3, 16), m_ckA, {{"djlx", 1}, {"dwid", m_gys}}, "jrjcb_mx", "jrjcbid",
               {{m_nut, 10, 2}, {m_nut, 30, 0}});
        direct("jrjcb", QDate(2026, 3, 17), m_ckA, {{"djlx", 2}, {"dwid", m_gys}}, "jrjcb_mx", "jrjcbid",
               {{m_screw, 1, 3}});
        direct("jrjcb", QDate(2026, 3, 18), m_ckB, {{"djlx", 4}, {"dwid", m_customer}}, "jrjcb_mx", "jrjcbid",
               {{m_screw, 2, 1.234}});
        direct("jrjcb", QDate(2026, 4, 2), m_ckB, {{"djlx", 3}, {"dwid", m_gys}}, "jrjcb_mx", "jrjcbid",
               {{m_nut, 5, 2}});
        const qint64 c1 = direct("czb", QDate(2026, 3, 20), m_ckA, {}, "czqb_mx", "czbid", {{m_nut, 2, 10}});
        lines("czhb_mx", "czbid", c1, {{m_screw, 1, 25}});
        direct("czb", QDate(2026, 3, 20), m_ckA, {}, "czqb_mx", "czbid", {{m_nut, 3, 20}});
        direct("czb", QDate(2026, 3, 22), m_ckB, {}, "czqb_mx", "czbid", {{m_nut, 1, 4}});
    }
    void transfer(const QDate& d, qint64 from, qint64 to, const std::vector<TestSupport::Line>& l)
    {
        stockDoc(kTransfer, 0, d, {{"fhckid", from}, {"shckid", to}}, l);
    }
    qint64 loss(const QDate& d, qint64 ck, int djlx, const std::vector<TestSupport::Line>& l)
    {
        return stockDoc(kLossOverage, ck, d, {{"djlx", djlx}}, l);
    }

    template <class T>
    T* open(qint64 ck = 0, QDate from = QDate(2026, 3, 1), QDate to = QDate(2026, 3, 31), qint64 ck2 = 0)
    {
        T* f = FormRegistry::show<T>(false);
        f->cbockmc->setCurrentIndex(f->cbockmc->findData(ck));
        if (f->cboshck) f->cboshck->setCurrentIndex(f->cboshck->findData(ck2));
        f->dtpqsrq->setDate(from);
        f->dtpjzrq->setDate(to);
        return f;
    }
    template <class T>
    QString run(qint64 ck = 0, QDate from = QDate(2026, 3, 1), QDate to = QDate(2026, 3, 31), qint64 ck2 = 0)
    {
        T* f = open<T>(ck, from, to, ck2);
        f->cmdcx->click();
        EXPECT_TRUE(f->lastQueryOk());
        EXPECT_TRUE(f->cmdcx->isEnabled());
        return grid(f->VSFlexGrid1);
    }

    qint64 m_screw = 0, m_nut = 0, m_customer = 0, m_loss = 0;
};

// Per sending warehouse, receiving warehouse and goods item; each warehouse filter alone and both; the detail
// line by line with its number and date merged.
TEST_F(MoveReportTest, TransferGolden)
{
    const QString ab =
        "一号库|二号库|SP螺丝|螺丝||个|7.00\n"
        "2|一号库|二号库|SP螺母|螺母||个|2.00";
    EXPECT_EQ(run<frmbbcx_ckdbbb_ckdbhzb>(), "1|" + ab + "\n3|二号库|一号库|SP螺母|螺母||个|1.00");
    EXPECT_EQ(run<frmbbcx_ckdbbb_ckdbhzb>(m_ckB), "1|二号库|一号库|SP螺母|螺母||个|1.00");
    EXPECT_EQ(run<frmbbcx_ckdbbb_ckdbhzb>(m_ckA, QDate(2026, 3, 1), QDate(2026, 3, 31), m_ckB), "1|" + ab);
    EXPECT_EQ(run<frmbbcx_ckdbbb_ckdbhzb>(0, QDate(2026, 3, 1), QDate(2026, 3, 31), m_ckA),
              "1|二号库|一号库|SP螺母|螺母||个|1.00");
    EXPECT_EQ(run<frmbbcx_ckdbbb_ckdbhzb>(m_ckA, QDate(2026, 3, 1), QDate(2026, 3, 31), m_ckA), "");
    const QString fromA =
        "|CKDB-1|2026-03-05|一号库|二号库|SP螺丝|螺丝||个|3.00\n"
        "|^|^|一号库|二号库|SP螺母|螺母||个|2.00\n"
        "|CKDB-2|2026-03-10|一号库|二号库|SP螺丝|螺丝||个|4.00";
    EXPECT_EQ(run<frmbbcx_ckdbbb_ckdbmxb>(), fromA + "\n|CKDB-3|2026-03-15|二号库|一号库|SP螺母|螺母||个|1.00");
    EXPECT_EQ(run<frmbbcx_ckdbbb_ckdbmxb>(m_ckA), fromA);
    EXPECT_EQ(run<frmbbcx_ckdbbb_ckdbhzb>(0, QDate(2025, 1, 1), QDate(2025, 1, 31)), "");
}

// Losses first, then overages, the kind merged over its rows, quantities as stored; the detail newest first and a
// day's losses before its overages.
TEST_F(MoveReportTest, LossGolden)
{
    EXPECT_EQ(run<frmbbcx_bsbybb_bsbyhzb>(),
              "1|报损|SP螺丝|螺丝||个|3.50\n"
              "2|^|SP螺母|螺母||个|1.00\n"
              "3|报溢|SP螺母|螺母||个|2.00");
    EXPECT_EQ(run<frmbbcx_bsbybb_bsbyhzb>(m_ckB),
              "1|报损|SP螺丝|螺丝||个|2.50\n"
              "2|^|SP螺母|螺母||个|1.00");
    const QString inA =
        "|BSBY-5|2026-03-12|报损|一号库|SP螺丝|螺丝||个|1.00\n"
        "|BSBY-6|^|报溢|一号库|SP螺母|螺母||个|2.00";
    EXPECT_EQ(run<frmbbcx_bsbybb_bsbymxb>(),
              "|BSBY-7|2026-03-20|报损|二号库|SP螺丝|螺丝||个|2.50\n"
              "|^|^|^|二号库|SP螺母|螺母||个|1.00\n" +
                  QString(inA).replace("2026-03-12|报损", "2026-03-12|^"));
    EXPECT_EQ(run<frmbbcx_bsbybb_bsbymxb>(m_ckA), inA);
    EXPECT_EQ(run<frmbbcx_bsbybb_bsbymxb>(0, QDate(2025, 1, 1), QDate(2025, 1, 31)), "");
}

// Per partner, kind and goods item with the plain mean of the prices and a total of the shown amounts; the detail
// line by line, its total also when nothing is found.
TEST_F(MoveReportTest, BorrowLendGolden)
{
    EXPECT_EQ(run<frmbbcx_jrjcbb_jrjchzb>(),
              "1|华东供应商|借入|SP螺母|螺母||个|40.00|1.00|20.00\n"
              "2|^|借出|SP螺丝|螺丝||个|1.00|3.00|3.00\n"
              "3|东方商行|借出还入|SP螺丝|螺丝||个|2.00|1.23|2.47\n"
              "*4|总合计：||||||||25.47");
    EXPECT_EQ(run<frmbbcx_jrjcbb_jrjcmxb>(),
              "|JRJCB9|2026-03-16|借入|华东供应商|一号库|SP螺母|螺母||个|10.00|2.00|20.00\n"
              "|^|^|借入|华东供应商|一号库|SP螺母|螺母||个|30.00|0.00|0.00\n"
              "|JRJCB10|2026-03-17|借出|华东供应商|一号库|SP螺丝|螺丝||个|1.00|3.00|3.00\n"
              "|JRJCB11|2026-03-18|借出还入|东方商行|二号库|SP螺丝|螺丝||个|2.00|1.23|2.47\n"
              "*||总合计：||||||||||25.47");
    EXPECT_EQ(run<frmbbcx_jrjcbb_jrjchzb>(0, QDate(2025, 1, 1), QDate(2025, 1, 31)), "");
    EXPECT_EQ(run<frmbbcx_jrjcbb_jrjcmxb>(0, QDate(2025, 1, 1), QDate(2025, 1, 31)), "*||总合计：||||||||||0.00");
    // A partner whose documents have no line of a goods item still there: the total alone.
    const qint64 gone = goods("旧件");
    direct("jrjcb", QDate(2025, 1, 5), m_ckA, {{"djlx", 1}, {"dwid", m_gys}}, "jrjcb_mx", "jrjcbid", {{gone, 1, 2}});
    direct("jrjcb", QDate(2025, 1, 6), m_ckA, {{"djlx", 2}, {"dwid", m_customer}}, "jrjcb_mx", "jrjcbid", {});
    m_db->exec("DELETE FROM spxxb WHERE id = ?", {gone});
    EXPECT_EQ(run<frmbbcx_jrjcbb_jrjchzb>(0, QDate(2025, 1, 1), QDate(2025, 1, 31)), "*1|总合计：||||||||0.00");
}

// The consumed and the produced goods under their captions, one row per goods item, day and warehouse with the
// plain mean of the prices; the detail document by document; captions also when nothing is found.
TEST_F(MoveReportTest, AssemblyGolden)
{
    EXPECT_EQ(run<frmbbcx_spczbb_spczhzb>(),
              "|||拆装前明细:||||||\n"
              "|2026-03-20|一号库|SP螺母|螺母||个|5.00|15.00|80.00\n"
              "|2026-03-22|二号库|SP螺母|螺母||个|1.00|4.00|4.00\n"
              "|||||||||\n"
              "|||拆装后明细:||||||\n"
              "|2026-03-20|一号库|SP螺丝|螺丝||个|1.00|25.00|25.00");
    EXPECT_EQ(run<frmbbcx_spczbb_spczhzb>(m_ckB),
              "|||拆装前明细:||||||\n"
              "|2026-03-22|二号库|SP螺母|螺母||个|1.00|4.00|4.00\n"
              "|||||||||\n"
              "|||拆装后明细:||||||");
    EXPECT_EQ(run<frmbbcx_spczbb_spczmxb>(),
              "|2026-03-20|CZB13|一号库|拆装前明细:||||||\n"
              "|^|^|^|SP螺母|螺母||个|2.00|10.00|20.00\n"
              "|^|^|^|拆装后明细:||||||\n"
              "|^|^|^|SP螺丝|螺丝||个|1.00|25.00|25.00\n"
              "|^|CZB14|^|拆装前明细:||||||\n"
              "|^|^|^|SP螺母|螺母||个|3.00|20.00|60.00\n"
              "|^|^|^|拆装后明细:||||||\n"
              "|2026-03-22|CZB15|二号库|拆装前明细:||||||\n"
              "|^|^|^|SP螺母|螺母||个|1.00|4.00|4.00\n"
              "|^|^|^|拆装后明细:||||||");
    EXPECT_EQ(run<frmbbcx_spczbb_spczhzb>(0, QDate(2025, 1, 1), QDate(2025, 1, 31)),
              "|||拆装前明细:||||||\n|||||||||\n|||拆装后明细:||||||");
    EXPECT_EQ(run<frmbbcx_spczbb_spczmxb>(0, QDate(2025, 1, 1), QDate(2025, 1, 31)), "");
    auto* f = open<frmbbcx_spczbb_spczmxb>();
    EXPECT_EQ(f->cbockmc->objectName(), "cmbckmc");
    // Header sorting stays on: the captions move with the rows.
    f->cmdcx->click();
    FlexGrid* g = f->VSFlexGrid1;
    EXPECT_TRUE(g->Cell(FlexGrid::cellBold, 1, g->ColIndex("spbh")).toBool());
    g->Sort(g->ColIndex("spbh"), true);
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("spbh")), "SP螺丝");
}

// Goods codes come in code order without regard to letter case, which an order of the codes' bytes breaks apart.
TEST_F(MoveReportTest, AssemblySummaryOrdersCodesWithoutRegardToCase)
{
    std::vector<TestSupport::Line> l;
    for (const char* code : {"SP-C", "sp-b", "SP-A"})
        l.push_back({insert("INSERT INTO spxxb (spbh, spmc, spdw) VALUES (?, ?, '个')", {code, code}), 1, 2});
    direct("czb", QDate(2026, 4, 5), m_ckA, {}, "czqb_mx", "czbid", l);
    EXPECT_EQ(run<frmbbcx_spczbb_spczhzb>(0, QDate(2026, 4, 1), QDate(2026, 4, 30)),
              "|||拆装前明细:||||||\n"
              "|2026-04-05|一号库|SP-A|SP-A||个|1.00|2.00|2.00\n"
              "|^|^|sp-b|sp-b||个|1.00|2.00|2.00\n"
              "|^|^|SP-C|SP-C||个|1.00|2.00|2.00\n"
              "|||||||||\n"
              "|||拆装后明细:||||||");
}

// A line whose goods item or whose document's warehouse is gone stays out of the summaries, and takes nothing
// from the lines beside it.
TEST_F(MoveReportTest, SummariesLeaveOutLinesWhoseGoodsOrWarehouseAreGone)
{
    const QDate day(2026, 5, 10), from(2026, 5, 1), to(2026, 5, 31);
    const qint64 gone = goods("旧件");
    const qint64 ckGone = insert("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK9', '旧库')");
    auto line = [&](const QString& table, const QString& key, qint64 id, qint64 spid, double sl) {
        insert("INSERT INTO " + table + " (" + key + ", spid, sl) VALUES (?, ?, ?)", {id, spid, sl});
    };
    int n = 0;
    for (const qint64 to : {m_ckB, ckGone}) {
        const qint64 t = insert("INSERT INTO ckdbb (djh, ywrq, fhckid, shckid) VALUES (?, '2026-05-10', ?, ?)",
                                {QStringLiteral("DB%1").arg(++n), m_ckA, to});
        line("ckdbb_mx", "ckdbbid", t, gone, 5);
        line("ckdbb_mx", "ckdbbid", t, m_screw, 1);
    }
    for (const qint64 ck : {m_ckA, ckGone}) {
        const qint64 l = direct("bsbyb", day, ck, {{"djlx", 0}}, "bsbyb_mx", "bsbybid", {});
        line("bsbyb_mx", "bsbybid", l, gone, 4);
        line("bsbyb_mx", "bsbybid", l, m_screw, 2);
        const qint64 c = direct("czb", day, ck, {}, "czqb_mx", "czbid", {{gone, 1, 9}, {m_nut, 2, 3}});
        lines("czhb_mx", "czbid", c, {{m_screw, 1, 6}});
    }
    direct("jrjcb", day, m_ckA, {{"djlx", 1}, {"dwid", m_gys}}, "jrjcb_mx", "jrjcbid", {{gone, 7, 1}, {m_nut, 2, 3}});
    m_db->exec("DELETE FROM spxxb WHERE id = ?", {gone});
    m_db->exec("DELETE FROM ckglb WHERE id = ?", {ckGone});
    EXPECT_EQ(run<frmbbcx_ckdbbb_ckdbhzb>(0, from, to), "1|一号库|二号库|SP螺丝|螺丝||个|1.00");
    EXPECT_EQ(run<frmbbcx_bsbybb_bsbyhzb>(0, from, to), "1|报损|SP螺丝|螺丝||个|4.00");  // names no warehouse: both count
    EXPECT_EQ(run<frmbbcx_spczbb_spczhzb>(0, from, to),
              "|||拆装前明细:||||||\n"
              "|2026-05-10|一号库|SP螺母|螺母||个|2.00|3.00|6.00\n"
              "|||||||||\n"
              "|||拆装后明细:||||||\n"
              "|2026-05-10|一号库|SP螺丝|螺丝||个|1.00|6.00|6.00");
    EXPECT_EQ(run<frmbbcx_jrjcbb_jrjchzb>(0, from, to),
              "1|华东供应商|借入|SP螺母|螺母||个|2.00|3.00|6.00\n"
              "*2|总合计：||||||||6.00");
}

// The borrow/lend summary's partner: any partner of either kind, or nothing queried without a pick; amounts are
// totalled as shown.
TEST_F(MoveReportTest, BorrowLendPartnerAndShownTotals)
{
    auto* f = open<frmbbcx_jrjcbb_jrjchzb>();
    f->cmdcx->click();
    ASSERT_GT(f->VSFlexGrid1->Rows(), 1);
    f->optonedw->click();
    f->cmdcx->click();  // no partner picked: the grid is emptied, nothing runs
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);
    f->txtdwmc->setText("东方商行");
    f->txtdwmc->setProperty("Tag", QString::number(m_customer));
    f->cmdcx->click();
    EXPECT_EQ(grid(f->VSFlexGrid1),
              "1|东方商行|借出还入|SP螺丝|螺丝||个|2.00|1.23|2.47\n"
              "*2|总合计：||||||||2.47");
    // At one decimal the amounts 0.08, 0.04 and 0.04 show 0.1, 0.0 and 0.0, and total what they show.
    lc::jews = 1;
    m_db->exec("UPDATE jrjcb_mx SET dj = 0.01, sl = 4");
    f->optalldw->click();
    f->cmdcx->click();
    EXPECT_TRUE(grid(f->VSFlexGrid1)
                    .endsWith("|0.1\n2|^|借出|SP螺丝|螺丝||个|4.00|0.0|0.0\n3|东方商行|借出还入|SP螺丝|螺丝||个|4.00|0."
                              "0|0.0\n*4|总合计：||||||||0.1"))
        << grid(f->VSFlexGrid1).toStdString();
    lc::xsws = 0;
    EXPECT_TRUE(run<frmbbcx_ckdbbb_ckdbhzb>().startsWith("1|一号库|二号库|SP螺丝|螺丝||个|7.\n"));
}

// The loss detail opens its document read-only; a blank row opens nothing.
TEST_F(MoveReportTest, LossDetailOpensTheDocument)
{
    auto* f = open<frmbbcx_bsbybb_bsbymxb>();
    f->cmdcx->click();
    FlexGrid* g = f->VSFlexGrid1;
    g->setRow(3);
    TestSupport::onDialog<frmjxcgl_bsbyd>([this](frmjxcgl_bsbyd* d) {
        EXPECT_EQ(d->bsbyid, m_loss);
        EXPECT_FALSE(d->cmdbc->isEnabled());
        d->reject();
    });
    emit g->DblClick();
    EXPECT_EQ(Modal::pending(), 0);
    g->setTextMatrix(3, g->ColIndex("bsbybid"), QString());
    f->cmddj->click();
    EXPECT_EQ(Modal::pending(), 0);
}

// Each window prints its own filter texts; export writes the shown columns.
TEST_F(MoveReportTest, PrintTextsAndExport)
{
    QTemporaryDir tmp;
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    auto head = [this](const char* form, const char* obj) {
        return m_db->scalar("SELECT obj_name FROM reportset WHERE frmname = ? AND obj = ?", {form, obj}).toString();
    };
    auto print = [](ReportForm* f) {
        f->cmdcx->click();
        TestSupport::onDialog<ReportPreview>([](ReportPreview* pv) { pv->reject(); });
        f->cmddy->click();
        EXPECT_EQ(Modal::pending(), 0);
    };
    print(open<frmbbcx_ckdbbb_ckdbmxb>(m_ckA, QDate(2026, 3, 1), QDate(2026, 3, 31), m_ckB));
    EXPECT_EQ(head(Reports::kTransferDetail, "PageHeader_field4"), "出货仓库：一号库");
    EXPECT_EQ(head(Reports::kTransferDetail, "PageHeader_field5"), "收货仓库：二号库");
    EXPECT_EQ(head(Reports::kTransferDetail, "PageHeader_field6"), "业务日期:2026-03-01至2026-03-31");
    print(open<frmbbcx_bsbybb_bsbyhzb>());
    EXPECT_EQ(head(Reports::kLossSummary, "PageHeader_field4"), "仓库名称:全部仓库");
    print(open<frmbbcx_jrjcbb_jrjchzb>());
    EXPECT_EQ(head(Reports::kBorrowSummary, "PageHeader_field4"), "单位:全部单位");
    m_db->exec("UPDATE reportset SET obj_name = '本店' WHERE frmname = ? AND obj = 'PageHeader_field4'",
               {Reports::kBorrowDetail});
    print(open<frmbbcx_jrjcbb_jrjcmxb>());
    EXPECT_EQ(head(Reports::kBorrowDetail, "PageHeader_field4"), "本店");
    m_db->exec("UPDATE reportset SET obj_name = '拆装' WHERE obj = 'PageHeader_bt' AND frmname IN (?, ?)",
               {Reports::kAssemblySummary, Reports::kAssemblyDetail});
    print(open<frmbbcx_spczbb_spczhzb>(m_ckB));
    print(open<frmbbcx_spczbb_spczmxb>());
    EXPECT_EQ(head(Reports::kAssemblySummary, "PageHeader_field4"), "仓库名称：二号库");
    EXPECT_EQ(head(Reports::kAssemblySummary, "PageHeader_bt"), "拆装");
    EXPECT_EQ(head(Reports::kAssemblyDetail, "PageHeader_bt"), "商品拆装明细报表");

    auto* f = open<frmbbcx_bsbybb_bsbymxb>();
    f->cmdcx->click();
    const QString file = QDir(tmp.path()).filePath("bsby.xlsx");
    FileDialog::setNextFileName(file);
    MsgBox::pushAnswer(MsgBox::No);
    f->cmddc->click();
    const TestSupport::SheetCells x = TestSupport::readXlsx(file);
    ASSERT_TRUE(x.ok);
    EXPECT_EQ(x.text.value("B1"), "单据编号");  // the document id is not shown
    EXPECT_EQ(x.text.value("B2"), "BSBY-7");
}
