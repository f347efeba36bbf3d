// Receiving money from a customer through the windows: the receipt register, the voucher with the customer's
// deliveries, returns and opening receivables, the allocation automatic and by hand, the save, the change and the
// delete, each document's received and owed amounts, the customer's and the account's balances in the stored rows.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/context.h"
#include "deliveryfixture.h"
#include "opening/openingpost.h"
#include "platform/formregistry.h"
#include "posting/voucherdoc.h"
#include "sales/frmjxcgl_skd.h"
#include "sales/sales.h"

using namespace TestSupport;

namespace {
// The n-th number of the business day under a prefix.
QString number(const char* prefix, int n)
{
    return prefix + lc::dlrq.toString("yyyy-MMdd") + QString("-%1").arg(n, 5, 10, QChar('0'));
}
}  // namespace

namespace {
class ReceiptTest : public DeliveryFormTest {
protected:
    void SetUp() override
    {
        DeliveryFormTest::SetUp();
        lc::jews = 2;
        Sales::registerForms();
    }
    // The customer's deliveries of 500 and 300 and a return of 100, all open, oldest first.
    void documents()
    {
        m_out1 = sale(kSalesDelivery, QDate(2024, 3, 1), 5);
        m_out2 = sale(kSalesDelivery, QDate(2024, 3, 2), 3);
        m_back = sale(kSalesReturn, QDate(2024, 3, 3), 1);
    }
    qint64 sale(const DocKind& k, const QDate& day, double sl, double paid = 0)
    {
        Document d = document(k, header(m_kh, m_ckA, m_bank, m_jbr, day), {{m_g1, sl, 100}}, paid);
        EXPECT_TRUE(save(k, d, SaveMode::Add).ok());
        return d.head.id;
    }
    // A new voucher over the customer, received into the bank by 张三.
    static void fill(VoucherForm* f, const QString& amount)
    {
        pickPartner(f, QStringLiteral("华南"));
        choose(f->cboyhzh, QStringLiteral("工商银行"));
        choose(f->cbojbr, QStringLiteral("张三"));
        f->txtbcfkje->setText(amount);
    }
    static void pickPartner(VoucherForm* f, const QString& typed)
    {
        f->txtdwmc->setText(typed);
        QTest::keyClick(f->txtdwmc, Qt::Key_Return);
    }
    // The amount settled on a document's row through the dialog "本次收款".
    static void settle(VoucherForm* f, qint64 doc, const QString& amount)
    {
        FlexGrid* g = f->VSFlexGrid1;
        const QStringList ids = column(g, "xsbid");
        ASSERT_TRUE(ids.contains(QString::number(doc)));
        g->Select(int(ids.indexOf(QString::number(doc))) + 1, 0);
        onDialog<VoucherLineDialog>([amount](VoucherLineDialog* d) {
            EXPECT_EQ(d->windowTitle(), "本次收款");
            d->txtje->setText(amount);
            d->cmdqd->click();
        });
        f->cmdxgje->click();
    }
    QStringList documentRows() { return rows(*m_db, "SELECT id, round(sfje, 2), round(qkje, 2) FROM xsb ORDER BY id"); }
    frmjxcgl_skdgl* openReceipts() { return FormRegistry::show<frmjxcgl_skdgl>(false); }
    std::unique_ptr<frmjxcgl_skd> form(const QString& editbz = "Add", qint64 id = 0)
    {
        auto f = std::make_unique<frmjxcgl_skd>();
        f->Editbz = editbz;
        f->skbid = id;
        f->Form_Load();
        return f;
    }

    qint64 m_out1 = 0, m_out2 = 0, m_back = 0;
};
}  // namespace

