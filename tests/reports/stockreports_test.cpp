// The stock movement and other in/out reports on a small year: one document of every moving kind, goods with and
// without stock and movements, two warehouses, documents on both edges of the period and outside it.
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QPointer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "core/context.h"
#include "documents/partnerdoc.h"
#include "platform/filedialog.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "picks/frmxz_sp.h"
#include "purchasing/frmjxcgl_cgrkd.h"
#include "purchasing/purchasing.h"
#include "registers/docregister.h"
#include "reports/reports.h"
#include "reports/stockreports.h"
#include "sales/frmjxcgl_xsckd.h"
#include "sales/sales.h"
#include "stock/frmjxcgl_bsbyd.h"
#include "stock/frmjxcgl_qtcrkd.h"
#include "stock/stock.h"
#include "support/formdriver.h"
#include "support/pdftext.h"
#include "support/postingfixture.h"
#include "support/xlsxread.h"
#include "gridtext.h"
#include "reportdocs.h"

using ReportText::grid;

class ReportTest : public ReportDocsTest {
protected:
    void SetUp() override
    {
        ReportDocsTest::SetUp();
        lc::czyXm = QStringLiteral("王会计");
        m_screw = goods("螺丝", 20);
        m_nut = goods("螺母", 10);
        m_washer = goods("垫片");             // no stock, no movement
        m_spring = goods("弹簧", 5);          // stock, no movement
        stock(m_ckA, m_screw, 20);
        stock(m_ckA, m_nut, 6);
        stock(m_ckB, m_nut, 4);
        stock(m_ckA, m_spring, 5);
        m_customer = insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', 'KH1', '东方商行')");
        m_in = insert("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('盘盈入库', 0)");
        m_out = insert("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('领用出库', 1)");

        // Before the period, on its first day, inside, on its last day and after it.
        m_cg = partnerDoc(kPurchaseReceipt, m_gys, m_ckA, QDate(2026, 3, 1), {{m_screw, 10, 3}});
        partnerDoc(kPurchaseReceipt, m_gys, m_ckA, QDate(2026, 2, 20), {{m_nut, 4, 1}});
        partnerDoc(kPurchaseReturn, m_gys, m_ckA, QDate(2026, 3, 5), {{m_screw, 2, 3}});
        m_xs = partnerDoc(kSalesDelivery, m_customer, m_ckA, QDate(2026, 3, 10), {{m_screw, 4, 5}});
        partnerDoc(kSalesReturn, m_customer, m_ckA, QDate(2026, 3, 11), {{m_screw, 1, 5}});
        m_bs = stockDoc(kLossOverage, m_ckA, QDate(2026, 3, 12), {{"djlx", 0}}, {{m_screw, 1, 0}});
        stockDoc(kLossOverage, m_ckA, QDate(2026, 3, 12), {{"djlx", 1}}, {{m_nut, 2, 0}});
        m_db_ = stockDoc(kTransfer, 0, QDate(2026, 3, 15), {{"fhckid", m_ckA}, {"shckid", m_ckB}}, {{m_screw, 3, 0}});
        m_jr = direct("jrjcb", QDate(2026, 3, 16), m_ckA, {{"djlx", 1}, {"dwid", m_gys}}, "jrjcb_mx", "jrjcbid",
                      {{m_nut, 5, 1}});
        direct("jrjcb", QDate(2026, 3, 17), m_ckA, {{"djlx", 2}, {"dwid", m_gys}}, "jrjcb_mx", "jrjcbid",
               {{m_screw, 1, 3}});
        m_cz = direct("czb", QDate(2026, 3, 20), m_ckA, {}, "czqb_mx", "czbid", {{m_nut, 2, 1}});
        lines("czhb_mx", "czbid", m_cz, {{m_screw, 1, 2}});
        move(m_ckA, m_nut, -2);
        move(m_ckA, m_screw, 1);
        m_qt = direct("qtcrkb", QDate(2026, 3, 31), m_ckA, {{"lxid", m_in}, {"hjje", 6}}, "qtcrkb_mx", "qtcrkbid",
                      {{m_nut, 3, 2}});
        direct("qtcrkb", QDate(2026, 3, 25), m_ckB, {{"lxid", m_out}, {"hjje", 6}}, "qtcrkb_mx", "qtcrkbid",
               {{m_screw, 2, 3}});
        move(m_ckA, m_nut, 3);
        move(m_ckB, m_screw, -2);
        partnerDoc(kPurchaseReceipt, m_gys, m_ckA, QDate(2026, 4, 1), {{m_screw, 10, 3}});
    }
    void stock(qint64 ck, qint64 sp, double q)
    {
        insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)", {ck, sp, q});
    }
    // Stock moved by a document written here directly (its library is not in this program).
    void move(qint64 ck, qint64 sp, double q)
    {
        if (count("ckglb_mx", "ckid = ? AND spid = ?", {ck, sp}) == 0) stock(ck, sp, 0);
        m_db->exec("UPDATE ckglb_mx SET kcsl = kcsl + ? WHERE ckid = ? AND spid = ?", {q, ck, sp});
        m_db->exec("UPDATE spxxb SET dqsl = dqsl + ? WHERE id = ?", {q, sp});
    }
    qint64 partnerDoc(const DocKind& k, qint64 dwid, qint64 ck, const QDate& d, const std::vector<TestSupport::Line>& l)
    {
        Document doc = TestSupport::document(k, TestSupport::header(dwid, ck, m_bank, m_jbr, d), l);
        EXPECT_TRUE(save(k, doc, SaveMode::Add).ok());
        return doc.head.id;
    }
    // Goods borrowed or lent move their stock as well.
    qint64 direct(const QString& table, const QDate& d, qint64 ck, const QVariantMap& more, const QString& lineTable,
                  const QString& key, const std::vector<TestSupport::Line>& l)
    {
        const qint64 id = ReportDocsTest::direct(table, d, ck, more, lineTable, key, l);
        if (table == "jrjcb")
            for (const TestSupport::Line& x : l) move(ck, x.spid, more.value("djlx").toInt() == 2 ? -x.sl : x.sl);
        return id;
    }

    template <class T>
    T* open(qint64 ck = 0, QDate from = QDate(2026, 3, 1), QDate to = QDate(2026, 3, 31))
    {
        T* f = FormRegistry::show<T>(false);
        const int i = f->cbockmc->findData(ck);
        EXPECT_GE(i, 0);
        f->cbockmc->setCurrentIndex(i);
        f->dtpqsrq->setDate(from);
        f->dtpjzrq->setDate(to);
        return f;
    }
    template <class T>
    QString run(qint64 ck = 0, QDate from = QDate(2026, 3, 1), QDate to = QDate(2026, 3, 31))
    {
        T* f = open<T>(ck, from, to);
        f->cmdcx->click();
        EXPECT_TRUE(f->cmdcx->isEnabled());
        EXPECT_TRUE(f->lastQueryOk());
        return grid(f->VSFlexGrid1);
    }

    qint64 m_screw = 0, m_nut = 0, m_washer = 0, m_spring = 0, m_customer = 0, m_in = 0, m_out = 0;
    qint64 m_cg = 0, m_xs = 0, m_bs = 0, m_db_ = 0, m_jr = 0, m_cz = 0, m_qt = 0;
};

