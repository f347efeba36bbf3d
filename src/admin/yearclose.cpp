#include "admin/yearclose.h"

#include <QCryptographicHash>
#include <QDate>
#include <QSet>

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

// The entered documents of a database, table by table in kEntered's order and by id within each: the same walk on
// every copy of it.
struct EnteredDocument {
    const char* table;
    qint64 id;
    QString autodjh, djh;
};
bool forEachEntered(Connection& c, const std::function<void(const EnteredDocument&)>& each)
{
    for (const Entered& e : kEntered)
        if (!c.forEachRow(enteredSql(e, "id, autodjh, djh") + QStringLiteral(" ORDER BY id"), {},
                          [&](const RowReader& r) {
                              each({e.table, r.value(0).toLongLong(), r.str(1).trimmed(), r.str(2).trimmed()});
                          }))
            return false;
    return true;
}

void addTo(QCryptographicHash& digest, const EnteredDocument& d)
{
    for (const QByteArray& part : {QByteArray(d.table), QByteArray::number(d.id), d.autodjh.toUtf8()})
        digest.addData(QByteArray::number(part.size()) + ':' + part);
}

// What the reverse close leaves in the settings row of the data it brings back (xtglb.fjzzy): the digest of the entered
// documents of the archive it copied whole. Backups carry it with the data; the year's close clears it in the next
// year's. A database made before the column has none.
bool hasMarkColumn(Connection& c)
{
    return c.hasColumn(QStringLiteral("xtglb"), QStringLiteral("fjzzy"));
}

// `digest` (empty: none) as that mark, the column made where the database has none.
bool markCameBackFrom(Connection& c, const QString& digest)
{
    if (!hasMarkColumn(c)) {
        if (digest.isEmpty()) return true;
        if (!c.exec(QStringLiteral("ALTER TABLE xtglb ADD COLUMN fjzzy TEXT"))) return false;
    }
    return digest.isEmpty() ? c.exec(QStringLiteral("UPDATE xtglb SET fjzzy=NULL"))
                            : c.exec(QStringLiteral("UPDATE xtglb SET fjzzy=?"), {digest});
}

// The archive's entered documents that the live data lack, which a close would destroy with it: `count` of them and
// the numbers of the first few. None where the live data came back whole from this very archive through a reverse
// close (they carry its documents' digest): what they lack of it was deleted since. Key gaps tell nothing: a refused
// save, a rolled-back insert, a document saved and deleted all draw a key. A document is its table, id and system
// number (autodjh, which its saves keep).
struct Alone {
    qint64 count = 0;
    QStringList numbers;
};
bool aloneInArchive(const QString& archive, const QString& live, Alone* alone, QString* error)
{
    ConnectionPtr a = Connection::open(archive, error);
    ConnectionPtr l = a ? Connection::open(live, error) : nullptr;
    if (!l) return false;
    const auto failed = [&](Connection& c, const QString& of) {
        if (error) *error = DbFailure::cause(QStringLiteral("documents of ") + Db::nameOf(of), c);
        return false;
    };
    const auto key = [](const EnteredDocument& d) {
        return QLatin1String(d.table) + '|' + QString::number(d.id) + '|' + d.autodjh.toCaseFolded();
    };
    QString mark;
    if (hasMarkColumn(*l)) {
        bool ok = false;
        mark = l->scalar(QStringLiteral("SELECT fjzzy FROM xtglb ORDER BY id LIMIT 1"), {}, &ok).toString();
        if (!ok) return failed(*l, live);
    }
    QSet<QString> held;
    if (!forEachEntered(*l, [&](const EnteredDocument& d) { held.insert(key(d)); })) return failed(*l, live);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    Alone found;
    const bool read = forEachEntered(*a, [&](const EnteredDocument& d) {
        addTo(digest, d);
        if (held.contains(key(d))) return;
        if (found.count++ < 3) found.numbers << d.djh;
    });
    if (!read) return failed(*a, archive);
    *alone = mark.isEmpty() || mark != QLatin1String(digest.result().toHex()) ? found : Alone{};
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
    // An archive that holds a document the live data lack (a backup of part of the year restored since, the year
    // rolled over already) is that document's only copy: it is never replaced. A document deleted since a reverse
    // close brought the archive back was meant to go.
    if (Db::exists(archive)) {
        Alone alone;
        if (!aloneInArchive(archive, mainFile(), &alone, &why))
            return refused(QStringLiteral("年终结转失败：") + DbFailure::sentence(why));
        if (alone.count > 0)
            return refused(QStringLiteral("年终结转没有进行，数据没有改变：%1年已结转的数据（%2）中有 %3 张单据（%4%5）"
                                          "是当前数据中没有的，结转会覆盖这唯一的一份。请先恢复含有这些单据的备份，"
                                          "再进行年终结转。")
                               .arg(lc::CountYear)
                               .arg(archiveName)
                               .arg(alone.count)
                               .arg(alone.numbers.join(QStringLiteral("、")),
                                    alone.count > alone.numbers.size() ? QStringLiteral("等") : QString()));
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
                // The next year's data came back from no archive.
                return ((c.exec("UPDATE xtglb SET qybz=0") && markCameBackFrom(c, {})) ||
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
        !inTransaction(mainWork, &why,
                       [&](Connection& c) {
                           QCryptographicHash digest(QCryptographicHash::Sha256);
                           return forEachEntered(c, [&](const EnteredDocument& d) { addTo(digest, d); }) &&
                                  markCameBackFrom(c, QString::fromLatin1(digest.result().toHex())) &&
                                  c.exec("UPDATE xtglb SET qybz=1");
                       }) ||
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
