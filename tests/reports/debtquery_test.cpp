// The partner debt query: a supplier and a customer with an opening balance, open receipts or deliveries, open
// returns, a paid document and one whose handler is gone.
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <map>

#include "basedata/frmjbxx_partner.h"
#include "core/context.h"
#include "documents/partnerdoc.h"
#include "gridtext.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "purchasing/frmjxcgl_cgrkd.h"
#include "purchasing/frmjxcgl_cgthd.h"
#include "purchasing/purchasing.h"
#include "reports/frmjbxx_qkcx.h"
#include "reports/reports.h"
#include "sales/frmjxcgl_xsckd.h"
#include "sales/frmjxcgl_xsthd.h"
#include "sales/sales.h"
#include "support/datekeys.h"
#include "support/docformdriver.h"
#include "support/formdriver.h"
#include "support/postingfixture.h"

class DebtQueryTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        lc::jews = 2;
        lc::xsws = 2;
        Reports::registerForms();
        Purchasing::registerForms();
        Sales::registerForms();
        m_sp = goods("螺丝", 100);
        insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 100)", {m_ckA, m_sp});
        m_customer = insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', 'KH1', '东方商行')");
        m_gone = insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0002', '李四')");

        opening("cgb", m_gys, 2, "QCYF-2026-0101-00001", 500, 0);
        m_r1 = doc(kPurchaseReceipt, m_gys, QDate(2026, 3, 10), 10, 0, m_jbr);
        m_t1 = doc(kPurchaseReturn, m_gys, QDate(2026, 3, 12), 3, 0, m_jbr);
        doc(kPurchaseReceipt, m_gys, QDate(2026, 3, 5), 2, 20, m_jbr);  // paid in full
        doc(kPurchaseReceipt, m_gys, QDate(2026, 3, 31), 4, 0, m_gone);
        m_db->exec("DELETE FROM ygxxb WHERE id = ?", {m_gone});

        opening("xsb", m_customer, 3, "QCYS-2026-0101-00001", 80, 1);
        m_d1 = doc(kSalesDelivery, m_customer, QDate(2026, 3, 1), 6, 0, m_jbr);
        m_s1 = doc(kSalesReturn, m_customer, QDate(2026, 3, 2), 1, 0, m_jbr);
    }
    void TearDown() override
    {
        PartnerList::openDebt = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PostingTest::TearDown();
    }
    // An opening balance as the opening editor writes it: a document without handler or lines, and its row.
    void opening(const char* table, qint64 dwid, int djlx, const QString& djh, double amount, int kind)
    {
        const qint64 id = insert(QString("INSERT INTO %1 (djh, autodjh, dwid, ywrq, hjje, yhhje, qkje, sfje, djlx) "
                                         "VALUES (?, ?, ?, '2026-01-01', ?, ?, ?, 0, ?)")
                                     .arg(table),
                                 {djh, djh, dwid, amount, amount, amount, djlx});
        insert("INSERT INTO qckb (dwid, kxje, djlx, dydjid) VALUES (?, ?, ?, ?)", {dwid, amount, kind, id});
        m_db->exec("UPDATE wldwb SET qkje = qkje + ? WHERE id = ?", {amount, dwid});
    }
    qint64 doc(const DocKind& k, qint64 dwid, const QDate& d, double sl, double paid, qint64 jbr)
    {
        Document x = TestSupport::document(k, TestSupport::header(dwid, m_ckA, m_bank, jbr, d), {{m_sp, sl, 10}}, paid);
        EXPECT_TRUE(save(k, x, SaveMode::Add).ok());
        return x.head.id;
    }
    // Opens the query of a partner through the lists' hook and runs `script` on it.
    void query(qint64 dwid, std::function<void(frmjbxx_qkcx*)> script)
    {
        TestSupport::onDialog<frmjbxx_qkcx>(script);
        ASSERT_TRUE(PartnerList::openDebt);
        PartnerList::openDebt(nullptr, dwid);
        EXPECT_EQ(Modal::pending(), 0);
    }

    qint64 m_sp = 0, m_customer = 0, m_gone = 0, m_r1 = 0, m_t1 = 0, m_d1 = 0, m_s1 = 0;
};

