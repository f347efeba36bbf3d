// The start's recovery: of a command stopped half-way, before the login, and of the copies that runs of earlier
// versions left when they were stopped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProcess>

#include "admin/adminfixture.h"
#include "admin/backup.h"
#include "admin/commandrun.h"
#include "admin/yearclose.h"
#include "core/context.h"
#include "platform/apppaths.h"
#include "platform/msgbox.h"
#include "shell/frmload.h"
#include "shell/instancelock.h"
#include "shell/shell.h"
#include "support/formdriver.h"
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

// A restore stopped once its journal was written and its first copy made: the program's next start undoes it
// before the login window shows, and says so once.
TEST_F(AdminTest, TheStartUndoesAnInterruptedRestoreBeforeTheLogin)
{
    const QString pair = QDir(AppPaths::appDir()).filePath("sybak/Quillondb20261231120000.BAK");  // the worker's
    QDir().mkpath(QFileInfo(pair).absolutePath());
    m_db.reset();
    QString why;
    ASSERT_TRUE(Admin::backupTo(pair, &why)) << why.toStdString();
    ASSERT_TRUE(mainDb()->exec("UPDATE wldwb SET qkje=99"));
    const QString before = content(ConnStr_File(lc::kMainFile));
    Connection::closeIdle();
    const QStringList files = QDir(AppPaths::dataDir()).entryList(QDir::Files | QDir::Hidden);

    qputenv("JXC_ADMIN_STOP_AT", "4");  // the journal took three steps
    auto child = startWorker("admin-command", {AppPaths::appDir(), "2"});
    qunsetenv("JXC_ADMIN_STOP_AT");
    ASSERT_TRUE(child->waitForFinished(300000));
    ASSERT_EQ(child->exitStatus(), QProcess::CrashExit);
    ASSERT_NE(QDir(AppPaths::dataDir()).entryList(QDir::Files | QDir::Hidden), files);

    Admin::registerCloseForms();
    MsgBox::clearLog();
    ASSERT_TRUE(Shell::start());
    EXPECT_EQ(MsgBox::texts(),
              QStringList{"上次的“系统恢复”没有做完就中断了（程序被关闭或断电），现已撤销：数据保持“系统恢复”之前的"
                          "状态。"});
    EXPECT_EQ(content(ConnStr_File(lc::kMainFile)), before);
    Connection::closeIdle();
    EXPECT_EQ(QDir(AppPaths::dataDir()).entryList(QDir::Files | QDir::Hidden), files);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmload*>(w)) w->close();
    InstanceLock::release();
}
