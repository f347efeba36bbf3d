// Each administration command stopped at every file step of a full run in turn (every other one on a server), then
// the next start's recovery: one consistent state (the one before the command or the one after it), no work copy
// left, and the command runs again.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <cstdio>

#include "admin/adminfixture.h"
#include "admin/backup.h"
#include "admin/commandrun.h"
#include "admin/restore.h"
#include "admin/yearclose.h"
#include "core/context.h"
#include "platform/apppaths.h"
#include "support/formdriver.h"
#include "support/worker.h"

using namespace TestSupport;

namespace {

enum class Cmd { Close, Reverse, Restore, Backup };
struct Command {
    Cmd cmd;
    const char* name;  // as the next start names it
    QDate login;
};
const Command kCommands[] = {
    {Cmd::Close, "年终结转", QDate(2026, 12, 31)},
    {Cmd::Reverse, "反结转", QDate(2027, 1, 4)},
    {Cmd::Restore, "系统恢复", QDate(2026, 12, 31)},
    {Cmd::Backup, "数据备份", QDate(2026, 12, 31)},
};

void PrintTo(const Command& c, std::ostream* os)
{
    *os << c.name;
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
            r.ok = Admin::restoreFrom(pairPath(), &r.message);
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
        if (onServer()) {
            const QString prefix = Settings::value("Database/Prefix").toString() + '_';
            ConnectionPtr c = Connection::open("Database=postgres");
            out += rows(*c, "SELECT substr(datname, ?) FROM pg_database WHERE substr(datname, 1, ?) = ? ORDER BY 1",
                        {int(prefix.size()) + 1, int(prefix.size()), prefix});
        }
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

    QString m_prepared, m_prefix;
    QHash<QString, QByteArray> m_olderPair;  // by file name
};

}  // namespace

TEST_P(KillTest, EveryStepLeavesOneStateAndNoCopy)
{
    const Command& c = GetParam();
    // The state the command starts from: a closed year to reverse; a backup pair older than the data to restore;
    // a pair to overwrite.
    m_db.reset();  // the commands need the databases to themselves
    if (c.cmd == Cmd::Reverse) {
        const Admin::Outcome closed = Admin::closeYear();
        ASSERT_TRUE(closed.ok) << closed.message.toStdString();
    } else {
        QDir().mkpath(QFileInfo(pairPath()).absolutePath());
        QString why;
        ASSERT_TRUE(Admin::backupTo(pairPath(), &why)) << why.toStdString();
        for (const QString& f : {pairPath(), pairPath() + 'L'}) m_olderPair[QFileInfo(f).fileName()] = hashOf(f);
        ASSERT_TRUE(mainDb()->exec("DELETE FROM cgb_mx") && mainDb()->exec("UPDATE wldwb SET qkje=99"));
        ASSERT_TRUE(accountDb()->exec("UPDATE czyb SET qx='0'"));
    }
    m_prepared = AppPaths::appDir();
    m_prefix = Settings::value("Database/Prefix").toString();
    const int index = int(c.cmd);  // kCommands' order
    const QString before = state();
    const QStringList entriesBefore = entries();
    clone("complete");
    ASSERT_TRUE(run(c));
    const QString after = state();
    const QStringList entriesAfter = entries();
    ASSERT_NE(after, before);
    leave();

    const int every = onServer() ? 2 : 1;
    bool completed = false;
    int stoppedBefore = 0, stoppedAfter = 0;  // stops that left the state before, or the one after
    for (int n = 1; !completed && n < 200; n += every) {
        SCOPED_TRACE(QString("stopped at step %1").arg(n).toStdString());
        const QString folder = clone(QString("n%1").arg(n));
        std::unique_ptr<QProcess> child = [&] {
            qputenv("JXC_ADMIN_STOP_AT", QByteArray::number(n));
            auto p = startWorker("admin-command", {folder, QString::number(index)});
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
        if (now == before) {
            ++stoppedBefore;
            EXPECT_EQ(entriesNow, entriesBefore);
            EXPECT_FALSE(completed);
            // The command runs again from there.
            EXPECT_TRUE(run(c));
            EXPECT_EQ(state(), after);
            EXPECT_EQ(entries(), entriesAfter);
        } else {
            stoppedAfter += completed ? 0 : 1;
            EXPECT_EQ(now, after) << "neither the state before nor the one after";
            EXPECT_EQ(entriesNow, entriesAfter);
            if (c.cmd == Cmd::Restore || c.cmd == Cmd::Backup) {
                EXPECT_TRUE(run(c));
            }
        }
        leave();
    }
    EXPECT_TRUE(completed) << "the run never ended";
    EXPECT_GT(stoppedBefore, 2);
    EXPECT_GT(stoppedAfter, 2);
}

INSTANTIATE_TEST_SUITE_P(Kill, KillTest, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<Command>& i) {
                             return std::string(i.param.cmd == Cmd::Close     ? "close"
                                                : i.param.cmd == Cmd::Reverse ? "reverse"
                                                : i.param.cmd == Cmd::Restore ? "restore"
                                                                              : "backup");
                         });