// Every open document, the opening one and the one without its handler included, returns negative and red; the
// total is what the partner owes; the opening balance beside it.
TEST_F(DebtQueryTest, SupplierListsWhatIsOwed)
{
    query(m_gys, [this](frmjbxx_qkcx* d) {
        EXPECT_EQ(d->windowTitle(), "欠款查询");
        EXPECT_EQ(d->lbldwmc->text(), "华东供应商");
        EXPECT_TRUE(d->optmonth->isChecked());
        EXPECT_FALSE(d->dtpqsrq->isEnabled());
        EXPECT_EQ(d->dtpqsrq->date(), lc::dlrq);
        FlexGrid* g = d->VSFlexGrid1;
        EXPECT_EQ(ReportText::grid(g),
                  "1|CGRK-2026-0331-00001|0|2026-03-31||40.00|40.00|0.00\n"
                  "2|CGTH-2026-0312-00001|1|2026-03-12|张三|-30.00|-30.00|0.00\n"
                  "3|CGRK-2026-0310-00001|0|2026-03-10|张三|100.00|100.00|0.00\n"
                  "4|QCYF-2026-0101-00001|2|2026-01-01||500.00|500.00|0.00");
        EXPECT_EQ(g->Cell(FlexGrid::cellForeColor, 2, 1).value<QColor>(), QColor(255, 0, 0));
        EXPECT_EQ(g->Cell(FlexGrid::cellForeColor, 2, g->Cols() - 1).value<QColor>(), QColor(255, 0, 0));
        EXPECT_NE(g->Cell(FlexGrid::cellForeColor, 3, 1).value<QColor>(), QColor(255, 0, 0));
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(d->lblje->text(), "610.00");
        EXPECT_DOUBLE_EQ(d->total(), qkje(m_gys));
        EXPECT_EQ(d->lblqcqk->text(), "期初欠款：500.00");
    });
}

// The period option: both edges count, each change of a date or the option fills again, a reversed period is
// empty and its total zero.
TEST_F(DebtQueryTest, PeriodRefillsOnEveryChange)
{
    query(m_gys, [](frmjbxx_qkcx* d) {
        FlexGrid* g = d->VSFlexGrid1;
        d->optqz->click();
        EXPECT_TRUE(d->dtpqsrq->isEnabled());
        EXPECT_EQ(g->Rows(), 1);  // the business date alone
        EXPECT_EQ(d->lblje->text(), "0.00");
        d->dtpqsrq->setDate(QDate(2026, 3, 10));
        d->dtpjzrq->setDate(QDate(2026, 3, 12));
        EXPECT_EQ(TestSupport::column(g, "djh"), QStringList({"CGTH-2026-0312-00001", "CGRK-2026-0310-00001"}));
        EXPECT_EQ(d->lblje->text(), "70.00");
        d->dtpqsrq->setDate(QDate(2026, 3, 13));
        EXPECT_EQ(g->Rows(), 1);
        EXPECT_EQ(d->lblje->text(), "0.00");
        d->cmddj->click();  // no row: nothing
        d->optmonth->click();
        EXPECT_FALSE(d->dtpjzrq->isEnabled());
        EXPECT_EQ(g->Rows(), 5);
        EXPECT_EQ(d->lblje->text(), "610.00");
    });
}

// A document chosen in the query, then a date of the period typed and 单据 given by its key or a click without
// leaving the box, or a row double-clicked as it was shown: the document opened is the one chosen or pointed at, or
// none.
TEST_F(DebtQueryTest, TheDocumentOpenedIsTheOneChosenWhileThePeriodIsTyped)
{
    const QDate first(2026, 11, 1);
    std::map<int, qint64> byDay;
    for (int day : {4, 8, 12}) byDay[day] = doc(kPurchaseReceipt, m_gys, first.addDays(day - 1), 1, 0, m_jbr);
    query(m_gys, [&](frmjbxx_qkcx* d) {
        d->optqz->click();
        TestSupport::expectTheDocumentChosenOpened(d->VSFlexGrid1, "ywrq", d->dtpqsrq, d->dtpjzrq, d->cmddj, first,
                                                   byDay, TestSupport::nextOpened<frmjxcgl_cgrkd>);
    });
}

