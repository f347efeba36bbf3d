// Paying a supplier through the windows: the payment register, the voucher with its documents grid, the
// allocation automatic and by hand, the save, the change and the delete, each document's paid and open amounts,
// the supplier's and the account's balances checked in the stored rows.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/rights.h"
#include "core/context.h"
#include "opening/openingpost.h"
#include "picks/frmxz_gys.h"
#include "platform/apppaths.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "posting/voucherdoc.h"
#include "purchasing/frmjxcgl_fkd.h"
#include "purchasing/purchasing.h"
#include "regfixture.h"
#include "support/datekeys.h"
#include "support/pdftext.h"
#include "support/worker.h"
#include "support/workstation.h"

namespace {
// Another workstation deleting a payment voucher, its transaction held open a moment after: args are the data folder
// and the id.
const bool kSlowDelete = TestSupport::registerWorker("slowVoucher", [](const QStringList& args) {
    return TestSupport::holdOpen(
        args, [&](Connection& c) { return deleteVoucher(c, kSupplierPayment, args.value(1).toLongLong()); });
});

// Another workstation's payment of a receipt of 100, or its 清帐, while this one's payment of it waits: args are the
// data folder, "pay" or "clear", the receipt, its supplier, the bank account and the handler. Held open a moment after.
const bool kSlowSettling = TestSupport::registerWorker("slowSettling", [](const QStringList& args) {
    const qint64 doc = args.value(2).toLongLong(), gys = args.value(3).toLongLong();
    const qint64 bank = args.value(4).toLongLong(), jbr = args.value(5).toLongLong();
    return TestSupport::holdOpen(args, [&](Connection& c) {
        if (args.value(1) == "clear") return clearDebt(c, kPurchaseReceipt, doc, 100, jbr, "李四", {.cashId = 1});
        Voucher v{.dwid = gys, .yhzhid = bank, .jbrid = jbr, .ywrq = lc::dlrq, .zdr = "李四", .amount = 100};
        v.lines = {{doc, 0.0, 100.0, 100, 100.0}};  // as its form listed the receipt
        return saveVoucher(c, kSupplierPayment, v, SaveMode::Add);
    });
});

// A payment of 100 over the supplier args[1] filled on a form of another workstation (args[0] its data folder); saved
// once the test writes a line. Prints "filled", then what its save said.
const bool kPaymentForm = TestSupport::registerWorker("paymentForm", [](const QStringList& args) {
    AppPaths::setAppDir(args.value(0));
    TestSupport::loginAsAdmin(QDate(2024, 3, 15));
    lc::xjzhid = 1;
    lc::jews = 2;
    Purchasing::registerForms();
    frmjxcgl_fkd f;
    f.Editbz = "Add";
    f.Form_Load();
    f.txtdwmc->setText(args.value(1));
    QTest::keyClick(f.txtdwmc, Qt::Key_Return);
    f.cboyhzh->setCurrentIndex(f.cboyhzh->findText("工商银行"));
    emit f.cboyhzh->activated(f.cboyhzh->currentIndex());
    f.cbojbr->setCurrentIndex(f.cbojbr->findText("张三"));
    emit f.cbojbr->activated(f.cbojbr->currentIndex());
    f.txtbcfkje->setText("100");
    f.cmdfp->click();
    std::printf("filled\n");
    std::fflush(stdout);
    std::getchar();
    f.cmdbc->click();
    std::printf("%s\n", qPrintable(MsgBox::lastText()));
    return 0;
});

const char kListedChanged[] = "核销的单据欠款已被网络其他用户修改，请重新列出单据后再核销！";

class PaymentTest : public RegisterTest {
protected:
    // Documents of the standing supplier, oldest first: receipts of 600 and 300, a return of 200 (all open).
    void documents()
    {
        m_in1 = receipt(QDate(2024, 3, 1), {{m_pen, 6, 100}});
        m_in2 = receipt(QDate(2024, 3, 2), {{m_pen, 3, 100}});
        Document r = document(kPurchaseReturn, {{m_pen, 2, 100}}, QDate(2024, 3, 3));
        m_back = save(kPurchaseReturn, r);
    }
    static void pickSupplier(VoucherForm* f, const QString& typed = QStringLiteral("华东"))
    {
        f->txtdwmc->setText(typed);
        QTest::keyClick(f->txtdwmc, Qt::Key_Return);
    }
    static void choose(QComboBox* box, const QString& text)
    {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    // A new voucher over the standing supplier, paid from the bank by 张三, as the register opens it.
    void fill(VoucherForm* f, const QString& amount)
    {
        pickSupplier(f);
        choose(f->cboyhzh, QStringLiteral("工商银行"));
        choose(f->cbojbr, QStringLiteral("张三"));
        f->txtbcfkje->setText(amount);
    }
    // A new voucher loaded as the register loads it, filled as `fill` does, `amount` allocated automatically.
    void allocated(frmjxcgl_fkd& f, const QString& amount)
    {
        f.Editbz = "Add";
        f.Form_Load();
        fill(&f, amount);
        f.cmdfp->click();
    }
    // A new voucher of `amount` allocated automatically and saved through its form: its id.
    qint64 saveThroughForm(const QString& amount)
    {
        frmjxcgl_fkd f;
        allocated(f, amount);
        f.cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        return f.voucherId;
    }
    // The amount settled on the row of a document, through the dialog "本次付款".
    void settle(VoucherForm* f, qint64 doc, const QString& amount)
    {
        ASSERT_TRUE(selectRow(f->VSFlexGrid1, "cgbid", QString::number(doc)));
        onDialog<VoucherLineDialog>([amount](VoucherLineDialog* d) {
            d->txtje->setText(amount);
            d->cmdqd->click();
        });
        f->cmdxgje->click();
    }
    QStringList documentRows() { return figures("SELECT id, sfje, qkje FROM cgb ORDER BY id"); }
    // Rows of numbers, each field in its shortest form ("600", "-200"), joined with "|".
    QStringList figures(const QString& sql, const QVariantList& params = {})
    {
        QStringList out;
        RecordsetPtr rs = m_db->query(sql, params);
        for (; rs && !rs->eof(); rs->moveNext()) {
            QStringList f;
            for (int i = 0; i < rs->fieldCount(); ++i) f << QString::number(rs->num(i));
            out << f.join('|');
        }
        return out;
    }
    frmjxcgl_fkdgl* openPayments() { return openRegister<frmjxcgl_fkdgl>(); }
    // A supplier of its own, owing only its receipt of 100, nothing paid: the receipt's id.
    qint64 owing(const QString& name, qint64* gys)
    {
        *gys = insert("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (1, ?, ?)", {name, name});
        Document d = TestSupport::document(
            kPurchaseReceipt, TestSupport::header(*gys, m_ckA, m_bank, m_jbr, QDate(2024, 3, 1)), {{m_pen, 1, 100}});
        return save(kPurchaseReceipt, d);
    }
    // A new payment of `amount` to the supplier, from the bank by 张三, allocated automatically.
    void payment(frmjxcgl_fkd& f, const QString& supplier, const QString& amount)
    {
        f.Editbz = "Add";
        f.Form_Load();
        pickSupplier(&f, supplier);
        choose(f.cboyhzh, QStringLiteral("工商银行"));
        choose(f.cbojbr, QStringLiteral("张三"));
        f.txtbcfkje->setText(amount);
        f.cmdfp->click();
    }
    // The receipt's paid and open amounts, its supplier's balance and the number of the supplier's vouchers.
    QStringList standing(qint64 doc, qint64 gys)
    {
        return figures("SELECT sfje, qkje FROM cgb WHERE id=?", {doc}) +
               figures("SELECT qkje, (SELECT COUNT(*) FROM fkb WHERE dwid=wldwb.id) FROM wldwb WHERE id=?", {gys});
    }

    qint64 m_in1 = 0, m_in2 = 0, m_back = 0;
};
}  // namespace

// The clerk pays 600 of the supplier's 700 owed: automatically over the two receipts and the return, then by hand,
// saves, changes the voucher from the register, and deletes it; every amount it touched comes back.
TEST_F(PaymentTest, PayAllocateChangeAndDeleteThroughTheRegister)
{
    documents();
    const QString before = balances();
    const QStringList docsBefore = documentRows();
    const double gys = num("SELECT qkje FROM wldwb WHERE id=?", {m_gys});
    frmjxcgl_fkdgl* reg = openPayments();
    ASSERT_EQ(reg->VSFlexGrid1->Rows(), 1);

    onDialog<frmjxcgl_fkd>([&](frmjxcgl_fkd* f) {
        EXPECT_EQ(f->txtdjh->text(), "FKD-2024-0315-00001");
        EXPECT_EQ(f->cboyhzh->currentText(), "现金");
        EXPECT_EQ(f->txtzdr->text(), lc::czyXm);
        fill(f, "600");
        EXPECT_EQ(column(f->VSFlexGrid1, "djh").size(), 3);
        EXPECT_EQ(column(f->VSFlexGrid1, "wfje"), (QStringList{"600.00", "300.00", "-200.00"}));
        EXPECT_EQ(column(f->VSFlexGrid1, "yhhje"), (QStringList{"600.00", "300.00", "-200.00"}));
        f->cmdfp->click();
        EXPECT_EQ(column(f->VSFlexGrid1, "bcfk"), (QStringList{"600.00", "200.00", "-200.00"}));
        // By hand: 400 of the first receipt, 400 of the second, the whole return.
        settle(f, m_in1, "400");
        settle(f, m_in2, "400");
        settle(f, m_back, "-200");
        EXPECT_EQ(column(f->VSFlexGrid1, "bcfk"), (QStringList{"400.00", "400.00", "-200.00"}));
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        EXPECT_FALSE(f->cmdbc->isEnabled());
        f->cmdtc->click();
    });
    reg->cmdxz->click();
    EXPECT_EQ(column(reg->VSFlexGrid1, "djh"), QStringList{"FKD-2024-0315-00001"});
    EXPECT_EQ(column(reg->VSFlexGrid1, "fkje"), QStringList{"600.00"});
    EXPECT_EQ(column(reg->VSFlexGrid1, "gysmc"), QStringList{"华东供应商"});
    EXPECT_EQ(column(reg->VSFlexGrid1, "yhzh"), QStringList{"工商银行"});
    EXPECT_EQ(figures("SELECT c.djlx, m.yfje, m.wfje, m.hxje FROM fkb_mx m JOIN cgb c ON c.id = m.cgbid ORDER BY m.id"),
              (QStringList{"0|0|600|400", "0|0|300|400", "1|0|-200|-200"}));
    EXPECT_EQ(figures("SELECT sfje, qkje FROM cgb ORDER BY id"), (QStringList{"400|200", "400|-100", "200|0"}));
    EXPECT_DOUBLE_EQ(num("SELECT qkje FROM wldwb WHERE id=?", {m_gys}), gys - 600);
    EXPECT_DOUBLE_EQ(num("SELECT yhye FROM yhzhb WHERE id=?", {m_bank}), 10000 - 600);

    // Opened again: only its own lines, with the stored amounts; the second receipt settled now by 300 only.
    onDialog<frmjxcgl_fkd>([&](frmjxcgl_fkd* f) {
        EXPECT_FALSE(f->cmdfp->isEnabled());
        EXPECT_FALSE(f->chkqk->isEnabled());
        EXPECT_EQ(f->txtbcfkje->text(), "600.00");
        EXPECT_EQ(f->cboyhzh->currentText(), "工商银行");
        EXPECT_EQ(column(f->VSFlexGrid1, "wfje"), (QStringList{"600.00", "300.00", "-200.00"}));
        settle(f, m_in2, "300");
        f->txtbcfkje->setText("500");
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    });
    reg->cmdxg->click();
    EXPECT_EQ(figures("SELECT sfje, qkje FROM cgb ORDER BY id"), (QStringList{"400|200", "300|0", "200|0"}));
    EXPECT_DOUBLE_EQ(num("SELECT yhye FROM yhzhb WHERE id=?", {m_bank}), 10000 - 500);
    EXPECT_EQ(column(reg->VSFlexGrid1, "fkje"), QStringList{"500.00"});

    // The receipts it settles are locked against change; the delete gives everything back.
    MsgBox::pushAnswer(MsgBox::Yes);
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "删除成功!");
    EXPECT_EQ(reg->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(documentRows(), docsBefore);
    EXPECT_EQ(balances(), before);
}

// The automatic allocation over the grid's open amounts: the returns netted first as far as the receipts can take
// them besides the amount, the amount placed whole whenever the open documents can take it.
TEST_F(PaymentTest, AutomaticAllocation)
{
    struct Case {
        const char* amount;
        QStringList open;
        QStringList settled;
    };
    const Case cases[] = {
        {"1000", {"600.00", "700.00"}, {"600.00", "400.00"}},
        {"1000", {"600.00", "300.00", "-200.00", "500.00"}, {"600.00", "300.00", "-200.00", "300.00"}},
        {"900", {"600.00", "300.00", "-200.00"}, {"600.00", "300.00", "0.00"}},
        {"-50", {"600.00", "300.00"}, {"0.00", "0.00"}},
        {"-50", {"-30.00", "-40.00"}, {"-30.00", "-20.00"}},
        {"0.3", {"0.10", "0.20", "5.00"}, {"0.10", "0.20", "0.00"}},
        {"0", {"600.00"}, {"0.00"}},
        {"abc", {"600.00"}, {"0.00"}},
        {"100", {"", "600.00"}, {"0.00", "100.00"}},
    };
    frmjxcgl_fkd f;
    f.Editbz = "Add";
    f.Form_Load();
    FlexGrid* g = f.VSFlexGrid1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        g->setRows(1);
        g->setRows(int(c.open.size()) + 1);
        for (int r = 1; r < g->Rows(); ++r) {
            g->setTextMatrix(r, g->ColIndex("wfje"), c.open.at(r - 1));
            g->setTextMatrix(r, g->ColIndex("bcfk"), "0.00");
        }
        f.txtbcfkje->setText(c.amount);
        f.cmdfp->click();
        EXPECT_EQ(column(g, "bcfk"), c.settled);
    }
}

