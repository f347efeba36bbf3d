#pragma once
// A full disk made real: a small tmpfs mounted over a folder of a test, holding what the folder held, and filled
// up on demand, so that writes into the folder fail as on a full disk (ENOSPC). Mounting needs root; where it
// cannot be had, ready() is false (why() says why) and the test skips.
#include <QString>
#include <QStringList>
#include <memory>

class SmallDisk {
public:
    // `owner`: the user the mounted folder belongs to (empty: the test's own), "postgres" for a server's tablespace.
    explicit SmallDisk(const QString& folder, const QString& owner = QString());
    ~SmallDisk();  // unmounted, with what the folder then held put back in the folder
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ready() const { return m_mounted; }
    QString why() const { return m_why; }
    // Leaves no more than `room` bytes on the disk; empty() gives it back.
    void fill(qint64 room = 0);
    void empty();

private:
    QString m_folder, m_held, m_why;
    bool m_mounted = false;
};

// The server's side of a full disk: a tablespace on a small disk mounted at `folder` (a new one), and `tables` of
// the database `connStr` moved into it, so that a statement that writes to them meets the full disk. Moved back
// and dropped when it goes.
class SmallTablespace {
public:
    SmallTablespace(const QString& folder, const QString& connStr, const QStringList& tables);
    ~SmallTablespace();
    SmallTablespace(const SmallTablespace&) = delete;
    SmallTablespace& operator=(const SmallTablespace&) = delete;

    bool ready() const { return m_ready; }
    QString why() const { return m_why; }
    SmallDisk& disk() { return m_disk; }

private:
    SmallDisk m_disk;
    QString m_name, m_connStr, m_why;
    QStringList m_tables;
    bool m_ready = false;
};

// The disk the business data is written to, on either engine: the data folder of `appDir` on the embedded files,
// a tablespace of the server holding `serverTables` of the business database. Connections to the data folder are
// to be let go before it is made.
class DataDisk {
public:
    DataDisk(const QString& appDir, const QStringList& serverTables);
    bool ready() const;
    QString why() const;
    SmallDisk& disk() { return m_space ? m_space->disk() : *m_files; }

private:
    std::unique_ptr<SmallTablespace> m_space;
    std::unique_ptr<SmallDisk> m_files;
};
