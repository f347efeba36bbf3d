// The receipt's other commands: order import, clearing the debt, the close rule, the layout change, printing,
// the supplier type-ahead and the quick-add lists.
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "basedata/lists.h"
#include "common/frmgridset.h"
#include "core/context.h"
#include "editors/docbits.h"
#include "picks/frmxz_gys.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "purchasing/frmjxcgl_cgrkd_xzdhd.h"
#include "purchasing/frmjxcgl_cgthd.h"
#include "purchasing/purchasing.h"
#include "receiptfixture.h"
#include "support/formdriver.h"
#include "support/pdftext.h"

class ReceiptFormCmdTest : public ReceiptFormTest {
protected:
    // Imports the newest listed order through the picker; false when the picker listed none.
    bool importOrder(frmjxcgl_cgrkd* f)
    {
        bool listed = false;
        Modal::push([&](QDialog* d) {
            auto* p = qobject_cast<frmjxcgl_cgrkd_xzdhd*>(d);
            ASSERT_TRUE(p);
            listed = p->VSFlexGrid1->Rows() > 1;
            p->cmdqd->click();
        });
        f->cmdyrdhd->click();
        return listed;
    }
    qint64 saveNew(const std::function<void(frmjxcgl_cgrkd*)>& lines, const QString& paid = "0")
    {
        frmjxcgl_cgrkd* f = open();
        fillHeader(f);
        lines(f);
        f->txtsfje->setText(paid);
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        return f->cgbid;
    }
};

TEST_F(ReceiptFormCmdTest, OrderImportPartialAndFullReceipt)
{
    const qint64 jbr2 = insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0002', '李四')");
    const qint64 dh = order(m_gys, {{m_g1, 10, 3}, {m_g1, 5, 3}});
    ASSERT_TRUE(m_db->exec("UPDATE dhb SET jbrid=? WHERE id=?", {jbr2, dh}));
    const qint64 line1 = num("SELECT min(id) FROM dhb_mx"), line2 = num("SELECT max(id) FROM dhb_mx");

    frmjxcgl_cgrkd* f = open();
    f->cmdyrdhd->click();
    EXPECT_EQ(MsgBox::lastText(), "请选择供应商！");
    f->txtdwmc->setText("无名");
    f->cmdyrdhd->click();
    EXPECT_EQ(MsgBox::lastText(), "该供应商已被删除，请重新选择供应商！");
    EXPECT_EQ(Modal::log().size(), 0);

    fillHeader(f);
    ASSERT_TRUE(importOrder(f));
    ASSERT_EQ(f->VSFlexGrid1->Rows(), 3);
    EXPECT_EQ(cell(f, 2, "sl"), "5.00");
    EXPECT_EQ(cell(f, 2, "je"), "15.0000");
    EXPECT_EQ(cell(f, 2, "yrdhbid"), QString::number(dh));
    EXPECT_EQ(cell(f, 1, "yrdjh"), "CGDD-1");
    EXPECT_EQ(f->cbojbr->currentText(), "李四");  // the order's handler
    EXPECT_EQ(f->txthjje->text(), "45.0000");
    changeQty(f, 1, "4");
    EXPECT_EQ(cell(f, 1, "yrdhbid"), QString::number(dh));  // a changed line keeps its order
    f->VSFlexGrid1->Select(2, 0);
    MsgBox::pushAnswer(MsgBox::Ok);
    f->cmdsc->click();
    f->txtsfje->setText("0");
    f->cmdbc->click();
    const qint64 first = f->cgbid;
    EXPECT_DOUBLE_EQ(shsl(line1), 4);
    EXPECT_DOUBLE_EQ(shsl(line2), 0);
    EXPECT_EQ(wcbz(dh), 0);

    const qint64 second = saveNew([&](frmjxcgl_cgrkd* g) {
        ASSERT_TRUE(importOrder(g));
        EXPECT_EQ(cell(g, 1, "sl"), "6.00");
        EXPECT_EQ(cell(g, 2, "sl"), "5.00");
    });
    EXPECT_DOUBLE_EQ(shsl(line1), 10);
    EXPECT_DOUBLE_EQ(shsl(line2), 5);
    EXPECT_EQ(wcbz(dh), 1);
    saveNew([&](frmjxcgl_cgrkd* g) {
        EXPECT_FALSE(importOrder(g));  // a completed order is no longer offered
        EXPECT_EQ(g->VSFlexGrid1->Rows(), 1);
        addLine(g, "螺母", "1", "1");
    });

    ASSERT_TRUE(remove(kPurchaseReceipt, second).ok());
    EXPECT_DOUBLE_EQ(shsl(line1), 4);
    EXPECT_DOUBLE_EQ(shsl(line2), 0);
    EXPECT_EQ(wcbz(dh), 0);
    frmjxcgl_cgrkd* g = open("Edit", first);  // reopened, the imported line keeps its order link
    EXPECT_EQ(cell(g, 1, "yrdhbid"), QString::number(dh));
    EXPECT_EQ(cell(g, 1, "yrdjh"), "CGDD-1");
}

