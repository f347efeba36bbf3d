// The sales delivery through its form: the save with every posting, reopening and saving unchanged, editing,
// clearing the debt, the refusals in their order, a failure in the middle, and the order import.
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include "basedata/baseeditor.h"
#include "common/rights.h"
#include "core/context.h"
#include "deliveryfixture.h"
#include "documents/orderpicker.h"
#include "posting/document.h"
#include "sales/frmjxcgl_xsthd.h"
#include "support/datekeys.h"
#include "support/screen.h"

using namespace TestSupport;

namespace {
// Three of 螺丝 at 4 and two at 5 from warehouse A; 螺母 ×10 at 3: 52 in all, 50 after discount.
void twoLines(frmjxcgl_xsckd* f)
{
    addLine(f, "螺丝", "3", "4");
    addLine(f, "螺丝", "2", "5");
    addLine(f, "螺母", "10", "3");
    f->txtyhhje->setText("50");
}
}  // namespace

TEST_F(DeliveryFormTest, SaveTakesStockOutAndPostsTheMoney)
{
    const double bank = yhye(m_bank), cash = yhye(m_cash);
    frmjxcgl_xsckd* f = open();
    EXPECT_EQ(f->windowTitle(), "销售出库单");
    EXPECT_EQ(f->txtdjh->text(), "XSCK-2026-1216-00001");
    EXPECT_EQ(f->cboyhzh->currentText(), "现金");
    fillHeader(f);
    twoLines(f);
    EXPECT_EQ(f->txthjje->text(), "52.0000");
    addFees(f, {{"运费", "支出", "8"}});
    EXPECT_EQ(f->txtfjfy->text(), "8.0000");
    f->txtsfje->setText("20");
    EXPECT_EQ(f->txtqkje->text(), "30.0000");
    f->cmdbc->click();
    ASSERT_EQ(MsgBox::lastText(), "保存成功!");
    const qint64 id = f->xsbid;

    // Stock leaves warehouse A at the average cost, which stays; B is untouched.
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 95);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 55);
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, m_g1), 40);
    EXPECT_DOUBLE_EQ(dqsl(m_g2), 0);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 2);
    EXPECT_DOUBLE_EQ(pjjj(m_g2), 1.5);
    EXPECT_DOUBLE_EQ(num("SELECT zjsj FROM spxxb_jg WHERE spid=?", {m_g1}), 5);  // the last line's price
    EXPECT_DOUBLE_EQ(num("SELECT zjsj FROM spxxb_jg WHERE spid=?", {m_g2}), 3);  // a price row made
    // The customer owes the rest; the bank has the money received; cash paid the fee.
    EXPECT_DOUBLE_EQ(qkje(m_kh), 80);
    EXPECT_DOUBLE_EQ(yhye(m_bank), bank + 20);
    EXPECT_DOUBLE_EQ(yhye(m_cash), cash - 8);
    EXPECT_EQ(rows(*m_db,
                   "SELECT djh, autodjh, djlx, sfls, dwid, ckid, jbrid, yhzhid, hjje, yhhje, sfje, qkje, "
                   "fjfy, zdr FROM xsb"),
              QStringList{QString("XSCK-2026-1216-00001|XSCK-2026-1216-00001|0|0|%1|%2|%3|%4|52|50|20|30|8|张会计")
                              .arg(m_kh)
                              .arg(m_ckA)
                              .arg(m_jbr)
                              .arg(m_bank)});
    EXPECT_EQ(count("xsb_mx", "xsbid=? AND yrdhbid=0", {id}), 3);
    EXPECT_EQ(rows(*m_db, "SELECT sys, bz, yhzhid, hjje FROM qtszb"),
              QStringList{QString("1|销售附加费用|%1|-8").arg(m_cash)});
    EXPECT_EQ(
        rows(*m_db,
             "SELECT v.djh, v.sys, v.bz, v.dwid, v.yhzhid, v.fkje, m.xsbid, m.hxje, m.wfje FROM skb v "
             "JOIN skb_mx m ON m.skbid = v.id"),
        QStringList{QString("SKD-2026-1216-00001|1|销售出库现款结算|%1|%2|20|%3|20|50").arg(m_kh).arg(m_bank).arg(id)});
}

