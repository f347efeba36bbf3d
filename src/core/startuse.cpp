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
    QString why;
    ConnectionPtr c = Connection::open(ConnStr_Main(), &why);
    if (!c) {
        *said = DbFailure::report(where, DbFailure::openFailure(ConnStr_Main()), why, failed);
        return Outcome::Failed;
    }
    bool found = false;
    if (c->begin(Connection::Isolation::Rows) && set(*c, &found) && (!found || c->commit())) {
        if (!found) c->rollback();
        return found ? Outcome::Started : Outcome::NoRow;
    }
    *said = DbFailure::report(where, *c, failed);
    c->rollback();
    return Outcome::Failed;
}

}  // namespace StartUse