TEST_F(ReceiptFormCmdTest, ClearingTheDebtAndTheLockItSets)
{
    const qint64 id = saveNew([&](frmjxcgl_cgrkd* f) { addLine(f, "螺丝", "10", "12.5"); }, "25");
    frmjxcgl_cgrkd* f = open("Edit", id);
    MsgBox::pushAnswer(MsgBox::Cancel);
    f->cmdqz->click();
    EXPECT_EQ(MsgBox::lastText(), "确实要清算本单的欠款100元吗");
    EXPECT_EQ(count("fkb"), 1);

    const double cash = yhye(m_cash);
    MsgBox::pushAnswer(MsgBox::Ok);
    f->cmdqz->click();
    EXPECT_EQ(MsgBox::lastText(), "清帐成功！");
    EXPECT_FALSE(f->cmdqz->isEnabled());
    EXPECT_FALSE(f->cmdbc->isEnabled());
    EXPECT_DOUBLE_EQ(yhye(m_cash), cash - 100);
    EXPECT_DOUBLE_EQ(qkje(m_gys), 0);
    EXPECT_DOUBLE_EQ(num("SELECT sfje FROM cgb WHERE id=?", {id}), 125);
    EXPECT_DOUBLE_EQ(num("SELECT qkje FROM cgb WHERE id=?", {id}), 0);
    RecordsetPtr v = m_db->query("SELECT * FROM fkb WHERE sys=0");
    ASSERT_EQ(v->recordCount(), 1);
    EXPECT_EQ(v->str("djh"), "FKD-2026-1216-00002");
    EXPECT_EQ(v->str("bz"), "采购入库清帐");
    EXPECT_EQ(v->integer("yhzhid"), m_cash);
    EXPECT_DOUBLE_EQ(v->num("fkje"), 100);
    EXPECT_EQ(count("fkb_mx", "fkbid=? AND cgbid=? AND yfje=25 AND wfje=100 AND hxje=100", {v->integer("id"), id}), 1);

    f = open("Edit", id);
    EXPECT_EQ(f->lbltx->text(), "此单已开始付款，无法修改！");
    EXPECT_FALSE(f->cmdbc->isEnabled());
    f->cmdqz->click();
    EXPECT_EQ(MsgBox::lastText(), "本单欠款为零，无法清帐！");
    EXPECT_EQ(count("fkb"), 2);
}

// A voucher naming a row gone would be listed by no register, and lock its document for good.
TEST_F(ReceiptFormCmdTest, ClearingIsRefusedWhileARowItsVoucherNamesIsGone)
{
    const std::vector<TestSupport::GoneForClearing> cases = {{"handler", "该经办人已经删除！"},
                                                             {"partner", "无该供应商，请重新选择供应商！"},
                                                             {"cash", "该银行账户已经删除！"}};
    TestSupport::expectClearingRefusedWhileARowIsGone(
        *m_db, kPurchaseReceipt, 1, [&](qint64 id) { return open("Edit", id); }, cases, m_ckA, m_jbr, m_g1);
    std::unique_ptr<frmjxcgl_cgthd> back;
    TestSupport::expectClearingRefusedWhileARowIsGone(
        *m_db, kPurchaseReturn, 1,
        [&](qint64 id) { return TestSupport::openShown<frmjxcgl_cgthd, &PartnerDocForm::docId>(back, "Edit", id); },
        cases, m_ckA, m_jbr, m_g1);
    EXPECT_EQ(count("fkb", "sys = 0"), 0);
}

