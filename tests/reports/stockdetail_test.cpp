// The stock detail: goods with their stock by category, by warehouse or by stock alarm, the three listings
// excluding one another; the shared goods layout for the administrator only; the goods ledger of a row.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "basedata/categorypanel.h"
#include "basedata/categorytree.h"
#include "common/frmgridset.h"
#include "common/waitnotice.h"
#include "core/context.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "reports/reports.h"
#include "reports/stockdetail.h"
#include "reports/stockreports.h"
#include "support/formdriver.h"
#include "support/postingfixture.h"

namespace {
const QStringList kShown = {"hh", "sslb", "spbh", "spmc", "dqsl", "pjjj", "pjsj", "sxbj", "xxbj"};

// The cells of the given keys of each data row joined by "|".
QString gridText(const FlexGrid* g, const QStringList& keys = kShown)
{
    QStringList lines;
    for (int r = 1; r < g->Rows(); ++r) {
        QStringList cells;
        for (const QString& k : keys) cells << g->TextMatrix(r, g->ColIndex(k));
        lines << cells.join('|');
    }
    return lines.join('\n');
}

QStringList items(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}
}  // namespace

class StockDetailTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        lc::xsws = 2;
        lc::jews = 2;
        lc::dlrq = QDate(2026, 3, 15);
        MsgBox::clearLog();
        Reports::registerForms();
        insert("INSERT INTO spxxb_lb (nkey, ntext, nexpanded) VALUES ('key00010001', '螺丝类', 0)");
        insert("INSERT INTO spxxb_lb (nkey, ntext, nexpanded) VALUES ('key0002', '电器', 0)");
        // Inserted out of category order. Limits: A01 above its upper one, A02 below its lower one, A03 equal to
        // both, A04 negative against a lower limit of 0, B01 above its upper one, B02 below its lower one but
        // without a price row; C01 files under no category.
        m_a01 = item("key00010001", "A01", "螺丝", 20, 1.5, 2, 10, 0);
        m_b01 = item("key0002", "B01", "电视", 8, 1000, 1200, 5, 0);
        m_a02 = item("key0001", "A02", "螺母", -3, 2, 3, 0, 5);
        item("key0001", "A03", "垫片", 10, 0.1, 0.2, 10, 10);
        item("key0001", "A04", "垫圈", -1, 0.1, 0.2, 0, 0);
        item("key0002", "B02", "收音机", 0, 50, 60, 0, 5, false);
        item("key0009", "C01", "无类别", 1, 1, 1, 0, 0);
        m_db->exec("UPDATE spxxb SET sxbj = NULL WHERE spbh = 'B02'");
        stock(m_ckA, m_a02, 0);
        stock(m_ckA, m_a01, 15);
        stock(m_ckB, m_b01, 8);
        stock(m_ckB, m_a01, 5);
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PostingTest::TearDown();
    }
    qint64 item(const QString& lb, const QString& code, const QString& name, double dqsl, double pjjj, double pjsj,
                double sxbj, double xxbj, bool priced = true)
    {
        const qint64 id = insert(
            "INSERT INTO spxxb (lbkey, spbh, spmc, spdw, dqsl, pjjj, pjsj, sxbj, xxbj) VALUES (?, ?, ?, '个', ?, ?, "
            "?, ?, ?)",
            {lb, code, name, dqsl, pjjj, pjsj, sxbj, xxbj});
        if (priced) insert("INSERT INTO spxxb_jg (spid) VALUES (?)", {id});
        return id;
    }
    void stock(qint64 ck, qint64 sp, double q)
    {
        insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)", {ck, sp, q});
    }
    frmbbcx_kcmx* open()
    {
        EXPECT_TRUE(FormRegistry::open(Reports::kStockDetail));
        auto* f = qobject_cast<frmbbcx_kcmx*>(FormRegistry::find(std::type_index(typeid(frmbbcx_kcmx))));
        EXPECT_TRUE(f);
        return f;
    }
    static void choose(QComboBox* c, const QString& text)
    {
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    qint64 m_a01 = 0, m_a02 = 0, m_b01 = 0;
};

const QString kKey0001 =
    "1|五金|A02|螺母|-3.00|2.00|3.00|0.00|5.00\n"
    "2|五金|A03|垫片|10.00|0.10|0.20|10.00|10.00\n"
    "3|五金|A04|垫圈|-1.00|0.10|0.20|0.00|0.00\n"
    "4|螺丝类|A01|螺丝|20.00|1.50|2.00|10.00|0.00";

