// The loss and overage document through its window and its register: saved, changed, saved unchanged and deleted
// with the stock of each warehouse, the total stock, the cost and the cash exact each time; the refusals.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/rights.h"
#include "core/context.h"
#include "editors/lineeditor.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "posting/document.h"
#include "stock/stock.h"
#include "stockfixture.h"
#include "support/datekeys.h"
#include "support/formdriver.h"

using TestSupport::column;

class LossTest : public StockTest {
protected:
    // A new loss of one screw in warehouse A by 张三, not saved.
    frmjxcgl_bsbyd* openWithALine()
    {
        frmjxcgl_bsbyd* f = openLoss();
        choose(f->cbockmc, "一号库");
        choose(f->cbojbr, "张三");
        addLine(f, "螺丝", "1");
        return f;
    }
    // A loss of 5 screws in warehouse A by the form, saved; its id.
    qint64 savedLoss(const QString& djh = QString())
    {
        frmjxcgl_bsbyd* f = openLoss();
        if (!djh.isEmpty()) f->txtdjh->setText(djh);
        choose(f->cbockmc, "一号库");
        choose(f->cbojbr, "张三");
        addLine(f, "螺丝", "5");
        EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
        const qint64 id = f->bsbyid;
        m_form.reset();
        return id;
    }
};

TEST_F(LossTest, SavedChangedSavedUnchangedAndDeletedFromTheRegister)
{
    insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 0), (?, ?, 0)", {m_ckB, m_g1, m_ckB, m_g2});
    const QString before = balances();
    auto* r = openRegister<frmjxcgl_bsbygl>();
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 1);

    TestSupport::onDialog<frmjxcgl_bsbyd>([this](frmjxcgl_bsbyd* f) {
        EXPECT_EQ(f->txtdjh->text(), "BSBY-2026-1216-00001");
        EXPECT_EQ(f->windowTitle(), "报损单");
        EXPECT_EQ(f->txtfjfy->text(), "0.00");
        choose(f->cbockmc, "一号库");
        choose(f->cbojbr, "张三");
        addLine(f, "螺丝", "5");
        addFees(f->cmdfjfy, {{"运费", "支出", "30"}});
        EXPECT_EQ(f->txtfjfy->text(), "30.00");
        EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    });
    r->cmdxz->click();
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 15);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 15);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 3);
    EXPECT_DOUBLE_EQ(yhye(m_cash), 970);
    EXPECT_EQ(num("SELECT fjfy FROM bsbyb"), 30);
    EXPECT_EQ(rows("SELECT djlx, zdr, bz FROM bsbyb"), QStringList{"0|张会计|"});
    EXPECT_EQ(rows("SELECT bz, sys, dydjh FROM qtszb"), QStringList{"报损报溢附加费用|1|BSBY-2026-1216-00001"});
    EXPECT_EQ(num("SELECT hjje FROM qtszb"), -30);
    EXPECT_EQ(column(r->VSFlexGrid1, "djlx"), QStringList{"报损"});
    EXPECT_EQ(column(r->VSFlexGrid1, "ckmc"), QStringList{"一号库"});
    EXPECT_EQ(column(r->VSFlexGrid1, "fjfy"), QStringList{"30.00"});

    // Changed into an overage of another warehouse, one quantity changed and a line added.
    r->VSFlexGrid1->Select(1, 0);
    TestSupport::onDialog<frmjxcgl_bsbyd>([this](frmjxcgl_bsbyd* f) {
        EXPECT_EQ(f->cbockmc->currentText(), "一号库");
        EXPECT_EQ(f->cbojbr->currentText(), "张三");
        EXPECT_EQ(f->txtfjfy->text(), "30.00");
        EXPECT_EQ(column(f->VSFlexGrid1, "sl"), QStringList{"5.00"});
        choose(f->cbodjlx, "报溢");
        EXPECT_EQ(f->windowTitle(), "报溢单");
        EXPECT_EQ(f->Frame2->title(), "报溢明细");
        EXPECT_EQ(f->Label7->text(), "报 溢 单");
        choose(f->cbockmc, "二号库");
        changeQty(f, 1, "2");
        addLine(f, "螺母", "1");
        EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    });
    r->cmdxg->click();
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 20);
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, m_g1), 2);
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, m_g2), 1);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 22);
    EXPECT_DOUBLE_EQ(dqsl(m_g2), 11);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 3);
    EXPECT_DOUBLE_EQ(pjjj(m_g2), 1);
    EXPECT_DOUBLE_EQ(yhye(m_cash), 970);  // the fee voucher made again from the restaged lines
    EXPECT_EQ(count("qtszb"), 1);
    EXPECT_EQ(column(r->VSFlexGrid1, "djlx"), QStringList{"报溢"});  // listed again when the document closed
    EXPECT_EQ(column(r->VSFlexGrid1, "ckmc"), QStringList{"二号库"});

    const QString changed = balances();
    TestSupport::onDialog<frmjxcgl_bsbyd>(
        [](frmjxcgl_bsbyd* f) { EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"}); });
    r->cmdxg->click();
    EXPECT_EQ(balances(), changed);

    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该报损报溢记录吗？", "删除成功!"}));
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("bsbyb"), 0);
    EXPECT_EQ(count("bsbyb_mx"), 0);
    EXPECT_EQ(count("qtszb_mx"), 0);
}