// An opening payable is listed after the receipts and the return and paid like a receipt.
TEST_F(PaymentTest, PaysAnOpeningPayable)
{
    insert("UPDATE xtglb SET qybz = 0");  // the opening phase
    qint64 balance = 0;
    const PostResult opened = Opening::saveBalance(Opening::payables(), 0, m_gys, 150, "期初", &balance);
    ASSERT_TRUE(opened.ok()) << opened.message.toStdString();
    insert("UPDATE xtglb SET qybz = 1");
    documents();
    const QString before = balances();
    const double owed = num("SELECT qkje FROM wldwb WHERE id=?", {m_gys});
    frmjxcgl_fkd f;
    f.Editbz = "Add";
    f.Form_Load();
    fill(&f, "850");
    EXPECT_EQ(column(f.VSFlexGrid1, "wfje"), (QStringList{"600.00", "300.00", "-200.00", "150.00"}));
    f.cmdfp->click();
    EXPECT_EQ(column(f.VSFlexGrid1, "bcfk"), (QStringList{"600.00", "300.00", "-200.00", "150.00"}));
    f.cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(num("SELECT round(sum(qkje), 2) FROM cgb"), 0);
    EXPECT_EQ(num("SELECT qkje FROM wldwb WHERE id=?", {m_gys}), owed - 850);
    const qint64 id = f.voucherId;
    ASSERT_TRUE(Posting::inTransaction([&](Connection& c) { return deleteVoucher(c, kSupplierPayment, id); }).ok());
    EXPECT_EQ(balances(), before);
}

