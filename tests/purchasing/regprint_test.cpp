// Printing and exporting a purchase register: the rows it shows, headed by its period.
#include <QDateEdit>
#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>

#include "core/context.h"
#include "platform/filedialog.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "purchasing/cgregisters.h"
#include "regfixture.h"
#include "support/pdftext.h"
#include "support/xlsxread.h"

class RegisterPrintTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    }
    void TearDown() override
    {
        Printers::clearTestPrinters();
        RegisterTest::TearDown();
    }
    // Prints through the preview into a PDF and returns its pages' text.
    QStringList print(DocRegister* r)
    {
        const QString pdf = qEnvironmentVariable("KEEP_PDF", m_tmp.filePath("register.pdf"));
        QFile::remove(pdf);
        onDialog<ReportPreview>([pdf](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
        r->cmddy->click();
        return PdfText::pages(pdf);
    }
    QString text(const QString& form, const QString& obj)
    {
        return rows("SELECT obj_name FROM reportset WHERE frmname = ? AND obj = ?", {form, obj}).value(0);
    }
    QTemporaryDir m_tmp;
};

TEST_F(RegisterPrintTest, PrintsTheShownRowsUnderThePeriod)
{
    receipt(QDate(2024, 3, 15), {{m_pen, 2, 617.25}});
    receipt(QDate(2024, 4, 1), {{m_pen, 1, 1}});
    lc::czyXm = QStringLiteral("李会计");
    auto* r = openRegister<frmjxcgl_cgrkgl>();
    QStringList pages = print(r);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("采购入库管理"));
    EXPECT_TRUE(pages[0].contains("日期：三月"));
    EXPECT_TRUE(pages[0].contains("华东供应商"));
    EXPECT_TRUE(pages[0].contains("1,234.50"));
    EXPECT_TRUE(pages[0].contains("制单人：李会计"));
    EXPECT_EQ(text("frmjxcgl_cgrkgl", "PageFooter_field3"), "收货单位(签字)");

    r->optqz->click();
    r->dtpqsrq->setDate(QDate(2024, 3, 1));
    r->dtpjzrq->setDate(QDate(2024, 4, 30));
    pages = print(r);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("日期：2024-03-01至2024-04-30"));
    EXPECT_EQ(text("frmjxcgl_cgrkgl", "PageHeader_field6"), "日期：2024-03-01至2024-04-30");

    // The return register has its own rows; an empty grid prints nothing and writes nothing.
    auto* t = openRegister<frmjxcgl_cgthgl>();
    Modal::clearLog();
    t->cmddy->click();
    EXPECT_TRUE(Modal::log().isEmpty());
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(text("frmjxcgl_cgthgl", "PageFooter_field1"), "制单人：");

    Printers::setTestPrinters({}, QString());
    r->cmddy->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"您还没有安装打印机！！"});
}

TEST_F(RegisterPrintTest, ExportWritesTheShownColumns)
{
    receipt(QDate(2024, 3, 15), {{m_pen, 2, 617.25}});
    auto* r = openRegister<frmjxcgl_cgrkgl>();
    const QString file = QDir(m_tmp.path()).filePath("cgrk.xlsx");
    FileDialog::setNextFileName(file);
    MsgBox::pushAnswer(MsgBox::No);  // not opened afterwards
    r->cmddc->click();
    const TestSupport::SheetCells s = TestSupport::readXlsx(file);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.text.value("A1"), "序号");
    EXPECT_EQ(s.text.value("B1"), "单据编号");  // the hidden id and system number are left out
    EXPECT_EQ(s.text.value("C1"), "业务日期");
    EXPECT_EQ(s.text.value("D2"), "华东供应商");
    // Dates and amounts go as a spreadsheet's own dates and numbers, shown as the register shows them.
    EXPECT_TRUE(s.number.value("C2"));
    EXPECT_EQ(s.text.value("C2"), "45366");
    EXPECT_EQ(s.format.value("C2"), "yyyy-mm-dd");
    const QString amount = s.text.key("1234.5");
    ASSERT_FALSE(amount.isEmpty());
    EXPECT_TRUE(s.number.value(amount));
    EXPECT_EQ(s.format.value(amount), "#,##0.00");
}
