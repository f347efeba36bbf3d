// The start's recovery: of a command stopped half-way, before the login, and of the copies that runs of earlier
// versions left when they were stopped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include "admin/adminfixture.h"
#include "admin/backup.h"
#include "admin/commandrun.h"
#include "admin/filesteps.h"
#include "admin/yearclose.h"
#include "common/waitnotice.h"
#include "core/context.h"
#include "platform/apppaths.h"
#include "platform/msgbox.h"
#include "shell/frmload.h"
#include "shell/instancelock.h"
#include "shell/shell.h"
#include "support/formdriver.h"
#include "support/noticewatch.h"
#include "support/othersession.h"
#include "support/serversetup.h"
#include "support/worker.h"

using namespace TestSupport;

// The live database a run had renamed away comes back, the other copies go, those of a process still running stay.
TEST_F(AdminTest, StartRemovesCopiesOfEarlierRunsAndPutsBackAMissingDatabase)
{
    QProcess gone;
    gone.start("true");
    ASSERT_TRUE(gone.waitForStarted());
    const QString dead = QString::number(gone.processId());
    ASSERT_TRUE(gone.waitForFinished());
    const QString running = QString::number(QCoreApplication::applicationPid());
    const QString main = ConnStr_File(lc::kMainFile), account = ConnStr_File(lc::kAccountFile);
    const QString before = content(main);
    m_db.reset();
    Connection::closeIdle();
    // A reverse close stopped between its renames: the business database only under its kept name.
    const QString kept = ConnStr_File("Quillondb_bzb_before" + dead + ".mdb");
    ASSERT_TRUE(Db::rename(main, kept));
    QStringList left;
    for (const QString& name : {"Account_restored" + dead, "bak2026_new" + dead, "Quillondb_bzb_undo" + dead})
        left << ConnStr_File(name + ".mdb");
    for (const QString& c : left) ASSERT_TRUE(Db::copy(account, c));
    // On the files, a copy whose process still runs is another program's work in progress.
    const QString busy = ConnStr_File("Account_new" + running + ".mdb");
    ASSERT_TRUE(Db::copy(account, busy));

    QString told;
    ASSERT_TRUE(Admin::recoverAtStart(&told));
    EXPECT_TRUE(told.isEmpty()) << told.toStdString();
    EXPECT_EQ(content(main), before);
    for (const QString& c : left + QStringList{kept}) EXPECT_FALSE(Db::exists(c)) << c.toStdString();
    EXPECT_EQ(Db::exists(busy), !onServer());
    Db::drop(busy);
}

namespace {
// A restore of the worker's (another run of this program) stopped once its journal was written and the business
// database's work made.
class InterruptedRestoreTest : public AdminTest {
protected:
    // Backs up the business data for the worker, then changes it, so that a restore shows: what it holds now.
    QString backedUp()
    {
        const QString pair = QDir(AppPaths::appDir()).filePath("sybak/Quillondb20261231120000.BAK");  // the worker's
        QDir().mkpath(QFileInfo(pair).absolutePath());
        m_db.reset();
        QString why;
        EXPECT_TRUE(Admin::backupTo(pair, &why)) << why.toStdString();
        EXPECT_TRUE(mainDb()->exec("UPDATE wldwb SET qkje=99"));
        const QString before = content(ConnStr_File(lc::kMainFile));
        m_db.reset();
        Connection::closeIdle();  // none of this workstation's on the databases the worker replaces
        return before;
    }
    // The worker's restore, killed at its fourth file step (the journal took three); its process number.
    qint64 killed()
    {
        qputenv("JXC_ADMIN_STOP_AT", "4");
        auto child = startWorker("admin-command", {AppPaths::appDir(), "2"});
        qunsetenv("JXC_ADMIN_STOP_AT");
        const qint64 pid = child->waitForStarted() ? child->processId() : 0;
        EXPECT_TRUE(child->waitForFinished(300000));
        EXPECT_EQ(child->exitStatus(), QProcess::CrashExit) << child->readAllStandardError().toStdString();
        return pid;
    }
    // A run killed leaves no cause in its journal, and none is said.
    const QString m_undone = "上次的“系统恢复”没有做完就中断了，现已撤销：数据保持“系统恢复”之前的状态。";
};
}  // namespace

// The program's next start undoes an interrupted restore before the login window shows, and says so once.
TEST_F(InterruptedRestoreTest, TheStartUndoesItBeforeTheLogin)
{
    const QString before = backedUp();
    const QStringList files = QDir(AppPaths::dataDir()).entryList(QDir::Files | QDir::Hidden);
    killed();
    ASSERT_NE(QDir(AppPaths::dataDir()).entryList(QDir::Files | QDir::Hidden), files);

    Admin::registerCloseForms();
    MsgBox::clearLog();
    ASSERT_TRUE(Shell::start());
    EXPECT_EQ(MsgBox::texts(), QStringList{m_undone});
    EXPECT_EQ(content(ConnStr_File(lc::kMainFile)), before);
    Connection::closeIdle();
    EXPECT_EQ(QDir(AppPaths::dataDir()).entryList(QDir::Files | QDir::Hidden), files);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmload*>(w)) w->close();
    InstanceLock::release();
}

