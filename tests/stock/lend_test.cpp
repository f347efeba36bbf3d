// The borrow/lend document through its window and its register: each kind saved, changed to another kind and
// warehouse, saved unchanged and deleted, with the stock of each warehouse and the total stock exact and the cost
// and the partner's balance never moved; the partner entry; the refusals; the fees; a failed save; printing.
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/context.h"
#include "editors/lineeditor.h"
#include "picks/frmxz_wldw.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "posting/document.h"
#include "stock/frmjxcgl_jrjcd.h"
#include "stock/stock.h"
#include "stockfixture.h"
#include "support/docformdriver.h"
#include "support/formdriver.h"
#include "support/pdftext.h"

using TestSupport::column;

class LendTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        m_kh = insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, pysz, qkje, dh) VALUES (2, 'key0001', 'KH001', "
                      "'华东商行', 'HDSH', 50, '021-555')");
    }

    frmjxcgl_jrjcd* openLend(const QString& editbz = QStringLiteral("Add"), qint64 id = 0)
    {
        auto f = std::make_unique<frmjxcgl_jrjcd>();
        f->Editbz = editbz;
        f->jrjcbid = id;
        f->Form_Load();
        f->show();
        frmjxcgl_jrjcd* shown = f.get();
        m_form = std::move(f);
        return shown;
    }
    // Types into the partner box and picks the first row the list shows.
    static void typePartner(frmjxcgl_jrjcd* f, const QString& typed)
    {
        f->txtdwmc->setFocus();
        f->txtdwmc->setText(typed);
        QCoreApplication::processEvents();
        QTest::keyClick(f->txtdwmc, Qt::Key_Return);
    }
    void fill(frmjxcgl_jrjcd* f, const QString& kind, const QString& partner = QStringLiteral("华东商"))
    {
        typePartner(f, partner);
        choose(f->cmbdjlx, kind);
        choose(f->cbockmc, "一号库");
        choose(f->cbojbr, "张三");
        TestSupport::addLine(f, "螺丝", "5", "2.5");
    }
    qint64 savedLend(const QString& kind = QStringLiteral("借入"))
    {
        frmjxcgl_jrjcd* f = openLend();
        fill(f, kind);
        EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
        const qint64 id = f->jrjcbid;
        m_form.reset();
        return id;
    }
    // The names the partner list shows.
    static QStringList listed(frmjxcgl_jrjcd* f)
    {
        QStringList names;
        for (int r = 1; r < f->VSFlexGrid2->Rows(); ++r) names << f->VSFlexGrid2->TextMatrix(r, 3);
        return names;
    }
    qint64 m_kh = 0;
};

