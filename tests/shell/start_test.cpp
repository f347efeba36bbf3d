// The program's start: one copy per workstation, user and data location, and a data folder that cannot be
// worked on said before any login window shows.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <optional>

#include "platform/apppaths.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "shell/frmload.h"
#include "shell/instancelock.h"
#include "shell/shell.h"
#include "shellfixture.h"
#include "support/unprivileged.h"
#include "support/worker.h"

namespace {
int loginWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmload*>(w) && !w->isHidden()) ++n;
    return n;
}

// The program's start, as a program of its own folder: what it said, one message a line.
int startWorker(const QStringList&)
{
    const bool started = Shell::start();
    for (const QString& t : MsgBox::texts()) std::printf("%s\n", qPrintable(t));
    return started ? 0 : 1;
}
const bool kStartWorker = TestSupport::registerWorker("start", &startWorker);

// The server's databases whose names start with `start`.
QStringList serverDatabases(const QString& start)
{
    ConnectionPtr c = Connection::open("Database=postgres");
    QStringList out;
    for (RecordsetPtr rs = c->query("SELECT datname FROM pg_database ORDER BY 1"); rs && !rs->eof(); rs->moveNext())
        if (rs->str(0).startsWith(start)) out << rs->str(0);
    return out;
}

class StartTest : public ShellTest {
protected:
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmload*>(w)) w->close();  // deletes itself
        ShellTest::TearDown();
    }
};
}  // namespace

TEST_F(StartTest, FirstCopyShowsTheLogin)
{
    EXPECT_TRUE(Shell::start());
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(loginWindows(), 1);
    EXPECT_TRUE(InstanceLock::held());
}

TEST_F(StartTest, SecondCopySaysSoBeforeAnyLoginWindow)
{
    QLockFile other(InstanceLock::lockPath());  // the copy that runs already
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_FALSE(Shell::start());
    EXPECT_EQ(MsgBox::texts(), QStringList{"程序已经运行！"});
    EXPECT_EQ(loginWindows(), 0);
    EXPECT_FALSE(InstanceLock::held());
}

