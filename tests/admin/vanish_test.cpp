// A workstation gone from the network without a word (its cable pulled, its power off) during a save or a year-end
// close's renames: the server lets go of its sessions within two minutes, as the program's sessions ask it to, so that
// another workstation saves again and the one gone, started again, settles its run. One that is there but stops
// reading what the server sends, for minutes, is not let go. On a server and two hosts of the test's own (network
// namespaces joined by a cable), so that the server meets a peer that is silent for real.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <memory>

#include "admin/backup.h"
#include "admin/commandrun.h"
#include "admin/shopnetwork.h"
#include "admin/yearclose.h"
#include "core/context.h"
#include "core/dbengine.h"
#include "platform/apppaths.h"
#include "support/worker.h"
#include "support/workstation.h"

using namespace TestSupport;

namespace {

// The workstation gone, on its host: its program folder args[0]; a receipt of the supplier, warehouse, account, handler
// and goods args[1..5] saved and held open.
int heldReceipt(const QStringList& args)
{
    return holdOpen(
        args,
        [&](Connection& c) {
            Document d = document(kPurchaseReceipt,
                                  header(args.value(1).toLongLong(), args.value(2).toLongLong(),
                                         args.value(3).toLongLong(), args.value(4).toLongLong(), lc::dlrq),
                                  {{args.value(5).toLongLong(), 2, 5}});
            return saveDocument(c, kPurchaseReceipt, d, SaveMode::Add);
        },
        Hold::UntilTold);
}
const bool kHeldReceipt = registerWorker("vanish-receipt", &heldReceipt);

// The workstation gone, on its host: the year-end close of its program folder args[0], which stops as its renames are
// made and their COMMIT is about to go.
int stoppedClose(const QStringList& args)
{
    AppPaths::setAppDir(args.value(0));
    DbTest::beforeNextRenamesCommit([] {
        std::printf("renamed\n");
        std::fflush(stdout);
        for (;;) ::pause();
    });
    loginOn(QDate(2026, 12, 31));
    const Admin::Outcome r = Admin::closeYear();
    std::fprintf(stderr, "close: %s\n", qPrintable(r.message));
    return 1;
}
const bool kStoppedClose = registerWorker("vanish-close", &stoppedClose);

// A statement whose rows, sent, fill far more than the buffers of both ends and of the cable between them.
const char kLargeRead[] = "SELECT repeat(md5(CAST(i AS text)), 1000) FROM generate_series(1, 2000) i";
const int kLargeRows = 2000;

// The workstation that pauses, on its host: a report's read of its program folder args[0], whose work with the first
// row lasts until the test writes a line; prints "paused" then, and "read <rows>" or "failed <rows>" at the end.
int pausedRead(const QStringList& args)
{
    AppPaths::setAppDir(args.value(0));
    loginOn(QDate(2026, 12, 16));
    ConnectionPtr c = Connection::open(ConnStr_Main(), nullptr, Connection::Reads::Large);
    int rows = 0;
    const bool ok = c && c->forEachRow(QString::fromLatin1(kLargeRead), {}, [&](const RowReader& r) {
        if (r.str(0).size() == 32000) ++rows;
        if (rows != 1) return;
        std::printf("paused\n");
        std::fflush(stdout);
        std::getchar();
    });
    std::printf("%s %d\n", ok ? "read" : "failed", rows);
    return ok ? 0 : 1;
}
const bool kPausedRead = registerWorker("paused-read", &pausedRead);

// The workstation whose backup's archive is written slowly, on its host: the backup of its program folder args[0] into
// the file args[1]; prints "backed up" or what refused it.
int backup(const QStringList& args)
{
    AppPaths::setAppDir(args.value(0));
    loginOn(QDate(2026, 12, 16));
    QString why;
    const bool ok = Admin::backupTo(args.value(1), &why);
    std::printf("%s\n", ok ? "backed up" : qPrintable("refused: " + why));
    return ok ? 0 : 1;
}
const bool kBackup = registerWorker("backup", &backup);

// The process of the server's tool `tool` that the process `parent` runs, 0 while there is none.
pid_t childTool(qint64 parent, const QByteArray& tool)
{
    for (const QString& p : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat("/proc/" + p + "/stat");
        if (p.toInt() <= 0 || !stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray s = stat.readAll();
        const QByteArray name = s.mid(s.indexOf('(') + 1, s.lastIndexOf(')') - s.indexOf('(') - 1);
        const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');  // state, parent, ...
        if (name == tool && fields.size() > 1 && fields[1].toLongLong() == parent) return p.toInt();
    }
    return 0;
}

class VanishTest : public ShopOnNetworkTest {
protected:
    void SetUp() override
    {
        ShopOnNetworkTest::SetUp();
        if (!shopReady()) return;
        // The shop on that server: this workstation reaches it through the server's socket, the other one over the
        // cable.
        QString why;
        ASSERT_TRUE(copyInstallation(goneDir(), TestNetwork::serverAddress(), &why)) << why.toStdString();
        m_db = mainDb();
    }

    QString goneDir() const { return dir() + "/gone"; }
    // The workstation's program started on its host, until it says `said`.
    std::unique_ptr<QProcess> startGone(const char* worker, const QStringList& args, const QByteArray& said)
    {
        std::unique_ptr<QProcess> p = startWorker(worker, QStringList{goneDir()} + args, m_net->onWorkstation());
        QByteArray out;
        while (!out.contains(said + '\n') && p->waitForReadyRead(300000)) out += p->readAllStandardOutput();
        EXPECT_TRUE(out.contains(said)) << out.toStdString();
        return p;
    }
    // Its cable pulled and its power off with it: it sends nothing more, its end of the cable is down meanwhile.
    void vanish(QProcess& gone)
    {
        ASSERT_TRUE(m_net->pull());
        m_since.start();
        gone.kill();
        gone.waitForFinished();
    }
    // Until the server holds no session of the workstation gone: the time since it went, or -1 after three minutes.
    qint64 letGo()
    {
        ConnectionPtr look = Connection::open("Database=postgres");
        while (look && m_since.elapsed() < 180000) {
            if (look->scalar("SELECT count(*) FROM pg_stat_activity WHERE client_addr = CAST(? AS inet)",
                             {TestNetwork::workstationAddress()})
                    .toInt() == 0)
                return m_since.elapsed();
            QThread::msleep(500);
        }
        return -1;
    }
    // The workstation gone started again, its network back: its start, as the program's.
    bool restart(QString* told)
    {
        m_db.reset();
        Connection::closeIdle();
        AppPaths::setAppDir(goneDir());
        Settings::setValue("Database/Host", m_server.socketDir());
        const bool ok = Admin::recoverAtStart(told);
        AppPaths::setAppDir(dir() + "/shop");
        m_db = mainDb();
        return ok;
    }

    QElapsedTimer m_since;
};

// In its way meanwhile: another workstation's save of the same goods waits for its locks, and a command that needs
// the business database to itself says whose session is there and that the server ends it.
TEST_F(VanishTest, ASaveLeftOpenByAWorkstationGoneIsLetGoWithinTwoMinutes)
{
    const qint64 receipts = count("cgb");
    std::unique_ptr<QProcess> gone = startGone("vanish-receipt",
                                               {QString::number(m_gys), QString::number(m_ckA), QString::number(m_bank),
                                                QString::number(m_jbr), QString::number(m_g1)},
                                               "done");
    ASSERT_NO_FATAL_FAILURE(vanish(*gone));

    Document blocked = receipt({{m_g1, 1, 5}});
    EXPECT_EQ(saveInTransaction(kPurchaseReceipt, blocked, SaveMode::Add).status, PostStatus::Busy);
    QString why;
    EXPECT_FALSE(Db::alone(ConnStr_Main(), &why));
    EXPECT_TRUE(why.startsWith("数据库 " + Db::nameOf(ConnStr_Main()) + " 正被其他连接使用（" +
                               TestNetwork::workstationAddress() + " 上用户 "))
        << why.toStdString();
    EXPECT_TRUE(why.endsWith(QStringLiteral("：请先退出其他电脑上的本系统，再重试；") + DbFailure::kVanished + "。"))
        << why.toStdString();

    const qint64 went = letGo();
    EXPECT_GE(went, 0) << "the server still holds the sessions of the workstation gone";
    EXPECT_LE(went, 120000);
    Document saved = receipt({{m_g1, 1, 5}});
    ASSERT_TRUE(saveInTransaction(kPurchaseReceipt, saved, SaveMode::Add).ok());

    QString told;
    EXPECT_TRUE(restart(&told));
    EXPECT_TRUE(told.isEmpty()) << told.toStdString();
    EXPECT_EQ(count("cgb"), receipts + 1);  // the other workstation's, none of the one gone
}

// The renames' transaction left open (every connection to the business database waits for it), the commands' lock held
// by the workstation gone, its kept connections: all let go, another workstation saves, and the one gone, started
// again, undoes its close.
TEST_F(VanishTest, ACloseStoppedAtItsRenamesByAWorkstationGoneIsLetGoAndUndoneAtItsStart)
{
    const QStringList databases = serverDatabasesOf("shop");
    const QStringList yearsBefore = years();
    const qint64 receipts = count("cgb");
    m_db.reset();
    Connection::closeIdle();
    std::unique_ptr<QProcess> gone = startGone("vanish-close", {}, "renamed");
    ASSERT_NO_FATAL_FAILURE(vanish(*gone));

    const qint64 went = letGo();
    EXPECT_GE(went, 0) << "the server still holds the sessions of the workstation gone";
    EXPECT_LE(went, 120000);
    m_db = mainDb();
    ASSERT_TRUE(m_db);
    Document saved = receipt({{m_g1, 1, 5}});
    ASSERT_TRUE(saveInTransaction(kPurchaseReceipt, saved, SaveMode::Add).ok());

    QString told;
    EXPECT_TRUE(restart(&told)) << told.toStdString();
    EXPECT_EQ(told, "上次的“年终结转”没有做完就中断了，现已撤销：数据保持“年终结转”之前的状态。");
    EXPECT_EQ(serverDatabasesOf("shop"), databases);
    EXPECT_EQ(years(), yearsBefore);
    EXPECT_FALSE(archiveExists(2026));
    EXPECT_EQ(count("cgb"), receipts + 1);
}

// While the server sends rows, a workstation that has stopped reading them looks to its system as one gone (its
// buffers full, it answers that it takes nothing more): the server does not end its session for that, however long,
// so that a backup whose archive's disk stalls (its tool stopped as it reads a table) and a report's read whose rows
// wait for the work done with each (for longer than the minute the server once gave) end as they would have.
TEST_F(VanishTest, AWorkstationThatPausesReadingIsNotLetGo)
{
    ASSERT_TRUE(m_db->exec("CREATE TABLE ballast (id integer PRIMARY KEY, t text)"));
    ASSERT_TRUE(
        m_db->exec("INSERT INTO ballast (id, t) SELECT i, repeat(md5(CAST(i AS text)), 1000) FROM "
                   "generate_series(1, 2000) i"));
    ASSERT_TRUE(m_net->narrow("64mbit"));  // the dump of the table takes seconds
    std::unique_ptr<QProcess> reader = startGone("paused-read", {}, "paused");
    QDir().mkpath(goneDir() + "/sybak");
    const QString archive = goneDir() + "/sybak/Quillondb20261216120000.BAK";
    std::unique_ptr<QProcess> backup = startWorker("backup", {goneDir(), archive}, m_net->onWorkstation());

    // Its tool stopped while the server sends the table.
    ConnectionPtr look = Connection::open("Database=postgres");
    pid_t dump = 0;
    QElapsedTimer waited;
    waited.start();
    while (!dump && waited.elapsed() < 300000 && backup->state() != QProcess::NotRunning) {
        if (look->scalar("SELECT count(*) FROM pg_stat_activity WHERE client_addr = CAST(? AS inet) AND "
                         "state = 'active' AND query LIKE 'COPY public.ballast %'",
                         {TestNetwork::workstationAddress()})
                .toInt() > 0)
            dump = childTool(backup->processId(), "pg_dump");
        if (!dump) backup->waitForFinished(20);
    }
    ASSERT_GT(dump, 0) << "no dump of the table seen: " << backup->readAllStandardOutput().toStdString();
    ASSERT_EQ(kill(dump, SIGSTOP), 0);
    QThread::sleep(DbEngine::Server::kDeadPeerSeconds + 15);
    ASSERT_EQ(kill(dump, SIGCONT), 0);
    reader->write("\n");
    reader->closeWriteChannel();

    ASSERT_TRUE(reader->waitForFinished(300000));
    EXPECT_EQ(QString::fromUtf8(reader->readAllStandardOutput().trimmed()), "read " + QString::number(kLargeRows));
    ASSERT_TRUE(backup->waitForFinished(300000));
    EXPECT_EQ(QString::fromUtf8(backup->readAllStandardOutput().trimmed()), "backed up");
    EXPECT_TRUE(QFileInfo::exists(archive));
    EXPECT_TRUE(QFileInfo::exists(archive + 'L'));
}

}  // namespace