TEST_F(LendTest, EachKindSavedChangedSavedUnchangedAndDeletedFromTheRegister)
{
    // kind, the next kind it is changed to, and how each moves stock
    const struct {
        int djlx;
        QString kind, next;
        int sign, nextSign;
    } cases[] = {{1, "借入", "借出", +1, -1},
                 {2, "借出", "借入还出", -1, -1},
                 {3, "借入还出", "借出还入", -1, +1},
                 {4, "借出还入", "借入", +1, +1}};
    insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 0)", {m_ckB, m_g1});
    const QString before = balances();
    auto* r = openRegister<frmjxcgl_jrjcgl>();
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        TestSupport::onDialog<frmjxcgl_jrjcd>([&](frmjxcgl_jrjcd* f) {
            EXPECT_TRUE(f->txtdjh->text().startsWith("JRJC-2026-1216-")) << f->txtdjh->text().toStdString();
            EXPECT_EQ(f->windowTitle(), "借入单");
            EXPECT_EQ(f->txtfjfy->text(), "0.00");
            fill(f, c.kind);
            EXPECT_EQ(f->windowTitle(), c.kind + "单");
            EXPECT_EQ(f->Frame2->title(), c.kind + "明细");
            EXPECT_EQ(f->txthjje->text(), "12.50");
            EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
        });
        r->cmdxz->click();
        EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 20 + 5 * c.sign);
        EXPECT_DOUBLE_EQ(dqsl(m_g1), 20 + 5 * c.sign);
        EXPECT_DOUBLE_EQ(pjjj(m_g1), 3);
        EXPECT_DOUBLE_EQ(qkje(m_kh), 50);
        EXPECT_EQ(rows("SELECT djlx, dwid, zdr FROM jrjcb"), QStringList{QString("%1|%2|张会计").arg(c.djlx).arg(m_kh)});
        EXPECT_EQ(num("SELECT hjje FROM jrjcb"), 12.5);
        EXPECT_EQ(num("SELECT fjfy FROM jrjcb"), 0);
        EXPECT_EQ(num("SELECT sl * 10 + dj FROM jrjcb_mx"), 52.5);
        EXPECT_EQ(column(r->VSFlexGrid1, "djlx"), QStringList{c.kind});
        EXPECT_EQ(column(r->VSFlexGrid1, "dwmc"), QStringList{"华东商行"});
        EXPECT_EQ(column(r->VSFlexGrid1, "hjje"), QStringList{"12.50"});

        // Changed to the next kind and to warehouse B.
        r->VSFlexGrid1->Select(1, 0);
        TestSupport::onDialog<frmjxcgl_jrjcd>([&](frmjxcgl_jrjcd* f) {
            EXPECT_EQ(f->txtdwmc->text(), "华东商行");
            EXPECT_EQ(f->cmbdjlx->currentText(), c.kind);
            EXPECT_EQ(f->windowTitle(), c.kind + "单");
            EXPECT_EQ(f->cbockmc->currentText(), "一号库");
            EXPECT_EQ(column(f->VSFlexGrid1, "je"), QStringList{"12.50"});
            EXPECT_FALSE(f->VSFlexGrid2->isVisible());
            choose(f->cmbdjlx, c.next);
            choose(f->cbockmc, "二号库");
            EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
        });
        r->cmdxg->click();
        EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 20);
        EXPECT_DOUBLE_EQ(kcsl(m_ckB, m_g1), 5 * c.nextSign);
        EXPECT_DOUBLE_EQ(dqsl(m_g1), 20 + 5 * c.nextSign);
        EXPECT_DOUBLE_EQ(pjjj(m_g1), 3);
        EXPECT_DOUBLE_EQ(qkje(m_kh), 50);
        EXPECT_EQ(column(r->VSFlexGrid1, "djlx"), QStringList{c.next});
        EXPECT_EQ(column(r->VSFlexGrid1, "ckmc"), QStringList{"二号库"});

        const QString changed = balances();
        TestSupport::onDialog<frmjxcgl_jrjcd>(
            [](frmjxcgl_jrjcd* f) { EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"}); });
        r->cmdxg->click();
        EXPECT_EQ(balances(), changed);

        MsgBox::clearLog();
        MsgBox::pushAnswer(MsgBox::Yes);
        r->cmdsc->click();
        EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该借入借出单记录吗？", "删除成功!"}));
        EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
        EXPECT_EQ(balances(), before);
        EXPECT_EQ(count("jrjcb"), 0);
        EXPECT_EQ(count("jrjcb_mx"), 0);
    }
}

TEST_F(LendTest, PartnerTypeAheadOverSuppliersAndCustomersAndThePickDialog)
{
    frmjxcgl_jrjcd* f = openLend();
    f->txtdwmc->setFocus();
    f->txtdwmc->setText("华东");
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->VSFlexGrid2->isVisible());
    EXPECT_EQ(listed(f), (QStringList{"华东供应商", "华东商行"}));
    f->txtdwmc->setText("hdsh");  // initials in small letters
    QCoreApplication::processEvents();
    EXPECT_EQ(listed(f), QStringList{"华东商行"});
    QTest::keyClick(f->txtdwmc, Qt::Key_Return);
    EXPECT_EQ(f->txtdwmc->text(), "华东商行");
    EXPECT_EQ(f->txtdwmc->property("Tag").toString(), QString::number(m_kh));
    EXPECT_FALSE(f->VSFlexGrid2->isVisible());

    // A name typed over the choice drops it: the document never names a partner other than the one shown.
    choose(f->cbockmc, "一号库");
    choose(f->cbojbr, "张三");
    TestSupport::addLine(f, "螺丝", "1", "1");
    f->txtdwmc->setText("华东商行X");
    QCoreApplication::processEvents();
    EXPECT_EQ(said(f->cmdbc), QStringList{"请选择对方单位！"});

    // The pick dialog: closed without a pick changes nothing; a supplier picked on its tab.
    TestSupport::onDialog<frmxz_wldw>([](frmxz_wldw* d) { d->cmdtc->click(); });
    f->cmddwmc->click();
    EXPECT_EQ(f->txtdwmc->text(), "华东商行X");
    EXPECT_FALSE(f->VSFlexGrid2->isVisible());
    TestSupport::onDialog<frmxz_wldw>([](frmxz_wldw* d) {
        d->VSFlexGrid1->Select(1, 1);
        d->cmdxzgys->click();
    });
    f->cmddwmc->click();
    EXPECT_EQ(f->txtdwmc->text(), "华东供应商");
    EXPECT_EQ(f->txtdwmc->property("Tag").toString(), QString::number(m_gys));
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    EXPECT_EQ(num("SELECT dwid FROM jrjcb"), m_gys);
    EXPECT_DOUBLE_EQ(qkje(m_gys), 0);
}

