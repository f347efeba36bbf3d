// The purchase order as the clerk works it: entered from its register, received in parts through receipts (its
// received quantities, completion flag and lock), changed, refused, printed and deleted.
#include <QDateEdit>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "common/rights.h"
#include "core/context.h"
#include "documents/orderpicker.h"
#include "editors/docbits.h"
#include "picks/frmxz_gys.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/paper.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "purchasing/cgregisters.h"
#include "purchasing/frmjxcgl_cgdhd.h"
#include "purchasing/purchasing.h"
#include "receiptfixture.h"
#include "support/datekeys.h"
#include "support/formdriver.h"
#include "support/pdftext.h"

namespace {
class OrderTest : public ReceiptFormTest {
protected:
    void SetUp() override
    {
        ReceiptFormTest::SetUp();
        Purchasing::registerForms();
        ASSERT_TRUE(m_db->exec("UPDATE wldwb SET lxr='王经理', lxrsj='139', jhdz='上海路1号' WHERE id=?", {m_gys}));
    }
    void TearDown() override
    {
        m_order.reset();
        FormRegistry::closeAll();
        Printers::clearTestPrinters();
        ReceiptFormTest::TearDown();
    }

    frmjxcgl_cgdhd* openOrder(const QString& editbz = QStringLiteral("Add"), qint64 id = 0)
    {
        return TestSupport::openShown<frmjxcgl_cgdhd, &frmjxcgl_cgdhd::dhbid>(m_order, editbz, id);
    }
    // Supplier by its pick dialog (which brings its contact), the handler, and lines.
    void fillOrder(frmjxcgl_cgdhd* f)
    {
        TestSupport::onDialog<frmxz_gys>([](frmxz_gys* d) {
            d->VSFlexGrid1->Select(1, 1);
            d->cmdxz->click();
        });
        f->cmddwmc->click();
        choose(f->cbojbr, QStringLiteral("张三"));
        addLine(f, "螺丝", "10", "3");
        addLine(f, "螺母", "4", "2.5");
    }
    // A saved new order's id.
    qint64 saveNewOrder()
    {
        frmjxcgl_cgdhd* f = openOrder();
        fillOrder(f);
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        return f->dhbid;
    }
    qint64 orderLine(qint64 dhbid, qint64 spid)
    {
        return qint64(num("SELECT min(id) FROM dhb_mx WHERE dhbid=? AND spid=?", {dhbid, spid}));
    }
    // A receipt of `q` of goods `spid` against the order, saved as the receipt form saves it.
    qint64 receive(qint64 dhbid, qint64 spid, double q)
    {
        Document d = receipt({{spid, q, 3, dhbid}});
        EXPECT_TRUE(save(kPurchaseReceipt, d, SaveMode::Add).ok());
        return d.head.id;
    }

    std::unique_ptr<frmjxcgl_cgdhd> m_order;
};
}  // namespace

TEST_F(OrderTest, EnteredFromItsRegisterAndListed)
{
    auto* reg = FormRegistry::show<frmjxcgl_cgdhgl>(false);
    EXPECT_EQ(reg->windowTitle(), "采购订货管理");
    EXPECT_EQ(reg->cmdxz->text(), "新增订货单(&A)");
    TestSupport::onDialog<frmjxcgl_cgdhd>([this](frmjxcgl_cgdhd* f) {
        EXPECT_EQ(f->windowTitle(), "采购订货单");
        EXPECT_EQ(f->txtdjh->text(), "CGDH-2026-1216-00001");
        EXPECT_EQ(DocBits::tag(f->txtdjh), "CGDH-2026-1216-00001");
        EXPECT_EQ(f->dtpdqrq->date(), QDate(2026, 12, 16));
        EXPECT_EQ(f->txtzdr->text(), "张会计");
        EXPECT_EQ(f->cbojbr->currentText(), "");
        EXPECT_EQ(f->cbojbr->itemText(f->cbojbr->count() - 1), "新增员工...");
        EXPECT_FALSE(f->txtsfje->isVisible());  // an order has no payment
        fillOrder(f);
        EXPECT_EQ(f->txtdwmc->text(), "华东供应商");
        EXPECT_EQ(f->txtlxr->text(), "王经理");
        EXPECT_EQ(f->txtlxfs->text(), "139");
        EXPECT_EQ(f->txtjhdz->text(), "上海路1号");
        EXPECT_EQ(f->txthjje->text(), "40.0000");
        EXPECT_EQ(cell(f, 1, "shsl"), "");  // nothing received on a new line
        f->txtbz->setText("  急  ");
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    });
    reg->cmdxz->click();
    EXPECT_EQ(TestSupport::column(reg->VSFlexGrid1, "djh"), QStringList{"CGDH-2026-1216-00001"});
    EXPECT_EQ(TestSupport::column(reg->VSFlexGrid1, "dwmc"), QStringList{"华东供应商"});
    EXPECT_EQ(TestSupport::column(reg->VSFlexGrid1, "hjje"), QStringList{"40.0000"});
    EXPECT_EQ(TestSupport::rows(*m_db, "SELECT djlx, dwid, jbrid, lxr, lxfs, jhdz, hjje, bz, wcbz, zdr FROM dhb"),
              QStringList{QString("0|%1|%2|王经理|139|上海路1号|40|急|0|张会计").arg(m_gys).arg(m_jbr)});
    EXPECT_EQ(TestSupport::rows(*m_db, "SELECT spid, sl, dj, shsl FROM dhb_mx ORDER BY id"),
              (QStringList{QString("%1|10|3|0").arg(m_g1), QString("%1|4|2.5|0").arg(m_g2)}));
}

