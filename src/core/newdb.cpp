#include "core/newdb.h"

#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "core/context.h"
#include "core/dbdialect.h"
#include "core/password.h"
#include "core/schemascripts.h"
#include "platform/apppaths.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace NewDb {
namespace {

// Every box of the rights editor ticked; positions without a box hold "0", as the editor would save them.
const char* kAdminRights = "111111001111110000001111000011111100000011100111";

const char* kindName(Kind k)
{
    switch (k) {
        case Kind::Main:
            return "main";
        case Kind::Account:
            return "account";
        case Kind::Ad:
            return "ad";
    }
    return "";
}

// The embedded scripts of a kind's pass ("tables", "data", "finish"), each with its path, in their order.
std::vector<std::pair<QString, QString>> passScripts(Kind kind, const char* pass)
{
    const QString suffix = QStringLiteral("/db/%1.%2.sql").arg(QLatin1String(kindName(kind)), QLatin1String(pass));
    std::vector<std::pair<QString, QString>> out;
    for (int i = 0; i < kSchemaScriptCount; ++i) {
        const QString path = QString::fromUtf8(kSchemaScripts[i].path);
        if (path.endsWith(suffix)) out.emplace_back(path, QString::fromUtf8(kSchemaScripts[i].text));
    }
    return out;
}

bool runPass(Connection& c, Kind kind, const char* pass, QString* error)
{
    for (const auto& [path, text] : passScripts(kind, pass)) {
        if (!c.exec(text)) {
            if (error) *error = path + ": " + c.lastError();
            return false;
        }
    }
    return true;
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool fail(QString* error, const QString& why)
{
    if (error) *error = why;
    return false;
}

// The files of a new installation. The advertisement databases come with it; later only their download
// replaces them.
struct SetFile {
    const char* name;
    Kind kind;
};
const SetFile kSet[] = {{lc::kAccountFile, Kind::Account},
                        {"Korvan_jxc0.mdb", Kind::Ad},
                        {"Korvan_jxc1.mdb", Kind::Ad},
                        {lc::kMainFile, Kind::Main}};
// Folders of the data folder: a set being made (incomplete until renamed), a complete set being moved in.
const char* kBuilding = ".newset";
const char* kReady = ".newset.ready";
const char* kSetupLock = ".newset.lock";

// What keeps the database password from the program: jxc.ini missing, or without the password.
QString keyProblem()
{
    const QString ini = native(AppPaths::iniPath());
    if (!QFileInfo::exists(AppPaths::iniPath()))
        return QStringLiteral("找不到设置文件 %1：其中存有打开数据文件所需的数据库密码。").arg(ini);
    if (DbKey::setting().isEmpty())
        return QStringLiteral("设置文件 %1 中没有数据库密码（或该文件不能读取），无法打开数据文件。").arg(ini);
    return {};
}

// A folder the program cannot write: saving nothing, it cannot work there.
QString folderProblem(const QString& dir)
{
    const QString probe = QDir(dir).filePath(QStringLiteral(".write-test-%1").arg(QCoreApplication::applicationPid()));
    const QByteArray p = QFile::encodeName(probe);
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return QStringLiteral("数据文件夹 %1 不能写入（只读或没有写入权限），程序无法保存数据。").arg(native(dir));
    ::close(fd);
    ::unlink(p.constData());
    return {};
}

// Whether the database of a file name lives in the data folder as a file. On a server the business and
// operators databases do not: they are made there (ensureServerSet), not moved in with the folder's files.
bool asFile(const char* name)
{
    return Db::isFile(ConnStr_File(QString::fromUtf8(name)));
}

// A copy killed between making the lock file and writing itself into it leaves a file that names no holder, which
// QLockFile never counts stale: once a moment old, it is removed.
void removeIfNoHolder(QLockFile& lock, const QString& path)
{
    qint64 pid = 0;
    QString host, app;
    const QFileInfo fi(path);
    if (!lock.getLockInfo(&pid, &host, &app) && fi.exists() &&
        fi.lastModified().msecsTo(QDateTime::currentDateTime()) > 1000)
        QFile::remove(path);
}

// Waits up to a minute for another copy making the set. A lock is stale only when its holder no longer runs,
// however long the making takes.
bool takeSetupLock(QLockFile& lock, const QString& path)
{
    lock.setStaleLockTime(0);
    QElapsedTimer waited;
    waited.start();
    while (!lock.tryLock(200)) {
        if (lock.error() != QLockFile::LockFailedError || waited.elapsed() > 60000) return false;
        removeIfNoHolder(lock, path);
    }
    return true;
}

// A copy killed after its set was complete, before it let go of the set-up lock, leaves the lock's file in the
// folder: a start that finds the set complete removes it, unless a running copy holds it.
void dropAbandonedSetupLock(const QString& path)
{
    if (!QFileInfo::exists(path)) return;
    QLockFile lock(path);
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        lock.unlock();
    else if (lock.error() == QLockFile::LockFailedError)
        removeIfNoHolder(lock, path);
}

bool buildSet(const QString& folder, QString* error)
{
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder)) return fail(error, folderProblem(QFileInfo(folder).absolutePath()));
    const QDate today = Clock::today();
    for (const SetFile& f : kSet)
        if (asFile(f.name) && !CreateFile(QDir(folder).filePath(QString::fromUtf8(f.name)), f.kind, today, error))
            return false;
    return true;
}