// The form's checks in their order, each with its message and nothing stored.
TEST_F(PaymentTest, RefusalsInTheirOrder)
{
    documents();
    const QString before = balances();
    struct Case {
        const char* message;
        std::function<void(VoucherForm*)> change;
    };
    const Case cases[] = {
        {"请选择供应商！", [](VoucherForm* f) { f->txtdwmc->clear(); }},
        {"请选择账户！", [](VoucherForm* f) { f->cboyhzh->setCurrentIndex(-1); }},
        {"该供应商已被删除！", [](VoucherForm* f) { f->txtdwmc->setText("华东供应商X"); }},
        {"单据号不能为空!", [](VoucherForm* f) { f->txtdjh->setText("  "); }},
        {"请正确填写金额", [](VoucherForm* f) { f->txtbcfkje->setText("x"); }},
        {"经办人不能为空！", [](VoucherForm* f) { f->cbojbr->setCurrentIndex(-1); }},
        {"制单人不能为空！", [](VoucherForm* f) { f->txtzdr->setText(" "); }},
        {"本次付款金额和单据核销金额不相等，请核实！", [](VoucherForm* f) { f->txtbcfkje->setText("200"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        frmjxcgl_fkd f;
        allocated(f, "600");
        c.change(&f);
        MsgBox::clearLog();
        f.cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{c.message});
        EXPECT_TRUE(f.cmdbc->isEnabled());
        EXPECT_EQ(f.txtdjh->text(), "FKD-2024-0315-00001");  // the empty number comes back
    }
    EXPECT_EQ(balances(), before);
    {
        // A statement that fails: the family's words, the engine's in the log.
        ASSERT_TRUE(TestSupport::failingTrigger(*m_db, "boom", "BEFORE INSERT", "fkb_mx", "disk full"));
        frmjxcgl_fkd f;
        allocated(f, "600");
        f.cmdbc->click();
        EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), DbFailure::kFailed, "disk full"));
        EXPECT_TRUE(f.cmdbc->isEnabled());
        EXPECT_EQ(balances(), before);
        ASSERT_TRUE(TestSupport::dropTrigger(*m_db, "boom", "fkb_mx"));
    }
    // The account, then a handler, deleted after they were chosen.
    for (const char* table : {"yhzhb", "ygxxb"}) {
        const bool handler = QString(table) == "ygxxb";
        const qint64 other = handler ? insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0002', '李四')") : 0;
        frmjxcgl_fkd f;
        f.Editbz = "Add";
        f.Form_Load();
        pickSupplier(&f);
        choose(f.cboyhzh, handler ? QStringLiteral("现金") : QStringLiteral("工商银行"));
        choose(f.cbojbr, handler ? QStringLiteral("李四") : QStringLiteral("张三"));
        exec(QString("DELETE FROM %1 WHERE id=?").arg(table), {handler ? other : m_bank});
        f.cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), handler ? "该经办人已经删除！" : "该银行账户已经删除！");
    }
    EXPECT_EQ(num("SELECT COUNT(*) FROM fkb"), 0);
}