// The amount decimals set lower after a loss with fees was saved: the fee box shows the fees rounded, and the loss
// opened and saved again keeps in its header the fees its voucher carries and the cash paid, however the box shows
// them, so that the save changes nothing of them.
TEST_F(LossTest, FeesShownRoundedAreStoredAsTheirVoucherPaidThem)
{
    frmjxcgl_bsbyd* f = openWithALine();
    addFees(f->cmdfjfy, {{"运费", "支出", "30.26"}});
    ASSERT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    const qint64 id = f->bsbyid;
    const QString saved = balances();
    lc::jews = 0;
    f = openLoss("Edit", id);
    EXPECT_EQ(f->txtfjfy->text(), "30.");
    f->txtbz->setText("复核");
    ASSERT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    EXPECT_DOUBLE_EQ(num("SELECT fjfy FROM bsbyb WHERE id = ?", {id}), 30.26);
    EXPECT_EQ(balances(), saved);
}

// A loss's date typed or pasted after Tab brought the focus from its number, then saved by 保存's Alt+S without
// leaving the box: the date stored is the one the box shows.
TEST_F(LossTest, SavedByItsKeyTheDateShownIsTheDateStored)
{
    for (const TestSupport::DateKeys& c : TestSupport::kDateThenCommand) {
        SCOPED_TRACE(c.what);
        frmjxcgl_bsbyd* f = openWithALine();
        MsgBox::clearLog();
        ASSERT_NO_FATAL_FAILURE(typeThenPress(f->dtpdqrq, c, f->cmdbc, f->txtdjh));
        ASSERT_EQ(MsgBox::texts(), QStringList{"保存成功!"});
        EXPECT_EQ(rows("SELECT ywrq FROM bsbyb WHERE id = ?", {f->bsbyid}),
                  QStringList{c.expected().toString(Qt::ISODate)});
    }
}