TEST_F(ReceiptFormCmdTest, ClosingAsksOnlyForAnUnsavedNewReceiptAndDropsOnlyThisProgramsFees)
{
    stage("CGRK-OTHER", "运费", "支出", -5, "another-workstation");
    frmjxcgl_cgrkd* f = open();
    addFees(f, {{"运费", "支出", "20"}, {"运费", "支出", "10"}, {"返利", "收入", "5"}});
    EXPECT_EQ(f->txtfjfy->text(), "25.0000");
    MsgBox::pushAnswer(MsgBox::No);
    f->cmdtc->click();
    EXPECT_EQ(MsgBox::lastText(), "单据还未保存，确认退出吗？");
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(count("Temp_fjfy"), 4);
    MsgBox::pushAnswer(MsgBox::Yes);
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(count("Temp_fjfy"), 1);  // the other workstation's line stays
    EXPECT_DOUBLE_EQ(lc::fjfy_hj, 0);

    lc::dqndbz = 0;  // a closed year: no saving, so no question
    f = open();
    EXPECT_FALSE(f->cmdbc->isEnabled());
    MsgBox::clearLog();
    f->cmdtc->click();
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(ReceiptFormCmdTest, LayoutChangeKeepsTheLinesUnderTheirKeys)
{
    const qint64 dh = order(m_gys, {{m_g2, 3, 4}});
    frmjxcgl_cgrkd* f = open();
    fillHeader(f);
    addLine(f, "螺丝", "2", "1.5");
    ASSERT_TRUE(importOrder(f));
    const int slBefore = f->col("sl");
    Modal::push([](QDialog* d) {
        auto* gs = qobject_cast<frmGridSet*>(d);
        ASSERT_TRUE(gs);
        gs->VSFlexGrid1->Select(6, 0);  // the quantity row, moved up in front of the goods name
        for (int i = 0; i < 4; ++i) gs->cmdsy->click();
        gs->cmdqd->click();
    });
    f->cmdbgsz->click();
    EXPECT_EQ(f->col("sl"), 2);
    EXPECT_NE(f->col("sl"), slBefore);
    EXPECT_EQ(f->VSFlexGrid1->ColKey(2), "sl");
    ASSERT_EQ(f->VSFlexGrid1->Rows(), 3);
    EXPECT_EQ(cell(f, 1, "sl"), "2.00");
    EXPECT_EQ(cell(f, 1, "spmc"), "螺丝");
    EXPECT_EQ(cell(f, 1, "yrdhbid"), "");
    EXPECT_EQ(cell(f, 2, "yrdhbid"), QString::number(dh));
    EXPECT_EQ(cell(f, 2, "je"), "12.0000");
    EXPECT_EQ(f->VSFlexGrid1->TextMatrix(2, 0), "2");
    EXPECT_EQ(count("temp_mx"), 0);
    f->txtsfje->setText("0");
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 2);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g2), 3);
    EXPECT_EQ(wcbz(dh), 1);
}

