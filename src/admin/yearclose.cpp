#include "admin/yearclose.h"

#include <QDate>

#include <QMdiArea>

#include "admin/backup.h"
#include "admin/backupfiles.h"
#include "admin/restore.h"
#include "admin/rollover.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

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
        if (a && error) *error = a->lastError();
        return false;
    }
    for (; !rs->eof(); rs->moveNext())
        rows->push_back({rs->integer(0), int(rs->integer(1)), rs->isNull("bz") || rs->integer(2) == 1, rs->str(3)});
    return true;
}

// The business database in the state of the archive: a verified copy of it swapped in, the live one kept under
// `safety` until the caller drops it or puts it back.
bool archiveBack(const QString& archive, bool inUse, const QString& safety, QString* error)
{
    const QString work = ConnStr_File(workName(QString::fromUtf8(lc::kMainFile), QStringLiteral("undo")));
    if (!verifiedCopy(archive, work, DbRole::Business, false, error)) return false;
    if (inUse) {
        ConnectionPtr c = Connection::open(work, error);
        const bool ok = c && c->exec("UPDATE xtglb SET qybz=1");
        if (c && !ok && error) *error = c->lastError();
        c.reset();
        if (!ok) {
            Db::drop(work);
            return false;
        }
    }
    if (swapIn(work, mainFile(), safety, error)) return true;
    Db::drop(work);
    return false;
}

}  // namespace

Outcome closeYear(const std::function<void(const char*)>& step)
{
    auto begin = [&](const char* name) {
        if (step) step(name);
    };
    if (lc::dqndbz == 0) return refused(QStringLiteral("无数据或为年度结转过的数据，结转失败！"));
    QString why;
    std::vector<YearRow> years;
    if (!readYears(&years, &why)) return refused(QStringLiteral("年终结转失败：") + why);
    const YearRow* row = nullptr;
    for (const YearRow& y : years)
        if (y.year == lc::CountYear) {
            row = &y;
            break;
        }
    if (!row) return {false, true, {}};
    if (row->closed) return refused(QStringLiteral("已经进行过年终结转，不能再结转！"));
    if (!releaseDatabases()) return {false, true, {}};

    // 1. The archive, complete and checked before anything changes.
    begin("archive");
    const QString archiveName = QStringLiteral("bak%1.mdb").arg(lc::CountYear);
    const QString archive = ConnStr_File(archiveName);
    const QString work = ConnStr_File(workName(archiveName, QStringLiteral("new")));
    if (!verifiedCopy(mainFile(), work, DbRole::Business, false, &why) || !sameDocuments(mainFile(), work, &why)) {
        Db::drop(work);
        return refused(QStringLiteral("年终结转失败，数据没有改变：") + why);
    }
    Db::drop(archive);  // left by a close that was reversed
    if (!Db::rename(work, archive, &why)) {
        Db::drop(work);
        return refused(QStringLiteral("年终结转失败，数据没有改变：") + why);
    }

    // 2. The opening phase and the rollover in one transaction, checked against the year's end before it commits.
    begin("rollover");
    {
        ConnectionPtr c = Connection::open(mainFile(), &why);
        bool ok = c && c->begin();
        YearEnd end;
        ok = ok && c->exec("UPDATE xtglb SET qybz=0");
        if (c && !ok) why = c->lastError();
        ok = ok && readYearEnd(*c, &end, &why) && rollover(*c, lc::dlrq, &why) && checkRollover(*c, end, &why);
        if (ok && !c->commit()) {
            ok = false;
            why = c->lastError();
        }
        if (!ok) {
            if (c) c->rollback();
            c.reset();
            Db::drop(archive);
            return refused(QStringLiteral("年终结转失败，数据没有改变：") + why);
        }
    }

    // 3. The year closed and the next one opened, only now that the business database holds the new year.
    begin("years");
    {
        ConnectionPtr a = Connection::open(ConnStr_Account(), &why);
        bool ok = a && a->begin() &&
                  a->exec("UPDATE CountInfo SET BakDataName=?, EndDate=?, bz=1 WHERE id=? AND bz<>1",
                          {archiveName, lc::dlrq, row->id});
        ok = ok && a->changes() == 1;
        bool ok2 = false;
        const qint64 next = ok ? a->scalar("SELECT count(*) FROM CountInfo WHERE \"year\"=?", {lc::CountYear + 1}, &ok2)
                                     .toLongLong()
                               : 0;
        ok = ok && ok2;
        if (ok && next == 0)
            ok = a->exec("INSERT INTO CountInfo (\"year\", BeginDate, EndDate, bz, BakDataName) VALUES (?,?,?,0,'')",
                         {lc::CountYear + 1, lc::dlrq.addDays(1), kOpenEnd});
        ok = ok && a->commit();
        if (!ok) {
            why = a ? (a->lastError().isEmpty() ? QStringLiteral("会计年度已被修改") : a->lastError()) : why;
            if (a) a->rollback();
            a.reset();
            const QString safety = ConnStr_File(workName(QString::fromUtf8(lc::kMainFile), QStringLiteral("failed")));
            QString back;
            if (archiveBack(archive, false, safety, &back)) {
                Db::drop(safety);
                Db::drop(archive);
                return refused(QStringLiteral("年终结转失败：%1。数据已恢复到结转前的状态。").arg(why));
            }
            return refused(QStringLiteral("年终结转失败：%1。结转前的数据保存在 %2 中，无法放回：%3")
                               .arg(why, archiveName, back));
        }
    }

    // 4. Compaction: the close stands whatever it gives.
    begin("compact");
    Connection::closeIdle();
    {
        ConnectionPtr c = Connection::open(mainFile(), &why);
        const bool ok = c && c->exec("VACUUM");
        if (c && !ok) why = c->lastError();
        if (c) c->refreshStatistics();  // the year's documents gone: the server plans from what is left
        if (!ok)
            return {true, false, QStringLiteral("年终转结成功！但压缩数据库失败：") + why};
    }
    Connection::closeIdle();
    return {true, false, {}};
}

