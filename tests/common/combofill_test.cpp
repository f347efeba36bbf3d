// Combo_Fill: the distinct values of a column, the column and table checked first.
#include <gtest/gtest.h>

#include <QComboBox>

#include "common/combofill.h"
#include "core/db.h"
#include "support/fixture.h"

namespace {

class ComboFillTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        loginAsAdmin();
        ASSERT_TRUE(mainDb()->exec("CREATE TABLE tt (id INTEGER PRIMARY KEY AUTOINCREMENT, mc TEXT COLLATE NOCASE)"));
    }
};

TEST_F(ComboFillTest, DistinctNonEmptyTrimmedSorted)
{
    for (const QVariant& v :
         {QVariant(" 箱 "), QVariant("个"), QVariant(""), QVariant(), QVariant("个"), QVariant("b"), QVariant("A")})
        ExecSQL("insert into tt (mc) values (?)", {v});
    QComboBox combo;
    combo.addItem("old");
    ASSERT_TRUE(Combo_Fill(&combo, "mc", "tt"));
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
    // Ordered by the stored values, shown trimmed.
    EXPECT_EQ(items, QStringList({"箱", "A", "b", "个"}));
}

TEST_F(ComboFillTest, EmptyValuesOrBadNamesLeaveTheListEmpty)
{
    ExecSQL("insert into tt (mc) values ('')");
    ExecSQL("insert into tt (mc) values (null)");
    QComboBox combo;
    combo.addItem("old");
    EXPECT_TRUE(Combo_Fill(&combo, "mc", "tt"));
    EXPECT_EQ(combo.count(), 0);
    combo.addItem("old");
    EXPECT_FALSE(Combo_Fill(&combo, "mc from tt; --", "tt"));
    EXPECT_EQ(combo.count(), 0);
    EXPECT_FALSE(Combo_Fill(&combo, "mc", "nosuch"));
}

}  // namespace