TEST_F(DeliveryFormTest, ReopensWithItsDiscountAndSavingUnchangedMovesNothing)
{
    const qint64 id = saveNew(
        [&](frmjxcgl_xsckd* f) {
            twoLines(f);
            addFees(f, {{"运费", "支出", "8"}});
        },
        "20");
    const QString saved = balances();
    frmjxcgl_xsckd* f = open("Edit", id);
    EXPECT_EQ(f->txtdwmc->text(), "华南客户");
    EXPECT_EQ(f->cbockmc->currentText(), "一号库");
    EXPECT_EQ(f->cboyhzh->currentText(), "工商银行");
    EXPECT_EQ(f->txtyhhje->text(), "50.0000");  // the stored discount, not the total
    EXPECT_EQ(f->txtqkje->text(), "30.0000");
    EXPECT_EQ(f->txtfjfy->text(), "8.0000");
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 4);
    EXPECT_EQ(cell(f, 3, "je"), "30.0000");
    f->cmdbc->click();
    ASSERT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(balances(), saved);
    EXPECT_EQ(num("SELECT yhhje FROM xsb WHERE id=?", {id}), 50);

    // Edited: one line fewer and a quantity changed; stock and debt follow, the receipt voucher is made anew.
    f = open("Edit", id);
    changeQty(f, 1, "1");
    f->VSFlexGrid1->Select(3, 0);
    MsgBox::pushAnswer(MsgBox::Ok);
    f->cmdsc->click();
    f->txtsfje->setText("5");
    f->cmdbc->click();
    ASSERT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 97);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 57);
    EXPECT_DOUBLE_EQ(dqsl(m_g2), 10);
    EXPECT_DOUBLE_EQ(qkje(m_kh), 50 + 9);  // 14 after the chain reset the discount, 5 received
    EXPECT_EQ(count("skb"), 1);
    EXPECT_EQ(count("qtszb"), 1);
    EXPECT_EQ(count("xsb"), 1);
}

// A delivery's date typed, corrected or pasted in its box, then the save clicked: the date stored, and shown once
// the delivery is opened again, is the one the keys give, the date before where they write none (the save waiting
// for a second click over a text of no date).
TEST_F(DeliveryFormTest, TheDateTypedInItsBoxIsTheDateStored)
{
    for (const DateKeys& c : kDateKeys) {
        SCOPED_TRACE(c.what);
        frmjxcgl_xsckd* f = openWithALine(c.from);
        ASSERT_TRUE(Screen::activate(f));
        f->dtpdqrq->setFocus();
        ASSERT_NO_FATAL_FAILURE(typeDate(f->dtpdqrq, QString::fromUtf8(c.keys)));
        const QString shown = f->dtpdqrq->findChild<QLineEdit*>()->text(), before = c.from.toString(Qt::ISODate);
        MsgBox::clearLog();
        Screen::click(f->cmdbc);
        if (!c.gives.isValid() && shown != before) {
            // A text of no date: the save waits, the box showing the date before, until the next click.
            EXPECT_EQ(MsgBox::texts(), QStringList());
            EXPECT_EQ(f->dtpdqrq->text(), before);
            Screen::click(f->cmdbc);
        }
        ASSERT_EQ(MsgBox::texts(), QStringList{"保存成功!"});
        EXPECT_EQ(rows(*m_db, "SELECT ywrq FROM xsb WHERE id = ?", {f->xsbid}),
                  QStringList{c.expected().toString(Qt::ISODate)});
        EXPECT_EQ(open("Edit", f->xsbid)->dtpdqrq->date(), c.expected());  // read back as stored
    }
}

