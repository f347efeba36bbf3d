#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/apppaths.h"

// The installation's folder (jxc.ini, data) may lie outside the program's build: run.sh names one in JXC_HOME.
TEST(AppPaths, InstallationFolderFromTheEnvironment)
{
    QTemporaryDir home;
    const QString before = AppPaths::appDir();
    qputenv("JXC_HOME", QFile::encodeName(home.path()));
    AppPaths::setAppDir({});
    EXPECT_EQ(AppPaths::appDir(), home.path());
    EXPECT_EQ(AppPaths::dataDir(), home.path() + "/data");
    EXPECT_EQ(AppPaths::iniPath(), home.path() + "/jxc.ini");
    qunsetenv("JXC_HOME");
    EXPECT_EQ(AppPaths::appDir(), QCoreApplication::applicationDirPath());
    AppPaths::setAppDir(before);
}

namespace {
// A settings file as a person writes it with an editor, read by the program.
class TypedSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_before = AppPaths::appDir();
        AppPaths::setAppDir(m_dir.path());
    }
    void TearDown() override { AppPaths::setAppDir(m_before); }
    void write(const QByteArray& text)
    {
        QFile f(AppPaths::iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        Settings::reload();
    }
    QTemporaryDir m_dir;
    QString m_before;
};
}  // namespace

// A value typed by hand is read as typed: a comma is part of the text, never a list (a host list, a port list, an
// address), and so are a semicolon, a backslash the program would not have written and a quote inside; the spaces
// around it aside. Lines as the program writes them (quoted, escaped), as earlier versions' files have them, read as
// they were written.
TEST_F(TypedSettings, AValueIsReadAsTyped)
{
    const struct {
        const char* line;
        const char* key;
        const char* read;
    } cases[] = {
        {"[Database]\nHost=server1.example,server2.example\n", "Database/Host", "server1.example,server2.example"},
        {"[Database]\nPort=5432,5433\n", "Database/Port", "5432,5433"},
        {"[Database]\nHost = a , b ,c  \n", "Database/Host", "a , b ,c"},
        {"[Database]\nHost=\"a,b\"\n", "Database/Host", "a,b"},
        {"[Database]\r\nHost=a,b;c\r\nPort=5432\r\n", "Database/Host", "a,b;c"},
        {"[FileKey]\nPassword=ab;cd\n", "FileKey/Password", "ab;cd"},
        {"[FileKey]\nPassword=ab\\cd\n", "FileKey/Password", "ab\\cd"},
        {"[FileKey]\nPassword=ab\"cd\nUser=shop\n", "FileKey/Password", "ab\"cd"},
        {"[FileKey]\nPassword=ab\"cd\nUser=shop\n", "FileKey/User", "shop"},
        {"[Maker]\nAddress=北京路1号,3楼\n", "Maker/Address", "北京路1号,3楼"},
        {"[Maker]\nName=A \"B, C\" D,E\n", "Maker/Name", "A \"B, C\" D,E"},
        {"[Maker]\nName=x\\,y,\\x41z\n", "Maker/Name", "x\\,y,\\x41z"},
        {"Key=1,2\n[Database]\nHost=a\n", "Key", "1,2"},
        {"[Database]\nHost=a,b\nHost=c,d\n", "Database/Host", "c,d"},
        {"; the shop's server\n[Database]\n;Host=old\nHost=db\n", "Database/Host", "db"},
        {"\xEF\xBB\xBF[Database]\nHost=a;b\n", "Database/Host", "a;b"},
        // As the program writes them.
        {"[FileKey]\nPassword=\"ab;cd\"\n", "FileKey/Password", "ab;cd"},
        {"[FileKey]\nPassword=ab\\\\cd\n", "FileKey/Password", "ab\\cd"},
        {"[Maker]\nName=\"say \\\"hi\\\", then\\tgo\"\n", "Maker/Name", "say \"hi\", then\tgo"},
        {"[Maker]\nName=\\x41\\x42\n", "Maker/Name", "AB"},
        {"[Maker]\nName=\"@@at,sign\"\n", "Maker/Name", "@at,sign"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        write(c.line);
        const QVariant v = Settings::value(QString::fromLatin1(c.key));
        EXPECT_EQ(v.metaType().id(), QMetaType::QString);
        EXPECT_EQ(v.toString(), QString::fromUtf8(c.read));
    }
    // A key missing still gives its default.
    EXPECT_EQ(Settings::value("Database/Port", 5432).toInt(), 5432);
}

// What the program writes, and so what earlier versions wrote, reads as it was written.
TEST_F(TypedSettings, WhatTheProgramWroteReadsTheSame)
{
    write("");
    const QStringList texts = {"a,b",
                               " a , b ",
                               "say \"hi\", then go",
                               "back\\slash, and ; semicolon",
                               "北京, tab\tand\nline",
                               "@at,sign",
                               "plain",
                               "ab;cd",
                               "ab\\cd",
                               "a=b",
                               "ends with \\",
                               "\"quoted\"",
                               "\x01\x7f"
                               "7"};
    for (const QString& t : texts) Settings::setValue("Maker/" + QString::number(texts.indexOf(t)), t);
    Settings::reload();
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(Settings::value("Maker/" + QString::number(texts.indexOf(t))).toString(), t);
    }
}
