// The retail counter through the windows: a sale to the walk-in customer with discount, tendered amount and change,
// the form ready for the next sale, the retail register's modify and delete, and every balance in the stored rows.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/rights.h"
#include "core/context.h"
#include "deliveryfixture.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "posting/voucherdoc.h"
#include "sales/frmjxcgl_lsckd.h"
#include "sales/sales.h"
#include "sales/xsregisters.h"

using namespace TestSupport;

namespace {
// The n-th number of the business day under a prefix.
QString number(const char* prefix, int n)
{
    return prefix + lc::dlrq.toString("yyyy-MMdd") + QString("-%1").arg(n, 5, 10, QChar('0'));
}
}  // namespace

namespace {
class RetailTest : public DeliveryFormTest {
protected:
    void SetUp() override
    {
        DeliveryFormTest::SetUp();
        lc::jews = 2;
        Sales::registerForms();
        insert("UPDATE ckglb SET sfmr = 1 WHERE id = ?", {m_ckA});
        insert("UPDATE ygxxb SET sfmr = 1 WHERE id = ?", {m_jbr});
        m_walkIn = num("SELECT id FROM wldwb WHERE dwbh = 'lskh'");
    }
    void TearDown() override
    {
        m_retail.reset();
        DeliveryFormTest::TearDown();
    }
    frmjxcgl_lsckd* counter(const QString& editbz = "Add", qint64 id = 0)
    {
        m_retail = std::make_unique<frmjxcgl_lsckd>();
        m_retail->Editbz = editbz;
        m_retail->xsbid = id;
        m_retail->Form_Load();
        m_retail->show();
        return m_retail.get();
    }
    // Two of 螺丝 at 10 and three of 螺母 at 5 (35), 33 due after discount, 50 handed over.
    static void ring(frmjxcgl_lsckd* f)
    {
        addLine(f, "螺丝", "2", "10");
        addLine(f, "螺母", "3", "5");
        f->txtyhhje->setText("33");
        f->txtsfje->setText("50");
    }
    static QStringList amounts(const frmjxcgl_lsckd* f)
    {
        return {f->txthjje->text(), f->txtyhhje->text(), f->txtsfje->text(), f->txtqkje->text()};
    }
    QStringList sales() { return rows(*m_db, "SELECT djlx, sfls, hjje, yhhje, sfje, qkje, yhzhid FROM xsb ORDER BY id"); }

    qint64 m_walkIn = 0;
    std::unique_ptr<frmjxcgl_lsckd> m_retail;
};
}  // namespace