// Both edges of the period count, the documents before it only through the opening and those after it only in
// rolling the closing back; an item without stock or movement is left out, one with stock only is listed.
TEST_F(ReportTest, MovementSummaryGolden)
{
    EXPECT_EQ(run<frmbbcx_kcbdbb_kcbdhzb>(), "1|SP弹簧|弹簧||个|5.00|0.00|0.00|5.00\n"
                                              "2|SP螺丝|螺丝||个|20.00|15.00|13.00|22.00\n"
                                              "3|SP螺母|螺母||个|14.00|10.00|2.00|22.00");
    // A transfer counts on each side in one warehouse: A gives 3, B takes them.
    EXPECT_EQ(run<frmbbcx_kcbdbb_kcbdhzb>(m_ckA), "1|SP弹簧|弹簧||个|5.00|0.00|0.00|5.00\n"
                                                  "2|SP螺丝|螺丝||个|20.00|12.00|11.00|21.00\n"
                                                  "3|SP螺母|螺母||个|10.00|10.00|2.00|18.00");
    EXPECT_EQ(run<frmbbcx_kcbdbb_kcbdhzb>(m_ckB), "1|SP螺丝|螺丝||个|0.00|3.00|2.00|1.00\n"
                                                  "2|SP螺母|螺母||个|4.00|0.00|0.00|4.00");
    // No movement in the period: every opening equals its closing.
    EXPECT_EQ(run<frmbbcx_kcbdbb_kcbdhzb>(0, QDate(2025, 1, 1), QDate(2025, 1, 31)),
              "1|SP弹簧|弹簧||个|5.00|0.00|0.00|5.00\n"
              "2|SP螺丝|螺丝||个|20.00|0.00|0.00|20.00\n"
              "3|SP螺母|螺母||个|10.00|0.00|0.00|10.00");
}

