#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/workbookwriter.h"
#include "support/xlsxread.h"

namespace {
const std::vector<QStringList> kRows = {{"", "名称", "金额"}, {"1", "螺丝\t甲", "1,234.50"}, {"2", "", "-4"}};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(WorkbookWriter, XlsxHoldsTheTextsInPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.xlsx");
    QString error;
    ASSERT_TRUE(WorkbookWriter::writeXlsx(path, kRows, false, &error)) << qPrintable(error);
    const TestSupport::SheetCells sheet = TestSupport::readXlsx(path);
    ASSERT_TRUE(sheet.ok);
    EXPECT_EQ(sheet.text.value("B1"), "名称");
    EXPECT_EQ(sheet.text.value("B2"), "螺丝\t甲");
    EXPECT_EQ(sheet.text.value("C2"), "1,234.50");  // the shown text, exact to the cent
    EXPECT_EQ(sheet.text.value("C3"), "-4");
    EXPECT_FALSE(sheet.text.contains("A1"));  // empty texts leave blank cells
    EXPECT_FALSE(sheet.shrinkStyle);

    // Shrink-to-fit on every written cell, empty ones included; an existing file is replaced.
    ASSERT_TRUE(WorkbookWriter::writeXlsx(path, kRows, true, &error));
    const TestSupport::SheetCells shrunk = TestSupport::readXlsx(path);
    EXPECT_TRUE(shrunk.shrinkStyle);
    EXPECT_EQ(shrunk.text.size(), 9);
    for (auto it = shrunk.style.cbegin(); it != shrunk.style.cend(); ++it)
        EXPECT_GT(it.value(), 0) << qPrintable(it.key());
}

TEST(WorkbookWriter, TabTextKeepsColumnsInPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content that is longer than the new one ........................................");
    old.close();
    QString error;
    ASSERT_TRUE(WorkbookWriter::writeTabText(path, kRows, &error)) << qPrintable(error);
    EXPECT_EQ(QString::fromUtf8(readAll(path)), "\t名称\t金额\n1\t螺丝 甲\t1,234.50\n2\t\t-4\n");
}

TEST(WorkbookWriter, UnwritableTargetsAreErrors)
{
    QTemporaryDir dir;
    const QString readOnly = dir.filePath("ro.xlsx");
    QFile f(readOnly);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    f.setPermissions(QFile::ReadOwner);
    const std::vector<QStringList> wide = {QStringList(16385, "x")};
    struct Case {
        QString path;
        std::vector<QStringList> rows;
    };
    std::vector<Case> cases = {{dir.path(), kRows},                     // a folder
                               {dir.filePath("none/out.xlsx"), kRows},  // a folder that does not exist
                               {"", kRows},                             // no name
                               {dir.filePath("wide.xlsx"), wide}};      // beyond a sheet's columns
    // A read-only file stops everyone but the superuser.
    const bool enforced = !QFileInfo(readOnly).isWritable();
    if (enforced) cases.push_back({readOnly, kRows});
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(WorkbookWriter::writeXlsx(c.path, c.rows, false, &error)) << qPrintable(c.path);
        EXPECT_FALSE(error.isEmpty());
        if (c.rows.size() == kRows.size()) {
            error.clear();
            EXPECT_FALSE(WorkbookWriter::writeTabText(c.path, c.rows, &error)) << qPrintable(c.path);
            EXPECT_FALSE(error.isEmpty());
        }
    }
    if (enforced) {
        EXPECT_EQ(QFileInfo(readOnly).size(), 0);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("wide.xlsx")));
}