// What shows that the installation has been in use, though a database of its pair is missing: a year's archive
// (in the data folder, or on the server under the installation's prefix), or an administration command's journal
// (or one set aside). Said as the part of a message naming it; empty when nothing does.
QString useShown()
{
    static const QRegularExpression archive(QStringLiteral("^bak(\\d{4})\\.mdb$"));
    const QString journal = QString::fromUtf8(lc::kCommandJournal);
    const QStringList names =
        QDir(AppPaths::dataDir()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& n : names)
        if (n.startsWith(journal)) return QStringLiteral("其中有数据维护记录 %1").arg(n);
    for (const QString& n : names)
        if (archive.match(n).hasMatch()) return QStringLiteral("其中有年终结转保存的 %1").arg(n);
    static const QRegularExpression year(QStringLiteral("(\\d{4})$"));
    for (const QString& c : Db::startingWith(ConnStr_File(QStringLiteral("bak.mdb")))) {
        const QRegularExpressionMatch m = year.match(Db::nameOf(c));
        if (m.hasMatch() && !Db::isFile(c) && c == ConnStr_File("bak" + m.captured(1) + ".mdb"))
            return QStringLiteral("服务器上有年终结转保存的数据库 %1").arg(Db::nameOf(c));
    }
    return {};
}

// A database of the pair missing where the installation has been in use: made anew, it would hide every document.
QString inUseProblem(const QStringList& missing)
{
    const QString shown = useShown();
    if (shown.isEmpty()) return {};
    Log::write("a database missing from a data folder in use: " + missing.join(", "));
    return QStringLiteral(
               "找不到 %1，但这个数据文件夹已经使用过（%2）：不能为它新建空的数据库，否则原有的数据都将"
               "看不到。请把原来的数据库放回原处后再启动本系统。")
        .arg(missing.join(QStringLiteral("、")), shown);
}

// The business and operators databases on the server, made by the first workstation that finds neither; each
// appears under its name only when complete. One without the other is reported, never made over.
bool ensureServerSet(QString* error)
{
    const QString acc = AppPaths::dataFile(QString::fromUtf8(lc::kAccountFile));
    const QString main = AppPaths::dataFile(QString::fromUtf8(lc::kMainFile));
    if (asFile(lc::kMainFile) || asFile(lc::kAccountFile)) return true;
    const bool hasAcc = Db::exists(ConnStr_Path(acc)), hasMain = Db::exists(ConnStr_Path(main));
    if (hasAcc && hasMain) return true;
    if (hasAcc != hasMain)
        return fail(error, QStringLiteral("服务器上的数据库不完整：缺少 %1，而 %2 已经存在，不能重新建立。")
                               .arg(Db::nameOf(ConnStr_Path(hasMain ? acc : main)),
                                    Db::nameOf(ConnStr_Path(hasMain ? main : acc))));
    if (const QString why = inUseProblem({Db::nameOf(ConnStr_Path(main)), Db::nameOf(ConnStr_Path(acc))});
        !why.isEmpty())
        return fail(error, why);
    const QDate today = Clock::today();
    if (!CreateFile(acc, Kind::Account, today, error) || !CreateFile(main, Kind::Main, today, error)) return false;
    Log::write("new databases made on the server");
    return true;
}

// Moves a complete set into the data folder, over the files of the same names; the folder goes last, so that
// a start interrupted here finds it and finishes the move.
bool moveIn(const QString& ready, QString* error)
{
    Connection::closeIdle();  // no handle may outlive a file it replaces
    for (const SetFile& f : kSet) {
        const QString name = QString::fromUtf8(f.name);
        const QString from = QDir(ready).filePath(name);
        if (!QFileInfo::exists(from)) continue;  // moved before an interruption
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(AppPaths::dataFile(name)).constData()) != 0)
            return fail(error, QStringLiteral("无法把新建的数据文件移入数据文件夹 %1：%2")
                                   .arg(native(AppPaths::dataDir()), QString::fromLocal8Bit(strerror(errno))));
    }
    QDir(ready).removeRecursively();
    return true;
}

