// The data folder at start: a new installation's key stored before its files, a first start interrupted at any
// moment, and the reasons the files of a folder cannot be opened.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <optional>

#include "core/context.h"
#include "core/newdb.h"
#include "platform/apppaths.h"
#include "support/fixture.h"
#include "support/unprivileged.h"

namespace {

const QString kMain = QString::fromUtf8(lc::kMainFile);
const QString kAccount = QString::fromUtf8(lc::kAccountFile);
const QStringList kSet = {kAccount, "Korvan_jxc0.mdb", "Korvan_jxc1.mdb", kMain};

// Everything the data folder holds once no handle is open.
QStringList dataEntries()
{
    Connection::closeIdle();
    return QDir(AppPaths::dataDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : "";
}

void overwriteStart(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(QByteArray(4096, 'x'));
}

bool ensureAndCheck(QString* error)
{
    return NewDb::EnsureDataFolder(error) && NewDb::CheckDataFolder(error);
}

// A folder of its own for each test; the next test starts from the shared template again.
class NewFolderTest : public ::testing::Test {
protected:
    void SetUp() override { point(m_dir.path() + "/app"); }
    void TearDown() override
    {
        AppPaths::setAppDir(m_dir.path());
        DbKey::reset();
    }
    static void point(const QString& appDir)
    {
        AppPaths::setAppDir(appDir);
        DbKey::reset();
    }
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(NewFolderTest, KeyIsStoredReadableByItsOwnerOnlyAndOpensTheFiles)
{
    QString err;
    ASSERT_TRUE(NewDb::EnsureDataFolder(&err)) << err.toStdString();
    struct stat sb;
    ASSERT_EQ(::stat(QFile::encodeName(AppPaths::iniPath()).constData(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 0777, 0600u);
    EXPECT_EQ(dataEntries(), kSet);
    // A second start reads the key from the file alone.
    Settings::reload();
    DbKey::reset();
    EXPECT_TRUE(ensureAndCheck(&err)) << err.toStdString();
    // The key has a group of its own: [Database] holds the server's settings and names no password.
    const QString key = Settings::value(DbKey::kSetting).toString();
    EXPECT_FALSE(key.isEmpty());
    EXPECT_FALSE(Settings::value("Database/Password").isValid());
    // A settings file of an earlier version, with the key under [Database], still opens the files.
    Settings::setValue("Database/Password", key);
    QSettings(AppPaths::iniPath(), QSettings::IniFormat).remove("FileKey");
    Settings::reload();
    DbKey::reset();
    EXPECT_TRUE(Settings::value(DbKey::kSetting).toString().isEmpty());
    EXPECT_TRUE(ensureAndCheck(&err)) << err.toStdString();
    EXPECT_EQ(DbKey::setting(), key);
}

// A new installation's key: 160 random bits and a salt of its own; a setting of the older form (a short
// password under the salt every installation shared) still gives the key its files were made with.
TEST_F(NewFolderTest, NewInstallationsDrawAStrongKeyAndOlderSettingsKeepTheirs)
{
    QString err;
    ASSERT_TRUE(NewDb::EnsureDataFolder(&err)) << err.toStdString();
    const QString first = Settings::value(DbKey::kSetting).toString();
    point(m_dir.path() + "/second");
    ASSERT_TRUE(NewDb::EnsureDataFolder(&err)) << err.toStdString();
    const QString second = Settings::value(DbKey::kSetting).toString();
    const QRegularExpression form("^v2:[0-9a-f]{32}:[0-9a-f]{40}$");
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(form.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first.section(':', 1, 1), second.section(':', 1, 1));  // salts
    EXPECT_NE(first.section(':', 2, 2), second.section(':', 2, 2));  // secrets

    EXPECT_EQ(DbKey::fromPassword("ts1234567"), "f277317e39291ab003d6273154adfb181fe1f2b7d5e2c51e2b06e38e614db726");
    EXPECT_EQ(DbKey::fromPassword("v2:" + QString(32, '1') + ':' + QString(40, '0')),
              "afe9aa5491a09f0da63e0b5a3abb2d47f6d7f2e9ebb00e0ff36128f16a1da478");
    // The same secret under another salt is another key.
    EXPECT_NE(DbKey::fromPassword("v2:" + QString(32, '2') + ':' + QString(40, '0')),
              DbKey::fromPassword("v2:" + QString(32, '1') + ':' + QString(40, '0')));
}

TEST_F(NewFolderTest, KeyThatCannotBeStoredMakesNothing)
{
    struct Case {
        const char* what;
        std::function<void(const QString& app)> prepare;
        bool unprivileged;
    } cases[] = {
        {"jxc.ini is a folder", [](const QString& app) { QDir().mkpath(app + "/jxc.ini"); }, false},
        {"the program's folder is read-only",
         [](const QString& app) {
             QDir().mkpath(app);
             QFile::setPermissions(
                 app, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther);
         },
         true},
    };
    TestSupport::openToOthers(m_dir.path());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString app = m_dir.path() + "/app" + QString::number(++n);
        c.prepare(app);
        point(app);
        QString err;
        {
            std::optional<AsUnprivileged> nobody;
            if (c.unprivileged) nobody.emplace();
            EXPECT_FALSE(NewDb::EnsureDataFolder(&err));
        }
        EXPECT_TRUE(err.contains(QDir::toNativeSeparators(AppPaths::iniPath()))) << err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(AppPaths::dataDir()));
        EXPECT_TRUE(Settings::value(DbKey::kSetting).toString().isEmpty());
    }
}

TEST_F(NewFolderTest, IncompleteSetWithoutDataIsMadeAnewOtherwiseReported)
{
    struct Case {
        const char* what;
        const char* removed;
        bool withData;  // a unit entered in the business database first
        bool emptyMain;
        bool remade;
    } cases[] = {
        {"business database alone, nothing entered", "Account.mdb", false, false, true},
        {"business database alone, an empty file", "Account.mdb", false, true, true},
        {"operators database alone", "Quillondb_bzb.mdb", false, false, true},
        {"business database alone, holding data", "Account.mdb", true, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        point(m_dir.path() + "/case" + QString::number(++n));
        QString err;
        ASSERT_TRUE(NewDb::EnsureDataFolder(&err)) << err.toStdString();
        if (c.withData) {
            ASSERT_TRUE(Connection::open(ConnStr_File(kMain))->exec("INSERT INTO fz_dwb (dwmc) VALUES ('箱')"));
        }
        Connection::closeIdle();
        if (c.emptyMain) QFile(AppPaths::dataFile(kMain)).resize(0);
        ASSERT_TRUE(QFile::remove(AppPaths::dataFile(c.removed)));
        const QStringList before = dataEntries();
        const QByteArray mainBefore = fileHash(AppPaths::dataFile(kMain));

        EXPECT_EQ(ensureAndCheck(&err), c.remade) << err.toStdString();
        if (c.remade) {
            EXPECT_EQ(dataEntries(), kSet);
        } else {
            EXPECT_TRUE(err.contains(QDir::toNativeSeparators(AppPaths::dataFile(c.removed)))) << err.toStdString();
            EXPECT_EQ(dataEntries(), before);
            EXPECT_EQ(fileHash(AppPaths::dataFile(kMain)), mainBefore);
        }
    }
}

// The first start of the program itself, killed at moments spread over its making of the folder: the next start
// always ends with a complete set that opens.
TEST_F(NewFolderTest, InterruptedFirstStartIsFinished)
{
    const auto run = [](const QString& app, int killAfterMs) {
        QProcess p;
        p.start(QStringLiteral(MAKE_DATA_FOLDER), {app});
        if (!p.waitForStarted()) return -1;
        QElapsedTimer t;
        t.start();
        if (killAfterMs >= 0 && !p.waitForFinished(killAfterMs)) p.kill();
        p.waitForFinished();
        return int(t.elapsed());
    };
    const int whole = run(m_dir.path() + "/whole", -1);
    ASSERT_GT(whole, 0);
    for (int i = 0; i <= 12; ++i) {
        const int at = whole * i / 12;
        SCOPED_TRACE(at);
        const QString app = m_dir.path() + "/cut" + QString::number(i);
        run(app, at);
        point(app);
        QString err;
        EXPECT_TRUE(ensureAndCheck(&err)) << err.toStdString();
        EXPECT_EQ(dataEntries(), kSet);
    }
}

// A copy killed just after making the set-up lock file, before writing itself into it, locks no later start out;
// one killed after its set was complete leaves no lock file behind the next start.
TEST_F(NewFolderTest, SetUpLockNamingNoHolderIsTakenOver)
{
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "set complete" : "no set yet");
        point(m_dir.path() + (complete ? "/complete" : "/empty"));
        QString err;
        if (complete) {
            ASSERT_TRUE(ensureAndCheck(&err)) << err.toStdString();
        }
        QDir().mkpath(AppPaths::dataDir());
        QFile lock(AppPaths::dataFile(".newset.lock"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        // A file that names no holder counts as abandoned once a moment old.
        if (complete) lock.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime);
        lock.close();
        EXPECT_TRUE(ensureAndCheck(&err)) << err.toStdString();
        EXPECT_EQ(dataEntries(), kSet);
    }
}

namespace {
using OpeningTest = DataFolderTest;
}  // namespace

TEST_F(OpeningTest, FailuresSayTheirCauseNamingTheFile)
{
    if (TestSupport::onServer()) GTEST_SKIP() << "the embedded engine's files";
    const auto garble = [](const QString& name) { overwriteStart(AppPaths::dataFile(name)); };
    const auto setKey = [](const char* pw) {
        Settings::setValue(DbKey::kSetting, pw);
        DbKey::reset();
    };
    const QString key = QString::fromLatin1(DbKey::rawKeyHex());
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* file;  // named in the message: "main", "account", "ini" or "data"
        const char* reason;
        bool readOnly = false;
    } cases[] = {
        {"business database damaged", [&] { garble(kMain); }, "main", "已损坏"},
        {"business database empty", [] { QFile(AppPaths::dataFile(kMain)).resize(0); }, "main", "空"},
        {"business database is a folder",
         [] {
             QFile::remove(AppPaths::dataFile(kMain));
             QDir().mkpath(AppPaths::dataFile(kMain));
         },
         "main", "文件夹"},
        {"business database of no tables",
         [] {
             QFile::remove(AppPaths::dataFile(kMain));
             Connection::create(AppPaths::dataFile(kMain));
         },
         "main", "没有本程序的数据表"},
        {"wrong key", [&] { setKey("zz0000000"); }, "ini", "密码不是建立这些文件时的密码"},
        {"operators database missing, business data entered",
         [] {
             ASSERT_TRUE(Connection::open(ConnStr_Main())->exec("INSERT INTO fz_dwb (dwmc) VALUES ('箱')"));
             QFile::remove(AppPaths::dataFile(kAccount));
         },
         "account", "缺少"},
        {"operators database damaged", [&] { garble(kAccount); }, "account", "已损坏"},
        {"jxc.ini missing",
         [] {
             QFile::remove(AppPaths::iniPath());
             Settings::reload();
             DbKey::reset();
         },
         "ini", "找不到"},
        {"jxc.ini without the key", [&] { setKey(""); }, "ini", "没有数据库密码"},
        {"data folder read-only",
         [] {
             Settings::value(DbKey::kSetting);  // read while the file is readable
             TestSupport::openToOthers(AppPaths::appDir());
             QFile::setPermissions(AppPaths::dataDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                            QFileDevice::ReadOther | QFileDevice::ExeOther);
         },
         "data", "不能写入", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.prepare();
        Connection::closeIdle();
        const QStringList before = dataEntries();
        QString err;
        {
            std::optional<AsUnprivileged> nobody;
            if (c.readOnly) nobody.emplace();
            EXPECT_FALSE(ensureAndCheck(&err));
        }
        const QString file = QString::fromLatin1(c.file);
        const QString path = file == "main"      ? AppPaths::dataFile(kMain)
                             : file == "account" ? AppPaths::dataFile(kAccount)
                             : file == "ini"     ? AppPaths::iniPath()
                                                 : AppPaths::dataDir();
        EXPECT_TRUE(err.contains(QDir::toNativeSeparators(path))) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.reason))) << err.toStdString();
        for (const QString& secret : {QStringLiteral("ts1234567"), QStringLiteral("zz0000000"), key})
            EXPECT_FALSE(err.contains(secret, Qt::CaseInsensitive));
        EXPECT_EQ(dataEntries(), before);
        QFile::setPermissions(AppPaths::dataDir(), QFile::permissions(AppPaths::dataDir()) | QFileDevice::WriteOwner);
        DbKey::reset();
    }
}

// A test process leaves no folder behind: every one makes a template data folder of its own, which a full run of the
// tests made by the thousand and kept.
TEST(TestProcess, LeavesNoFolderBehind)
{
    QTemporaryDir tmp, runtime;  // the toolkit's runtime folder is not the tests' to remove
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=NumberingTest.FirstNumberOfTheDay")});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}