// Received through the receipt's order import, first in part and then in full: the received quantities, the
// completion flag and the picker's list each time.
TEST_F(OrderTest, PickedIntoReceiptsPartlyThenFully)
{
    const qint64 dh = saveNewOrder();
    const qint64 screws = orderLine(dh, m_g1), nuts = orderLine(dh, m_g2);
    // The orders the picker lists, and the receipt's lines after confirming the first.
    auto importInto = [this](frmjxcgl_cgrkd* f) {
        QStringList listed;
        TestSupport::onDialog<OrderPicker>([&listed](OrderPicker* p) {
            listed = TestSupport::column(p->VSFlexGrid1, "djh");
            p->cmdqd->click();
        });
        f->cmdyrdhd->click();
        return listed;
    };
    frmjxcgl_cgrkd* f = open();
    fillHeader(f);
    EXPECT_EQ(importInto(f), QStringList{"CGDH-2026-1216-00001"});
    ASSERT_EQ(f->VSFlexGrid1->Rows(), 3);
    changeQty(f, 1, "4");
    f->txtsfje->setText("0");
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_DOUBLE_EQ(shsl(screws), 4);
    EXPECT_DOUBLE_EQ(shsl(nuts), 4);
    EXPECT_EQ(wcbz(dh), 0);

    f = open();
    fillHeader(f);
    EXPECT_EQ(importInto(f), QStringList{"CGDH-2026-1216-00001"});
    ASSERT_EQ(f->VSFlexGrid1->Rows(), 2);  // only what is still open
    EXPECT_EQ(cell(f, 1, "sl"), "6.00");
    f->txtsfje->setText("0");
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_DOUBLE_EQ(shsl(screws), 10);
    EXPECT_EQ(wcbz(dh), 1);

    f = open();
    fillHeader(f);
    EXPECT_EQ(importInto(f), QStringList{});
}

TEST_F(OrderTest, ReceivedInPartsLocksThenCompletesAndReopens)
{
    const qint64 dh = saveNewOrder();
    const qint64 screws = orderLine(dh, m_g1), nuts = orderLine(dh, m_g2);
    const qint64 r1 = receive(dh, m_g1, 4);
    EXPECT_DOUBLE_EQ(shsl(screws), 4);
    EXPECT_EQ(wcbz(dh), 0);

    frmjxcgl_cgdhd* f = openOrder("Edit", dh);
    EXPECT_FALSE(f->cmdbc->isEnabled());
    EXPECT_EQ(f->lbltx->text(), "本单已开始收货，无法再修改");
    EXPECT_EQ(cell(f, 1, "shsl"), "4.00");
    EXPECT_FALSE(f->imgywc->isVisible());

    const qint64 r2 = receive(dh, m_g1, 6);
    receive(dh, m_g2, 4);
    EXPECT_DOUBLE_EQ(shsl(screws), 10);
    EXPECT_DOUBLE_EQ(shsl(nuts), 4);
    EXPECT_EQ(wcbz(dh), 1);
    f = openOrder("Edit", dh);
    EXPECT_FALSE(f->cmdbc->isEnabled());
    EXPECT_FALSE(f->lbltx->isVisible());
    EXPECT_TRUE(f->imgywc->isVisible());

    // Taking a receipt back reopens the order: the flag follows the lines both ways.
    ASSERT_TRUE(remove(kPurchaseReceipt, r2).ok());
    EXPECT_DOUBLE_EQ(shsl(screws), 4);
    EXPECT_EQ(wcbz(dh), 0);
    ASSERT_TRUE(remove(kPurchaseReceipt, r1).ok());
    EXPECT_DOUBLE_EQ(shsl(screws), 0);
    EXPECT_EQ(wcbz(dh), 0);
}