// True when the file holds nothing the new one would not: each table of the new file has as many rows there
// (scratch tables aside). A file that cannot be read might hold anything.
bool holdsNoData(const QString& present, const QString& fresh, QString* error)
{
    if (QFileInfo(present).isFile() && QFileInfo(present).size() == 0) return true;
    ConnectionPtr p = Connection::open(ConnStr_Path(present));
    ConnectionPtr f = Connection::open(ConnStr_Path(fresh), error);
    if (!p) {
        *error = OpenProblem(QFileInfo(present).fileName());
        return false;
    }
    RecordsetPtr tables = f ? f->query(
                                  "SELECT name FROM sqlite_master WHERE type='table' AND "
                                  "name NOT LIKE 'sqlite!_%' ESCAPE '!' AND name NOT LIKE 'temp!_%' ESCAPE '!'")
                            : nullptr;
    if (!tables) return false;
    for (; !tables->eof(); tables->moveNext()) {
        const QString count = "SELECT count(*) FROM " + SqlIdent(tables->str(0));  // names of our own scripts
        bool ok = false;
        const qint64 want = f->scalar(count, {}, &ok).toLongLong();
        const qint64 have = p->columns(tables->str(0)).isEmpty() ? 0 : p->scalar(count, {}, &ok).toLongLong();
        if (!ok || have != want) return false;
    }
    return true;
}

// The set-up under the set-up lock: finishes a set whose move was interrupted, drops one whose making was,
// and makes what is missing.
bool prepare(QString* error)
{
    const QString data = AppPaths::dataDir();
    const QString building = QDir(data).filePath(QLatin1String(kBuilding));
    const QString ready = QDir(data).filePath(QLatin1String(kReady));
    if (QFileInfo::exists(ready) && !moveIn(ready, error)) return false;
    QDir(building).removeRecursively();

    const QString mainPath = AppPaths::dataFile(QString::fromUtf8(lc::kMainFile));
    const QString accPath = AppPaths::dataFile(QString::fromUtf8(lc::kAccountFile));
    // Databases on a server are there by now (ensureServerSet).
    const bool hasMain = !asFile(lc::kMainFile) || QFileInfo::exists(mainPath);
    const bool hasAcc = !asFile(lc::kAccountFile) || QFileInfo::exists(accPath);
    if (hasMain && hasAcc) {
        for (const SetFile& f : kSet) {
            const QString p = AppPaths::dataFile(QString::fromUtf8(f.name));
            if (asFile(f.name) && !QFileInfo::exists(p) && !CreateFile(p, f.kind, Clock::today(), error)) return false;
        }
        return true;
    }
    QStringList missing;
    for (const QString& p : {mainPath, accPath})
        if (!QFileInfo::exists(p)) missing << native(p);
    if (const QString why = inUseProblem(missing); !why.isEmpty()) return fail(error, why);
    if (!buildSet(building, error)) {
        QDir(building).removeRecursively();
        return false;
    }
    if (hasMain != hasAcc) {
        const QString present = hasMain ? mainPath : accPath, missing = hasMain ? accPath : mainPath;
        QString why;
        const bool empty = holdsNoData(present, QDir(building).filePath(QFileInfo(present).fileName()), &why);
        Connection::closeIdle();
        if (!empty) {
            QDir(building).removeRecursively();
            return fail(error, !why.isEmpty() ? why
                                              : QStringLiteral("数据文件不完整：缺少 %1，而 %2 中已有数据，"
                                                               "不能重新建立。")
                                                    .arg(native(missing), native(present)));
        }
        Log::write("an incomplete data folder without data is made anew: " + QFileInfo(present).fileName());
    }
    if (::rename(QFile::encodeName(building).constData(), QFile::encodeName(ready).constData()) != 0)
        return fail(error, folderProblem(data));
    if (!moveIn(ready, error)) return false;
    Log::write("new data folder made");
    return true;
}

// Each index of a business database, by its name in lower case, as the scripts make it today.
QHash<QString, QString> scriptIndexes()
{
    QHash<QString, QString> out;
    for (const auto& script : passScripts(Kind::Main, "tables"))
        for (const QString& st : DbDialect::splitScript(script.second)) {
            const QStringList w = st.simplified().split(' ');
            if (w.size() > 3 && w[0] == QLatin1String("CREATE") && w[1] == QLatin1String("INDEX"))
                out.insert(w[2].toLower(), st);
        }
    return out;
}