// The clerk receives 600 of the 700 the documents leave open: automatically (the return netted first), then by
// hand; saves, changes the voucher from the register, and deletes it; every amount it touched comes back.
TEST_F(ReceiptTest, ReceiveAllocateChangeAndDeleteThroughTheRegister)
{
    documents();
    const QString before = balances();
    const QStringList docsBefore = documentRows();
    const double owed = qkje(m_kh);
    frmjxcgl_skdgl* reg = openReceipts();
    ASSERT_EQ(reg->windowTitle(), "收款单管理");
    ASSERT_EQ(reg->VSFlexGrid1->Rows(), 1);

    onDialog<frmjxcgl_skd>([&](frmjxcgl_skd* f) {
        EXPECT_EQ(f->windowTitle(), "收款单");
        EXPECT_EQ(f->txtdjh->text(), number("SKD-", 1));
        EXPECT_EQ(f->cboyhzh->currentText(), "现金");
        EXPECT_EQ(f->txtbcfkje->text(), "0.00");
        fill(f, "600");
        EXPECT_EQ(column(f->VSFlexGrid1, "wfje"), (QStringList{"500.00", "300.00", "-100.00"}));
        EXPECT_EQ(column(f->VSFlexGrid1, "yhhje"), (QStringList{"500.00", "300.00", "-100.00"}));
        f->cmdfp->click();
        EXPECT_EQ(column(f->VSFlexGrid1, "bcfk"), (QStringList{"500.00", "200.00", "-100.00"}));
        settle(f, m_out1, "350");
        settle(f, m_out2, "300");
        settle(f, m_back, "-50");
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        EXPECT_FALSE(f->cmdbc->isEnabled());
        f->cmdtc->click();
    });
    reg->cmdxz->click();
    EXPECT_EQ(column(reg->VSFlexGrid1, "djh"), QStringList{number("SKD-", 1)});
    EXPECT_EQ(column(reg->VSFlexGrid1, "khmc"), QStringList{"华南客户"});
    EXPECT_EQ(column(reg->VSFlexGrid1, "fkje"), QStringList{"600.00"});
    EXPECT_EQ(rows(*m_db, "SELECT x.djlx, round(m.yfje, 2), round(m.wfje, 2), round(m.hxje, 2) FROM skb_mx m "
                          "JOIN xsb x ON x.id = m.xsbid ORDER BY m.id"),
              (QStringList{"0|0|500|350", "0|0|300|300", "1|0|-100|-50"}));
    EXPECT_EQ(rows(*m_db, "SELECT sys, round(fkje, 2), yhzhid FROM skb"), QStringList{"0|600|" + QString::number(m_bank)});
    EXPECT_EQ(documentRows(), (QStringList{QString("%1|350|150").arg(m_out1), QString("%1|300|0").arg(m_out2),
                                           QString("%1|50|50").arg(m_back)}));
    EXPECT_DOUBLE_EQ(qkje(m_kh), owed - 600);
    EXPECT_DOUBLE_EQ(yhye(m_bank), 10000 + 600);

    // Opened again: only its own lines with the stored amounts, the return's document amount negated.
    onDialog<frmjxcgl_skd>([&](frmjxcgl_skd* f) {
        EXPECT_FALSE(f->cmdfp->isEnabled());
        EXPECT_FALSE(f->chkqk->isEnabled());
        EXPECT_EQ(f->txtbcfkje->text(), "600.00");
        EXPECT_EQ(column(f->VSFlexGrid1, "yhhje"), (QStringList{"500.00", "300.00", "-100.00"}));
        EXPECT_EQ(column(f->VSFlexGrid1, "bcfk"), (QStringList{"350.00", "300.00", "-50.00"}));
        settle(f, m_out1, "500");
        settle(f, m_back, "-100");
        f->txtbcfkje->setText("700");
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    });
    reg->cmdxg->click();
    EXPECT_EQ(documentRows(), (QStringList{QString("%1|500|0").arg(m_out1), QString("%1|300|0").arg(m_out2),
                                           QString("%1|100|0").arg(m_back)}));
    EXPECT_DOUBLE_EQ(qkje(m_kh), owed - 700);
    EXPECT_DOUBLE_EQ(yhye(m_bank), 10000 + 700);

    // The documents it settles are locked; the delete gives everything back.
    EXPECT_EQ(remove(kSalesDelivery, m_out1).message, "此单已开始收款，无法删除！");
    MsgBox::pushAnswer(MsgBox::Yes);
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "删除成功!");
    EXPECT_EQ(reg->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(documentRows(), docsBefore);
    EXPECT_EQ(balances(), before);
}