// A stored order has no line short when it has no line at all: complete and locked. A quantity or price stored as
// Null leaves its cell and the line's amount empty.
TEST_F(OrderTest, AnOrderWithoutLinesIsCompleteAndNullFactorsLeaveTheirCellsEmpty)
{
    const qint64 dh = saveNewOrder();
    ASSERT_TRUE(m_db->exec("UPDATE dhb_mx SET dj=NULL WHERE id=?", {orderLine(dh, m_g1)}));
    ASSERT_TRUE(m_db->exec("UPDATE dhb_mx SET sl=NULL WHERE id=?", {orderLine(dh, m_g2)}));
    frmjxcgl_cgdhd* f = openOrder("Edit", dh);
    EXPECT_EQ(TestSupport::column(f->VSFlexGrid1, "sl"), (QStringList{"10.00", ""}));
    EXPECT_EQ(TestSupport::column(f->VSFlexGrid1, "dj"), (QStringList{"", "2.5000"}));
    EXPECT_EQ(TestSupport::column(f->VSFlexGrid1, "je"), (QStringList{"", ""}));
    EXPECT_TRUE(f->cmdbc->isEnabled());  // the screws are still open
    EXPECT_FALSE(f->imgywc->isVisible());

    ASSERT_TRUE(m_db->exec("DELETE FROM dhb_mx WHERE dhbid=?", {dh}));
    f = openOrder("Edit", dh);
    EXPECT_FALSE(f->cmdbc->isEnabled());
    EXPECT_FALSE(f->lbltx->isVisible());
    EXPECT_TRUE(f->imgywc->isVisible());
}

// A stored line whose quantity or price is Null shows an empty cell, which the save does not store as 0: it is
// refused, line by line, as the line editor refuses such an entry, and writes nothing until the line has both.
TEST_F(OrderTest, AStoredLineWithoutQuantityOrPriceIsNotSavedAsZero)
{
    const qint64 dh = saveNewOrder();
    ASSERT_TRUE(m_db->exec("UPDATE dhb_mx SET dj=NULL WHERE id=?", {orderLine(dh, m_g1)}));
    ASSERT_TRUE(m_db->exec("UPDATE dhb_mx SET sl=NULL WHERE id=?", {orderLine(dh, m_g2)}));
    const auto stored = [&] {
        return TestSupport::rows(*m_db, "SELECT * FROM dhb").join('\n') + '\n' +
               TestSupport::rows(*m_db, "SELECT * FROM dhb_mx ORDER BY id").join('\n');
    };
    const QString before = stored();
    frmjxcgl_cgdhd* f = openOrder("Edit", dh);
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "请正确填写单价！");
    EXPECT_EQ(stored(), before);

    changeQty(f, 1, "10", "3");
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "请正确填写数量！");
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(f->isVisible());

    changeQty(f, 2, "4");
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(TestSupport::rows(*m_db, "SELECT spid, sl, dj FROM dhb_mx ORDER BY id"),
              (QStringList{QString("%1|10|3").arg(m_g1), QString("%1|4|2.5").arg(m_g2)}));
}

TEST_F(OrderTest, ReceiptStartedWhileTheFormWasOpenRefusesTheSave)
{
    const qint64 dh = saveNewOrder();
    frmjxcgl_cgdhd* f = openOrder("Edit", dh);
    ASSERT_TRUE(f->cmdbc->isEnabled());
    receive(dh, m_g2, 1);
    const QString stored = TestSupport::rows(*m_db, "SELECT * FROM dhb_mx ORDER BY id").join('\n');
    changeQty(f, 1, "20");
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "本单已开始收货，无法再修改");
    EXPECT_EQ(TestSupport::rows(*m_db, "SELECT * FROM dhb_mx ORDER BY id").join('\n'), stored);
}