// The line tables that carry their header's columns (h_<column>), so that a year's lines are read in goods order
// without a header per line.
struct Carried {
    const char* lines;
    const char* key;  // the lines' link to the header
    const char* head;
    std::vector<const char*> columns;
};
const std::vector<Carried>& carried()
{
    static const std::vector<Carried> all = {
        {"cgb_mx", "cgbid", "cgb", {"ywrq", "djlx", "ckid"}},
        // The sales profit's discount too: the document's total and its total after the discount.
        {"xsb_mx", "xsbid", "xsb", {"ywrq", "djlx", "ckid", "hjje", "yhhje"}},
        {"bsbyb_mx", "bsbybid", "bsbyb", {"ywrq", "djlx", "ckid"}},
        {"ckdbb_mx", "ckdbbid", "ckdbb", {"ywrq", "fhckid", "shckid"}},
        {"jrjcb_mx", "jrjcbid", "jrjcb", {"ywrq", "djlx", "ckid"}},
        {"czqb_mx", "czbid", "czb", {"ywrq", "ckid"}},
        {"czhb_mx", "czbid", "czb", {"ywrq", "ckid"}},
        {"qtcrkb_mx", "qtcrkbid", "qtcrkb", {"ywrq", "lxid", "ckid"}},
    };
    return all;
}

// "h_a, h_b" or "a, b" with a prefix ("NEW.a, ...").
QString columnList(const Carried& t, const QString& prefix)
{
    QStringList out;
    for (const char* col : t.columns) out << prefix + QLatin1String(col);
    return out.join(", ");
}

// "h_a = <prefix>a, ..." (prefix "NEW.") or each set to Null (empty prefix).
QString assignments(const Carried& t, const QString& prefix)
{
    QStringList out;
    for (const char* col : t.columns)
        out << "h_" + QLatin1String(col) + " = " + (prefix.isEmpty() ? QStringLiteral("NULL") : prefix + col);
    return out.join(", ");
}

// "h_a = (SELECT a FROM <head> WHERE id = <id>), ...": Null where there is no header. One look-up a column, as the
// files' engine takes no row of values from a subquery in a trigger.
QString fromHead(const Carried& t, const QString& id)
{
    QStringList out;
    for (const char* col : t.columns)
        out << QString("h_%1 = (SELECT %1 FROM %2 WHERE id = %3)").arg(QLatin1String(col), QLatin1String(t.head), id);
    return out.join(", ");
}

// The line tables of each header, in the order above.
std::vector<std::pair<QString, std::vector<const Carried*>>> byHead()
{
    std::vector<std::pair<QString, std::vector<const Carried*>>> out;
    for (const Carried& t : carried()) {
        if (out.empty() || out.back().first != QLatin1String(t.head)) out.push_back({QString::fromLatin1(t.head), {}});
        out.back().second.push_back(&t);
    }
    return out;
}

// A line takes its header's columns as it is written (or moved to another header); a header's insert, change of
// those columns or delete writes them on its lines, so that every path that writes either keeps them in step.
QStringList lineHeaderTriggers(bool server)
{
    QStringList st;
    for (const Carried& t : carried()) {
        const QString lines = QLatin1String(t.lines), key = QLatin1String(t.key), head = QLatin1String(t.head);
        const QString from = " FROM " + head + " h WHERE h.id = NEW." + key;
        if (server) {
            st << "CREATE OR REPLACE FUNCTION " + lines +
                      "_carry() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN SELECT " + columnList(t, "h.") +
                      " INTO " + columnList(t, "NEW.h_") + from + "; RETURN NEW; END $f$";
            st << "DROP TRIGGER IF EXISTS " + lines + "_carry ON " + lines;
            st << "CREATE TRIGGER " + lines + "_carry BEFORE INSERT OR UPDATE OF " + key + " ON " + lines +
                      " FOR EACH ROW EXECUTE FUNCTION " + lines + "_carry()";
        } else {
            const QString set = "UPDATE " + lines + " SET " + fromHead(t, "NEW." + key) + " WHERE id = NEW.id; END";
            st << "CREATE TRIGGER IF NOT EXISTS " + lines + "_carry AFTER INSERT ON " + lines + " BEGIN " + set;
            st << "CREATE TRIGGER IF NOT EXISTS " + lines + "_moved AFTER UPDATE OF " + key + " ON " + lines +
                      " BEGIN " + set;
        }
    }
    for (const auto& [head, tables] : byHead()) {
        QStringList changed;
        for (const char* col : tables.front()->columns)
            changed << QString(server ? "OLD.%1 IS DISTINCT FROM NEW.%1" : "OLD.%1 IS NOT NEW.%1").arg(col);
        const QString when = changed.join(" OR "), of = columnList(*tables.front(), QString());
        const auto writes = [&](const QString& row) {  // "NEW." or "OLD." (Null)
            QString out;
            for (const Carried* t : tables)
                out += "UPDATE " + QLatin1String(t->lines) + " SET " +
                       assignments(*t, row == "NEW." ? row : QString()) + " WHERE " + t->key + " = " + row + "id; ";
            return out;
        };
        if (server) {
            st << "CREATE OR REPLACE FUNCTION " + head +
                      "_carry() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN IF TG_OP = 'DELETE' THEN " +
                      writes("OLD.") + "ELSE " + writes("NEW.") + "END IF; RETURN NULL; END $f$";
            for (const char* event : {"insert", "update", "delete"}) {
                const QString name = head + "_carry_" + event;
                st << "DROP TRIGGER IF EXISTS " + name + " ON " + head;
                st << "CREATE TRIGGER " + name + " AFTER " +
                          (QLatin1String(event) == "update" ? "UPDATE OF " + of : QString(event).toUpper()) + " ON " +
                          head + " FOR EACH ROW" + (QLatin1String(event) == "update" ? " WHEN (" + when + ")" : "") +
                          " EXECUTE FUNCTION " + head + "_carry()";
            }
        } else {
            st << "CREATE TRIGGER IF NOT EXISTS " + head + "_carry_insert AFTER INSERT ON " + head + " BEGIN " +
                      writes("NEW.") + "END";
            st << "CREATE TRIGGER IF NOT EXISTS " + head + "_carry_update AFTER UPDATE OF " + of + " ON " + head +
                      " WHEN " + when + " BEGIN " + writes("NEW.") + "END";
            st << "CREATE TRIGGER IF NOT EXISTS " + head + "_carry_delete AFTER DELETE ON " + head + " BEGIN " +
                      writes("OLD.") + "END";
        }
    }
    return st;
}