// The automatic allocation nets the returns first and places the whole amount whenever the open documents can take
// it; an amount beyond all that is open of its sign is what stays over.
TEST_F(ReceiptTest, AutomaticAllocationPlacesTheWholeAmount)
{
    struct Case {
        const char* amount;
        QStringList open;
        QStringList settled;
    };
    const Case cases[] = {
        {"100", {"30.00", "50.00", "40.00", "-20.00"}, {"30.00", "50.00", "40.00", "-20.00"}},
        {"150", {"30.00", "50.00", "40.00", "-20.00"}, {"30.00", "50.00", "40.00", "0.00"}},
        {"80", {"30.00", "50.00", "-20.00", "15.00"}, {"30.00", "50.00", "-15.00", "15.00"}},
        {"-10", {"30.00", "50.00"}, {"0.00", "0.00"}},
        {"-30", {"-20.00", "-50.00"}, {"-20.00", "-10.00"}},
        {"-30", {"40.00", "-20.00", "-50.00"}, {"40.00", "-20.00", "-50.00"}},
        {"1,200.00", {"1,000.00", "300.00", "-50.00"}, {"1,000.00", "250.00", "-50.00"}},
        {"0", {"30.00"}, {"9.99"}},
    };
    auto f = form();
    FlexGrid* g = f->VSFlexGrid1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        g->setRows(1);
        g->setRows(int(c.open.size()) + 1);
        for (int r = 1; r < g->Rows(); ++r) {
            g->setTextMatrix(r, g->ColIndex("wfje"), c.open.at(r - 1));
            g->setTextMatrix(r, g->ColIndex("bcfk"), "9.99");
        }
        f->txtbcfkje->setText(c.amount);
        f->cmdfp->click();
        EXPECT_EQ(column(g, "bcfk"), c.settled);
    }
}

// The receipt's own texts in the form's order of checks; nothing is stored.
TEST_F(ReceiptTest, RefusalsSayTheCustomerSide)
{
    documents();
    const QString before = balances();
    struct Case {
        const char* message;
        std::function<void(VoucherForm*)> change;
    };
    const Case cases[] = {
        {"请选择客户！", [](VoucherForm* f) { f->txtdwmc->clear(); }},
        {"该客户已被删除！", [](VoucherForm* f) { f->txtdwmc->setText("华南客户X"); }},
        {"本次收款金额和单据核销金额不相等，请核实！", [](VoucherForm* f) { f->txtbcfkje->setText("600.01"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto f = form();
        fill(f.get(), "600");
        f->cmdfp->click();
        c.change(f.get());
        MsgBox::clearLog();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{c.message});
    }
    // A supplier is no customer: the type-ahead does not offer it, and a voucher naming one is refused inside.
    Voucher v{.djh = "SKD-X", .autodjh = "SKD-X", .dwid = m_gys, .yhzhid = m_bank, .jbrid = m_jbr,
              .ywrq = lc::dlrq, .zdr = "x"};
    const PostResult r =
        Posting::inTransaction([&](Connection& c) { return saveVoucher(c, kCustomerReceipt, v, SaveMode::Add); });
    EXPECT_EQ(r.message, "请正确选择客户！");
    EXPECT_EQ(balances(), before);
}

// A voucher of zero without lines is saved and deleted; a voucher deleted meanwhile opens as deleted, not as new;
// a voucher a delivery made opens read-only and is not deleted; a listed document opens for viewing only.
TEST_F(ReceiptTest, ZeroDeletedMeanwhileAndSystemVouchers)
{
    documents();
    const QString before = balances();
    {
        auto f = form();
        fill(f.get(), "0");
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        EXPECT_EQ(count("skb_mx"), 0);
    }
    frmjxcgl_skdgl* reg = openReceipts();
    ASSERT_EQ(reg->VSFlexGrid1->Rows(), 2);
    MsgBox::pushAnswer(MsgBox::Yes);
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "删除成功!");
    EXPECT_EQ(count("skb"), 0);
    EXPECT_EQ(balances(), before);

    // Another workstation deletes the voucher while it is open here.
    qint64 id = 0;
    {
        auto f = form();
        fill(f.get(), "500");
        f->cmdfp->click();
        f->cmdbc->click();
        id = f->skbid;
    }
    {
        auto f = form("Edit", id);
        ASSERT_TRUE(Posting::inTransaction([&](Connection& c) { return deleteVoucher(c, kCustomerReceipt, id); }).ok());
        MsgBox::clearLog();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{"该单据已被网络其他用户删除！"});
        EXPECT_EQ(count("skb"), 0);
    }
    MsgBox::clearLog();
    auto gone = form("Edit", id);
    EXPECT_EQ(MsgBox::texts(), QStringList{"该单据已被网络其他用户删除！"});
    EXPECT_TRUE(gone->txtdjh->text().isEmpty());
    MsgBox::clearLog();
    gone->cmdbc->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"该单据已被网络其他用户删除，不能保存！请关闭窗口后用“新增”录入。"});
    EXPECT_EQ(balances(), before);

    // A delivery received in part now: its voucher is the system's.
    const qint64 paidNow = sale(kSalesDelivery, lc::dlrq, 2, 80);
    const qint64 sys = num("SELECT skbid FROM skb_mx WHERE xsbid = ?", {paidNow});
    auto shown = form("Edit", sys);
    EXPECT_FALSE(shown->cmdbc->isEnabled());
    EXPECT_EQ(shown->lbltx->text(), "本单据由系统产生，无法修改！");
    reg->refresh();
    ASSERT_EQ(reg->VSFlexGrid1->Rows(), 2);
    MsgBox::clearLog();
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"此单为系统产生，不能删除！"});
    EXPECT_EQ(count("skb"), 1);

    // 查看单据 opens the delivery with saving and clearing off, its layout and printing as they are.
    shown->VSFlexGrid1->Select(1, 0);
    onDialog<frmjxcgl_xsckd>([&](frmjxcgl_xsckd* d) {
        EXPECT_EQ(d->xsbid, paidNow);
        EXPECT_FALSE(d->cmdbc->isEnabled());
        EXPECT_FALSE(d->cmdqz->isEnabled());
        EXPECT_TRUE(d->cmdbgsz->isEnabled());
        EXPECT_TRUE(d->cmddy->isEnabled());
    });
    shown->cmdckdj->click();
}

