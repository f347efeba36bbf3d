// The goods ledger: one goods item's purchase lines, then its sales lines, each block newest first, in a month of
// the business year, every date or a range of dates; the document of a line opens read-only by its kind.
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <map>

#include "common/frmgridset.h"
#include "core/context.h"
#include "documents/partnerdoc.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "purchasing/frmjxcgl_cgrkd.h"
#include "purchasing/purchasing.h"
#include "reports/reports.h"
#include "reports/stockreports.h"
#include "sales/frmjxcgl_xsckd.h"
#include "sales/sales.h"
#include "support/datekeys.h"
#include "support/docformdriver.h"
#include "support/formdriver.h"
#include "support/postingfixture.h"

namespace {
// The shown cells of each data row joined by "|".
QString gridText(const FlexGrid* g)
{
    QStringList lines;
    for (int r = 1; r < g->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->Cols(); ++c)
            if (!g->ColHidden(c)) cells << g->TextMatrix(r, c);
        lines << cells.join('|');
    }
    return lines.join('\n');
}
}  // namespace

class GoodsLedgerTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        lc::xsws = 2;
        lc::jews = 2;
        lc::dlrq = QDate(2026, 3, 15);
        Reports::registerForms();
        m_sp = insert("INSERT INTO spxxb (lbkey, spbh, spmc, spdw) VALUES ('key0001', 'A01', '螺丝', '个')");
        const qint64 other =
            insert("INSERT INTO spxxb (lbkey, spbh, spmc, spdw) VALUES ('key0001', 'A02', '螺母', '个')");
        m_kh = insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', 'KH1', '东方商行')");
        // Documents on both sides of March cut off; on 03-10 a return and a receipt, on 03-31 a delivery and a return.
        doc("cgb", "CGRK-2026-0228-00001", 0, m_gys, "2026-02-28", "", {{m_sp, 7, 2}});
        m_cg = doc("cgb", "CGRK-2026-0301-00001", 0, m_gys, "2026-03-01", "首批",
                   {{m_sp, 10, 2.5}, {other, 1, 1}, {m_sp, 4, 2.5}});
        doc("cgb", "CGRK-2026-0310-00001", 0, m_gys, "2026-03-10", "", {{m_sp, 1200, 1}});
        doc("cgb", "CGTH-2026-0310-00001", 1, m_gys, "2026-03-10", "退回", {{m_sp, 3, 2.5}});
        doc("cgb", "CGRK-2026-0401-00001", 0, m_gys, "2026-04-01", "", {{m_sp, 9, 2}});
        doc("xsb", "XSCK-2025-0305-00001", 0, m_kh, "2025-03-05", "", {{m_sp, 8, 4}});
        m_xs = doc("xsb", "XSCK-2026-0331-00001", 0, m_kh, "2026-03-31", "", {{m_sp, 5, 4}});
        doc("xsb", "XSTH-2026-0331-00001", 1, m_kh, "2026-03-31", "", {{m_sp, 1, 4}});
        doc("xsb", "XSCK-2026-0401-00001", 0, m_kh, "2026-04-01", "", {{m_sp, 2, 4}});
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PostingTest::TearDown();
    }
    // A document written directly, its lines remarked so that the grid shows the header's remark only.
    qint64 doc(const QString& table, const QString& djh, int djlx, qint64 dw, const QString& ywrq, const QString& bz,
               const std::vector<TestSupport::Line>& lines)
    {
        const qint64 id =
            insert("INSERT INTO " + table +
                       " (djh, autodjh, djlx, dwid, ywrq, jbrid, zdr, ckid, bz) VALUES (?, ?, ?, ?, ?, ?, "
                       "'王会计', ?, ?)",
                   {djh, djh, djlx, dw, ywrq, m_jbr, m_ckA, bz});
        for (const TestSupport::Line& l : lines)
            insert("INSERT INTO " + table + "_mx (" + table + "id, spid, sl, dj, bz) VALUES (?, ?, ?, ?, '行备注')",
                   {id, l.spid, l.sl, l.dj});
        return id;
    }
    frmbbcx_kcmx_cgxs* open(qint64 spid)
    {
        auto* f = FormRegistry::instance<frmbbcx_kcmx_cgxs>();
        f->spid = spid;
        f->show();
        return f;
    }
    qint64 m_sp = 0, m_kh = 0, m_cg = 0, m_xs = 0;
};