// A voucher of zero with no settled row is stored alone; its delete changes nothing.
TEST_F(PaymentTest, AVoucherOfZeroWithoutLines)
{
    documents();
    const QString before = balances();
    frmjxcgl_fkd f;
    f.Editbz = "Add";
    f.Form_Load();
    fill(&f, "0");
    f.cmdbc->click();
    ASSERT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(rows("SELECT djh FROM fkb"), QStringList{"FKD-2024-0315-00001"});
    EXPECT_EQ(figures("SELECT fkje, sys FROM fkb"), QStringList{"0|0"});
    EXPECT_EQ(num("SELECT COUNT(*) FROM fkb_mx"), 0);
    frmjxcgl_fkdgl* reg = openPayments();
    MsgBox::pushAnswer(MsgBox::Yes);
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "删除成功!");
    EXPECT_EQ(balances(), before);
}

// Vouchers the system made, vouchers deleted meanwhile, a settled document deleted meanwhile, the rights and the
// closed year.
TEST_F(PaymentTest, LockedMissingAndRefusedVouchers)
{
    documents();
    const qint64 paidAtOnce = receipt(QDate(2024, 3, 5), {{m_pen, 1, 50}}, 50);  // its own settlement, sys 1
    const qint64 system =
        qint64(num("SELECT fkb.id FROM fkb JOIN fkb_mx ON fkb_mx.fkbid = fkb.id WHERE cgbid=?", {paidAtOnce}));
    frmjxcgl_fkdgl* reg = openPayments();
    ASSERT_TRUE(selectRow(reg->VSFlexGrid1, "id", QString::number(system)));
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "此单为系统产生，不能删除！");
    {
        frmjxcgl_fkd f;
        f.Editbz = "Edit";
        f.voucherId = system;
        f.Form_Load();
        EXPECT_EQ(f.lbltx->text(), "本单据由系统产生，无法修改！");
        EXPECT_FALSE(f.cmdbc->isEnabled());
        EXPECT_EQ(column(f.VSFlexGrid1, "bcfk"), QStringList{"50.00"});
    }
    // Deleted by another workstation while its form was open: the save refuses; opened after: nothing shown.
    const qint64 id = saveThroughForm("600");
    frmjxcgl_fkd g;
    g.Editbz = "Edit";
    g.voucherId = id;
    g.Form_Load();
    ASSERT_TRUE(g.cmdbc->isEnabled());
    exec("DELETE FROM fkb_mx WHERE fkbid=?", {id});
    exec("DELETE FROM fkb WHERE id=?", {id});
    g.cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "该单据已被网络其他用户删除！");
    frmjxcgl_fkd h;
    h.Editbz = "Edit";
    h.voucherId = id;
    h.Form_Load();
    EXPECT_EQ(MsgBox::lastText(), "该单据已被网络其他用户删除！");
    EXPECT_EQ(h.txtdjh->text(), "");
    EXPECT_EQ(h.VSFlexGrid1->Rows(), 1);
    h.cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "该单据已被网络其他用户删除，不能保存！请关闭窗口后用“新增”录入。");
    reg->cmdsx->click();
    ASSERT_TRUE(selectRow(reg->VSFlexGrid1, "id", QString::number(system)));
    exec("DELETE FROM fkb_mx WHERE fkbid=?", {system});
    exec("DELETE FROM fkb WHERE id=?", {system});
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "此单已被删除！");

    // A settled receipt deleted meanwhile: the save is rolled back whole.
    frmjxcgl_fkd k;
    k.Editbz = "Add";
    k.Form_Load();
    fill(&k, "100");  // the second receipt's 300 and the return's -200
    k.cmdfp->click();
    exec("DELETE FROM cgb WHERE id=?", {m_in2});
    const QString withoutIt = balances();
    k.cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "核销的单据已被网络其他用户删除，请核实！");
    EXPECT_TRUE(k.cmdbc->isEnabled());
    EXPECT_EQ(balances(), withoutIt);

    // Without the change right the save says so; in a closed year it is disabled.
    TestSupport::setRight(Rights::PaymentsEdit, false);
    frmjxcgl_fkd r;
    r.Editbz = "Add";
    r.Form_Load();
    fill(&r, "0");
    r.cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "无此权限，请与管理员联系！");
    EXPECT_EQ(num("SELECT COUNT(*) FROM fkb WHERE fkje=0"), 0);
    TestSupport::setRight(Rights::PaymentsEdit, true);
    lc::dqndbz = 0;
    frmjxcgl_fkd y;
    y.Editbz = "Add";
    y.Form_Load();
    EXPECT_FALSE(y.cmdbc->isEnabled());
    lc::dqndbz = 1;
}

