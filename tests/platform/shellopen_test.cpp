#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/shellopen.h"

TEST(ShellOpen, UserFileOpensWhereverItLies)
{
    QTemporaryDir dir;  // outside the program's folder
    const QString file = dir.filePath("out.xlsx");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ShellOpen::clearLog();
    EXPECT_FALSE(ShellOpen::open(file));  // targets from data stay inside the program's folder
    EXPECT_TRUE(ShellOpen::openUserFile(file));
    EXPECT_FALSE(ShellOpen::openUserFile(dir.filePath("missing.xlsx")));
    EXPECT_FALSE(ShellOpen::openUserFile(dir.path()));
    EXPECT_FALSE(ShellOpen::openUserFile("https://example.com/x.xlsx"));
    EXPECT_EQ(ShellOpen::opened(), QStringList{file});
    ShellOpen::clearLog();
}