// Opening lists every goods item with a category in category order, "全部仓库", "全部商品" and the root chosen;
// the window has no period, print, export or exit button, and its layout is the goods list's.
TEST_F(StockDetailTest, OpensWithEveryGoodsItem)
{
    frmbbcx_kcmx* f = open();
    EXPECT_EQ(f->objectName(), "frmbbcx_kcmx");
    EXPECT_EQ(f->windowTitle(), "库存明细");
    EXPECT_EQ(f->lblpath->text(), "路径：报表查询\\库存明细");
    EXPECT_EQ(items(f->cbockmc), QStringList({"一号库", "二号库", "全部仓库"}));
    EXPECT_EQ(items(f->cbokcbj), QStringList({"全部商品", "全部报警商品", "低于下限报警商品", "高于上限报警商品"}));
    EXPECT_EQ(f->cbockmc->currentText(), "全部仓库");
    EXPECT_EQ(f->cbokcbj->currentText(), "全部商品");
    EXPECT_EQ(f->TreeView1->selectedKey(), "key");
    EXPECT_EQ(f->m_panel->Frame1->title(), "商品类别");
    EXPECT_EQ(f->goodsFrame->title(), "商品信息");
    EXPECT_EQ(f->cmdsz->text(), "表格设置(&G)");
    for (QWidget* w :
         std::initializer_list<QWidget*>{f->cmdcx, f->cmddy, f->cmddc, f->cmdtc, f->dtpqsrq, f->m_panel->cmdxglb})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(f->VSFlexGrid1->TextMatrix(0, f->col("dqsl")), "当前数量");
    EXPECT_FALSE(f->chkhblb->isChecked());
    EXPECT_EQ(f->VSFlexGrid1->MergeCells(), FlexGrid::flexMergeFixedOnly);
    EXPECT_EQ(gridText(f->VSFlexGrid1), kKey0001 +
                                            "\n5|电器|B01|电视|8.00|1,000.00|1,200.00|5.00|0.00\n"
                                            "6|电器|B02|收音机|0.00|50.00|60.00||5.00");
    EXPECT_EQ(f->VSFlexGrid1->Row(), 1);
    EXPECT_FALSE(f->Frame2->isVisible());

    // Opening again changes nothing; without decimals a number keeps its point.
    lc::xsws = 0;
    f->VSFlexGrid1->setRows(2);
    EXPECT_TRUE(FormRegistry::open(Reports::kStockDetail));
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 2);
    TestSupport::clickNode(f->TreeView1, "key00010001");
    EXPECT_EQ(gridText(f->VSFlexGrid1), "1|螺丝类|A01|螺丝|20.|1.50|2.00|10.|0.");
}

// A category lists its whole branch; a warehouse its stock rows (zero included, no prices) whatever the tree;
// "全部仓库" returns to the chosen category; an alarm lists over every category and resets the warehouse; a node
// click resets both lists.
TEST_F(StockDetailTest, CategoryWarehouseAndAlarmListings)
{
    frmbbcx_kcmx* f = open();
    FlexGrid* g = f->VSFlexGrid1;
    TestSupport::clickNode(f->TreeView1, "key0001");
    EXPECT_EQ(gridText(g), kKey0001);

    choose(f->cbockmc, "一号库");
    EXPECT_EQ(gridText(g),
              "1|螺丝类|A01|螺丝|15.00|||10.00|0.00\n"  // the stock in that warehouse, by code
              "2|五金|A02|螺母|0.00|||0.00|5.00");
    EXPECT_EQ(f->cbokcbj->currentText(), "全部商品");
    choose(f->cbockmc, "全部仓库");
    EXPECT_EQ(gridText(g), kKey0001);

    choose(f->cbockmc, "二号库");
    choose(f->cbokcbj, "高于上限报警商品");
    EXPECT_EQ(f->cbockmc->currentText(), "全部仓库");
    EXPECT_EQ(gridText(g, {"spbh"}), "A01\nB01");
    choose(f->cbokcbj, "低于下限报警商品");
    EXPECT_EQ(gridText(g, {"spbh"}), "A02");
    choose(f->cbokcbj, "全部报警商品");
    EXPECT_EQ(gridText(g, {"spbh"}), "A02\nA01\nB01");
    EXPECT_EQ(f->listing(), frmbbcx_kcmx::Listing::Alarm);

    TestSupport::clickNode(f->TreeView1, "key0002");
    EXPECT_EQ(f->cbokcbj->currentText(), "全部商品");
    EXPECT_EQ(gridText(g, {"spbh"}), "B01\nB02");
    choose(f->cbockmc, "二号库");
    TestSupport::clickNode(f->TreeView1, "keycz");  // the search node holds no goods
    EXPECT_EQ(f->cbockmc->currentText(), "全部仓库");
    EXPECT_EQ(g->Rows(), 1);
    TestSupport::clickNode(f->TreeView1, "key");
    EXPECT_EQ(g->Rows(), 7);

    // Opening and closing a node is stored at once.
    f->TreeView1->collapseItem(f->TreeView1->node("key0001"));
    EXPECT_EQ(num("SELECT nexpanded FROM spxxb_lb WHERE nkey = 'key0001'"), 0);
}

