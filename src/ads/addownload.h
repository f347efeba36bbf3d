#pragma once
// The monthly advertisement download: one HTTP/1.0 request to the maker's server, the body into an exclusive
// temporary file of the data folder, and only a complete body that opens as an advertisement database (with
// the advertisement key, holding jsb) replaces next month's file; then the settings row's syrq is today. It
// runs on the event loop while the user works and never tells anyone anything: a failure leaves the old file
// and syrq as they were.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QTcpSocket;
class QTemporaryFile;

class AdDownload : public QObject {
    Q_OBJECT
public:
    // Starts a download of `url` (http, the host and port in it) into `targetFile`; a running one is dropped.
    static void start(const QString& url, const QString& targetFile);
    // Drops a running download (the main window closes).
    static void stop();
    static bool running();

    // Limits: the largest body taken, and how long the whole download may take.
    static void setLimits(qint64 maxBytes, int timeoutMs);
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;
    static constexpr int kTimeoutMs = 120000;
    static constexpr qsizetype kMaxHeader = 64 * 1024;

    ~AdDownload() override;

private:
    AdDownload(const QString& url, const QString& file);
    void AdDb_Download();
    void Winsock1_Connect();
    void Winsock1_DataArrival();
    void closed();
    bool readHeader(QByteArray* body);
    bool append(const QByteArray& bytes);
    void complete();
    void AdDb_Stop();

    QString AdUrl;
    QString AdFile;
    qint64 AdLength = -1;  // -1 until a "Content-Length" line is read
    qint64 AdReceived = 0;
    bool AdHeaderDone = false;
    QByteArray m_header;  // bytes waiting while the header is incomplete
    QTcpSocket* m_socket;
    QTemporaryFile* m_file = nullptr;
    QTimer m_timer;
    bool m_done = false;
};