// A sale with a discount and change: stock, latest price, cash and the system's receipt voucher; the walk-in
// customer owes nothing; the form is ready for the next sale at once.
TEST_F(RetailTest, SaleWithDiscountTenderedAndChange)
{
    const double cash = yhye(m_cash);
    frmjxcgl_lsckd* f = counter();
    EXPECT_EQ(f->windowTitle(), "零售出库单");
    EXPECT_EQ(f->txtdjh->text(), number("XSCK-", 1));
    EXPECT_EQ(f->txtdwmc->text(), "零散客户");
    EXPECT_FALSE(f->txtdwmc->isEnabled());
    EXPECT_FALSE(f->cmddwmc->isVisible());
    EXPECT_FALSE(f->cmdqz->isVisible());
    EXPECT_EQ(f->cbockmc->currentText(), "一号库");
    EXPECT_EQ(f->cbojbr->currentText(), "张三");
    EXPECT_EQ(f->cboyhzh->currentText(), "现金");
    EXPECT_EQ(f->txtbz->text(), "零售出库");
    EXPECT_EQ(amounts(f), (QStringList{"", "", "", ""}));

    addLine(f, "螺丝", "2", "10");
    addLine(f, "螺母", "3", "5");
    EXPECT_EQ(amounts(f), (QStringList{"35.00", "35.00", "35.00", "0.00"}));
    f->txtyhhje->setText("33");
    EXPECT_EQ(amounts(f), (QStringList{"35.00", "33", "33", "0.00"}));
    f->txtsfje->setText("50");
    EXPECT_EQ(f->txtqkje->text(), "17.00");
    f->txtsfje->clear();
    EXPECT_EQ(f->txtqkje->text(), "-33.00");
    f->txtsfje->setText("50");

    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(sales(), QStringList{QString("0|1|35|33|33|0|%1").arg(m_cash)});
    EXPECT_EQ(rows(*m_db, "SELECT spid, sl, dj FROM xsb_mx ORDER BY id"),
              (QStringList{QString("%1|2|10").arg(m_g1), QString("%1|3|5").arg(m_g2)}));
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 98);
    EXPECT_DOUBLE_EQ(dqsl(m_g2), 7);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 58);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g2), 7);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 2);  // the cost stays
    EXPECT_EQ(rows(*m_db, "SELECT spid, zjsj FROM spxxb_jg WHERE spid IN (?, ?) ORDER BY spid", {m_g1, m_g2}),
              (QStringList{QString("%1|10").arg(m_g1), QString("%1|5").arg(m_g2)}));
    EXPECT_DOUBLE_EQ(yhye(m_cash), cash + 33);
    EXPECT_DOUBLE_EQ(qkje(m_walkIn), 0);
    EXPECT_EQ(rows(*m_db, "SELECT sys, dwid, fkje, bz, djh FROM skb"),
              QStringList{QString("1|%1|33|零售出库现款结算|").arg(m_walkIn) + number("SKD-", 1)});
    EXPECT_EQ(rows(*m_db, "SELECT yfje, wfje, hxje FROM skb_mx"), QStringList{"<null>|33|33"});

    // Ready for the next sale: no lines, zero amounts, the next number, the header kept.
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(amounts(f), (QStringList{"0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(f->txtdjh->text(), number("XSCK-", 2));
    EXPECT_EQ(f->Editbz, "Add");
    EXPECT_TRUE(f->cmdbc->isEnabled());
    EXPECT_EQ(f->cbockmc->currentText(), "一号库");
    addLine(f, "螺丝", "1", "12");
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(count("xsb"), 2);
    EXPECT_DOUBLE_EQ(yhye(m_cash), cash + 45);
}

// The save's checks in their order, each with its message and nothing stored.
TEST_F(RetailTest, RefusalsInTheirOrder)
{
    const QString before = balances();
    struct Case {
        const char* message;
        std::function<void(frmjxcgl_lsckd*)> change;
    };
    const Case cases[] = {
        {"无该客户，请重新选择客户！", [this](frmjxcgl_lsckd*) { insert("UPDATE wldwb SET dwlx = 1 WHERE dwbh = 'lskh'"); }},
        {"无销售明细，无法保存!", [](frmjxcgl_lsckd* f) { f->VSFlexGrid1->setRows(1); }},
        {"单据号不能为空!", [](frmjxcgl_lsckd* f) { f->txtdjh->setText(" "); }},
        {"经办人不能为空！", [](frmjxcgl_lsckd* f) { f->cbojbr->setCurrentIndex(-1); }},
        {"请选择出货仓库", [](frmjxcgl_lsckd* f) { f->cbockmc->setCurrentIndex(-1); }},
        {"请正确填写金额", [](frmjxcgl_lsckd* f) { f->txtsfje->setText("-"); }},
        {"付款金额不能小于优惠后金额！", [](frmjxcgl_lsckd* f) { f->txtsfje->setText("32.99"); }},
        {"请选择收款账户", [](frmjxcgl_lsckd* f) { f->cboyhzh->setCurrentIndex(-1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        frmjxcgl_lsckd* f = counter();
        ring(f);
        c.change(f);
        MsgBox::clearLog();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{c.message});
        EXPECT_EQ(f->txtdjh->text(), number("XSCK-", 1));
        insert("UPDATE wldwb SET dwlx = 2 WHERE dwbh = 'lskh'");
    }
    // Tendered equal to the amount due passes.
    frmjxcgl_lsckd* f = counter();
    ring(f);
    f->txtsfje->setText("33.00");
    EXPECT_EQ(f->txtqkje->text(), "0.00");
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_NE(balances(), before);
}

// From the register: a stored sale reopens with its discount and what was paid; saved unchanged it moves nothing;
// changed, its stock and cash follow; a receipt entered by hand locks it; the delete gives everything back.
TEST_F(RetailTest, ModifyAndDeleteFromTheRegister)
{
    const QString start = balances();
    const double cash = yhye(m_cash);
    frmjxcgl_lsckd* f = counter();
    ring(f);
    f->cmdbc->click();
    m_retail.reset();
    const QString saved = balances();
    auto* reg = FormRegistry::show<frmjxcgl_lsckgl>(false);
    ASSERT_EQ(reg->windowTitle(), "零售出库管理");
    ASSERT_EQ(column(reg->VSFlexGrid1, "djh"), QStringList{number("XSCK-", 1)});
    EXPECT_EQ(column(reg->VSFlexGrid1, "yhhje"), QStringList{"33.00"});
    EXPECT_EQ(column(reg->VSFlexGrid1, "ckmc"), QStringList{"一号库"});
    const qint64 id = column(reg->VSFlexGrid1, "id").value(0).toLongLong();

    onDialog<frmjxcgl_lsckd>([&](frmjxcgl_lsckd* d) {
        EXPECT_EQ(d->xsbid, id);
        EXPECT_EQ(amounts(d), (QStringList{"35.00", "33.00", "33.00", "0.00"}));
        EXPECT_TRUE(d->cmdbc->isEnabled());
        d->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        EXPECT_EQ(d->Editbz, "Add");
        d->cmdtc->click();
    });
    reg->cmdxg->click();
    EXPECT_EQ(balances(), saved);
    EXPECT_EQ(count("xsb"), 1);

    onDialog<frmjxcgl_lsckd>([&](frmjxcgl_lsckd* d) {
        changeQty(d, 1, "4");
        EXPECT_EQ(amounts(d), (QStringList{"55.00", "55.00", "55.00", "0.00"}));
        d->cmdbc->click();
        d->cmdtc->click();
    });
    reg->cmdxg->click();
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 96);
    EXPECT_DOUBLE_EQ(yhye(m_cash), cash + 55);
    EXPECT_EQ(column(reg->VSFlexGrid1, "yhhje"), QStringList{"55.00"});
    EXPECT_EQ(rows(*m_db, "SELECT sys, fkje FROM skb"), QStringList{"1|55"});

    // A receipt entered by hand settles the sale: it opens locked and is not deleted.
    Voucher v{.djh = "SKD-H", .autodjh = "SKD-H", .dwid = m_walkIn, .yhzhid = m_cash, .jbrid = m_jbr,
              .ywrq = lc::dlrq, .zdr = "x", .amount = 1, .lines = {{id, 0.0, 0.0, 1}}};
    ASSERT_TRUE(
        Posting::inTransaction([&](Connection& c) { return saveVoucher(c, kCustomerReceipt, v, SaveMode::Add); }).ok());
    onDialog<frmjxcgl_lsckd>([&](frmjxcgl_lsckd* d) {
        EXPECT_EQ(d->lbltx->text(), "此单已开始收款，无法修改！");
        EXPECT_FALSE(d->cmdbc->isEnabled());
    });
    reg->cmdxg->click();
    MsgBox::pushAnswer(MsgBox::Yes);
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "此单已开始收款，无法删除！");
    ASSERT_TRUE(Posting::inTransaction([&](Connection& c) { return deleteVoucher(c, kCustomerReceipt, v.id); }).ok());

    // Not in a closed year's archive, nor without the sales edit right.
    lc::dqndbz = 0;
    reg->cmdsc->click();
    lc::dqndbz = 1;
    lc::czyQx[Rights::SalesEdit - 1] = '0';
    reg->cmdsc->click();
    lc::czyQx[Rights::SalesEdit - 1] = '1';
    EXPECT_EQ(count("xsb"), 1);

    MsgBox::pushAnswer(MsgBox::Yes);
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "删除成功!");
    EXPECT_EQ(reg->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(count("xsb"), 0);
    EXPECT_EQ(count("skb"), 0);
    EXPECT_EQ(balances(), start);
}

// The delete says why when the sale's customer is gone, and changes nothing; a negative sale posts its cash and
// voucher out and takes them back alike; the counter never touches fee rows staged for another document.
TEST_F(RetailTest, MissingCustomerNegativeSaleAndStagedFees)
{
    stage("CGRK-2024-0315-00009", "运费", "支出", 5);
    frmjxcgl_lsckd* f = counter();
    ring(f);
    f->cmdbc->click();
    f->cmdtc->click();
    EXPECT_EQ(count("Temp_fjfy"), 1);
    m_retail.reset();

    auto* reg = FormRegistry::show<frmjxcgl_lsckgl>(false);
    ASSERT_EQ(reg->VSFlexGrid1->Rows(), 2);
    const QString saved = balances();
    insert("DELETE FROM wldwb WHERE id = ?", {m_walkIn});
    MsgBox::pushAnswer(MsgBox::Yes);
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "该单据的往来单位已被删除，无法删除！");
    EXPECT_EQ(count("xsb"), 1);
    insert("INSERT INTO wldwb (id, dwlx, lbkey, dwbh, dwmc) VALUES (?, 2, 'key0001', 'lskh', '零散客户')", {m_walkIn});
    EXPECT_EQ(balances(), saved);

    // Goods taken back at the counter: a negative amount due.
    const double cash = yhye(m_cash);
    Document back = document(kRetailSale, header(m_walkIn, m_ckA, m_cash, m_jbr, lc::dlrq), {{m_g1, -1, 10}});
    back.head.sfje = back.head.yhhje;
    back.head.qkje = 0;
    ASSERT_TRUE(save(kRetailSale, back, SaveMode::Add).ok());
    EXPECT_DOUBLE_EQ(yhye(m_cash), cash - 10);
    EXPECT_EQ(rows(*m_db, "SELECT fkje FROM skb WHERE id = (SELECT max(id) FROM skb)"), QStringList{"-10"});
    ASSERT_TRUE(remove(kRetailSale, back.head.id).ok());
    EXPECT_EQ(balances(), saved);
}

// Every line command puts the amount due and the amount handed over back to the lines total, an unchanged one too.
TEST_F(RetailTest, EveryLineCommandPutsTheAmountsBackToTheTotal)
{
    frmjxcgl_lsckd* f = counter();
    addLine(f, "螺丝", "2", "10");
    f->txtyhhje->setText("18");
    f->txtsfje->setText("50");
    Modal::push([](QDialog*) {});  // the modify editor left without a change
    f->cmdxg->click();
    EXPECT_EQ(amounts(f), (QStringList{"20.00", "20.00", "20.00", "0.00"}));
}

// The counter is a window of fixed size that opens on 新增商品; Enter walks its boxes in the counter's own order
// and ends in the save.
TEST_F(RetailTest, FixedWindowFocusOrderAndEnter)
{
    frmjxcgl_lsckd* f = counter();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->cmdxz);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    const QStringList order = {"cmdxz",  "cmdxg",   "cmdsc",    "cmdbgsz", "cmddy",      "cmdbc",
                               "cmdtc",  "txtzdr",  "cboyhzh",  "cbockmc", "txtbz",      "txtdjh",
                               "cbojbr", "dtpdqrq", "txtyhhje", "txtsfje", "VSFlexGrid1"};
    EXPECT_EQ(focusChain(f, order), order);
    const struct {
        QLineEdit* from;
        QWidget* to;
    } steps[] = {{f->txtdjh, f->cbojbr},
                 {f->txtbz, f->txtdjh},
                 {f->txtzdr, f->cboyhzh},
                 {f->txtyhhje, f->txtsfje},
                 {f->txtsfje, f->cmdbc}};
    for (const auto& s : steps) {
        s.from->setFocus();
        QApplication::processEvents();
        QTest::keyClick(s.from, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), s.to) << s.from->objectName().toStdString();
    }
}
