// Printing a list: the grid as shown through the generic grid report, read back from its PDF.
#include <QTemporaryDir>

#include "core/context.h"
#include "listfixture.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "support/pdftext.h"

class ListPrintTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    }
    void TearDown() override
    {
        Printers::clearTestPrinters();
        ListTest::TearDown();
    }
    QString footer(const QString& form)
    {
        const QStringList r =
            rows("SELECT obj_name FROM reportset WHERE frmname = ? AND obj = 'PageFooter_field1'", {form});
        return r.value(0);
    }
};

TEST_F(ListPrintTest, PrintsTheRowsShownWithTheOperatorAsMaker)
{
    exec("INSERT INTO ckglb (ckbh, ckmc, sfmr) VALUES ('CK0001', '北京仓库', 1), ('CK0002', '上海仓库', 0)");
    lc::czyXm = QStringLiteral("张会计");
    auto* ck = openList<frmjbxx_ckgl>();
    ck->fill("SELECT * FROM ckglb WHERE ckbh = ?", {"CK0002"});  // a search result prints as shown
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath("ck.pdf");
    Modal::push([&pdf](QDialog* d) {
        auto* pv = qobject_cast<ReportPreview*>(d);
        ASSERT_TRUE(pv);
        ASSERT_TRUE(pv->report()->exportPdf(pdf));
    });
    ck->cmddy->click();
    const QStringList pages = PdfText::pages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("仓库信息"));
    EXPECT_TRUE(pages[0].contains("上海仓库"));
    EXPECT_FALSE(pages[0].contains("北京仓库"));
    EXPECT_TRUE(pages[0].contains("制单人：张会计"));
    EXPECT_EQ(footer("frmjbxx_ckgl"), "制单人：张会计");
    EXPECT_EQ(footer("frmjbxx_yggl"), "制单人：");  // other lists' texts are left alone
}

TEST_F(ListPrintTest, NothingToPrintOrNoPrinter)
{
    auto* fy = openList<frmjbxx_qtgl_fjfy>();
    Printers::setTestPrinters({}, QString());
    fy->cmddy->click();  // the empty list comes first: no message at all
    EXPECT_TRUE(MsgBox::texts().isEmpty());

    exec("INSERT INTO fz_fyb (fymc) VALUES ('运费')");
    fy->cmdsx->click();
    fy->cmddy->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"您还没有安装打印机！"});
    EXPECT_TRUE(Modal::log().isEmpty());
    EXPECT_EQ(footer("frmjbxx_qtgl_fjfy"), "制单人：");
}

// The six lists of base data write the second header rule's text under its small p, "PageHeader_prtline2"; a row
// named "PageHeader_Prtline2" keeps what it holds.
TEST_F(ListPrintTest, TheSecondHeaderRuleIsNamedWithASmallP)
{
    exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '北京仓库')");
    exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0001', '张三')");
    exec("INSERT INTO fz_dwb (dwmc) VALUES ('个')");
    exec("INSERT INTO fz_fyb (fymc) VALUES ('运费')");
    exec("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('盘盈入库', 0)");
    const std::pair<BaseList*, const char*> lists[] = {{openList<frmjbxx_ckgl>(), "frmjbxx_ckgl"},
                                                       {openList<frmjbxx_yggl>(), "frmjbxx_yggl"},
                                                       {openList<frmjbxx_qtgl_spdw>(), "frmjbxx_qtgl_spdw"},
                                                       {openList<frmjbxx_qtgl_fjfy>(), "frmjbxx_qtgl_fjfy"},
                                                       {openList<frmjbxx_qtgl_crklx>(), "frmjbxx_qtgl_crklx"},
                                                       {openList<frmjbxx_qtgl_yhzhgl>(), "frmjbxx_qtgl_yhzhgl"}};
    const auto rule = [](const QString& form, const char* obj) {
        RecordsetPtr rs = ExecSQL("SELECT obj_name FROM reportset WHERE frmname = ? AND obj = ?", {form, obj});
        return rs && !rs->eof() ? rs->str(0) : QStringLiteral("<none>");
    };
    for (const auto& [list, form] : lists) {
        SCOPED_TRACE(form);
        exec("UPDATE reportset SET obj_name = '线二' WHERE frmname = ? AND obj = 'PageHeader_Prtline2'", {form});
        Modal::push([](QDialog*) {});
        list->cmddy->click();
        EXPECT_EQ(rule(form, "PageHeader_Prtline2"), QStringLiteral("线二"));
        exec("UPDATE reportset SET obj = 'PageHeader_prtline2' WHERE frmname = ? AND obj = 'PageHeader_Prtline2'",
             {form});
        Modal::push([](QDialog*) {});
        list->cmddy->click();
        EXPECT_EQ(rule(form, "PageHeader_prtline2"), QStringLiteral("页头_线2"));
    }
    EXPECT_EQ(Modal::log().size(), 12);
}
