// The work that runs on a thread of its own while the screen thread goes on with its events (a backup's copies, a
// restore's read-back, the login's bring-up of the lines), repeated while the screen thread reads and writes the
// business database meanwhile, as the advertisements' download does when it completes.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "admin/adminfixture.h"
#include "admin/backup.h"
#include "admin/restore.h"
#include "core/newdb.h"
#include "platform/aside.h"
#include "support/oldershape.h"
#include "support/screenreads.h"

using namespace TestSupport;

namespace {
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