// A period ending after the last document closes on the stored stock, in all warehouses and in each one.
TEST_F(ReportTest, MovementSummaryClosesOnTheStoredStock)
{
    for (const qint64 ck : {qint64(0), m_ckA, m_ckB}) {
        auto* f = open<frmbbcx_kcbdbb_kcbdhzb>(ck, QDate(2026, 1, 1), QDate(2026, 12, 31));
        f->cmdcx->click();
        FlexGrid* g = f->VSFlexGrid1;
        for (int r = 1; r < g->Rows(); ++r) {
            const qint64 sp = g->TextMatrix(r, g->ColIndex("spid")).toLongLong();
            const double stored = ck == 0 ? dqsl(sp) : kcsl(ck, sp);
            EXPECT_EQ(g->TextMatrix(r, g->ColIndex("qmjc")), ReportForm::quantity(stored)) << ck << " " << sp;
        }
    }
}

// The movement summary reads its lines from the goods indexes alone and is read whole, slices allowed or not, over a
// month, a long period and a reversed one, of every warehouse or one.
TEST_F(ReportTest, MovementSummaryReadsWhole)
{
    const QDate mar(2026, 3, 1), marEnd(2026, 3, 31), dec(2025, 12, 1), decEnd(2026, 12, 31);
    for (const qint64 ck : {qint64(0), m_ckA, m_ckB})
        for (const auto& [from, to] : {std::pair(mar, marEnd), std::pair(dec, decEnd), std::pair(decEnd, dec)}) {
            SCOPED_TRACE(qPrintable(QString("%1 %2 %3").arg(ck).arg(from.toString(Qt::ISODate),
                                                                     to.toString(Qt::ISODate))));
            ReportForm::setMaxSlices(1);
            const QString whole = run<frmbbcx_kcbdbb_kcbdhzb>(ck, from, to);
            ReportForm::setMaxSlices(4);
            auto* f = open<frmbbcx_kcbdbb_kcbdhzb>(ck, from, to);
            f->cmdcx->click();
            EXPECT_EQ(grid(f->VSFlexGrid1), whole);
            EXPECT_EQ(f->slicesRead(), 1);
        }
    ReportForm::setMaxSlices(0);
}