bool runAll(Connection& c, const QStringList& statements, QString* error)
{
    for (const QString& st : statements)
        if (!c.execOne(st)) return fail(error, st.left(60) + ": " + c.lastError());
    return true;
}

// Whether a business database carries the header columns on its lines (all or none: they come in one transaction),
// as the database says now: a connection to the server keeps the columns it once read.
bool carriesHeaders(Connection& c)
{
    const QString table = QLatin1String(carried().back().lines);
    if (!c.onServer()) return c.hasColumn(table, "h_ywrq");
    return c.scalar(
                "SELECT count(*) FROM pg_attribute WHERE attrelid = to_regclass(?) AND attname = 'h_ywrq' AND "
                "NOT attisdropped",
                {table})
               .toLongLong() > 0;
}

// Brings a business database made before the lines carried their header's columns up to them: the columns added and
// filled from the headers, the spid indexes made again as the scripts make them, the triggers. `step` after each line
// table and after the triggers.
bool addLineHeaders(Connection& c, QString* error, const std::function<void()>& step)
{
    const QHash<QString, QString> indexes = scriptIndexes();
    for (const Carried& t : carried()) {
        const QString lines = QLatin1String(t.lines);
        QStringList st;
        for (const char* col : t.columns)
            st << "ALTER TABLE " + lines + " ADD COLUMN h_" + col +
                      (QLatin1String(col) == "ywrq"                                    ? " TEXT"
                       : QLatin1String(col) == "hjje" || QLatin1String(col) == "yhhje" ? " REAL"
                                                                                       : " INTEGER");
        if (c.onServer())
            st << "UPDATE " + lines + " mx SET " + assignments(t, "h.") + " FROM " + t.head + " h WHERE h.id = mx." +
                      t.key;
        else
            st << "UPDATE " + lines + " SET " + fromHead(t, lines + "." + t.key);
        const QString index = lines + "_spid";
        if (!indexes.contains(index)) return fail(error, "no index " + index + " in the scripts");
        st << "DROP INDEX IF EXISTS " + index << indexes.value(index);
        if (!runAll(c, st, error)) return false;
        step();
    }
    if (!runAll(c, lineHeaderTriggers(c.onServer()), error)) return false;
    step();
    return true;
}

// On the server, the tables the upgrade changes, taken at once: the lines (their columns and indexes) from readers
// too, the headers (their triggers) from writers. A save in flight is waited for by begin() already. The files' write
// lock, taken by begin(), is all the upgrade needs there.
bool lockChanged(Connection& c, QString* error)
{
    if (!c.onServer()) return true;
    QStringList lines, heads;
    for (const Carried& t : carried()) {
        lines << QLatin1String(t.lines);
        if (!heads.contains(QLatin1String(t.head))) heads << QLatin1String(t.head);
    }
    return runAll(c,
                  {"LOCK TABLE " + lines.join(", ") + " IN ACCESS EXCLUSIVE MODE",
                   "LOCK TABLE " + heads.join(", ") + " IN SHARE ROW EXCLUSIVE MODE"},
                  error);
}

