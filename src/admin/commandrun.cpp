#include "admin/commandrun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <limits>
#include <list>
#include <optional>
#include <vector>

#include "admin/backupfiles.h"
#include "admin/filesteps.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/apppaths.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace Admin {
namespace {

const char* const kBuilding = "building";
const char* const kMoving = "moving";
// The run said that nothing changed: what it left is dropped, and nothing put in place.
const char* const kDropping = "dropping";
const char* const kDbTails[] = {"", "-wal", "-shm", "-journal"};

using Item = CommandRun::Item;

// ---- What each command makes, and the names it makes them under: the one place for the runs, for the journals
// the start takes up and for its sweep.

// A database made like one of the data folder: the business database, the operators database, a year's archive.
enum class Like { Business, Operators, Archive };
struct Made {
    Like like;
    const char* tag;
    bool replaces;  // takes the place of its like at the commit; otherwise dropped then (a backup's check)
    // On a server, whose set-up (owner, privileges, comment, settings) it takes with its place: that of the live
    // database of this like, else of the one it replaces; where that is not there, the business database's.
    std::optional<Like> setUpOf = std::nullopt;
};
struct Shape {
    const char* command;  // as the user knows it
    std::vector<Made> databases;
    bool dumps;       // scratch files of the data folder: the server's archives of the two databases
    bool backupPair;  // replaces a backup file and its companion, in a folder of the user's choice
};
const Shape kShapes[] = {
    // The archive of the year is kept as the business database was.
    {"年终结转",
     {{Like::Archive, "archive", true, Like::Business},
      {Like::Business, "closing", true},
      {Like::Operators, "closing", true}},
     false,
     false},
    {"反结转", {{Like::Business, "reopening", true}, {Like::Operators, "reopening", true}}, false, false},
    // On a server, a single PC's backup brings the archives of the years it closed (those beside the pair) with it.
    {"系统恢复",
     {{Like::Business, "restoring", true}, {Like::Operators, "restoring", true}, {Like::Archive, "restoring", true}},
     true,
     false},
    {"数据备份", {{Like::Business, "verifying", false}, {Like::Operators, "verifying", false}}, true, true},
};
// A replaced server database under this tag until it is dropped.
const char* const kAside = "aside";
// The tags of the copies earlier versions made, which only the sweep still knows.
const char* const kEarlierTags[] = {"restored", "before", "new", "undo", "failed", "check"};

const Shape* shapeOf(const QString& command)
{
    for (const Shape& s : kShapes)
        if (command == QString::fromUtf8(s.command)) return &s;
    return nullptr;
}

QString likeName(Like like, int year)
{
    switch (like) {
        case Like::Business:
            return QString::fromUtf8(lc::kMainFile);
        case Like::Operators:
            return QString::fromUtf8(lc::kAccountFile);
        case Like::Archive:
            break;
    }
    return QStringLiteral("bak%1.mdb").arg(year);
}
// The like of a database's file name, and an archive's year.
std::optional<Like> likeOf(const QString& fileName, int* year)
{
    static const QRegularExpression archive(QStringLiteral("^bak(\\d{4})\\.mdb$"));
    if (fileName == QString::fromUtf8(lc::kMainFile)) return Like::Business;
    if (fileName == QString::fromUtf8(lc::kAccountFile)) return Like::Operators;
    const QRegularExpressionMatch m = archive.match(fileName);
    if (!m.hasMatch()) return std::nullopt;
    *year = m.captured(1).toInt();
    return Like::Archive;
}

// The entry of `command`'s shape that makes a database like `fileName` under `tag` (an archive's year in `year`); null
// where none does.
const Made* madeAs(const QString& command, const QString& fileName, const QString& tag, int* year)
{
    const Shape* shape = shapeOf(command);
    const std::optional<Like> like = likeOf(fileName, year);
    if (!shape || !like) return nullptr;
    for (const Made& d : shape->databases)
        if (d.like == *like && tag == QLatin1String(d.tag)) return &d;
    return nullptr;
}

// A backup file as the backup dialog names it ("Quillondb" and the stamp), or its companion ("…L").
bool backupName(const QString& fileName)
{
    static const QRegularExpression form(QStringLiteral("^Quillondb\\d{14}\\.BAKL?$"));
    return form.match(fileName).hasMatch();
}

// <base>_<tag><pid>.mdb of the data folder (or the server's database of that name), made like `fileName`.
QString databaseWork(const QString& fileName, const QString& tag, qint64 pid)
{
    return ConnStr_File(QFileInfo(fileName).completeBaseName() + '_' + tag + QString::number(pid) +
                        QStringLiteral(".mdb"));
}
// .<name>.<pid>.tmp beside the file it replaces.
QString fileWork(const QString& targetPath, qint64 pid)
{
    const QFileInfo t(targetPath);
    return t.absoluteDir().filePath('.' + t.fileName() + '.' + QString::number(pid) + QStringLiteral(".tmp"));
}
// .<base>_<pid>.<suffix> of the data folder.
QString scratchFileWork(const QString& fileName, qint64 pid)
{
    const QFileInfo f(fileName);
    return AppPaths::dataFile('.' + f.completeBaseName() + '_' + QString::number(pid) + '.' + f.suffix());
}
QString dumpName(Like like)
{
    return likeName(like, 0) + QStringLiteral(".dump");
}

// The process a work name names: the last digits of it.
qint64 pidOf(const QString& work)
{
    static const QRegularExpression digits(QStringLiteral("(\\d{1,18})\\D*$"));
    const QRegularExpressionMatch m = digits.match(work);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

struct Work {
    QString like;  // the file name of the database it was made like
    QString tag;
    qint64 pid = 0;
};
// A database of the data folder (or of the installation's prefix on the server) named as a run names its works.
std::optional<Work> workOf(const QString& connStr)
{
    static const QRegularExpression form(QStringLiteral("^(.*)_([a-z]+)(\\d{1,18})(?:\\.mdb)?$"));
    static const QRegularExpression archive(QStringLiteral("bak(\\d{4})$"));
    const QRegularExpressionMatch m = form.match(Db::nameOf(connStr));
    if (!m.hasMatch()) return std::nullopt;
    const QString tag = m.captured(2);
    bool known = tag == QLatin1String(kAside);
    for (const Shape& s : kShapes)
        for (const Made& d : s.databases) known = known || tag == QLatin1String(d.tag);
    for (const char* t : kEarlierTags) known = known || tag == QLatin1String(t);
    if (!known) return std::nullopt;
    QStringList likes{QString::fromUtf8(lc::kMainFile), QString::fromUtf8(lc::kAccountFile)};
    if (const QRegularExpressionMatch a = archive.match(m.captured(1)); a.hasMatch())
        likes << likeName(Like::Archive, a.captured(1).toInt());
    const qint64 pid = m.captured(3).toLongLong();
    for (const QString& like : likes)
        if (databaseWork(like, tag, pid) == connStr) return Work{like, tag, pid};
    return std::nullopt;
}

// The live server database whose set-up a work of `command` takes with its target's place (Made::setUpOf).
QString setUpSource(const QString& command, const Item& i)
{
    const std::optional<Work> w = workOf(i.work);
    int year = 0;
    const Made* made = w ? madeAs(command, w->like, w->tag, &year) : nullptr;
    const QString source = made && made->setUpOf ? ConnStr_File(likeName(*made->setUpOf, year)) : i.target;
    return Db::exists(source) ? source : ConnStr_File(QString::fromUtf8(lc::kMainFile));
}

// ---- The journal

QString journalPath()
{
    return AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal));
}

