#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/grid.h"
#include "common/gridexport.h"
#include "platform/filedialog.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/shellopen.h"
#include "support/fixture.h"
#include "support/xlsxread.h"

namespace {
class GridExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::clearSeams();
        // Captions "", 编号, (hidden) 进价, 名称; two data rows.
        Grid_Init(&m_grid, 3, 4);
        const char* captions[] = {"", "编号", "进价", "名称"};
        for (int c = 0; c < 4; ++c) m_grid.setTextMatrix(0, c, QString::fromUtf8(captions[c]));
        m_grid.setTextMatrix(1, 1, "A01");
        m_grid.setTextMatrix(1, 2, "9.50");
        m_grid.setTextMatrix(1, 3, "螺丝");
        m_grid.setTextMatrix(2, 3, "螺母");
        Grid_RowNo(&m_grid);
        m_grid.setColHidden(2, true);
        m_grid.setColWidth(2, 0);
    }
    void TearDown() override { TestSupport::clearSeams(); }
    QTemporaryDir m_dir;
    FlexGrid m_grid;
};
}  // namespace

TEST_F(GridExportTest, ShownColumnsSideBySideAndTheOfferToOpen)
{
    const QString chosen = m_dir.filePath("清单");  // typed without extension
    const QString path = chosen + ".xlsx";
    FileDialog::setNextFileName(chosen);
    MsgBox::pushAnswer(MsgBox::Yes);
    EXPECT_TRUE(Grid_ToExcel(nullptr, &m_grid, false));
    ASSERT_EQ(FileDialog::requests().size(), 1);
    EXPECT_TRUE(FileDialog::requests()[0].save);
    EXPECT_EQ(FileDialog::requests()[0].filter, "Excel Files (*.xlsx)|*.xlsx");
    ASSERT_EQ(MsgBox::log().size(), 1);
    EXPECT_EQ(MsgBox::log()[0].text, "导出成功，是否打开" + path + "？");
    EXPECT_EQ(MsgBox::log()[0].buttons, MsgBox::YesNo);
    EXPECT_EQ(MsgBox::log()[0].icon, MsgBox::Information);
    EXPECT_EQ(ShellOpen::opened(), QStringList{path});

    const TestSupport::SheetCells sheet = TestSupport::readXlsx(path);
    ASSERT_TRUE(sheet.ok);
    const QMap<QString, QString> expected{{"B1", "编号"}, {"C1", "名称"}, {"A2", "1"},   {"B2", "A01"},
                                          {"C2", "螺丝"}, {"A3", "2"},    {"C3", "螺母"}};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(sheet.text.value(it.key()), it.value()) << qPrintable(it.key());
    EXPECT_FALSE(sheet.text.values().contains("进价"));
    EXPECT_FALSE(sheet.text.contains("D1"));
    EXPECT_TRUE(sheet.shrinkStyle);
}

TEST_F(GridExportTest, AllColumnsInTheirGridPositions)
{
    const QString path = m_dir.filePath("all.xlsx");
    FileDialog::setNextFileName(path);
    MsgBox::pushAnswer(MsgBox::No);
    EXPECT_TRUE(Grid_ToExcel(nullptr, &m_grid, true));
    EXPECT_TRUE(ShellOpen::opened().isEmpty());
    const TestSupport::SheetCells sheet = TestSupport::readXlsx(path);
    EXPECT_EQ(sheet.text.value("C1"), "进价");
    EXPECT_EQ(sheet.text.value("C2"), "9.50");
    EXPECT_EQ(sheet.text.value("D3"), "螺母");
    EXPECT_FALSE(sheet.shrinkStyle);
}

TEST_F(GridExportTest, CancelDoesNothing)
{
    EXPECT_FALSE(Grid_ToExcel(nullptr, &m_grid, false));  // no scripted name: the dialog was cancelled
    EXPECT_TRUE(MsgBox::log().isEmpty());
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

TEST_F(GridExportTest, TextFileWhenNoWorkbookCanBeWritten)
{
    m_grid.setTextMatrix(2, 1, QString(40000, 'x'));  // more than a sheet cell holds
    FileDialog::setNextFileName(m_dir.filePath("big.xlsx"));
    MsgBox::pushAnswer(MsgBox::Yes);
    EXPECT_TRUE(Grid_ToExcel(nullptr, &m_grid, false));
    const QString text = m_dir.filePath("big.txt");
    EXPECT_FALSE(QFile::exists(m_dir.filePath("big.xlsx")));
    EXPECT_EQ(MsgBox::lastText(), "导出成功，是否打开" + text + "？");
    EXPECT_EQ(ShellOpen::opened(), QStringList{text});
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    EXPECT_EQ(lines[0], "\t编号\t名称");  // the empty first caption keeps its place
    EXPECT_EQ(lines[1], "1\tA01\t螺丝");
}

TEST_F(GridExportTest, FailedSaveIsReported)
{
    FileDialog::setNextFileName(m_dir.filePath("missing/folder/out.xlsx"));
    EXPECT_FALSE(Grid_ToExcel(nullptr, &m_grid, false));
    ASSERT_EQ(MsgBox::log().size(), 1);
    EXPECT_TRUE(MsgBox::lastText().startsWith("导出失败！")) << qPrintable(MsgBox::lastText());
    EXPECT_GT(MsgBox::lastText().size(), QString("导出失败！").size());
    EXPECT_TRUE(ShellOpen::opened().isEmpty());
}