// The opening comes from the shown figures; an item showing only zeros goes; with no decimals a figure keeps its
// point.
TEST_F(ReportTest, MovementSummaryRounding)
{
    const qint64 dust = goods("微粒");
    partnerDoc(kPurchaseReceipt, m_gys, m_ckA, QDate(2026, 3, 9), {{dust, 0.004, 1}});
    const QString shown = run<frmbbcx_kcbdbb_kcbdhzb>();
    EXPECT_FALSE(shown.contains("微粒"));
    lc::xsws = 0;
    const qint64 half = goods("半件");
    partnerDoc(kPurchaseReceipt, m_gys, m_ckA, QDate(2026, 3, 9), {{half, 1234.4, 1}});
    auto* f = FormRegistry::show<frmbbcx_kcbdbb_kcbdhzb>(false);
    f->cmdcx->click();
    EXPECT_EQ(grid(f->VSFlexGrid1), "1|SP半件|半件||个|0.|1,234.|0.|1,234.\n"
                                        "2|SP弹簧|弹簧||个|5.|0.|0.|5.\n"
                                        "3|SP螺丝|螺丝||个|20.|15.|13.|22.\n"
                                        "4|SP螺母|螺母||个|14.|10.|2.|22.");
}

TEST_F(ReportTest, MovementDetailGolden)
{
    const QString screw = "1|SP螺丝|螺丝||个|采购入库|2026-03-01|CGRK-2026-0301-00001|华东供应商|10.00|30.00\n"
                          "2|^|^||个|采购退货|2026-03-05|CGTH-2026-0305-00001|华东供应商|2.00|6.00\n"
                          "3|^|^||个|销售出库|2026-03-10|XSCK-2026-0310-00001|东方商行|4.00|20.00\n"
                          "4|^|^||个|销售退货|2026-03-11|XSTH-2026-0311-00001|东方商行|1.00|5.00\n"
                          "5|^|^||个|报损|2026-03-12|BSBY-1||1.00|\n"
                          "6|^|^||个|借出|2026-03-17|JRJCB5|华东供应商|1.00|3.00\n"
                          "7|^|^||个|仓库调拨|2026-03-15|CKDB-3||3.00|\n"
                          "8|^|^||个|商品拆装|2026-03-20|CZB6||1.00|2.00\n"
                          "9|^|^||个|领用出库|2026-03-25|QTCRKB8||2.00|6.00\n";
    EXPECT_EQ(run<frmbbcx_kcbdbb_kcbdmxb>(), screw +
                                                 "10|SP螺母|螺母||个|报溢|2026-03-12|BSBY-2||2.00|\n"
                                                 "11|^|^||个|借入|2026-03-16|JRJCB4|华东供应商|5.00|5.00\n"
                                                 "12|^|^||个|商品拆装|2026-03-20|CZB6||2.00|2.00\n"
                                                 "13|^|^||个|盘盈入库|2026-03-31|QTCRKB7||3.00|6.00");
    // One warehouse lists a transfer once, from whichever side.
    EXPECT_EQ(run<frmbbcx_kcbdbb_kcbdmxb>(m_ckB), "1|SP螺丝|螺丝||个|仓库调拨|2026-03-15|CKDB-3||3.00|\n"
                                                  "2|^|^||个|领用出库|2026-03-25|QTCRKB8||2.00|6.00");
    EXPECT_EQ(run<frmbbcx_kcbdbb_kcbdmxb>(0, QDate(2025, 1, 1), QDate(2025, 1, 31)), "");
    // A partner gone since the save still lists its lines, as the summary counts them.
    m_db->exec("DELETE FROM wldwb WHERE id = ?", {m_customer});
    EXPECT_TRUE(run<frmbbcx_kcbdbb_kcbdmxb>().contains("3|^|^||个|销售出库|2026-03-10|XSCK-2026-0310-00001||4.00|20.00"));
}