// A restore killed early can leave on its work database a session that the program's role may not end (the server's
// autovacuum worker; here a session of the server's superuser stands in for it). The start waits for it a few seconds
// before it refuses, showing the program's wait notice meanwhile, which names the database and the session: one that
// goes meanwhile lets it undo the run in one go; one that stays gives the refusal, named the same, and the start after
// it undoes the run.
TEST_F(InterruptedRestoreTest, TheStartWaitsForASessionOnAWorkThatItMayNotEnd)
{
    if (!onServer()) GTEST_SKIP() << "sessions on a database server";
    ServerSetUp shop;  // the program connects as a role that is not the server's superuser
    const QString before = backedUp();
    for (const bool goes : {true, false}) {
        SCOPED_TRACE(goes ? "a session that goes" : "a session that stays");
        Connection::closeIdle();
        const QString work = ConnStr_File("Quillondb_bzb_restoring" + QString::number(killed()) + ".mdb");
        ASSERT_TRUE(Db::exists(work));
        OtherSession held(work, "autovacuum");
        ASSERT_TRUE(held.connected());
        // The notice as the start shows it; the session that goes goes once it is seen.
        QString noticed;
        QElapsedTimer took;
        took.start();
        QString told;
        bool recovered = false;
        {
            NoticeWatch watch(&noticed, [&] {
                if (goes) held.end();
            });
            recovered = Admin::recoverAtStart(&told);
        }
        EXPECT_TRUE(noticed.contains(Db::nameOf(work)) && noticed.contains("autovacuum")) << noticed.toStdString();
        for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<WaitNotice*>(w));
        if (goes) {
            EXPECT_TRUE(recovered) << told.toStdString();
            EXPECT_EQ(told, m_undone);
        } else {
            EXPECT_FALSE(recovered);
            EXPECT_TRUE(told.startsWith("上次中断的“系统恢复”还没能处理完") && told.contains(Db::nameOf(work)) &&
                        told.contains("autovacuum"))
                << told.toStdString();
            EXPECT_GE(took.elapsed(), 5000);
            EXPECT_TRUE(Db::exists(work));
            held.end();
            EXPECT_TRUE(Admin::recoverAtStart(&told)) << told.toStdString();
            EXPECT_EQ(told, m_undone);
        }
        EXPECT_FALSE(Db::exists(work));
        EXPECT_EQ(content(ConnStr_File(lc::kMainFile)), before);
        EXPECT_FALSE(QFileInfo::exists(AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal))));
    }
}

// A run that changed nothing drops what it made at once; a session on one of its works that the program's role may not
// end (the server's autovacuum worker; here a session of the server's superuser stands in for it) is waited for under
// the program's wait notice, which names the database and the session, as the start's wait does. Once it goes, the
// drop is done and no work stays.
TEST_F(AdminTest, ARunWaitsForASessionOnItsWorkUnderTheWaitNotice)
{
    if (!onServer()) GTEST_SKIP() << "sessions on a database server";
    ServerSetUp shop;  // the program connects as a role that is not the server's superuser
    const QString prefix = Settings::value("Database/Prefix").toString();
    const QStringList databases = serverDatabasesOf(prefix);
    ASSERT_TRUE(failingTrigger(*mainDb(), "no_close", "BEFORE INSERT", "qckcb", "refused"));  // the rollover fails
    m_db.reset();
    const QString archiveWork = ConnStr_File(QString("bak2026_archive%1.mdb").arg(QCoreApplication::applicationPid()));
    std::unique_ptr<OtherSession> held;
    Admin::FileSteps::setHook([&] {
        QFile journal(AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal)));
        if (!held && journal.open(QIODevice::ReadOnly) && journal.readAll().contains("\"dropping\""))
            held = std::make_unique<OtherSession>(archiveWork, "autovacuum");
    });
    QString noticed;
    {
        NoticeWatch watch(&noticed, [&] { held->end(); });
        command("xtgl_nzjz", {MsgBox::Yes});
    }
    Admin::FileSteps::setHook({});
    ASSERT_TRUE(held && held->connected() == noticed.isEmpty());
    EXPECT_TRUE(MsgBox::lastText().startsWith("年终结转失败，数据没有改变：")) << MsgBox::lastText().toStdString();
    EXPECT_TRUE(noticed.contains(Db::nameOf(archiveWork)) && noticed.contains("autovacuum")) << noticed.toStdString();
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<WaitNotice*>(w));
    EXPECT_EQ(serverDatabasesOf(prefix), databases);
    EXPECT_FALSE(QFileInfo::exists(AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal))));
}