// Opening lists March of the business year; a range cuts off the first of March; "全部" lists every date.
TEST_F(GoodsLedgerTest, PeriodsInFixedOrder)
{
    frmbbcx_kcmx_cgxs* f = open(m_sp);
    EXPECT_EQ(f->windowTitle(), "库存明细帐");
    EXPECT_EQ(f->lblpath->text(), "商品编号：A01    商品名称：螺丝");
    EXPECT_EQ(f->cmbmonth->currentText(), "三月");
    EXPECT_FALSE(f->dtpqsrq->isEnabled());
    const QString march =
        "1|CGTH-2026-0310-00001|采购退货|华东供应商|2026-03-10|一号库|张三|王会计|3.00|2.50|7.50|退回\n"
        "2|CGRK-2026-0310-00001|采购入库|华东供应商|2026-03-10|一号库|张三|王会计|1,200.00|1.00|1,200.00|\n"
        "3|CGRK-2026-0301-00001|采购入库|华东供应商|2026-03-01|一号库|张三|王会计|10.00|2.50|25.00|首批\n"
        "4|CGRK-2026-0301-00001|采购入库|华东供应商|2026-03-01|一号库|张三|王会计|4.00|2.50|10.00|首批\n"
        "5|XSTH-2026-0331-00001|销售退货|东方商行|2026-03-31|一号库|张三|王会计|1.00|4.00|4.00|\n"
        "6|XSCK-2026-0331-00001|销售出库|东方商行|2026-03-31|一号库|张三|王会计|5.00|4.00|20.00|";
    EXPECT_EQ(gridText(f->VSFlexGrid1), march);

    f->optqz->click();
    EXPECT_FALSE(f->cmbmonth->isEnabled());
    f->dtpqsrq->setDate(QDate(2026, 3, 2));
    f->dtpjzrq->setDate(QDate(2026, 3, 31));
    QStringList rows = march.split('\n');
    rows.removeAt(3);
    rows.removeAt(2);
    for (int i = 0; i < rows.size(); ++i) rows[i] = QString::number(i + 1) + rows[i].mid(rows[i].indexOf('|'));
    EXPECT_EQ(gridText(f->VSFlexGrid1), rows.join('\n'));

    f->optmonth->click();
    f->cmbmonth->setCurrentIndex(12);
    f->cmbmonth_Click();
    EXPECT_EQ(f->cmbmonth->currentText(), "全部");
    QStringList all;
    for (int r = 1; r < f->VSFlexGrid1->Rows(); ++r) all << f->VSFlexGrid1->TextMatrix(r, f->col("djh"));
    EXPECT_EQ(all, QStringList({"CGRK-2026-0401-00001", "CGTH-2026-0310-00001", "CGRK-2026-0310-00001",
                                "CGRK-2026-0301-00001", "CGRK-2026-0301-00001", "CGRK-2026-0228-00001",
                                "XSCK-2026-0401-00001", "XSTH-2026-0331-00001", "XSCK-2026-0331-00001",
                                "XSCK-2025-0305-00001"}));
}

// No line in the period, a range whose start lies after its end, or an unknown item: the header row alone.
TEST_F(GoodsLedgerTest, EmptyResult)
{
    frmbbcx_kcmx_cgxs* f = open(m_sp);
    f->cmbmonth->setCurrentIndex(4);  // May
    f->cmbmonth_Click();
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);
    EXPECT_TRUE(f->lastQueryOk());
    f->optqz->click();
    f->dtpqsrq->setDate(QDate(2026, 4, 1));
    f->dtpjzrq->setDate(QDate(2026, 3, 1));
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);
    f->cmdtc->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmbbcx_kcmx_cgxs* none = open(999999);
    EXPECT_EQ(none->lblpath->text(), "路径：库存明细帐");
    EXPECT_EQ(none->VSFlexGrid1->Rows(), 1);
}

// The kind text of a line chooses the document form, which opens read-only.
TEST_F(GoodsLedgerTest, OpensTheDocument)
{
    Purchasing::registerForms();
    Sales::registerForms();
    frmbbcx_kcmx_cgxs* f = open(m_sp);
    FlexGrid* g = f->VSFlexGrid1;
    int opened = 0;
    g->setRow(3);
    TestSupport::onDialog<frmjxcgl_cgrkd>([&](frmjxcgl_cgrkd* d) {
        EXPECT_EQ(d->docId, m_cg);
        EXPECT_FALSE(d->cmdbc->isEnabled());
        ++opened;
        d->reject();
    });
    f->cmddj->click();
    g->setRow(6);
    TestSupport::onDialog<frmjxcgl_xsckd>([&](frmjxcgl_xsckd* d) {
        EXPECT_EQ(d->docId, m_xs);
        ++opened;
        d->reject();
    });
    emit g->DblClick();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(f->cmddj->text(), "查看采购单(&E)");
}

// A line chosen in the ledger, then a date of the period typed and 查看采购单 given by its key or a click without
// leaving the box, or a row double-clicked as it was shown: the document opened is the one chosen or pointed at, or
// none.
TEST_F(GoodsLedgerTest, TheDocumentOpenedIsTheOneChosenWhileThePeriodIsTyped)
{
    Purchasing::registerForms();
    const QDate first(2026, 11, 1);
    std::map<int, qint64> byDay;
    for (int day : {4, 8, 12})
        byDay[day] = doc("cgb", QString("CGRK-2026-11%1-00001").arg(day, 2, 10, QChar('0')), 0, m_gys,
                         first.addDays(day - 1).toString(Qt::ISODate), "", {{m_sp, 1, 2}});
    frmbbcx_kcmx_cgxs* f = open(m_sp);
    f->optqz->click();
    TestSupport::expectTheDocumentChosenOpened(f->VSFlexGrid1, "ywrq", f->dtpqsrq, f->dtpjzrq, f->cmddj, first, byDay,
                                               TestSupport::nextOpened<frmjxcgl_cgrkd>);
}

// A caption click sorts the lines and numbers them again from the top; "表格设置(&G)" may also move the columns.
TEST_F(GoodsLedgerTest, SortRenumbersAndTheLayoutMovesColumns)
{
    frmbbcx_kcmx_cgxs* f = open(m_sp);
    FlexGrid* g = f->VSFlexGrid1;
    g->Sort(f->col("sl"), true);
    QStringList numbers, quantities;
    for (int r = 1; r < g->Rows(); ++r) {
        numbers << g->TextMatrix(r, 0);
        quantities << g->TextMatrix(r, f->col("sl"));
    }
    EXPECT_EQ(numbers, QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(quantities, QStringList({"1.00", "3.00", "4.00", "5.00", "10.00", "1,200.00"}));
    bool asked = false;
    TestSupport::onDialog<frmGridSet>([&](frmGridSet* d) {
        asked = true;
        EXPECT_TRUE(d->cmdsy->isEnabled());
        EXPECT_TRUE(d->cmdxy->isEnabled());
        d->cmdtc->click();
    });
    f->cmdsz->click();
    EXPECT_TRUE(asked);
}