TEST_F(StartTest, LockOfACrashedCopyIsTakenOver)
{
    QProcess gone;  // a process that has ended stands for the crashed copy
    gone.start("true", {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    QDir().mkpath(QFileInfo(InstanceLock::lockPath()).absolutePath());
    QFile lock(InstanceLock::lockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n');
    lock.close();
    EXPECT_TRUE(Shell::start());
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(loginWindows(), 1);
}

// Workstations sharing the data see no lock of each other's: the lock lives in this user's runtime folder,
// one per data location however it is spelt.
TEST_F(StartTest, LockIsThisWorkstationsAndPerDataLocation)
{
    const QString mine = InstanceLock::lockPath();
    EXPECT_FALSE(mine.startsWith(dir()));
    QFile(AppPaths::dataFile("jxc.lock")).open(QIODevice::WriteOnly);  // an earlier version's lock in the data

    const QString link = dir() + "-link";
    ASSERT_TRUE(QFile::link(dir(), link));
    AppPaths::setAppDir(link);
    EXPECT_EQ(InstanceLock::lockPath(), mine);
    AppPaths::setAppDir(dir() + "/elsewhere");
    EXPECT_NE(InstanceLock::lockPath(), mine);
    QFile::remove(link);
    AppPaths::setAppDir(dir());
    if (TestSupport::onServer()) {
        // The place is the server's database: another folder of the same settings is the same place.
        const QString other = dir() + "/other";
        QDir().mkpath(other);
        ASSERT_TRUE(QFile::copy(AppPaths::iniPath(), other + "/jxc.ini"));
        AppPaths::setAppDir(other);
        EXPECT_EQ(InstanceLock::lockPath(), mine);
        Settings::setValue("Database/Prefix", Settings::value("Database/Prefix").toString() + "x");
        EXPECT_NE(InstanceLock::lockPath(), mine);
        AppPaths::setAppDir(dir());
    }

    EXPECT_TRUE(Shell::start());
    EXPECT_EQ(loginWindows(), 1);
}

TEST_F(StartTest, FolderThatCannotBeWorkedOnSaysWhyInsteadOfTheLogin)
{
    struct Case {
        const char* what;
        bool readOnly;
        const char* reason;
    } cases[] = {
        {"damaged business database", false, "已损坏"},
        {"read-only data folder", true, "不能写入"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.readOnly && TestSupport::onServer()) continue;  // the business database is no file there
        TearDown();
        SetUp();
        QString named;
        if (c.readOnly) {
            Settings::value(DbKey::kSetting);  // read while the file is readable
            TestSupport::openToOthers(dir());
            QFile::setPermissions(AppPaths::dataDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                           QFileDevice::ReadOther | QFileDevice::ExeOther);
            named = AppPaths::dataDir();
        } else {
            QFile f(AppPaths::dataFile(lc::kMainFile));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.write(QByteArray(4096, 'x'));
            named = AppPaths::dataFile(lc::kMainFile);
        }
        ASSERT_TRUE(InstanceLock::acquire());  // taken while this user's runtime folder is reachable
        {
            std::optional<AsUnprivileged> nobody;
            if (c.readOnly) nobody.emplace();
            EXPECT_FALSE(Shell::start());
        }
        QFile::remove(InstanceLock::lockPath());  // released while the runtime folder was out of reach
        ASSERT_EQ(MsgBox::texts().size(), 1);
        EXPECT_TRUE(MsgBox::lastText().contains(QDir::toNativeSeparators(named))) << MsgBox::lastText().toStdString();
        EXPECT_TRUE(MsgBox::lastText().contains(c.reason));
        EXPECT_EQ(loginWindows(), 0);
        QFile::setPermissions(AppPaths::dataDir(), QFile::permissions(AppPaths::dataDir()) | QFileDevice::WriteOwner);
    }
}

// The data folder, its files and the log are their owner's only, those an earlier version left open included, and
// so is every file the program makes from then on.
TEST_F(StartTest, WhatTheProgramWritesIsItsOwnersOnly)
{
    const QDir data(AppPaths::dataDir());
    Log::write("before");
    const auto open =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QStringList files = data.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& f : files) QFile::setPermissions(data.filePath(f), open);
    QFile::setPermissions(Log::path(), open);
    QFile::setPermissions(data.path(), open | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    const mode_t before = ::umask(022);

    EXPECT_TRUE(Shell::start());
    QFile::remove(Log::path());
    Log::write("a new log");
    QFile made(data.filePath("made-after.txt"));
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    ::umask(before);

    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QStringList written = data.entryList(QDir::Files | QDir::Hidden);
    written += {".", "../jxc.log"};
    for (const QString& f : written)
        EXPECT_FALSE(QFileInfo(data.filePath(f)).permissions() & others) << f.toStdString();
}

// A folder whose path is not valid text would be read as another one, where the start would make an empty
// installation: the program's own folder (unpacked from an archive of GBK names) and one JXC_HOME names.
TEST_F(StartTest, AFolderWhoseNameIsNotTextIsRefusedAndNothingIsMadeElsewhere)
{
    namespace fs = std::filesystem;
    const std::string gbk = QFile::encodeName(dir()).toStdString() + "/\xb1\xb1\xbe\xa9\xb5\xea";  // 北京店
    ASSERT_TRUE(fs::create_directory(gbk));
    const QString misread = QFile::decodeName(QByteArray::fromStdString(gbk));
    const auto contents = [&] {
        QStringList out;
        for (const fs::directory_entry& e : fs::directory_iterator(gbk))
            out << QString::fromStdString(e.path().filename().string());
        return out;
    };

    // The test program copied into it, started through a link of a valid name.
    const std::string program = gbk + "/jxc";
    fs::copy_file(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(), program);
    const QString link = dir() + "/program";
    ASSERT_TRUE(fs::is_regular_file(program));
    fs::create_symlink(program, QFile::encodeName(link).toStdString());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("JXC_HOME");
    child.setProcessEnvironment(env);
    child.start(link, {"--worker=start"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString said = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(said.startsWith("本系统所在的文件夹 " + misread + " 的名称不是有效的文字")) << said.toStdString();
    EXPECT_EQ(said.count('\n'), 1);
    EXPECT_EQ(contents(), QStringList{"jxc"});
    EXPECT_FALSE(QFileInfo::exists(misread));

    // JXC_HOME naming it.
    AppPaths::setAppDir({});
    qputenv("JXC_HOME", QByteArray::fromStdString(gbk));
    const bool started = Shell::start();
    qunsetenv("JXC_HOME");
    AppPaths::setAppDir(dir());
    EXPECT_FALSE(started);
    ASSERT_EQ(MsgBox::texts().size(), 1);
    EXPECT_TRUE(MsgBox::lastText().startsWith("环境变量 JXC_HOME 指定的文件夹 " + misread + " 的名称不是有效的文字"))
        << MsgBox::lastText().toStdString();
    EXPECT_TRUE(MsgBox::lastText().contains("不能使用这个文件夹"));
    EXPECT_EQ(loginWindows(), 0);
    EXPECT_FALSE(InstanceLock::held());
    EXPECT_EQ(contents(), QStringList{"jxc"});
    EXPECT_FALSE(QFileInfo::exists(misread));
    EXPECT_FALSE(QFileInfo::exists(misread + "/data"));

    // A folder of valid text goes on, Chinese names included.
    MsgBox::clearLog();
    const QString named = dir() + "/北京店";
    TestSupport::makeDataFolder(named);
    AppPaths::setAppDir({});
    qputenv("JXC_HOME", QFile::encodeName(named));
    EXPECT_TRUE(Shell::start());
    qunsetenv("JXC_HOME");
    EXPECT_TRUE(MsgBox::texts().isEmpty()) << MsgBox::texts().join('\n').toStdString();
    EXPECT_EQ(loginWindows(), 1);
    TestSupport::dropDataFolder();
    AppPaths::setAppDir(dir());
}

// On the server a prefix is taken only as the databases' names keep it. One they would change (letter case,
// punctuation, other letters) names the databases of whichever installation it meets there; one too long cuts the
// names of the commands' works. Either is refused before anything reaches the server, saying the rule and what
// to do; on the files the prefix names nothing.
TEST_F(StartTest, APrefixTheServersNamesWouldChangeOrCutIsRefusedBeforeAnythingReachesTheServer)
{
    const QString own = Settings::value("Database/Prefix").toString();
    if (!TestSupport::onServer()) {
        Settings::setValue("Database/Prefix", own + "北京店");
        EXPECT_TRUE(Shell::start());
        EXPECT_TRUE(MsgBox::texts().isEmpty());
        return;
    }
    // The first branch, on the databases its prefix 北京店 named before.
    Connection::closeIdle();
    const QStringList files{lc::kMainFile, lc::kAccountFile};
    QStringList ours;
    for (const QString& f : files) ours << ConnStr_File(f);
    Settings::setValue("Database/Prefix", own + "___");
    for (int i = 0; i < files.size(); ++i) ASSERT_TRUE(Db::copy(ours[i], ConnStr_File(files[i])));
    ASSERT_TRUE(Connection::open(ConnStr_Account())->exec("UPDATE czyb SET xm='北京店'"));
    Connection::closeIdle();
    const QStringList before = serverDatabases(own);

    const auto longOne = [&](int n) { return own + '_' + QString(n - own.size() - 1, 'x'); };
    const struct {
        QString prefix, earlier;
    } cases[] = {
        {own + "北京店", own + "___"},
        {own + "上海店", own + "___"},
        {own + "-1", own + "_1"},
        {own + ".1", own + "_1"},
        {own.toUpper(), own},
        {own + " 1", own + "_1"},
        {longOne(33), {}},
        {longOne(36), {}},
        {longOne(44), {}},
        {longOne(48), {}},
        {longOne(49), {}},
        {longOne(55), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix.toStdString());
        MsgBox::clearLog();
        Settings::setValue("Database/Prefix", c.prefix);
        EXPECT_FALSE(Shell::start());
        ASSERT_EQ(MsgBox::texts().size(), 1);
        const QString said = MsgBox::lastText();
        EXPECT_TRUE(said.startsWith(QDir::toNativeSeparators(AppPaths::iniPath()) +
                                    " 中 [Database] 组的 Prefix 设置为“" + c.prefix + "”，不能用作"))
            << said.toStdString();
        EXPECT_TRUE(said.contains("前缀只能由小写英文字母 a-z、数字和下划线“_”组成，最长 32 个字符"));
        EXPECT_TRUE(said.contains(c.earlier.isEmpty() ? QString("请另设一个符合规则的前缀")
                                                      : "把 Prefix 改为“" + c.earlier + "”就能照旧使用它们"));
        EXPECT_EQ(loginWindows(), 0);
        EXPECT_FALSE(InstanceLock::held());
        EXPECT_EQ(serverDatabases(own), before);
        EXPECT_EQ(serverDatabases(own.toUpper()), QStringList{});
    }
    // The first branch's prefix as its names keep it, and the longest one, go on.
    for (const QString& prefix : {own + "___", longOne(32)}) {
        MsgBox::clearLog();
        Settings::setValue("Database/Prefix", prefix);
        EXPECT_TRUE(Shell::start()) << MsgBox::texts().join('\n').toStdString();
        EXPECT_TRUE(MsgBox::texts().isEmpty());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmload*>(w)) w->close();
        InstanceLock::release();
    }
    EXPECT_EQ(Connection::open(ConnStr_File(lc::kAccountFile))->scalar("SELECT count(*) FROM czyb").toInt(), 1);
    Settings::setValue("Database/Prefix", own + "___");
    EXPECT_EQ(Connection::open(ConnStr_Account())->scalar("SELECT min(xm) FROM czyb").toString(), "北京店");
    Connection::closeIdle();
    Settings::setValue("Database/Prefix", own);
}