// Four Tabs from the customer reach the warehouse list, past the date as one stop: Down there chooses the next
// warehouse, and the date stays the one shown, and stored.
TEST_F(DeliveryFormTest, FourTabsFromTheCustomerReachTheWarehouseListPastTheDate)
{
    frmjxcgl_xsckd* f = openWithALine(QDate(2026, 12, 30));
    ASSERT_TRUE(Screen::activate(f));
    f->txtdwmc->setFocus();
    for (int i = 0; i < 4; ++i) Screen::key(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "cbockmc");
    Screen::key(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(f->cbockmc->currentText(), "二号库");
    EXPECT_EQ(f->dtpdqrq->date().toString(Qt::ISODate), "2026-12-30");
    MsgBox::clearLog();
    Screen::click(f->cmdbc);
    ASSERT_EQ(MsgBox::texts(), QStringList{"保存成功!"});
    EXPECT_EQ(rows(*m_db, "SELECT ywrq, ckid FROM xsb WHERE id = ?", {f->xsbid}),
              QStringList{QString("2026-12-30|%1").arg(m_ckB)});
}

// The same saved by 保存's Alt+S without leaving the box: the date stored is the one the box shows.
TEST_F(DeliveryFormTest, SavedByItsKeyTheDateShownIsTheDateStored)
{
    for (const DateKeys& c : kDateThenCommand) {
        SCOPED_TRACE(c.what);
        frmjxcgl_xsckd* f = openWithALine(c.from);
        ASSERT_NO_FATAL_FAILURE(typeThenPress(f->dtpdqrq, c, f->cmdbc));
        ASSERT_EQ(MsgBox::lastText(), "保存成功!");
        EXPECT_EQ(rows(*m_db, "SELECT ywrq FROM xsb WHERE id = ?", {f->xsbid}),
                  QStringList{c.expected().toString(Qt::ISODate)});
    }
}

// After a save refused over a text of no date, a date typed at once is read whole and is the date stored.
TEST_F(DeliveryFormTest, ADateTypedAgainAfterARefusalIsTheDateStored)
{
    for (const bool byKey : {true, false})
        for (const DateKeys& c : kNoDateThenCommand) {
            SCOPED_TRACE(std::string(byKey ? "Alt+S, " : "a click, ") + c.what);
            frmjxcgl_xsckd* f = openWithALine(c.from);
            MsgBox::clearLog();
            ASSERT_NO_FATAL_FAILURE(refusedThenRetyped(f->dtpdqrq, c, f->cmdbc, byKey, "12.28"));
            ASSERT_EQ(MsgBox::texts(), QStringList{"保存成功!"});
            EXPECT_EQ(rows(*m_db, "SELECT ywrq FROM xsb WHERE id = ?", {f->xsbid}), QStringList{"2026-12-28"});
        }
}

TEST_F(DeliveryFormTest, ClearingTheDebtAsksFirstAndLocksTheDelivery)
{
    const qint64 id = saveNew([&](frmjxcgl_xsckd* f) { addLine(f, "螺丝", "10", "4"); }, "15");
    frmjxcgl_xsckd* f = open("Edit", id);
    MsgBox::pushAnswer(MsgBox::Cancel);
    f->cmdqz->click();
    EXPECT_EQ(MsgBox::lastText(), "确实要清算本单的欠款25元吗");
    EXPECT_EQ(count("skb"), 1);

    const double cash = yhye(m_cash);
    MsgBox::pushAnswer(MsgBox::Ok);
    f->cmdqz->click();
    EXPECT_EQ(MsgBox::lastText(), "清帐成功！");
    EXPECT_FALSE(f->cmdbc->isEnabled());
    EXPECT_DOUBLE_EQ(yhye(m_cash), cash + 25);
    EXPECT_DOUBLE_EQ(qkje(m_kh), 50);
    EXPECT_EQ(rows(*m_db, "SELECT sfje, qkje FROM xsb"), QStringList{"40|0"});
    EXPECT_EQ(rows(*m_db,
                   "SELECT v.sys, v.bz, v.yhzhid, v.fkje, m.yfje, m.wfje, m.hxje FROM skb v "
                   "JOIN skb_mx m ON m.skbid = v.id WHERE v.sys = 0"),
              QStringList{QString("0|销售出库清帐|%1|25|15|25|25").arg(m_cash)});

    f = open("Edit", id);
    EXPECT_EQ(f->lbltx->text(), "此单已开始收款，无法修改！");
    EXPECT_FALSE(f->cmdbc->isEnabled());
    f->cmdqz->click();
    EXPECT_EQ(MsgBox::lastText(), "本单欠款为零，无法清帐！");
    // More received than due: nothing to clear either.
    const qint64 over = saveNew([&](frmjxcgl_xsckd* g) { addLine(g, "螺丝", "1", "4"); }, "6");
    f = open("Edit", over);
    f->cmdqz->click();
    EXPECT_EQ(MsgBox::lastText(), "本单无欠款，无法清帐！");
    EXPECT_EQ(count("skb", "sys = 0"), 1);
}

// A delivery another workstation deleted after the form opened: 清帐 says it gone and clears nothing.
TEST_F(DeliveryFormTest, ClearingADeliveryGoneMeanwhileSaysSoAndClearsNothing)
{
    const qint64 id = saveNew([&](frmjxcgl_xsckd* f) { addLine(f, "螺丝", "10", "4"); }, "15");
    frmjxcgl_xsckd* f = open("Edit", id);
    ASSERT_TRUE(remove(kSalesDelivery, id).ok());
    const QString before = balances();
    MsgBox::clearLog();
    f->cmdqz->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"该单据已被网络其他用户删除，无法清帐！"});
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("skb"), 0);
    EXPECT_TRUE(f->cmdqz->isEnabled());
}