Outcome reverseClose()
{
    QString why;
    std::vector<YearRow> years;
    if (!readYears(&years, &why)) return refused(QStringLiteral("反结转失败：") + why);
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
    std::vector<const YearRow*> later;
    for (const YearRow& y : years)
        if (y.year >= lc::CountYear && &y != added) later.push_back(&y);
    if (later.size() >= 2) return refused(QStringLiteral("%1年数据已启用,无法反结转！").arg(later[1]->year));
    for (const YearRow& y : years)
        if (y.year == lc::CountYear && !y.closed && &y != added)
            return refused(QStringLiteral("%1年数据未结转,无法反结转！").arg(lc::CountYear));

    {
        static const char* const kEntered[] = {
            "SELECT count(*) FROM cgb WHERE djlx<>2",
            // The close's opening receivables (2) and those of opening-balance entry (3) alike.
            "SELECT count(*) FROM xsb WHERE djlx<>2 AND djlx<>3",
            "SELECT count(*) FROM dhb",
            "SELECT count(*) FROM fkb WHERE sys=0",
            "SELECT count(*) FROM skb WHERE sys=0",
            "SELECT count(*) FROM czb",
            "SELECT count(*) FROM ckdbb",
            "SELECT count(*) FROM bsbyb",
            "SELECT count(*) FROM jrjcb",
            "SELECT count(*) FROM qtszb WHERE sys=0",
            "SELECT count(*) FROM cqkb",
            "SELECT count(*) FROM qtcrkb"};
        ConnectionPtr c = Connection::open(ConnStr_Main(), &why);
        if (!c) return refused(QStringLiteral("反结转失败：") + why);
        for (const char* sql : kEntered) {
            bool ok = false;
            const qint64 n = c->scalar(QString::fromLatin1(sql), {}, &ok).toLongLong();
            if (!ok) return refused(QStringLiteral("反结转失败：") + c->lastError());
            if (n > 0) return refused(QStringLiteral("已录入数据，无法进行反结转！"));
        }
    }
    if (years.empty()) return refused(QStringLiteral("无数据，反结转失败！"));
    if (!closed) return refused(QStringLiteral("%1年数据未结转,无法反结转！").arg(years.back().year));
    if (lc::qybz == 1 && lc::dlrq.year() != lc::CountYear)
        return refused(QStringLiteral("系统已启用，且业务日期不在当前会计年度内，无法反结转！"));
    const QString archive = ConnStr_File(closed->archive.trimmed());
    if (!plainName(closed->archive.trimmed()) || !Db::exists(archive))
        return refused(QStringLiteral("找不到%1年结转时保存的数据，反结转失败！").arg(closed->year));
    if (!releaseDatabases()) return {false, true, {}};

    const QString safety = ConnStr_File(workName(QString::fromUtf8(lc::kMainFile), QStringLiteral("before")));
    if (!archiveBack(archive, true, safety, &why)) return refused(QStringLiteral("反结转失败，数据没有改变：") + why);
    {
        ConnectionPtr a = Connection::open(ConnStr_Account(), &why);
        bool ok = a && a->begin() &&
                  a->exec("UPDATE CountInfo SET BakDataName='', EndDate=?, bz=0 WHERE id=?", {kOpenEnd, closed->id}) &&
                  a->changes() == 1;
        if (ok && added) ok = a->exec("DELETE FROM CountInfo WHERE id=? AND bz=0", {added->id}) && a->changes() == 1;
        ok = ok && a->commit();
        if (!ok) {
            if (a) {
                why = a->lastError().isEmpty() ? QStringLiteral("会计年度已被修改") : a->lastError();
                a->rollback();
            }
            a.reset();
            QString back;
            if (putBack(safety, mainFile(), &back))
                return refused(QStringLiteral("反结转失败，数据没有改变：") + why);
            return refused(QStringLiteral("反结转失败：%1。反结转前的数据保存在 %2 中，无法放回：%3")
                               .arg(why, Db::nameOf(safety), back));
        }
    }
    Db::drop(safety);
    return {true, false, {}};
}

void registerCloseForms()
{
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
    if (!MsgBox::askYesNo(QStringLiteral("进行年终结转后，本年的数据将无法继续操作，只能查看！是否结转？")))
        return;
    const Outcome r = closeYear();
    if (r.silent) return;
    if (!r.ok) {
        MsgBox::info(r.message);
        return;
    }
    if (!r.message.isEmpty()) MsgBox::info(r.message);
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
    const Outcome r = reverseClose();
    if (r.silent) return;
    if (!r.ok) {
        MsgBox::info(r.message);
        return;
    }
    MsgBox::info(QStringLiteral("反结转成功！"));
    closeMainWindow();
}

}  // namespace Admin
