// Each administration command stopped at every file step of a full run in turn (every other one on a server), then
// the next start's recovery: one consistent state (the one before the command or the one after it), no work copy
// left, and the command runs again.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>
#include <cstdio>

#include "admin/adminfixture.h"
#include "admin/backup.h"
#include "admin/commandrun.h"
#include "admin/filesteps.h"
#include "admin/restore.h"
#include "admin/yearclose.h"
#include "core/context.h"
#include "platform/apppaths.h"
#include "platform/msgbox.h"
#include "shell/frmload.h"
#include "shell/instancelock.h"
#include "shell/shell.h"
#include "support/formdriver.h"
#include "support/othersession.h"
#include "support/worker.h"

using namespace TestSupport;

namespace {

enum class Cmd { Close, Reverse, Restore, Backup, Move };
struct Command {
    Cmd cmd;
    const char* name;  // as the next start names it
    QDate login;
};
const Command kCommands[] = {
    {Cmd::Close, "年终结转", QDate(2026, 12, 31)},   {Cmd::Reverse, "反结转", QDate(2027, 1, 4)},
    {Cmd::Restore, "系统恢复", QDate(2026, 12, 31)}, {Cmd::Backup, "数据备份", QDate(2026, 12, 31)},
    {Cmd::Move, "系统恢复", QDate(2026, 12, 31)},  // of a single PC's backup, onto the server
};

void PrintTo(const Command& c, std::ostream* os)
{
    *os << c.name;
}
std::string testName(const ::testing::TestParamInfo<Command>& i)
{
    return i.param.cmd == Cmd::Close     ? "close"
           : i.param.cmd == Cmd::Reverse ? "reverse"
           : i.param.cmd == Cmd::Restore ? "restore"
           : i.param.cmd == Cmd::Move    ? "move"
                                         : "backup";
}

// The backup pair the restore reads and the backup writes, beside the data folder.
QString pairPath()
{
    return QDir(AppPaths::appDir()).filePath("sybak/Quillondb20261231120000.BAK");
}

bool run(const Command& c)
{
    loginOn(c.login);
    QString why;
    Admin::Outcome r;
    switch (c.cmd) {
        case Cmd::Close:
            r = Admin::closeYear();
            break;
        case Cmd::Reverse:
            r = Admin::reverseClose();
            break;
        case Cmd::Restore:
        case Cmd::Move:
            r = Admin::restoreFrom(pairPath());
            break;
        case Cmd::Backup:
            r.ok = Admin::backupTo(pairPath(), &r.message);
            break;
    }
    if (!r.ok) std::fprintf(stderr, "%s: %s\n", c.name, qPrintable(r.message));
    return r.ok;
}

// The worker: runs command <n> on the data folder <appDir>.
int commandWorker(const QStringList& args)
{
    AppPaths::setAppDir(args.value(0));
    DbKey::reset();
    QString why;
    if (!Connection::open(ConnStr_Account(), &why)) {
        std::fprintf(stderr, "worker: %s: %s\n", qPrintable(ConnStr_Account()), qPrintable(why));
        return 2;
    }
    const int index = args.value(1).toInt();
    return index >= 0 && index < int(std::size(kCommands)) && run(kCommands[index]) ? 0 : 1;
}
const bool kWorker = registerWorker("admin-command", &commandWorker);

// The server's databases of the data folder's prefix, by their names without it.
QStringList serverDatabases()
{
    if (!onServer()) return {};
    const QString prefix = Settings::value("Database/Prefix").toString() + '_';
    ConnectionPtr c = Connection::open("Database=postgres");
    QStringList out;
    for (const QString& name : rows(*c, "SELECT datname FROM pg_database ORDER BY 1")) {
        EXPECT_FALSE(name.startsWith("<failed")) << name.toStdString();
        if (name.startsWith(prefix)) out << name.mid(prefix.size());
    }
    return out;
}

QByteArray hashOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()
                                       : QByteArray("none");
}

