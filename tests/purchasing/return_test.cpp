// The purchase return as the clerk works it from its register: goods sent back at the return price with a refund
// and fees, reopened and saved unchanged, changed, its debt cleared, printed and deleted, each time with stock,
// average cost, supplier, account and cash checked; the refusals of its save in their order; a failure inside.
#include <QDateEdit>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/rights.h"
#include "core/context.h"
#include "editors/docbits.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "purchasing/cgregisters.h"
#include "purchasing/frmjxcgl_cgthd.h"
#include "purchasing/purchasing.h"
#include "receiptfixture.h"
#include "support/formdriver.h"
#include "support/pdftext.h"

namespace {
class ReturnTest : public ReceiptFormTest {
protected:
    void SetUp() override
    {
        ReceiptFormTest::SetUp();
        Purchasing::registerForms();
        // In stock at a cost, and owed to the supplier.
        insert("UPDATE spxxb SET dqsl = 20, pjjj = 15 WHERE id = ?", {m_g1});
        insert("UPDATE spxxb SET dqsl = 10, pjjj = 8 WHERE id = ?", {m_g2});
        insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 20), (?, ?, 10)", {m_ckA, m_g1, m_ckA, m_g2});
        insert("UPDATE wldwb SET qkje = 1000 WHERE id = ?", {m_gys});
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        Printers::clearTestPrinters();
        ReceiptFormTest::TearDown();
    }
    // 10 × 20 of screws and 2 × 9 of nuts back to the supplier, 150 refunded to the bank, 30 fees in cash.
    void enterReturn(PartnerDocForm* f)
    {
        fillHeader(f);
        addLine(f, "螺丝", "10", "20");
        addLine(f, "螺母", "2", "9");
        f->txtsfje->setText("150");
        addFees(f, {{"运费", "支出", "30"}});
    }
};
}  // namespace

TEST_F(ReturnTest, SavedFromItsRegisterReopenedUnchangedEditedAndDeleted)
{
    const QString start = balances();
    auto* reg = FormRegistry::show<frmjxcgl_cgthgl>(false);
    TestSupport::onDialog<frmjxcgl_cgthd>([this](frmjxcgl_cgthd* f) {
        EXPECT_EQ(f->windowTitle(), "采购退货单");
        EXPECT_EQ(f->txtdjh->text(), "CGTH-2026-1216-00001");
        EXPECT_EQ(f->cboyhzh->currentText(), "现金");
        enterReturn(f);
        EXPECT_EQ(f->txthjje->text(), "218.0000");
        EXPECT_EQ(f->txtqkje->text(), "68.0000");
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    });
    reg->cmdxz->click();
    EXPECT_EQ(TestSupport::column(reg->VSFlexGrid1, "djh"), QStringList{"CGTH-2026-1216-00001"});
    const qint64 id = qint64(num("SELECT id FROM cgb WHERE djlx = 1"));

    // Out of stock at the return price: (15 × 20 − 200) / 10 and (8 × 10 − 18) / 8.
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 10);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 10);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 10);
    EXPECT_DOUBLE_EQ(pjjj(m_g2), 7.75);
    EXPECT_DOUBLE_EQ(qkje(m_gys), 1000 - 68);
    EXPECT_DOUBLE_EQ(yhye(m_bank), 10000 + 150);
    EXPECT_DOUBLE_EQ(yhye(m_cash), -30);
    EXPECT_EQ(count("fkb", "sys=1 AND fkje=-150 AND bz='采购退货现款结算'"), 1);
    EXPECT_EQ(count("fkb_mx", "cgbid=? AND hxje=-150 AND wfje=-218", {id}), 1);
    EXPECT_EQ(count("qtszb", "sys=1 AND hjje=-30 AND bz='采购退货附加费用'"), 1);
    EXPECT_EQ(count("spxxb_jg", "zjjj > 0"), 0);  // no latest price from a return

    // Reopened with its discount, saved unchanged: nothing moves.
    ASSERT_TRUE(m_db->exec("UPDATE cgb SET yhhje = 200, qkje = 50 WHERE id = ?", {id}));
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET qkje = qkje + 18 WHERE id = ?", {m_gys}));
    const QString saved = balances();
    reg->VSFlexGrid1->Select(1, 0);
    TestSupport::onDialog<frmjxcgl_cgthd>([](frmjxcgl_cgthd* f) {
        EXPECT_EQ(f->txtyhhje->text(), "200.0000");
        EXPECT_EQ(f->txtqkje->text(), "50.0000");
        EXPECT_EQ(f->txtfjfy->text(), "30.0000");
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    });
    reg->cmdxg->click();
    EXPECT_EQ(balances(), saved);

    // Edited: fewer screws back.
    reg->VSFlexGrid1->Select(1, 0);
    TestSupport::onDialog<frmjxcgl_cgthd>([this](frmjxcgl_cgthd* f) {
        changeQty(f, 1, "5");
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    });
    reg->cmdxg->click();
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 15);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 15);
    EXPECT_DOUBLE_EQ(qkje(m_gys), 1000 - (118 - 150));

    reg->VSFlexGrid1->Select(1, 0);
    MsgBox::pushAnswer(MsgBox::Yes);
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "删除成功!");
    EXPECT_EQ(balances(), start);
}

