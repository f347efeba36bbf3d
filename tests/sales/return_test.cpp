// The sales return as the clerk works it from its register: goods taken back with a refund and fees, reopened and
// saved unchanged, changed, its debt cleared, printed and deleted, each time with stock, average cost, customer,
// account and cash checked; the refusals of its save in their order; a failure inside.
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "deliveryfixture.h"
#include "picks/frmxz_gys.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "sales/frmjxcgl_xsthd.h"
#include "sales/sales.h"
#include "sales/xsregisters.h"
#include "support/formdriver.h"
#include "support/pdftext.h"

using namespace TestSupport;

namespace {
class SalesReturnTest : public DeliveryFormTest {
protected:
    void SetUp() override
    {
        DeliveryFormTest::SetUp();
        Sales::registerForms();
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        Printers::clearTestPrinters();
        DeliveryFormTest::TearDown();
    }
    // 3 × 4 of screws and 2 × 3 of nuts back from the customer into warehouse A, 10 refunded from the bank, 5 fees
    // in cash.
    void enterReturn(PartnerDocForm* f)
    {
        pickPartner(f, QStringLiteral("华南"));
        choose(f->cbockmc, QStringLiteral("一号库"));
        choose(f->cbojbr, QStringLiteral("张三"));
        choose(f->cboyhzh, QStringLiteral("工商银行"));
        addLine(f, "螺丝", "3", "4");
        addLine(f, "螺母", "2", "3");
        f->txtsfje->setText("10");
        addFees(f, {{"运费", "支出", "5"}});
    }
    qint64 saveReturn()
    {
        frmjxcgl_xsthd f;
        f.Editbz = "Add";
        f.Form_Load();
        enterReturn(&f);
        f.cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        return f.xsbid;
    }
};
}  // namespace

TEST_F(SalesReturnTest, SavedFromItsRegisterReopenedUnchangedEditedAndDeleted)
{
    const QString start = balances();
    const double bank = yhye(m_bank), cash = yhye(m_cash);
    auto* reg = FormRegistry::show<frmjxcgl_xsthgl>(false);
    onDialog<frmjxcgl_xsthd>([this](frmjxcgl_xsthd* f) {
        EXPECT_EQ(f->windowTitle(), "销售退货单");
        EXPECT_EQ(f->txtdjh->text(), "XSTH-2026-1216-00001");
        EXPECT_EQ(f->cboyhzh->currentText(), "现金");
        enterReturn(f);
        EXPECT_EQ(f->txthjje->text(), "18.0000");
        EXPECT_EQ(f->txtqkje->text(), "8.0000");
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    });
    reg->cmdxz->click();
    EXPECT_EQ(column(reg->VSFlexGrid1, "djh"), QStringList{"XSTH-2026-1216-00001"});
    const qint64 id = qint64(num("SELECT id FROM xsb WHERE djlx = 1"));

    // Back into warehouse A at the average cost, which stays.
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 63);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 103);
    EXPECT_DOUBLE_EQ(dqsl(m_g2), 12);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 2);
    EXPECT_DOUBLE_EQ(pjjj(m_g2), 1.5);
    // The customer is owed the rest of the refund: 50 − (18 − 10).
    EXPECT_DOUBLE_EQ(qkje(m_kh), 42);
    EXPECT_DOUBLE_EQ(yhye(m_bank), bank - 10);
    EXPECT_DOUBLE_EQ(yhye(m_cash), cash - 5);
    EXPECT_EQ(rows(*m_db, "SELECT djlx, hjje, yhhje, sfje, qkje, fjfy FROM xsb"), QStringList{"1|18|18|10|8|5"});
    EXPECT_EQ(rows(*m_db, "SELECT v.sys, v.bz, v.fkje, m.xsbid, m.hxje, m.wfje FROM skb v "
                          "JOIN skb_mx m ON m.skbid = v.id"),
              QStringList{QString("1|销售退货现款结算|-10|%1|-10|-18").arg(id)});
    EXPECT_EQ(count("qtszb", "sys=1 AND hjje=-5 AND bz='销售退货附加费用'"), 1);
    EXPECT_EQ(count("spxxb_jg", "zjsj > 0"), 0);  // no latest sale price from a return

    // Reopened with its discount, saved unchanged: nothing moves.
    ASSERT_TRUE(m_db->exec("UPDATE xsb SET yhhje = 16, qkje = 6 WHERE id = ?", {id}));
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET qkje = qkje + 2 WHERE id = ?", {m_kh}));
    const QString saved = balances();
    reg->VSFlexGrid1->Select(1, 0);
    onDialog<frmjxcgl_xsthd>([](frmjxcgl_xsthd* f) {
        EXPECT_EQ(f->txtyhhje->text(), "16.0000");
        EXPECT_EQ(f->txtqkje->text(), "6.0000");
        EXPECT_EQ(f->txtfjfy->text(), "5.0000");
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    });
    reg->cmdxg->click();
    EXPECT_EQ(balances(), saved);

    // Edited: one screw back instead of three, no discount.
    reg->VSFlexGrid1->Select(1, 0);
    onDialog<frmjxcgl_xsthd>([](frmjxcgl_xsthd* f) {
        changeQty(f, 1, "1");
        f->txtyhhje->setText(f->txthjje->text());
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    });
    reg->cmdxg->click();
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 61);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 101);
    EXPECT_DOUBLE_EQ(qkje(m_kh), 50 - (10 - 10));
    EXPECT_DOUBLE_EQ(yhye(m_bank), bank - 10);
    EXPECT_EQ(count("skb"), 1);
    EXPECT_EQ(count("qtszb"), 1);

    reg->VSFlexGrid1->Select(1, 0);
    MsgBox::pushAnswer(MsgBox::Yes);
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "删除成功!");
    EXPECT_EQ(balances(), start);
    EXPECT_DOUBLE_EQ(yhye(m_cash), cash);
}