TEST_F(OrderTest, EditReplacesTheLinesAndAnUnchangedSaveKeepsTheStoredTotal)
{
    const qint64 dh = saveNewOrder();
    ASSERT_TRUE(m_db->exec("UPDATE dhb SET hjje=40.00004 WHERE id=?", {dh}));
    const QString autodjh = m_db->scalar("SELECT autodjh FROM dhb").toString();

    frmjxcgl_cgdhd* f = openOrder("Edit", dh);
    EXPECT_EQ(f->txtlxr->text(), "王经理");
    EXPECT_EQ(f->cbojbr->currentText(), "张三");
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_DOUBLE_EQ(num("SELECT hjje FROM dhb"), 40.00004);

    f = openOrder("Edit", dh);
    f->VSFlexGrid1->Select(1, 0);
    MsgBox::pushAnswer(MsgBox::Ok);
    f->cmdsc->click();
    addLine(f, "螺丝", "2", "3");
    f->txtdjh->setText("DH-7");
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(TestSupport::rows(*m_db, "SELECT id, djh, autodjh, hjje FROM dhb"),
              QStringList{QString("%1|DH-7|%2|16").arg(dh).arg(autodjh)});
    EXPECT_EQ(TestSupport::rows(*m_db, "SELECT spid, sl FROM dhb_mx ORDER BY id"),
              (QStringList{QString("%1|4").arg(m_g2), QString("%1|2").arg(m_g1)}));
}

// An order's date typed or pasted, then saved by 保存's Alt+S without leaving the box: the date stored is the one
// the box shows.
TEST_F(OrderTest, SavedByItsKeyTheDateShownIsTheDateStored)
{
    for (const TestSupport::DateKeys& c : TestSupport::kDateThenCommand) {
        SCOPED_TRACE(c.what);
        frmjxcgl_cgdhd* f = openOrder();
        fillOrder(f);
        ASSERT_NO_FATAL_FAILURE(typeThenPress(f->dtpdqrq, c, f->cmdbc));
        ASSERT_EQ(MsgBox::lastText(), "保存成功!");
        EXPECT_EQ(TestSupport::rows(*m_db, "SELECT ywrq FROM dhb WHERE id = ?", {f->dhbid}),
                  QStringList{c.expected().toString(Qt::ISODate)});
    }
}

TEST_F(OrderTest, TwoWorkstationsEditingOneOrderLoseNothing)
{
    const qint64 dh = saveNewOrder();
    std::unique_ptr<frmjxcgl_cgdhd> other;  // the second workstation's window
    frmjxcgl_cgdhd* first = TestSupport::openShown<frmjxcgl_cgdhd, &frmjxcgl_cgdhd::dhbid>(other, "Edit", dh);
    frmjxcgl_cgdhd* second = openOrder("Edit", dh);
    first->txtdjh->setText("DH-1");
    first->cmdbc->click();
    ASSERT_EQ(MsgBox::lastText(), "保存成功!");
    second->txtdjh->setText("DH-2");
    second->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "该单据已被网络其他用户修改！");
    EXPECT_EQ(m_db->scalar("SELECT djh FROM dhb").toString(), "DH-1");
    frmjxcgl_cgdhd* third = openOrder("Edit", dh);
    third->txtdjh->setText("DH-3");
    third->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(m_db->scalar("SELECT djh FROM dhb").toString(), "DH-3");
}

