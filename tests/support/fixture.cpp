#include "support/fixture.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cstdio>

#include "core/context.h"
#include "core/dbdialect.h"
#include "core/newdb.h"
#include "core/schemascripts.h"
#include "platform/apppaths.h"
#include "platform/clock.h"
#include "platform/filedialog.h"
#include "platform/log.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/shellopen.h"

namespace TestSupport {
namespace {
// On the server, every data folder of this process names its databases with a prefix of its own.
QString processPrefix()
{
    return QStringLiteral("t%1").arg(QCoreApplication::applicationPid());
}
int g_folders = 0;

// Drops the server's databases whose names start with `prefix`, with the server's own catalogue.
void dropServerDatabases(const QString& prefix)
{
    Connection::closeIdle();
    for (const QString& name : serverDatabasesOf(prefix)) Db::drop("Database=" + name);
}

// The template databases on the server, shared by the test processes of one schema: named by a hash of the
// scripts that make them, made by whichever process needs them first.
QString templatePrefix()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (int i = 0; i < kSchemaScriptCount; ++i) h.addData(QByteArray(kSchemaScripts[i].text));
    h.addData(DbDialect::serverFunctions().toUtf8());
    return "tpl" + h.result().toHex().left(10);
}

QTemporaryDir* templateDir()
{
    // Each test process makes one: removed when the process ends, after what was first used while making it (its
    // connections among them).
    static QTemporaryDir dir;
    static const bool made = [] {
        AppPaths::setAppDir(dir.path());
        Settings::setValue(DbKey::kSetting, "ts1234567");
        if (onServer()) {
            Settings::setValue("Database/Engine", "postgresql");
            Settings::setValue("Database/Prefix", templatePrefix());
            dropServerDatabases(processPrefix());  // left by an earlier process of the same number
        }
        DbKey::reset();
        QString err;
        // Another process may be making the shared databases just now: it gives them their names one by one.
        for (int attempt = 0; !NewDb::EnsureDataFolder(&err); ++attempt) {
            if (attempt == 50) qFatal("cannot make the template data folder: %s", qPrintable(err));
            QThread::msleep(200);
        }
        Connection::closeIdle();
        return true;
    }();
    (void)made;
    return &dir;
}
}  // namespace

QStringList serverDatabasesOf(const QString& prefix)
{
    ConnectionPtr c = Connection::open(QStringLiteral("Database=postgres"));
    RecordsetPtr rs = c ? c->query("SELECT datname FROM pg_database WHERE datname LIKE ? ESCAPE '!' ORDER BY datname",
                                   {prefix + "!_%"})
                        : nullptr;
    QStringList names;
    for (; rs && !rs->eof(); rs->moveNext()) names << rs->str(0);
    return names;
}

bool onServer()
{
    return qEnvironmentVariable("JXC_TEST_ENGINE") == QLatin1String("postgresql");
}

void makeDataFolder(const QString& appDir)
{
    QTemporaryDir* t = templateDir();
    QDir().mkpath(appDir + "/data");
    QFile::copy(t->path() + "/jxc.ini", appDir + "/jxc.ini");
    const QStringList files = QDir(t->path() + "/data").entryList(QDir::Files);
    for (const QString& f : files) QFile::copy(t->path() + "/data/" + f, appDir + "/data/" + f);
    if (onServer()) {
        // The template's databases copied under a prefix of the folder's own.
        AppPaths::setAppDir(t->path());
        QStringList from;
        for (const char* f : {lc::kMainFile, lc::kAccountFile}) from << ConnStr_File(QString::fromUtf8(f));
        AppPaths::setAppDir(appDir);
        Settings::setValue("Database/Prefix", processPrefix() + 'n' + QString::number(++g_folders));
        int i = 0;
        for (const char* f : {lc::kMainFile, lc::kAccountFile}) {
            QString err;
            // The templates are shared: another test process checking them just now (its start opens them) keeps
            // the server from copying one for a moment.
            for (int attempt = 0; !Db::copy(from[i], ConnStr_File(QString::fromUtf8(f)), &err); ++attempt) {
                if (attempt == 50) qFatal("cannot copy the template database: %s", qPrintable(err));
                QThread::msleep(200);
            }
            ++i;
        }
    }
    AppPaths::setAppDir(appDir);
}

void dropDataFolder()
{
    if (onServer()) dropServerDatabases(Settings::value("Database/Prefix").toString());
}

void loginAsAdmin(const QDate& businessDate)
{
    lc::DataName = QString::fromUtf8(lc::kMainFile);
    lc::czyid = 1;
    lc::czyUser = QString::fromUtf8(lc::kAdmin);
    lc::czyXm = QStringLiteral("系统管理员");
    lc::czyQx = QString(48, QLatin1Char('1'));
    lc::dlrq = businessDate;
    lc::CountYear = businessDate.year();
    lc::dqndbz = 1;
    lc::qybz = 1;
    lc::jews = 4;
    lc::xsws = 2;
}

static bool trigger(Connection& c, const QString& name, const QString& when, const QString& table,
                    const QString& condition, const QString& sqliteBody, const QString& serverBody)
{
    if (!onServer())
        return c.exec("CREATE TRIGGER " + name + ' ' + when + " ON " + table +
                      (condition.isEmpty() ? QString() : " WHEN " + condition) + " BEGIN " + sqliteBody + "; END");
    const QString ret = when.contains("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW");
    return c.exec("CREATE FUNCTION " + name + "_fn() RETURNS trigger LANGUAGE plpgsql AS $t$BEGIN " + serverBody +
                  "; RETURN " + ret + "; END$t$") &&
           c.exec("CREATE TRIGGER " + name + ' ' + when + " ON " + table + " FOR EACH ROW" +
                  (condition.isEmpty() ? QString() : " WHEN (" + condition + ')') + " EXECUTE FUNCTION " + name +
                  "_fn()");
}