// Quick adds left without adding: the handler list keeps the handler chosen before in its Tag, the account list
// holds 0; clearing the debt then is done in that handler's name, and its voucher is listed with that name.
TEST_F(DeliveryFormTest, AQuickAddLeftWithoutAddingKeepsTheHandlerAClearingTakes)
{
    const qint64 id = saveNew([&](frmjxcgl_xsckd* f) { addLine(f, "螺丝", "10", "4"); }, "15");
    frmjxcgl_xsckd* f = open("Edit", id);
    int editors = 0;
    for (QComboBox* box : {f->cbojbr, f->cboyhzh}) {
        Modal::push([&editors](QDialog* d) {
            ++editors;
            qobject_cast<BaseEditor*>(d)->cmdtc->click();
        });
        choose(box, box->itemText(box->count() - 1));
        EXPECT_EQ(box->currentText(), "") << box->objectName().toStdString();
    }
    EXPECT_EQ(editors, 2);
    EXPECT_EQ(DocBits::tag(f->cbojbr), QString::number(m_jbr));
    EXPECT_EQ(DocBits::tag(f->cboyhzh), "0");
    MsgBox::pushAnswer(MsgBox::Ok);
    f->cmdqz->click();
    EXPECT_EQ(MsgBox::lastText(), "清帐成功！");
    EXPECT_EQ(rows(*m_db, "SELECT ygxxb.ygmc FROM skb INNER JOIN ygxxb ON ygxxb.id = skb.jbrid WHERE skb.sys = 0"),
              QStringList{"张三"});
}

// A voucher naming a row gone would be listed by no register, and lock its document for good.
TEST_F(DeliveryFormTest, ClearingIsRefusedWhileARowItsVoucherNamesIsGone)
{
    const std::vector<GoneForClearing> cases = {
        {"handler", "该经办人已经删除！"}, {"partner", "无该客户，请重新选择客户！"}, {"cash", "该银行账户已经删除！"}};
    expectClearingRefusedWhileARowIsGone(
        *m_db, kSalesDelivery, 2, [&](qint64 id) { return open("Edit", id); }, cases, m_ckA, m_jbr, m_g1);
    std::unique_ptr<frmjxcgl_xsthd> back;
    expectClearingRefusedWhileARowIsGone(
        *m_db, kSalesReturn, 2,
        [&](qint64 id) { return openShown<frmjxcgl_xsthd, &PartnerDocForm::docId>(back, "Edit", id); }, cases, m_ckA,
        m_jbr, m_g1);
    EXPECT_EQ(count("skb", "sys = 0"), 0);
}

