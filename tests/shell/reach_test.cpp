// How the start and the login reach a server over the network: a host whose first address is silent (a host list, one
// typed into the settings file by hand, a name whose IPv6 address does not answer, a service file's list) is reached at
// the next one, and the next start goes where it answered; a wrong password and an encryption the server does not
// offer are said as such, after one silent address's wait; a connection under way, and a statement's wait over a link
// gone after the login's window opened, show their notice and are left at once by 退 出 or the close box. On a server
// and a workstation of the test's own (network namespaces joined by a cable), root only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>

#include "common/waitnotice.h"
#include "core/context.h"
#include "platform/apppaths.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "shell/frmload.h"
#include "shell/mdifrmmain.h"
#include "shell/shell.h"
#include "shellfixture.h"
#include "support/noticewatch.h"
#include "support/ownserver.h"
#include "support/testnetwork.h"
#include "support/worker.h"

using namespace TestSupport;

namespace {
const QString kConnecting = QStringLiteral("正在连接数据库服务器，请稍候…");
const QString kAnswering = QStringLiteral("正在等待数据库服务器的回应，请稍候…");

frmload* loginWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmload*>(w); f && f->isVisible()) return f;
    return nullptr;
}

// The workstation's program started on its host: its program folder args[0], then settings ("Database/Host=…"), a
// setting typed into the settings file by hand ("typed:Database/Host=a,b", over the line there) or libpq's environment
// ("PGPASSFILE=…"); then what the test does, where it does more than log in: "leave" or "close": once started, the
// server it reaches is silent and the login is left by 退 出 or the close box as soon as it says it connects; "pull":
// once the login's window shows, the program says "shown" and waits for a line, in which time the test pulls the
// cable, then logs in, and 退 出 is clicked 2 s after the notice of the wait shows (with "by-close" the close box;
// "pull-stay": never), and it says
// when the notice showed ("notice <ms>") and how long the login took after 退 出 ("left after <ms>"); "timed": it says
// how long the start took and what notice it showed meanwhile ("start <ms> <notice>"). The administrator logs in;
// prints "main", "left", or what the program said.
int started(const QStringList& args)
{
    AppPaths::setAppDir(args.value(0));
    // A workstation's own: its running copy is told by a lock of its user's, which another test's would share.
    const QString run = args.value(0) + "/run";
    QDir().mkpath(run);
    QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run));
    // A workstation's libpq knows no server of its own: what the settings do not name is not reached at all (the
    // tests' environment names the shared server's socket).
    for (const char* name : {"PGHOST", "PGHOSTADDR", "PGPORT", "PGSERVICE"}) qunsetenv(name);
    QStringList modes;
    for (const QString& a : args.mid(1)) {
        if (!a.contains('=')) {
            modes << a;
            continue;
        }
        const QString key = a.section('=', 0, 0), value = a.section('=', 1);
        if (key.startsWith("typed:")) {
            // The line as a person writes it with an editor, in place of the one the program wrote.
            QFile ini(AppPaths::iniPath());
            if (!ini.open(QIODevice::ReadOnly)) return 2;
            const QString name = key.section('/', 1);
            QString text = QString::fromUtf8(ini.readAll());
            ini.close();
            text.replace(QRegularExpression("(?m)^" + QRegularExpression::escape(name) + "=.*$"), name + '=' + value);
            if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 2;
            ini.write(text.toUtf8());
            ini.close();
            Settings::reload();
        } else {
            key.contains('/') ? Settings::setValue(key, value) : void(qputenv(key.toUtf8(), value.toUtf8()));
        }
    }
    const QString leave = modes.contains("leave") ? "leave" : modes.contains("close") ? "close" : QString();
    const bool pull = modes.contains("pull") || modes.contains("pull-stay");
    QElapsedTimer clock;
    clock.start();
    QString noticed;
    QTimer startWatch;
    QObject::connect(&startWatch, &QTimer::timeout, [&] {
        if (WaitNotice* n = standingNotice(); n && noticed.isEmpty())
            noticed = n->lblwait->text().section("...", 0, 0) + " at " + QString::number(clock.elapsed());
    });
    startWatch.start(20);
    if (!Shell::start() || !loginWindow()) {
        std::printf("said: %s\n", qPrintable(MsgBox::texts().join(" | ")));
        return 1;
    }
    startWatch.stop();
    if (modes.contains("timed")) std::printf("start %lld %s\n", clock.elapsed(), qPrintable(noticed));
    const QPointer<frmload> login = loginWindow();
    if (!leave.isEmpty()) {
        Settings::setValue("Database/Host", TestNetwork::silentAddress());
        Connection::closeIdle();
    }
    if (pull) {
        std::printf("shown\n");
        std::fflush(stdout);
        char line[16];
        if (!std::fgets(line, sizeof line, stdin)) return 2;
    }
    bool left = false;
    qint64 noticeAt = -1, leftAt = -1;
    clock.restart();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (left || !login->frameupgrade->isVisible()) return;
        if (pull) {
            if (login->lblupgrade->text() != kAnswering) return;
            if (noticeAt < 0) noticeAt = clock.elapsed();
            if (modes.contains("pull-stay") || clock.elapsed() < noticeAt + 2000) return;
            left = login->cmdtc->isEnabled() && !login->cmdqd->isEnabled() && !login->txtmm->isEnabled();
            leftAt = clock.elapsed();
            modes.contains("by-close") ? void(login->close()) : login->cmdtc->click();
            return;
        }
        if (login->lblupgrade->text() != kConnecting) return;
        left = login->cmdtc->isEnabled() && !login->cmdqd->isEnabled() && !login->txtmm->isEnabled();
        leave == "close" ? void(login->close()) : login->cmdtc->click();
    });
    if (!leave.isEmpty() || pull) watch.start(20);
    login->cmdqd->click();  // back once the login has ended
    if (pull)
        std::printf("notice %lld left after %lld\n", noticeAt, leftAt < 0 ? -1 : clock.elapsed() - leftAt);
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
        ASSERT_TRUE(m_server.startOn(*m_net, &why, {}, {"clerk"})) << why.toStdString();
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
    // What the program of a workstation of its own printed, started on its host with `args`: on a workstation made
    // for it, or on `workstation`'s, where given (one started before). `shown`, where given, runs once the program
    // says that its login's window shows, before it goes on.
    std::string start(const QStringList& args, const QString& workstation = {},
                      const std::function<void()>& shown = {})
    {
        QString folder = workstation;
        if (folder.isEmpty()) {
            folder = dir() + "/workstation" + QString::number(++m_workstations);
            QString why;
            EXPECT_TRUE(copyInstallation(folder, TestNetwork::serverAddress(), &why)) << why.toStdString();
        }
        std::unique_ptr<QProcess> p = startWorker("reach-started", QStringList{folder} + args, m_net->onWorkstation());
        QByteArray out;
        if (shown) {
            QElapsedTimer waited;
            waited.start();
            while (!out.contains("shown\n") && p->state() != QProcess::NotRunning && waited.elapsed() < 300000) {
                p->waitForReadyRead(1000);
                out += p->readAllStandardOutput();
            }
            EXPECT_TRUE(out.contains("shown\n")) << out.toStdString();
            shown();
            p->write("go\n");
        }
        EXPECT_TRUE(p->waitForFinished(300000));
        return (out + p->readAllStandardOutput()).trimmed().toStdString();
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

    // The login over a link gone after its window opened, left as `how` says (the worker's "pull" modes).
    void leftOverALinkGone(const QStringList& how)
    {
        static const QRegularExpression timed("^shown\nnotice (-?\\d+) left after (-?\\d+)\n(.*)$");
        const std::string said = start(how, {}, [&] { ASSERT_TRUE(m_net->pull()); });
        const QRegularExpressionMatch m = timed.match(QString::fromStdString(said));
        ASSERT_TRUE(m.hasMatch()) << said;
        EXPECT_GE(m.captured(1).toInt(), 0);
        EXPECT_LT(m.captured(1).toInt(), 2500);
        EXPECT_GE(m.captured(2).toInt(), 0);
        EXPECT_LT(m.captured(2).toInt(), 1000);
        EXPECT_EQ(m.captured(3), "left");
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
        {"a host list typed in the settings file", {"typed:Database/Host=" + silent + ',' + live}},
        {"a host list typed with spaces", {"typed:Database/Host= " + silent + " , " + live + ' '}},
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
        EXPECT_EQ(start(c.args), (said + QString::fromUtf8(c.words) + "。").toStdString());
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

// A refusal ends the tries of the start and the login, and an address that did not answer is not waited for again
// by them: a wrong password behind a silent first address is said after that address's wait, not after one for each
// connection they make.
TEST_F(ReachTest, ARefusalBehindASilentAddressIsSaidAfterOneWait)
{
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(start({"Database/Host=" + TestNetwork::silentAddress() + ',' + TestNetwork::serverAddress(),
                     "Database/User=clerk", "PGPASSFILE=" + passwords("*:*:*:clerk:wrong\n")}),
              "said: " + (QString::fromUtf8(DbFailure::kRefused) + "。").toStdString());
    EXPECT_LT(took.elapsed(), 19000);  // the silent address's 10 s, the program's start and a loaded machine
}

// A start over a link that is down says that the server is out of reach after one try's wait: a place a connection
// of the start did not reach is not tried again by the others.
TEST_F(ReachTest, AStartOverALinkDownSaysSoAfterOneWait)
{
    ASSERT_TRUE(m_net->pullAtServer());
    QElapsedTimer took;
    took.start();
    const QString said = QString::fromStdString(start({}));
    EXPECT_TRUE(said.startsWith("said: ") && said.contains(QString::fromUtf8(DbFailure::kUnreachable)))
        << said.toStdString();
    EXPECT_LT(took.elapsed(), 19000);  // one connection's 10 s, the program's start and a loaded machine
}

// The start shows its wait on a silent address, and the next start goes to the place that answered at once.
TEST_F(ReachTest, TheStartShowsItsWaitAndTheNextGoesWhereTheServerAnswered)
{
    const QString workstation = dir() + "/workstation";
    QString why;
    ASSERT_TRUE(copyInstallation(workstation, TestNetwork::serverAddress(), &why)) << why.toStdString();
    static const QRegularExpression timed("^start (\\d+) ?(.*?)(?: at (\\d+))?\nmain$");
    const std::string said = start(
        {"Database/Host=" + TestNetwork::silentAddress() + ',' + TestNetwork::serverAddress(), "timed"}, workstation);
    const QRegularExpressionMatch first = timed.match(QString::fromStdString(said));
    ASSERT_TRUE(first.hasMatch()) << said;
    EXPECT_GE(first.captured(1).toInt(), 10000);
    EXPECT_EQ(first.captured(2), QStringLiteral("正在连接数据库服务器，请稍候"));
    EXPECT_LT(first.captured(3).toInt(), 3000);
    // Kept in the workstation's data folder, its owner's only.
    const QFileInfo kept(workstation + "/data/.server-places");
    EXPECT_TRUE(kept.isFile());
    EXPECT_EQ(kept.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                     QFileDevice::WriteUser),
              QFileDevice::Permissions());

    const std::string saidNext = start({"timed"}, workstation);
    const QRegularExpressionMatch next = timed.match(QString::fromStdString(saidNext));
    ASSERT_TRUE(next.hasMatch()) << saidNext;
    EXPECT_LT(next.captured(1).toInt(), 8000);
}

// A login whose connection, made as its window opened, has lost its way to the server since (a cable pulled) shows
// its wait at once and is left at once by 退 出 or the close box (a test each: the cable stays pulled): nothing more
// is said, and the program ends.
TEST_F(ReachTest, ALoginOverALinkGoneShowsItsWaitAndIsLeftAtOnce)
{
    leftOverALinkGone({"pull"});
}
TEST_F(ReachTest, ALoginOverALinkGoneIsLeftAtOnceByItsCloseBox)
{
    leftOverALinkGone({"pull", "by-close"});
}

// Not left, it says that the server was lost once its connection is told lost, rather than ending without a word.
TEST_F(ReachTest, ALoginOverALinkGoneSaysSoWhenNotLeft)
{
    static const QRegularExpression timed("^shown\nnotice (-?\\d+) left after -1\nsaid: (.+)$");
    const std::string said = start({"pull-stay"}, {}, [&] { ASSERT_TRUE(m_net->pull()); });
    const QRegularExpressionMatch m = timed.match(QString::fromStdString(said));
    ASSERT_TRUE(m.hasMatch()) << said;
    EXPECT_GE(m.captured(1).toInt(), 0);
    EXPECT_LT(m.captured(1).toInt(), 2500);
    EXPECT_TRUE(m.captured(2).contains(QString::fromUtf8(DbFailure::kUnreachable)) ||
                m.captured(2).contains(DbFailure::cause(Connection::Failure::Lost)))
        << m.captured(2).toStdString();
}

}  // namespace