std::function<void(Connection&)> g_upgradeHeld;

}  // namespace

bool RunScripts(Connection& c, Kind kind, QString* error)
{
    return runPass(c, kind, "tables", error) &&
           (kind != Kind::Main || runAll(c, lineHeaderTriggers(c.onServer()), error)) &&
           runPass(c, kind, "data", error) && runPass(c, kind, "finish", error);
}

bool UpdateLineHeaders(const QString& connStr, QString* error, const Upgrading& how, Connection::Failure* failure)
{
    const auto failed = [&](const QString& why, Connection::Failure kind) {
        if (error) *error = why;
        if (failure) *failure = kind;
        return false;
    };
    QString why;
    ConnectionPtr c = Connection::open(connStr, &why);
    if (!c) return failed(why, DbFailure::openFailure(connStr));
    if (carriesHeaders(*c)) return true;
    // Each try that runs out of its wait is waited again: not a failure to log.
    c->setBusyExpected(true);
    const auto aside = [&](const std::function<void()>& step) { how.aside ? how.aside(step) : step(); };
    std::optional<Upgrading::Stage> told;
    const auto tell = [&](Upgrading::Stage s) {
        if (told != s && how.stage) how.stage(s);
        told = s;
    };
    std::atomic<bool> left = false;
    const auto leave = [&] {
        left = true;
        c->cancel();
    };
    if (how.leavable) how.leavable(leave);
    const auto ended = qScopeGuard([&] {
        if (how.leavable) how.leavable(nullptr);
    });
    // The line tables, the triggers and the statistics.
    const int steps = int(carried().size()) + 2;
    int done = 0;
    const auto stepped = [&] {
        ++done;
        if (how.progress) how.progress(done, steps);
    };
    tell(Upgrading::Stage::Starting);
    // The database is most often had at once; not had within a moment, another holds it and it is waited for.
    std::atomic<bool> had = false;
    QTimer slow;
    slow.setSingleShot(true);
    QObject::connect(&slow, &QTimer::timeout, [&] {
        if (!had) tell(Upgrading::Stage::Waiting);
    });
    bool found = false;  // brought up by another workstation meanwhile
    for (bool waited = false;;) {
        // A try begins by taking all it changes (waited for, at most as long as the busy timeout), so that nothing
        // after waits for anyone, and checks again whether another workstation has brought the database up meanwhile.
        had = false;
        if (told == Upgrading::Stage::Starting) slow.start(500);
        aside([&] {
            if (waited) QThread::msleep(100);  // a wait that ended at once is not tried again at once
            if (left) return;
            done = 0;
            if (how.progress) how.progress(0, steps);
            had = c->begin(Connection::Isolation::Database, Connection::Length::Long) && lockChanged(*c, &why);
            found = had && carriesHeaders(*c);
        });
        slow.stop();
        const bool begun = had;
        bool ok = begun && !left;
        if (ok && !found) {
            tell(Upgrading::Stage::Bringing);
            aside([&] {
                if (g_upgradeHeld) g_upgradeHeld(*c);
                ok = !left && addLineHeaders(*c, &why, stepped);
            });
        }
        ok = ok && !left && c->commit();
        if (ok) break;
        const Connection::Failure kind = left ? Connection::Failure::Cancelled : c->lastFailure();
        if (why.isEmpty() || !begun) why = c->lastError();
        c->rollback();
        if (left) return failed(QStringLiteral("the login was left"), kind);
        // A wait for another's hold that ran out is no failure of the upgrade: it is tried again, holding nothing
        // meanwhile.
        if (kind != Connection::Failure::Busy) return failed(why, kind);
        if (!std::exchange(waited, true)) Log::write("upgrade of the lines waits for the database in use: " + why);
        why.clear();
        tell(Upgrading::Stage::Waiting);
    }
    if (found) return true;
    Log::write("lines given their headers' date, kind and warehouse: " + Db::nameOf(connStr));
    // Every line was written again: the server's next reports read the indexes alone only once it is vacuumed. On a
    // connection of its own: a server connection keeps the columns it once read.
    c.reset();
    ConnectionPtr fresh = Connection::open(connStr, &why);
    bool ok = false;
    if (fresh) aside([&] { ok = fresh->refreshStatistics(); });
    if (!ok) Log::write("statistics after the lines' upgrade: " + (fresh ? fresh->lastError() : why));
    stepped();
    return true;
}

