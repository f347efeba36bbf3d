#include <gtest/gtest.h>

#include "common/grid.h"
#include "platform/flexgrid.h"
#include "support/fixture.h"

namespace {
const QVariant N;  // Null

class GridTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        loginAsAdmin();
        m_db = mainDb();
        ASSERT_TRUE(m_db);
    }
    // One layout row of the form "frmtest", grid "VSFlexGrid1".
    void layout(const QVariant& cols, const QVariant& key, const QVariant& name, const QVariant& width,
                const QVariant& align, const QVariant& vis, const QVariant& visible, const QVariant& print = 1)
    {
        ASSERT_TRUE(
            m_db->exec("INSERT INTO GridSet (FormName, GridName, Cols, ColsSign, ColName, ColWidth, Alignment, "
                       "Vis, Visible, PrintSign) VALUES ('frmtest', 'VSFlexGrid1', ?, ?, ?, ?, ?, ?, ?, ?)",
                       {cols, key, name, width, align, vis, visible, print}));
    }
    ConnectionPtr m_db;
    FlexGrid m_grid;
};
}  // namespace

TEST_F(GridTest, InitGivesShapeAndStandardLook)
{
    m_grid.setEditable(2);
    Grid_Init(&m_grid, 3, 5);
    EXPECT_EQ(m_grid.Rows(), 3);
    EXPECT_EQ(m_grid.Cols(), 5);
    EXPECT_EQ(m_grid.Editable(), 0);
    EXPECT_EQ(m_grid.SortMode(), 5);
    EXPECT_EQ(m_grid.FixedRows(), 1);
    EXPECT_EQ(m_grid.FixedCols(), 1);
    EXPECT_EQ(m_grid.BackColorFixed(), QColor(230, 240, 230));
}

TEST_F(GridTest, LoadAppliesLayoutRowsInOrder)
{
    layout(2, "spmc", "名称", 2000, 1, 1, 1);
    layout(1, "spbh", "编号", 1500, 0, N, 1, N);  // Vis missing: shown; PrintSign missing: mark "0"
    layout(3, "sl", "数量", 1200, 2, 0, 1);       // Vis no: hidden
    layout(4, "je", "金额", 1200, 3, 1, 0);       // Visible no: hidden whatever Vis says; alignment 3 ignored
    layout(5, "bz", "备注", N, 1, 1, 0);          // hidden: a missing width does not matter
    Grid_Init(&m_grid, 1, 7);
    m_grid.setColAlignment(4, FlexGrid::flexAlignRightCenter);
    m_grid.setColWidth(6, 777);

    QString error;
    // The forms spell the grid name differently; every spelling addresses the same rows.
    ASSERT_TRUE(GridSet_Load("FRMTEST", &m_grid, "vsflexgrid1", &error)) << qPrintable(error);

    struct Expect {
        int col;
        const char* key;
        const char* caption;
        int width;
        int align;
        const char* mark;
    } expected[] = {{1, "spbh", "编号", 1500, 4, "0"},
                    {2, "spmc", "名称", 2000, 1, "1"},
                    {3, "sl", "数量", 0, 7, ""},
                    {4, "je", "金额", 0, 7, ""},
                    {5, "bz", "备注", 0, 1, ""}};
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(m_grid.ColKey(e.col), e.key);
        EXPECT_EQ(m_grid.TextMatrix(0, e.col), QString::fromUtf8(e.caption));
        EXPECT_EQ(m_grid.ColWidth(e.col), e.width);
        EXPECT_EQ(m_grid.ColHidden(e.col), e.width == 0);
        EXPECT_EQ(m_grid.ColAlignment(e.col), e.align);
        EXPECT_EQ(m_grid.FixedAlignment(e.col), FlexGrid::flexAlignCenterCenter);
        EXPECT_EQ(m_grid.Cell(FlexGrid::cellMark, 0, e.col).toString(), e.mark);
    }
    // A column without a layout row keeps its settings.
    EXPECT_EQ(m_grid.ColWidth(6), 777);
    EXPECT_EQ(m_grid.ColKey(6), "");
}

