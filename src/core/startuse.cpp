#include "core/startuse.h"

#include "core/db.h"

namespace StartUse {

bool lockFlag(Connection& c, Flag* flag)
{
    *flag = {};
    RecordsetPtr rs = c.query(QStringLiteral("SELECT id, qybz FROM xtglb ORDER BY id LIMIT 1 FOR UPDATE"));
    if (!rs) return false;
    if (!rs->eof()) *flag = {rs->integer("id"), int(rs->integer("qybz"))};
    return true;
}

bool set(Connection& c, bool* found)
{
    Flag flag;
    *found = false;
    if (!lockFlag(c, &flag)) return false;
    if (flag.id == 0) return true;
    *found = true;
    return c.exec(QStringLiteral("UPDATE xtglb SET qybz=1 WHERE id=?"), {flag.id});
}

Outcome start(QString* said)
{
    const QString where = QStringLiteral("start use"), failed = QStringLiteral("系统启用失败，请稍后重试！");
    const Db::WaitsShown shown;
    ConnectionPtr c = DbFailure::begun(ConnStr_Main(), where, said, failed, Connection::Length::Short,
                                       Connection::Isolation::Rows);
    if (!c) return Outcome::Failed;
    bool found = false;
    if (set(*c, &found) && (!found || c->commit())) {
        if (!found) c->rollback();
        return found ? Outcome::Started : Outcome::NoRow;
    }
    *said = DbFailure::report(where, *c, failed);
    c->rollback();
    return Outcome::Failed;
}

}  // namespace StartUse
