#include "admin/backupfiles.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <cmath>
#include <vector>

#include "admin/commandrun.h"
#include "admin/filesteps.h"
#include "common/windowchoices.h"
#include "common/windowreads.h"
#include "core/db.h"
#include "core/newdb.h"
#include "platform/formregistry.h"
#include "platform/log.h"
#include "platform/msgbox.h"

namespace Admin {
namespace {
bool fail(QString* error, const QString& why)
{
    if (error) *error = why;
    return false;
}

const char* const kDocumentTables[] = {"cgb",     "cgb_mx", "xsb",       "xsb_mx", "dhb",      "dhb_mx", "fkb",
                                       "fkb_mx",  "skb",    "skb_mx",    "bsbyb",  "bsbyb_mx", "czb",    "czhb_mx",
                                       "czqb_mx", "ckdbb",  "ckdbb_mx",  "jrjcb",  "jrjcb_mx", "qtszb",  "qtszb_mx",
                                       "cqkb",    "qtcrkb", "qtcrkb_mx", "qckb",   "qckcb",    "qcjhb"};
}  // namespace

namespace {
// Whether `c` still reaches its database: a table it finds no columns of may be a look-up that a lost connection cut
// short.
bool stillReaches(Connection& c)
{
    bool ok = false;
    c.scalar(QStringLiteral("SELECT 1"), {}, &ok);
    return ok;
}

// The engine's check (`check`: none on a server) and the tables of the role, on a database opened as `name`.
bool verified(Connection& c, const QString& name, const char* check, DbRole role, QString* error)
{
    if (check) {
        RecordsetPtr rs = c.query(QString::fromLatin1(check));
        // A check that could not run says its failure: a lock or a lost server is no damaged file.
        if (!rs) return fail(error, name + QStringLiteral("：") + DbFailure::cause(QStringLiteral("check ") + name, c));
        if (rs->eof() || rs->str(0) != QLatin1String("ok"))
            return fail(error, name + QStringLiteral("：数据文件已损坏"));
    }
    static const char* const business[] = {"xtglb",   "spxxb", "wldwb", "ckglb", "ckglb_mx", "yhzhb",
                                           "GridSet", "cgb",   "xsb",   "dhb",   "qckb"};
    static const char* const operators[] = {"czyb", "CountInfo"};
    auto has = [&](const char* t) { return !c.columns(QString::fromLatin1(t)).isEmpty(); };
    const bool ok = role == DbRole::Operators ? std::all_of(std::begin(operators), std::end(operators), has)
                                              : std::all_of(std::begin(business), std::end(business), has);
    if (ok) return true;
    // The server lost is no fault of the database's: said without its name.
    if (!stillReaches(c)) return fail(error, DbFailure::cause(QStringLiteral("checking ") + name, c));
    switch (role) {
        case DbRole::Business:
            return fail(error, name + QStringLiteral("：不是本系统的业务数据库"));
        case DbRole::Operators:
            return fail(error, name + QStringLiteral("：不是本系统的操作员数据库"));
        case DbRole::Archive:
            break;
    }
    return fail(error, name + QStringLiteral("：不是本系统年终结转保存的年度数据"));
}
}  // namespace

bool verifyDatabase(const QString& connStr, DbRole role, QString* error)
{
    const QString name = Db::nameOf(connStr);
    QString why;
    ConnectionPtr c = Connection::open(connStr, &why);
    if (!c) return fail(error, DbFailure::outside(why) ? why : name + QStringLiteral("：") + why);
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
        if (!okA || !okB)
            return fail(error, DbFailure::cause(QStringLiteral("counting ") + QLatin1String(t), okA ? *b : *a));
        if (na != nb)
            return fail(error, Db::nameOf(copy) + QStringLiteral("：单据数与原数据库不符（%1）").arg(QLatin1String(t)));
    }
    return true;
}

