// The work that runs on a thread of its own while the screen thread goes on with its events (a backup's copies, a
// restore's read-back, the login's bring-up of the lines), repeated while the screen thread reads and writes the
// business database meanwhile, as the advertisements' download does when it completes.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>

#include "admin/adminfixture.h"
#include "admin/backup.h"
#include "admin/restore.h"
#include "core/newdb.h"
#include "platform/aside.h"
#include "support/oldershape.h"

using namespace TestSupport;

namespace {
// On every turn of the screen thread's events, what the download's completion does: the idle handles closed now and
// then, the settings row read, and where it `writes` every fourth turn written. The screen thread turns its events
// only while a command's work runs aside, so every turn counted ran beside that work.
class ScreenReads {
public:
    explicit ScreenReads(bool writes) : m_writes(writes)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { turn(); });
        m_timer.start(0);
    }
    int turns() const { return m_turns; }
    QStringList failures() const { return m_failures; }

private:
    void turn()
    {
        ++m_turns;
        if (m_turns % 16 == 0) Connection::closeIdle();
        RecordsetPtr rs = ExecSQL("SELECT id FROM xtglb ORDER BY id LIMIT 1");
        if (!rs || rs->eof()) return failed("read: " + ExecSQL_Error());
        if (!m_writes || m_turns % 4 != 0) return;
        ExecSQL("UPDATE xtglb SET syrq = ? WHERE id = ?", {QString::number(m_turns), rs->integer("id")});
        if (!ExecSQL_Ok()) failed("write: " + ExecSQL_Error());
    }
    void failed(const QString& what)
    {
        if (m_failures.size() < 5) m_failures << what;
    }

    const bool m_writes;
    QTimer m_timer;
    int m_turns = 0;
    QStringList m_failures;
};

class AsideTest : public AdminTest {
protected:
    QTemporaryDir m_folder;
};
}  // namespace

TEST_F(AsideTest, WorkAsideRunsBesideTheScreensReadsAndWrites)
{
    const QString backup = m_folder.filePath("Quillondb20261231090000.BAK");
    // Another installation's pair, read under its own key, which the restore gives the files it reads.
    const QString otherPair = singlePcBackup("another9");
    m_db.reset();  // the commands need the databases to themselves
    Connection::closeIdle();
    QString why;
    ASSERT_TRUE(Admin::backupTo(backup, &why)) << why.toStdString();
    const QString before = content(ConnStr_Main());
    const auto restoreStopped = [](const QString& pair, const QByteArray& key) {
        return [pair, key] {
            bool released = false;
            const Admin::Outcome r = Admin::restoreFrom(pair, key, [&] {
                released = true;
                return false;
            });
            EXPECT_TRUE(released && !r.ok && r.silent) << r.message.toStdString();
        };
    };

    struct Case {
        const char* what;
        int times;    // on the embedded engine; on the server each copy takes seconds
        bool writes;  // beside the screen's reads: not at the login, where nothing writes and the bring-up holds all
        std::function<void()> prepare;
        std::function<void()> run;  // checks its own outcome
    };
    const Case cases[] = {
        {"a backup",
         20,
         true,
         {},
         [&] {
             QString why;
             EXPECT_TRUE(Admin::backupTo(backup, &why)) << why.toStdString();
         }},
        {"a restore read back, then stopped at its release", 12, true, {}, restoreStopped(backup, {})},
        {"another installation's backup read back under its key, then stopped",
         12,
         true,
         {},
         restoreStopped(otherPair, DbKey::fromPassword("another9"))},
        {"the login's bring-up of an earlier version's lines", 6, false,
         [&] {
             ConnectionPtr c = Connection::open(ConnStr_Main());
             QString why;
             ASSERT_TRUE(c && makeOlderShape(*c, &why)) << why.toStdString();
             c.reset();
             Connection::closeIdle();
         },
         [&] {
             NewDb::Upgrading how;
             how.aside = [](const std::function<void()>& step) { Aside::run(step); };
             QString why;
             EXPECT_TRUE(NewDb::UpdateLineHeaders(ConnStr_Main(), &why, how)) << why.toStdString();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int times = onServer() ? 2 : c.times;
        for (int i = 0; i < times; ++i) {
            if (c.prepare) c.prepare();
            ScreenReads screen(c.writes);
            c.run();
            EXPECT_GT(screen.turns(), 0) << "the screen thread read nothing meanwhile";
            EXPECT_EQ(screen.failures(), QStringList()) << screen.failures().join('\n').toStdString();
        }
    }
    EXPECT_EQ(content(ConnStr_Main()), before);
}