// Receipts positive, issues negative; the newest day first; the detail lists documents without a warehouse under
// every warehouse, the summary only those of a warehouse; it totals each goods item and writes its grand total
// also when nothing is found.
TEST_F(ReportTest, OtherInOutGolden)
{
    direct("qtcrkb", QDate(2026, 3, 31), 0, {{"lxid", m_out}, {"hjje", 7.5}}, "qtcrkb_mx", "qtcrkbid",
           {{m_nut, 3, 2.5}});
    EXPECT_EQ(run<frmbbcx_crkbb_crkmxb>(), "|QTCRKB7|2026-03-31|盘盈入库|一号库|SP螺母|螺母||个|3.00|2.00|6.00|6.00\n"
                                           "|QTCRKB9|^|领用出库||SP螺母|螺母||个|-3.00|2.50|-7.50|-7.50\n"
                                           "|QTCRKB8|2026-03-25|^|二号库|SP螺丝|螺丝||个|-2.00|3.00|-6.00|-6.00");
    EXPECT_EQ(run<frmbbcx_crkbb_crkmxb>(m_ckB), "|QTCRKB8|2026-03-25|领用出库|二号库|SP螺丝|螺丝||个|-2.00|3.00|-6.00|-6.00");
    EXPECT_EQ(run<frmbbcx_crkbb_crkhzb>(),
              "|SP螺丝|螺丝||个|QTCRKB8|2026-03-25|领用出库|二号库|-2.00|3.00|-6.00\n"
              "*|合 计:||||||||-2.00||-6.00\n"
              "|SP螺母|螺母||个|QTCRKB7|2026-03-31|盘盈入库|一号库|3.00|2.00|6.00\n"
              "*|合 计:||||||||3.00||6.00\n"
              "|||||||||||\n"
              "*|总 合 计:||||||||1.00||0.00");
    EXPECT_EQ(run<frmbbcx_crkbb_crkmxb>(0, QDate(2025, 1, 1), QDate(2025, 1, 31)), "");
    EXPECT_EQ(run<frmbbcx_crkbb_crkhzb>(0, QDate(2025, 1, 1), QDate(2025, 1, 31)),
              "|||||||||||\n"
              "*|总 合 计:||||||||0.00||0.00");
}

// The summary totals the stored values, not the rounded cells; its "全部仓库" leaves out a document whose warehouse
// is gone, which the detail still lists.
TEST_F(ReportTest, OtherInOutSummaryTotalsValuesOfExistingWarehouses)
{
    const QDate may(2026, 5, 10);
    direct("qtcrkb", may, m_ckA, {{"lxid", m_in}, {"hjje", 0.008}}, "qtcrkb_mx", "qtcrkbid",
           {{m_washer, 1, 0.004}, {m_washer, 1, 0.004}});
    const qint64 gone = insert("INSERT INTO ckglb (ckbh, ckmc) VALUES ('C9', '旧库')");
    direct("qtcrkb", may, gone, {{"lxid", m_in}, {"hjje", 5}}, "qtcrkb_mx", "qtcrkbid", {{m_washer, 1, 5}});
    m_db->exec("DELETE FROM ckglb WHERE id = ?", {gone});
    const QDate from(2026, 5, 1), to(2026, 5, 31);
    EXPECT_EQ(run<frmbbcx_crkbb_crkhzb>(0, from, to),
              "|SP垫片|垫片||个|QTCRKB9|2026-05-10|盘盈入库|一号库|1.00|0.00|0.00\n"
              "|^|^||^|QTCRKB9|2026-05-10|盘盈入库|一号库|1.00|0.00|0.00\n"
              "*|合 计:||||||||2.00||0.01\n"
              "|||||||||||\n"
              "*|总 合 计:||||||||2.00||0.01");
    EXPECT_TRUE(run<frmbbcx_crkbb_crkmxb>(0, from, to).contains("|QTCRKB10|"));
}

