// The stock value report: every goods item over all warehouses, the stock rows of one warehouse, and the total
// summed from the values as shown.
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QPushButton>

#include "core/context.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/printers.h"
#include "platform/reportpreview.h"
#include "reports/reports.h"
#include "reports/stockreports.h"
#include "support/formdriver.h"
#include "support/postingfixture.h"
#include "gridtext.h"

using ReportText::grid;

class StockValueTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        lc::xsws = 2;
        lc::jews = 2;
        lc::czyXm = QStringLiteral("王会计");
        Reports::registerForms();
        m_ckC = insert("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0003', '空库')");
        // Codes out of insertion order; 1.004 a unit shows as 1.00 and must be summed so.
        const qint64 screw = item("A01", "螺丝", 20, 1.004);
        const qint64 nut = item("A03", "螺母", 0, 2);
        const qint64 spring = item("A02", "弹簧", -3, 2.5);
        const qint64 washer = item("A04", "垫片", 1, 1.004);
        const qint64 pin = item("A05", "销钉", 1, 1.004);
        stock(m_ckA, screw, 15);
        stock(m_ckA, nut, 0);
        stock(m_ckA, spring, -3);
        stock(m_ckB, pin, 1);
        stock(m_ckB, screw, 5);
        stock(m_ckB, washer, 1);
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Printers::clearTestPrinters();
        PostingTest::TearDown();
    }
    qint64 item(const QString& code, const QString& name, double dqsl, double pjjj)
    {
        return insert("INSERT INTO spxxb (lbkey, spbh, spmc, ggxh, spdw, dqsl, pjjj) VALUES ('key0001', ?, ?, 'M6', "
                      "'个', ?, ?)",
                      {code, name, dqsl, pjjj});
    }
    void stock(qint64 ck, qint64 sp, double q)
    {
        insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)", {ck, sp, q});
    }
    frmbbcx_kcjetj* open(qint64 ck)
    {
        auto* f = FormRegistry::show<frmbbcx_kcjetj>(false);
        const int i = f->cbockmc->findData(ck);
        EXPECT_GE(i, 0);
        f->cbockmc->setCurrentIndex(i);
        return f;
    }
    QString run(qint64 ck)
    {
        frmbbcx_kcjetj* f = open(ck);
        f->cmdcx->click();
        EXPECT_TRUE(f->cmdcx->isEnabled() && f->cbockmc->isEnabled() && f->cmdtc->isEnabled());
        EXPECT_TRUE(f->lastQueryOk());
        return grid(f->VSFlexGrid1);
    }
    qint64 m_ckC = 0;
};

// Over all warehouses every goods item with its total stock, zero and negative stock included; in one warehouse
// its stock rows; the total sums the values as shown (14.58 and 7.02, not 14.59 and 7.03).
TEST_F(StockValueTest, AllWarehousesAndOne)
{
    EXPECT_EQ(run(0), "|全部仓库|A01|螺丝|M6|个|20.00|20.08\n"
                      "|^|A02|弹簧|M6|个|-3.00|-7.50\n"
                      "|^|A03|螺母|M6|个|0.00|0.00\n"
                      "|^|A04|垫片|M6|个|1.00|1.00\n"
                      "|^|A05|销钉|M6|个|1.00|1.00\n"
                      "|||||||\n"
                      "*|库 存 合 计:||||||14.58");
    EXPECT_EQ(run(m_ckA), "|一号库|A01|螺丝|M6|个|15.00|15.06\n"
                          "|^|A02|弹簧|M6|个|-3.00|-7.50\n"
                          "|^|A03|螺母|M6|个|0.00|0.00\n"
                          "|||||||\n"
                          "*|库 存 合 计:||||||7.56");
    EXPECT_EQ(run(m_ckB), "|二号库|A01|螺丝|M6|个|5.00|5.02\n"
                          "|^|A04|垫片|M6|个|1.00|1.00\n"
                          "|^|A05|销钉|M6|个|1.00|1.00\n"
                          "|||||||\n"
                          "*|库 存 合 计:||||||7.02");
    // Without decimals a value still ends in its point.
    lc::jews = 0;
    EXPECT_EQ(run(m_ckB).split('\n').last(), "*|库 存 合 计:||||||7.");
}

// A warehouse without stock rows shows the header only, without blank or total row; the window has no period.
TEST_F(StockValueTest, EmptyResultAndWindow)
{
    frmbbcx_kcjetj* f = open(0);
    EXPECT_EQ(f->windowTitle(), "库存金额统计");
    EXPECT_FALSE(f->dtpqsrq->isVisible());
    EXPECT_EQ(f->cmddj, nullptr);
    EXPECT_EQ(f->cmdsz, nullptr);
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);  // opening queries nothing
    QStringList names;
    for (int i = 0; i < f->cbockmc->count(); ++i) names << f->cbockmc->itemText(i);
    EXPECT_EQ(names, QStringList({"全部仓库", "一号库", "二号库", "空库"}));
    EXPECT_EQ(run(m_ckC), "");
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);
}

// The print writes the window's texts: its title whatever the page setup made of it, the free head texts as
// placeholders, 4 as stored, 5 and 6 empty.
TEST_F(StockValueTest, PrintTexts)
{
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    frmbbcx_kcjetj* f = open(m_ckA);
    f->cmdcx->click();
    for (const auto& [obj, text] : {std::pair{"PageHeader_field4", "本店"}, {"PageHeader_bt", "库存表"}})
        m_db->exec("UPDATE reportset SET obj_name = ? WHERE frmname = ? AND obj = ?",
                   {QString::fromUtf8(text), Reports::kStockValue, obj});
    TestSupport::onDialog<ReportPreview>([](ReportPreview* pv) { pv->reject(); });
    f->cmddy->click();
    const struct {
        const char* obj;
        const char* text;
    } expected[] = {
        {"PageHeader_bt", "库存金额统计"},      {"PageHeader_field1", "字段1"}, {"PageHeader_field3", "字段3"},
        {"PageHeader_field4", "本店"},          {"PageHeader_field5", ""},      {"PageHeader_field6", ""},
        {"PageFooter_field1", "制单人：王会计"}};
    for (const auto& e : expected)
        EXPECT_EQ(
            m_db->scalar("SELECT obj_name FROM reportset WHERE frmname = ? AND obj = ?", {Reports::kStockValue, e.obj})
                .toString(),
            QString::fromUtf8(e.text))
            << e.obj;
}