TEST_F(DeliveryFormTest, ClearingNeedsBothRightsAndAnOpenYear)
{
    const qint64 id = saveNew([&](frmjxcgl_xsckd* f) { addLine(f, "螺丝", "10", "4"); });
    const QString before = balances();
    setRight(Rights::PaymentsEdit, false);
    frmjxcgl_xsckd* f = open("Edit", id);
    f->cmdqz->click();
    EXPECT_EQ(MsgBox::lastText(), "无此权限，请与管理员联系！");
    setRight(Rights::PaymentsEdit, true);
    setRight(Rights::SalesEdit, false);
    f->cmdqz->click();
    EXPECT_EQ(MsgBox::lastText(), "无此权限，请与管理员联系！");
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "无此权限，请与管理员联系！");
    setRight(Rights::SalesEdit, true);
    lc::dqndbz = 0;
    f = open("Edit", id);
    EXPECT_FALSE(f->cmdqz->isEnabled());
    EXPECT_FALSE(f->cmdbc->isEnabled());
    lc::dqndbz = 1;
    EXPECT_EQ(balances(), before);
}

TEST_F(DeliveryFormTest, ChecksRunInOrderBeforeAnythingIsWritten)
{
    const qint64 supplierId = m_gys;
    const QString before = balances();
    frmjxcgl_xsckd* f = open();
    struct Step {
        std::function<void()> set;
        const char* message;
    } steps[] = {
        {[] {}, "请选择客户！"},
        {[&] {
             f->txtdwmc->setText("华东供应商");  // a supplier's name and id are no customer
             DocBits::setTag(f->txtdwmc, QString::number(supplierId));
         },
         "无该客户，请重新选择客户！"},
        {[&] { pickPartner(f, "华南"); }, "无销售明细，无法保存!"},
        {[&] {
             addLine(f, "螺丝", "1", "4");
             f->txtdjh->setText("  ");
         },
         "单据号不能为空!"},
        {[] {}, "经办人不能为空！"},
        {[&] { choose(f->cbojbr, "张三"); }, "请选择出货仓库"},
        {[&] {
             choose(f->cbockmc, "一号库");
             f->txtsfje->setText("abc");
         },
         "请正确填写金额"},
        {[&] {
             f->txtsfje->setText("0");
             f->cboyhzh->setCurrentIndex(-1);
         },
         "请选择收款账户"},
        {[&] {
             choose(f->cboyhzh, "工商银行");
             m_db->exec("DELETE FROM ygxxb WHERE id=?", {m_jbr});
         },
         "该经办人已经删除！"},
    };
    for (const Step& s : steps) {
        s.set();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), s.message);
    }
    EXPECT_EQ(f->txtdjh->text(), "XSCK-2026-1216-00001");  // the blank number shows the system number again
    EXPECT_EQ(count("xsb"), 0);
    EXPECT_EQ(balances(), before);
}

TEST_F(DeliveryFormTest, SellingPastTheStockGoesNegativeAndAFailureMidwayWritesNothing)
{
    saveNew([&](frmjxcgl_xsckd* f) { addLine(f, "螺母", "25", "3"); });
    EXPECT_DOUBLE_EQ(dqsl(m_g2), -15);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g2), -15);
    EXPECT_DOUBLE_EQ(pjjj(m_g2), 1.5);

    const QString before = balances();
    const qint64 deliveries = count("xsb");
    ASSERT_TRUE(TestSupport::failingTrigger(*m_db, "boom", "BEFORE INSERT", "skb", "disk full"));
    frmjxcgl_xsckd* f = open();
    fillHeader(f);
    addLine(f, "螺丝", "5", "4");
    f->txtsfje->setText("10");
    f->cmdbc->click();
    EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), DbFailure::kFailed, "disk full"));
    EXPECT_TRUE(f->cmdbc->isEnabled());
    EXPECT_EQ(count("xsb"), deliveries);
    EXPECT_EQ(balances(), before);
}

// An order chosen in the picker, then a date of the period typed and 确定 given by its key or a click without leaving
// the box, or a row double-clicked as it was shown: the order brought in is the one chosen or pointed at, or none.
TEST_F(DeliveryFormTest, TheOrderBroughtInIsTheOneChosenWhileThePeriodIsTyped)
{
    const QDate first(2026, 11, 1);
    std::map<int, qint64> byDay;
    for (int day : {4, 8, 12}) {
        byDay[day] = salesOrder({{m_g1, 1, 4}});
        ASSERT_TRUE(m_db->exec("UPDATE dhb SET ywrq = ? WHERE id = ?", {first.addDays(day - 1), byDay[day]}));
    }
    frmjxcgl_xsckd* f = open();
    fillHeader(f);
    TestSupport::expectTheOrderChosenBroughtIn(f, byDay, first);
}

