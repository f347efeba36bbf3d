#include <gtest/gtest.h>

#include <QDir>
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
    EXPECT_EQ(FileDialog::requests()[0].filter, QStringLiteral("Excel 文件 (*.xlsx)|*.xlsx"));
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

// Amounts, quantities and dates reach the sheet as numbers and dates in the grid's own look, so that a
// spreadsheet sums and sorts them; codes and names stay text even where they are made of digits.
TEST_F(GridExportTest, NumbersAndDatesAreTypedCells)
{
    FlexGrid g;
    Grid_Init(&g, 3, 6);
    const char* cells[3][6] = {{"", "编号", "日期", "金额", "数量", "备注"},
                               {"1", "0012", "2024-03-15", "1,234.50", "1,234.", "007"},
                               {"2", "1002", "2024-04-01 09:30:00", "-4.00", "3.", "5"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c) g.setTextMatrix(r, c, QString::fromUtf8(cells[r][c]));
    for (int c : {3, 4, 5}) g.setColAlignment(c, FlexGrid::flexAlignRightCenter);
    const QString path = m_dir.filePath("typed.xlsx");
    FileDialog::setNextFileName(path);
    MsgBox::pushAnswer(MsgBox::No);
    ASSERT_TRUE(Grid_ToExcel(nullptr, &g, false));
    const TestSupport::SheetCells sheet = TestSupport::readXlsx(path);
    ASSERT_TRUE(sheet.ok);

    const struct {
        const char* cell;
        bool number;
        double value;  // numbers and dates (days since 1899-12-30)
        const char* text;
        const char* format;
    } expected[] = {
        {"D1", false, 0, "金额", "General"},
        {"B2", false, 0, "0012", "General"},
        {"B3", false, 0, "1002", "General"},  // a left column holds codes
        {"C2", true, 45366, "", "yyyy-mm-dd"},
        {"C3", true, 45383 + 9.5 / 24, "", "yyyy-mm-dd hh:mm:ss"},
        {"D2", true, 1234.5, "", "#,##0.00"},
        {"D3", true, -4, "", "#,##0.00"},
        {"E2", true, 1234, "", "#,##0."},
        {"E3", true, 3, "", "#,##0."},
        {"F2", false, 0, "007", "General"},  // a leading zero marks a code
        {"F3", true, 5, "", "0"},
    };
    for (const auto& e : expected) {
        const QString cell = QString::fromLatin1(e.cell);
        EXPECT_EQ(sheet.number.value(cell), e.number) << e.cell;
        EXPECT_EQ(sheet.format.value(cell), QString::fromUtf8(e.format)) << e.cell;
        if (e.number)
            EXPECT_NEAR(sheet.text.value(cell).toDouble(), e.value, 1e-9) << e.cell;
        else
            EXPECT_EQ(sheet.text.value(cell), QString::fromUtf8(e.text)) << e.cell;
    }
}

// The save dialog opens in the user's documents with the window's caption as the name; "是" to open a file that
// no program of this desktop opens says so instead of nothing.
TEST_F(GridExportTest, ProposesTheCaptionInTheDocumentsAndSaysWhenNothingOpensIt)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("Documents"));
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    QWidget form;
    form.setWindowTitle("其它出/入库管理");
    const QString path = m_dir.filePath("出入库.xlsx");
    FileDialog::setNextFileName(path);
    MsgBox::pushAnswer(MsgBox::Yes);
    ShellOpen::setTestNoProgram(true);
    EXPECT_TRUE(Grid_ToExcel(&form, &m_grid, false));
    qputenv("HOME", oldHome);
    if (!oldConfig.isEmpty()) qputenv("XDG_CONFIG_HOME", oldConfig);

    ASSERT_EQ(FileDialog::requests().size(), 1);
    EXPECT_EQ(FileDialog::requests()[0].start, home.filePath("Documents/其它出_入库管理.xlsx"));
    EXPECT_EQ(MsgBox::texts(), (QStringList{"导出成功，是否打开" + path + "？",
                                            "本机没有可以打开此文件的程序，文件已保存在：\n" + path}));
    EXPECT_TRUE(ShellOpen::opened().isEmpty());
    EXPECT_TRUE(QFile::exists(path));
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
