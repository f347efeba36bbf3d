// A command whose statement meets a server gone silent on the network (no reset, no answer): the program's wait notice
// stands, the user's input held, until the connection is told lost, and then the command says so as before. On a
// server and a network of the test's own (network namespaces joined by a cable, root only), so that the program's
// system hears nothing of the server for real: its keepalives tell the connection lost within about a minute.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>

#include "admin/adminfixture.h"
#include "admin/commandrun.h"
#include "common/waitnotice.h"
#include "core/context.h"
#include "platform/apppaths.h"
#include "platform/msgbox.h"
#include "shell/commands.h"
#include "support/noticewatch.h"
#include "support/screen.h"
#include "support/serverpath.h"
#include "support/testnetwork.h"

using namespace TestSupport;

// The year-end close loses the server as its first copy (the archive's CREATE DATABASE … TEMPLATE) goes: the notice
// says that the program waits for the server's answer, no message stands meanwhile and a window of the program takes
// no key; the close then says that the connection was lost and that nothing changed, and nothing has: the next start
// finds what the run left and undoes it.
TEST_F(AdminTest, SilentServerAtTheClosesCopyShowsTheWaitNoticeUntilItIsToldLost)
{
    if (!onServer()) GTEST_SKIP() << "a connection to a server";
    TestNetwork network;
    if (!network.ready()) GTEST_SKIP() << network.why().toStdString();
    const QString prefix = Settings::value("Database/Prefix").toString();
    const QStringList databases = serverDatabasesOf(prefix);
    const QString before = content(ConnStr_Main());
    const QStringList yearsBefore = years();
    QLineEdit window;  // a window of the program's, with the keyboard
    ASSERT_TRUE(Screen::activate(&window));
    window.setFocus();

    QString noticed;
    m_db.reset();
    Connection::closeIdle();
    MsgBox::clearLog();
    {
        ServerPath path(network);
        ASSERT_TRUE(path.listening());
        path.silentAt("TEMPLATE");
        NoticeWatch watch(&noticed, [&] {
            EXPECT_TRUE(path.isSilent());
            EXPECT_EQ(MsgBox::texts(), QStringList{"进行年终结转后，本年的数据将无法继续操作，只能查看！是否结转？"});
        });
        KeyWhileWaiting key(
            "x", [&] { return path.isSilent(); }, [&] { EXPECT_EQ(window.text(), ""); });
        MsgBox::pushAnswer(MsgBox::Yes);
        Commands::runCommand(QStringLiteral("xtgl_nzjz"));
        EXPECT_TRUE(path.isSilent());
        EXPECT_EQ(key.checked(), Screen::real());
    }
    EXPECT_EQ(noticed, "正在等待数据库服务器的回应，请稍候...");
    EXPECT_EQ(MsgBox::lastText(), "年终结转失败，数据没有改变：" + DbFailure::cause(Connection::Failure::Lost) + "。");
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<WaitNotice*>(w));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(window.text(), Screen::real() ? "x" : "");  // the key held, not lost

    QString told;
    EXPECT_TRUE(Admin::recoverAtStart(&told)) << told.toStdString();
    EXPECT_EQ(told, "");  // the run said that nothing changed
    m_db = mainDb();
    EXPECT_EQ(content(ConnStr_Main()), before);
    EXPECT_EQ(years(), yearsBefore);
    EXPECT_EQ(serverDatabasesOf(prefix), databases);
    EXPECT_FALSE(QFileInfo::exists(AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal))));
}