// A loss's date typed as a text of no date, then saved by 保存's Alt+S or a click: nothing is saved and nothing said,
// the box shows the date it holds, and the next press saves the loss with that date.
TEST_F(LossTest, ATextOfNoDateHoldsTheSaveUntilTheNextPress)
{
    for (const bool byKey : {true, false})
        for (const TestSupport::DateKeys& c : TestSupport::kNoDateThenCommand) {
            SCOPED_TRACE(std::string(byKey ? "Alt+S, " : "a click, ") + c.what);
            frmjxcgl_bsbyd* f = openWithALine();
            const int saved = count("bsbyb");
            MsgBox::clearLog();
            if (byKey)
                ASSERT_NO_FATAL_FAILURE(typeThenPress(f->dtpdqrq, c, f->cmdbc, f->txtdjh));
            else
                ASSERT_NO_FATAL_FAILURE(typeThenClick(f->dtpdqrq, c, f->cmdbc));
            ASSERT_EQ(MsgBox::texts(), QStringList{"保存成功!"});
            EXPECT_EQ(count("bsbyb"), saved + 1);
            EXPECT_EQ(rows("SELECT ywrq FROM bsbyb WHERE id = ?", {f->bsbyid}),
                      QStringList{c.from.toString(Qt::ISODate)});
        }
}

// After a save refused over a text of no date, a date typed at once is read whole and is the date stored.
TEST_F(LossTest, ADateTypedAgainAfterARefusalIsTheDateStored)
{
    for (const bool byKey : {true, false})
        for (const TestSupport::DateKeys& c : TestSupport::kNoDateThenCommand) {
            SCOPED_TRACE(std::string(byKey ? "Alt+S, " : "a click, ") + c.what);
            frmjxcgl_bsbyd* f = openWithALine();
            MsgBox::clearLog();
            ASSERT_NO_FATAL_FAILURE(TestSupport::refusedThenRetyped(f->dtpdqrq, c, f->cmdbc, byKey, "12.28"));
            ASSERT_EQ(MsgBox::texts(), QStringList{"保存成功!"});
            EXPECT_EQ(rows("SELECT ywrq FROM bsbyb WHERE id = ?", {f->bsbyid}), QStringList{"2026-12-28"});
        }
}

TEST_F(LossTest, SaveRefusesInTheFormsOrderAndWritesNothing)
{
    const qint64 li = insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0002', '李四')");
    frmjxcgl_bsbyd* f = openLoss();
    EXPECT_EQ(said(f->cmdbc), QStringList{"无报损报溢明细，无法保存!"});
    addLine(f, "螺丝", "5");
    addLine(f, "螺母", "-1");
    f->txtdjh->setText("  ");
    EXPECT_EQ(said(f->cmdbc), QStringList{"单据号不能为空!"});
    EXPECT_EQ(f->txtdjh->text(), "BSBY-2026-1216-00001");
    EXPECT_EQ(said(f->cmdbc), QStringList{"经办人不能为空！"});
    choose(f->cbojbr, "李四");
    EXPECT_EQ(said(f->cmdbc), QStringList{"请选择仓库"});
    choose(f->cbockmc, "三号库");
    exec("DELETE FROM ygxxb WHERE id = ?", {li});
    EXPECT_EQ(said(f->cmdbc), QStringList{"该经办人已经删除！"});
    choose(f->cbojbr, "张三");
    exec("DELETE FROM ckglb WHERE id = ?", {m_ckC});
    EXPECT_EQ(said(f->cmdbc), QStringList{"该仓库已经删除！"});
    choose(f->cbockmc, "一号库");
    exec("DELETE FROM spxxb WHERE id = ?", {m_g2});
    EXPECT_EQ(said(f->cmdbc), QStringList{"商品信息有误，请检查！"});
    EXPECT_EQ(count("bsbyb"), 0);
    EXPECT_EQ(count("bsbyb_mx"), 0);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 20);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(LossTest, DuplicateNumberInAddAndEditChangesNothing)
{
    const qint64 first = savedLoss("BS-1");
    savedLoss("BS-2");
    const QString before = balances();
    frmjxcgl_bsbyd* f = openLoss();
    f->txtdjh->setText("bs-1");  // numbers compare without regard to case
    choose(f->cbockmc, "一号库");
    choose(f->cbojbr, "张三");
    addLine(f, "螺丝", "1");
    EXPECT_EQ(said(f->cmdbc), QStringList{"已存在该单据号,请更换!"});
    EXPECT_EQ(count("bsbyb"), 2);

    f = openLoss("Edit", first);
    f->txtdjh->setText("BS-2");
    EXPECT_EQ(said(f->cmdbc), QStringList{"已存在该单据号,请更换!"});
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(rows("SELECT djh FROM bsbyb WHERE id = ?", {first}), QStringList{"BS-1"});
}