// Merging follows the box across fills; a header click renumbers; the layout is the administrator's, and a saved
// change lists every goods item while the lists and the tree keep their choice.
TEST_F(StockDetailTest, MergingSortingAndLayout)
{
    frmbbcx_kcmx* f = open();
    FlexGrid* g = f->VSFlexGrid1;
    f->chkhblb->click();
    EXPECT_EQ(g->MergeCells(), FlexGrid::flexMergeFree);
    EXPECT_TRUE(g->MergeCol(f->col("sslb")));
    TestSupport::clickNode(f->TreeView1, "key0001");
    EXPECT_EQ(g->MergeCells(), FlexGrid::flexMergeFree);
    f->chkhblb->click();
    EXPECT_EQ(g->MergeCells(), FlexGrid::flexMergeFixedOnly);

    g->Sort(f->col("spbh"), false);
    EXPECT_EQ(gridText(g, {"hh", "spbh"}), "1|A04\n2|A03\n3|A02\n4|A01");

    choose(f->cbockmc, "一号库");
    lc::czyUser = "zhang";
    f->cmdsz->click();
    EXPECT_EQ(MsgBox::lastText(), "只有系统管理员才具有此功能！");
    EXPECT_EQ(g->Rows(), 3);
    lc::czyUser = "system";
    Modal::push([](QDialog* d) { static_cast<frmGridSet*>(d)->cmdtc->click(); });
    f->cmdsz->click();
    EXPECT_EQ(g->Rows(), 3);
    Modal::push([](QDialog* d) {
        auto* s = static_cast<frmGridSet*>(d);
        EXPECT_EQ(s->FormName, "frmjbxx_spgl");
        s->cmdqd->click();
    });
    f->cmdsz->click();
    EXPECT_EQ(g->Rows(), 7);
    EXPECT_EQ(f->cbockmc->currentText(), "一号库");
    EXPECT_EQ(f->TreeView1->selectedKey(), "key0001");
    EXPECT_TRUE(g->MergeCol(f->col("sslb")));
}

// A double-click opens the goods ledger of the row's goods item, also from a warehouse listing; a second one shows
// the next item in the same window; with no row nothing opens. The pane hides and shows; a right-button release
// closes the window.
TEST_F(StockDetailTest, LedgerPaneAndClosing)
{
    frmbbcx_kcmx* f = open();
    FlexGrid* g = f->VSFlexGrid1;
    choose(f->cbockmc, "二号库");
    g->setRow(2);
    emit g->DblClick();
    auto* ledger = qobject_cast<frmbbcx_kcmx_cgxs*>(FormRegistry::find(std::type_index(typeid(frmbbcx_kcmx_cgxs))));
    ASSERT_TRUE(ledger);
    EXPECT_EQ(ledger->spid, m_b01);
    EXPECT_EQ(ledger->lblpath->text(), "商品编号：B01    商品名称：电视");
    insert(
        "INSERT INTO cgb (djh, autodjh, djlx, dwid, ywrq, jbrid, zdr, ckid) VALUES ('CGRK-1', 'CGRK-1', 0, ?, "
        "'2026-03-02', ?, '王会计', ?)",
        {m_gys, m_jbr, m_ckA});
    insert("INSERT INTO cgb_mx (cgbid, spid, sl, dj) VALUES (?, ?, 4, 1.5)",
           {m_db->scalar("SELECT id FROM cgb").toLongLong(), m_a01});
    g->setRow(1);
    emit g->DblClick();
    EXPECT_EQ(FormRegistry::find(std::type_index(typeid(frmbbcx_kcmx_cgxs))), ledger);
    EXPECT_EQ(ledger->lblpath->text(), "商品编号：A01    商品名称：螺丝");
    EXPECT_EQ(TestSupport::column(ledger->VSFlexGrid1, "djh"), QStringList{"CGRK-1"});
    ledger->cmdtc->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    TestSupport::clickNode(f->TreeView1, "keycz");
    emit g->DblClick();
    EXPECT_FALSE(FormRegistry::find(std::type_index(typeid(frmbbcx_kcmx_cgxs))));

    emit f->Image2->clicked();
    EXPECT_FALSE(f->m_panel->Frame1->isVisible());
    EXPECT_TRUE(f->Image1->isVisible());
    emit f->Image1->clicked();
    EXPECT_TRUE(f->m_panel->Frame1->isVisible());

    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FormRegistry::find(std::type_index(typeid(frmbbcx_kcmx))), f);
    QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FormRegistry::find(std::type_index(typeid(frmbbcx_kcmx))));
}
