#include "admin/commandrun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include "admin/backupfiles.h"
#include "admin/filesteps.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/apppaths.h"
#include "platform/log.h"

namespace Admin {
namespace {

const char* const kJournal = ".jxc-admin.journal";
const char* const kBuilding = "building";
const char* const kMoving = "moving";
const char* const kDbTails[] = {"", "-wal", "-shm", "-journal"};

using Item = CommandRun::Item;

QString journalPath()
{
    return AppPaths::dataFile(QString::fromLatin1(kJournal));
}

bool fail(QString* error, const QString& why)
{
    if (error) *error = why;
    return false;
}

// A database that is a file, or a plain file: its path. ("Data Source=<path>", the data layer's form.)
bool isFile(const Item& i, const QString& what)
{
    return !i.database || Db::isFile(what);
}
QString pathOf(const Item& i, const QString& what)
{
    return i.database ? what.mid(what.indexOf('=') + 1) : what;
}

// The data folder locked against another program's command (and its start's recovery); -1 when it is held.
int lockDataFolder()
{
    const int fd = ::open(QFile::encodeName(AppPaths::dataDir()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    ::close(fd);
    return -1;
}
void unlock(int* fd)
{
    if (*fd < 0) return;
    ::flock(*fd, LOCK_UN);
    ::close(*fd);
    *fd = -1;
}

QByteArray journalBytes(const QString& command, const char* state, const QList<Item>& items)
{
    QJsonArray list;
    for (const Item& i : items)
        list.append(QJsonObject{{"database", i.database}, {"work", i.work}, {"target", i.target}, {"aside", i.aside}});
    return QJsonDocument(QJsonObject{{"command", command}, {"state", QString::fromLatin1(state)}, {"items", list}})
        .toJson(QJsonDocument::Compact);
}

bool readJournal(QString* command, QString* state, QList<Item>* items)
{
    QFile f(journalPath());
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    *command = o.value("command").toString();
    *state = o.value("state").toString();
    for (const QJsonValue& v : o.value("items").toArray()) {
        const QJsonObject i = v.toObject();
        items->append({i.value("database").toBool(), i.value("work").toString(), i.value("target").toString(),
                       i.value("aside").toString()});
    }
    return !state->isEmpty();
}

// Removes a database (with its journal files) or a file; every removal is a step.
bool drop(const Item& i, const QString& what)
{
    if (what.isEmpty()) return true;
    if (!isFile(i, what)) {
        FileSteps::point();
        return Db::drop(what);  // false when the server is out of reach
    }
    const QString path = pathOf(i, what);
    bool ok = true;
    for (const char* tail : kDbTails)
        if (i.database || !*tail) ok = FileSteps::remove(path + QLatin1String(tail)) && ok;
    return ok;
}

bool removeJournal()
{
    return FileSteps::remove(journalPath() + QStringLiteral(".tmp")) && FileSteps::remove(journalPath()) &&
           FileSteps::syncDir(AppPaths::dataDir());
}

// Drops every work of a run that had not reached its commit, then its journal.
bool undo(const QList<Item>& items)
{
    Connection::closeIdle();
    bool ok = true;
    for (const Item& i : items) ok = drop(i, i.work) && ok;
    return ok && removeJournal();
}

// Puts each work in its place and drops what was made on the way. Server databases move first, in one
// transaction: when it fails, nothing has changed (`nothingChanged`).
bool moveAll(const QList<Item>& items, QString* error, bool* nothingChanged)
{
    Connection::closeIdle();
    *nothingChanged = true;
    // A database to replace is always there under one of its names, unless the server is out of reach.
    for (const Item& i : items)
        if (!i.target.isEmpty() && !isFile(i, i.target) && !Db::exists(i.work) && !Db::exists(i.target) &&
            !Db::exists(i.aside))
            return fail(error, QStringLiteral("无法连接数据库服务器"));
    QList<QPair<QString, QString>> renames;
    for (const Item& i : items) {
        if (i.target.isEmpty() || isFile(i, i.target) || !Db::exists(i.work)) continue;
        if (Db::exists(i.target)) renames.append({i.target, i.aside});
        renames.append({i.work, i.target});
    }
    if (!renames.isEmpty()) {
        FileSteps::point();
        if (!Db::renameTogether(renames, error)) return false;
    }
    *nothingChanged = renames.isEmpty();
    QSet<QString> folders;
    for (const Item& i : items) {
        if (i.target.isEmpty() || !isFile(i, i.target)) continue;
        const QString work = pathOf(i, i.work), target = pathOf(i, i.target);
        if (!QFileInfo::exists(work)) continue;
        if (!FileSteps::rename(work, target))
            return fail(error, QStringLiteral("无法把 %1 改名为 %2").arg(QFileInfo(work).fileName(), target));
        *nothingChanged = false;
        // A journal of the replaced file would belong to it alone (it held none: see the commit).
        for (const char* tail : {"-wal", "-shm"}) ::unlink(QFile::encodeName(target + QLatin1String(tail)).constData());
        folders.insert(QFileInfo(target).absolutePath());
    }
    for (const QString& f : folders) FileSteps::syncDir(f);
    bool ok = true;
    for (const Item& i : items) {
        if (i.target.isEmpty()) ok = drop(i, i.work) && ok;
        if (!i.aside.isEmpty()) ok = drop(i, i.aside) && ok;
    }
    if (!ok) Log::write(QStringLiteral("administration: a work copy could not be removed"));
    return true;
}

// A file about to be replaced keeps nothing in its write-ahead journal, which would otherwise be read into the
// file that takes its name: what is committed there is written into the file first. A journal that stays holds
// another program's connection.
bool walEmptied(const QString& connStr)
{
    const QString wal = connStr.mid(connStr.indexOf('=') + 1) + QStringLiteral("-wal");
    if (QFileInfo(wal).size() == 0) return true;
    if (ConnectionPtr c = Connection::open(connStr)) c->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    Connection::closeIdle();
    return QFileInfo(wal).size() == 0;
}

QString undoneText(const QString& command)
{
    return QStringLiteral("上次的“%1”没有做完就中断了（程序被关闭或断电），现已撤销：数据保持“%1”之前的状态。")
        .arg(command);
}
QString finishedText(const QString& command)
{
    return QStringLiteral("上次的“%1”在最后一步中断了（程序被关闭或断电），现已做完：数据是“%1”之后的状态。")
        .arg(command);
}

bool alive(qint64 pid)
{
    return pid > 0 && (pid == QCoreApplication::applicationPid() || ::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The work copies that earlier versions left when they were stopped (<name>_<tag><pid>): dropped, unless the
// process that made them still runs. A live database that is missing comes back from the copy the same run
// kept of it ("before").
void sweepEarlierCopies()
{
    static const QRegularExpression tagged(QStringLiteral("^(.*)_(restored|before|new|undo|failed|check)(\\d+)$"));
    auto stem = [](const QString& connStr) {
        const QString name = Db::nameOf(connStr);
        return Db::isFile(connStr) ? QFileInfo(name).completeBaseName() : name;
    };
    auto copiesOf = [&](const QString& like, const QRegularExpression& base) {
        QList<QPair<QString, QRegularExpressionMatch>> out;
        for (const QString& c : Db::startingWith(like)) {
            const QRegularExpressionMatch m = tagged.match(stem(c));
            if (!m.hasMatch() || !base.match(m.captured(1)).hasMatch()) continue;
            if (Db::isFile(c) && alive(m.captured(3).toLongLong())) continue;
            out.append({c, m});
        }
        return out;
    };
    for (const char* file : {lc::kMainFile, lc::kAccountFile}) {
        const QString live = ConnStr_File(QString::fromUtf8(file));
        const QRegularExpression base('^' + QRegularExpression::escape(stem(live)) + '$');
        for (const auto& [copy, m] : copiesOf(live, base)) {
            if (m.captured(2) == QLatin1String("before") && !Db::exists(live)) {
                FileSteps::point();
                if (Db::rename(copy, live)) continue;
            }
            FileSteps::point();
            Db::drop(copy);
        }
    }
    const QString archives = ConnStr_File(QStringLiteral("bak"));
    const QRegularExpression base('^' + QRegularExpression::escape(stem(archives)) + QStringLiteral("\\d+$"));
    for (const auto& [copy, m] : copiesOf(archives, base)) {
        FileSteps::point();
        Db::drop(copy);
    }
}

}  // namespace

CommandRun::CommandRun(const QString& command) : m_command(command) {}

CommandRun::~CommandRun()
{
    if (m_started && !m_done) undo(m_items);
    unlock(&m_lock);
}

QString CommandRun::replaceDatabase(const QString& fileName, const QString& tag)
{
    Item i{true, ConnStr_File(workName(fileName, tag)), ConnStr_File(fileName), {}};
    if (!Db::isFile(i.target)) i.aside = ConnStr_File(workName(fileName, QStringLiteral("aside")));
    m_items.append(i);
    return i.work;
}

QString CommandRun::replaceFile(const QString& targetPath)
{
    const QFileInfo t(targetPath);
    const QString work = t.absoluteDir().filePath('.' + t.fileName() + '.' +
                                                  QString::number(QCoreApplication::applicationPid()) + ".tmp");
    m_items.append({false, work, t.absoluteFilePath(), {}});
    return work;
}

QString CommandRun::scratchDatabase(const QString& fileName, const QString& tag)
{
    m_items.append({true, ConnStr_File(workName(fileName, tag)), {}, {}});
    return m_items.last().work;
}

QString CommandRun::scratchFile(const QString& fileName)
{
    const QFileInfo f(fileName);
    m_items.append({false,
                    AppPaths::dataFile('.' + f.completeBaseName() + '_' +
                                       QString::number(QCoreApplication::applicationPid()) + '.' + f.suffix()),
                    {},
                    {}});
    return m_items.last().work;
}

bool CommandRun::start(QString* error)
{
    m_lock = lockDataFolder();
    if (m_lock < 0)
        return fail(error, QStringLiteral("另一个程序正在进行年终结转、反结转、数据备份或系统恢复，请稍后再试。"));
    if (QFileInfo::exists(journalPath())) {
        unlock(&m_lock);
        return fail(error, QStringLiteral("上次中断的数据维护还没有处理，请重新启动本系统。"));
    }
    if (!FileSteps::writeWhole(journalPath(), journalBytes(m_command, kBuilding, m_items))) {
        FileSteps::remove(journalPath() + QStringLiteral(".tmp"));
        unlock(&m_lock);
        return fail(error, QStringLiteral("无法写入数据文件夹 %1").arg(QDir::toNativeSeparators(AppPaths::dataDir())));
    }
    m_started = true;
    return true;
}

bool CommandRun::commit(QString* error)
{
    // Until the journal says moving, a failure leaves everything as it was (the destructor drops the works).
    const auto unchanged = [&](const QString& why) { return fail(error, why + QStringLiteral("，数据没有改变")); };
    if (!m_started) return unchanged(QStringLiteral("命令没有开始"));
    Connection::closeIdle();
    // Every work complete on the disk, and nothing else writing to a file that is about to be replaced.
    QSet<QString> folders;
    for (const Item& i : m_items) {
        if (i.target.isEmpty() || !isFile(i, i.work)) continue;
        const QString work = pathOf(i, i.work), target = pathOf(i, i.target);
        if (i.database && !walEmptied(i.target))
            return unchanged(
                QStringLiteral("%1 正被其他程序使用，请关闭其他程序后再试").arg(QFileInfo(target).fileName()));
        if ((i.database && QFileInfo::exists(work + QStringLiteral("-wal"))) || !FileSteps::syncFile(work))
            return unchanged(QStringLiteral("%1 没有写完").arg(QFileInfo(work).fileName()));
        folders.insert(QFileInfo(work).absolutePath());
    }
    const QString data = QDir::toNativeSeparators(AppPaths::dataDir());
    for (const QString& f : folders)
        if (!FileSteps::syncDir(f)) return unchanged(QStringLiteral("无法写入文件夹 %1").arg(f));
    if (!FileSteps::writeWhole(journalPath(), journalBytes(m_command, kMoving, m_items)))
        return unchanged(QStringLiteral("无法写入数据文件夹 %1").arg(data));
    bool nothingChanged = true;
    QString why;
    if (!moveAll(m_items, &why, &nothingChanged)) {
        if (nothingChanged) return unchanged(why);
        m_done = true;
        return fail(error, why + QStringLiteral("。下次启动本系统时将把它做完。"));
    }
    m_done = true;
    removeJournal();
    unlock(&m_lock);
    return true;
}

bool recoverAtStart(QString* told)
{
    told->clear();
    if (!QFileInfo(AppPaths::dataDir()).isDir()) return true;
    int lock = lockDataFolder();
    if (lock < 0) return true;  // another program is in the middle of a command: it is not interrupted
    QString command, state;
    QList<Item> items;
    bool ok = true;
    if (readJournal(&command, &state, &items)) {
        Log::write("administration: the interrupted " + state + " run of " + command + " taken up at start");
        bool nothingChanged = true;
        QString why;
        if (state == QLatin1String(kMoving) && moveAll(items, &why, &nothingChanged)) {
            removeJournal();
            *told = finishedText(command);
        } else if ((state != QLatin1String(kMoving) || nothingChanged) && undo(items)) {
            *told = undoneText(command);
        } else {
            // Left for the next start: the journal stays.
            ok = false;
            *told = QStringLiteral("上次中断的“%1”还没能处理完（%2），请稍后重新启动本系统。")
                        .arg(command, why.isEmpty() ? QStringLiteral("有的文件或数据库不能删除或改名") : why);
        }
    } else {
        FileSteps::remove(journalPath() + QStringLiteral(".tmp"));
        FileSteps::remove(journalPath());
    }
    if (ok) sweepEarlierCopies();
    Connection::closeIdle();
    unlock(&lock);
    return ok;
}

}  // namespace Admin