TEST_F(GridTest, LoadStopsAtABadRowKeepingWhatWasApplied)
{
    layout(1, "a", "甲", 1000, 1, 1, 1);
    layout(2, "b", "乙", N, 1, 1, 1);  // shown without a width
    layout(3, "c", "丙", 1000, 1, 1, 1);
    Grid_Init(&m_grid, 1, 4);
    QString error;
    EXPECT_FALSE(GridSet_Load("frmtest", &m_grid, "VSFlexGrid1", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(m_grid.ColKey(1), "a");
    EXPECT_EQ(m_grid.ColKey(2), "b");  // applied up to the failing step
    EXPECT_EQ(m_grid.ColKey(3), "");

    // A position beyond the grid's columns fails the same way.
    m_db->exec("DELETE FROM GridSet WHERE FormName = 'frmtest'");
    layout(1, "a", "甲", 1000, 1, 1, 1);
    layout(9, "z", "超", 1000, 1, 1, 1);
    Grid_Init(&m_grid, 1, 4);
    EXPECT_FALSE(GridSet_Load("frmtest", &m_grid, "VSFlexGrid1", &error));
    EXPECT_EQ(m_grid.ColKey(1), "a");
    EXPECT_EQ(m_grid.Cols(), 4);

    // No layout rows: the grid stays as it was made.
    FlexGrid fresh;
    Grid_Init(&fresh, 1, 4);
    EXPECT_TRUE(GridSet_Load("frmnone", &fresh, "VSFlexGrid1", &error));
    EXPECT_EQ(fresh.ColKey(1), "");
    EXPECT_EQ(fresh.ColWidth(1), 960);
}

TEST_F(GridTest, RowNumbersSumsAndMergeFlags)
{
    Grid_Init(&m_grid, 1, 4);
    Grid_RowNo(&m_grid);  // only the captions: nothing written
    EXPECT_EQ(m_grid.TextMatrix(0, 0), "");

    m_grid.setRows(40001);  // more rows than a 16-bit counter holds
    Grid_RowNo(&m_grid);
    EXPECT_EQ(m_grid.TextMatrix(1, 0), "1");
    EXPECT_EQ(m_grid.TextMatrix(40000, 0), "40000");

    m_grid.setRows(5);
    const char* cells[] = {"1,234.50", "word", "", "-4"};
    for (int i = 0; i < 4; ++i) m_grid.setTextMatrix(i + 1, 2, cells[i]);
    EXPECT_DOUBLE_EQ(Grid_ColSum(&m_grid, 2), 1230.5);

    layout(1, "sslb", "类别", 1000, 1, 1, 1);
    m_grid.setTextMatrix(0, 1, "类别");
    m_grid.setTextMatrix(0, 3, "类别");
    EXPECT_TRUE(Grid_MergeCol("frmTest", &m_grid, "VsFlexGrid1", "SSLB"));
    EXPECT_TRUE(m_grid.MergeCol(1));
    EXPECT_TRUE(m_grid.MergeCol(3));
    EXPECT_FALSE(m_grid.MergeCol(2));
    EXPECT_TRUE(Grid_MergeCol("frmtest", &m_grid, "VSFlexGrid1", "nokey"));  // no row: nothing
}

TEST_F(GridTest, FillFromRecordsetByColumnKey)
{
    ASSERT_TRUE(m_db->exec("CREATE TABLE t (id INTEGER, spmc TEXT, sl REAL, extra TEXT)"));
    ASSERT_TRUE(m_db->exec("INSERT INTO t VALUES (1, '螺丝', 2.5, 'x'), (2, NULL, 10, 'y')"));
    Grid_Init(&m_grid, 1, 4);
    m_grid.setColKey(1, "SPMC");
    m_grid.setColKey(2, "sl");
    m_grid.setColKey(3, "id");
    RecordsetPtr rs = m_db->query("SELECT * FROM t ORDER BY id");
    ASSERT_TRUE(rs);
    EXPECT_EQ(Grid_FillFromRecordset(&m_grid, *rs), 2);
    ASSERT_EQ(m_grid.Rows(), 3);
    EXPECT_EQ(m_grid.TextMatrix(1, 1), "螺丝");
    EXPECT_EQ(m_grid.TextMatrix(1, 2), "2.5");
    EXPECT_EQ(m_grid.TextMatrix(2, 1), "");
    EXPECT_EQ(m_grid.TextMatrix(2, 3), "2");

    rs->moveFirst();
    Grid_FillRow(&m_grid, 2, *rs);
    EXPECT_EQ(m_grid.TextMatrix(2, 1), "螺丝");
    EXPECT_EQ(m_grid.TextMatrix(2, 0), "");
}