TEST_F(LendTest, SaveRefusesInThePartsOrderAndWritesNothing)
{
    const qint64 li = insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0002', '李四')");
    frmjxcgl_jrjcd* f = openLend();
    EXPECT_EQ(said(f->cmdbc), QStringList{"无借入借出表明细，无法保存!"});
    TestSupport::addLine(f, "螺丝", "5", "1");
    TestSupport::addLine(f, "螺母", "2", "1");
    EXPECT_EQ(said(f->cmdbc), QStringList{"请选择对方单位！"});
    typePartner(f, "华东商");
    f->txtdjh->setText("  ");
    EXPECT_EQ(said(f->cmdbc), QStringList{"单据号不能为空!"});
    EXPECT_EQ(f->txtdjh->text(), "JRJC-2026-1216-00001");
    EXPECT_EQ(said(f->cmdbc), QStringList{"经办人不能为空！"});
    choose(f->cbojbr, "李四");
    EXPECT_EQ(said(f->cmdbc), QStringList{"请选择仓库"});
    choose(f->cbockmc, "三号库");
    // What the document names is tested again inside the save: the partner, handler, warehouse, goods.
    // The partner gone is said so, and the box no longer shows it chosen.
    exec("DELETE FROM wldwb WHERE id = ?", {m_kh});
    EXPECT_EQ(said(f->cmdbc), QStringList{"该对方单位已经删除，请重新选择对方单位！"});
    EXPECT_EQ(f->txtdwmc->text(), "");
    EXPECT_EQ(f->txtdwmc->property("Tag").toString(), "");
    EXPECT_EQ(said(f->cmdbc), QStringList{"请选择对方单位！"});
    typePartner(f, "华东供");
    exec("DELETE FROM ygxxb WHERE id = ?", {li});
    EXPECT_EQ(said(f->cmdbc), QStringList{"该经办人已经删除！"});
    choose(f->cbojbr, "张三");
    exec("DELETE FROM ckglb WHERE id = ?", {m_ckC});
    EXPECT_EQ(said(f->cmdbc), QStringList{"该仓库已经删除！"});
    choose(f->cbockmc, "一号库");
    exec("DELETE FROM spxxb WHERE id = ?", {m_g2});
    EXPECT_EQ(said(f->cmdbc), QStringList{"商品信息有误，请检查！"});
    EXPECT_EQ(count("jrjcb"), 0);
    EXPECT_EQ(count("jrjcb_mx"), 0);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 20);
    EXPECT_TRUE(f->isVisible());

    // Duplicate numbers: each mode's own text.
    f->VSFlexGrid1->Select(2, 0);
    MsgBox::pushAnswer(MsgBox::Ok);
    f->cmdsc->click();
    f->txtdjh->setText("JD-1");
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    const qint64 first = f->jrjcbid;
    f = openLend();
    fill(f, "借出", "华东供");
    f->txtdjh->setText("jd-1");
    EXPECT_EQ(said(f->cmdbc), QStringList{"已存在该单据号,请更换!"});
    f->txtdjh->setText("JD-2");
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    const QString saved = balances();
    f = openLend("Edit", first);
    f->txtdjh->setText("JD-2");
    EXPECT_EQ(said(f->cmdbc), QStringList{"已存在该单据号,请更换！"});
    EXPECT_EQ(balances(), saved);
}