// Two workstations open one voucher; the second to save is refused and the first one's change stays.
TEST_F(PaymentTest, TheSecondOfTwoWorkstationsChangingOneVoucherIsRefused)
{
    documents();
    const qint64 id = saveThroughForm("600");
    frmjxcgl_fkd mine, theirs;
    for (frmjxcgl_fkd* g : {&mine, &theirs}) {
        g->Editbz = "Edit";
        g->voucherId = id;
        g->Form_Load();
    }
    theirs.txtbz->setText("先存");
    theirs.cmdbc->click();
    ASSERT_EQ(MsgBox::lastText(), "保存成功!");
    const QString saved = balances();
    mine.txtbz->setText("后存");
    mine.cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "该单据已被网络其他用户修改！");
    EXPECT_TRUE(mine.cmdbc->isEnabled());
    EXPECT_EQ(balances(), saved);
    EXPECT_EQ(rows("SELECT bz, ver FROM fkb WHERE id=?", {id}), QStringList{"先存|1"});
}

// B fills a payment of 100 over a receipt of 100 (nothing paid), then A changes the receipt, then B saves: B is
// refused, nothing of it written, wherever the receipt no longer owes what B's grid listed; a fill again takes what
// it owes now. An amount typed beyond what is open, with nothing changed, is B's to make.
TEST_F(PaymentTest, APaymentWhoseDocumentChangedSinceItsFillIsRefused)
{
    struct Case {
        const char* what;
        std::function<void(qint64 doc, const QString& supplier)> meanwhile;  // A's
        const char* told;                                                    // to B
        QStringList after;            // the receipt's sfje|qkje, the supplier's balance|vouchers
        const char* typed = nullptr;  // B's amount typed on the row in place of the allocation
        const char* again = nullptr;  // the amount B saves after filling the grid again
        QStringList againAfter = {};
    };
    auto editedTo50 = [this](qint64 doc, const QString&) {
        Document d;
        ASSERT_TRUE(loadDocument(*m_db, kPurchaseReceipt, doc, &d).ok());
        d.lines.at(0).dj = d.lines.at(0).je = 50;
        d.head.hjje = d.head.yhhje = d.head.qkje = 50;
        ASSERT_TRUE(TestSupport::save(kPurchaseReceipt, d, SaveMode::Edit, {.cashId = m_cash}).ok());
    };
    auto paidBy = [this](const char* amount) {
        return [this, amount](qint64, const QString& supplier) {
            frmjxcgl_fkd a;
            payment(a, supplier, amount);
            a.cmdbc->click();
            ASSERT_EQ(MsgBox::lastText(), "保存成功!");
        };
    };
    const Case cases[] = {
        {"another payment filled as well, saved first", paidBy("100"), kListedChanged, {"100|0", "0|1"}},
        {"a smaller payment saved first",
         paidBy("30"),
         kListedChanged,
         {"30|70", "70|1"},
         nullptr,
         "70",
         {"100|0", "0|2"}},
        {"清帐",
         [this](qint64 doc, const QString&) {
             ASSERT_TRUE(Posting::inTransaction([&](Connection& c) {
                             return clearDebt(c, kPurchaseReceipt, doc, 100, m_jbr, "李四", {.cashId = m_cash});
                         }).ok());
         },
         kListedChanged,
         {"100|0", "0|1"}},
        {"lowered to 50", editedTo50, kListedChanged, {"0|50", "50|0"}, nullptr, "50", {"50|0", "0|1"}},
        {"deleted",
         [this](qint64 doc, const QString&) { ASSERT_TRUE(TestSupport::remove(kPurchaseReceipt, doc).ok()); },
         "核销的单据已被网络其他用户删除，请核实！",
         {"0|0"}},
        {"nothing", [](qint64, const QString&) {}, "保存成功!", {"100|0", "0|1"}},
        {"nothing, 150 typed on purpose", [](qint64, const QString&) {}, "保存成功!", {"150|-50", "-50|1"}, "150"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString supplier = QStringLiteral("供应商%1").arg(++n);
        qint64 gys = 0;
        const qint64 doc = owing(supplier, &gys);
        frmjxcgl_fkd b;
        payment(b, supplier, c.typed ? c.typed : "100");
        if (c.typed) settle(&b, doc, c.typed);
        ASSERT_EQ(column(b.VSFlexGrid1, "bcfk"), QStringList{c.typed ? "150.00" : "100.00"});
        c.meanwhile(doc, supplier);
        MsgBox::clearLog();
        b.cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{c.told});
        EXPECT_EQ(b.cmdbc->isEnabled(), QString(c.told) != "保存成功!");
        EXPECT_EQ(standing(doc, gys), c.after);
        if (!c.again) continue;
        b.chkqk->click();  // the grid filled again, all documents, then those open
        b.chkqk->click();
        b.txtbcfkje->setText(c.again);
        b.cmdfp->click();
        b.cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        EXPECT_EQ(standing(doc, gys), c.againAfter);
    }
}