bool UpdateDayIndexes(const QString& connStr, QString* error)
{
    if (Db::isFile(connStr)) return true;
    ConnectionPtr c = Connection::open(connStr, error);
    if (!c) return false;
    RecordsetPtr old = c->query(
        "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND indexdef LIKE '%jxc!_substr%' "
        "ESCAPE '!' ORDER BY indexname");
    if (!old) return fail(error, c->lastError());
    QStringList names;
    for (; !old->eof(); old->moveNext()) names << old->str(0).toLower();
    if (names.isEmpty()) return true;
    const QHash<QString, QString> made = scriptIndexes();
    bool ok = c->begin();
    QStringList done;
    for (const QString& name : std::as_const(names)) {
        if (!ok || !made.contains(name)) continue;  // an index of someone else's
        ok = c->exec("DROP INDEX " + SqlIdent(name)) && c->exec(made.value(name));
        done << name;
    }
    if (!ok || !c->commit()) {
        if (error) *error = c->lastError();
        c->rollback();
        return false;
    }
    if (!done.isEmpty()) Log::write("indexes made again over the server's substr: " + done.join(", "));
    return true;
}

bool CreateFile(const QString& fullPath, Kind kind, const QDate& today, QString* error)
{
    // Made under a name of this program's own, so that two workstations making it at once do not meet.
    const QString tmp = QStringLiteral("%1.%2.new").arg(fullPath).arg(QCoreApplication::applicationPid());
    const QString made = ConnStr_Path(tmp), target = ConnStr_Path(fullPath);
    if (Db::exists(target)) return fail(error, QStringLiteral("文件已存在"));
    Db::drop(made);
    {
        ConnectionPtr c = Connection::create(made, error);
        if (!c) return false;
        bool ok = c->begin() && RunScripts(*c, kind, error);
        if (ok && kind == Kind::Account) {
            // The administrator with the empty initial password and every right; the open year.
            ok = c->exec("INSERT INTO czyb (\"user\", password, xm, qx, bz) VALUES (?,?,?,?,?)",
                         {QString::fromUtf8(lc::kAdmin), Mm_Encode(QString()), QStringLiteral("系统管理员"),
                          QString::fromLatin1(kAdminRights), QString()}) &&
                 c->exec("INSERT INTO CountInfo (\"year\", BeginDate, EndDate, bz, BakDataName) VALUES (?,?,?,0,'')",
                         {today.year(), QDate(today.year(), 1, 1), QDate(2199, 1, 1)});
            if (!ok && error) *error = c->lastError();
        }
        if (ok) ok = c->commit();
        if (!ok) {
            c.reset();
            Db::drop(made);
            return false;
        }
    }  // closing the only connection of a file checkpoints it and removes its journal
    QFile::remove(tmp + "-wal");
    QFile::remove(tmp + "-shm");
    // Appears under its real name only when complete, so a failed set-up never leaves half a database.
    if (!Db::rename(made, target, error)) {
        Db::drop(made);
        return Db::exists(target);  // another workstation made it meanwhile
    }
    return true;
}

bool EnsurePasswordSetting(QString* error)
{
    Settings::keepPrivate();
    if (!DbKey::setting().isEmpty()) return true;
    const QString setting = DbKey::newPasswordSetting();
    if (setting.isEmpty()) {
        if (error) *error = QStringLiteral("无法生成数据库密码：系统的随机数来源不可用");
        return false;
    }
    if (!Settings::store(DbKey::kSetting, setting, error)) return false;
    DbKey::reset();
    return true;
}

bool EnsureDataFolder(QString* error)
{
    const QString data = AppPaths::dataDir();
    const QString ready = QDir(data).filePath(QLatin1String(kReady));
    const auto has = [](const char* name) { return Db::exists(ConnStr_File(QString::fromUtf8(name))); };
    const auto hasFile = [](const char* name) {
        return asFile(name) && QFileInfo::exists(AppPaths::dataFile(QString::fromUtf8(name)));
    };
    bool complete = !QFileInfo::exists(ready);
    for (const SetFile& f : kSet) complete = complete && has(f.name);
    if (complete) {
        dropAbandonedSetupLock(QDir(data).filePath(QLatin1String(kSetupLock)));
        return true;
    }

    // Files made with a password need it: a folder holding any of them is never given a new one.
    const bool started = QFileInfo::exists(ready) || hasFile(lc::kMainFile) || hasFile(lc::kAccountFile);
    if (started) {
        if (const QString why = keyProblem(); !why.isEmpty()) return fail(error, why);
    } else if (!EnsurePasswordSetting(error)) {
        return false;
    }
    if (!QDir().mkpath(data))
        return fail(error, QStringLiteral("无法建立数据文件夹 %1。").arg(QDir::toNativeSeparators(data)));
    if (!ensureServerSet(error)) return false;
    // Copies started at once (another user of this machine) make the set once.
    QLockFile lock(QDir(data).filePath(QLatin1String(kSetupLock)));
    if (!takeSetupLock(lock, QDir(data).filePath(QLatin1String(kSetupLock))))
        return fail(error, lock.error() == QLockFile::LockFailedError
                               ? QStringLiteral("另一个程序正在建立数据文件夹 %1 中的文件，请稍后再试。")
                                     .arg(QDir::toNativeSeparators(data))
                               : folderProblem(data));
    return prepare(error);
}