TEST_F(ReturnTest, ClearingItsDebtMovesCashAndSupplierAndLocksIt)
{
    frmjxcgl_cgthd f;
    f.Editbz = "Add";
    f.Form_Load();
    enterReturn(&f);
    f.cmdbc->click();
    const qint64 id = f.docId;
    ASSERT_GT(id, 0);

    frmjxcgl_cgthd g;
    g.Editbz = "Edit";
    g.docId = id;
    g.Form_Load();
    MsgBox::pushAnswer(MsgBox::Ok);
    const double cash = yhye(m_cash), owed = qkje(m_gys);
    g.cmdqz->click();
    EXPECT_EQ(MsgBox::texts().value(MsgBox::texts().size() - 2), "确实要清算本单的欠款68元吗");
    EXPECT_EQ(MsgBox::lastText(), "清帐成功！");
    EXPECT_DOUBLE_EQ(yhye(m_cash), cash + 68);
    EXPECT_DOUBLE_EQ(qkje(m_gys), owed + 68);
    EXPECT_EQ(TestSupport::rows(*m_db, "SELECT sfje, qkje FROM cgb WHERE id=?", {id}), QStringList{"218|0"});
    EXPECT_EQ(count("fkb_mx", "cgbid=? AND hxje=-68 AND wfje=-68 AND yfje=-150", {id}), 1);
    EXPECT_EQ(count("fkb", "sys=0 AND fkje=-68 AND bz='采购退货清帐'"), 1);

    auto* reg = FormRegistry::show<frmjxcgl_cgthgl>(false);
    reg->VSFlexGrid1->Select(1, 0);
    MsgBox::pushAnswer(MsgBox::Yes);
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "此单已开始付款，无法删除！");
    EXPECT_EQ(count("cgb"), 1);
}

TEST_F(ReturnTest, RefusalsInTheirOrder)
{
    frmjxcgl_cgthd f;
    f.Editbz = "Add";
    f.Form_Load();
    f.show();
    const QString start = balances();
    auto refused = [&](const QString& text) {
        f.cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), text);
        EXPECT_EQ(balances(), start);
    };
    refused("请选择供应商！");
    pickSupplier(&f);
    refused("无退货明细，无法保存!");
    addLine(&f, "螺丝", "1", "20");
    f.txtdjh->setText(" ");
    refused("单据号不能为空!");
    EXPECT_EQ(f.txtdjh->text(), "CGTH-2026-1216-00001");
    refused("经办人不能为空！");
    choose(f.cbojbr, "张三");
    refused("请选择退货仓库");
    choose(f.cbockmc, "一号库");
    f.txtsfje->setText("-");
    refused("请正确填写金额");
    f.txtsfje->setText("0");
    f.cboyhzh->setCurrentIndex(-1);
    refused("请选择付款账户");
    choose(f.cboyhzh, "工商银行");
    ASSERT_TRUE(m_db->exec("UPDATE ckglb SET id = 99 WHERE id = ?", {m_ckA}));
    refused("该仓库已经删除！");
    ASSERT_TRUE(m_db->exec("UPDATE ckglb SET id = ? WHERE id = 99", {m_ckA}));
    insert("INSERT INTO cgb (djh, autodjh, djlx, dwid) VALUES ('CGRK-7', 'CGRK-7', 0, ?)", {m_gys});
    f.txtdjh->setText("CGRK-7");  // a receipt's number
    refused("已存在该单据号,请更换!");
}

TEST_F(ReturnTest, AFailureInTheMiddleOfTheSaveLeavesTheDatabaseAsItWas)
{
    const QString start = balances();
    ASSERT_TRUE(TestSupport::failingTrigger(*m_db, "fail_fkb", "BEFORE INSERT", "fkb", "disk"));
    frmjxcgl_cgthd f;
    f.Editbz = "Add";
    f.Form_Load();
    enterReturn(&f);
    f.cmdbc->click();
    EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), DbFailure::kFailed, "disk"));
    EXPECT_TRUE(f.cmdbc->isEnabled());
    EXPECT_EQ(balances(), start);
    EXPECT_EQ(count("cgb"), 0);
}

TEST_F(ReturnTest, PrintsWithTheSuppliersContactAndItsSignature)
{
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET dwdz='上海路1号', lxr='王经理' WHERE id=?", {m_gys}));
    frmjxcgl_cgthd f;
    f.Editbz = "Add";
    f.Form_Load();
    enterReturn(&f);
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath("th.pdf");
    TestSupport::onDialog<ReportPreview>([pdf](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
    f.cmddy->click();
    auto text = [&](const char* obj) {
        return m_db->scalar("SELECT obj_name FROM reportset WHERE frmname='frmjxcgl_cgthd' AND obj=?", {obj})
            .toString();
    };
    EXPECT_EQ(text("PageHeader_field1"), "供应商:华东供应商");
    EXPECT_EQ(text("PageHeader_field4"), "供应商地址:上海路1号  联系人:王经理");
    EXPECT_EQ(text("PageFooter_field3"), "退货单位(签字)");
    const QStringList pages = PdfText::pages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("采购退货单"));
    EXPECT_TRUE(pages[0].contains(QRegularExpression("\\b1\\s*/\\s*1\\b")));
}
