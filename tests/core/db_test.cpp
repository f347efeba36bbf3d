#include <gtest/gtest.h>

#include "core/db.h"
#include "support/fixture.h"

class DbTest : public DataFolderTest {};

TEST_F(DbTest, SettingsRowShipped)
{
    RecordsetPtr rs = ExecSQL("select * from xtglb");
    ASSERT_TRUE(rs);
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->integer("jews"), 4);
    EXPECT_EQ(rs->integer("xsws"), 2);
}