// A table every database of its kind holds, read once: an empty database or another program's has none.
static QString tableProblem(Connection& c, const QString& fileName, const QString& what)
{
    const QString table = fileName.compare(QString::fromUtf8(lc::kAccountFile), Qt::CaseInsensitive) == 0
                              ? QStringLiteral("czyb")
                              : QStringLiteral("xtglb");
    if (c.columns(table).isEmpty())
        return what + QStringLiteral("文件中没有本程序的数据表（空数据库或其他程序的数据库）。");
    bool ok = false;
    c.scalar("SELECT count(*) FROM " + table, {}, &ok);
    if (!ok) return what + QStringLiteral("文件已损坏（%1）。").arg(c.lastError());
    return {};
}

bool CheckDataFolder(QString* error)
{
    QString why = keyProblem();
    if (why.isEmpty()) why = folderProblem(AppPaths::dataDir());
    if (why.isEmpty()) why = OpenProblem(QString::fromUtf8(lc::kMainFile));
    if (why.isEmpty()) why = OpenProblem(QString::fromUtf8(lc::kAccountFile));
    if (why.isEmpty()) return true;
    Log::write("data folder refused: " + why);
    return fail(error, why);
}

QString OpenProblem(const QString& fileName)
{
    const QString path = AppPaths::dataFile(fileName);
    if (!Db::isFile(ConnStr_Path(path))) {
        // A database on the server: it opens or says why, and holds the program's tables.
        QString err;
        ConnectionPtr c = Connection::open(ConnStr_Path(path), &err);
        const QString db = QStringLiteral("无法打开服务器上的数据库 %1：").arg(Db::nameOf(ConnStr_Path(path)));
        if (!c) return db + err + QStringLiteral("。");
        return tableProblem(*c, fileName, db);
    }
    const QString file = QStringLiteral("无法打开数据文件 %1：").arg(QDir::toNativeSeparators(path));
    const QFileInfo fi(path);
    if (!fi.exists()) return file + QStringLiteral("文件不存在。");
    if (fi.isDir()) return file + QStringLiteral("这是一个文件夹，不是数据库文件。");
    if (fi.size() == 0) return file + QStringLiteral("文件是空的（0 字节），不是数据库。");
    if (!fi.isReadable() || !fi.isWritable()) return file + QStringLiteral("没有读写该文件的权限。");
    QString err;
    ConnectionPtr c = Connection::open(ConnStr_Path(path), &err);
    if (!c) {
        if (err != QString::fromUtf8(kOpenNotADatabase)) return file + err + QStringLiteral("。");
        // The key tells a damaged file from a wrong password: it opens the set's other database, or none.
        bool otherExists = false;
        for (const char* other : {lc::kMainFile, lc::kAccountFile}) {
            const QString o = AppPaths::dataFile(QString::fromUtf8(other));
            if (QFileInfo(o) == fi || !QFileInfo(o).isFile() || QFileInfo(o).size() == 0) continue;
            otherExists = true;
            if (Connection::open(ConnStr_Path(o))) return file + QStringLiteral("文件已损坏，或不是本程序的数据库。");
        }
        if (otherExists)
            return QStringLiteral(
                       "设置文件 %1 中的数据库密码打不开数据文件 %2，也打不开同一文件夹中的其他数据文件："
                       "这个密码不是建立这些文件时的密码。")
                .arg(QDir::toNativeSeparators(AppPaths::iniPath()), QDir::toNativeSeparators(path));
        return file + QStringLiteral("文件已损坏，或设置文件 %1 中的数据库密码与它不符。")
                          .arg(QDir::toNativeSeparators(AppPaths::iniPath()));
    }
    return tableProblem(*c, fileName, file);
}

}  // namespace NewDb

namespace NewDbTest {
void setUpgradeHeld(std::function<void()> held)
{
    if (!held) return setUpgradeHeldOn(nullptr);
    setUpgradeHeldOn([held = std::move(held)](Connection&) { held(); });
}
void setUpgradeHeldOn(std::function<void(Connection&)> held)
{
    NewDb::g_upgradeHeld = std::move(held);
}
}  // namespace NewDbTest
