// The print layout a folder ships for a form: the nineteen template rows under its name, its title, and the
// head texts its mask prints.
#include <gtest/gtest.h>

#include "core/db.h"
#include "printfixture.h"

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