// B fills a receipt of 100 over a delivery of 100 (nothing received), then A receives it or clears it, then B saves:
// refused, nothing of it written. Typed beyond what is open with nothing changed, it is stored. A stored receipt
// opened, the delivery received meanwhile by another: its save is refused.
TEST_F(ReceiptTest, AReceiptWhoseDocumentChangedSinceItsFillIsRefused)
{
    const QString changed = "核销的单据欠款已被网络其他用户修改，请重新列出单据后再核销！";
    int n = 0;
    // A customer of its own, owing only its delivery of 100: the delivery.
    auto owing = [&](QString* name, qint64* kh) {
        *name = QStringLiteral("客户%1").arg(++n);
        *kh = customer(*name);
        Document d = document(kSalesDelivery, header(*kh, m_ckA, m_bank, m_jbr, QDate(2024, 3, 1)), {{m_g1, 1, 100}});
        EXPECT_TRUE(save(kSalesDelivery, d, SaveMode::Add).ok());
        return d.head.id;
    };
    auto receiving = [](VoucherForm* f, const QString& name, const QString& amount) {
        pickPartner(f, name);
        choose(f->cboyhzh, QStringLiteral("工商银行"));
        choose(f->cbojbr, QStringLiteral("张三"));
        f->txtbcfkje->setText(amount);
        f->cmdfp->click();
    };
    // The delivery's received and open amounts, the customer's balance and vouchers.
    auto standing = [&](qint64 doc, qint64 kh) {
        return rows(*m_db, "SELECT round(sfje, 2), round(qkje, 2) FROM xsb WHERE id = ?", {doc}) +
               rows(*m_db,
                    "SELECT round(qkje, 2), (SELECT COUNT(*) FROM skb WHERE dwid = wldwb.id) FROM wldwb "
                    "WHERE id = ?",
                    {kh});
    };
    struct Case {
        const char* what;
        std::function<void(qint64 doc, const QString& name)> meanwhile;
        const char* typed;
        QString told;
        QStringList after;
    };
    const Case cases[] = {
        {"another receipt filled as well, saved first",
         [&](qint64, const QString& name) {
             auto a = form();
             receiving(a.get(), name, "100");
             a->cmdbc->click();
             ASSERT_EQ(MsgBox::lastText(), "保存成功!");
         },
         nullptr,
         changed,
         {"100|0", "0|1"}},
        {"清帐",
         [&](qint64 doc, const QString&) {
             ASSERT_TRUE(Posting::inTransaction([&](Connection& c) {
                             return clearDebt(c, kSalesDelivery, doc, 100, m_jbr, "李四", {.cashId = m_cash});
                         }).ok());
         },
         nullptr,
         changed,
         {"100|0", "0|1"}},
        {"nothing, 150 typed on purpose", [](qint64, const QString&) {}, "150", "保存成功!", {"150|-50", "-50|1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString name;
        qint64 kh = 0;
        const qint64 doc = owing(&name, &kh);
        auto b = form();
        receiving(b.get(), name, c.typed ? c.typed : "100");
        if (c.typed) settle(b.get(), doc, c.typed);
        c.meanwhile(doc, name);
        MsgBox::clearLog();
        b->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{c.told});
        EXPECT_EQ(standing(doc, kh), c.after);
    }

    QString name;
    qint64 kh = 0;
    const qint64 doc = owing(&name, &kh);
    QList<qint64> stored;
    for (const char* amount : {"40", "60"}) {
        auto f = form();
        receiving(f.get(), name, amount);
        f->cmdbc->click();
        ASSERT_EQ(MsgBox::lastText(), "保存成功!");
        stored << f->skbid;
    }
    auto b = form("Edit", stored[0]);
    settle(b.get(), doc, "30");
    b->txtbcfkje->setText("30");
    auto a = form("Edit", stored[1]);
    settle(a.get(), doc, "70");
    a->txtbcfkje->setText("70");
    a->cmdbc->click();
    ASSERT_EQ(MsgBox::lastText(), "保存成功!");
    b->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), changed);
    EXPECT_EQ(standing(doc, kh), (QStringList{"110|-10", "-10|2"}));
}

