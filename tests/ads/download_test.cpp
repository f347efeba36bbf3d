// The monthly advertisement download against a local HTTP server of the test's own.
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "adfixture.h"
#include "ads/addownload.h"
#include "core/newdb.h"
#include "platform/apppaths.h"
#include "platform/formregistry.h"
#include "shell/mdifrmmain.h"

namespace {
// Answers one request with its chunks, each written on its own after a pause, then closes (or leaves the
// connection open for the client to close).
class LocalServer : public QObject {
public:
    QList<QByteArray> chunks;
    bool closeAtEnd = true;
    QByteArray request;

    LocalServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            m_peer = m_server.nextPendingConnection();
            connect(m_peer, &QTcpSocket::readyRead, this, [this] {
                request += m_peer->readAll();
                if (request.contains("\r\n\r\n") && !m_answering) {
                    m_answering = true;
                    sendNext(0);
                }
            });
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/adver/KorvanAdver_jxc.doc").arg(port()); }

private:
    void sendNext(int i)
    {
        if (!m_peer) return;
        if (i == chunks.size()) {
            if (closeAtEnd) m_peer->disconnectFromHost();
            return;
        }
        m_peer->write(chunks[i]);
        m_peer->flush();
        QTimer::singleShot(30, this, [this, i] { sendNext(i + 1); });
    }
    QTcpServer m_server;
    QTcpSocket* m_peer = nullptr;
    bool m_answering = false;
};

class DownloadTest : public AdTest {
protected:
    void SetUp() override
    {
        AdTest::SetUp();
        today(QDate(2026, 4, 25));  // April: next month's file is Korvan_jxc1.mdb
        ASSERT_TRUE(mainDb()->exec("UPDATE xtglb SET syrq = '2026-03-30'"));
        m_target = AppPaths::dataFile("Korvan_jxc1.mdb");
        m_old = readAll(m_target);
        m_fresh = adDatabase("http://ads.example/new");
    }
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The bytes of an advertisement database (made by the creation code) whose "cg" link is `link`.
    QByteArray adDatabase(const QString& link, NewDb::Kind kind = NewDb::Kind::Ad)
    {
        const QString path = QDir(dir()).filePath(QStringLiteral("Korvan_jxc0.mdb.src%1").arg(++m_made));
        QString err;
        EXPECT_TRUE(NewDb::CreateFile(path, kind, QDate(2026, 4, 1), &err)) << err.toStdString();
        if (kind == NewDb::Kind::Ad) {
            ConnectionPtr c = Connection::open(ConnStr_Path(path));
            EXPECT_TRUE(c && c->exec("UPDATE jsb SET lj = ? WHERE ggbh = 'cg'", {link}));
        }
        Connection::closeIdle();
        return readAll(path);
    }
    QString syrq() { return mainDb()->scalar("SELECT syrq FROM xtglb").toString(); }
    QString cgLink()
    {
        ConnectionPtr c = Connection::open(ConnStr_Path(m_target));
        RecordsetPtr rs = c ? c->query("SELECT lj FROM jsb WHERE ggbh = 'cg'") : nullptr;
        QString link = rs && !rs->eof() ? rs->str(0) : QString();
        rs.reset();
        c.reset();
        Connection::closeIdle();
        return link;
    }
    // Nothing of the download is left in the data folder but the target.
    QStringList leftovers()
    {
        return QDir(AppPaths::dataDir()).entryList({"Korvan_jxc1.mdb.*"}, QDir::Files);
    }
    bool run(LocalServer& server)
    {
        AdDownload::start(server.url(), m_target);
        return waitFor([] { return !AdDownload::running(); });
    }
    static QByteArray header(const QByteArray& status, qsizetype length = -1)
    {
        QByteArray h = status + "\r\nServer: test\r\n";
        if (length >= 0) h += "Content-Length: " + QByteArray::number(length) + "\r\n";
        return h + "\r\n";
    }

    QString m_target;
    QByteArray m_old, m_fresh;
    int m_made = 0;
};
}  // namespace