TEST_F(OrderTest, RefusalsInTheirOrder)
{
    const qint64 other = saveNewOrder();
    insert("INSERT INTO dhb (djh, autodjh, djlx, dwid, ywrq, jbrid) VALUES ('XS-1', 'XSDH-1', 1, ?, ?, ?)",
           {m_gys, lc::dlrq, m_jbr});
    frmjxcgl_cgdhd* f = openOrder();
    const qint64 rows = count("dhb");
    auto refused = [&](const QString& text) {
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), text);
        EXPECT_EQ(count("dhb"), rows);
    };
    refused("请选择供应商！");
    f->txtdwmc->setText("华东");
    QTest::keyClick(f->txtdwmc, Qt::Key_Return);
    f->txtdwmc->setText("华东供应商X");
    refused("无该供应商，请重新选择供应商！");
    EXPECT_EQ(f->txtdwmc->text(), "");
    f->txtdwmc->setText("华东");
    QTest::keyClick(f->txtdwmc, Qt::Key_Return);
    refused("无订货明细，无法保存!");
    addLine(f, "螺丝", "1", "1");
    f->txtdjh->setText("   ");
    refused("单据号不能为空!");
    EXPECT_EQ(f->txtdjh->text(), DocBits::tag(f->txtdjh));
    refused("经办人不能为空！");
    choose(f->cbojbr, "张三");
    f->txtdjh->setText("XS-1");  // a sales order's number
    refused("已存在该单据号,请更换!");
    f->txtdjh->setText(DocBits::tag(f->txtdjh));
    ASSERT_TRUE(m_db->exec("DELETE FROM spxxb WHERE id=?", {m_g1}));
    refused("商品信息有误，请检查！");
    ASSERT_TRUE(m_db->exec("UPDATE ygxxb SET id=99 WHERE id=?", {m_jbr}));
    refused("该经办人已经删除！");

    // An edit taking another order's number keeps its stored lines.
    ASSERT_TRUE(m_db->exec("UPDATE ygxxb SET id=? WHERE id=99", {m_jbr}));
    insert("INSERT INTO spxxb (id, lbkey, spbh, spmc) VALUES (?, 'key0001', 'X', '螺丝')", {m_g1});
    const QString stored = TestSupport::rows(*m_db, "SELECT * FROM dhb_mx ORDER BY id").join('\n');
    f = openOrder("Edit", other);
    f->txtdjh->setText("XS-1");
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "已存在该单据号,请更换！");
    EXPECT_EQ(TestSupport::rows(*m_db, "SELECT * FROM dhb_mx ORDER BY id").join('\n'), stored);
}

TEST_F(OrderTest, RegisterDeletesOnlyAnOrderNothingWasReceivedAgainst)
{
    const qint64 dh = saveNewOrder();
    const qint64 r = receive(dh, m_g1, 1);
    auto* reg = FormRegistry::show<frmjxcgl_cgdhgl>(false);
    ASSERT_EQ(reg->VSFlexGrid1->Rows(), 2);
    reg->VSFlexGrid1->Select(1, 0);
    MsgBox::clearLog();
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"本单已开始收货，无法删除"});  // refused before the question
    EXPECT_EQ(count("dhb_mx"), 2);

    ASSERT_TRUE(remove(kPurchaseReceipt, r).ok());
    TestSupport::setRight(Rights::PurchasesEdit, false);
    reg->cmdsc->click();
    EXPECT_EQ(count("dhb"), 1);
    TestSupport::setRight(Rights::PurchasesEdit, true);
    lc::dqndbz = 0;  // a closed year's archive deletes nothing
    reg->cmdsc->click();
    EXPECT_EQ(count("dhb"), 1);
    lc::dqndbz = 1;
    MsgBox::pushAnswer(MsgBox::Yes);
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "删除成功!");
    EXPECT_EQ(count("dhb"), 0);
    EXPECT_EQ(count("dhb_mx"), 0);
    EXPECT_EQ(reg->VSFlexGrid1->Rows(), 1);

    // Opening an order that is gone says so.
    openOrder("Edit", dh);
    EXPECT_EQ(MsgBox::lastText(), "该单据已被网络其他用户删除！");
}

