// A server with no free connection (every one its max_connections allows taken, or all but those it keeps for its
// superusers) is said as such, with what to do, not as out of reach: at the login, by a window whose reads it kept
// away and by a save. On a server of the test's own, whose connections the test takes.
#include <QFile>
#include <QPushButton>

#include "common/windowreads.h"
#include "core/context.h"
#include "platform/apppaths.h"
#include "platform/msgbox.h"
#include "posting/document.h"
#include "shell/frmload.h"
#include "shellfixture.h"
#include "support/othersession.h"
#include "support/ownserver.h"
#include "support/postingfixture.h"

namespace {

class ServerFullTest : public ShellTest {
protected:
    void SetUp() override
    {
        if (!TestSupport::onServer()) GTEST_SKIP() << "a server's connections";
        ShellTest::SetUp();
        QString why;
        ASSERT_TRUE(m_server.make(&why)) << why.toStdString();
        ASSERT_TRUE(m_server.start(
            &why,
            QStringLiteral("-c max_connections=%1 -c superuser_reserved_connections=%2").arg(kSlots).arg(kReserved)))
            << why.toStdString();
        ASSERT_TRUE(m_server.install(dir() + "/full", "full", &why)) << why.toStdString();
    }
    void TearDown() override
    {
        if (!TestSupport::onServer()) return;
        m_taken.clear();
        Connection::closeIdle();
        AppPaths::setAppDir(dir());
        ShellTest::TearDown();
    }
    // Other programs' sessions on the business database, `n` of them (on that server: libpq's environment names it).
    void take(int n)
    {
        Connection::closeIdle();
        const QByteArray host = qgetenv("PGHOST");
        qputenv("PGHOST", QFile::encodeName(m_server.socketDir()));
        while (int(m_taken.size()) < n) {
            m_taken.push_back(std::make_unique<TestSupport::OtherSession>(ConnStr_Main(), "psql"));
            if (!m_taken.back()->connected()) break;
        }
        qputenv("PGHOST", host);
        ASSERT_TRUE(m_taken.back()->connected());
    }

    static constexpr int kSlots = 6, kReserved = 2;
    TestSupport::OwnServer m_server;
    std::vector<std::unique_ptr<TestSupport::OtherSession>> m_taken;
};

TEST_F(ServerFullTest, AServerWithNoFreeConnectionSaysSoAndWhatToDo)
{
    // A role of the shop's, no superuser: the server keeps the last slots from it.
    ASSERT_TRUE(Connection::open("Database=postgres")->exec("CREATE ROLE clerk LOGIN"));
    const struct {
        const char* what;
        int taken;
        const char* user;  // empty: the tests' own, a superuser
    } cases[] = {
        {"every slot taken", kSlots, ""},
        {"all but those kept for superusers taken", kSlots - kReserved, "clerk"},
    };
    const QString full = QString::fromUtf8(DbFailure::kNoSlot);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(take(c.taken));
        Settings::setValue("Database/User", QString::fromLatin1(c.user));
        MsgBox::clearLog();

        auto* login = new frmload;
        login->show();
        login->cmdqd->click();
        delete login;
        EXPECT_EQ(MsgBox::texts(),
                  QStringList{"无法打开服务器上的数据库 " + Db::nameOf(ConnStr_Account()) + "：" + full + "。"});

        MsgBox::clearLog();
        {
            WindowReads reads;
            EXPECT_FALSE(ExecSQL("SELECT count(*) FROM spxxb"));
            EXPECT_FALSE(reads.finish(nullptr));
        }
        EXPECT_EQ(MsgBox::texts(), QStringList{full + "。"});

        Document d;
        const PostResult saved = saveInTransaction(kPurchaseReceipt, d, SaveMode::Add);
        EXPECT_EQ(saved.status, PostStatus::NoSlot);
        EXPECT_EQ(
            Posting::userMessage(saved, "save"),
            "数据库服务器没有空闲的连接了，数据未作修改！请稍后重试，或请数据库管理员调高服务器的 max_connections "
            "设置。");

        // A slot free again, the server is reached.
        m_taken.clear();
        Settings::setValue("Database/User", QString());
        EXPECT_TRUE(ExecSQL("SELECT count(*) FROM spxxb"));
    }
    // Out of reach is said as before.
    TestSupport::serverStops();
    MsgBox::clearLog();
    {
        WindowReads reads;
        EXPECT_FALSE(ExecSQL("SELECT count(*) FROM spxxb"));
        EXPECT_FALSE(reads.finish(nullptr));
    }
    TestSupport::serverStarts();
    EXPECT_EQ(MsgBox::texts(), QStringList{DbFailure::sentence(QString::fromUtf8(DbFailure::kUnreachable))});
}

}  // namespace