// B's payment saved while A's payment of the same receipt, or A's 清帐, is being saved: B waits for A and is refused.
// Then two payments filled on two workstations saved at once: one is saved, the other refused.
TEST_F(PaymentTest, PaymentsAndClearingsSavedAtOnceSettleTheDocumentOnce)
{
    int n = 0;
    for (const char* other : {"pay", "clear"}) {
        SCOPED_TRACE(other);
        const QString supplier = QStringLiteral("供应商%1").arg(++n);
        qint64 gys = 0;
        const qint64 doc = owing(supplier, &gys);
        frmjxcgl_fkd b;
        payment(b, supplier, "100");
        auto a = TestSupport::startWorker("slowSettling", {dir(), other, QString::number(doc), QString::number(gys),
                                                           QString::number(m_bank), QString::number(m_jbr)});
        ASSERT_TRUE(a->waitForReadyRead(60000));  // written there, not yet committed
        b.cmdbc->click();
        ASSERT_TRUE(TestSupport::ended(*a));
        EXPECT_EQ(a->exitCode(), 0);
        EXPECT_EQ(MsgBox::lastText(), kListedChanged);
        EXPECT_EQ(standing(doc, gys), (QStringList{"100|0", "0|1"}));
    }
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const QString supplier = QStringLiteral("供应商%1").arg(++n);
        qint64 gys = 0;
        const qint64 doc = owing(supplier, &gys);
        auto a = TestSupport::startWorker("paymentForm", {dir(), supplier});
        ASSERT_TRUE(a->waitForReadyRead(60000));
        ASSERT_EQ(a->readLine().trimmed(), "filled");
        frmjxcgl_fkd b;
        payment(b, supplier, "100");
        MsgBox::clearLog();
        a->write("\n");
        a->closeWriteChannel();
        b.cmdbc->click();
        ASSERT_TRUE(TestSupport::ended(*a));
        const QStringList told{QString::fromUtf8(a->readAll()).trimmed(), MsgBox::lastText()};
        EXPECT_EQ(told.count("保存成功!"), 1) << told.join(" / ").toStdString();
        EXPECT_EQ(told.count(kListedChanged), 1) << told.join(" / ").toStdString();
        EXPECT_EQ(standing(doc, gys), (QStringList{"100|0", "0|1"}));
    }
}

