// The year-end close and the reverse close through the main window's commands, on real database files.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMdiArea>
#include <QPointer>
#include <QThread>
#include <csignal>
#include <cstdio>

#include "admin/adminfixture.h"
#include "admin/commandrun.h"
#include "admin/filesteps.h"
#include "admin/yearclose.h"
#include "core/context.h"
#include "platform/apppaths.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "registerforms.h"
#include "reports/reports.h"
#include "shell/loginrules.h"
#include "shell/mdifrmmain.h"
#include "support/formdriver.h"
#include "support/smalldisk.h"
#include "support/worker.h"

using namespace TestSupport;

const QString kClosed = "年终转结成功！";

namespace {
// Another workstation running a command (args: the data folder): holds the commands' lock until a session of the user
// the installation connects as waits for it, then a while longer than the statement timeout its test sets.
int commandLockWorker(const QStringList& args)
{
    AppPaths::setAppDir(args.value(0));
    std::shared_ptr<void> lock = Db::holdCommandLock(ConnStr_Account());
    if (!lock) return 1;
    std::printf("held\n");
    std::fflush(stdout);
    ConnectionPtr c = Connection::open(QStringLiteral("Database=postgres"));
    for (QElapsedTimer waited; !waited.isValid() || waited.elapsed() < 60000; QThread::msleep(20)) {
        if (!waited.isValid()) waited.start();
        RecordsetPtr rs = c ? c->query(
                                  "SELECT count(*) FROM pg_stat_activity WHERE usename = ? AND "
                                  "wait_event_type = 'Lock' AND wait_event = 'advisory'",
                                  {Settings::value("Database/User").toString()})
                            : nullptr;
        if (rs && rs->integer(0) > 0) {
            QThread::msleep(2000);
            return 0;
        }
    }
    return 2;
}
const bool kCommandLock = registerWorker("commandLock", commandLockWorker);

// A workstation closing the year (args: the data folder) that is killed once its journal says the works move, before
// any of them has taken its place.
int killedAsItMovesWorker(const QStringList& args)
{
    AppPaths::setAppDir(args.value(0));
    DbKey::reset();
    loginAsAdmin(QDate(2026, 12, 31));
    Admin::FileSteps::setHook([] {
        QFile journal(AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal)));
        if (journal.open(QIODevice::ReadOnly) && journal.readAll().contains("\"moving\"")) std::raise(SIGKILL);
    });
    const Admin::Outcome closed = Admin::closeYear();
    std::fprintf(stderr, "not killed: %s\n", qPrintable(closed.message));
    return 1;
}
const bool kKilledAsItMoves = registerWorker("killedAsItMoves", killedAsItMovesWorker);

QString text(Connection& c, const QString& sql, const QVariantList& params = {})
{
    QStringList out;
    RecordsetPtr rs = c.query(sql, params);
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList row;
        for (int i = 0; i < rs->fieldCount(); ++i) row << rs->str(i);
        out << row.join('|');
    }
    return out.join(';');
}
}  // namespace

