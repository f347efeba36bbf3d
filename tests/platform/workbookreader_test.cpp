#include "platform/workbookreader.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Readable failures: texts, not their bytes.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {
using Rows = QList<QStringList>;
using Parts = QList<QPair<QString, QByteArray>>;

const Rows kGoodsRows = {
    {"编号", "名称", "单价", "", "备注"},
    {"001", "铅笔", "12", "", "红色"},
    {},
    {"002", " 钢笔 ", "12.5"},
    {"0.3", "6901234567890", "-3", "TRUE", "2024-01-02", "2024-01-02 13:45:30"},
    {"36", "001铅笔"},
};

// The goods sheet of kGoodsRows: a gap column, a blank row, formulas, formatted blanks after the data, and a
// second sheet.
void writeGoods(const QString& path, bool inlineStrings)
{
    lxw_workbook_options opt = {};
    opt.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;  // streamed sheets write inline strings
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(path).constData(), &opt);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "商品");
    lxw_worksheet* ws2 = workbook_add_worksheet(wb, "第二页");
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format* stamp = workbook_add_format(wb);
    format_set_num_format(stamp, "yyyy-mm-dd hh:mm:ss");
    const char* head[] = {"编号", "名称", "单价", nullptr, "备注"};
    for (int c = 0; c < 5; ++c)
        if (head[c]) worksheet_write_string(ws, 0, lxw_col_t(c), head[c], bold);
    worksheet_write_string(ws, 1, 0, "001", nullptr);
    worksheet_write_string(ws, 1, 1, "铅笔", nullptr);
    worksheet_write_number(ws, 1, 2, 12, nullptr);
    worksheet_write_string(ws, 1, 4, "红色", nullptr);
    worksheet_write_string(ws, 3, 0, "002", nullptr);
    worksheet_write_string(ws, 3, 1, " 钢笔 ", nullptr);
    worksheet_write_number(ws, 3, 2, 12.5, nullptr);
    worksheet_write_blank(ws, 3, 3, bold);
    worksheet_write_blank(ws, 3, 7, bold);
    worksheet_write_number(ws, 4, 0, 0.1 + 0.2, nullptr);
    worksheet_write_number(ws, 4, 1, 6901234567890, nullptr);
    worksheet_write_number(ws, 4, 2, -3, nullptr);
    worksheet_write_boolean(ws, 4, 3, 1, nullptr);
    lxw_datetime d1 = {2024, 1, 2, 0, 0, 0};
    lxw_datetime d2 = {2024, 1, 2, 13, 45, 30};
    worksheet_write_datetime(ws, 4, 4, &d1, date);
    worksheet_write_datetime(ws, 4, 5, &d2, stamp);
    worksheet_write_formula_num(ws, 5, 0, "=C2*3", nullptr, 36);
    worksheet_write_formula_str(ws, 5, 1, "=A2&B2", nullptr, "001铅笔");
    worksheet_write_blank(ws, 6, 1, bold);
    worksheet_write_string(ws2, 0, 0, "第二页", nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

void writeZip(const QString& path, const Parts& parts)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(z);
    for (const auto& [name, bytes] : parts) {
        zip_source_t* src = zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        ASSERT_GE(zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A package as other makers write it: prefixed names, cells without references, rich and phonetic text,
// errors, formula strings, the 1904 date system and number formats of both kinds.
Parts handmadeParts(const QByteArray& sheetRows, const QByteArray& beforeData = {})
{
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    return {
        {"_rels/.rels", "<Relationships xmlns=\"x\"><Relationship Id=\"rId1\" Type=\"" + rel +
                            "officeDocument\" Target=\"/xl/book.xml\"/></Relationships>"},
        {"xl/book.xml",
         "<x:workbook xmlns:x=\"m\" xmlns:r=\"r\"><x:workbookPr date1904=\"1\"/><x:sheets>"
         "<x:sheet name=\"数据\" sheetId=\"1\" r:id=\"rId7\"/></x:sheets></x:workbook>"},
        {"xl/_rels/book.xml.rels",
         "<Relationships><Relationship Id=\"rId7\" Type=\"" + rel + "worksheet\" Target=\"sheets/data.xml\"/>" +
             "<Relationship Id=\"rId8\" Type=\"" + rel + "sharedStrings\" Target=\"strings.xml\"/>" +
             "<Relationship Id=\"rId9\" Type=\"" + rel + "styles\" Target=\"../xl/styles.xml\"/></Relationships>"},
        {"xl/strings.xml",
         "<sst><si><r><t>红</t></r><r><t xml:space=\"preserve\"> 色</t></r><rPh><t>hong</t></rPh></si>"
         "<si><t xml:space=\"preserve\">  </t></si></sst>"},
        {"xl/styles.xml",
         "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"h:mm\"/>"
         "<numFmt numFmtId=\"165\" formatCode=\"0.00&quot;天&quot;\"/></numFmts>"
         "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/></cellXfs>"
         "</styleSheet>"},
        {"xl/sheets/data.xml",
         "<x:worksheet xmlns:x=\"m\">" + beforeData + "<x:sheetData>" + sheetRows + "</x:sheetData></x:worksheet>"},
    };
}

// The rows of a small sheet, each up to its last cell; gaps are "".
Rows rowsOf(const WorkbookReader::Sheet& sheet)
{
    Rows rows;
    for (int r = 1; r <= sheet.lastRow(); ++r) {
        QStringList cells;
        const int last = sheet.cells.contains(r) ? sheet.cells[r].lastKey() : 0;
        for (int c = 1; c <= last; ++c) cells << sheet.cell(r, c);
        rows << cells;
    }
    return rows;
}

class WorkbookReaderTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};
}  // namespace

TEST_F(WorkbookReaderTest, ReadsXlsxWithSharedAndInlineStrings)
{
    for (const bool inlineStrings : {false, true}) {
        const QString file = path(inlineStrings ? "inline.xlsx" : "shared.xlsx");
        writeGoods(file, inlineStrings);
        WorkbookReader::Sheet sheet;
        QString error;
        ASSERT_TRUE(WorkbookReader::read(file, &sheet, &error)) << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(sheet.name, "商品");
        EXPECT_EQ(rowsOf(sheet), kGoodsRows);
        EXPECT_EQ(sheet.cell(4, 3), "12.5");
        EXPECT_EQ(sheet.cell(4, 4), "");
        EXPECT_EQ(sheet.cell(99, 1), "");
    }
}

TEST_F(WorkbookReaderTest, PicksSheetByIndexOrName)
{
    writeGoods(path("goods.xlsx"), false);
    WorkbookReader::Sheet sheet;
    QString error;
    ASSERT_TRUE(WorkbookReader::read(path("goods.xlsx"), &sheet, &error, 1));
    EXPECT_EQ(sheet.name, "第二页");
    EXPECT_EQ(rowsOf(sheet), Rows({{"第二页"}}));
    ASSERT_TRUE(WorkbookReader::read(path("goods.xlsx"), "第二页", &sheet, &error));
    EXPECT_EQ(rowsOf(sheet), Rows({{"第二页"}}));
    for (int index : {2, -1}) {
        EXPECT_FALSE(WorkbookReader::read(path("goods.xlsx"), &sheet, &error, index));
        EXPECT_EQ(error, "工作簿中没有指定的工作表");
    }
    EXPECT_FALSE(WorkbookReader::read(path("goods.xlsx"), "第三页", &sheet, &error));
    EXPECT_EQ(error, "工作簿中没有指定的工作表");
    EXPECT_TRUE(sheet.cells.isEmpty());
}

TEST_F(WorkbookReaderTest, NumbersReadAsInAGeneralCell)
{
    const QList<QPair<double, QString>> cases = {
        {12, "12"},
        {12.5, "12.5"},
        {0.1 + 0.2, "0.3"},
        {-3, "-3"},
        {-0.0, "0"},
        {1.0 / 3, "0.333333333333333"},
        {123456.789, "123456.789"},
        {0.000001, "0.000001"},
        {999999999999999, "999999999999999"},
        {6901234567890, "6901234567890"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {-2.5e-12, "-2.5E-12"},
    };
    lxw_workbook* wb = workbook_new(QFile::encodeName(path("n.xlsx")).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    for (int i = 0; i < cases.size(); ++i) worksheet_write_number(ws, lxw_row_t(i), 0, cases[i].first, nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    WorkbookReader::Sheet sheet;
    QString error;
    ASSERT_TRUE(WorkbookReader::read(path("n.xlsx"), &sheet, &error));
    for (int i = 0; i < cases.size(); ++i) EXPECT_EQ(sheet.cell(i + 1, 1), cases[i].second) << i;
}

TEST_F(WorkbookReaderTest, ReadsPackagesOfOtherMakers)
{
    writeZip(
        path("other.xlsx"),
        handmadeParts("<x:row r=\"2\"><x:c t=\"s\"><x:v>0</x:v></x:c><x:c><x:v>7</x:v></x:c>"
                      "<x:c r=\"E2\" t=\"e\"><x:v>#DIV/0!</x:v></x:c><x:c t=\"str\"><x:f>A1</x:f><x:v>ab</x:v></x:c>"
                      "</x:row><x:row><x:c s=\"1\"><x:v>0</x:v></x:c><x:c s=\"2\"><x:v>0.5</x:v></x:c>"
                      "<x:c t=\"s\"><x:v>1</x:v></x:c><x:c t=\"b\"><x:v>0</x:v></x:c>"
                      "<x:c s=\"3\"><x:v>2</x:v></x:c><x:c><x:f>B2</x:f></x:c><x:c t=\"s\"/></x:row>"));
    WorkbookReader::Sheet sheet;
    QString error;
    ASSERT_TRUE(WorkbookReader::read(path("other.xlsx"), &sheet, &error)) << error.toStdString();
    EXPECT_EQ(sheet.name, "数据");
    EXPECT_EQ(rowsOf(sheet),
              Rows({{}, {"红 色", "7", "", "", "#DIV/0!", "ab"}, {"1904-01-01", "12:00:00", "  ", "FALSE", "2"}}));
}

TEST_F(WorkbookReaderTest, ReadsXlsWhateverItsName)
{
    const QString xls = QStringLiteral(JXC_TEST_DATA "/goods.xls");
    ASSERT_TRUE(QFile::copy(xls, path("goods-as.xlsx")));
    for (const QString& file : {xls, path("goods-as.xlsx")}) {
        WorkbookReader::Sheet sheet;
        QString error;
        ASSERT_TRUE(WorkbookReader::read(file, &sheet, &error)) << error.toStdString();
        EXPECT_EQ(sheet.name, "商品");
        EXPECT_EQ(rowsOf(sheet), kGoodsRows);
        ASSERT_TRUE(WorkbookReader::read(file, "第二页", &sheet, &error));
        EXPECT_EQ(rowsOf(sheet), Rows({{"第二页"}}));
    }
}

TEST_F(WorkbookReaderTest, RefusesWhatItCannotRead)
{
    const QString invalid = "文件不是有效的Excel工作簿";
    writeGoods(path("goods.xlsx"), false);
    QFile good(path("goods.xlsx"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    writeFile(path("empty.xlsx"), {});
    writeFile(path("text.xlsx"), "编号,名称\n001,铅笔\n");
    writeFile(path("truncated.xlsx"), bytes.left(bytes.size() / 2));
    writeFile(path("ole.xls"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 'x'));
    writeZip(path("nobook.xlsx"), {{"hello.txt", "hello"}});
    const QByteArray goodRow = "<x:row><x:c t=\"s\"><x:v>0</x:v></x:c></x:row>";
    writeZip(path("badindex.xlsx"), handmadeParts(goodRow + "<x:row><x:c t=\"s\"><x:v>2</x:v></x:c></x:row>"));
    writeZip(path("badref.xlsx"), handmadeParts(goodRow + "<x:row r=\"2\"><x:c r=\"XFE2\"><x:v>1</x:v></x:c></x:row>"));
    writeZip(path("blank.xlsx"), handmadeParts("<x:row r=\"3\"><x:c r=\"B3\" s=\"1\"/></x:row>"));
    QDir(m_dir.path()).mkdir("folder.xlsx");

    const QList<QPair<QString, QString>> cases = {
        {"", "文件不存在"},
        {path("missing.xlsx"), "文件不存在"},
        {path("folder.xlsx"), "所选路径不是文件"},
        {path("empty.xlsx"), invalid},
        {path("text.xlsx"), invalid},
        {path("truncated.xlsx"), invalid},
        {path("ole.xls"), invalid},
        {path("nobook.xlsx"), invalid},
        {path("badindex.xlsx"), invalid},  // the good first row is not handed out either
        {path("badref.xlsx"), invalid},
        {path("blank.xlsx"), "工作表中没有数据"},
    };
    for (const auto& [file, message] : cases) {
        WorkbookReader::Sheet sheet;
        sheet.cells[1][1] = "stale";
        QString error;
        EXPECT_FALSE(WorkbookReader::read(file, &sheet, &error)) << file.toStdString();
        EXPECT_EQ(error, message) << file.toStdString();
        EXPECT_TRUE(sheet.cells.isEmpty()) << file.toStdString();
    }
}

TEST_F(WorkbookReaderTest, RefusesAnUnreadableFile)
{
    writeGoods(path("locked.xlsx"), false);
    QFile::setPermissions(path("locked.xlsx"), QFileDevice::Permissions());
    if (access(QFile::encodeName(path("locked.xlsx")).constData(), R_OK) == 0) GTEST_SKIP() << "running as root";
    WorkbookReader::Sheet sheet;
    QString error;
    EXPECT_FALSE(WorkbookReader::read(path("locked.xlsx"), &sheet, &error));
    EXPECT_EQ(error, "文件无法读取，可能正被其他程序使用或没有读取权限");
}

TEST(WorkbookReader, ColumnNumbers)
{
    const QList<QPair<QString, int>> cases = {{"A", 1},   {"z", 26}, {"AA", 27}, {"ab", 28},  {"XFD", 16384},
                                              {"XFE", 0}, {"", 0},   {"A1", 0},  {"AAAA", 0}, {"甲", 0}};
    for (const auto& [letters, number] : cases)
        EXPECT_EQ(WorkbookReader::columnNumber(letters), number) << letters.toStdString();
}

// A small package whose 100,000 rows each hold one cell in the last column: memory follows the cells present.
TEST_F(WorkbookReaderTest, MemoryFollowsTheCellsPresent)
{
    QByteArray rows;
    for (int r = 1; r <= 100000; ++r)
        rows += "<x:row r=\"" + QByteArray::number(r) + "\"><x:c r=\"XFD" + QByteArray::number(r) + "\"><x:v>" +
                QByteArray::number(r) + "</x:v></x:c></x:row>";
    writeZip(path("wide.xlsx"), handmadeParts(rows, "<x:dimension ref=\"XFD1:XFD100000\"/>"));
    ASSERT_LT(QFileInfo(path("wide.xlsx")).size(), 2 << 20);
    WorkbookReader::Sheet sheet;
    QString error;
    ASSERT_TRUE(WorkbookReader::read(path("wide.xlsx"), &sheet, &error)) << error.toStdString();
    EXPECT_EQ(sheet.lastRow(), 100000);
    EXPECT_EQ(sheet.cell(100000, WorkbookReader::kMaxCols), "100000");
    EXPECT_EQ(sheet.cell(5, 1), "");
    EXPECT_EQ(sheet.cells[5].size(), 1);
}

// A sheet past a limit is refused with its message before its cells are kept: a cell or a stated extent past the
// last row, a part too large once unpacked (a few kB packed).
TEST_F(WorkbookReaderTest, RefusesASheetPastTheLimits)
{
    const QByteArray cell = "<x:row><x:c t=\"s\"><x:v>0</x:v></x:c></x:row>";
    const QByteArray past = QByteArray::number(WorkbookReader::kMaxRows + 1);
    writeZip(path("row.xlsx"), handmadeParts(cell + "<x:row r=\"" + past + "\"><x:c><x:v>1</x:v></x:c></x:row>"));
    writeZip(path("dimension.xlsx"), handmadeParts(cell, "<x:dimension ref=\"A1:B" + past + "\"/>"));
    writeZip(path("unpacked.xlsx"), handmadeParts(cell + QByteArray(int(WorkbookReader::kMaxUnpackedBytes), ' ')));
    ASSERT_LT(QFileInfo(path("unpacked.xlsx")).size(), 1 << 20);
    for (const char* name : {"row.xlsx", "dimension.xlsx", "unpacked.xlsx"}) {
        WorkbookReader::Sheet sheet;
        QString error;
        EXPECT_FALSE(WorkbookReader::read(path(name), &sheet, &error)) << name;
        EXPECT_EQ(error, WorkbookReader::tooLargeMessage()) << name;
        EXPECT_TRUE(error.contains("1048576")) << name;
        EXPECT_TRUE(sheet.cells.isEmpty()) << name;
    }
}