class KillTest : public AdminTest, public ::testing::WithParamInterface<Command> {
protected:
    // Everything a command may change, as one text.
    QString state()
    {
        QStringList s{content(ConnStr_File(QString::fromUtf8(lc::kMainFile))), years().join(';'), operators()};
        for (int year : {2026, 2027})
            s << (archiveExists(year) ? content(ConnStr_File(QStringLiteral("bak%1.mdb").arg(year))) : "no archive");
        // A backup file is the one of the older pair or a new one: a pair of one of each is torn.
        if (GetParam().cmd == Cmd::Backup)
            for (const QString& f : {pairPath(), pairPath() + 'L'}) {
                const QByteArray h = hashOf(f);
                s << (h == m_olderPair.value(QFileInfo(f).fileName()) ? "older file"
                      : h == "none"                                   ? "none"
                                                                      : "new file");
            }
        Connection::closeIdle();
        return s.join('\n');
    }
    // What the data folder, the server (names without the folder's prefix) and the backup folder hold.
    QStringList entries()
    {
        Connection::closeIdle();
        QStringList out = QDir(AppPaths::dataDir()).entryList(QDir::Files | QDir::Hidden);
        out += QDir(QFileInfo(pairPath()).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        out += serverDatabases();
        Connection::closeIdle();
        return out;
    }
    // A copy of the prepared folder (and of its databases on the server), which the program then works on.
    QString clone(const QString& name)
    {
        const QString from = AppPaths::appDir(), to = dir() + '/' + name;
        QStringList databases;
        for (const QString& f :
             {QString::fromUtf8(lc::kMainFile), QString::fromUtf8(lc::kAccountFile), QStringLiteral("bak2026.mdb")})
            if (onServer() && Db::exists(ConnStr_File(f))) databases << f;
        const QStringList sources = [&] {
            QStringList s;
            for (const QString& f : databases) s << ConnStr_File(f);
            return s;
        }();
        Connection::closeIdle();
        for (const char* sub : {"data", "sybak"}) {
            QDir().mkpath(to + '/' + sub);
            for (const QString& f : QDir(from + '/' + sub).entryList(QDir::Files | QDir::Hidden))
                QFile::copy(from + '/' + sub + '/' + f, to + '/' + sub + '/' + f);
        }
        QFile::copy(from + "/jxc.ini", to + "/jxc.ini");
        AppPaths::setAppDir(to);
        if (onServer()) {
            Settings::setValue("Database/Prefix", m_prefix + '_' + name);
            for (int i = 0; i < databases.size(); ++i) EXPECT_TRUE(Db::copy(sources[i], ConnStr_File(databases[i])));
        }
        DbKey::reset();
        return to;
    }
    void leave()
    {
        Connection::closeIdle();
        dropDataFolder();
        AppPaths::setAppDir(m_prepared);
    }
    // The state the command starts from (a closed year to reverse; a backup pair older than the data to restore;
    // a pair to overwrite), what it and the folder's entries are before and after a whole run, and how long the run
    // takes in a worker.
    void prepare(const Command& c)
    {
        if (c.cmd == Cmd::Move && !onServer())
            GTEST_SKIP() << "a single PC's backup restored on the files is a restore";
        if (c.cmd == Cmd::Move) {
            // The PC's pair under this installation's key, where the restore reads it, with the archive of the year
            // the PC closed beside it.
            const QString made = singlePcBackup(Settings::value(DbKey::kSetting).toString(), {}, true);
            QDir().mkpath(QFileInfo(pairPath()).absolutePath());
            for (const char* tail : {"", "L"}) ASSERT_TRUE(QFile::copy(made + tail, pairPath() + tail));
            ASSERT_TRUE(
                QFile::copy(singlePcDir() + "/data/bak2026.mdb", QFileInfo(pairPath()).dir().filePath("bak2026.mdb")));
            m_pcArchive = content(ConnStr_FileAt(singlePcDir() + "/data/bak2026.mdb"));
            loginAsAdmin(QDate(2026, 12, 31));
        }
        m_db.reset();  // the commands need the databases to themselves
        if (c.cmd == Cmd::Reverse) {
            const Admin::Outcome closed = Admin::closeYear();
            ASSERT_TRUE(closed.ok) << closed.message.toStdString();
        } else {
            QDir().mkpath(QFileInfo(pairPath()).absolutePath());
            QString why;
            if (c.cmd != Cmd::Move) {
                ASSERT_TRUE(Admin::backupTo(pairPath(), &why)) << why.toStdString();
            }
            for (const QString& f : {pairPath(), pairPath() + 'L'}) m_olderPair[QFileInfo(f).fileName()] = hashOf(f);
            ASSERT_TRUE(mainDb()->exec("DELETE FROM cgb_mx") && mainDb()->exec("UPDATE wldwb SET qkje=99"));
            ASSERT_TRUE(accountDb()->exec("UPDATE czyb SET qx='0'"));
            // The server's own archive of the year, which the PC's replaces.
            Connection::closeIdle();
            if (c.cmd == Cmd::Move) {
                ASSERT_TRUE(Db::copy(ConnStr_File(lc::kMainFile), ConnStr_File("bak2026.mdb")));
            }
        }
        m_prepared = AppPaths::appDir();
        m_prefix = Settings::value("Database/Prefix").toString();
        m_before = state();
        m_entriesBefore = entries();
        const QString folder = clone("complete");
        QElapsedTimer t;
        t.start();
        auto child = startWorker("admin-command", {folder, QString::number(int(c.cmd))});
        ASSERT_TRUE(child->waitForFinished(300000));
        m_whole = int(t.elapsed());
        ASSERT_EQ(child->exitCode(), 0);
        m_after = state();
        m_entriesAfter = entries();
        ASSERT_NE(m_after, m_before);
        if (c.cmd == Cmd::Move) {
            EXPECT_TRUE(m_after.contains(m_pcArchive) && !m_before.contains(m_pcArchive)) << m_after.toStdString();
        }
        leave();
    }

    QString m_prepared, m_prefix;
    QHash<QString, QByteArray> m_olderPair;  // by file name
    QString m_before, m_after;
    QString m_pcArchive;  // the content of the archive a single PC's backup brings
    QStringList m_entriesBefore, m_entriesAfter;
    int m_whole = 0;  // ms
};

}  // namespace