TEST_F(DeliveryFormTest, OrderImportTakesOpenQuantitiesOnce)
{
    const qint64 dh = salesOrder({{m_g1, 10, 4}, {m_g2, 5, 3}});
    const qint64 line1 = num("SELECT min(id) FROM dhb_mx"), line2 = num("SELECT max(id) FROM dhb_mx");
    ASSERT_TRUE(m_db->exec("UPDATE dhb_mx SET shsl = 5 WHERE id = ?", {line2}));  // delivered in full already
    auto importOrder = [&](frmjxcgl_xsckd* f) {
        bool listed = false;
        onDialog<OrderPicker>([&](OrderPicker* p) {
            EXPECT_EQ(p->objectName(), "frmjxcgl_xsckd_xzdhd");
            listed = p->VSFlexGrid1->Rows() > 1;
            p->cmdqd->click();
        });
        f->cmdyrdhd->click();
        return listed;
    };
    frmjxcgl_xsckd* f = open();
    f->cmdyrdhd->click();
    EXPECT_EQ(MsgBox::lastText(), "请选择客户！");
    f->txtdwmc->setText("无名");
    f->cmdyrdhd->click();
    EXPECT_EQ(MsgBox::lastText(), "该客户已被删除，请重新选择客户！");

    fillHeader(f);
    ASSERT_TRUE(importOrder(f));
    ASSERT_EQ(f->VSFlexGrid1->Rows(), 2);  // the line delivered in full stays behind
    EXPECT_EQ(cell(f, 1, "sl"), "10.00");
    EXPECT_EQ(cell(f, 1, "yrdjh"), "XSDD-1");
    ASSERT_TRUE(importOrder(f));
    EXPECT_EQ(MsgBox::lastText(), "该定货单已经引入，不能重复引入！");
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 2);
    changeQty(f, 1, "4");
    f->txtsfje->setText("0");
    f->cmdbc->click();
    ASSERT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_DOUBLE_EQ(shsl(line1), 4);
    EXPECT_EQ(wcbz(dh), 0);

    saveNew([&](frmjxcgl_xsckd* g) {
        ASSERT_TRUE(importOrder(g));
        EXPECT_EQ(cell(g, 1, "sl"), "6.00");
    });
    EXPECT_DOUBLE_EQ(shsl(line1), 10);
    EXPECT_EQ(wcbz(dh), 1);
}

TEST_F(DeliveryFormTest, TheCustomerTypeAheadListsCustomersOnly)
{
    customer("华北客户");
    frmjxcgl_xsckd* f = open();
    f->txtdwmc->setText("华");
    EXPECT_TRUE(f->VSFlexGrid2->isVisible());
    QCoreApplication::processEvents();  // the search runs once the keystrokes are taken
    QStringList names;
    for (int r = 1; r < f->VSFlexGrid2->Rows(); ++r) names << f->VSFlexGrid2->TextMatrix(r, 3);
    names.sort();
    EXPECT_EQ(names, (QStringList{"华北客户", "华南客户"}));  // not the supplier 华东供应商
    f->VSFlexGrid2->Select(2, 0);
    QTest::keyClick(f->txtdwmc, Qt::Key_Return);
    EXPECT_FALSE(f->VSFlexGrid2->isVisible());
    EXPECT_EQ(DocBits::tag(f->txtdwmc).toLongLong(), num("SELECT id FROM wldwb WHERE dwmc = ?", {f->txtdwmc->text()}));
}

// Tab walks the header, the amounts and the buttons left to right, and only then the fees and the lines; the return,
// which brings in no order, the same.
TEST_F(DeliveryFormTest, TabWalksTheHeaderTheAmountsThenTheButtons)
{
    frmjxcgl_xsckd* f = open();
    EXPECT_EQ(tabWalk(f->txtdwmc), partnerDocTabOrder(true));
    std::unique_ptr<frmjxcgl_xsthd> r;
    openShown<frmjxcgl_xsthd, &PartnerDocForm::docId>(r, "Add", 0);
    EXPECT_EQ(tabWalk(r->txtdwmc), partnerDocTabOrder(false));
}