TEST_F(SalesReturnTest, ClearingPaysTheRefundOutInCashAndLocksIt)
{
    const qint64 id = saveReturn();
    ASSERT_GT(id, 0);
    frmjxcgl_xsthd g;
    g.Editbz = "Edit";
    g.xsbid = id;
    g.Form_Load();
    MsgBox::pushAnswer(MsgBox::Ok);
    const double cash = yhye(m_cash), owed = qkje(m_kh);
    g.cmdqz->click();
    EXPECT_EQ(MsgBox::texts().value(MsgBox::texts().size() - 2), "确实要清算本单的欠款8元吗");
    EXPECT_EQ(MsgBox::lastText(), "清帐成功！");
    EXPECT_DOUBLE_EQ(yhye(m_cash), cash - 8);
    EXPECT_DOUBLE_EQ(qkje(m_kh), owed + 8);
    EXPECT_EQ(rows(*m_db, "SELECT sfje, qkje FROM xsb WHERE id=?", {id}), QStringList{"18|0"});
    EXPECT_EQ(rows(*m_db, "SELECT v.fkje, v.bz, m.hxje, m.wfje, m.yfje FROM skb v JOIN skb_mx m ON m.skbid = v.id "
                          "WHERE v.sys = 0"),
              QStringList{"-8|销售退货清帐|-8|-8|-10"});

    frmjxcgl_xsthd h;
    h.Editbz = "Edit";
    h.xsbid = id;
    h.Form_Load();
    EXPECT_EQ(h.lbltx->text(), "此单已开始收款，无法修改！");
    EXPECT_FALSE(h.cmdbc->isEnabled());

    auto* reg = FormRegistry::show<frmjxcgl_xsthgl>(false);
    reg->VSFlexGrid1->Select(1, 0);
    MsgBox::pushAnswer(MsgBox::Yes);
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "此单已开始收款，无法删除！");
    EXPECT_EQ(count("xsb"), 1);
}

TEST_F(SalesReturnTest, RefusalsInTheirOrder)
{
    frmjxcgl_xsthd f;
    f.Editbz = "Add";
    f.Form_Load();
    f.show();
    const QString start = balances();
    auto refused = [&](const QString& text) {
        f.cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), text);
        EXPECT_EQ(balances(), start);
    };
    refused("请选择客户！");
    pickPartner(&f, QStringLiteral("华南"));
    refused("无退货明细，无法保存!");
    addLine(&f, "螺丝", "1", "4");
    refused("经办人不能为空！");
    choose(f.cbojbr, QStringLiteral("张三"));
    refused("请选择退货仓库");
    choose(f.cbockmc, QStringLiteral("一号库"));
    refused("请正确填写金额");
    f.txtsfje->setText("0");
    f.cboyhzh->setCurrentIndex(-1);
    refused("请选择收款账户");
    choose(f.cboyhzh, QStringLiteral("工商银行"));
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET dwlx = 1 WHERE id = ?", {m_kh}));  // now a supplier
    refused("无该客户，请重新选择客户！");
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET dwlx = 2 WHERE id = ?", {m_kh}));
    pickPartner(&f, QStringLiteral("华南"));
    insert("INSERT INTO xsb (djh, autodjh, djlx, dwid) VALUES ('XSCK-7', 'XSCK-7', 0, ?)", {m_kh});
    f.txtdjh->setText("XSCK-7");  // a delivery's number
    refused("已存在该单据号,请更换!");
}