TEST_P(KillTest, EveryStepLeavesOneStateAndNoCopy)
{
    const Command& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(prepare(c));
    if (IsSkipped()) return;
    const int every = onServer() ? 2 : 1;
    bool completed = false;
    int stoppedBefore = 0, stoppedAfter = 0;  // stops that left the state before, or the one after
    for (int n = 1; !completed && n < 200; n += every) {
        SCOPED_TRACE(QString("stopped at step %1").arg(n).toStdString());
        const QString folder = clone(QString("n%1").arg(n));
        std::unique_ptr<QProcess> child = [&] {
            qputenv("JXC_ADMIN_STOP_AT", QByteArray::number(n));
            auto p = startWorker("admin-command", {folder, QString::number(int(c.cmd))});
            qunsetenv("JXC_ADMIN_STOP_AT");
            return p;
        }();
        ASSERT_TRUE(child->waitForFinished(300000));
        completed = child->exitStatus() == QProcess::NormalExit;
        if (completed) {
            EXPECT_EQ(child->exitCode(), 0);
        }

        QString told;
        ASSERT_TRUE(Admin::recoverAtStart(&told)) << told.toStdString();
        EXPECT_TRUE(told.isEmpty() || told.contains(QString::fromUtf8(c.name))) << told.toStdString();
        const QString now = state();
        const QStringList entriesNow = entries();
        if (now == m_before) {
            ++stoppedBefore;
            EXPECT_EQ(entriesNow, m_entriesBefore);
            EXPECT_FALSE(completed);
            // The command runs again from there.
            EXPECT_TRUE(run(c));
            EXPECT_EQ(state(), m_after);
            EXPECT_EQ(entries(), m_entriesAfter);
        } else {
            stoppedAfter += completed ? 0 : 1;
            EXPECT_EQ(now, m_after) << "neither the state before nor the one after";
            EXPECT_EQ(entriesNow, m_entriesAfter);
            if (c.cmd == Cmd::Restore || c.cmd == Cmd::Move || c.cmd == Cmd::Backup) {
                EXPECT_TRUE(run(c));
            }
        }
        leave();
    }
    EXPECT_TRUE(completed) << "the run never ended";
    EXPECT_GT(stoppedBefore, 2);
    // On a server the run is done once its renames commit, a few steps before its end.
    EXPECT_GT(stoppedAfter, onServer() ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Kill, KillTest, ::testing::ValuesIn(kCommands), &testName);

namespace {
using KillAtRandomTest = KillTest;
}  // namespace

// The client killed at any moment, not only at a file step: on the server, in the middle of a copy the server goes
// on making for it. The next start leaves one of the two states and no work copy, on the server none of the prefix.
// JXC_RANDOM_KILLS sets how many kills (4 by default).
TEST_P(KillAtRandomTest, TheNextStartLeavesOneStateAndNoWorkCopy)
{
    const Command& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(prepare(c));
    if (IsSkipped()) return;
    const int kills =
        qEnvironmentVariableIsSet("JXC_RANDOM_KILLS") ? qEnvironmentVariableIntValue("JXC_RANDOM_KILLS") : 4;
    QRandomGenerator random(quint32(QCoreApplication::applicationPid()));
    int before = 0, after = 0;
    for (int n = 0; n < kills; ++n) {
        const int at = int(random.bounded(m_whole + 1));
        SCOPED_TRACE(QString("killed after %1 of %2 ms").arg(at).arg(m_whole).toStdString());
        const QString folder = clone(QString("r%1").arg(n));
        auto child = startWorker("admin-command", {folder, QString::number(int(c.cmd))});
        if (!child->waitForFinished(at)) {
            child->kill();
            ASSERT_TRUE(child->waitForFinished(300000));
        }

        QString told;
        ASSERT_TRUE(Admin::recoverAtStart(&told)) << told.toStdString();
        const QString now = state();
        EXPECT_TRUE(now == m_before || now == m_after) << "neither the state before nor the one after";
        // A restore read the backup (and the archives beside it) through the engine of the files, which may leave its
        // own journal files of a reader beside them: they hold nothing, and the engine removes them when it next
        // closes the file.
        QStringList left = entries();
        static const QRegularExpression readersFiles("(\\.BAKL?|^bak\\d{4}\\.mdb)-(wal|shm)$");
        if (c.cmd == Cmd::Restore || c.cmd == Cmd::Move)
            left.removeIf([](const QString& e) { return readersFiles.match(e).hasMatch(); });
        EXPECT_EQ(left, now == m_before ? m_entriesBefore : m_entriesAfter);
        (now == m_before ? before : after) += 1;
        leave();
    }
    std::fprintf(stderr, "%s: %d kills over %d ms: %d left the state before, %d the one after\n", c.name, kills,
                 m_whole, before, after);
}

INSTANTIATE_TEST_SUITE_P(Kill, KillAtRandomTest, ::testing::ValuesIn(kCommands), &testName);

namespace {
using LateCopyTest = KillTest;

// The statements the server is running for the data folder's databases that start with `what`.
int running(const QString& what)
{
    const QString prefix = Settings::value("Database/Prefix").toString() + '_';
    ConnectionPtr c = Connection::open("Database=postgres");
    bool ok = false;
    const int n = c->scalar(
                       "SELECT count(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND state = 'active' "
                       "AND query LIKE ? AND query LIKE ?",
                       {what + '%', "%\"" + prefix + '%'}, &ok)
                      .toInt();
    EXPECT_TRUE(ok) << c->lastError().toStdString();
    c.reset();
    Connection::closeIdle();
    return n;
}
}  // namespace

// The client killed while the server makes its first copy, which the server goes on making: held back here by a
// transaction that holds the source's database object (a comment set and not committed), let go of once the next
// start has run. The start ends it, and no work copy appears afterwards.
TEST_P(LateCopyTest, ACopyTheServerGoesOnMakingForAKilledClientIsEnded)
{
    if (!onServer()) GTEST_SKIP() << "the server's copies";
    const Command& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(prepare(c));
    if (IsSkipped()) return;
    const QString folder = clone("late");
    const QString source = ConnStr_File(c.cmd == Cmd::Close ? lc::kMainFile : "bak2026.mdb");
    OtherSession holder(QStringLiteral("Database=postgres"), "psql");
    ASSERT_TRUE(holder.run("BEGIN; COMMENT ON DATABASE " + SqlIdent(Db::nameOf(source)) + " IS 'held'"));
    auto child = startWorker("admin-command", {folder, QString::number(int(c.cmd))});
    QElapsedTimer waited;
    waited.start();
    while (running("CREATE DATABASE") == 0 && waited.elapsed() < 20000) QThread::msleep(20);
    ASSERT_EQ(running("CREATE DATABASE"), 1);
    child->kill();
    ASSERT_TRUE(child->waitForFinished(30000));

    QString told;
    ASSERT_TRUE(Admin::recoverAtStart(&told)) << told.toStdString();
    holder.end();
    waited.restart();
    while (running("CREATE DATABASE") > 0 && waited.elapsed() < 20000) QThread::msleep(20);
    EXPECT_EQ(state(), m_before);
    EXPECT_EQ(entries(), m_entriesBefore);
    leave();
}

INSTANTIATE_TEST_SUITE_P(Server, LateCopyTest, ::testing::Values(kCommands[0], kCommands[1]), &testName);

namespace {
// A process that has ended: the works a journal names under its number belong to no running program.
qint64 deadPid()
{
    QProcess gone;
    gone.start("true");
    gone.waitForStarted();
    const qint64 pid = gone.processId();
    gone.waitForFinished();
    return pid;
}

class JournalTest : public AdminTest {
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        m_db.reset();
        m_dead = deadPid();
        QDir().mkpath(outside());
        QDir().mkpath(backupFolder());
    }
    QString outside() const { return dir() + "/outside"; }
    QString backupFolder() const { return dir() + "/sybak"; }
    QString journal() const { return AppPaths::dataFile(".jxc-admin.journal"); }
    // A work of a run of the dead process, named as the commands name theirs.
    QString work(const QString& file, const QString& tag, qint64 pid = 0) const
    {
        return ConnStr_File(QFileInfo(file).completeBaseName() + '_' + tag + QString::number(pid ? pid : m_dead) +
                            ".mdb");
    }
    QJsonObject replacing(const QString& file, const QString& tag, qint64 pid = 0) const
    {
        return item(true, work(file, tag, pid), ConnStr_File(file), onServer() ? work(file, "aside", pid) : QString());
    }
    static QJsonObject item(bool database, const QString& work, const QString& target = {}, const QString& aside = {})
    {
        return {{"database", database}, {"work", work}, {"target", target}, {"aside", aside}};
    }
    static QByteArray journalOf(const QString& command, const QString& state, const QJsonArray& items)
    {
        return QJsonDocument(QJsonObject{{"command", command}, {"state", state}, {"items", items}}).toJson();
    }
    QJsonArray closeItems() const
    {
        return {replacing("bak2026.mdb", "archive"), replacing(lc::kMainFile, "closing"),
                replacing(lc::kAccountFile, "closing")};
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QString pathOf(const QString& connStr) { return connStr.mid(connStr.indexOf('=') + 1); }
    static void link(const QString& existing, const QString& name)
    {
        ASSERT_EQ(::link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData()), 0);
    }
    // A whole business database outside the data folder, as a work could be made to name.
    QString wholeOutside() const
    {
        const QString path = outside() + "/whole.mdb";
        if (!QFileInfo::exists(path)) {
            EXPECT_TRUE(Db::copy(ConnStr_File(lc::kMainFile), ConnStr_Path(path)));
        }
        return path;
    }
    // A restore in its moving step, its operators work whole: the business work is the test's.
    QByteArray restoreMoving() const
    {
        if (!Db::exists(work(lc::kAccountFile, "restoring"))) {
            EXPECT_TRUE(Db::copy(ConnStr_File(lc::kAccountFile), work(lc::kAccountFile, "restoring")));
        }
        Connection::closeIdle();
        return journalOf("系统恢复", "moving",
                         {replacing(lc::kMainFile, "restoring"), replacing(lc::kAccountFile, "restoring")});
    }

    // Every entry of the test's folder (the data folder, the backup folder, a folder outside them) with its kind and
    // content, and the server's databases of the prefix with the live ones' content. The log aside.
    QStringList everything()
    {
        Connection::closeIdle();
        QStringList out;
        QDirIterator it(dir(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            if (f.fileName() == "jxc.log") continue;
            out << f.filePath().mid(dir().size()) + ' ' +
                       (f.isSymLink() ? "-> " + f.symLinkTarget()
                        : f.isDir()   ? "folder"
                                      : QString(hashOf(f.filePath())));
        }
        out += serverDatabases();
        out << content(ConnStr_File(lc::kMainFile));
        if (Db::exists(ConnStr_File(lc::kAccountFile))) out << years() << operators();
        Connection::closeIdle();
        out.sort();
        return out;
    }

    qint64 m_dead = 0;
};
}  // namespace

// Journals the program did not write for this folder (copied with it from elsewhere, damaged, another program's):
// each is set aside under a name of its own with one message, the start goes on, and no file or database changes.
TEST_F(JournalTest, OneNotOfThisFolderIsSetAsideAndNothingIsTouched)
{
    const QString victim = outside() + "/victim.mdb";
    write(victim, "someone else's file");
    const QString data = AppPaths::dataDir();
    const QString pair = backupFolder() + "/Quillondb20261231120000.BAK";
    enum class Engine { Both, Files };
    struct Case {
        const char* what;
        std::function<QByteArray()> made;  // what the journal holds, after making what it names
        Engine engine = Engine::Both;
    } cases[] = {
        {"a file outside the data folder as a work",
         [&] { return journalOf("年终结转", "building", QJsonArray(closeItems()) << item(false, victim)); }},
        {"a path through ..",
         [&] {
             const QString there = outside() + "/.Quillondb_bzb.mdb_" + QString::number(m_dead) + ".dump";
             write(there, "dump");
             return journalOf(
                 "系统恢复", "building",
                 {replacing(lc::kMainFile, "restoring"), replacing(lc::kAccountFile, "restoring"),
                  item(false, data + "/../outside/.Quillondb_bzb.mdb_" + QString::number(m_dead) + ".dump")});
         }},
        {"works that are links to a file elsewhere",
         [&] {
             write(pair, "older backup");
             write(pair + 'L', "older companion");
             QJsonArray items;
             for (const QString& f : {pair, pair + 'L'}) {
                 const QString w =
                     backupFolder() + "/." + QFileInfo(f).fileName() + '.' + QString::number(m_dead) + ".tmp";
                 QFile::link(victim, w);
                 items << item(false, w, f);
             }
             return journalOf("数据备份", "moving", items);
         }},
        {"a journal that is a link",
         [&] {
             write(outside() + "/journal", journalOf("年终结转", "building", closeItems()));
             QFile::link(outside() + "/journal", journal());
             return QByteArray();
         }},
        {"the business database as a work",
         [&] {
             QJsonArray items = closeItems();
             items[1] = item(true, ConnStr_File(lc::kMainFile), ConnStr_File(lc::kMainFile));
             return journalOf("年终结转", "building", items);
         }},
        {"the operators database moved over the business database",
         [&] {
             return journalOf("系统恢复", "moving",
                              {item(true, ConnStr_File(lc::kAccountFile), ConnStr_File(lc::kMainFile),
                                    onServer() ? work(lc::kMainFile, "aside") : QString())});
         }},
        {"a command that does not replace what it names",
         [&] {
             EXPECT_TRUE(Db::copy(ConnStr_File(lc::kAccountFile), work("bak2026.mdb", "reopening")));
             return journalOf("反结转", "moving", {replacing("bak2026.mdb", "reopening")});
         }},
        {"works of two processes",
         [&] {
             QJsonArray items = closeItems();
             items[2] = replacing(lc::kAccountFile, "closing", deadPid());
             return journalOf("年终结转", "building", items);
         }},
        {"an unknown state", [&] { return journalOf("年终结转", "undoing", closeItems()); }},
        {"an unknown command", [&] { return journalOf("清空数据", "building", closeItems()); }},
        {"a work that is a folder",
         [&] {
             const QString w = data + "/.Quillondb_bzb.mdb_" + QString::number(m_dead) + ".dump";
             QDir().mkpath(w + "/inside");
             return journalOf(
                 "系统恢复", "building",
                 {replacing(lc::kMainFile, "restoring"), replacing(lc::kAccountFile, "restoring"), item(false, w)});
         }},
        {"a journal that is a folder",
         [&] {
             QDir().mkpath(journal() + "/inside");
             return QByteArray();
         }},
        // Journals that name what a run makes, by its names, whose works are not what they replace.
        {"a work that is a hard link of the operators database",
         [&] {
             link(AppPaths::dataFile(lc::kAccountFile), pathOf(work(lc::kMainFile, "restoring")));
             return restoreMoving();
         },
         Engine::Files},
        {"a work that is a hard link of a business database outside the data folder",
         [&] {
             link(wholeOutside(), pathOf(work(lc::kMainFile, "restoring")));
             return restoreMoving();
         },
         Engine::Files},
        {"a work that is a link to a business database outside the data folder",
         [&] {
             QFile::link(wholeOutside(), pathOf(work(lc::kMainFile, "restoring")));
             return restoreMoving();
         },
         Engine::Files},
        {"a work of 8 KB of random bytes",
         [&] {
             QByteArray noise(8192, Qt::Uninitialized);
             for (char& b : noise) b = char(QRandomGenerator::global()->bounded(256));
             write(pathOf(work(lc::kMainFile, "restoring")), noise);
             return restoreMoving();
         },
         Engine::Files},
        {"an operators database where the business database belongs",
         [&] {
             EXPECT_TRUE(Db::copy(ConnStr_File(lc::kAccountFile), work(lc::kMainFile, "restoring")));
             return restoreMoving();
         },
         Engine::Both},
        {"an empty database where the business database belongs",
         [&] {
             EXPECT_TRUE(Connection::create(work(lc::kMainFile, "restoring")));
             Connection::closeIdle();
             return restoreMoving();
         },
         Engine::Both},
        {"garbage", [] { return QByteArray("\x89PNG\r\n\x1a\n{\"command\": \"年终结", 20); }},
        {"an empty file", [] { return QByteArray(""); }},
    };
    Admin::registerCloseForms();
    for (const Case& c : cases) {
        if (c.engine == Engine::Files && onServer()) continue;  // a server's databases are no files
        SCOPED_TRACE(c.what);
        const QByteArray bytes = c.made();
        if (!QFileInfo::exists(journal()) && !QFileInfo(journal()).isSymLink()) write(journal(), bytes);
        const QStringList before = everything();

        MsgBox::clearLog();
        ASSERT_TRUE(Shell::start());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmload*>(w)) w->close();
        InstanceLock::release();

        const QStringList aside =
            QDir(data).entryList({".jxc-admin.journal.refused-*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
        ASSERT_EQ(aside.size(), 1);
        ASSERT_EQ(MsgBox::texts().size(), 1);
        EXPECT_TRUE(MsgBox::texts()[0].contains("不是本系统为这个数据文件夹写下的"));
        EXPECT_TRUE(MsgBox::texts()[0].contains(aside[0])) << MsgBox::texts()[0].toStdString();
        static const QRegularExpression keptName("\\.jxc-admin\\.journal\\.refused-\\d{14}(-\\d+)?");
        QStringList after = everything();
        for (QString& e : after) e.replace(keptName, ".jxc-admin.journal");
        after.sort();
        EXPECT_EQ(after, before);
        QFileInfo kept(AppPaths::dataFile(aside[0]));
        if (kept.isDir() && !kept.isSymLink())
            QDir(kept.filePath()).removeRecursively();
        else
            QFile::remove(kept.filePath());
        for (const char* f : {lc::kMainFile, lc::kAccountFile}) Db::drop(work(f, "restoring"));
    }
    EXPECT_TRUE(logText().contains("was not taken up"));
}

// A work swapped for a link to a database elsewhere after its check, as its rename comes, never becomes the live
// database: the rename is undone, the journal set aside, and the live database and the file outside stay as they were.
TEST_F(JournalTest, AWorkSwappedForALinkAtItsRenameIsNotPlaced)
{
    if (onServer()) GTEST_SKIP() << "a server's databases are no files";
    const QString victim = wholeOutside(), business = pathOf(work(lc::kMainFile, "restoring"));
    ASSERT_TRUE(Db::copy(ConnStr_File(lc::kMainFile), work(lc::kMainFile, "restoring")));
    write(journal(), restoreMoving());
    const QByteArray live = hashOf(AppPaths::dataFile(lc::kMainFile)), outsider = hashOf(victim);
    bool swapped = false;
    Admin::FileSteps::setHook([&] {
        if (swapped || !QFileInfo(business).isFile()) return;
        swapped = QFile::link(victim, business + ".swap") &&
                  ::rename(qPrintable(business + ".swap"), qPrintable(business)) == 0;
    });
    QString told;
    EXPECT_TRUE(Admin::recoverAtStart(&told));
    Admin::FileSteps::setHook({});
    ASSERT_TRUE(swapped);
    EXPECT_TRUE(told.contains("不是本系统为这个数据文件夹写下的")) << told.toStdString();
    EXPECT_FALSE(QFileInfo(AppPaths::dataFile(lc::kMainFile)).isSymLink());
    EXPECT_EQ(hashOf(AppPaths::dataFile(lc::kMainFile)).toStdString(), live.toStdString());
    EXPECT_EQ(hashOf(victim).toStdString(), outsider.toStdString());
    EXPECT_EQ(QDir(AppPaths::dataDir()).entryList({".jxc-admin.journal*"}, QDir::Files | QDir::Hidden).size(), 1);
}

// What a run that said nothing changed left (its drops refused then): the next start drops it without a word, and
// puts none of it in place.
TEST_F(JournalTest, WhatARunThatChangedNothingLeftGoesWithoutAWord)
{
    for (const char* f : {lc::kMainFile, lc::kAccountFile}) {
        ASSERT_TRUE(Db::copy(ConnStr_File(f), work(f, "restoring")));
    }
    ASSERT_TRUE(Connection::open(work(lc::kMainFile, "restoring"))->exec("UPDATE wldwb SET qkje=99"));
    Connection::closeIdle();
    write(journal(), journalOf("系统恢复", "dropping",
                               {replacing(lc::kMainFile, "restoring"), replacing(lc::kAccountFile, "restoring")}));
    const QString live = content(ConnStr_File(lc::kMainFile));
    QString told;
    EXPECT_TRUE(Admin::recoverAtStart(&told));
    EXPECT_EQ(told, QString());
    EXPECT_EQ(content(ConnStr_File(lc::kMainFile)), live);
    for (const char* f : {lc::kMainFile, lc::kAccountFile}) EXPECT_FALSE(Db::exists(work(f, "restoring"))) << f;
    EXPECT_FALSE(QFileInfo::exists(journal()));
}

namespace {
// The worker: a start's recovery on the data folder <appDir>, saying what the start would tell.
int startRecovery(const QStringList& args)
{
    AppPaths::setAppDir(args.value(0));
    DbKey::reset();
    QString told;
    const bool ok = Admin::recoverAtStart(&told);
    std::fputs(told.toUtf8().constData(), stdout);
    return ok ? 0 : 1;
}
const bool kStartWorker = registerWorker("start-recovery", &startRecovery);

// Sessions of the server waiting for one of the program's locks.
int waitingForALock()
{
    ConnectionPtr c = Connection::open("Database=postgres");
    const int n =
        c ? c->scalar("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted").toInt() : 0;
    c.reset();
    Connection::closeIdle();
    return n;
}
}  // namespace

// A close stopped while it made its works (the workstation gone), whose business database another workstation's
// command replaced before this start (a restore): undone, and said as what the server holds now, not as the data
// before the close.
TEST_F(JournalTest, ARunUndoneAfterAnotherCommandReplacedItsDatabaseSaysWhatTheServerHolds)
{
    if (!onServer()) GTEST_SKIP() << "another workstation's command on the server";
    const auto building = [this] {
        QFile f(journal());
        return f.open(QIODevice::ReadOnly) &&
               QJsonDocument::fromJson(f.readAll()).object().value("state").toString() == "building";
    };
    for (int n = 1; n < 40 && !building(); ++n) {
        QString told;
        ASSERT_TRUE(Admin::recoverAtStart(&told)) << told.toStdString();
        qputenv("JXC_ADMIN_STOP_AT", QByteArray::number(n));
        auto close = startWorker("admin-command", {AppPaths::appDir(), QString::number(int(Cmd::Close))});
        qunsetenv("JXC_ADMIN_STOP_AT");
        ASSERT_TRUE(close->waitForFinished(300000));
        ASSERT_NE(close->exitStatus(), QProcess::NormalExit) << "the close ended before its works were made";
    }
    ASSERT_TRUE(building());
    const QString main = ConnStr_Main(), copy = ConnStr_File("Quillondb_bzb_copy.mdb"),
                  old = ConnStr_File("Quillondb_bzb_old.mdb");
    ASSERT_TRUE(Db::copy(main, copy));
    ASSERT_TRUE(Connection::open(copy)->exec("UPDATE wldwb SET qkje = 77"));
    Connection::closeIdle();
    ASSERT_TRUE(Db::renameTogether({{main, old}, {copy, main}}));
    ASSERT_TRUE(Db::drop(old));
    const QString live = content(main);

    QString told;
    EXPECT_TRUE(Admin::recoverAtStart(&told));
    EXPECT_EQ(told,
              "上次的“年终结转”没有做完就中断了，现已撤销。此后数据库服务器上的这些数据库已被别的操作替换：数据是服务器"
              "上现在的状态。");
    EXPECT_EQ(content(main), live);
    EXPECT_FALSE(QFileInfo::exists(journal()));
}

// Two workstations started at once: a start that meets the other at its recovery waits for it, rather than going on
// beside it (the files) or saying that another computer runs a command when none does (the server).
TEST_F(JournalTest, AStartWaitsForAnotherStart)
{
    // This start undoes a stopped restore of its own while the other starts.
    ASSERT_TRUE(Db::copy(ConnStr_File(lc::kAccountFile), work(lc::kAccountFile, "restoring")));
    Connection::closeIdle();
    write(journal(), journalOf("系统恢复", "building",
                               {replacing(lc::kMainFile, "restoring"), replacing(lc::kAccountFile, "restoring")}));
    // On the server the other workstation has a data folder of its own, with a stopped run of its own, and waits
    // for a lock a short while only. On the files the two share the folder.
    QString other = AppPaths::appDir();
    const qint64 pid = deadPid();
    const QByteArray otherRun =
        journalOf("反结转", "building",
                  {replacing(lc::kMainFile, "reopening", pid), replacing(lc::kAccountFile, "reopening", pid)});
    if (onServer()) {
        other = dir() + "/other";
        QDir().mkpath(other + "/data");
        ASSERT_TRUE(QFile::copy(AppPaths::iniPath(), other + "/jxc.ini"));
        QSettings(other + "/jxc.ini", QSettings::IniFormat).setValue("Database/BusyTimeoutMs", 200);
        write(other + "/data/.jxc-admin.journal", otherRun);
    }
    std::unique_ptr<QProcess> second;
    Admin::FileSteps::setHook([&] {
        if (second) return;
        second = startWorker("start-recovery", {other});
        QElapsedTimer waited;
        waited.start();
        while (onServer() && waitingForALock() == 0 && waited.elapsed() < 30000) QThread::msleep(20);
        // It does not end while this start is at its recovery.
        EXPECT_FALSE(second->waitForFinished(2000)) << second->readAllStandardOutput().toStdString();
    });
    QString told;
    EXPECT_TRUE(Admin::recoverAtStart(&told)) << told.toStdString();
    Admin::FileSteps::setHook({});
    ASSERT_TRUE(second);
    EXPECT_TRUE(told.contains("现已撤销")) << told.toStdString();
    if (second->state() != QProcess::NotRunning) {
        ASSERT_TRUE(second->waitForFinished(120000));
    }
    const QString said = QString::fromUtf8(second->readAllStandardOutput());
    EXPECT_EQ(second->exitCode(), 0) << said.toStdString();
    EXPECT_FALSE(said.contains("另一台电脑")) << said.toStdString();
    // On the files this start took up the journal they share; on the server the other undid its own.
    EXPECT_EQ(said.contains("现已撤销"), onServer()) << said.toStdString();

    // While a command runs on a workstation (it holds the commands' lock), another's stopped run waits, and it says so.
    if (!onServer()) return;
    write(other + "/data/.jxc-admin.journal", otherRun);
    std::shared_ptr<void> command = Db::holdCommandLock(ConnStr_Account());
    ASSERT_TRUE(command);
    auto third = startWorker("start-recovery", {other});
    ASSERT_TRUE(third->waitForFinished(120000));
    EXPECT_EQ(third->exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(third->readAllStandardOutput()).startsWith("另一台电脑正在进行年终结转"));
}

// A business database missing where the data folder shows it was in use is never made anew, empty: the start says
// so and stops, and makes nothing.
TEST_F(JournalTest, AMissingBusinessDatabaseOfAFolderInUseStopsTheStart)
{
    struct Case {
        const char* what;
        std::function<void()> shown;
        bool operatorsToo;  // both databases missing
    } cases[] = {
        {"an archive of a closed year",
         [] { ASSERT_TRUE(Db::copy(ConnStr_File(lc::kMainFile), ConnStr_File("bak2026.mdb"))); }, false},
        {"an archive, and no operators database either",
         [] { ASSERT_TRUE(Db::copy(ConnStr_File(lc::kMainFile), ConnStr_File("bak2025.mdb"))); }, true},
        {"a journal set aside", [this] { write(journal() + ".refused-20261216100000", "{}"); }, true},
        {"a second year",
         [this] {
             ASSERT_TRUE(
                 accountDb()->exec("INSERT INTO CountInfo (\"year\", BeginDate, EndDate, bz, BakDataName) "
                                   "VALUES (2027, '2027-01-01', '2199-01-01', 0, '')"));
         },
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeDataFolder(dir() + "/case" + QString::number(++n));
        c.shown();
        Connection::closeIdle();
        ASSERT_TRUE(Db::drop(ConnStr_File(lc::kMainFile)));
        if (c.operatorsToo) {
            ASSERT_TRUE(Db::drop(ConnStr_File(lc::kAccountFile)));
        }
        const QStringList before = everything();

        MsgBox::clearLog();
        EXPECT_FALSE(Shell::start());
        ASSERT_EQ(MsgBox::texts().size(), 1);
        const QString said = MsgBox::texts()[0];
        EXPECT_TRUE(said.contains("quillondb_bzb", Qt::CaseInsensitive) && said.contains("不能")) << said.toStdString();
        EXPECT_FALSE(Db::exists(ConnStr_File(lc::kMainFile)));
        EXPECT_EQ(everything(), before);
        dropDataFolder();
    }
}