// A stored payment changed: what it settled counts as open again, so that a payment of its receipt made before it
// was opened is no change, one made while it is open refuses its save, and an amount typed beyond what is open is
// stored.
TEST_F(PaymentTest, AChangedPaymentIsRefusedWhereItsDocumentChangedSinceItWasOpened)
{
    qint64 gys = 0;
    const qint64 doc = owing(QStringLiteral("供应商甲"), &gys);
    auto pay = [&](const QString& amount) {
        frmjxcgl_fkd f;
        payment(f, QStringLiteral("供应商甲"), amount);
        f.cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        return f.voucherId;
    };
    const qint64 first = pay("30");
    pay("70");
    auto change = [&](frmjxcgl_fkd& f, const QString& amount) {
        f.Editbz = "Edit";
        f.voucherId = first;
        f.Form_Load();
        settle(&f, doc, amount);
        f.txtbcfkje->setText(amount);
    };
    {
        frmjxcgl_fkd f;
        change(f, "20");
        f.cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        EXPECT_EQ(standing(doc, gys), (QStringList{"90|10", "10|2"}));
    }
    {
        frmjxcgl_fkd f;
        change(f, "30");
        pay("10");
        f.cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), kListedChanged);
        EXPECT_TRUE(f.cmdbc->isEnabled());
        EXPECT_EQ(standing(doc, gys), (QStringList{"100|0", "0|3"}));
        EXPECT_EQ(figures("SELECT hxje FROM fkb_mx WHERE fkbid=?", {first}), QStringList{"20"});
    }
    frmjxcgl_fkd f;
    change(f, "150");
    f.cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(standing(doc, gys), (QStringList{"230|-130", "-130|3"}));
}

// Two workstations deleting one voucher at once: the second waits for the first, finds it gone, and the documents,
// the supplier and the account get the payment back once.
TEST_F(PaymentTest, OfTwoWorkstationsDeletingOneVoucherTheSecondFindsItGone)
{
    documents();
    const QString before = balances();
    const QStringList docs = documentRows();
    Voucher v{.djh = "FKD-1",
              .autodjh = "FKD-1",
              .dwid = m_gys,
              .yhzhid = m_bank,
              .jbrid = m_jbr,
              .ywrq = QDate(2024, 3, 10),
              .amount = 600,
              .lines = {{m_in1, {}, {}, 600}}};
    ASSERT_TRUE(
        Posting::inTransaction([&](Connection& c) { return saveVoucher(c, kSupplierPayment, v, SaveMode::Add); }).ok());
    auto other = TestSupport::startWorker("slowVoucher", {dir(), QString::number(v.id)});
    ASSERT_TRUE(other->waitForReadyRead(60000));  // deleted there, not yet committed
    const PostResult r =
        Posting::inTransaction([&](Connection& c) { return deleteVoucher(c, kSupplierPayment, v.id); });
    ASSERT_TRUE(TestSupport::ended(*other));
    EXPECT_EQ(other->exitCode(), 0);
    EXPECT_EQ(r.message, "该单据已被网络其他用户删除！");
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(documentRows(), docs);
}