TEST_F(ReceiptFormCmdTest, PrintsTheReceiptWithTheSuppliersContact)
{
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET lxr='王经理', dh='021-5555' WHERE id=?", {m_gys}));
    // A goods code longer than its column, and the company block on with a long address.
    ASSERT_TRUE(m_db->exec("UPDATE spxxb SET spbh='WJJC-LS-000000001' WHERE spmc='螺丝'"));
    ASSERT_TRUE(
        m_db->exec("UPDATE xtglb SET sfdy=1, dwmc='华东五金机电有限公司', lxrdh='021-58881234', "
                   "dwdz='上海市浦东新区张江高科技园区科苑路一千二百三十四弄五十六号七楼'"));
    frmjxcgl_cgrkd* f = open();
    addLine(f, "螺丝", "3", "2");
    addLine(f, "螺丝", "1234567", "98.7625");  // an amount wider than its column
    const QString large = cell(f, 2, "je");
    f->cmddy->click();  // no supplier yet: nothing
    EXPECT_EQ(Modal::pending(), 0);
    fillHeader(f);
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath("rk.pdf");
    Modal::push([&pdf](QDialog* d) {
        auto* pv = qobject_cast<ReportPreview*>(d);
        ASSERT_TRUE(pv);
        ASSERT_TRUE(pv->report()->exportPdf(pdf));
    });
    f->cmddy->click();
    auto text = [&](const char* obj) {
        return m_db->scalar("SELECT obj_name FROM reportset WHERE frmname='frmjxcgl_cgrkd' AND obj=?", {obj})
            .toString();
    };
    EXPECT_EQ(text("PageHeader_field1"), "供应商:华东供应商");
    EXPECT_EQ(text("PageHeader_field3"), "单据号:CGRK-2026-1216-00001");
    EXPECT_EQ(text("PageHeader_field4"), "  联系人:王经理  单位电话:021-5555");
    EXPECT_EQ(text("PageHeader_field2"), "字段2");
    EXPECT_EQ(text("PageFooter_field1"), "制单人：张会计");
    EXPECT_EQ(text("PageFooter_field2"), "经办人:张三");
    EXPECT_EQ(text("PageHeader_bt"), "采购入库单");
    const QStringList pages = PdfText::pages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("采购入库单"));
    EXPECT_TRUE(pages[0].contains("螺丝"));
    EXPECT_TRUE(pages[0].contains("联系人:王经理"));
    EXPECT_TRUE(pages[0].contains(large)) << large.toStdString();  // whole, never cut
    EXPECT_TRUE(pages[0].contains("WJJC-LS-000000001"));
    EXPECT_TRUE(pages[0].contains("制单人：张会计"));
    EXPECT_TRUE(QString(pages[0]).remove(QRegularExpression("\\s")).contains("单位地址：上海市浦东新区张江高科技园区"));
    Printers::clearTestPrinters();
}

TEST_F(ReceiptFormCmdTest, SupplierTypeAheadListsSuppliersOnly)
{
    supplier("华北商行");
    insert("INSERT INTO wldwb (dwlx, dwbh, dwmc, pysz) VALUES (2, 'KH01', '华东客户', 'HDKH')");
    insert("UPDATE wldwb SET pysz='HDGYS' WHERE id=?", {m_gys});
    frmjxcgl_cgrkd* f = open();
    FlexGrid* list = f->VSFlexGrid2;
    f->txtdwmc->setText("华");
    EXPECT_TRUE(list->isVisible());
    QCoreApplication::processEvents();                // the search runs once the keystrokes are taken
    EXPECT_EQ(list->Rows(), 3);                       // the customer never appears
    EXPECT_EQ(list->TextMatrix(0, 3), "供应商名称");  // captions from the supplier list's layout
    f->txtdwmc->setText("hdg");
    QCoreApplication::processEvents();
    ASSERT_EQ(list->Rows(), 2);
    EXPECT_EQ(list->TextMatrix(1, 3), "华东供应商");
    f->txtdwmc->setText("");
    EXPECT_FALSE(list->isVisible());
    QTest::keyClick(f->txtdwmc, Qt::Key_Return);  // a hidden list picks nothing
    EXPECT_EQ(f->txtdwmc->text(), "");
    EXPECT_EQ(DocBits::tag(f->txtdwmc), "");
    f->txtdwmc->setText("hdg");
    QTest::keyClick(f->txtdwmc, Qt::Key_Return);
    EXPECT_EQ(f->txtdwmc->text(), "华东供应商");
    EXPECT_EQ(DocBits::tag(f->txtdwmc), QString::number(m_gys));
    f->txtdwmc->setText("华东供应商X");  // typing keeps the id; saving finds the mismatch
    EXPECT_EQ(DocBits::tag(f->txtdwmc), QString::number(m_gys));

    // The button beside the box opens the supplier pick; leaving it changes nothing.
    const qint64 north = qint64(num("SELECT id FROM wldwb WHERE dwmc = '华北商行'"));
    for (const bool pick : {true, false})
        TestSupport::onDialog<frmxz_gys>([pick](frmxz_gys* d) {
            if (!pick) return d->cmdtc->click();
            const int row = TestSupport::column(d->VSFlexGrid1, "dwmc").indexOf("华北商行") + 1;
            ASSERT_GT(row, 0);
            d->VSFlexGrid1->Select(row, 1);
            d->cmdxz->click();
        });
    f->cmddwmc->click();
    EXPECT_EQ(f->txtdwmc->text(), "华北商行");
    EXPECT_EQ(DocBits::tag(f->txtdwmc), QString::number(north));
    f->cmddwmc->click();
    EXPECT_EQ(f->txtdwmc->text(), "华北商行");
    EXPECT_EQ(DocBits::tag(f->txtdwmc), QString::number(north));
}

