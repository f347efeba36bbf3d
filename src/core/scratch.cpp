#include "core/scratch.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QSysInfo>
#include <cerrno>
#include <csignal>

#include "core/db.h"
#include "platform/log.h"

namespace Scratch {
namespace {

const QChar kSep = QLatin1Char('|');

// The start time of a process in clock ticks since boot (field 22 of /proc/<pid>/stat); empty when unknown.
QString startTimeOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray stat = f.readAll();
    const qsizetype close = stat.lastIndexOf(')');  // the name in parentheses may hold spaces
    if (close < 0) return {};
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    return fields.size() > 19 ? QString::fromLatin1(fields[19]) : QString();
}

QString machine()
{
    return QSysInfo::machineHostName().remove(kSep) + kSep + QString::fromLatin1(QSysInfo::machineUniqueId());
}

QString boot()
{
    return QString::fromLatin1(QSysInfo::bootUniqueId());
}

}  // namespace

QString processKey()
{
    static const QString key = [] {
        const qint64 pid = QCoreApplication::applicationPid();
        return machine() + kSep + boot() + kSep + QString::number(pid) + kSep + startTimeOf(pid);
    }();
    return key;
}

Owner ownerOf(const QString& key)
{
    const QStringList parts = key.split(kSep);
    if (parts.size() != 5) return Owner::Ended;
    if (parts[0] + kSep + parts[1] != machine()) return Owner::OtherMachine;
    if (parts[2] != boot()) return Owner::Ended;
    bool ok = false;
    const qint64 pid = parts[3].toLongLong(&ok);
    if (!ok || pid <= 0 || pid > 0x7fffffff) return Owner::Ended;
    // A process of another user answers EPERM: it runs.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return Owner::Ended;
    const QString start = startTimeOf(pid);
    if (!start.isEmpty() && start != parts[4]) return Owner::Ended;  // the id was given to a later process
    return Owner::Running;
}

bool clearEnded(const QString& connStr, QString* error)
{
    ConnectionPtr c = Connection::open(connStr, error);
    if (!c) return false;
    QStringList ended;
    const bool read = c->forEachRow("SELECT sessionkey FROM Temp_fjfy UNION SELECT sessionkey FROM temp_mx", {},
                                    [&](const RowReader& r) {
                                        if (ownerOf(r.str(0)) == Owner::Ended) ended << r.str(0);
                                    });
    if (!read || ended.isEmpty()) {
        if (!read && error) *error = c->lastError();
        return read;
    }
    // Rows of ended programs, which no one else reads or writes: other workstations' saves go on meanwhile.
    bool ok = c->begin(Connection::Isolation::Rows);
    for (const QString& key : ended)
        ok = ok && c->exec("DELETE FROM Temp_fjfy WHERE sessionkey=?", {key}) &&
             c->exec("DELETE FROM temp_mx WHERE sessionkey=?", {key});
    ok = ok && c->commit();
    if (!ok) {
        if (error) *error = c->lastError();
        c->rollback();
        return false;
    }
    Log::write(QStringLiteral("scratch rows of %1 ended programs removed").arg(ended.size()));
    return true;
}

}  // namespace Scratch