TEST_F(LendTest, FeesComeFromTheStagedLinesAndTheVoucherIsGivenBackByItsOwnAmount)
{
    frmjxcgl_jrjcd* f = openLend();
    fill(f, "借入");
    EXPECT_FALSE(f->txtfjfy->isEnabled());  // shows the staged total; typed in nowhere
    addFees(f->cmdfjfy, {{"运费", "支出", "30"}, {"回扣", "收入", "5"}});
    EXPECT_EQ(f->txtfjfy->text(), "25.00");
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    const qint64 id = f->jrjcbid;
    EXPECT_DOUBLE_EQ(yhye(m_cash), 975);
    EXPECT_EQ(num("SELECT fjfy FROM jrjcb"), 25);
    EXPECT_EQ(rows("SELECT bz, sys FROM qtszb"), QStringList{"借入借出附加费用|1"});
    EXPECT_EQ(num("SELECT hjje FROM qtszb"), -25);
    EXPECT_EQ(count("qtszb_mx"), 2);

    // Saved again unchanged: the voucher made anew from the restaged lines, the cash as it was.
    f = openLend("Edit", id);
    EXPECT_EQ(f->txtfjfy->text(), "25.00");
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    EXPECT_DOUBLE_EQ(yhye(m_cash), 975);
    EXPECT_EQ(count("qtszb"), 1);

    // The delete gives back what the voucher took, whatever the header says.
    exec("UPDATE jrjcb SET fjfy = 99");
    m_form.reset();
    auto* r = openRegister<frmjxcgl_jrjcgl>();
    r->VSFlexGrid1->Select(1, 0);
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_DOUBLE_EQ(yhye(m_cash), 1000);
    EXPECT_EQ(count("qtszb"), 0);
    EXPECT_EQ(count("qtszb_mx"), 0);
}

TEST_F(LendTest, AFailureInTheMiddleOfTheSaveLeavesEverythingAsItWas)
{
    const qint64 id = savedLend();
    const QString before = balances();
    failWrites("ckglb_mx", "INSERT");
    frmjxcgl_jrjcd* f = openLend("Edit", id);
    choose(f->cbockmc, "三号库");  // a warehouse without a stock row for the goods
    EXPECT_EQ(said(f->cmdbc), QStringList{DbFailure::kFailed});
    EXPECT_TRUE(TestSupport::logText().contains("disk"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(rows("SELECT ckid FROM jrjcb"), QStringList{QString::number(m_ckA)});
    healWrites("ckglb_mx");
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    EXPECT_DOUBLE_EQ(kcsl(m_ckC, m_g1), 5);
}

TEST_F(LendTest, DeletedMeanwhileGoodsGoneViewModeAndClosing)
{
    // A document gone before it opens: said, its save refused and no fees keyed on it.
    const qint64 id = savedLend();
    frmjxcgl_jrjcd* f = openLend("Edit", id + 100);
    EXPECT_EQ(MsgBox::lastText(), "该单据已被网络其他用户删除！");
    EXPECT_FALSE(f->cmdfjfy->isEnabled());
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "该单据已被网络其他用户删除，不能保存！请关闭窗口后用“新增”录入。");

    // Opened for viewing: save and layout off, print on.
    TestSupport::onDialog<frmjxcgl_jrjcd>([](frmjxcgl_jrjcd* v) {
        EXPECT_FALSE(v->cmdbc->isEnabled());
        EXPECT_FALSE(v->cmdbgsz->isEnabled());
        EXPECT_TRUE(v->cmddy->isEnabled());
        EXPECT_EQ(column(v->VSFlexGrid1, "spmc"), QStringList{"螺丝"});
        v->cmdtc->click();
    });
    EXPECT_TRUE(Registers::openDocument(Stock::kLend, nullptr, "View", id));

    // A new document with lines closes without asking.
    f = openLend();
    fill(f, "借出");
    MsgBox::clearLog();
    f->cmdtc->click();
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_FALSE(f->isVisible());

    // A line's goods gone since the save: its stock cannot be given back, so the delete stops and changes nothing.
    exec("DELETE FROM spxxb WHERE id = ?", {m_g1});
    const QString before = balances();
    auto* r = openRegister<frmjxcgl_jrjcgl>();
    r->VSFlexGrid1->Select(1, 0);
    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该借入借出单记录吗？", "操作有误！"}));
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("jrjcb"), 1);
    EXPECT_EQ(count("jrjcb_mx"), 1);
}

