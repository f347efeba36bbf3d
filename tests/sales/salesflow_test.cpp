// The sales road from the delivery register: a new delivery with lines, fees and money received, the register
// showing it, the search finding it, the printouts, the delete with every balance back, and the refusals.
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/rights.h"
#include "core/context.h"
#include "deliveryfixture.h"
#include "platform/formregistry.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "sales/sales.h"
#include "sales/xsregisters.h"
#include "support/pdftext.h"

using namespace TestSupport;

namespace {
class SalesFlowTest : public DeliveryFormTest {
protected:
    void SetUp() override
    {
        DeliveryFormTest::SetUp();
        Sales::registerForms();
        Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        Printers::clearTestPrinters();
        DeliveryFormTest::TearDown();
    }
    QStringList print(const std::function<void()>& click)
    {
        const QString pdf = m_tmp.filePath("out.pdf");
        QFile::remove(pdf);
        onDialog<ReportPreview>([pdf](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
        click();
        return PdfText::pages(pdf);
    }
    QTemporaryDir m_tmp;
};
}  // namespace

TEST_F(SalesFlowTest, RegisterNewDeliverySearchPrintAndDeleteWithEveryBalanceBack)
{
    insert("UPDATE wldwb SET dwdz = '广州', lxr = '王五' WHERE id = ?", {m_kh});
    const QString before = balances();
    auto* r = FormRegistry::show<frmjxcgl_xsckgl>(false);
    EXPECT_EQ(r->windowTitle(), "销售出库管理");
    EXPECT_EQ(r->cmdxz->text(), "新增销售单(&A)");
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 1);

    QStringList slip;
    onDialog<frmjxcgl_xsckd>([&](frmjxcgl_xsckd* f) {
        fillHeader(f);
        addLine(f, "螺丝", "10", "4");
        addLine(f, "螺母", "5", "6");
        f->txtsfje->setText("30");
        addFees(f, {{"运费", "支出", "12"}});
        slip = print([f] { f->cmddy->click(); });
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    });
    r->cmdxz->click();
    ASSERT_EQ(slip.size(), 1);
    EXPECT_TRUE(slip[0].contains("销售出库单"));
    EXPECT_TRUE(slip[0].contains("客户:华南客户"));
    EXPECT_TRUE(slip[0].contains("客户地址:广州"));
    EXPECT_TRUE(slip[0].contains("螺母"));
    ASSERT_NE(balances(), before);
    EXPECT_EQ(column(r->VSFlexGrid1, "djh"), QStringList{"XSCK-2026-1216-00001"});
    EXPECT_EQ(column(r->VSFlexGrid1, "dwmc"), QStringList{"华南客户"});
    EXPECT_EQ(column(r->VSFlexGrid1, "qkje"), QStringList{"40.0000"});

    onDialog<QDialog>([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "销售查询");
        d->findChild<QLineEdit*>("txtgjz")->setText("nothing like it");
        d->findChild<QPushButton*>("cmdcx")->click();
        EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
        d->findChild<QLineEdit*>("txtgjz")->setText("华南");
        d->findChild<QPushButton*>("cmdcx")->click();
        EXPECT_EQ(r->VSFlexGrid1->Rows(), 2);
        d->findChild<QPushButton*>("cmdtc")->click();
    });
    r->cmdcz->click();

    const QStringList list = print([r] { r->cmddy->click(); });
    ASSERT_EQ(list.size(), 1);
    EXPECT_TRUE(list[0].contains("销售出库管理"));
    EXPECT_TRUE(list[0].contains("日期：十二月"));
    EXPECT_TRUE(list[0].contains("XSCK-2026-1216-00001"));

    // Opened from the register and saved unchanged: nothing moves.
    const QString saved = balances();
    r->VSFlexGrid1->Select(1, 1);
    onDialog<frmjxcgl_xsckd>([](frmjxcgl_xsckd* f) {
        EXPECT_EQ(f->VSFlexGrid1->Rows(), 3);
        f->cmdbc->click();
    });
    emit r->VSFlexGrid1->DblClick();
    EXPECT_EQ(balances(), saved);

    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该销售记录吗？", "删除成功!"}));
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("xsb_mx"), 0);
    EXPECT_EQ(count("skb"), 0);
    EXPECT_EQ(count("qtszb"), 0);
}

TEST_F(SalesFlowTest, RegisterDeletesAreRefusedWhenReceivedByHandInAnArchiveOrWithoutTheRight)
{
    const qint64 id = saveNew([&](frmjxcgl_xsckd* f) { addLine(f, "螺丝", "10", "4"); });
    const qint64 sk = insert(
        "INSERT INTO skb (djh, autodjh, ywrq, dwid, yhzhid, fkje, sys) VALUES ('SK-1', 'SK-1', '2026-12-16', ?, ?, "
        "5, 0)",
        {m_kh, m_bank});
    insert("INSERT INTO skb_mx (skbid, xsbid, hxje) VALUES (?, ?, 5)", {sk, id});
    const QString stored = balances();
    auto* r = FormRegistry::show<frmjxcgl_xsckgl>(false);
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 2);
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "此单已开始收款，无法删除！");
    EXPECT_EQ(balances(), stored);

    insert("DELETE FROM skb_mx");
    insert("DELETE FROM skb");
    MsgBox::clearLog();
    lc::dqndbz = 0;
    r->cmdsc->click();
    lc::dqndbz = 1;
    setRight(Rights::SalesEdit, false);
    r->cmdsc->click();
    setRight(Rights::SalesEdit, true);
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(count("xsb"), 1);
}

TEST_F(SalesFlowTest, ReturnRegisterDeletesAStoredReturn)
{
    Document d = document(kSalesReturn, header(m_kh, m_ckA, m_bank, m_jbr, lc::dlrq), {{m_g1, 2, 4}}, 3);
    const QString before = balances();
    ASSERT_TRUE(save(kSalesReturn, d, SaveMode::Add).ok());
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 102);
    EXPECT_DOUBLE_EQ(qkje(m_kh), 45);
    auto* r = FormRegistry::show<frmjxcgl_xsthgl>(false);
    EXPECT_EQ(r->windowTitle(), "销售退货管理");
    ASSERT_EQ(column(r->VSFlexGrid1, "djh"), QStringList{d.head.djh});
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该退货记录吗？", "删除成功!"}));
    EXPECT_EQ(balances(), before);
}
