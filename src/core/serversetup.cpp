#include "core/serversetup.h"

#include <libpq-fe.h>

#include <QByteArrayList>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/dbengine.h"
#include "platform/log.h"

namespace DbEngine::Server::SetUp {
namespace {

struct Grant {
    QByteArray grantor, grantee, privilege;  // grantee empty: PUBLIC
    bool grantable = false;
};
struct Setting {
    QByteArray role, name, value;  // role empty: every role's, the database's own
};
struct Found {
    QByteArray owner;
    bool defaultAcl = true;  // never granted or revoked: the owner's and PUBLIC's as the server gives them
    std::vector<Grant> grants;
    bool commented = false;
    QByteArray comment;
    std::vector<Setting> settings;

    // The owner, the privileges, the comment and the settings, each in an order of its own, for telling two apart.
    QByteArrayList parts() const
    {
        QByteArrayList acl, set;
        for (const Grant& g : grants) acl << g.grantor + '>' + g.grantee + ':' + g.privilege + (g.grantable ? "*" : "");
        for (const Setting& s : settings) set << s.role + '\t' + s.name + '=' + s.value;
        std::sort(acl.begin(), acl.end());
        std::sort(set.begin(), set.end());
        return {owner, defaultAcl ? QByteArray("default") : acl.join(','), commented ? '+' + comment : QByteArray("-"),
                set.join('\n')};
    }
    // What differs from `other`, without the values (a setting may hold what is not for the log).
    QStringList differences(const Found& other) const
    {
        static const char* const names[] = {"owner", "privileges", "comment", "settings"};
        const QByteArrayList mine = parts(), its = other.parts();
        QStringList out;
        for (qsizetype i = 0; i < mine.size(); ++i)
            if (mine[i] != its[i]) out << QString::fromLatin1(names[i]);
        return out;
    }
};

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

Result query(PGconn* c, const char* sql, const QByteArray& param)
{
    const char* values[] = {param.constData()};
    Result r(PQexecParams(c, sql, 1, nullptr, values, nullptr, nullptr, 0), &PQclear);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) r.reset();
    return r;
}

QByteArray field(const Result& r, int row, int column)
{
    return QByteArray(PQgetvalue(r.get(), row, column));
}

bool read(PGconn* c, const QByteArray& database, Found* f)
{
    const Result head = query(c,
                              "SELECT pg_get_userbyid(datdba), datacl IS NULL, shobj_description(oid, 'pg_database') "
                              "FROM pg_database WHERE datname = $1",
                              database);
    const Result acl = query(c,
                             "SELECT pg_get_userbyid(a.grantor), CASE WHEN a.grantee = 0 THEN '' ELSE "
                             "pg_get_userbyid(a.grantee) END, a.privilege_type, a.is_grantable "
                             "FROM pg_database d, aclexplode(d.datacl) a WHERE d.datname = $1",
                             database);
    const Result set = query(c,
                             "SELECT coalesce(pg_get_userbyid(NULLIF(s.setrole, 0)), ''), c.setting "
                             "FROM pg_database d JOIN pg_db_role_setting s ON s.setdatabase = d.oid, "
                             "unnest(s.setconfig) c(setting) WHERE d.datname = $1",
                             database);
    if (!head || !acl || !set || PQntuples(head.get()) != 1) return false;
    f->owner = field(head, 0, 0);
    f->defaultAcl = field(head, 0, 1) == "t";
    f->commented = !PQgetisnull(head.get(), 0, 2);
    f->comment = field(head, 0, 2);
    for (int i = 0; i < PQntuples(acl.get()); ++i)
        f->grants.push_back({field(acl, i, 0), field(acl, i, 1), field(acl, i, 2), field(acl, i, 3) == "t"});
    for (int i = 0; i < PQntuples(set.get()); ++i) {
        const QByteArray s = field(set, i, 1);
        const qsizetype eq = s.indexOf('=');
        f->settings.push_back({field(set, i, 0), s.left(eq), s.mid(eq + 1)});
    }
    return true;
}

QByteArray quoted(PGconn* c, const QByteArray& s, bool identifier)
{
    char* q = identifier ? PQescapeIdentifier(c, s.constData(), size_t(s.size()))
                         : PQescapeLiteral(c, s.constData(), size_t(s.size()));
    const QByteArray out(q ? q : "");
    PQfreemem(q);
    return out;
}

// The settings the server keeps as a list of names, each quoted as a name ("$user", public): set again, each name
// must come as a value of its own, or the server quotes the whole list as one name.
bool namesList(const QByteArray& setting)
{
    static const char* const lists[] = {"search_path",
                                        "temp_tablespaces",
                                        "local_preload_libraries",
                                        "session_preload_libraries",
                                        "shared_preload_libraries",
                                        "unix_socket_directories"};
    const QByteArray name = setting.toLower();
    return std::any_of(std::begin(lists), std::end(lists), [&](const char* l) { return name == l; });
}
QByteArrayList names(const QByteArray& list)
{
    QByteArrayList out;
    const qsizetype n = list.size();
    for (qsizetype i = 0; i <= n; ++i) {  // one name a turn, i past its comma
        while (i < n && (list.at(i) == ' ' || list.at(i) == '\t')) ++i;
        QByteArray name;
        if (i < n && list.at(i) == '"') {
            for (++i; i < n; ++i) {
                if (list.at(i) != '"')
                    name += list.at(i);
                else if (i + 1 < n && list.at(i + 1) == '"')
                    name += list.at(++i);
                else
                    break;
            }
            while (i < n && list.at(i) != ',') ++i;
        } else {
            while (i < n && list.at(i) != ',') name += list.at(i++);
            name = name.trimmed();
        }
        out << name;
    }
    return out;
}
QByteArray valueOf(PGconn* c, const Setting& s)
{
    if (!namesList(s.name)) return quoted(c, s.value, false);
    QByteArrayList values;
    for (const QByteArray& n : names(s.value)) values << quoted(c, n, false);
    return values.join(", ");
}

QString ownerWords(const Found& f)
{
    return QStringLiteral("所有者 %1").arg(QString::fromUtf8(f.owner));
}

// A statement of the carrying, and what it sets, for the words of its failure.
struct Step {
    QString what;
    QByteArray sql;
};

std::vector<Step> steps(PGconn* c, const Found& f, const QByteArray& to, bool tryOnly)
{
    const QByteArray db = quoted(c, to, true), owner = quoted(c, f.owner, true);
    std::vector<Step> out;
    if (f.commented)
        out.push_back({QStringLiteral("注释"), "COMMENT ON DATABASE " + db + " IS " + quoted(c, f.comment, false)});
    for (const Setting& s : f.settings) {
        const QByteArray set = " SET " + quoted(c, s.name, true) + " TO " + valueOf(c, s);
        if (s.role.isEmpty())
            out.push_back({QStringLiteral("参数 %1").arg(QString::fromUtf8(s.name)), "ALTER DATABASE " + db + set});
        else
            out.push_back(
                {QStringLiteral("用户 %1 的参数 %2").arg(QString::fromUtf8(s.role), QString::fromUtf8(s.name)),
                 "ALTER ROLE " + quoted(c, s.role, true) + " IN DATABASE " + db + set});
    }
    // The owner before the privileges: a database given to another owner has its owner's privileges renamed with it,
    // which would take those of the program's own role along.
    if (!tryOnly) out.push_back({ownerWords(f), "ALTER DATABASE " + db + " OWNER TO " + owner});
    if (f.defaultAcl) return out;
    const QString acl = QStringLiteral("访问权限");
    out.push_back({acl, "REVOKE ALL ON DATABASE " + db + " FROM PUBLIC"});
    out.push_back({acl, "REVOKE ALL ON DATABASE " + db + " FROM " + owner});
    // The owner's grants first: another grantor's rest on the option the owner gave it.
    std::vector<Grant> grants = f.grants;
    std::stable_partition(grants.begin(), grants.end(), [&](const Grant& g) { return g.grantor == f.owner; });
    for (const Grant& g : grants) {
        if (g.privilege != "CREATE" && g.privilege != "TEMPORARY" && g.privilege != "CONNECT") {
            out.push_back({acl, {}});  // none the program knows how to give
            continue;
        }
        const bool other = g.grantor != f.owner;
        if (other) out.push_back({acl, "SET ROLE " + quoted(c, g.grantor, true)});
        out.push_back({acl, "GRANT " + g.privilege + " ON DATABASE " + db + " TO " +
                                (g.grantee.isEmpty() ? QByteArray("PUBLIC") : quoted(c, g.grantee, true)) +
                                (g.grantable ? " WITH GRANT OPTION" : "")});
        if (other) out.push_back({acl, "RESET ROLE"});
    }
    return out;
}

QString currentUser(PGconn* c)
{
    Result r(PQexec(c, "SELECT current_user"), &PQclear);
    return PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) == 1
               ? QString::fromUtf8(PQgetvalue(r.get(), 0, 0))
               : QString();
}

