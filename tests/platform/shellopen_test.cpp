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

// The desktop is asked which program opens the file's type; no answer means none, and a desktop that cannot be
// asked is left to try.
TEST(ShellOpen, AsksTheDesktopForAProgram)
{
    QTemporaryDir bin;
    const QString file = bin.filePath("out.xlsx");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const auto fakeQuery = [&](const QByteArray& answer) {
        QFile script(bin.filePath("xdg-mime"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\n[ \"$1 $2\" = \"query default\" ] && printf '" + answer + "'\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
    fakeQuery("libreoffice-calc.desktop\\n");
    EXPECT_TRUE(ShellOpen::hasProgramFor(file));
    fakeQuery("");
    EXPECT_FALSE(ShellOpen::hasProgramFor(file));
    QFile::remove(bin.filePath("xdg-mime"));
    EXPECT_TRUE(ShellOpen::hasProgramFor(file));
    qputenv("PATH", oldPath);
}