// Why the journal could not be written: a full disk in the words every full disk is told in, or the folder.
QString journalUnwritten(bool full)
{
    return full ? DbFailure::cause(Connection::Failure::Full)
                : QStringLiteral("无法写入数据文件夹 %1").arg(QDir::toNativeSeparators(AppPaths::dataDir()));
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

// A folder locked against other programs, or -1: when another holds it (`wait`: once it lets go), or the folder
// cannot be opened.
int lockFolder(const QString& folder, bool wait)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    int r;
    while ((r = ::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (r == 0) return fd;
    ::close(fd);
    return -1;
}
// The data folder locked against another program's command (and its start's recovery); -1 when it is held.
int lockDataFolder()
{
    return lockFolder(AppPaths::dataDir(), false);
}
void unlock(int* fd)
{
    if (*fd < 0) return;
    ::flock(*fd, LOCK_UN);
    ::close(*fd);
    *fd = -1;
}

using Identities = QHash<QString, quint32>;

// What a journal knows beside its items: what each server database of the run was as the works began to move
// (Db::identity, by connection string: the works and the databases they replace; a building journal the databases it
// is to replace, as the run began), and why a run left to the next start stopped, in the words the start says it in.
struct Known {
    Identities identities;
    QString cause;
};

QByteArray journalBytes(const QString& command, const char* state, const QList<Item>& items, const Known& known = {})
{
    QJsonArray list;
    for (const Item& i : items)
        list.append(QJsonObject{{"database", i.database}, {"work", i.work}, {"target", i.target}, {"aside", i.aside}});
    QJsonObject o{{"command", command}, {"state", QString::fromLatin1(state)}, {"items", list}};
    QJsonObject ids;
    for (auto it = known.identities.cbegin(); it != known.identities.cend(); ++it) ids[it.key()] = qint64(it.value());
    if (!ids.isEmpty()) o["identities"] = ids;
    if (!known.cause.isEmpty()) o["cause"] = known.cause;
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

struct Journal {
    QString command, state;
    QList<Item> items;
    Known known;
};

// Empty when the journal was read whole; otherwise why it cannot be.
QString readJournal(Journal* j)
{
    const QFileInfo fi(journalPath());
    if (fi.isSymLink() || !fi.isFile()) return QStringLiteral("not a plain file");
    if (fi.size() > (1 << 20)) return QStringLiteral("larger than any journal");
    QFile f(journalPath());
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("cannot be read");
    QJsonParseError parsed;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parsed);
    if (parsed.error != QJsonParseError::NoError || !doc.isObject())
        return QStringLiteral("not a journal (") + parsed.errorString() + ')';
    const QJsonObject o = doc.object();
    if (!o.value("command").isString() || !o.value("state").isString() || !o.value("items").isArray())
        return QStringLiteral("without its command, state or items");
    j->command = o.value("command").toString();
    j->state = o.value("state").toString();
    for (const QJsonValue& v : o.value("items").toArray()) {
        const QJsonObject i = v.toObject();
        if (!i.value("database").isBool() || !i.value("work").isString() || !i.value("target").isString() ||
            !i.value("aside").isString())
            return QStringLiteral("an item incomplete");
        j->items.append({i.value("database").toBool(), i.value("work").toString(), i.value("target").toString(),
                         i.value("aside").toString()});
    }
    // A journal of an earlier version knows neither.
    const QJsonValue ids = o.value("identities"), cause = o.value("cause");
    if (!(ids.isUndefined() || ids.isObject()) || !(cause.isUndefined() || cause.isString()))
        return QStringLiteral("its identities or cause malformed");
    const QJsonObject idList = ids.toObject();
    for (auto it = idList.constBegin(); it != idList.constEnd(); ++it) {
        const qint64 id = it.value().toInteger();
        if (id <= 0 || id > qint64(std::numeric_limits<quint32>::max()))
            return QStringLiteral("an identity that is none: ") + it.key();
        j->known.identities.insert(it.key(), quint32(id));
    }
    j->known.cause = cause.toString();
    return {};
}

// Everything a run of `shape` in process `pid` may name: its databases (an archive of one of `years`), the scratch
// files, and a backup pair of one of `pairs`.
QList<Item> whatARunMakes(const Shape& shape, qint64 pid, const QSet<int>& years, const QStringList& pairs)
{
    QList<Item> out;
    for (const Made& d : shape.databases) {
        QStringList names;
        if (d.like == Like::Archive)
            for (int y : years) names << likeName(Like::Archive, y);
        else
            names << likeName(d.like, 0);
        for (const QString& n : names) {
            Item i{true, databaseWork(n, QString::fromLatin1(d.tag), pid), {}, {}};
            if (d.replaces) i.target = ConnStr_File(n);
            if (d.replaces && !Db::isFile(i.target)) i.aside = databaseWork(n, QString::fromLatin1(kAside), pid);
            out.append(i);
        }
    }
    if (shape.dumps)
        for (Like l : {Like::Business, Like::Operators}) out.append({false, scratchFileWork(dumpName(l), pid), {}, {}});
    if (shape.backupPair)
        for (const QString& t : pairs) out.append({false, fileWork(t, pid), t, {}});
    return out;
}

// A folder given as it is: absolute, clean, without links (or gone, a backup's removable disk taken away).
bool plainFolder(const QString& folder)
{
    return QDir::isAbsolutePath(folder) && QDir::cleanPath(folder) == folder &&
           (QFileInfo(folder).canonicalFilePath() == folder || !QFileInfo(folder).exists());
}

// Why a journal cannot be taken up as written, empty when it can: each item must be one that a run of its command
// makes, by the names that run gives (in the data folder, on the installation's prefix, or in the folder of a backup
// pair), all of one process, and no path it names may be a link or anything but a plain file.
QString refusal(const Journal& j)
{
    const Shape* shape = shapeOf(j.command);
    if (!shape) return QStringLiteral("an unknown command");
    if (j.state != QLatin1String(kBuilding) && j.state != QLatin1String(kMoving) && j.state != QLatin1String(kDropping))
        return QStringLiteral("an unknown state");
    if (j.items.isEmpty()) return QStringLiteral("no items");
    const qint64 pid = pidOf(j.items.first().work);
    if (pid <= 0) return QStringLiteral("no process in its first work");
    QSet<int> years;
    QStringList pairs;
    static const QRegularExpression archive(QStringLiteral("bak(\\d{4})"));
    for (const Item& i : j.items) {
        for (const QString& s : {i.work, i.target})
            for (auto it = archive.globalMatch(s); it.hasNext();) years.insert(it.next().captured(1).toInt());
        const QFileInfo t(i.target);
        if (i.database || !backupName(t.fileName()) || !plainFolder(t.path())) continue;
        const QString first = i.target.endsWith('L') ? i.target.chopped(1) : i.target;
        if (!pairs.contains(first)) pairs << first << first + 'L';
    }
    QList<Item> can = whatARunMakes(*shape, pid, years, pairs);
    QStringList backupFiles;
    for (const Item& i : j.items) {
        const qsizetype at = can.indexOf(i);
        if (at < 0) return QStringLiteral("an item its command does not make: ") + i.work;
        can.removeAt(at);  // each once
        if (!i.database && !i.target.isEmpty()) backupFiles << i.target;
    }
    // A backup replaces both files of its pair.
    for (const QString& f : backupFiles)
        if (!backupFiles.contains(f.endsWith('L') ? f.chopped(1) : f + 'L'))
            return QStringLiteral("half of a backup pair");
    for (const Item& i : j.items) {
        if (!isFile(i, i.work)) continue;
        QStringList works;
        for (const char* tail : kDbTails) works << pathOf(i, i.work) + QLatin1String(tail);
        for (const QString& p : works)
            if (QFileInfo(p).isSymLink() || (QFileInfo::exists(p) && !QFileInfo(p).isFile()))
                return QStringLiteral("a work that is not a plain file: ") + p;
        const QString target = i.target.isEmpty() ? QString() : pathOf(i, i.target);
        if (!target.isEmpty() && QFileInfo::exists(target) && !QFileInfo(target).isFile())
            return QStringLiteral("a target that is not a file: ") + target;
    }
    return {};
}

// A drop of a server database, at the start where nothing else shows yet and in a running command, waited out as the
// program shows a wait on the server (Db::showWait): on a thread of its own, the user's input held, and where it waits
// for a session the program's role may not end, or for a server that does not answer, under the program's wait notice,
// which names the database and the session.
bool dropShown(const QString& connStr, QString* why)
{
    if (Db::isFile(connStr)) return Db::drop(connStr, why);
    bool ok = false;
    Db::showWait(
        [&](const Db::Tell& tell) {
            ok = Db::drop(connStr, why, [&tell](const QString& database, const QStringList& sessions) {
                tell({Db::Awaited::For::Sessions, {database}, sessions});
            });
        },
        Db::kAnswerMomentMs);
    return ok;
}

// Removes a database or a file, with the journal files the engine keeps beside it (a backup on the files is a
// database being written); every removal is a step. `why` says why it stays.
bool drop(const Item& i, const QString& what, QString* why = nullptr)
{
    if (what.isEmpty()) return true;
    if (!isFile(i, what)) {
        FileSteps::point();
        return dropShown(what, why);  // false when the server is out of reach
    }
    const QString path = pathOf(i, what);
    bool ok = true;
    for (const char* tail : kDbTails) ok = FileSteps::remove(path + QLatin1String(tail)) && ok;
    if (!ok && why) *why = QStringLiteral("无法删除 %1").arg(QDir::toNativeSeparators(path));
    return ok;
}

bool removeJournal()
{
    return FileSteps::remove(journalPath() + QStringLiteral(".tmp")) && FileSteps::remove(journalPath()) &&
           FileSteps::syncDir(AppPaths::dataDir());
}

// Drops every work of a run that had not reached its commit, then its journal. `why` says why the first that stays
// does.
bool undo(const QList<Item>& items, QString* why = nullptr)
{
    Connection::closeIdle();
    bool ok = true;
    for (const Item& i : items) {
        QString stays;
        if (drop(i, i.work, &stays)) continue;
        if (ok && why) *why = stays;
        ok = false;
    }
    return ok && removeJournal();
}

// How putting the works in their places ended: done; failed (`nothingChanged` says whether anything moved); refused:
// a work is not what it is to replace, and nothing has changed; unknown: the answer to the server's renames was
// lost, and the next start learns from the server whether they were made; or replaced: at a start, whether the run
// was made cannot be known, as the server's databases are neither those the run replaced nor its works (another
// command has replaced them since), or, for a journal of an earlier version, as its works and asides are gone.
enum class Placed { Done, Failed, Refused, Unknown, Replaced };

Placed failed(QString* error, const QString& why, Placed how = Placed::Failed)
{
    if (error) *error = why;
    return how;
}

bool present(const QString& path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

// What a database work is checked as: the like it was made as.
DbRole roleOf(const Item& i)
{
    int year = 0;
    const std::optional<Work> w = workOf(i.work);
    switch (w ? likeOf(w->like, &year).value_or(Like::Business) : Like::Business) {
        case Like::Operators:
            return DbRole::Operators;
        case Like::Archive:
            return DbRole::Archive;
        case Like::Business:
            break;
    }
    return DbRole::Business;
}

// A work of the files from its check to its place: held open, so that what takes the target's name is seen to be
// the very file checked, whatever was done to its name meanwhile. The target it replaces stays under a second name
// (`kept`) until every work is seen in its place.
struct Held {
    QString work, target, kept;
    int fd = -1;  // none: put in its place before (by a run or a start that stopped)
    dev_t dev = 0;
    ino_t ino = 0;
    bool keptOld = false, renamed = false;
    Held(QString w, QString t, QString k) : work(std::move(w)), target(std::move(t)), kept(std::move(k)) {}
    Held(const Held&) = delete;
    ~Held()
    {
        if (fd >= 0) ::close(fd);
    }
};

// The second name of a replaced file: a database's under the tag the server's replaced ones take, a backup file's
// beside it.
QString keptName(const Item& i)
{
    const qint64 pid = pidOf(i.work);
    if (const std::optional<Work> w = i.database ? workOf(i.work) : std::nullopt)
        return pathOf(i, databaseWork(w->like, QString::fromLatin1(kAside), pid));
    const QFileInfo t(pathOf(i, i.target));
    return t.absoluteDir().filePath('.' + t.fileName() + '.' + QString::number(pid) + QStringLiteral(".aside"));
}

// Empty when the work can take its target's place: a plain file of one name alone (not a link, nor a second name
// of another file), and a database whole (key, engine's check, tables) as what it replaces.
QString unfit(const Item& i, Held* h)
{
    const QString name = QFileInfo(h->work).fileName();
    h->fd = ::open(QFile::encodeName(h->work).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (h->fd < 0 || ::fstat(h->fd, &st) != 0 || !S_ISREG(st.st_mode)) return name + QStringLiteral("：不是普通文件");
    if (st.st_nlink != 1) return name + QStringLiteral("：同一个文件还有别的名字");
    h->dev = st.st_dev;
    h->ino = st.st_ino;
    QString why;
    if (i.database && !verifyHeld(h->fd, name, roleOf(i), &why)) return why;
    return {};
}

bool isHeldFile(const QString& path, const Held& h)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == h.dev &&
           st.st_ino == h.ino;
}

// Every work of the files back under its own name and every kept target back in its place.
bool putBack(std::list<Held>& held)
{
    bool ok = true;
    for (auto h = held.rbegin(); h != held.rend(); ++h) {
        if (h->renamed) ok = FileSteps::rename(h->target, h->work) && ok;
        if (h->keptOld) ok = FileSteps::rename(h->kept, h->target) && ok;
        h->renamed = h->keptOld = false;
    }
    return ok;
}

// Whether a server run's renames committed, by what the databases under the targets' names are now: each the very
// database its work was (`was`, as the journal knows them), or each still the one it replaced (none where there was
// none). Neither where they are others since, or some of each; unknown where the server could not be asked. Only the
// run's works and replaced databases go by another workstation's start; no start touches these.
enum class Renamed { Yes, No, Neither, Unknown };
Renamed renamedOnServer(const QList<Item>& items, const Identities& was)
{
    bool yes = false, no = false;
    for (const Item& i : items) {
        if (i.target.isEmpty() || isFile(i, i.target)) continue;
        quint32 live = 0;
        if (!Db::identity(i.target, &live)) return Renamed::Unknown;
        if (live != 0 && live == was.value(i.work))
            yes = true;
        else if (live == was.value(i.target))
            no = true;
        else
            return Renamed::Neither;
    }
    return yes && no ? Renamed::Neither : yes ? Renamed::Yes : Renamed::No;
}

// Puts each work in its place, once each is checked as what it replaces. Server databases move first, in one
// transaction: when it fails, nothing has changed (`nothingChanged`). Only the commit (`commit`) renames them. A start
// learns whether they committed from what the databases under the targets' names are (`was`: the journal's
// identities), whatever another workstation's start has dropped since; for a journal of an earlier version, which
// has none, from a replaced database under its aside name (its works checked all the same), or a work still under
// its own name: where another workstation's start has swept both, the names left cannot tell. Where they did not,
// it fails with nothing changed, so that it undoes the run. What the run made on the way and the replaced server
// databases stay until the journal is gone (dropOnTheWay).
Placed place(const QString& command, const QList<Item>& items, QString* error, bool* nothingChanged, bool commit,
             const Identities& was = {})
{
    Connection::closeIdle();
    *nothingChanged = true;
    std::optional<bool> renamed;
    if (!commit && !was.isEmpty()) {
        const Renamed r = renamedOnServer(items, was);
        if (r == Renamed::Unknown) {
            *nothingChanged = false;  // not known: the journal stays
            return failed(error, QStringLiteral("无法连接数据库服务器"));
        }
        if (r == Renamed::Neither) return failed(error, QString(), Placed::Replaced);
        renamed = r == Renamed::Yes;
    } else if (!commit) {
        // Renamed, the targets' names hold the works; not, the works keep their own: with neither works nor asides
        // left, both look alike. A target there shows the server answering.
        bool server = false, left = false, there = false;
        for (const Item& i : items) {
            if (i.target.isEmpty() || isFile(i, i.target)) continue;
            server = true;
            left = left || Db::exists(i.work) || Db::exists(i.aside);
            there = there || Db::exists(i.target);
        }
        if (server && !left && there) return failed(error, QString(), Placed::Replaced);
    }
    bool moved = false, complete = true;
    QList<QPair<QString, QString>> renames, setUps;
    QList<const Item*> serverWorks;
    for (const Item& i : items) {
        if (i.target.isEmpty() || isFile(i, i.target)) continue;
        const bool work = Db::exists(i.work), target = Db::exists(i.target), aside = Db::exists(i.aside);
        // A database to replace is always there under one of its names, unless the server is out of reach.
        if (!work && !target && !aside) return failed(error, QStringLiteral("无法连接数据库服务器"));
        moved = moved || aside;
        complete = complete && work;
        if (target) renames.append({i.target, i.aside});
        renames.append({i.work, i.target});
        serverWorks.append(&i);
        if (work) setUps.append({setUpSource(command, i), i.work});
    }
    moved = renamed.value_or(moved);
    const bool renaming = !moved && !renames.isEmpty();
    if (renaming && !complete) return failed(error, QStringLiteral("数据库服务器上的工作副本已不在"));
    if (renaming && renamed.has_value()) return failed(error, QString());  // the server shows that nothing moved
    QString why;
    for (const Item* i : renaming ? serverWorks : QList<const Item*>())
        if (!verifyDatabase(i->work, roleOf(*i), &why)) return failed(error, why, Placed::Refused);
    if (renaming && !commit) return failed(error, QString());
    std::list<Held> held;
    for (const Item& i : items) {
        if (i.target.isEmpty() || !isFile(i, i.target)) continue;
        Held& h = held.emplace_back(pathOf(i, i.work), pathOf(i, i.target), keptName(i));
        if (!present(h.work)) continue;
        if (const QString unfitness = unfit(i, &h); !unfitness.isEmpty())
            return failed(error, unfitness, Placed::Refused);
    }
    Connection::closeIdle();
    if (renaming) {
        FileSteps::point();
        bool unknown = false;
        if (!Db::renameTogether(renames, error, setUps, &unknown)) {
            *nothingChanged = !unknown;
            return unknown ? Placed::Unknown : Placed::Failed;
        }
    }
    *nothingChanged = renames.isEmpty();
    const bool serverUnchanged = *nothingChanged;
    const auto undone = [&](const QString& why, Placed how) {
        *nothingChanged = putBack(held) && serverUnchanged;
        return failed(error, why, how);
    };
    QSet<QString> folders;
    for (Held& h : held) {
        if (h.fd < 0) continue;
        const QString name = QFileInfo(h.work).fileName();
        const bool target = present(h.target);
        if (present(h.kept)) {
            // Left by a start that stopped here: the target moved aside, or a second name of it.
            if (!target)
                h.keptOld = true;
            else if (!FileSteps::remove(h.kept))
                return undone(QStringLiteral("无法删除 %1").arg(h.kept), Placed::Failed);
        }
        if (target) {
            // A second name, or where the file system has none, the target moved aside.
            h.keptOld = FileSteps::link(h.target, h.kept) || FileSteps::rename(h.target, h.kept);
            if (!h.keptOld) return undone(QStringLiteral("无法保留 %1").arg(h.target), Placed::Failed);
        }
        if (!FileSteps::rename(h.work, h.target))
            return undone(QStringLiteral("无法把 %1 改名为 %2").arg(name, h.target), Placed::Failed);
        h.renamed = true;
        *nothingChanged = false;
        // A journal of the replaced file would belong to it alone (it held none: see the commit).
        for (const char* tail : {"-wal", "-shm"})
            ::unlink(QFile::encodeName(h.target + QLatin1String(tail)).constData());
        if (!isHeldFile(h.target, h))
            return undone(name + QStringLiteral("：检查之后被换成了别的文件"), Placed::Refused);
        folders.insert(QFileInfo(h.target).absolutePath());
    }
    for (const QString& f : folders) FileSteps::syncDir(f);
    for (const Held& h : held)
        if (present(h.kept) && present(h.target)) FileSteps::remove(h.kept);
    return Placed::Done;
}

// Once the journal is gone: drops what the run made on the way and the server databases it replaced. What stays
// (a step stopped) goes with the next start's sweep.
void dropOnTheWay(const QList<Item>& items)
{
    bool ok = true;
    for (const Item& i : items) {
        if (i.target.isEmpty()) ok = drop(i, i.work) && ok;
        if (!i.aside.isEmpty()) ok = drop(i, i.aside) && ok;
    }
    if (!ok) Log::write(QStringLiteral("administration: a work copy could not be removed"));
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

// What the start says of a run it settled. The cause is the journal's, where its run knew why it stopped; a run
// stopped with its program says none.
QString inParentheses(const QString& cause)
{
    return cause.isEmpty() ? QString() : QStringLiteral("（%1）").arg(cause);
}
QString undoneText(const Journal& j)
{
    return QStringLiteral("上次的“%1”没有做完就中断了%2，现已撤销：数据保持“%1”之前的状态。")
        .arg(j.command, inParentheses(j.known.cause));
}
QString finishedText(const Journal& j)
{
    return QStringLiteral("上次的“%1”在最后一步中断了%2，现已做完：数据是“%1”之后的状态。")
        .arg(j.command, inParentheses(j.known.cause));
}
// Without identities (a journal of an earlier version) the run could be told only by its works and asides, now gone.
QString replacedText(const Journal& j)
{
    return QStringLiteral(
               "上次的“%1”在最后一步中断了%2。%3，无法知道它是否做完过：数据是服务器上现在的状态，本系统"
               "没有改动它，请核对数据是否完整。")
        .arg(j.command, inParentheses(j.known.cause),
             j.known.identities.isEmpty() ? QStringLiteral("此后它在数据库服务器上留下的工作副本已被清除")
                                          : QStringLiteral("此后数据库服务器上的这些数据库已被别的操作替换"));
}
// A run undone whose databases another workstation's command replaced since it began (a restore, a close): the data
// are not those before it but what that command left.
QString undoneReplacedText(const Journal& j)
{
    return QStringLiteral(
               "上次的“%1”没有做完就中断了%2，现已撤销。此后数据库服务器上的这些数据库已被别的操作替换："
               "数据是服务器上现在的状态。")
        .arg(j.command, inParentheses(j.known.cause));
}
// Whether a database a building run was to replace is another now than as the run began.
bool replacedSinceBegun(const Journal& j)
{
    if (j.state != QLatin1String(kBuilding)) return false;
    for (const Item& i : j.items) {
        const auto was = j.known.identities.constFind(i.target);
        if (was == j.known.identities.cend()) continue;
        quint32 live = 0;
        if (Db::identity(i.target, &live) && live != *was) return true;
    }
    return false;
}
// Why a run whose renames' answer was lost stopped, as its journal keeps it for the next start.
const QString kConnectionLost = QStringLiteral("与数据库服务器的连接中断");
const QString kOtherRunning = QStringLiteral("另一个程序正在进行年终结转、反结转、数据备份或系统恢复，请稍后再试。");
// The server's lock of the commands, held by a session of another workstation's, which may have gone from the network.
const QString kOtherWorkstation =
    QStringLiteral("另一台电脑正在进行年终结转、反结转、数据备份或系统恢复，请稍后再试；") +
    QString::fromUtf8(DbFailure::kVanished) + QStringLiteral("。");

// A journal that does not pass is kept under a name of its own, and nothing it names is touched. False when it
// could not be renamed (it is then found again by the next start).
bool setAside(const QString& why, QString* told)
{
    const QString base =
        journalPath() + QStringLiteral(".refused-") + Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = base + '-' + QString::number(n);
    const QString name = QFileInfo(aside).fileName();
    const bool renamed = FileSteps::rename(journalPath(), aside) && FileSteps::syncDir(AppPaths::dataDir());
    Log::write("administration: the journal " + QString::fromUtf8(lc::kCommandJournal) + " was not taken up (" + why +
               (renamed ? ") and was set aside as " + name : ") and could not be set aside"));
    const QString journal = QString::fromUtf8(lc::kCommandJournal);
    const QString head =
        QStringLiteral(
            "数据文件夹中的数据维护记录 %1 不是本系统为这个数据文件夹写下的（可能是随数据文件从别处复制"
            "来的），或者已经损坏，因此没有按它改动任何文件或数据库。")
            .arg(journal);
    *told = head + (renamed ? QStringLiteral("它已改名为 %1 留在数据文件夹中。如果上次的年终结转、反结转、系统恢复"
                                             "或数据备份确实中断过，请核对数据是否完整。")
                                  .arg(name)
                            : QStringLiteral("它也无法改名，请把它移出数据文件夹 %1 后再启动本系统。")
                                  .arg(QDir::toNativeSeparators(AppPaths::dataDir())));
    return renamed;
}

bool alive(qint64 pid)
{
    return pid > 0 && (pid == QCoreApplication::applicationPid() || ::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// A work of the server's: any session still at work on one belongs to a run that was stopped, while the caller
// holds the commands' lock.
bool serverWork(const QString& connStr)
{
    return !Db::isFile(connStr) && workOf(connStr).has_value();
}

// What stopped runs left, of every name the commands make and those earlier versions made: dropped, unless on the
// files the process that made them still runs. On the server every work of the installation goes: the caller holds
// the commands' lock, so no run is at work. A live database that is missing comes back from the copy an earlier
// version kept of it ("before").
void sweepLeftovers()
{
    QStringList likes{QString::fromUtf8(lc::kMainFile), QString::fromUtf8(lc::kAccountFile), QStringLiteral("bak.mdb")};
    for (const QString& like : likes) {
        for (const QString& c : Db::startingWith(ConnStr_File(like))) {
            const std::optional<Work> w = workOf(c);
            if (!w || (Db::isFile(c) && alive(w->pid))) continue;
            const QString live = ConnStr_File(w->like);
            FileSteps::point();
            if (w->tag == QLatin1String("before") && !Db::exists(live) && Db::rename(c, live)) continue;
            dropShown(c, nullptr);
        }
    }
    static const QRegularExpression scratch(QStringLiteral("^\\..*_(\\d{1,18})\\.dump$"));
    for (const QString& f : QDir(AppPaths::dataDir()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = scratch.match(f);
        const qint64 pid = m.hasMatch() ? m.captured(1).toLongLong() : 0;
        if (!m.hasMatch() || alive(pid)) continue;
        for (Like l : {Like::Business, Like::Operators})
            if (scratchFileWork(dumpName(l), pid) == AppPaths::dataFile(f)) FileSteps::remove(AppPaths::dataFile(f));
    }
}

}  // namespace

bool dropWork(const QString& connStr, QString* why)
{
    return dropShown(connStr, why);
}

CommandRun::CommandRun(const QString& command) : m_command(command), m_waits(std::make_unique<Db::WaitsShown>()) {}

CommandRun::~CommandRun()
{
    if (m_started && !m_done) {
        renounce();
        undo(m_items);
    }
    m_serverLock.reset();
    unlock(&m_lock);
}

// The user is told that nothing changed: from here no start places the works or says a word of the run. False where
// the journal, saying moving, could neither say so nor go; gone, it leaves the works to the sweep.
bool CommandRun::renounce()
{
    if (m_renounced) return true;
    m_renounced = FileSteps::writeWhole(journalPath(), journalBytes(m_command, kDropping, m_items));
    if (m_renounced) return true;
    FileSteps::remove(journalPath() + QStringLiteral(".tmp"));
    // One still building is undone by the next start.
    m_renounced = !m_moving || removeJournal();
    return m_renounced;
}

Outcome CommandRun::failure(const QString& failed, const QString& why) const
{
    return m_pending ? Outcome{false, false, why, true} : Outcome{false, false, failed + DbFailure::sentence(why)};
}

// A work the command's shape does not name would be one the start could not take up: the run does not start.
void CommandRun::check(bool madeByTheCommand, const QString& what)
{
    if (!madeByTheCommand && m_wrong.isEmpty()) m_wrong = what;
}

bool CommandRun::makes(const QString& fileName, const QString& tag, bool replaces) const
{
    int year = 0;
    const Made* made = madeAs(m_command, fileName, tag, &year);
    // Within the longest name the installation's prefix leaves room for on the server.
    return made && made->replaces == replaces &&
           QFileInfo(fileName).completeBaseName().size() + 1 + tag.size() + ServerNames::kProcessDigits <=
               ServerNames::kLongestBase;
}

QString CommandRun::replaceDatabase(const QString& fileName, const QString& tag)
{
    check(makes(fileName, tag, true), fileName + '/' + tag);
    const qint64 pid = QCoreApplication::applicationPid();
    Item i{true, databaseWork(fileName, tag, pid), ConnStr_File(fileName), {}};
    if (!Db::isFile(i.target)) i.aside = databaseWork(fileName, QString::fromLatin1(kAside), pid);
    m_items.append(i);
    return i.work;
}

QString CommandRun::replaceFile(const QString& targetPath)
{
    const Shape* shape = shapeOf(m_command);
    const QFileInfo t(targetPath);
    check(shape && shape->backupPair && backupName(t.fileName()), targetPath);
    // Named through the folder as it is, links resolved, as the start takes up only such names.
    const QString folder = QFileInfo(t.absolutePath()).canonicalFilePath();
    const QString target = folder.isEmpty() ? t.absoluteFilePath() : QDir(folder).filePath(t.fileName());
    m_items.append({false, fileWork(target, QCoreApplication::applicationPid()), target, {}});
    return m_items.last().work;
}

QString CommandRun::scratchDatabase(const QString& fileName, const QString& tag)
{
    check(makes(fileName, tag, false), fileName + '/' + tag);
    m_items.append({true, databaseWork(fileName, tag, QCoreApplication::applicationPid()), {}, {}});
    return m_items.last().work;
}

QString CommandRun::scratchFile(const QString& fileName)
{
    const Shape* shape = shapeOf(m_command);
    check(shape && shape->dumps && (fileName == dumpName(Like::Business) || fileName == dumpName(Like::Operators)),
          fileName);
    m_items.append({false, scratchFileWork(fileName, QCoreApplication::applicationPid()), {}, {}});
    return m_items.last().work;
}

void CommandRun::copiesWhole(const QString& connStr)
{
    m_copied << connStr;
}

bool CommandRun::start(QString* error)
{
    if (!m_wrong.isEmpty()) {
        Log::write("administration: " + m_command + " would make a work its journal cannot name: " + m_wrong);
        return fail(error, QStringLiteral("程序内部错误：%1 不是这个命令的工作文件").arg(m_wrong));
    }
    m_lock = lockDataFolder();
    if (m_lock < 0) return fail(error, kOtherRunning);
    const QString untreated = QStringLiteral("上次中断的数据维护还没有处理，请重新启动本系统。");
    // What a run that said nothing changed left (its drops met the server lost, or locked) goes before this run,
    // holding the same locks the start would; any other journal is the start's.
    Journal left;
    const bool journal = QFileInfo::exists(journalPath()) || QFileInfo(journalPath()).isSymLink();
    const bool renounced =
        journal && readJournal(&left).isEmpty() && refusal(left).isEmpty() && left.state == QLatin1String(kDropping);
    if (journal && !renounced) {
        unlock(&m_lock);
        return fail(error, untreated);
    }
    // On a server, one command at a time across the workstations: another's start sweeps only while none runs.
    Connection::Failure failure = Connection::Failure::None;
    m_serverLock = Db::holdCommandLock(ConnStr_Account(), &failure);
    if (!m_serverLock) {
        unlock(&m_lock);
        return fail(error, failure == Connection::Failure::Busy   ? kOtherWorkstation
                           : failure == Connection::Failure::Lost ? QString::fromUtf8(DbFailure::kUnreachable)
                                                                  : DbFailure::cause(failure));
    }
    const auto refused = [&](const QString& why) {
        m_serverLock.reset();
        unlock(&m_lock);
        return fail(error, why);
    };
    if (QString why; renounced && !undo(left.items, &why)) {
        Log::write("administration: what a run of " + left.command + " that changed nothing left stays: " + why);
        return refused(untreated);
    }
    // A database replaced is renamed at the commit, which another program's session on it refuses; what the server's
    // administrator set on it goes with it: a run that could not do either does not start.
    for (const Item& i : m_items) {
        QString why;
        if (i.target.isEmpty() || isFile(i, i.target) ||
            (Db::alone(i.target, &why) && Db::setUpCarries(setUpSource(m_command, i), &why)))
            continue;
        return refused(why);
    }
    for (const QString& copied : m_copied)
        if (QString why; !Db::alone(copied, &why)) return refused(why);
    // Which databases the run is to replace: a start that undoes it tells by them whether another workstation's command
    // has replaced them since, and so what the data then are.
    Known before;
    for (const Item& i : m_items)
        if (quint32 id = 0; !i.target.isEmpty() && !isFile(i, i.target) && Db::identity(i.target, &id) && id != 0)
            before.identities.insert(i.target, id);
    bool full = false;
    if (!FileSteps::writeWhole(journalPath(), journalBytes(m_command, kBuilding, m_items, before), &full)) {
        FileSteps::remove(journalPath() + QStringLiteral(".tmp"));
        return refused(journalUnwritten(full));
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
    for (const QString& f : folders)
        if (!FileSteps::syncDir(f)) return unchanged(QStringLiteral("无法写入文件夹 %1").arg(f));
    // What each server database is before the renames: by that a start knows whether they committed, whatever another
    // workstation's start has dropped since.
    Known known;
    bool onServer = false;
    for (const Item& i : m_items) {
        if (i.target.isEmpty() || isFile(i, i.target)) continue;
        onServer = true;
        quint32 work = 0, target = 0;
        if (!Db::identity(i.work, &work) || !Db::identity(i.target, &target))
            return unchanged(QString::fromUtf8(DbFailure::kUnreachable));
        if (work == 0) return unchanged(QStringLiteral("数据库服务器上的工作副本已不在"));
        known.identities.insert(i.work, work);
        if (target != 0) known.identities.insert(i.target, target);
    }
    bool full = false;
    m_moving = true;  // from the journal's rename on, though a step after it fail
    if (!FileSteps::writeWhole(journalPath(), journalBytes(m_command, kMoving, m_items, known), &full))
        return unchanged(journalUnwritten(full));
    bool nothingChanged = true;
    QString why;
    const Placed placed = place(m_command, m_items, &why, &nothingChanged, true);
    if (placed != Placed::Done) {
        if (placed != Placed::Unknown && nothingChanged && renounce()) return unchanged(why);
        m_done = m_pending = true;
        // The next start says why the run stopped, where the journal can still keep it.
        known.cause = placed == Placed::Unknown ? kConnectionLost : nothingChanged ? QString() : why;
        if (!known.cause.isEmpty() &&
            !FileSteps::writeWhole(journalPath(), journalBytes(m_command, kMoving, m_items, known)))
            FileSteps::remove(journalPath() + QStringLiteral(".tmp"));
        if (placed == Placed::Unknown)
            return fail(error, QStringLiteral("“%1”的最后一步中与数据库服务器的连接中断，无法确认它是否已经做完。请在"
                                              "连接恢复后重新启动本系统：启动时将按服务器上的情况把它做完或撤销。")
                                   .arg(m_command));
        // Here the journal could neither say dropping nor go, and the next start takes the run up as moving: it
        // finishes what moved, and on a server undoes renames that did not commit.
        return fail(error, QStringLiteral("“%1”没有做完：%2。请重新启动本系统，启动时将把它%3。")
                               .arg(m_command, why,
                                    nothingChanged && onServer ? QStringLiteral("撤销") : QStringLiteral("做完")));
    }
    m_done = true;
    removeJournal();
    dropOnTheWay(m_items);
    m_serverLock.reset();
    unlock(&m_lock);
    return true;
}

bool recoverAtStart(QString* told)
{
    told->clear();
    if (!QFileInfo(AppPaths::dataDir()).isDir()) return true;
    // One start at a time, on the files for the programs of this folder, on a server for every workstation: a start
    // waits for another, which holds its turn only while it recovers. A command holds the commands' locks alone, so
    // that one the start finds taken is held by a command that runs.
    int turn = lockFolder(AppPaths::appDir(), true);
    std::shared_ptr<void> serverTurn = Db::holdStartLock(ConnStr_Account());
    int lock = lockDataFolder();
    const auto leave = [&](bool ok) {
        Connection::closeIdle();
        unlock(&lock);
        serverTurn.reset();
        unlock(&turn);
        return ok;
    };
    if (lock < 0) return leave(true);  // another program is in the middle of a command: it is not interrupted
    Journal j;
    const bool found = QFileInfo::exists(journalPath()) || QFileInfo(journalPath()).isSymLink();
    QString refused = found ? readJournal(&j) : QString();
    if (found && refused.isEmpty()) refused = refusal(j);
    // Nothing it names is touched, nor anything else this start.
    if (!refused.isEmpty()) return leave(setAside(refused, told));
    if (!found) FileSteps::remove(journalPath() + QStringLiteral(".tmp"));
    // On a server, while no command runs on any workstation: whatever is still at work on a work database belongs to
    // a run that was stopped (a copy the server goes on making after its client is gone) and is ended first.
    Connection::Failure failure = Connection::Failure::None;
    std::shared_ptr<void> serverLock = Db::holdCommandLock(ConnStr_Account(), &failure);
    const bool busy = failure == Connection::Failure::Busy;
    if (serverLock) {
        QString why;
        if (!Db::endSessionsOn(&serverWork, &why)) Log::write("administration: " + why);
    }
    bool ok = true, sweep = true;
    const bool dropping = found && j.state == QLatin1String(kDropping);
    if (dropping) {
        // Its run said that nothing changed: what it left goes without a word, and what cannot go yet (another
        // workstation's command holds the server, a drop refused) at a later start.
        QString why;
        if (busy || !undo(j.items, &why))
            Log::write("administration: what a run of " + j.command +
                       " that changed nothing left stays for a later start" + (why.isEmpty() ? QString() : ": " + why));
    } else if (found && busy) {
        ok = false;
        *told = QStringLiteral(
                    "另一台电脑正在进行年终结转、反结转、数据备份或系统恢复：上次中断的“%1”要等它做完"
                    "才能处理，请稍后重新启动本系统；%2。")
                    .arg(j.command, QString::fromUtf8(DbFailure::kVanished));
    } else if (found) {
        Log::write("administration: the interrupted " + j.state + " run of " + j.command + " taken up at start");
        const bool moving = j.state == QLatin1String(kMoving);
        bool nothingChanged = true;
        QString why;
        const Placed placed =
            moving ? place(j.command, j.items, &why, &nothingChanged, false, j.known.identities) : Placed::Failed;
        if (placed == Placed::Done) {
            removeJournal();
            dropOnTheWay(j.items);
            *told = finishedText(j);
        } else if (placed == Placed::Refused && nothingChanged) {
            // A work is not what it replaces (a copy of the folder taken half-way, damage, another program's file).
            sweep = false;
            ok = setAside(why, told);
        } else if (placed == Placed::Replaced && undo(j.items, &why)) {
            // Its works can take no place now, and what the server holds stays as it is.
            *told = replacedText(j);
        } else if ((!moving || nothingChanged) && placed != Placed::Replaced && undo(j.items, &why)) {
            *told = replacedSinceBegun(j) ? undoneReplacedText(j) : undoneText(j);
        } else {
            // Left for the next start: the journal stays.
            ok = false;
            *told = QStringLiteral("上次中断的“%1”还没能处理完（%2），请稍后重新启动本系统。")
                        .arg(j.command, why.isEmpty() ? QStringLiteral("有的文件或数据库不能删除或改名") : why);
        }
    }
    if (ok && sweep && serverLock) sweepLeftovers();
    Connection::closeIdle();
    serverLock.reset();
    return leave(ok);
}

}  // namespace Admin