// A customer's deliveries and returns open read-only in their own forms; the opening document opens nothing.
TEST_F(DebtQueryTest, CustomerDocumentsOpenReadOnly)
{
    query(m_customer, [this](frmjbxx_qkcx* d) {
        FlexGrid* g = d->VSFlexGrid1;
        EXPECT_EQ(TestSupport::column(g, "djh"),
                  QStringList({"XSTH-2026-0302-00001", "XSCK-2026-0301-00001", "QCYS-2026-0101-00001"}));
        EXPECT_EQ(d->lblje->text(), "130.00");
        EXPECT_DOUBLE_EQ(d->total(), qkje(m_customer));
        EXPECT_EQ(d->lblqcqk->text(), "期初欠款：80.00");
        auto viewed = [](PartnerDocForm* f) {
            EXPECT_FALSE(f->cmdbc->isEnabled());
            EXPECT_FALSE(f->cmdqz->isEnabled());
            f->reject();
        };
        g->setRow(1);
        TestSupport::onDialog<frmjxcgl_xsthd>([&](frmjxcgl_xsthd* f) {
            EXPECT_EQ(f->docId, m_s1);
            viewed(f);
        });
        d->cmddj->click();
        g->setRow(2);
        TestSupport::onDialog<frmjxcgl_xsckd>([&](frmjxcgl_xsckd* f) {
            EXPECT_EQ(f->docId, m_d1);
            viewed(f);
        });
        emit g->DblClick();
        EXPECT_EQ(Modal::pending(), 0);
        const auto opened = Modal::log().size();
        g->setRow(3);
        d->cmddj->click();
        EXPECT_EQ(Modal::log().size(), opened);
        EXPECT_EQ(g->Rows(), 4);  // not filled again
    });
}

// A supplier's receipt and return open in the purchase forms; a sort renumbers; the right button closes.
TEST_F(DebtQueryTest, SupplierOpensSortsAndCloses)
{
    query(m_gys, [this](frmjbxx_qkcx* d) {
        FlexGrid* g = d->VSFlexGrid1;
        g->setRow(2);
        TestSupport::onDialog<frmjxcgl_cgthd>([&](frmjxcgl_cgthd* f) {
            EXPECT_EQ(f->docId, m_t1);
            EXPECT_FALSE(f->cmdbc->isEnabled());
            f->reject();
        });
        d->cmddj->click();
        g->setRow(3);
        TestSupport::onDialog<frmjxcgl_cgrkd>([&](frmjxcgl_cgrkd* f) {
            EXPECT_EQ(f->docId, m_r1);
            f->reject();
        });
        d->cmddj->click();
        g->Sort(g->ColIndex("wfje"), true);
        EXPECT_EQ(TestSupport::column(g, "wfje"), QStringList({"-30.00", "40.00", "100.00", "500.00"}));
        EXPECT_EQ(g->TextMatrix(1, 0), "1");
        EXPECT_EQ(g->TextMatrix(4, 0), "4");
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(d->isVisible());
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        EXPECT_FALSE(d->isVisible());
    });
}

// A partner without open documents or opening balance; an id no partner holds.
TEST_F(DebtQueryTest, NothingOwed)
{
    const qint64 other = supplier("空白供应商");
    for (const qint64 id : {other, qint64(99999)})
        query(id, [](frmjbxx_qkcx* d) {
            EXPECT_EQ(d->VSFlexGrid1->Rows(), 1);
            EXPECT_EQ(d->lblje->text(), "0.00");
            EXPECT_EQ(d->lblqcqk->text(), "");
            d->cmddj->click();
        });
    EXPECT_EQ(Modal::log().size(), 2);
}
