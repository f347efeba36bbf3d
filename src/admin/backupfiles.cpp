#include "admin/backupfiles.h"

#include <QApplication>

#include "core/db.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"

namespace Admin {
namespace {
bool fail(QString* error, const QString& why)
{
    if (error) *error = why;
    return false;
}

const char* const kDocumentTables[] = {
    "cgb",   "cgb_mx",   "xsb",   "xsb_mx",   "dhb",   "dhb_mx",  "fkb",    "fkb_mx",   "skb",
    "skb_mx", "bsbyb",   "bsbyb_mx", "czb",   "czhb_mx", "czqb_mx", "ckdbb",  "ckdbb_mx", "jrjcb",
    "jrjcb_mx", "qtszb", "qtszb_mx", "cqkb",  "qtcrkb", "qtcrkb_mx", "qckb",  "qckcb",    "qcjhb"};
}  // namespace

namespace {
// The engine's check (`check`: none on a server) and the tables of the role, on a database opened as `name`.
bool verified(Connection& c, const QString& name, const char* check, DbRole role, QString* error)
{
    if (check) {
        RecordsetPtr rs = c.query(QString::fromLatin1(check));
        if (!rs || rs->eof() || rs->str(0) != QLatin1String("ok"))
            return fail(error, name + QStringLiteral("：数据文件已损坏"));
    }
    static const char* const business[] = {"xtglb", "spxxb", "wldwb", "ckglb", "ckglb_mx", "yhzhb", "GridSet",
                                           "cgb",   "xsb",   "dhb",   "qckb"};
    static const char* const operators[] = {"czyb", "CountInfo"};
    auto has = [&](const char* t) { return !c.columns(QString::fromLatin1(t)).isEmpty(); };
    const bool ok = role == DbRole::Business ? std::all_of(std::begin(business), std::end(business), has)
                                             : std::all_of(std::begin(operators), std::end(operators), has);
    if (!ok)
        return fail(error, name + (role == DbRole::Business ? QStringLiteral("：不是本系统的业务数据库")
                                                             : QStringLiteral("：不是本系统的操作员数据库")));
    return true;
}
}  // namespace

bool verifyDatabase(const QString& connStr, DbRole role, QString* error)
{
    const QString name = Db::nameOf(connStr);
    QString why;
    ConnectionPtr c = Connection::open(connStr, &why);
    if (!c) return fail(error, name + QStringLiteral("：") + why);
    return verified(*c, name, Db::isFile(connStr) ? "PRAGMA integrity_check" : nullptr, role, error);
}

bool verifyHeld(int fd, const QString& name, DbRole role, QString* error)
{
    QString why;
    ConnectionPtr c = Connection::openHeld(fd, &why);
    if (!c) return fail(error, name + QStringLiteral("：") + why);
    return verified(*c, name, "PRAGMA quick_check", role, error);
}

bool sameDocuments(const QString& live, const QString& copy, QString* error)
{
    ConnectionPtr a = Connection::open(live, error), b = Connection::open(copy, error);
    if (!a || !b) return false;
    for (const char* t : kDocumentTables) {
        const QString sql = "SELECT count(*) FROM " + QString::fromLatin1(t);
        bool okA = false, okB = false;
        const qint64 na = a->scalar(sql, {}, &okA).toLongLong(), nb = b->scalar(sql, {}, &okB).toLongLong();
        if (!okA || !okB || na != nb)
            return fail(error, Db::nameOf(copy) + QStringLiteral("：单据数与原数据库不符（%1）").arg(QLatin1String(t)));
    }
    return true;
}

bool verifiedCopy(const QString& from, const QString& to, DbRole role, bool compact, QString* error)
{
    Db::drop(to);  // left by an interrupted run
    if (!Db::copy(from, to, error)) return false;
    bool ok = true;
    if (compact && Db::isFile(to)) {
        ConnectionPtr c = Connection::open(to, error);
        ok = c && c->exec("VACUUM");
        if (c && !ok && error) *error = DbFailure::cause(QStringLiteral("compacting ") + Db::nameOf(to), *c);
    }
    Connection::closeIdle();
    ok = ok && verifyDatabase(to, role, error);
    Connection::closeIdle();
    if (!ok) Db::drop(to);
    return ok;
}

bool releaseDatabases(const QString& command)
{
    const QStringList stayed = FormRegistry::closeChildren();
    Connection::closeIdle();
    if (stayed.isEmpty()) return true;
    MsgBox::info(
        QStringLiteral("以下窗口没有关闭，不能进行%1：\n%2\n请关闭这些窗口后再试。").arg(command, stayed.join('\n')));
    return false;
}

void closeMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("MDIfrmmain"))
            QMetaObject::invokeMethod(w, "closeFromProgram", Qt::DirectConnection);
}

}  // namespace Admin