bool fail(QString* error, const QString& words)
{
    if (error) *error = words;
    return false;
}

}  // namespace

bool carry(PGconn* c, const QString& from, const QString& to, bool tryOnly, QString* error)
{
    const QByteArray source = from.toUtf8(), target = to.toUtf8();
    const QString where = "database server: set-up of " + from + " for " + to;
    const auto lost = [&](const QString& engine) { return fail(error, failureWords(where, Failure::Lost, engine)); };
    Found f;
    if (!read(c, source, &f)) {
        if (PQstatus(c) != CONNECTION_OK) return lost(QString::fromUtf8(PQerrorMessage(c)));
        return fail(error, failureWords(where, Failure::Error, QString::fromUtf8(PQerrorMessage(c)).trimmed()));
    }
    const QString user = currentUser(c);  // asked while the transaction still answers
    const auto refused = [&](const QString& what, const QString& engine) {
        Log::write(where + " (" + what + "): " + engine);
        return fail(
            error, QStringLiteral("数据库服务器的管理员为 %1 设定的%2不能照样设给替换它的新数据库：本系统连接服务器所用"
                                  "的用户 %3 无权这样设定。请管理员给该用户这项权限，或者去掉这项设定后再试")
                       .arg(from, what, user));
    };
    // Who may give a database to another owner, as the server asks it.
    if (tryOnly) {
        const Result member = query(c, "SELECT pg_has_role($1, 'MEMBER')", f.owner);
        if (!member) return lost(QString::fromUtf8(PQerrorMessage(c)));
        if (field(member, 0, 0) != "t") return refused(ownerWords(f), "not a member of the owner");
    }
    for (const Step& s : steps(c, f, target, tryOnly)) {
        if (s.sql.isEmpty()) return refused(s.what, "a privilege of another kind");
        const Result r(PQexec(c, s.sql.constData()), &PQclear);
        if (PQresultStatus(r.get()) == PGRES_COMMAND_OK) continue;
        const QString engine = QString::fromUtf8(PQresultErrorMessage(r.get())).trimmed();
        if (PQstatus(c) != CONNECTION_OK) return lost(engine);
        return refused(s.what, engine);
    }
    if (tryOnly) return true;
    Found carried;
    if (!read(c, target, &carried)) return lost(QString::fromUtf8(PQerrorMessage(c)));
    const QStringList differences = f.differences(carried);
    if (differences.isEmpty()) return true;
    Log::write(where + ": not the same afterwards: " + differences.join(", "));
    return fail(error, QStringLiteral(
                           "数据库服务器的管理员为 %1 设定的所有者、访问权限、注释和参数没能照样设给替换它的新数据库，"
                           "详情已记入日志 %2")
                           .arg(from, Log::path()));
}

}  // namespace DbEngine::Server::SetUp