bool failingTrigger(Connection& c, const QString& name, const QString& when, const QString& table,
                    const QString& message, const QString& condition)
{
    return trigger(c, name, when, table, condition, "SELECT RAISE(ABORT, '" + message + "')",
                   "RAISE EXCEPTION '" + message + "'");
}

bool actingTrigger(Connection& c, const QString& name, const QString& when, const QString& table,
                   const QString& statement)
{
    return trigger(c, name, when, table, QString(), statement, statement);
}

bool dropTrigger(Connection& c, const QString& name, const QString& table)
{
    // On the server the trigger's function goes with it, so that the name can be used again.
    if (!onServer()) return c.exec("DROP TRIGGER " + name);
    return c.exec("DROP TRIGGER " + name + " ON " + table) && c.exec("DROP FUNCTION " + name + "_fn()");
}

void setRight(int position, bool granted)
{
    if (lc::czyQx.size() < position) lc::czyQx = lc::czyQx.leftJustified(position, QLatin1Char('0'));
    lc::czyQx[position - 1] = QLatin1Char(granted ? '1' : '0');
}

void serverStops()
{
    ConnectionPtr admin = Connection::open(QStringLiteral("Database=postgres"));
    ASSERT_TRUE(admin);
    ASSERT_TRUE(admin->query("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname IN (?, ?)",
                             {Db::nameOf(ConnStr_Main()), Db::nameOf(ConnStr_Account())}));
    admin.reset();
    Settings::setValue(QStringLiteral("Database/Port"), 1);  // nothing listens there
}

void serverStarts()
{
    Settings::setValue(QStringLiteral("Database/Port"), QString());
}

namespace {
// A statement on the server's own database, as the user the program connects as.
bool onServerItself(const QString& sql)
{
    ConnectionPtr admin = Connection::open(QStringLiteral("Database=postgres"));
    return admin && admin->exec(sql);
}
}  // namespace

StatementTimeout::StatementTimeout(Of of, const QString& timeout)
{
    if (!onServer()) return;
    if (of == Of::Role) {
        // Unique to the data folder: other test processes use the same server meanwhile.
        m_role = Settings::value("Database/Prefix").toString() + "_admin";
        m_user = Settings::value("Database/User").toString();
        EXPECT_TRUE(onServerItself("CREATE ROLE " + SqlIdent(m_role) + " LOGIN SUPERUSER"));
        m_target = "ROLE " + SqlIdent(m_role);
    } else {
        m_target = "DATABASE " + SqlIdent(Db::nameOf(ConnStr_Main()));
    }
    EXPECT_TRUE(onServerItself("ALTER " + m_target + " SET statement_timeout = '" + timeout + "'"));
    if (of == Of::Role) Settings::setValue("Database/User", m_role);
    Connection::closeIdle();
}

void StatementTimeout::reset()
{
    if (m_target.isEmpty()) return;
    EXPECT_TRUE(onServerItself("ALTER " + m_target + " RESET statement_timeout"));
    m_target.clear();
    Connection::closeIdle();
}

StatementTimeout::~StatementTimeout()
{
    reset();
    if (m_role.isEmpty()) return;
    Settings::setValue("Database/User", m_user);
    Connection::closeIdle();
    // The databases the role made are handed to the tests' own user, which drops them with the data folder.
    const QString role = SqlIdent(m_role);
    onServerItself("REASSIGN OWNED BY " + role + " TO CURRENT_USER");
    onServerItself("DROP OWNED BY " + role);
    onServerItself("DROP ROLE " + role);
}

void clearSeams()
{
    MsgBox::clearLog();
    Modal::clearLog();
    FileDialog::clearLog();
    ShellOpen::clearLog();
    DbTest::clearReadFaults();
}
}  // namespace TestSupport

void DataFolderTest::SetUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_home = std::make_unique<QTemporaryDir>();
    m_realHome = qgetenv("HOME");
    qputenv("HOME", m_home->path().toUtf8());
    TestSupport::makeDataFolder(m_dir->path());
    TestSupport::clearSeams();
    lc::reset();
    Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
}

QString TestSupport::logText()
{
    QFile f(Log::path());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

::testing::AssertionResult TestSupport::toldInOwnWords(const QString& shown, const QString& said, const QString& reason)
{
    if (shown != said) return ::testing::AssertionFailure() << "shown: " << shown.toStdString();
    if (!logText().contains(reason)) return ::testing::AssertionFailure() << "the log lacks " << reason.toStdString();
    return ::testing::AssertionSuccess();
}

void DataFolderTest::TearDown()
{
    // A failed test shows what the program logged: the failed statements and their reasons.
    if (HasFailure()) {
        QFile log(Log::path());
        if (log.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "--- jxc.log\n%s", log.readAll().right(6000).constData());
    }
    TestSupport::dropDataFolder();
    qputenv("HOME", m_realHome);
    Clock::setFixed(QDateTime());
    TestSupport::clearSeams();
    lc::reset();
}

void DataFolderTest::loginAsAdmin(const QDate& businessDate)
{
    TestSupport::loginAsAdmin(businessDate);
}

ConnectionPtr DataFolderTest::mainDb()
{
    return Connection::open(ConnStr_Main());
}
ConnectionPtr DataFolderTest::accountDb()
{
    return Connection::open(ConnStr_Account());
}