// A quick add fills its list again and chooses nothing, a record just added neither: the warehouse chosen before has
// to be picked again, two warehouses made in one visit both stand before the quick-add item, "现金" is no longer
// chosen after one in the account list, and the handler list shows an empty text; the save stops at each list until
// the clerk picks.
TEST_F(ReceiptFormCmdTest, AQuickAddFillsItsListAgainAndChoosesNothing)
{
    frmjxcgl_cgrkd* f = open();
    pickSupplier(f);
    addLine(f, "螺丝", "1", "2");
    f->txtsfje->setText("0");
    choose(f->cbojbr, "张三");
    choose(f->cboyhzh, "现金");
    const auto refused = [&](const char* text) {
        MsgBox::clearLog();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{QString::fromUtf8(text)});
    };
    const auto items = [](const QComboBox* box) {
        QStringList all;
        for (int i = 0; i < box->count(); ++i) all << box->itemText(i);
        return all;
    };
    // The editor behind a quick-add item, `names` added in its name box `box` in one visit.
    const auto added = [](const char* box, const QStringList& names) {
        return [box, names](QDialog* d) {
            auto* e = qobject_cast<BaseEditor*>(d);
            auto* name = d->findChild<QLineEdit*>(box);
            ASSERT_TRUE(e && name);
            for (qsizetype i = 0; i < names.size(); ++i) {
                name->setText(names[i]);
                MsgBox::pushAnswer(i + 1 < names.size() ? MsgBox::Yes : MsgBox::No);  // going on adding
                e->cmdqd->click();
            }
        };
    };

    // `names` added through `list`'s quick-add item `item`: the list shows nothing chosen, its Tag `tag`, and the save
    // is refused with `refusal` until the clerk picks the last one added.
    const auto quickAdd = [&](QComboBox* list, const char* item, const char* box, const QStringList& names,
                              const QString& tag, const char* refusal) {
        SCOPED_TRACE(item);
        Modal::push(added(box, names));
        choose(list, item);
        for (const QString& name : names) EXPECT_TRUE(items(list).contains(name)) << name.toStdString();
        EXPECT_EQ(list->currentText(), "");
        EXPECT_EQ(DocBits::tag(list), tag);
        refused(refusal);
        choose(list, names.last());
    };

    choose(f->cbockmc, "一号库");
    Modal::push([](QDialog* d) { qobject_cast<BaseEditor*>(d)->cmdtc->click(); });
    choose(f->cbockmc, "新增仓库...");
    EXPECT_EQ(items(f->cbockmc), (QStringList{"一号库", "二号库", "新增仓库..."}));
    EXPECT_EQ(f->cbockmc->currentText(), "");
    EXPECT_EQ(DocBits::tag(f->cbockmc), "0");
    refused("请选择收货仓库");
    quickAdd(f->cbockmc, "新增仓库...", "txtckmc", {"三号库", "四号库"}, "0", "请选择收货仓库");
    EXPECT_EQ(items(f->cbockmc), (QStringList{"一号库", "二号库", "三号库", "四号库", "新增仓库..."}));
    quickAdd(f->cboyhzh, "新增账户...", "txtyhmc", {"农业银行"}, "0", "请选择付款账户");
    // The handler chosen before stays in the Tag.
    quickAdd(f->cbojbr, "新增员工...", "txtygmc", {"李四"}, QString::number(m_jbr), "经办人不能为空！");
    refused("保存成功!");
    EXPECT_EQ(TestSupport::rows(*m_db,
                                "SELECT ckglb.ckmc, yhzhb.yhmc, ygxxb.ygmc FROM cgb JOIN ckglb ON ckglb.id = cgb.ckid "
                                "JOIN yhzhb ON yhzhb.id = cgb.yhzhid JOIN ygxxb ON ygxxb.id = cgb.jbrid"),
              QStringList{"四号库|农业银行|李四"});
}