TEST_F(AdminTest, CloseIsForTheAdministratorAndAsksFirst)
{
    const QString before = content(ConnStr_Main());
    lc::czyUser = "clerk";
    command("xtgl_nzjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::texts(), QStringList{"无此功能权限！"});
    loginAsAdmin(QDate(2026, 12, 31));
    command("xtgl_nzjz", {MsgBox::No});
    EXPECT_EQ(MsgBox::texts().size(), 1);
    lc::dqndbz = 0;
    command("xtgl_nzjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::lastText(), "无数据或为年度结转过的数据，结转失败！");
    EXPECT_EQ(content(ConnStr_Main()), before);
    EXPECT_FALSE(archiveExists(2026));
    EXPECT_EQ(years(), QStringList{"2026|2026-01-01|2199-01-01|0|"});
}

TEST_F(AdminTest, CloseArchivesTheYearAndCarriesItsBalancesIntoTheNextYear)
{
    const QString before = content(ConnStr_Main());
    command("xtgl_nzjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), kClosed) << MsgBox::texts().join('\n').toStdString();

    // The archive holds the year as it was; the operators database the closed year and the next one.
    EXPECT_EQ(content(ConnStr_File("bak2026.mdb")), before);
    EXPECT_EQ(years(), (QStringList{"2026|2026-01-01|2026-12-31|1|bak2026.mdb", "2027|2027-01-01|2199-01-01|0|"}));

    Connection& c = *db();
    EXPECT_EQ(c.scalar("SELECT qybz FROM xtglb").toInt(), 0);
    for (const char* t : {"cgb_mx", "xsb_mx", "dhb", "dhb_mx", "jrjcb", "jrjcb_mx", "fkb", "skb"})
        EXPECT_EQ(c.scalar("SELECT count(*) FROM " + QString(t)).toInt(), 0) << t;
    // Stock of A (g1: 6 at 5) and none of B, whose only row came to zero.
    EXPECT_EQ(text(c, "SELECT ckid, spid, qcsl, qcdj, qcje FROM qckcb ORDER BY id"),
              QString("%1|%2|6|5|30").arg(m_ckA).arg(m_g1));
    EXPECT_EQ(c.scalar("SELECT count(*) FROM ckglb_mx").toInt(), 1);
    // Supplier owes 56 - 26 = 30; customer 48 - 18 = 30 (amounts of the saved documents).
    EXPECT_EQ(text(c, "SELECT djh, autodjh, dwid, ywrq, qkje, djlx, bz FROM cgb"),
              QString("QCYF-2026-1231-00001|QCYF-2026-1231-00001|%1|2026-12-31|30|2|期初应付款").arg(m_gys));
    EXPECT_EQ(text(c, "SELECT djh, dwid, qkje, djlx, bz FROM xsb"),
              QString("QCYS-2026-1231-00001|%1|30|2|期初应收款").arg(m_customer));
    EXPECT_EQ(text(c,
                   "SELECT q.dwid, q.kxje, q.djlx FROM qckb q INNER JOIN cgb d ON d.id=q.dydjid WHERE q.djlx=0 "
                   "UNION ALL SELECT q.dwid, q.kxje, q.djlx FROM qckb q INNER JOIN xsb d ON d.id=q.dydjid "
                   "WHERE q.djlx=1"),
              QString("%1|30|0;%2|30|1").arg(m_gys).arg(m_customer));
    // Borrowed in 6 (g1), lent out 5 (g2), nothing left of g3.
    EXPECT_EQ(text(c, "SELECT spid, sl, lx FROM qcjhb ORDER BY spid"), QString("%1|6|0;%2|5|1").arg(m_g1).arg(m_g2));
    // The running balances go on.
    auto running = [](const QString& all) {
        QStringList out;
        for (const QString& l : all.split('\n'))
            if (l.startsWith("sp|") || l.startsWith("dw|") || l.startsWith("zh|")) out << l;
        return out;
    };
    EXPECT_EQ(running(content(ConnStr_Main())), running(before));

    // A login in the new year works on the business database in its opening phase; one in the closed year on
    // the archive.
    LoginRules::DbChoice next = LoginRules::chooseDatabase(QDate(2027, 1, 4));
    EXPECT_EQ(next.dataName, QString(lc::kMainFile));
    EXPECT_EQ(next.countYear, 2027);
    LoginRules::DbChoice old = LoginRules::chooseDatabase(QDate(2026, 3, 1));
    EXPECT_EQ(old.dataName, "bak2026.mdb");
    EXPECT_EQ(old.dqndbz, 0);

    // The closed year cannot close again; the next year closes too.
    loginOn(QDate(2026, 12, 31));
    command("xtgl_nzjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::lastText(), "无数据或为年度结转过的数据，结转失败！");
    loginOn(QDate(2027, 12, 31));
    command("xtgl_nzjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::lastText(), kClosed);
    EXPECT_TRUE(archiveExists(2027));
    EXPECT_EQ(years().size(), 3);
    EXPECT_EQ(years().at(1), "2027|2027-01-01|2027-12-31|1|bak2027.mdb");
    EXPECT_EQ(text(*db(), "SELECT djh FROM cgb"), "QCYF-2027-1231-00001");
}

// On a server whose administrator set a statement timeout for the installation's user, the close waits past it for
// another workstation's command (up to the lock timeout), and its rollover, which takes many seconds over a year's
// documents (here a trigger holds its first change longer than the timeout), runs free of it: the close completes.
TEST_F(AdminTest, ACloseCompletesUnderTheServersStatementTimeout)
{
    if (!onServer()) GTEST_SKIP() << "a database server's statement timeout";
    Settings::setValue("Database/BusyTimeoutMs", 60000);  // the lock timeout
    ASSERT_TRUE(actingTrigger(*m_db, "slow_opening", "BEFORE UPDATE", "xtglb", "PERFORM pg_sleep(1.5)"));
    const QString before = content(ConnStr_Main());
    StatementTimeout timeout(StatementTimeout::Of::Role, "1s");
    auto other = startWorker("commandLock", {dir()});
    ASSERT_TRUE(other->waitForReadyRead(60000));

    command("xtgl_nzjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::lastText(), kClosed) << MsgBox::texts().join('\n').toStdString();
    // Ended while the close ran, its events going on under the close's drops, or it ends now.
    ASSERT_TRUE(other->state() == QProcess::NotRunning || other->waitForFinished(60000));
    EXPECT_EQ(other->exitCode(), 0);  // it saw the close wait
    EXPECT_EQ(content(ConnStr_File("bak2026.mdb")), before);
    EXPECT_EQ(years(), (QStringList{"2026|2026-01-01|2026-12-31|1|bak2026.mdb", "2027|2027-01-01|2199-01-01|0|"}));
    EXPECT_EQ(db()->scalar("SELECT qybz FROM xtglb").toInt(), 0);
}

TEST_F(AdminTest, AClosedRowRefusesTheClose)
{
    ASSERT_TRUE(accountDb()->exec("UPDATE CountInfo SET bz=NULL"));
    command("xtgl_nzjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::lastText(), "已经进行过年终结转，不能再结转！");
    ASSERT_TRUE(accountDb()->exec("DELETE FROM CountInfo"));
    command("xtgl_nzjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::texts().size(), 1);  // the question alone
    EXPECT_FALSE(archiveExists(2026));
}

// A failure in the rollover rolls it back; one in the accounting years, after the commit, puts the business
// database back from the archive. Either way everything is as before and the failure is said in the system's
// words, the engine's in the log.
TEST_F(AdminTest, AFailedCloseLeavesEverythingAsItWas)
{
    const QString before = content(ConnStr_Main());
    const QStringList yearsBefore = years();
    for (bool inYears : {false, true}) {
        SCOPED_TRACE(inYears ? "years" : "rollover");
        ConnectionPtr c = inYears ? accountDb() : mainDb();
        const QString table = inYears ? "CountInfo" : "qckcb";
        ASSERT_TRUE(failingTrigger(*c, "no_close", inYears ? "BEFORE UPDATE" : "BEFORE INSERT", table, "refused"));
        c.reset();
        command("xtgl_nzjz", {MsgBox::Yes});
        EXPECT_TRUE(MsgBox::lastText().startsWith("年终结转失败，数据没有改变：数据库操作失败，原因已记入日志"))
            << MsgBox::lastText().toStdString();
        EXPECT_FALSE(MsgBox::lastText().contains("refused"));
        EXPECT_TRUE(logText().contains("refused"));
        EXPECT_EQ(content(ConnStr_Main()), before);
        EXPECT_EQ(years(), yearsBefore);
        EXPECT_FALSE(archiveExists(2026));
        c = inYears ? accountDb() : mainDb();
        ASSERT_TRUE(dropTrigger(*c, "no_close", table));
    }
}

// A close that meets a full disk, the data folder's or the server's, says so and what to do, and changes nothing.
TEST_F(AdminTest, ACloseThatMeetsAFullDiskSaysSoAndChangesNothing)
{
    const QString before = content(ConnStr_Main());
    const QStringList yearsBefore = years();
    m_db.reset();
    Connection::closeIdle();
    DataDisk data(dir(), {"cgb", "cgb_mx"});
    if (!data.ready()) GTEST_SKIP() << data.why().toStdString();
    SmallDisk& disk = data.disk();

    disk.fill(onServer() ? 0 : 64 * 1024);  // room for the run's journal, none for a copy of the database
    command("xtgl_nzjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::lastText(), "年终结转失败，数据没有改变：磁盘空间已满，请腾出磁盘空间后再试。");
    EXPECT_TRUE(logText().contains(onServer() ? "No space left on device" : "database or disk is full"));
    disk.empty();
    EXPECT_EQ(content(ConnStr_Main()), before);
    EXPECT_EQ(years(), yearsBefore);
    EXPECT_FALSE(archiveExists(2026));
    m_db.reset();
}

TEST_F(AdminTest, ReverseCloseBringsBackTheYearUntilDocumentsAreEntered)
{
    command("xtgl_fjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::lastText(), "2026年数据未结转,无法反结转！");

    const QString before = content(ConnStr_Main());
    command("xtgl_nzjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), kClosed);
    loginOn(QDate(2027, 1, 4));

    // A purchase order entered since refuses; the opening documents of the close do not.
    order(m_gys, {{m_g1, 1, 5}});
    lc::czyUser = "clerk";
    command("xtgl_fjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::lastText(), "无此功能权限！");
    lc::czyUser = lc::kAdmin;
    command("xtgl_fjz", {MsgBox::No});
    EXPECT_EQ(MsgBox::texts().size(), 1);
    command("xtgl_fjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::lastText(), "已录入数据，无法进行反结转！");
    ASSERT_TRUE(db()->exec("DELETE FROM dhb_mx") && db()->exec("DELETE FROM dhb"));

    command("xtgl_fjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), "反结转成功！");
    EXPECT_EQ(content(ConnStr_Main()), before);
    EXPECT_EQ(years(), QStringList{"2026|2026-01-01|2199-01-01|0|"});
    EXPECT_TRUE(archiveExists(2026));

    // A failed reopening of the year puts the business database back.
    loginAsAdmin(QDate(2026, 12, 31));
    command("xtgl_nzjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), kClosed);
    loginOn(QDate(2027, 1, 4));
    const QString closed = content(ConnStr_Main());
    ConnectionPtr acc = accountDb();
    ASSERT_TRUE(failingTrigger(*acc, "no_reopen", "BEFORE DELETE", "CountInfo", "refused"));
    acc.reset();
    command("xtgl_fjz", {MsgBox::Yes});
    EXPECT_TRUE(MsgBox::lastText().startsWith("反结转失败")) << MsgBox::lastText().toStdString();
    EXPECT_FALSE(MsgBox::lastText().contains("refused"));
    EXPECT_EQ(content(ConnStr_Main()), closed);
    EXPECT_EQ(years().size(), 2);
}

// From a login in the closed year, the open next year is a later year in use, whatever the archive holds: the
// next year's documents stay.
TEST_F(AdminTest, ReverseCloseFromTheClosedYearRefusesWhileTheNextYearIsOpen)
{
    for (const char* t :
         {"cgb_mx", "cgb", "xsb_mx", "xsb", "dhb_mx", "dhb", "jrjcb_mx", "jrjcb", "fkb", "skb", "qtszb"})
        ASSERT_TRUE(db()->exec("DELETE FROM " + QString(t))) << t;
    command("xtgl_nzjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), kClosed);
    loginOn(QDate(2027, 1, 4));
    order(m_gys, {{m_g1, 1, 5}});
    const QString next = content(ConnStr_File(lc::kMainFile));
    const QStringList yearsBefore = years();

    loginOn(QDate(2026, 6, 1));
    ASSERT_EQ(lc::dqndbz, 0);
    command("xtgl_fjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::lastText(), "2027年数据已启用,无法反结转！");
    EXPECT_EQ(content(ConnStr_File(lc::kMainFile)), next);
    EXPECT_EQ(years(), yearsBefore);
}

// A year already rolled over (documents in the archive, none of them left in the business data) is never rolled over
// again, whatever the years say, nor once documents of the next year have been entered: the archive with the year's
// documents stays. So too where the year was closed in error, reversed and closed again unchanged: the next year's
// data did not come back from the archive.
TEST_F(AdminTest, ACloseNeverReplacesAnArchiveThatHoldsTheYear)
{
    command("xtgl_nzjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), kClosed);
    loginOn(QDate(2027, 1, 4));
    command("xtgl_fjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), "反结转成功！");
    loginOn(QDate(2026, 12, 31));
    command("xtgl_nzjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), kClosed);
    const QString archived = content(ConnStr_File("bak2026.mdb"));
    // The two receipts and the first delivery of the eight documents.
    QStringList named = rows(*Connection::open(ConnStr_File("bak2026.mdb")), "SELECT djh FROM cgb ORDER BY id");
    named << rows(*Connection::open(ConnStr_File("bak2026.mdb")), "SELECT djh FROM xsb ORDER BY id").value(0);
    ASSERT_TRUE(accountDb()->exec("DELETE FROM CountInfo WHERE \"year\"=2027") &&
                accountDb()->exec("UPDATE CountInfo SET bz=0, EndDate='2199-01-01', BakDataName=''"));
    for (const bool enteredSince : {false, true}) {
        SCOPED_TRACE(enteredSince ? "an order of the next year entered" : "as rolled over");
        if (enteredSince) order(m_gys, {{m_g1, 1, 5}});
        const QString rolledOver = content(ConnStr_Main());
        loginAsAdmin(QDate(2026, 12, 31));
        command("xtgl_nzjz", {MsgBox::Yes});
        EXPECT_EQ(MsgBox::lastText(), archiveKeptText(8, named));
        EXPECT_EQ(content(ConnStr_File("bak2026.mdb")), archived);
        EXPECT_EQ(content(ConnStr_Main()), rolledOver);
    }
}

// A close made in error and reversed leaves its archive; the year's close at its end replaces it, although documents
// it holds have been deleted since the work went on (a sales delivery whose id was its table's last, the only order).
TEST_F(AdminTest, ACloseAfterAReverseCloseReplacesTheArchiveWhateverWasDeletedSince)
{
    command("xtgl_nzjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), kClosed);
    const QString mistaken = content(ConnStr_File("bak2026.mdb"));
    loginOn(QDate(2027, 1, 4));
    command("xtgl_fjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), "反结转成功！");
    loginOn(QDate(2026, 12, 31));
    ASSERT_EQ(lc::dqndbz, 1);

    Document worked = receipt({{m_g3, 1, 2}});
    ASSERT_TRUE(save(kPurchaseReceipt, worked, SaveMode::Add).ok());
    const qint64 delivery = db()->scalar("SELECT max(id) FROM xsb").toLongLong();
    const qint64 ordered = db()->scalar("SELECT max(id) FROM dhb").toLongLong();
    ASSERT_TRUE(remove(kSalesDelivery, delivery).ok());
    ASSERT_TRUE(remove(kPurchaseOrder, ordered).ok());
    ASSERT_LT(db()->scalar("SELECT max(id) FROM xsb").toLongLong(), delivery);
    const QString before = content(ConnStr_Main());
    ASSERT_NE(before, mistaken);
    command("xtgl_nzjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::texts(),
              (QStringList{"进行年终结转后，本年的数据将无法继续操作，只能查看！是否结转？", kClosed}));
    EXPECT_EQ(content(ConnStr_File("bak2026.mdb")), before);
}

// An archive made by the versions before has no place in its settings row for what a reverse close leaves there: the
// reverse close makes it, and the year's close replaces the archive all the same, a delivery deleted since.
TEST_F(AdminTest, AnArchiveOfTheVersionsBeforeReversedClosesAgain)
{
    command("xtgl_nzjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), kClosed);
    {
        ConnectionPtr a = Connection::open(ConnStr_File("bak2026.mdb"));
        const QString columns = "id, xsws, jews, dwmc, dwdz, lxr, lxrdh, bz, sfdy, qybz, syrq";
        ASSERT_TRUE(a->onServer()
                        ? a->exec("ALTER TABLE xtglb DROP COLUMN fjzzy")
                        : a->exec("ALTER TABLE xtglb RENAME TO xtglb_now") &&
                              a->exec("CREATE TABLE xtglb (id INTEGER PRIMARY KEY AUTOINCREMENT, xsws INTEGER, "
                                      "jews INTEGER, dwmc TEXT, dwdz TEXT, lxr TEXT, lxrdh TEXT, bz TEXT, "
                                      "sfdy INTEGER, qybz INTEGER, syrq TEXT)") &&
                              a->exec("INSERT INTO xtglb (" + columns + ") SELECT " + columns + " FROM xtglb_now") &&
                              a->exec("DROP TABLE xtglb_now"))
            << a->lastError().toStdString();
    }
    Connection::closeIdle();
    loginOn(QDate(2027, 1, 4));
    command("xtgl_fjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), "反结转成功！") << MsgBox::texts().join('\n').toStdString();
    loginOn(QDate(2026, 12, 31));
    ASSERT_TRUE(remove(kSalesDelivery, db()->scalar("SELECT max(id) FROM xsb").toLongLong()).ok());
    const QString before = content(ConnStr_Main());
    command("xtgl_nzjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::texts(),
              (QStringList{"进行年终结转后，本年的数据将无法继续操作，只能查看！是否结转？", kClosed}));
    EXPECT_EQ(content(ConnStr_File("bak2026.mdb")), before);
}

// With a report window open the close runs: the window closes with the others once the user is told of the
// success, and the main window with them.
TEST_F(AdminTest, CloseRunsWithAReportWindowOpenAndEndsTheLogin)
{
    RegisterForms();
    QPointer<MDIfrmmain> main = FormRegistry::instance<MDIfrmmain>();
    main->show();
    const auto open = FormRegistry::mdiArea()->subWindowList().size();  // the navigation page
    ASSERT_TRUE(FormRegistry::open(Reports::kStockValue));
    ASSERT_EQ(FormRegistry::mdiArea()->subWindowList().size(), open + 1);
    command("xtgl_nzjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::texts(),
              (QStringList{"进行年终结转后，本年的数据将无法继续操作，只能查看！是否结转？", kClosed}));
    EXPECT_TRUE(archiveExists(2026));
    EXPECT_TRUE(!main || !main->isVisible());
}

// A close killed on a server as its works were about to take their places is undone by the next start, which never
// renames them there: what another workstation saved meanwhile is kept, and no work database stays.
TEST_F(AdminTest, ACloseKilledBeforeItsRenamesOnAServerIsUndoneByTheNextStart)
{
    if (!onServer()) GTEST_SKIP() << "the server's renames";
    const QString prefix = Settings::value("Database/Prefix").toString();
    const QStringList databases = serverDatabasesOf(prefix);
    const QStringList open = years();
    m_db.reset();
    Connection::closeIdle();
    auto closing = startWorker("killedAsItMoves", {dir()});
    ASSERT_TRUE(closing->waitForFinished(120000));
    ASSERT_EQ(closing->exitStatus(), QProcess::CrashExit) << closing->readAllStandardError().toStdString();
    m_db = mainDb();
    Document saved = receipt({{m_g1, 1, 5}});
    ASSERT_TRUE(save(kPurchaseReceipt, saved, SaveMode::Add).ok());
    const QString kept = content(ConnStr_Main());
    m_db.reset();

    QString told;
    ASSERT_TRUE(Admin::recoverAtStart(&told)) << told.toStdString();
    EXPECT_TRUE(told.contains("现已撤销")) << told.toStdString();
    EXPECT_EQ(years(), open);
    EXPECT_EQ(content(ConnStr_Main()), kept);
    EXPECT_EQ(serverDatabasesOf(prefix), databases);
}
