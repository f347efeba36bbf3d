// Printing and exporting an opening register: the grid as shown, through the generic grid report and a workbook.
#include <QDir>
#include <QTemporaryDir>

#include "core/context.h"
#include "openingfixture.h"
#include "platform/filedialog.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "support/pdftext.h"
#include "support/xlsxread.h"

class OpeningPrintTest : public OpeningTest {
protected:
    void SetUp() override
    {
        OpeningTest::SetUp();
        Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
        exec("INSERT INTO qckcb (ckid, spid, qcsl, qcdj, qcje) VALUES (?, ?, 1234.5, 3, 3703.5)", {m_ckA, m_bolt});
    }
    void TearDown() override
    {
        Printers::clearTestPrinters();
        OpeningTest::TearDown();
    }
};

TEST_F(OpeningPrintTest, TheStockRegisterPrintsAndExportsWhatItShows)
{
    lc::czyXm = QStringLiteral("张会计");
    startUseElsewhere();
    lc::qybz = 1;  // printing and export stay once the system is in use
    auto* reg = openList<frmjbxx_qcxx_qckc>();
    EXPECT_FALSE(reg->cmdxz->isEnabled());
    EXPECT_EQ(column(reg->VSFlexGrid1, "qcsl"), QStringList{"1,234.50"});
    EXPECT_EQ(column(reg->VSFlexGrid1, "qchj"), QStringList{"3,703.5000"});

    QTemporaryDir tmp;
    const QString pdf = tmp.filePath("qckc.pdf");
    Modal::push([&pdf](QDialog* d) {
        auto* pv = qobject_cast<ReportPreview*>(d);
        ASSERT_TRUE(pv);
        ASSERT_TRUE(pv->report()->exportPdf(pdf));
    });
    reg->cmddy->click();
    const QStringList pages = PdfText::pages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("期初库存"));
    EXPECT_TRUE(pages[0].contains("螺栓"));
    EXPECT_TRUE(pages[0].contains("3,703.5000")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("制单人：张会计"));

    const QString file = QDir(dir()).filePath("qckc.xlsx");
    FileDialog::setNextFileName(file);
    MsgBox::pushAnswer(MsgBox::No);
    reg->cmddc->click();
    const TestSupport::SheetCells s = TestSupport::readXlsx(file);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.text.value("A1"), "序号");
    EXPECT_EQ(s.text.value("B1"), "所在仓库");  // the id columns are left out
    EXPECT_EQ(s.text.value("B2"), "一号库");
}

TEST_F(OpeningPrintTest, AnEmptyRegisterPrintsNothingAndNoPrinterIsSaid)
{
    auto* reg = openList<frmjbxx_qcxx_qcyfk>();
    reg->cmddy->click();
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    auto* stock = openList<frmjbxx_qcxx_qckc>();
    Printers::setTestPrinters({}, QString());
    stock->cmddy->click();
    EXPECT_EQ(MsgBox::lastText(), "您还没有安装打印机！！");
    EXPECT_TRUE(Modal::log().isEmpty());
}
