// The print layout a folder ships for a form: the nineteen template rows under its name, its title, and the
// head texts its mask prints.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/grid.h"
#include "core/db.h"
#include "platform/flexgrid.h"
#include "printfixture.h"
#include "printing/rpt_jbxx.h"
#include "support/pdftext.h"

class ShippedLayoutTest : public PrintTest {};

TEST_F(ShippedLayoutTest, TemplateRowsPerForm)
{
    // Forms of the tests' own: the folders ship rows for the real ones.
    EXPECT_EQ(ExecSQL("select count(*) as n from reportset where frmname like 'frmtest%'")->integer("n"), 0);
    addForm("frmtest_list", QStringLiteral("仓库列表"), "000001");
    addForm("frmtest_doc", QStringLiteral("采购入库单"), "101101");
    RecordsetPtr rs = ExecSQL("select * from reportset where frmname = 'frmtest_doc' order by id");
    QStringList objs, shown;
    for (; !rs->eof(); rs->moveNext()) {
        objs << rs->str("obj");
        if (rs->integer("visble")) shown << rs->str("obj");
    }
    EXPECT_EQ(objs, QStringList({"PageHeader_bt", "PageHeader_field1", "PageHeader_field2", "PageHeader_field3",
                                 "PageHeader_field4", "PageHeader_field5", "PageHeader_field6", "PageHeader_Prtline1",
                                 "PageHeader_GridHade", "PageHeader_Prtline2", "Detail_Grid", "Detail_GridLine",
                                 "PageFooter_prtline1", "PageFooter_xiaoji", "PageFooter_prtline2", "PageFooter_field1",
                                 "PageFooter_field2", "PageFooter_field3", "PageFooter_field4"}));
    EXPECT_FALSE(shown.contains("PageHeader_field2"));
    EXPECT_FALSE(shown.contains("PageHeader_field5"));
    EXPECT_TRUE(shown.contains("PageHeader_field4"));
    EXPECT_EQ(reportsetText("frmtest_doc", "PageHeader_bt"), QStringLiteral("采购入库单"));
    EXPECT_EQ(reportsetText("frmtest_list", "PageHeader_bt"), QStringLiteral("仓库列表"));
    EXPECT_EQ(ExecSQL("select count(*) as n from reportset where frmname = 'frmtest_list' and visble = 1 and "
                      "obj like 'PageHeader_field%'")
                  ->integer("n"),
              1);
    // Every column holds a value: the report's loading refuses Nulls.
    EXPECT_EQ(ExecSQL("select count(*) as n from reportset where obj_name is null or Font_Name is null or "
                      "x2 is null or y1 is null")
                  ->integer("n"),
              0);
}

// Every shipped printout of a grid: each printed column's caption fits inside its column.
TEST_F(ShippedLayoutTest, PrintedCaptionsFitTheirColumns)
{
    RecordsetPtr rs = ExecSQL(
        "select g.FormName, g.ColName, g.PrintWidth, r.Font_Name, r.Font_Size, r.Font_Bold from GridSet g "
        "inner join reportset r on r.frmname = g.FormName and r.obj = 'PageHeader_GridHade' "
        "where g.PrintSign = 1 and g.Cols > 0 and lower(g.GridName) = 'vsflexgrid1' order by g.FormName, g.Cols");
    ASSERT_TRUE(rs);
    QStringList cut;
    int captions = 0;
    for (; !rs->eof(); rs->moveNext(), ++captions) {
        ReportControl caption;
        caption.FontName = rs->str("Font_Name");
        caption.FontSize = rs->num("Font_Size");
        caption.FontBold = rs->integer("Font_Bold") != 0;
        if (reportTextWidth(caption, rs->str("ColName")) > rs->num("PrintWidth") - 2 * rpt_jbxx::kCellGap)
            cut << rs->str("FormName") + " " + rs->str("ColName") + " " + rs->str("PrintWidth");
    }
    EXPECT_GT(captions, 500);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}

// The sales profit's printout read back: the captions of its narrow columns print whole.
TEST_F(ShippedLayoutTest, SalesProfitCaptionsPrintWhole)
{
    const QString form = QStringLiteral("frmbbcx_xslrtj");
    FlexGrid g;
    Grid_Init(&g, 1, 14);
    ASSERT_TRUE(GridSet_Load(form, &g, "VSFlexGrid1"));
    Grid_AddRow(&g);
    rpt_jbxx r;
    r.setGrid(&g);
    r.FormName = form;
    r.GridName = "Vsflexgrid1";
    r.Run();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("xslrtj.pdf");
    ASSERT_TRUE(r.exportPdf(pdf));
    QStringList printed;
    for (const PdfText::Word& w : PdfText::words(pdf, 1)) printed << w.text;
    for (const char* caption : {"单位", "规格型号", "销售数量", "合计数量"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(caption))) << caption << printed.join(' ').toStdString();
}