TEST_F(LendTest, LayoutChangeKeepsTheLinesAndPrintingHeadsThePartner)
{
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    frmjxcgl_jrjcd* f = openLend();
    fill(f, "借出");
    TestSupport::addLine(f, "螺母", "1234.5", "0.1");
    EXPECT_EQ(f->txthjje->text(), "135.95");
    moveQuantityToFront(f);
    EXPECT_EQ(f->VSFlexGrid1->ColKey(2), "sl");
    EXPECT_EQ(column(f->VSFlexGrid1, "sl"), (QStringList{"5.00", "1,234.50"}));
    EXPECT_EQ(column(f->VSFlexGrid1, "je"), (QStringList{"12.50", "123.45"}));
    EXPECT_EQ(column(f->VSFlexGrid1, "spmc"), (QStringList{"螺丝", "螺母"}));
    EXPECT_EQ(count("temp_mx"), 0);

    QTemporaryDir tmp;
    const QString pdf = tmp.filePath("lend.pdf");
    TestSupport::onDialog<ReportPreview>([pdf](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
    f->cmddy->click();
    const QString printed = PdfText::pages(pdf).join('\n');
    const auto text = [this](const QString& obj) {
        return rows("SELECT obj_name FROM reportset WHERE frmname = 'frmjxcgl_jrjcd' AND obj = ?", {obj}).value(0);
    };
    EXPECT_EQ(text("PageHeader_field1"), "借货单位:华东商行");
    EXPECT_EQ(text("PageHeader_field2"), "字段2");
    EXPECT_EQ(text("PageHeader_field3"), "单据号:JRJC-2026-1216-00001");
    EXPECT_EQ(text("PageHeader_field4"), "  单位电话:021-555");
    EXPECT_EQ(text("PageHeader_field6"), "开单日期:2026-12-16");
    EXPECT_EQ(text("PageFooter_field1"), "制单人：张会计");
    EXPECT_EQ(text("PageFooter_field2"), "经办人:张三");
    EXPECT_EQ(text("PageFooter_field3"), "");
    EXPECT_TRUE(printed.contains("借货单")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("螺母")) << printed.toStdString();
    Printers::clearTestPrinters();

    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g2), 10 - 1234.5);
    EXPECT_DOUBLE_EQ(num("SELECT hjje FROM jrjcb"), 135.95);
}

TEST_F(LendTest, PostsTwoLinesOfOneGoodsIntoOneStockRowAndReversesByTheStoredKind)
{
    // Straight through the posting library: a warehouse without stock rows, two lines of the same goods.
    Document d = TestSupport::document(kLend, TestSupport::header(m_kh, m_ckC, 0, m_jbr, lc::dlrq),
                                       {{m_g1, 3, 1}, {m_g1, 4, 1}});
    d.head.more.insert("djlx", 1);
    ASSERT_TRUE(save(kLend, d, SaveMode::Add).ok());
    EXPECT_EQ(count("ckglb_mx", "ckid = ?", {m_ckC}), 1);
    EXPECT_DOUBLE_EQ(kcsl(m_ckC, m_g1), 7);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 27);
    d.head.more.insert("djlx", 2);  // lent out now: the 7 borrowed go back out, then 7 more
    ASSERT_TRUE(save(kLend, d, SaveMode::Edit).ok());
    EXPECT_DOUBLE_EQ(kcsl(m_ckC, m_g1), -7);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 13);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 3);
    EXPECT_DOUBLE_EQ(qkje(m_kh), 50);
    ASSERT_TRUE(remove(kLend, d.head.id).ok());
    EXPECT_DOUBLE_EQ(kcsl(m_ckC, m_g1), 0);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 20);
}