// The type filter and the goods choice: without a chosen goods item the query does nothing; a pick narrows it;
// "全部商品" forgets the pick.
TEST_F(ReportTest, OtherInOutSummaryFilters)
{
    auto* f = open<frmbbcx_crkbb_crkhzb>();
    EXPECT_EQ(f->cbodjlx->currentText(), "全部类型");
    EXPECT_FALSE(f->cmdspmc->isEnabled());
    f->cmdcx->click();
    const QString all = grid(f->VSFlexGrid1);
    f->optonesp->click();
    EXPECT_TRUE(f->cmdspmc->isEnabled());
    TestSupport::onDialog<frmxz_sp>([](frmxz_sp* d) { d->reject(); });
    f->cmdspmc->click();
    EXPECT_EQ(f->txtspmc->text(), "");
    f->cmdcx->click();
    EXPECT_EQ(grid(f->VSFlexGrid1), all);  // nothing ran
    f->txtspmc->setText("螺母");
    f->txtspmc->setProperty("Tag", QString::number(m_nut));
    f->cmdcx->click();
    EXPECT_FALSE(grid(f->VSFlexGrid1).contains("螺丝"));
    EXPECT_TRUE(grid(f->VSFlexGrid1).contains("盘盈入库"));
    f->cbodjlx->setCurrentIndex(f->cbodjlx->findText("领用出库"));
    f->cmdcx->click();
    EXPECT_EQ(grid(f->VSFlexGrid1), "|||||||||||\n*|总 合 计:||||||||0.00||0.00");
    f->optallsp->click();
    EXPECT_EQ(f->txtspmc->text(), "");
    EXPECT_EQ(f->txtspmc->property("Tag").toString(), "");
    EXPECT_FALSE(f->cmdspmc->isEnabled());
}

// Every row opens its own document read-only, chosen by the document's table and kind kept in hidden columns;
// the forms registered by the document libraries open, and any registered opener serves.
TEST_F(ReportTest, DrillDownOpensEachDocumentReadOnly)
{
    Purchasing::registerForms();
    Sales::registerForms();
    Stock::registerForms();
    m_db->exec("UPDATE qtcrkb_lx SET lxmc = '报损' WHERE id = ?", {m_in});  // a type named like a fixed label
    auto* f = open<frmbbcx_kcbdbb_kcbdmxb>();
    f->cmdcx->click();
    FlexGrid* g = f->VSFlexGrid1;
    auto rowOf = [g](const QString& djh) {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, g->ColIndex("djh")) == djh) return r;
        return -1;
    };
    auto partnerViewed = [](PartnerDocForm* d) {
        EXPECT_FALSE(d->cmdbc->isEnabled());
        EXPECT_FALSE(d->cmdbgsz->isEnabled());
        EXPECT_FALSE(d->cmdqz->isEnabled());
        EXPECT_TRUE(d->cmddy->isEnabled());
        d->reject();
    };
    g->setRow(rowOf("CGRK-2026-0301-00001"));
    TestSupport::onDialog<frmjxcgl_cgrkd>([&](frmjxcgl_cgrkd* d) {
        EXPECT_EQ(d->docId, m_cg);
        partnerViewed(d);
    });
    f->cmddj->click();
    g->setRow(rowOf("XSCK-2026-0310-00001"));
    TestSupport::onDialog<frmjxcgl_xsckd>([&](frmjxcgl_xsckd* d) {
        EXPECT_EQ(d->docId, m_xs);
        partnerViewed(d);
    });
    emit g->DblClick();
    g->setRow(rowOf("BSBY-1"));
    TestSupport::onDialog<frmjxcgl_bsbyd>([&](frmjxcgl_bsbyd* d) {
        EXPECT_EQ(d->bsbyid, m_bs);
        EXPECT_FALSE(d->cmdbc->isEnabled());
        d->reject();
    });
    f->cmddj->click();
    EXPECT_EQ(Modal::pending(), 0);

    g->setRow(rowOf("QTCRKB7"));
    ASSERT_EQ(g->TextMatrix(g->Row(), g->ColIndex("djlx")), "报损");
    TestSupport::onDialog<frmjxcgl_qtcrkd>([&](frmjxcgl_qtcrkd* d) {
        EXPECT_EQ(d->qtcrkbid, m_qt);
        EXPECT_FALSE(d->cmdbc->isEnabled());
        EXPECT_TRUE(d->cmddy->isEnabled());
        d->reject();
    });
    f->cmddj->click();
    EXPECT_EQ(Modal::pending(), 0);
    // Routed by table and kind alone: stand-in openers see which form and id each row asks for.
    QStringList opened;
    for (const char* form : {Reports::kOtherInOutForm, Reports::kBorrowLendForm, Reports::kAssemblyForm})
        Registers::registerDocument(form, [&opened, form](QWidget*, const QString& editbz, qint64 id) {
            opened << QString("%1 %2 %3").arg(form, editbz).arg(id);
            return true;
        });
    f->cmddj->click();
    g->setRow(rowOf("JRJCB4"));
    f->cmddj->click();
    g->setRow(rowOf("CZB6"));
    f->cmddj->click();
    EXPECT_EQ(opened, QStringList({QString("frmjxcgl_qtcrkd View %1").arg(m_qt),
                                   QString("frmjxcgl_jrjcd View %1").arg(m_jr),
                                   QString("frmjxcgl_spczd View %1").arg(m_cz)}));
    EXPECT_EQ(g->Rows(), 14);  // the report stays as it was
}