// The customer box after its pick dialog: the change that follows the dialog searches nothing, whatever the
// dialog's outcome. Closed without a choice, that is the user's next keystroke: no list, and the one after it
// lists the matches. A choice's own write is that change, so typing over it searches at once.
TEST_F(SalesReturnTest, TheKeyAfterACancelledPickDialogOpensNoList)
{
    const qint64 north = customer("华北客户");
    frmjxcgl_xsthd f;
    f.Editbz = "Add";
    f.Form_Load();
    f.show();
    FlexGrid* list = f.VSFlexGrid2;
    pickPartner(&f, QStringLiteral("华南"));
    onDialog<frmxz_kh>([](frmxz_kh* d) { d->cmdtc->click(); });
    f.cmddwmc->click();
    EXPECT_EQ(f.txtdwmc->text(), "华南客户");
    EXPECT_EQ(DocBits::tag(f.txtdwmc), QString::number(m_kh));
    EXPECT_EQ(listed(list), QStringList{"(hidden)"});
    enterBox(f.txtdwmc);
    QTest::keyClick(f.txtdwmc, Qt::Key_K);
    EXPECT_EQ(f.txtdwmc->text(), "k");
    EXPECT_EQ(listed(list), QStringList{"(hidden)"});
    QTest::keyClick(f.txtdwmc, Qt::Key_H);
    EXPECT_EQ(listed(list), (QStringList{"零散客户", "华南客户", "华北客户"}));
    EXPECT_EQ(DocBits::tag(f.txtdwmc), QString::number(m_kh));  // typing alone never sets the id

    onDialog<frmxz_kh>([](frmxz_kh* d) {
        d->VSFlexGrid1->Select(int(column(d->VSFlexGrid1, "dwmc").indexOf("华北客户")) + 1, 1);
        d->cmdxz->click();
    });
    f.cmddwmc->click();
    EXPECT_EQ(f.txtdwmc->text(), "华北客户");
    EXPECT_EQ(DocBits::tag(f.txtdwmc), QString::number(north));
    EXPECT_EQ(listed(list), QStringList{"(hidden)"});
    enterBox(f.txtdwmc);
    QTest::keyClick(f.txtdwmc, Qt::Key_K);
    EXPECT_EQ(listed(list), (QStringList{"零散客户", "华南客户", "华北客户"}));
}

TEST_F(SalesReturnTest, AFailureInTheMiddleOfTheSaveLeavesTheDatabaseAsItWas)
{
    const QString start = balances();
    ASSERT_TRUE(failingTrigger(*m_db, "fail_skb", "BEFORE INSERT", "skb", "disk"));
    frmjxcgl_xsthd f;
    f.Editbz = "Add";
    f.Form_Load();
    enterReturn(&f);
    f.cmdbc->click();
    EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), DbFailure::kFailed, "disk"));
    EXPECT_TRUE(f.cmdbc->isEnabled());
    EXPECT_EQ(balances(), start);
    EXPECT_EQ(count("xsb"), 0);
}

TEST_F(SalesReturnTest, PrintsWithTheCustomersContactAndItsSignature)
{
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET dwdz='广州路2号', lxr='李经理' WHERE id=?", {m_kh}));
    frmjxcgl_xsthd f;
    f.Editbz = "Add";
    f.Form_Load();
    enterReturn(&f);
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath("th.pdf");
    onDialog<ReportPreview>([pdf](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
    f.cmddy->click();
    auto text = [&](const char* obj) {
        return m_db->scalar("SELECT obj_name FROM reportset WHERE frmname='frmjxcgl_xsthd' AND obj=?", {obj})
            .toString();
    };
    EXPECT_EQ(text("PageHeader_field1"), "客户:华南客户");
    EXPECT_EQ(text("PageHeader_field4"), "客户地址:广州路2号  联系人:李经理");
    EXPECT_EQ(text("PageFooter_field3"), "退货单位(签字)");
    const QStringList pages = PdfText::pages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("销售退货单"));
}