TEST_F(ReceiptFormCmdTest, OpensThroughItsEntry)
{
    Modal::push([](QDialog* d) {
        auto* f = qobject_cast<frmjxcgl_cgrkd*>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), "采购入库单");
        // Modal, so never minimised out of sight; sizable up to the whole screen.
        EXPECT_FALSE(f->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(f->txtzdr->text(), "张会计");
        EXPECT_EQ(f->txtfjfy->text(), "0.0000");
        EXPECT_EQ(f->dtpdqrq->date(), QDate(2026, 12, 16));
        MsgBox::pushAnswer(MsgBox::Yes);
        f->cmdtc->click();
    });
    EXPECT_TRUE(Purchasing::openReceipt(nullptr, "Add", 0));
    EXPECT_EQ(MsgBox::lastText(), "单据还未保存，确认退出吗？");
}

// Tab walks the header, the amounts and the buttons left to right, and only then the fees and the lines; the return,
// which brings in no order, the same.
TEST_F(ReceiptFormCmdTest, TabWalksTheHeaderTheAmountsThenTheButtons)
{
    frmjxcgl_cgrkd* f = open();
    EXPECT_EQ(TestSupport::tabWalk(f->txtdwmc), TestSupport::partnerDocTabOrder(true));
    std::unique_ptr<frmjxcgl_cgthd> r;
    TestSupport::openShown<frmjxcgl_cgthd, &PartnerDocForm::docId>(r, "Add", 0);
    EXPECT_EQ(TestSupport::tabWalk(r->txtdwmc), TestSupport::partnerDocTabOrder(false));
}

TEST_F(ReceiptFormCmdTest, LineCommandsAndTheAmountChain)
{
    frmjxcgl_cgrkd* f = open();
    f->cmdxg->click();  // no line: no editor, no question
    f->cmdsc->click();
    EXPECT_EQ(Modal::log().size(), 0);
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    Modal::push([](QDialog*) {});  // the add editor left without a line
    f->cmdxz->click();
    EXPECT_EQ(f->txthjje->text(), "0.0000");
    addLine(f, "螺丝", "1", "100");
    addLine(f, "螺母", "1", "23.5");
    addLine(f, "螺母", "1", "1");
    EXPECT_EQ(f->txthjje->text(), "124.5000");
    f->txtsfje->setText("20");
    EXPECT_EQ(f->txtqkje->text(), "104.5000");
    f->txtyhhje->setText("120");
    EXPECT_EQ(f->txtqkje->text(), "100.0000");
    f->txtsfje->setText("170");
    EXPECT_EQ(f->txtqkje->text(), "-50.0000");
    f->VSFlexGrid1->Select(2, 0);
    MsgBox::pushAnswer(MsgBox::Cancel);
    f->cmdsc->click();
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 4);
    EXPECT_EQ(f->txtyhhje->text(), "120");
    Modal::push([](QDialog*) {});  // the modify editor left without a change: the total is written again all the same
    f->cmdxg->click();
    EXPECT_EQ(f->txtyhhje->text(), "124.5000");
    MsgBox::pushAnswer(MsgBox::Ok);
    f->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "确实要删除你选中的记录吗");
    EXPECT_EQ(f->VSFlexGrid1->TextMatrix(2, 0), "3");  // no renumbering on delete
    EXPECT_EQ(f->txthjje->text(), "101.0000");
    EXPECT_EQ(f->txtyhhje->text(), "101.0000");  // a change of the lines resets the discount
    f->txtsfje->clear();
    f->txtyhhje->clear();
    EXPECT_EQ(f->txtqkje->text(), "0.0000");
}

TEST_F(ReceiptFormCmdTest, StoredReceiptGoneAtOpening)
{
    frmjxcgl_cgrkd* f = open("Edit", 999);
    EXPECT_EQ(MsgBox::lastText(), "该单据已被网络其他用户删除！");
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(f->cboyhzh->currentText(), "现金");  // the common set-up only
    EXPECT_EQ(f->txtzdr->text(), "张会计");
}

