#include "ads/addownload.h"

#include <QDir>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QUrl>
#include <cstdio>

#include "ads/adslots.h"
#include "core/db.h"
#include "platform/clock.h"

namespace {
QPointer<AdDownload> g_current;
qint64 g_maxBytes = AdDownload::kMaxBytes;
int g_timeoutMs = AdDownload::kTimeoutMs;

void removeJournal(const QString& path)
{
    for (const char* tail : {"-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(tail));
}

// The file is an advertisement database: it opens with the advertisement key and every row of jsb reads.
bool isAdDatabase(const QString& path)
{
    ConnectionPtr c = AdSlots::openReadOnly(ConnStr_Path(path));
    if (!c) return false;
    const QStringList cols = c->columns(QStringLiteral("jsb"));
    if (!cols.contains(QLatin1String("ggbh")) || !cols.contains(QLatin1String("lj")) ||
        !cols.contains(QLatin1String("pic")))
        return false;
    return c->forEachRow(QStringLiteral("SELECT ggbh, lj, pic FROM jsb"), {}, [](const RowReader&) {});
}
}  // namespace

void AdDownload::start(const QString& url, const QString& targetFile)
{
    stop();
    g_current = new AdDownload(url, targetFile);
    g_current->AdDb_Download();
}

void AdDownload::stop()
{
    if (g_current) {
        g_current->AdDb_Stop();
        delete g_current.data();
    }
}

bool AdDownload::running()
{
    return g_current && !g_current->m_done;
}

void AdDownload::setLimits(qint64 maxBytes, int timeoutMs)
{
    g_maxBytes = maxBytes;
    g_timeoutMs = timeoutMs;
}

AdDownload::AdDownload(const QString& url, const QString& file)
    : AdUrl(url), AdFile(file), m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::connected, this, &AdDownload::Winsock1_Connect);
    connect(m_socket, &QTcpSocket::readyRead, this, &AdDownload::Winsock1_DataArrival);
    connect(m_socket, &QTcpSocket::disconnected, this, &AdDownload::closed);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // A server closing the connection ends a body without a length; the close itself is handled there.
        if (e != QAbstractSocket::RemoteHostClosedError) AdDb_Stop();
    });
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AdDownload::AdDb_Stop);
}

AdDownload::~AdDownload()
{
    m_done = true;
    m_socket->disconnect(this);
    m_socket->abort();
    if (m_file) m_file->remove();
}

void AdDownload::AdDb_Download()
{
    AdHeaderDone = false;
    const QUrl url(AdUrl);
    if (url.scheme().toLower() != QLatin1String("http") || url.host().isEmpty()) {
        AdDb_Stop();
        return;
    }
    m_timer.start(g_timeoutMs);
    m_socket->connectToHost(url.host(), quint16(url.port(80)));
}

void AdDownload::Winsock1_Connect()
{
    const QByteArray request = "GET " + AdUrl.toLatin1() +
                               " HTTP/1.0\r\n"
                               "Accept: */*\r\n"
                               "Pragma: no-cache\r\n"
                               "Cache-Control: no-cache\r\n"
                               "Connection: close\r\n"
                               "\r\n";
    m_socket->write(request);
}

void AdDownload::Winsock1_DataArrival()
{
    if (m_done) return;
    QByteArray bytes = m_socket->readAll();
    if (!AdHeaderDone) {
        m_header += bytes;
        bytes.clear();
        if (!readHeader(&bytes)) return;
    }
    if (!m_done && !bytes.isEmpty() && !append(bytes)) return;
    if (!m_done && AdLength >= 0 && AdReceived == AdLength) complete();
}

// Takes the header once it is complete; false while it is not, or when the download stopped on it.
bool AdDownload::readHeader(QByteArray* body)
{
    const qsizetype end = m_header.indexOf("\r\n\r\n");
    if (end < 0) {
        if (m_header.size() > kMaxHeader) AdDb_Stop();
        return false;
    }
    const QList<QByteArray> lines = m_header.left(end).split('\n');
    *body = m_header.mid(end + 4);
    m_header.clear();
    if (!lines.value(0).toLower().contains("200 ok")) {
        AdDb_Stop();
        return false;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r')) line.chop(1);
        const qsizetype sep = line.indexOf(": ");
        if (sep < 0 || line.left(sep) != "Content-Length") continue;
        // The part up to the next ": ", as a 32-bit signed number.
        QByteArray value = line.mid(sep + 2);
        if (const qsizetype next = value.indexOf(": "); next >= 0) value.truncate(next);
        bool ok = false;
        const int n = value.trimmed().toInt(&ok);
        if (!ok || n < 0) {
            AdDb_Stop();
            return false;
        }
        AdLength = n;
    }
    if (AdLength > g_maxBytes) {
        AdDb_Stop();
        return false;
    }
    AdHeaderDone = true;
    AdReceived = 0;
    const QString dir = QFileInfo(AdFile).absolutePath();
    m_file = new QTemporaryFile(QDir(dir).filePath(QFileInfo(AdFile).fileName() + QStringLiteral(".XXXXXX")), this);
    if (!m_file->open()) {
        AdDb_Stop();
        return false;
    }
    return true;
}

// Writes body bytes; those beyond an announced length are dropped.
bool AdDownload::append(const QByteArray& bytes)
{
    qint64 take = bytes.size();
    if (AdLength >= 0) take = qMin(take, AdLength - AdReceived);
    if (AdReceived + take > g_maxBytes || m_file->write(bytes.constData(), take) != take) {
        AdDb_Stop();
        return false;
    }
    AdReceived += take;
    return true;
}

void AdDownload::closed()
{
    if (m_done) return;
    if (m_socket->bytesAvailable() > 0) Winsock1_DataArrival();
    if (m_done) return;
    // Without a length the body ends where the server closes; with one, a short body fails.
    if (AdHeaderDone && AdLength < 0)
        complete();
    else
        AdDb_Stop();
}

void AdDownload::complete()
{
    m_done = true;
    m_timer.stop();
    m_socket->abort();
    const QString tmp = m_file->fileName();
    bool ok = m_file->flush();
    m_file->close();
    ok = ok && isAdDatabase(tmp);
    Connection::closeIdle();  // no handle may outlive the file it read, nor the one that is replaced
    removeJournal(tmp);
    if (ok) {
        removeJournal(AdFile);
        ok = std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(AdFile).constData()) == 0;
    }
    if (ok) {
        m_file->setAutoRemove(false);
        RecordsetPtr rs = ExecSQL("SELECT id FROM xtglb ORDER BY id LIMIT 1");
        if (rs && !rs->eof())
            ExecSQL("UPDATE xtglb SET syrq = ? WHERE id = ?", {Clock::today().toString(Qt::ISODate), rs->integer("id")});
    } else {
        m_file->remove();
    }
    deleteLater();
}

void AdDownload::AdDb_Stop()
{
    if (m_done) return;
    m_done = true;
    m_timer.stop();
    m_socket->abort();
    if (m_file) m_file->remove();
    deleteLater();
}
