// Page settings per report (table Report) and the preview toolbar in Chinese.
#include <gtest/gtest.h>

#include "core/db.h"
#include "platform/report.h"
#include "printing/rpttoolbar.h"
#include "support/fixture.h"

class PageSettingsTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        loginAsAdmin();
    }
};

TEST_F(PageSettingsTest, ShippedRowsLoadAndSave)
{
    ActiveReport r;
    ReportPage_Load(r, "rpt_jbxx");
    const ReportPageShown shown{r.PageSettings, r.Printer};
    EXPECT_EQ(r.PageSettings.TopMargin, 720);
    EXPECT_EQ(r.PageSettings.RightMargin, 720);
    EXPECT_EQ(r.Printer.PaperSize, 9);
    EXPECT_EQ(r.Printer.Orientation, 1);
    EXPECT_TRUE(ExecSQL("select * from Report where frmName = 'rpt_spczd'")->recordCount() == 1);

    r.PageSettings.LeftMargin = 1000.5f;
    r.Printer.PaperSize = 11;
    r.Printer.Orientation = 2;
    ASSERT_TRUE(ReportPage_Save(r, "rpt_jbxx", shown));
    ActiveReport again;
    ReportPage_Load(again, "rpt_jbxx");
    EXPECT_FLOAT_EQ(again.PageSettings.LeftMargin, 1000.5f);
    EXPECT_EQ(again.Printer.PaperSize, 11);
    EXPECT_EQ(again.Printer.Orientation, 2);
}

// A designer with a second row of settings reads them from the first row added and saves them there, so that what
// was saved is what the next printout reads on both engines (on the server a row written moves behind the others).
TEST_F(PageSettingsTest, ASecondRowIsNeitherReadNorWritten)
{
    ExecSQL(
        "insert into Report (frmName, TopMargin, LeftMargin, BottomMargin, RightMargin, PaperSize, Orientation) "
        "values ('rpt_jbxx', 100, 100, 100, 100, 8, 1)");
    ASSERT_TRUE(ExecSQL_Ok());
    for (const short paper : {11, 13}) {
        ActiveReport r;
        ReportPage_Load(r, "rpt_jbxx");
        EXPECT_EQ(r.PageSettings.TopMargin, 720);
        const ReportPageShown shown{r.PageSettings, r.Printer};
        r.Printer.PaperSize = paper;
        ASSERT_TRUE(ReportPage_Save(r, "rpt_jbxx", shown));
        ActiveReport again;
        ReportPage_Load(again, "rpt_jbxx");
        EXPECT_EQ(again.Printer.PaperSize, paper);
    }
    EXPECT_EQ(ExecSQL("select PaperSize from Report where frmName = 'rpt_jbxx' and TopMargin = 100")->integer(0), 8);
}

TEST_F(PageSettingsTest, EmptyColumnsAndMissingRowKeepTheReportsOwn)
{
    ExecSQL(
        "update Report set TopMargin = null, LeftMargin = null, BottomMargin = null, RightMargin = null, "
        "PaperSize = 11, Orientation = null where frmName = 'rpt_jbxx'");
    ASSERT_TRUE(ExecSQL_Ok());
    ActiveReport r;
    ReportPage_Load(r, "rpt_jbxx");
    EXPECT_EQ(r.PageSettings.TopMargin, 1440);
    EXPECT_EQ(r.PageSettings.LeftMargin, 1440);
    EXPECT_EQ(r.Printer.PaperSize, 11);
    EXPECT_EQ(r.Printer.Orientation, 1);

    ExecSQL("delete from Report where frmName = 'rpt_jbxx'");
    ActiveReport none;
    ReportPage_Load(none, "rpt_jbxx");
    EXPECT_EQ(none.PageSettings.BottomMargin, 1440);
    const ReportPageShown shown{none.PageSettings, none.Printer};
    none.Printer.PaperSize = 8;
    EXPECT_FALSE(ReportPage_Save(none, "rpt_jbxx", shown));
    EXPECT_EQ(ExecSQL("select * from Report where frmName = 'rpt_jbxx'")->recordCount(), 0);
}

TEST_F(PageSettingsTest, ToolbarInChinese)
{
    ActiveReport r;
    Rpt_Toolbar(r);
    EXPECT_TRUE(r.ToolbarVisible);
    EXPECT_TRUE(r.Toolbar.DisplayToolTips);
    const struct {
        int pos;
        const char* caption;
        const char* tip;
    } expected[] = {{0, "目录", "目录"},      {2, "打印...", "打印报表"}, {11, "缩小", "预览缩小"},
                    {12, "放大", "预览放大"}, {16, "下一页", "下一页"},   {20, "前进", "前进"}};
    for (const auto& e : expected) {
        EXPECT_EQ(r.Toolbar.Tools(e.pos).Caption, QString::fromUtf8(e.caption));
        EXPECT_EQ(r.Toolbar.Tools(e.pos).Tooltip, QString::fromUtf8(e.tip));
    }
}