TEST_F(ReceiptFormCmdTest, OrderPickerListsTheSuppliersOpenOrdersOfThePeriod)
{
    const qint64 today = order(m_gys, {{m_g1, 2, 3}, {m_g2, 1, 4}});
    const qint64 older = order(m_gys, {{m_g2, 6, 1}});
    ASSERT_TRUE(m_db->exec("UPDATE dhb SET ywrq='2026-12-01' WHERE id=?", {older}));
    const qint64 done = order(m_gys, {{m_g1, 1, 1}});
    ASSERT_TRUE(m_db->exec("UPDATE dhb SET wcbz=1 WHERE id=?", {done}));
    order(supplier("别家"), {{m_g1, 1, 1}});
    frmjxcgl_cgrkd* f = open();
    pickSupplier(f);
    Modal::push([&](QDialog* d) {
        auto* p = qobject_cast<frmjxcgl_cgrkd_xzdhd*>(d);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->txtdwmc->text(), "华东供应商");
        ASSERT_EQ(p->VSFlexGrid1->Rows(), 2);  // the business day only
        EXPECT_EQ(p->VSFlexGrid1->TextMatrix(1, 1), QString::number(today));
        EXPECT_EQ(p->Frame1->title(), "单据号：CGDD-1定货明细");
        EXPECT_EQ(p->VSFlexGrid2->Rows(), 3);
        p->dtpqsrq->setDate(QDate(2026, 11, 1));
        ASSERT_EQ(p->VSFlexGrid1->Rows(), 3);  // newest first; the completed and the other supplier's left out
        EXPECT_EQ(p->VSFlexGrid1->TextMatrix(2, 2), "CGDD-2");
        p->VSFlexGrid1->Select(2, 0);
        emit p->VSFlexGrid1->Click();
        EXPECT_EQ(p->Frame1->title(), "单据号：CGDD-2订货明细");
        EXPECT_EQ(p->VSFlexGrid2->Rows(), 2);
        p->dtpqsrq->setDate(QDate(2026, 12, 31));  // from after to: none, the lines stay
        EXPECT_EQ(p->VSFlexGrid1->Rows(), 1);
        EXPECT_EQ(p->VSFlexGrid2->Rows(), 2);
        p->cmdqd->click();  // nothing to confirm
        EXPECT_TRUE(p->isVisible());
        p->cmdtc->click();
        EXPECT_FALSE(p->sfyrdhd);
    });
    f->cmdyrdhd->click();
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(f->txthjje->text(), "0.0000");
}

// An order chosen in the picker, then a date of the period typed and 确定 given by its key or a click without leaving
// the box, or a row double-clicked as it was shown: the order brought in is the one chosen or pointed at, or none.
TEST_F(ReceiptFormCmdTest, TheOrderBroughtInIsTheOneChosenWhileThePeriodIsTyped)
{
    const QDate first(2026, 11, 1);
    std::map<int, qint64> byDay;
    for (int day : {4, 8, 12}) {
        byDay[day] = order(m_gys, {{m_g1, 1, 3}});
        ASSERT_TRUE(m_db->exec("UPDATE dhb SET ywrq = ? WHERE id = ?", {first.addDays(day - 1), byDay[day]}));
    }
    frmjxcgl_cgrkd* f = open();
    pickSupplier(f);
    TestSupport::expectTheOrderChosenBroughtIn(f, byDay, first);
}