// Typing in the supplier box: the drop-down lists matching suppliers only; a name edited after the pick clears
// the documents and the amount; the filter lists settled documents too when unticked.
TEST_F(PaymentTest, SupplierTypeAheadAndFilter)
{
    documents();
    insert("INSERT INTO wldwb (dwlx, dwbh, dwmc, pysz) VALUES (2, 'KH001', '华东客户', 'HDKH')");
    exec("UPDATE cgb SET sfje = yhhje, qkje = 0 WHERE id=?", {m_in2});
    frmjxcgl_fkd f;
    f.Editbz = "Add";
    f.Form_Load();
    f.txtdwmc->setText("华东");
    QCoreApplication::processEvents();    // the search runs once the keystrokes are taken
    EXPECT_EQ(f.VSFlexGrid2->Rows(), 2);  // the supplier, never the customer
    QTest::keyClick(f.txtdwmc, Qt::Key_Return);
    EXPECT_EQ(f.txtdwmc->text(), "华东供应商");
    EXPECT_EQ(column(f.VSFlexGrid1, "cgbid"), (QStringList{QString::number(m_in1), QString::number(m_back)}));
    f.chkqk->click();
    EXPECT_EQ(column(f.VSFlexGrid1, "cgbid").size(), 3);
    f.txtbcfkje->setText("100");
    f.txtdwmc->setText("华东供应");
    EXPECT_EQ(f.VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(f.txtbcfkje->text(), "0.00");
    f.txtdwmc->setText("华东供应商");
    EXPECT_EQ(f.VSFlexGrid1->Rows(), 4);

    // A cancelled pick dialog changes nothing but hides the list, and the next key searches at once.
    f.show();
    onDialog<frmxz_gys>([](frmxz_gys* d) { d->cmdtc->click(); });
    f.cmddwmc->click();
    EXPECT_EQ(f.txtdwmc->text(), "华东供应商");
    EXPECT_EQ(f.VSFlexGrid1->Rows(), 4);
    EXPECT_EQ(TestSupport::listed(f.VSFlexGrid2), QStringList{"(hidden)"});
    TestSupport::enterBox(f.txtdwmc);
    QTest::keyClick(f.txtdwmc, Qt::Key_G);
    EXPECT_EQ(TestSupport::listed(f.VSFlexGrid2), QStringList{"华东供应商"});
}

// The voucher's printout heads the supplier, the number and the date, and signs with its maker and handler.
TEST_F(PaymentTest, PrintsTheVoucher)
{
    documents();
    exec("UPDATE wldwb SET lxr = '王五', dh = '010-1' WHERE id=?", {m_gys});
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    frmjxcgl_fkd f;
    allocated(f, "600");
    QTemporaryDir tmp;
    onDialog<ReportPreview>([&](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(tmp.filePath("v.pdf"))); });
    f.cmddy->click();
    Printers::clearTestPrinters();
    EXPECT_EQ(
        rows("SELECT obj, obj_name FROM reportset WHERE frmname='frmjxcgl_fkd' AND obj IN "
             "('PageHeader_field1', 'PageHeader_field3', 'PageHeader_field4', 'PageHeader_field6', "
             "'PageFooter_field2', 'PageFooter_field3') ORDER BY obj"),
        (QStringList{"PageFooter_field2|经办人:张三", "PageFooter_field3|收款单位(签字)",
                     "PageHeader_field1|供应商:华东供应商", "PageHeader_field3|单据号:FKD-2024-0315-00001",
                     "PageHeader_field4|  联系人:王五  单位电话:010-1", "PageHeader_field6|开单日期:2024-03-15"}));
}

// A payment's date typed or pasted, then saved by 保存's Alt+S without leaving the box: the date stored is the one
// the box shows.
TEST_F(PaymentTest, SavedByItsKeyTheDateShownIsTheDateStored)
{
    documents();
    for (const TestSupport::DateKeys& c : TestSupport::kDateThenCommand) {
        SCOPED_TRACE(c.what);
        frmjxcgl_fkd f;
        allocated(f, "100");
        ASSERT_NO_FATAL_FAILURE(typeThenPress(f.dtpdqrq, c, f.cmdbc));
        ASSERT_EQ(MsgBox::lastText(), "保存成功!");
        EXPECT_EQ(rows("SELECT ywrq FROM fkb WHERE id = ?", {f.voucherId}),
                  QStringList{c.expected().toString(Qt::ISODate)});
    }
}

// A saved payment's date typed or pasted, then printed by 打印's Alt+P without leaving the box: the printout is
// dated as the box shows.
TEST_F(PaymentTest, PrintedByItsKeyTheDateShownIsTheDatePrinted)
{
    documents();
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    frmjxcgl_fkd f;
    allocated(f, "600");
    f.cmdbc->click();
    ASSERT_EQ(MsgBox::lastText(), "保存成功!");
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath("v.pdf");
    for (const TestSupport::DateKeys& c : TestSupport::kDateThenCommand) {
        SCOPED_TRACE(c.what);
        QFile::remove(pdf);
        onDialog<ReportPreview>([&](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
        ASSERT_NO_FATAL_FAILURE(typeThenPress(f.dtpdqrq, c, f.cmddy));
        const QString printed = PdfText::pages(pdf).join('\n');
        EXPECT_TRUE(printed.contains("开单日期:" + c.expected().toString(Qt::ISODate))) << printed.toStdString();
    }
    Printers::clearTestPrinters();
}