namespace {
// ---- A database of the embedded files brought onto the server

struct Table {
    QString name, key;          // the key: its integer primary key
    QStringList columns;        // lower-case, as the data layer names them
    std::vector<bool> numeric;  // by the column's declared type
    qint64 rows = 0, lastKey = 0;
    QByteArray digest;  // of its rows in key order, each value as the server keeps it
};

// The tables of an embedded database, their columns and keys; empty with the reason when one is not a table the
// program could have made (a name that is no plain identifier, no integer key).
std::vector<Table> tablesOf(Connection& c, const QString& name, QString* error)
{
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    RecordsetPtr names = c.query(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name");
    if (!names) {
        fail(error, DbFailure::cause(QStringLiteral("reading the tables of ") + name, c));
        return {};
    }
    std::vector<Table> out;
    for (; !names->eof(); names->moveNext()) {
        Table t{names->str(0), {}, {}, {}, 0, 0, {}};
        RecordsetPtr info =
            ident.match(t.name).hasMatch() ? c.query("PRAGMA table_info(" + SqlIdent(t.name) + ")") : nullptr;
        if (!info && ident.match(t.name).hasMatch()) {  // columns that could not be read are no foreign table
            fail(error, DbFailure::cause(QStringLiteral("reading the columns of ") + name, c));
            return {};
        }
        for (; info && !info->eof(); info->moveNext()) {
            const QString type = info->str("type").toUpper();
            t.columns << info->str("name").toLower();
            t.numeric.push_back(type.contains(QLatin1String("INT")) || type.contains(QLatin1String("REAL")) ||
                                type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB")) ||
                                type.contains(QLatin1String("NUM")));
            if (info->integer("pk") == 1 && type == QLatin1String("INTEGER")) t.key = t.columns.last();
        }
        if (t.key.isEmpty()) {
            Log::write("administration: " + name + " holds a table the program does not make: " + t.name);
            fail(error, name + QStringLiteral("：不是本系统的数据库（表 %1）").arg(t.name));
            return {};
        }
        out.push_back(t);
    }
    return out;
}

// A value as the server's column keeps it, into a digest: a number by its value (a whole real as the integer), a
// text that is no number in a column of numbers as none, as the data layer binds it on both engines.
void addValue(QCryptographicHash& h, const QVariant& v, bool numeric)
{
    QByteArray out("N");
    if (v.isValid() && !v.isNull()) {
        const int type = v.typeId();
        bool number = type == QMetaType::LongLong || type == QMetaType::Double;
        double d = v.toDouble();
        if (numeric && type == QMetaType::QString) d = v.toString().trimmed().toDouble(&number);
        if (type == QMetaType::LongLong)
            out = 'I' + QByteArray::number(v.toLongLong());
        else if (number && std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e18)
            out = 'I' + QByteArray::number(qint64(d));
        else if (number)
            out = 'R' + QByteArray::number(d, 'g', 17);
        else if (type == QMetaType::QByteArray)
            out = 'B' + v.toByteArray();
        else if (!numeric)
            out = 'T' + v.toString().toUtf8();
    }
    h.addData(QByteArray::number(out.size()) + ':' + out);
}

// Reads the table's rows in key order into `digest`, handing each to `row` (its values as read).
bool readRows(Connection& c, Table* t, const std::function<void(QVariantList&)>& row)
{
    QStringList cols;
    for (const QString& col : t->columns) cols << SqlIdent(col);
    QCryptographicHash h(QCryptographicHash::Sha256);
    const int keyAt = int(t->columns.indexOf(t->key));
    t->rows = 0;
    const bool ok =
        c.forEachRow("SELECT " + cols.join(',') + " FROM " + SqlIdent(t->name) + " ORDER BY " + SqlIdent(t->key), {},
                     [&](const RowReader& r) {
                         QVariantList values;
                         for (int i = 0; i < r.fieldCount(); ++i) values << r.value(i);
                         if (row) row(values);
                         for (int i = 0; i < values.size(); ++i) addValue(h, values[i], t->numeric[size_t(i)]);
                         t->lastKey = std::max(t->lastKey, values[keyAt].toLongLong());
                         ++t->rows;
                     });
    t->digest = h.result();
    return ok;
}

// The server keeps no NUL in a text: a text is brought without them (and the row named in the log).
void withoutNul(QVariantList& values, const Table& t, int* cut)
{
    for (QVariant& v : values)
        if (v.typeId() == QMetaType::QString && v.toString().contains(QChar(0))) {
            v = v.toString().remove(QChar(0));
            if ((*cut)++ == 0)
                Log::write("administration: a text of " + t.name + " brought without its NUL characters");
        }
}

bool copiedAcross(const QString& from, const QString& to, DbRole role, QString* error, Brought* brought, bool* refused)
{
    // Everything found wrong in the source file, as against the server's side.
    const auto itself = [&] {
        *refused = true;
        return false;
    };
    const QString name = Db::nameOf(from);
    if (!verifyDatabase(from, role, error)) return itself();
    ConnectionPtr src = Connection::open(from, error);
    if (!src) return itself();
    std::vector<Table> tables = tablesOf(*src, name, error);
    if (tables.empty()) return itself();
    ConnectionPtr dst = Connection::create(to, error);
    if (!dst) return false;
    const auto failed = [&](const QString& where) {
        return fail(error, DbFailure::cause(where + QStringLiteral(" on ") + Db::nameOf(to), *dst));
    };
    // The database a new installation makes, emptied of what it ships where the backup has the table.
    QString script;
    if (!dst->begin() ||
        !NewDb::RunScripts(*dst, role == DbRole::Operators ? NewDb::Kind::Account : NewDb::Kind::Main, &script)) {
        if (!script.isEmpty()) Log::write("administration: making " + Db::nameOf(to) + ": " + script);
        return failed(QStringLiteral("making"));
    }
    for (Table& t : tables) {
        const QStringList there = dst->columns(t.name);
        if (there.isEmpty() && !stillReaches(*dst)) return failed(QStringLiteral("looking up ") + t.name);
        for (const QString& col : t.columns)
            if (!there.contains(col)) {
                Log::write("administration: " + name + " has a table unlike the program's: " + t.name + '.' + col);
                fail(error, name + QStringLiteral("：不是本系统的数据库，或者是其他版本的（表 %1）").arg(t.name));
                return itself();
            }
        if (!dst->exec("DELETE FROM " + SqlIdent(t.name))) return failed(QStringLiteral("emptying ") + t.name);
        // Many rows to a statement, each answered once; the client library takes the server's description of at
        // most about 7,500 markers.
        QStringList cols, marks;
        for (const QString& col : t.columns) {
            cols << SqlIdent(col);
            marks << QStringLiteral("?");
        }
        const QString values = '(' + marks.join(',') + ')';
        const qsizetype perStatement = std::max<qsizetype>(1, 5000 / t.columns.size());
        QVariantList batch;
        qsizetype inBatch = 0;
        bool ok = true;
        int cut = 0;
        const auto insert = [&] {
            if (inBatch == 0 || !ok) return;
            QStringList rows(inBatch, values);
            ok = dst->exec("INSERT INTO " + SqlIdent(t.name) + " (" + cols.join(',') + ") VALUES " + rows.join(','),
                           batch);
            batch.clear();
            inBatch = 0;
        };
        if (!readRows(*src, &t, [&](QVariantList& row) {
                withoutNul(row, t, &cut);
                batch << row;
                if (++inBatch == perStatement) insert();
            })) {
            fail(error, DbFailure::cause(QStringLiteral("reading ") + t.name + QStringLiteral(" of ") + name, *src));
            return itself();
        }
        insert();
        if (!ok) return failed(QStringLiteral("filling ") + t.name);
        bool known = false;
        const qint64 drawn =
            src->scalar("SELECT seq FROM sqlite_sequence WHERE name = ?", {t.name}, &known).toLongLong();
        if (!dst->continueKeys(t.name, std::max(t.lastKey, known ? drawn : 0)))
            return failed(QStringLiteral("keys of ") + t.name);
    }
    if (!dst->commit()) return failed(QStringLiteral("committing"));
    dst.reset();
    src.reset();
    Connection::closeIdle();
    FileSteps::point();  // a step for the kill test: the work filled, not yet checked
    // Read back: every table as many rows as the backup's, each value as it was read there. A year's lines take
    // seconds to read: in a transaction free of the server's statement timeout, which changes nothing.
    ConnectionPtr back = Connection::open(to, error);
    if (!back) return false;
    if (!back->begin(Connection::Isolation::Rows, Connection::Length::Long))
        return fail(error, DbFailure::cause(QStringLiteral("reading back ") + Db::nameOf(to), *back));
    Brought counted;
    for (const Table& t : tables) {
        Table copy = t;
        if (!readRows(*back, &copy, {}))
            return fail(error, DbFailure::cause(QStringLiteral("reading back ") + t.name, *back));
        if (copy.rows != t.rows || copy.digest != t.digest) {
            Log::write(QStringLiteral("administration: %1 of %2 not brought whole onto the server: %3 rows of %4")
                           .arg(t.name, name)
                           .arg(copy.rows)
                           .arg(t.rows));
            fail(error, name + QStringLiteral("：表 %1 的数据没能原样存入数据库服务器").arg(t.name));
            return itself();
        }
        ++counted.tables;
        counted.rows += t.rows;
    }
    back->rollback();
    back.reset();
    QString why;
    if (!Db::refreshStatistics(to, &why)) Log::write("statistics of a database brought onto the server: " + why);
    if (brought) *brought = counted;
    return true;
}
}  // namespace

bool verifiedCopy(const QString& from, const QString& to, DbRole role, bool compact, QString* error, Brought* brought,
                  bool* refused)
{
    bool itself = false;
    if (!refused) refused = &itself;
    *refused = false;
    dropWork(to);  // left by an interrupted run
    if (Db::isFile(from) && !Db::isFile(to)) {
        const bool ok = copiedAcross(from, to, role, error, brought, refused) && verifyDatabase(to, role, error);
        Connection::closeIdle();
        if (!ok) dropWork(to);
        return ok;
    }
    if (!Db::copy(from, to, error)) return false;
    bool ok = true;
    if (compact && Db::isFile(to)) {
        ConnectionPtr c = Connection::open(to, error);
        ok = c && c->exec("VACUUM");
        if (c && !ok && error) *error = DbFailure::cause(QStringLiteral("compacting ") + Db::nameOf(to), *c);
    }
    Connection::closeIdle();
    FileSteps::point();  // a step of its own: the work copied and closed, not yet checked
    ok = ok && verifyDatabase(to, role, error);
    Connection::closeIdle();
    if (!ok) dropWork(to);
    return ok;
}

namespace {
// The windows the running command closed, to open again where it changes nothing, and the one that was active.
QStringList& released()
{
    static QStringList names;
    return names;
}
QString& wasActive()
{
    static QString name;
    return name;
}
// Which windows stayed open, said once the run that they stopped has let go of its locks.
QString& stayedOpen()
{
    static QString said;
    return said;
}
}  // namespace

bool releaseDatabases(const QString& command)
{
    released() = FormRegistry::openForms();
    // Each comes back as the clerk left it: its period and filters, and the window active.
    WindowChoices::forget();
    wasActive().clear();
    if (QMdiArea* area = FormRegistry::mdiArea()) {
        for (QMdiSubWindow* s : area->subWindowList())
            if (s->widget()) WindowChoices::keep(s->widget());
        if (QMdiSubWindow* s = area->activeSubWindow(); s && s->widget()) wasActive() = s->widget()->objectName();
    }
    const QStringList stayed = FormRegistry::closeChildren();
    for (const QString& open : FormRegistry::openForms()) released().removeAll(open);
    Connection::closeIdle();
    if (stayed.isEmpty()) return true;
    stayedOpen() =
        QStringLiteral("以下窗口没有关闭，不能进行%1：\n%2\n请关闭这些窗口后再试。").arg(command, stayed.join('\n'));
    return false;
}

void bringBackWindows()
{
    // The windows closed go first, rather than once the events come round again: a window opened meanwhile would be
    // the one going.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The command said what it met: a window that cannot read now says nothing more, and reads at its next refresh.
    WindowReads said;
    const QStringList closed = std::exchange(released(), {});
    for (const QString& name : closed) FormRegistry::open(name);
    WindowChoices::forget();
    if (!wasActive().isEmpty()) FormRegistry::activate(wasActive());
}

void closeMainWindow()
{
    released().clear();
    WindowChoices::forget();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("MDIfrmmain"))
            QMetaObject::invokeMethod(w, "closeFromProgram", Qt::DirectConnection);
}

void endUnsucceeded(const Outcome& r, QWidget* parent)
{
    const QString stayed = std::exchange(stayedOpen(), {});
    if (!r.silent || !stayed.isEmpty()) MsgBox::info(r.silent ? stayed : r.message, parent);
    if (r.pending)
        closeMainWindow();
    else
        bringBackWindows();
}

}  // namespace Admin