// Two orders of one day whose numbers differ only at their end, and a goods code as long: the order picker, the
// lines brought in, a line picked and the stored receipt reopened show them whole; names are cut as the layout
// cuts them, a hidden column stays hidden, and the layout keeps its own widths.
TEST_F(ReceiptFormCmdTest, NumbersAndCodesReadWhole)
{
    const QString code = "XHLJ-MQTJ-2500-0001";
    const qint64 bolt = insert("INSERT INTO spxxb (lbkey, spbh, spmc, spdw) VALUES ('key0001', ?, ?, '套')",
                               {code, QStringLiteral("螺纹内六角圆柱头螺钉配平垫弹垫套装")});
    const QStringList numbers{"CGDH-2026-1216-00001", "CGDH-2026-1216-00002"};
    for (const QString& n : numbers) {
        const qint64 id = order(m_gys, {{bolt, 2, 3}});
        ASSERT_TRUE(m_db->exec("UPDATE dhb SET djh = ?, autodjh = ? WHERE id = ?", {n, n, id}));
    }
    // What the user sees once the events of a change are through.
    const auto cut = [](const FlexGrid* g, const QString& key) {
        QCoreApplication::processEvents();
        return TestSupport::cutTexts(g, key);
    };
    frmjxcgl_cgrkd* f = open();
    fillHeader(f);
    FlexGrid* g = f->VSFlexGrid1;
    ASSERT_GT(g->fontMetrics().horizontalAdvance(code), px(1300) - 6);
    addLine(f, QStringLiteral("螺纹"), "1", "2");
    EXPECT_EQ(cell(f, 1, "spbh"), code);
    EXPECT_EQ(cut(g, "spbh"), QStringList());
    EXPECT_EQ(g->ColWidth(g->ColIndex("spmc")), 2200);
    EXPECT_FALSE(cut(g, "spmc").isEmpty());
    EXPECT_TRUE(g->ColHidden(g->ColIndex("spid")));
    const int fitted = g->ColWidth(g->ColIndex("spbh"));
    EXPECT_GT(fitted, 1300);

    Modal::push([&](QDialog* d) {
        auto* p = qobject_cast<frmjxcgl_cgrkd_xzdhd*>(d);
        ASSERT_TRUE(p);
        FlexGrid* orders = p->VSFlexGrid1;
        ASSERT_GT(orders->fontMetrics().horizontalAdvance(numbers[0]), px(2200) - 6);
        EXPECT_EQ(TestSupport::column(orders, "djh"), (QStringList{numbers[1], numbers[0]}));
        EXPECT_EQ(cut(orders, "djh"), QStringList());
        EXPECT_EQ(orders->ColWidth(orders->ColIndex("bz")), 1800);
        orders->Select(2, 0);
        emit orders->Click();
        EXPECT_EQ(TestSupport::column(p->VSFlexGrid2, "spbh"), QStringList{code});
        EXPECT_EQ(cut(p->VSFlexGrid2, "spbh"), QStringList());
        p->cmdqd->click();
    });
    f->cmdyrdhd->click();
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(cell(f, 2, "yrdjh"), numbers[0]);
    EXPECT_EQ(cut(g, "yrdjh"), QStringList());
    EXPECT_EQ(cut(g, "spbh"), QStringList());

    // A width the user drags wider stays through the next line; the layout dialog stores the layout's own.
    const int dragged = g->columnWidth(g->ColIndex("spbh")) + 60;
    g->horizontalHeader()->resizeSection(g->ColIndex("spbh"), dragged);
    addLine(f, QStringLiteral("螺丝"), "1", "1");
    QCoreApplication::processEvents();
    EXPECT_EQ(g->ColWidth(g->ColIndex("spbh")), FlexGrid::pixelsToTwips(dragged));
    Modal::push([](QDialog* d) {
        auto* gs = qobject_cast<frmGridSet*>(d);
        ASSERT_TRUE(gs);
        EXPECT_EQ(gs->VSFlexGrid1->TextMatrix(2, 3), "1300");
        gs->VSFlexGrid1->Select(2, 0);  // the code row, moved down behind the goods name
        gs->cmdxy->click();
        gs->cmdqd->click();
    });
    f->cmdbgsz->click();
    EXPECT_EQ(
        m_db->scalar("SELECT ColWidth FROM GridSet WHERE FormName = 'frmjxcgl_cgrkd' AND ColsSign = 'spbh'").toInt(),
        1300);
    EXPECT_EQ(g->ColKey(3), "spbh");
    EXPECT_EQ(cut(g, "spbh"), QStringList());
    EXPECT_EQ(g->ColWidth(2), 2200);  // the name, where the code stood

    f->txtsfje->setText("0");
    f->cmdbc->click();
    ASSERT_EQ(MsgBox::lastText(), "保存成功!");
    const qint64 id = f->cgbid;
    f = open("Edit", id);
    g = f->VSFlexGrid1;
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(cut(g, "spbh"), QStringList());
    EXPECT_EQ(cut(g, "yrdjh"), QStringList());
    EXPECT_TRUE(g->ColHidden(g->ColIndex("spid")));
}
