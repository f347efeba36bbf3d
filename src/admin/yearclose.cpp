#include "admin/yearclose.h"

#include <QDate>
#include <QHash>

#include <QMdiArea>

#include "admin/backup.h"
#include "admin/backupfiles.h"
#include "admin/commandrun.h"
#include "admin/restore.h"
#include "admin/rollover.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "shell/shell.h"

namespace Admin {
namespace {

const QDate kOpenEnd(2199, 1, 1);

Outcome refused(const QString& message)
{
    return {false, false, message};
}

QString mainFile()
{
    return ConnStr_File(QString::fromUtf8(lc::kMainFile));
}

// A name of the data folder, never a path.
bool plainName(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
           !name.contains(':');
}

struct YearRow {
    qint64 id = 0;
    int year = 0;
    bool closed = false;  // bz 1, or no state at all
    QString archive;
};

bool readYears(std::vector<YearRow>* rows, QString* error)
{
    ConnectionPtr a = Connection::open(ConnStr_Account(), error);
    RecordsetPtr rs = a ? a->query("SELECT id, \"year\", bz, BakDataName FROM CountInfo ORDER BY id") : nullptr;
    if (!rs) {
        if (a && error) *error = DbFailure::cause(QStringLiteral("accounting years"), *a);
        return false;
    }
    for (; !rs->eof(); rs->moveNext())
        rows->push_back({rs->integer(0), int(rs->integer(1)), rs->isNull("bz") || rs->integer(2) == 1, rs->str(3)});
    return true;
}

// Documents entered by the users (the opening documents and the vouchers the system made aside), by the reverse
// close's queries: the close's opening receivables (2) and those of opening-balance entry (3) alike.
struct Entered {
    const char* table;
    const char* where;
};
const Entered kEntered[] = {{"cgb", " WHERE djlx<>2"},
                            {"xsb", " WHERE djlx<>2 AND djlx<>3"},
                            {"dhb", ""},
                            {"fkb", " WHERE sys=0"},
                            {"skb", " WHERE sys=0"},
                            {"czb", ""},
                            {"ckdbb", ""},
                            {"bsbyb", ""},
                            {"jrjcb", ""},
                            {"qtszb", " WHERE sys=0"},
                            {"cqkb", ""},
                            {"qtcrkb", ""}};

QString enteredSql(const Entered& e, const char* columns)
{
    return QStringLiteral("SELECT ") + QLatin1String(columns) + QStringLiteral(" FROM ") + QLatin1String(e.table) +
           QLatin1String(e.where);
}

bool enteredDocuments(const QString& connStr, qint64* count, QString* error)
{
    ConnectionPtr c = Connection::open(connStr, error);
    if (!c) return false;
    *count = 0;
    for (const Entered& e : kEntered) {
        bool ok = false;
        *count += c->scalar(enteredSql(e, "count(*)"), {}, &ok).toLongLong();
        if (!ok) {
            if (error) *error = DbFailure::cause(QStringLiteral("documents of ") + Db::nameOf(connStr), *c);
            return false;
        }
        if (*count > 0) break;
    }
    return true;
}

// Whether `archive` holds an entered document that would be lost with it. A document is its table, id and system
// number, which its saves keep, and a table never hands an id out twice. One whose id the live table has not given
// (a backup of part of the year restored since) or holds under another number (a document entered since that
// restore) was never the live data's; one whose id the live table has given and whose row is gone was deleted there
// (after a reverse close), unless the live data keep none of the archive's documents (the year rolled over).
bool archiveHoldsMore(const QString& archive, const QString& live, bool* more, QString* error)
{
    ConnectionPtr a = Connection::open(archive, error);
    ConnectionPtr l = a ? Connection::open(live, error) : nullptr;
    if (!l) return false;
    *more = false;
    qint64 archived = 0, kept = 0;
    for (const Entered& e : kEntered) {
        QHash<qint64, QString> held;
        const QString sql = enteredSql(e, "id, autodjh");
        qint64 given = 0;
        if (!l->forEachRow(sql, {},
                           [&](const RowReader& r) { held.insert(r.value(0).toLongLong(), r.str(1).trimmed()); }) ||
            !l->lastKeyGiven(QLatin1String(e.table), &given)) {
            if (error) *error = DbFailure::cause(QStringLiteral("documents of ") + Db::nameOf(live), *l);
            return false;
        }
        const bool read = a->forEachRow(sql, {}, [&](const RowReader& r) {
            const qint64 id = r.value(0).toLongLong();
            const auto it = held.constFind(id);
            const bool same = it != held.cend() && it->compare(r.str(1).trimmed(), Qt::CaseInsensitive) == 0;
            *more = *more || (it == held.cend() ? id > given : !same);
            ++archived;
            kept += same;
        });
        if (!read) {
            if (error) *error = DbFailure::cause(QStringLiteral("documents of ") + Db::nameOf(archive), *a);
            return false;
        }
        if (*more) return true;
    }
    *more = archived > 0 && kept == 0;
    return true;
}

// Runs `work` on the database `connStr` in one transaction; false with the reason when anything fails.
bool inTransaction(const QString& connStr, QString* error, const std::function<bool(Connection&)>& work,
                   Connection::Length length = Connection::Length::Short)
{
    ConnectionPtr c = Connection::open(connStr, error);
    if (!c) return false;
    const bool ok = c->begin(Connection::Isolation::Database, length) && work(*c) && c->commit();
    if (!ok) {
        if (error && error->isEmpty())
            *error = c->lastError().isEmpty() ? QStringLiteral("会计年度已被修改")
                                              : DbFailure::cause(QStringLiteral("work on ") + Db::nameOf(connStr), *c);
        c->rollback();
    }
    return ok;
}

// The windows closed once the run has started (`release`, where given), and the connections kept idle: false when
// one stayed open (it said so), and the command stops with nothing changed.
bool released(const std::function<bool()>& release)
{
    if (release && !release()) return false;
    Connection::closeIdle();
    return true;
}

}  // namespace

Outcome closeYear(const std::function<void(const char*)>& step, const std::function<bool()>& release)
{
    auto begin = [&](const char* name) {
        if (step) step(name);
    };
    if (lc::dqndbz == 0) return refused(QStringLiteral("无数据或为年度结转过的数据，结转失败！"));
    QString why;
    std::vector<YearRow> years;
    if (!readYears(&years, &why)) return refused(QStringLiteral("年终结转失败：") + DbFailure::sentence(why));
    const YearRow* row = nullptr;
    for (const YearRow& y : years)
        if (y.year == lc::CountYear) {
            row = &y;
            break;
        }
    if (!row) return {false, true, {}};
    if (row->closed) return refused(QStringLiteral("已经进行过年终结转，不能再结转！"));
    const QString archiveName = QStringLiteral("bak%1.mdb").arg(lc::CountYear);
    const QString archive = ConnStr_File(archiveName);
    // An archive that holds a document of the year the live data never had or rolled over (a backup of part of the
    // year restored since, the year closed already) is that document's only copy: it is never replaced. A document
    // deleted since a reverse close was meant to go.
    if (Db::exists(archive)) {
        bool more = false;
        if (!archiveHoldsMore(archive, mainFile(), &more, &why))
            return refused(QStringLiteral("年终结转失败：") + DbFailure::sentence(why));
        if (more)
            return refused(QStringLiteral("%1 中保存着%2年的单据，而当前数据中没有：这一年已经结转过，不能再结转！")
                               .arg(archiveName)
                               .arg(lc::CountYear));
    }

    // Everything made anew beside the live databases, which change only at the commit, all three together.
    CommandRun run(QStringLiteral("年终结转"));
    const QString archiveWork = run.replaceDatabase(archiveName, QStringLiteral("archive"));
    const QString mainWork = run.replaceDatabase(QString::fromUtf8(lc::kMainFile), QStringLiteral("closing"));
    const QString accountWork = run.replaceDatabase(QString::fromUtf8(lc::kAccountFile), QStringLiteral("closing"));
    const auto failed = [&] {
        return refused(QStringLiteral("年终结转失败，数据没有改变：") + DbFailure::sentence(why));
    };
    if (!run.start(&why)) return failed();
    // The archive is the year as the windows leave it: they close (and save) before it is copied.
    if (!released(release)) return {false, true, {}};

    // 1. The archive, complete and checked.
    begin("archive");
    if (!verifiedCopy(mainFile(), archiveWork, DbRole::Archive, false, &why) ||
        !sameDocuments(mainFile(), archiveWork, &why))
        return failed();

    // 2. The next year: the opening phase and the rollover, checked against the year's end before it commits. A
    // year's documents take many seconds to delete (each header's delete writes its lines).
    begin("rollover");
    if (!verifiedCopy(archiveWork, mainWork, DbRole::Business, false, &why)) return failed();
    if (!inTransaction(
            mainWork, &why,
            [&](Connection& c) {
                YearEnd end;
                return (c.exec("UPDATE xtglb SET qybz=0") ||
                        (why = DbFailure::cause(QStringLiteral("opening phase"), c), false)) &&
                       readYearEnd(c, &end, &why) && rollover(c, lc::dlrq, &why) && checkRollover(c, end, &why);
            },
            Connection::Length::Long))
        return failed();
    begin("compact");
    {
        ConnectionPtr c = Connection::open(mainWork, &why);
        if (c && Db::isFile(mainWork) && !c->exec("VACUUM")) why = DbFailure::cause(QStringLiteral("compacting"), *c);
        if (!c || !why.isEmpty()) return failed();
        c->refreshStatistics();  // the year's documents gone: the server plans from what is left
    }
    Connection::closeIdle();
    if (!verifyDatabase(mainWork, DbRole::Business, &why)) return failed();

    // 3. The year closed and the next one opened.
    begin("years");
    if (!verifiedCopy(ConnStr_Account(), accountWork, DbRole::Operators, false, &why) ||
        !inTransaction(accountWork, &why, [&](Connection& a) {
            bool ok = a.exec("UPDATE CountInfo SET BakDataName=?, EndDate=?, bz=1 WHERE id=? AND bz<>1",
                             {archiveName, lc::dlrq, row->id}) &&
                      a.changes() == 1;
            bool ok2 = false;
            const qint64 next =
                ok ? a.scalar("SELECT count(*) FROM CountInfo WHERE \"year\"=?", {lc::CountYear + 1}, &ok2).toLongLong()
                   : 0;
            ok = ok && ok2;
            if (ok && next == 0)
                ok = a.exec("INSERT INTO CountInfo (\"year\", BeginDate, EndDate, bz, BakDataName) VALUES (?,?,?,0,'')",
                            {lc::CountYear + 1, lc::dlrq.addDays(1), kOpenEnd});
            return ok;
        }))
        return failed();

    begin("commit");
    if (!run.commit(&why)) return run.failure(QStringLiteral("年终结转失败："), why);
    Connection::closeIdle();
    return {true, false, {}};
}

Outcome reverseClose(const std::function<bool()>& release)
{
    QString why;
    std::vector<YearRow> years;
    if (!readYears(&years, &why)) return refused(QStringLiteral("反结转失败：") + DbFailure::sentence(why));
    // The latest close: the newest closed row, with the open row that close added after it.
    const YearRow* closed = nullptr;
    const YearRow* added = nullptr;
    if (!years.empty()) {
        const YearRow& last = years.back();
        if (last.closed)
            closed = &last;
        else if (years.size() >= 2 && years[years.size() - 2].closed) {
            closed = &years[years.size() - 2];
            added = &last;
        }
    }
    // The open row that close added stands for no later year only to a login in that year, on the business
    // database the close left; from the closed year's archive it is a later year in use, whose documents a copy of
    // the archive would wipe.
    if (added && added->year != lc::CountYear) added = nullptr;
    std::vector<const YearRow*> later;
    for (const YearRow& y : years)
        if (y.year >= lc::CountYear && &y != added) later.push_back(&y);
    if (later.size() >= 2) return refused(QStringLiteral("%1年数据已启用,无法反结转！").arg(later[1]->year));
    for (const YearRow& y : years)
        if (y.year == lc::CountYear && !y.closed && &y != added)
            return refused(QStringLiteral("%1年数据未结转,无法反结转！").arg(lc::CountYear));
    qint64 entered = 0;
    if (!enteredDocuments(ConnStr_Main(), &entered, &why))
        return refused(QStringLiteral("反结转失败：") + DbFailure::sentence(why));
    if (entered > 0) return refused(QStringLiteral("已录入数据，无法进行反结转！"));
    if (years.empty()) return refused(QStringLiteral("无数据，反结转失败！"));
    if (!closed) return refused(QStringLiteral("%1年数据未结转,无法反结转！").arg(years.back().year));
    if (lc::qybz == 1 && lc::dlrq.year() != lc::CountYear)
        return refused(QStringLiteral("系统已启用，且业务日期不在当前会计年度内，无法反结转！"));
    const QString archive = ConnStr_File(closed->archive.trimmed());
    if (!plainName(closed->archive.trimmed()) || !Db::exists(archive))
        return refused(QStringLiteral("找不到%1年结转时保存的数据，反结转失败！").arg(closed->year));

    // The archive's content with the system in use, and the years as before the close, put in place together.
    CommandRun run(QStringLiteral("反结转"));
    const QString mainWork = run.replaceDatabase(QString::fromUtf8(lc::kMainFile), QStringLiteral("reopening"));
    const QString accountWork = run.replaceDatabase(QString::fromUtf8(lc::kAccountFile), QStringLiteral("reopening"));
    run.copiesWhole(archive);
    const auto failed = [&] {
        return refused(QStringLiteral("反结转失败，数据没有改变：") + DbFailure::sentence(why));
    };
    if (!run.start(&why)) return failed();
    if (!released(release)) return {false, true, {}};
    if (!verifiedCopy(archive, mainWork, DbRole::Business, false, &why) ||
        !inTransaction(mainWork, &why, [&](Connection& c) { return c.exec("UPDATE xtglb SET qybz=1"); }) ||
        !verifiedCopy(ConnStr_Account(), accountWork, DbRole::Operators, false, &why) ||
        !inTransaction(accountWork, &why, [&](Connection& a) {
            bool ok =
                a.exec("UPDATE CountInfo SET BakDataName='', EndDate=?, bz=0 WHERE id=?", {kOpenEnd, closed->id}) &&
                a.changes() == 1;
            if (ok && added) ok = a.exec("DELETE FROM CountInfo WHERE id=? AND bz=0", {added->id}) && a.changes() == 1;
            return ok;
        }))
        return failed();
    if (!run.commit(&why)) return run.failure(QStringLiteral("反结转失败："), why);
    return {true, false, {}};
}

void registerCloseForms()
{
    Shell::recoverAtStart = &recoverAtStart;
    FormRegistry::registerFactory(QString::fromLatin1(kYearClose), &xtgl_nzjz_Click);
    FormRegistry::registerFactory(QString::fromLatin1(kReverseClose), &xtgl_fjz_Click);
    FormRegistry::registerFactory(QString::fromLatin1(kBackup), [] {
        frmxtgl_sjbf dlg(FormRegistry::mdiArea() ? FormRegistry::mdiArea()->window() : nullptr);
        Modal::run(&dlg);
    });
    // Without a parent: a successful restore closes the main window, which must not take the dialog with it.
    FormRegistry::registerFactory(QString::fromLatin1(kRestore), [] {
        frmxtgl_sjhf dlg;
        Modal::run(&dlg);
    });
}

void xtgl_nzjz_Click()
{
    if (!lc::isAdmin()) {
        MsgBox::info(QStringLiteral("无此功能权限！"));
        return;
    }
    if (!MsgBox::askYesNo(QStringLiteral("进行年终结转后，本年的数据将无法继续操作，只能查看！是否结转？"))) return;
    const Outcome r = closeYear({}, [] { return releaseDatabases(QStringLiteral("年终结转")); });
    if (!r.ok) return endUnsucceeded(r);
    if (!r.message.isEmpty()) MsgBox::info(r.message);
    // The work of this login ends here: the user is told before the main window goes.
    MsgBox::info(QStringLiteral("年终转结成功！"));
    closeMainWindow();
}

void xtgl_fjz_Click()
{
    if (!lc::isAdmin()) {
        MsgBox::info(QStringLiteral("无此功能权限！"));
        return;
    }
    if (!MsgBox::askYesNo(QStringLiteral("进行反结转，旨在对年终结转的误操作的一种补救，恢复到结转前的状态，"
                                         "是否进行反结转？")))
        return;
    const Outcome r = reverseClose([] { return releaseDatabases(QStringLiteral("反结转")); });
    if (!r.ok) return endUnsucceeded(r);
    MsgBox::info(QStringLiteral("反结转成功！"));
    closeMainWindow();
}

}  // namespace Admin