TEST_F(LossTest, EditOfADocumentDeletedMeanwhileIsRefused)
{
    const qint64 id = savedLoss();
    frmjxcgl_bsbyd* f = openLoss("Edit", id);
    ASSERT_TRUE(TestSupport::remove(kLossOverage, id).ok());
    const QString before = balances();
    EXPECT_EQ(said(f->cmdbc), QStringList{"该单据已被网络其他用户删除！"});
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("bsbyb"), 0);
    EXPECT_EQ(count("bsbyb_mx"), 0);
}

TEST_F(LossTest, ViewModeClosedYearAndRightsKeepTheSaveShut)
{
    const qint64 id = savedLoss();
    const QString before = balances();
    TestSupport::onDialog<frmjxcgl_bsbyd>([](frmjxcgl_bsbyd* f) {
        EXPECT_FALSE(f->cmdbc->isEnabled());
        EXPECT_TRUE(f->cmddy->isEnabled());
        EXPECT_EQ(column(f->VSFlexGrid1, "spmc"), QStringList{"螺丝"});
        MsgBox::clearLog();
        f->cmdtc->click();
        EXPECT_TRUE(MsgBox::texts().isEmpty());
    });
    Stock::openLoss(nullptr, "View", id);

    frmjxcgl_bsbyd* f = openLoss("Edit", id);
    lc::dqndbz = 0;  // a closed year's archive, opened after the form
    EXPECT_TRUE(said(f->cmdbc).isEmpty());
    lc::dqndbz = 1;
    TestSupport::setRight(Rights::StockChangesEdit, false);
    EXPECT_EQ(said(f->cmdbc), QStringList{"无此权限，请与管理员联系！"});
    EXPECT_EQ(balances(), before);
}

TEST_F(LossTest, LineEditorTakesEachGoodsOnceAndOnlyThePickedOne)
{
    frmjxcgl_bsbyd* f = openLoss();
    addLine(f, "螺丝", "5");
    Modal::push([](QDialog* d) {
        auto* e = qobject_cast<PriceLineEditor*>(d);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->windowTitle(), "报损明细_新增");
        EXPECT_FALSE(e->txtdj->isVisible());
        e->txtspmc->setText("螺丝");
        QTest::keyClick(e->txtspmc, Qt::Key_Return);
        e->txtsl->setText("1");
        EXPECT_EQ(said(e->cmdedit), QStringList{"该商品已经添加过，请直接修改其数量"});
        EXPECT_EQ(e->txtspmc->text(), "");
        e->txtspmc->setText("螺母");
        QTest::keyClick(e->txtspmc, Qt::Key_Return);
        e->txtspmc->setText("螺母 typed over");  // the choice goes with the name it was made by
        e->txtsl->setText("1");
        EXPECT_EQ(said(e->cmdedit), QStringList{"请选择商品！"});
        e->cmdtc->click();
    });
    f->cmdxz->click();
    EXPECT_EQ(column(f->VSFlexGrid1, "spmc"), QStringList{"螺丝"});
}

// The form is a window of fixed size that opens in the number box.
TEST_F(LossTest, FixedWindowOpensInTheNumber)
{
    frmjxcgl_bsbyd* f = openLoss();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->txtdjh);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    const QStringList order = {"txtdjh",  "dtpdqrq", "cbodjlx", "cbockmc", "cbojbr", "txtzdr",  "txtbz",      "cmdxzsp",
                               "cmdxgsp", "cmdscsp", "cmddy",   "cmdbc",   "cmdtc",  "cmdfjfy", "VSFlexGrid1"};
    EXPECT_EQ(TestSupport::focusChain(f, order), order);
}
