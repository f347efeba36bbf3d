// How the login reaches a server over the network: a host whose first address is silent (a host list, a name whose
// IPv6 address does not answer, a service file's list) is reached at the next one; a wrong password and an encryption
// the server does not offer are said as such; a connection under way is left at once by 退 出 or the close box. On a
// server and a workstation of the test's own (network namespaces joined by a cable), root only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "core/context.h"
#include "platform/apppaths.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "shell/frmload.h"
#include "shell/mdifrmmain.h"
#include "shell/shell.h"
#include "shellfixture.h"
#include "support/ownserver.h"
#include "support/testnetwork.h"
#include "support/worker.h"

using namespace TestSupport;

namespace {
const QString kConnecting = QStringLiteral("正在连接数据库服务器，请稍候…");

frmload* loginWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmload*>(w); f && f->isVisible()) return f;
    return nullptr;
}

// The workstation's program started on its host: its program folder args[0], then settings ("Database/Host=…") or
// libpq's environment ("PGPASSFILE=…") of its own; "leave" or "close" last: once started, the server it reaches is
// silent and the login is left by 退 出 or the close box as soon as it says it connects. The administrator logs in;
// prints "main", "left", or what the program said.
int started(const QStringList& args)
{
    AppPaths::setAppDir(args.value(0));
    // A workstation's own: its running copy is told by a lock of its user's, which another test's would share.
    const QString run = args.value(0) + "/run";
    QDir().mkpath(run);
    QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run));
    const QString leave = args.last() == "leave" || args.last() == "close" ? args.last() : QString();
    for (const QString& a : args.mid(1, args.size() - (leave.isEmpty() ? 1 : 2))) {
        const QString key = a.section('=', 0, 0), value = a.section('=', 1);
        key.contains('/') ? Settings::setValue(key, value) : void(qputenv(key.toUtf8(), value.toUtf8()));
    }
    if (!Shell::start() || !loginWindow()) {
        std::printf("said: %s\n", qPrintable(MsgBox::texts().join(" | ")));
        return 1;
    }
    const QPointer<frmload> login = loginWindow();
    if (!leave.isEmpty()) {
        Settings::setValue("Database/Host", TestNetwork::silentAddress());
        Connection::closeIdle();
    }
    bool left = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (left || !login->frameupgrade->isVisible() || login->lblupgrade->text() != kConnecting) return;
        left = login->cmdtc->isEnabled() && !login->cmdqd->isEnabled() && !login->txtmm->isEnabled();
        leave == "close" ? void(login->close()) : login->cmdtc->click();
    });
    if (!leave.isEmpty()) watch.start(20);
    login->cmdqd->click();  // back once the login has ended
    const bool in = FormRegistry::find(typeid(MDIfrmmain)) != nullptr;
    const bool closed = !login || !login->isVisible();
    std::printf("%s\n", in ? "main"
                        : left && closed && MsgBox::texts().isEmpty()
                            ? "left"
                            : qPrintable("said: " + MsgBox::texts().join(" | ")));
    return in ? 0 : 1;
}
const bool kStarted = registerWorker("reach-started", &started);

class ReachTest : public ShellTest {
protected:
    void SetUp() override
    {
        if (!onServer()) GTEST_SKIP() << "a server's network";
        m_net = std::make_unique<TestNetwork>();
        if (!m_net->ready()) GTEST_SKIP() << m_net->why().toStdString();
        ShellTest::SetUp();
        QString why;
        ASSERT_TRUE(m_server.make(&why, TestNetwork::network(), {"clerk"})) << why.toStdString();
        ASSERT_TRUE(m_server.start(&why, "-c listen_addresses=" + TestNetwork::serverAddress(), m_net->onServer()))
            << why.toStdString();
        ASSERT_TRUE(m_server.install(dir() + "/shop", "shop", &why)) << why.toStdString();
        ASSERT_TRUE(Connection::open("Database=postgres")->exec("CREATE ROLE clerk LOGIN PASSWORD 'right'"));
        Connection::closeIdle();
    }
    void TearDown() override
    {
        if (!m_net || !m_net->ready()) return;
        Connection::closeIdle();
        AppPaths::setAppDir(dir());
        ShellTest::TearDown();
    }
    // What the program of a workstation of its own printed, started on its host with `args`.
    std::string start(const QStringList& args)
    {
        const QString workstation = dir() + "/workstation" + QString::number(++m_workstations);
        QString why;
        EXPECT_TRUE(copyInstallation(workstation, TestNetwork::serverAddress(), &why)) << why.toStdString();
        std::unique_ptr<QProcess> p =
            startWorker("reach-started", QStringList{workstation} + args, m_net->onWorkstation());
        EXPECT_TRUE(p->waitForFinished(300000));
        return p->readAllStandardOutput().trimmed().toStdString();
    }
    // A password file of the test's own, as libpq takes it (no one else may read it).
    QString passwords(const QByteArray& lines)
    {
        const QString path = dir() + "/pgpass";
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(lines) == lines.size());
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }

    std::unique_ptr<TestNetwork> m_net;
    OwnServer m_server;
    int m_workstations = 0;
};

// Each address gets its own wait: the live one after a silent one is logged in on, by the start and the login.
TEST_F(ReachTest, AHostWhoseFirstAddressIsSilentIsReachedAtTheNext)
{
    const QString silent = TestNetwork::silentAddress(), live = TestNetwork::serverAddress();
    QFile service(dir() + "/pg_service.conf");
    ASSERT_TRUE(service.open(QIODevice::WriteOnly));
    service.write(("[shop]\nhost=" + silent + ',' + live + '\n').toUtf8());
    service.close();
    const struct {
        const char* what;
        QStringList args;
    } cases[] = {
        {"a host list", {"Database/Host=" + silent + ',' + live}},
        {"a name whose IPv6 address is silent", {"Database/Host=" + TestNetwork::serverName()}},
        {"a service's host list", {"Database/Host=", "PGSERVICEFILE=" + service.fileName(), "PGSERVICE=shop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(start(c.args), "main");
    }
}

// The server's refusal of the user or the password, and of an encrypted connection, is said as such, not as a network
// out of order, with what to look at.
TEST_F(ReachTest, ARefusedPasswordAndARefusedEncryptionAreSaidAsSuch)
{
    // As the start says the server out of reach.
    const QString said = "said: ";
    const struct {
        const char* what;
        QStringList args;
        const char* words;
    } cases[] = {
        {"a wrong password",
         {"Database/User=clerk", "PGPASSFILE=" + passwords("*:*:*:clerk:wrong\n")},
         DbFailure::kRefused},
        {"no password for the user", {"Database/User=clerk", "PGPASSFILE=" + passwords("")}, DbFailure::kRefused},
        {"an encryption the server does not offer", {"Database/SslMode=require"}, DbFailure::kNoTls},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(start(c.args), (said + QString::fromUtf8(c.words)).toStdString());
    }
}

// The login's window answers while it connects, and 退 出 or the close box leave it at once: the connection under
// way ends, nothing more is said, and the program ends.
TEST_F(ReachTest, AConnectionUnderWayIsLeftAtOnce)
{
    for (const char* how : {"leave", "close"}) {
        SCOPED_TRACE(how);
        EXPECT_EQ(start({QString::fromLatin1(how)}), "left");
    }
}

}  // namespace