// Printing writes the filters into the page head; export writes the shown columns.
TEST_F(ReportTest, PrintAndExport)
{
    QTemporaryDir tmp;
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    auto* f = open<frmbbcx_crkbb_crkhzb>();
    f->cmddy->click();  // an empty grid prints nothing
    EXPECT_EQ(Modal::pending(), 0);
    f->cmdcx->click();
    const QString pdf = tmp.filePath("crkhzb.pdf");
    TestSupport::onDialog<ReportPreview>([pdf](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
    f->cmddy->click();
    const QStringList pages = PdfText::pages(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const char* text : {"其它出/入库汇总表", "商品:全部商品", "单据类型:全部类型",
                             "总 合 计:", "制单人：王会计"})
        EXPECT_TRUE(pages[0].contains(text)) << text;

    EXPECT_EQ(m_db->scalar("SELECT obj_name FROM reportset WHERE frmname = ? AND obj = 'PageHeader_field6'",
                           {Reports::kOtherSummary})
                  .toString(),
              "业务日期:2026-03-01至2026-03-31");

    auto* m = open<frmbbcx_kcbdbb_kcbdhzb>();
    m->cmdcx->click();
    m_db->exec("UPDATE reportset SET obj_name = '本店' WHERE frmname = ? AND obj = 'PageHeader_field4'",
               {Reports::kMovementSummary});
    TestSupport::onDialog<ReportPreview>([](ReportPreview* pv) { pv->reject(); });
    m->cmddy->click();
    auto head = [this](const QString& obj) {
        return m_db->scalar("SELECT obj_name FROM reportset WHERE frmname = ? AND obj = ?",
                            {Reports::kMovementSummary, obj})
            .toString();
    };
    EXPECT_EQ(head("PageHeader_field4"), "本店");
    EXPECT_EQ(head("PageHeader_field5"), "");
    EXPECT_EQ(head("PageHeader_field6"), "业务日期:2026-03-01至2026-03-31");

    const QString file = QDir(tmp.path()).filePath("kcbd.xlsx");
    FileDialog::setNextFileName(file);
    MsgBox::pushAnswer(MsgBox::No);
    m->cmddc->click();
    const TestSupport::SheetCells s = TestSupport::readXlsx(file);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.text.value("A1"), "序号");
    EXPECT_EQ(s.text.value("B1"), "商品编号");  // the goods id is hidden
    EXPECT_EQ(s.text.value("C3"), "螺丝");
}

// The window closes only through its exit button.
TEST_F(ReportTest, ClosesOnlyThroughExit)
{
    auto* f = FormRegistry::show<frmbbcx_crkbb_crkmxb>(false);
    QPointer<QWidget> alive(f);
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    f->cmdtc->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}