TEST_F(DownloadTest, MainWindowFetchesNextMonthsFileWithTheExactRequest)
{
    LocalServer server;
    server.chunks = {header("HTTP/1.0 200 OK", m_fresh.size()) + m_fresh};
    Settings::setValue("Maker/WebHost", "127.0.0.1");
    Settings::setValue("Maker/AdPort", server.port());
    FormRegistry::instance<MDIfrmmain>();
    ASSERT_TRUE(waitFor([] { return !AdDownload::running(); }));
    EXPECT_EQ(server.request, QByteArray("GET http://127.0.0.1:") + QByteArray::number(server.port()) +
                                  "/adver/KorvanAdver_jxc.doc HTTP/1.0\r\n"
                                  "Accept: */*\r\nPragma: no-cache\r\nCache-Control: no-cache\r\n"
                                  "Connection: close\r\n\r\n");
    EXPECT_EQ(readAll(m_target), m_fresh);
    EXPECT_EQ(syrq(), "2026-04-25");
    EXPECT_EQ(cgLink(), "http://ads.example/new");
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_EQ(readAll(AppPaths::dataFile("Korvan_jxc0.mdb")).isEmpty(), false) << "this month's file untouched";
}

TEST_F(DownloadTest, AcceptsOnlyACompleteVerifiedDatabase)
{
    const QByteArray& body = m_fresh;
    const qsizetype n = body.size();
    const QByteArray notDb = QByteArray(4096, 'x');
    const QByteArray noJsb = adDatabase(QString(), NewDb::Kind::Account);
    struct Case {
        const char* what;
        QList<QByteArray> chunks;
        bool closeAtEnd;
        bool replaced;
        qint64 cap = AdDownload::kMaxBytes;
    };
    const QByteArray full = header("HTTP/1.0 200 OK", n);
    const Case cases[] = {
        {"header split over reads", {full.left(9), full.mid(9, 20), full.mid(29) + body.left(100), body.mid(100)}, false, true},
        {"no length: until the server closes", {header("HTTP/1.0 200 OK") + body.left(n / 2), body.mid(n / 2)}, true, true},
        {"bytes beyond the length dropped", {full + body + "trailing garbage"}, false, true},
        {"reason phrase in small letters", {header("HTTP/1.1 200 ok", n) + body}, false, true},
        {"other letter case is no length", {"HTTP/1.0 200 OK\r\ncontent-length: 10\r\n\r\n" + body}, true, true},
        {"status other than 200", {header("HTTP/1.0 404 Not Found", n) + body}, true, false},
        {"redirection", {header("HTTP/1.0 302 Found\r\nLocation: http://elsewhere.example/", 0)}, true, false},
        {"connection dropped mid-body", {full + body.left(n / 2)}, true, false},
        {"length that is no number", {"HTTP/1.0 200 OK\r\nContent-Length: lots\r\n\r\n" + body}, true, false},
        {"announced length over the cap", {full + body}, false, false, n - 1},
        {"body over the cap without length", {header("HTTP/1.0 200 OK") + body}, true, false, n - 1},
        {"not a database", {header("HTTP/1.0 200 OK", notDb.size()) + notDb}, false, false},
        {"a database without jsb", {header("HTTP/1.0 200 OK", noJsb.size()) + noJsb}, false, false},
        {"empty body", {header("HTTP/1.0 200 OK", 0)}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mainDb()->exec("UPDATE xtglb SET syrq = '2026-03-30'"));
        {
            QFile f(m_target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(m_old) == m_old.size());
        }
        AdDownload::setLimits(c.cap, 5000);
        LocalServer server;
        server.chunks = c.chunks;
        server.closeAtEnd = c.closeAtEnd;
        ASSERT_TRUE(run(server));
        EXPECT_EQ(readAll(m_target), c.replaced ? body : m_old);
        EXPECT_EQ(syrq(), c.replaced ? "2026-04-25" : "2026-03-30");
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    }
}

TEST_F(DownloadTest, AServerThatNeverAnswersTimesOut)
{
    LocalServer server;  // takes the request and says nothing
    AdDownload::setLimits(AdDownload::kMaxBytes, 300);
    ASSERT_TRUE(run(server));
    EXPECT_EQ(readAll(m_target), m_old);
    EXPECT_EQ(syrq(), "2026-03-30");

    AdDownload::start("http://127.0.0.1:1/adver/KorvanAdver_jxc.doc", m_target);  // nothing listens there
    ASSERT_TRUE(waitFor([] { return !AdDownload::running(); }));
    EXPECT_EQ(readAll(m_target), m_old);
}