TEST_F(OrderTest, PrintsTheOrderWithItsDeliveryAndLivePageNumbers)
{
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    frmjxcgl_cgdhd* f = openOrder();
    fillOrder(f);
    for (int i = 0; i < 60; ++i) addLine(f, "螺母", "1", "1");
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath("dh.pdf");
    TestSupport::onDialog<ReportPreview>([pdf](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
    f->cmddy->click();
    auto text = [&](const char* obj) {
        return m_db->scalar("SELECT obj_name FROM reportset WHERE frmname='frmjxcgl_cgdhd' AND obj=?", {obj})
            .toString();
    };
    EXPECT_EQ(text("PageHeader_field1"), "供应商:华东供应商");
    EXPECT_EQ(text("PageHeader_field3"), "单据号:CGDH-2026-1216-00001");
    EXPECT_EQ(text("PageHeader_field4"), "交货地址:上海路1号  联系人:王经理  单位电话:139");
    EXPECT_EQ(text("PageHeader_field6"), "开单日期:2026-12-16");
    EXPECT_EQ(text("PageFooter_field3"), "订货单位(签字)");
    const QStringList pages = PdfText::pages(pdf);
    ASSERT_GE(pages.size(), 2);
    for (int p = 0; p < pages.size(); ++p)
        EXPECT_TRUE(pages[p].contains(QRegularExpression(QString("\\b%1\\s*/\\s*%2\\b").arg(p + 1).arg(pages.size()))))
            << p;
}

// The delivery line at the longest its boxes take prints whole and readable, on A4 and on a narrow custom paper: it
// wraps within the width the paper holds at the least readable type rather than taking the whole order below it.
TEST_F(OrderTest, PrintsTheLongestDeliveryLineWholeAndReadable)
{
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    int error = 0;
    ASSERT_TRUE(Paper::addForm(QStringLiteral("自定义纸张"), 241000, 93000, &error)) << error;
    frmjxcgl_cgdhd* f = openOrder();
    fillOrder(f);
    f->txtjhdz->setText(QStringLiteral("上海市浦东新区张江高科技园区科苑路").repeated(9));
    f->txtlxr->setText(QStringLiteral("王经理").repeated(7));
    f->txtlxfs->setText(QStringLiteral("021-58881234-").repeated(3));
    ASSERT_EQ(f->txtjhdz->text().size(), 149);  // as far as the boxes take
    QTemporaryDir tmp;
    int pdfs = 0;
    TestSupport::onDialog<ReportPreview>([&](ReportPreview* pv) {
        const QString line =
            m_db->scalar("SELECT obj_name FROM reportset WHERE frmname='frmjxcgl_cgdhd' AND obj='PageHeader_field4'")
                .toString()
                .remove(' ');
        ASSERT_GT(line.size(), 200);
        for (const bool narrow : {false, true}) {
            SCOPED_TRACE(narrow ? "custom paper" : "A4");
            if (narrow) TestSupport::choosePaper(pv, QStringLiteral("自定义纸张"), true);
            const QString pdf = tmp.filePath(QStringLiteral("dh%1.pdf").arg(pdfs++));
            ASSERT_TRUE(pv->report()->exportPdf(pdf));
            const PdfText::Page page = PdfText::layout(pdf).value(0);
            ASSERT_FALSE(page.words.isEmpty());
            for (const PdfText::Word& w : page.words)
                EXPECT_GE(w.yMax - w.yMin, ActiveReport::kLeastPoints * 1.4) << w.text.toStdString();
            EXPECT_TRUE(PdfText::pages(pdf).value(0).remove(QRegularExpression("\\s")).contains(line));
        }
    });
    f->cmddy->click();
    EXPECT_EQ(pdfs, 2);
}

TEST_F(OrderTest, AFailureInTheMiddleOfTheSaveLeavesTheOrderAsItWas)
{
    const qint64 dh = saveNewOrder();
    const QString stored = TestSupport::rows(*m_db, "SELECT * FROM dhb_mx ORDER BY id").join('\n');
    const QString head = TestSupport::rows(*m_db, "SELECT djh, hjje, sjrq FROM dhb").join('\n');
    ASSERT_TRUE(TestSupport::failingTrigger(*m_db, "fail_mx", "BEFORE INSERT", "dhb_mx", "disk"));
    frmjxcgl_cgdhd* f = openOrder("Edit", dh);
    addLine(f, "螺丝", "1", "1");
    f->txtdjh->setText("DH-9");
    f->cmdbc->click();
    EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), "操作失败，数据未作修改！", "disk"));
    EXPECT_TRUE(f->cmdbc->isEnabled());
    EXPECT_EQ(TestSupport::rows(*m_db, "SELECT * FROM dhb_mx ORDER BY id").join('\n'), stored);
    EXPECT_EQ(TestSupport::rows(*m_db, "SELECT djh, hjje, sjrq FROM dhb").join('\n'), head);
    frmjxcgl_cgdhd* g = openOrder();
    fillOrder(g);
    g->cmdbc->click();
    EXPECT_EQ(count("dhb"), 1);
}

TEST_F(OrderTest, SupplierDropDownHidesOnAClickOnTheFormOrItsHeader)
{
    frmjxcgl_cgdhd* f = openOrder();
    for (QWidget* target : {static_cast<QWidget*>(f), f->Frame1}) {
        f->txtdwmc->setText("华");
        ASSERT_TRUE(f->VSFlexGrid2->isVisible());
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_FALSE(f->VSFlexGrid2->isVisible());
        f->txtdwmc->clear();
    }
    // A drop-down pick leaves the contact fields alone; the dialog pick fills them.
    f->txtlxr->setText("自填");
    f->txtdwmc->setText("华东");
    QTest::keyClick(f->txtdwmc, Qt::Key_Return);
    EXPECT_EQ(f->txtlxr->text(), "自填");
}