// An opening receivable is listed after the deliveries and returns and settled like a delivery.
TEST_F(ReceiptTest, SettlesAnOpeningReceivable)
{
    insert("UPDATE xtglb SET qybz = 0");  // the opening phase
    qint64 balance = 0;
    const PostResult opened = Opening::saveBalance(Opening::receivables(), 0, m_kh, 120, "期初", &balance);
    ASSERT_TRUE(opened.ok()) << opened.message.toStdString();
    insert("UPDATE xtglb SET qybz = 1");
    documents();
    const QString before = balances();
    auto f = form();
    fill(f.get(), "820");
    EXPECT_EQ(column(f->VSFlexGrid1, "wfje"), (QStringList{"500.00", "300.00", "-100.00", "120.00"}));
    f->cmdfp->click();
    EXPECT_EQ(column(f->VSFlexGrid1, "bcfk"), (QStringList{"500.00", "300.00", "-100.00", "120.00"}));
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(num("SELECT round(sum(qkje), 2) FROM xsb"), 0);
    const qint64 id = f->skbid;
    ASSERT_TRUE(Posting::inTransaction([&](Connection& c) { return deleteVoucher(c, kCustomerReceipt, id); }).ok());
    EXPECT_EQ(balances(), before);
}

// The receipt's own focus order, opening on its first button; no box of the voucher moves on with Enter.
TEST_F(ReceiptTest, FocusOrderAndEnterInItsBoxes)
{
    const QStringList order = {"cmdxgje",   "cmdckdj", "cmddy",       "txtzdr",  "cbojbr", "chkqk",
                               "txtbcfkje", "cmdfp",   "VSFlexGrid1", "cmdtc",   "cmdbc",  "cmddwmc",
                               "txtdjh",    "txtbz",   "txtdwmc",     "cboyhzh", "dtpdqrq"};
    auto f = form();
    EXPECT_EQ(focusChain(f.get(), order), order);
    f->show();
    QApplication::setActiveWindow(f.get());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->cmdxgje);
    for (QLineEdit* box : {f->txtdjh, f->txtbz, f->txtzdr, f->txtbcfkje}) {
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box) << box->objectName().toStdString();
    }
}
