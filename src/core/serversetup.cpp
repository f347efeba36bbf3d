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

// A question of one row and one truth value; `asked`: it was answered.
bool yes(PGconn* c, const char* sql, const QByteArray& param, bool* asked)
{
    const Result r = query(c, sql, param);
    *asked = r && PQntuples(r.get()) == 1;
    return *asked && field(r, 0, 0) == "t";
}

// A name as a statement of the refusal's words writes it: quoted as an identifier only where it must be.
QString identifier(PGconn* c, const QByteArray& name)
{
    const Result r = query(c, "SELECT quote_ident($1)", name);
    return QString::fromUtf8(r && PQntuples(r.get()) == 1 ? field(r, 0, 0) : quoted(c, name, true));
}

// A name among the words, set apart by spaces from the Chinese around it.
QString named(const QString& words, const QByteArray& name)
{
    return words + ' ' + QString::fromUtf8(name) + ' ';
}

QString ownerWords(const Found& f)
{
    return named(QStringLiteral("所有者"), f.owner);
}

// The program's role, as the words of a refusal name it, and whether it may set other roles' settings.
struct Role {
    QString name, identifier;
    bool createRole = false;
};

Role programsRole(PGconn* c)
{
    Result r(PQexec(c,
                    "SELECT current_user, quote_ident(current_user), rolcreaterole FROM pg_roles "
                    "WHERE rolname = current_user"),
             &PQclear);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) != 1) return {};
    return {QString::fromUtf8(field(r, 0, 0)), QString::fromUtf8(field(r, 0, 1)), field(r, 0, 2) == "t"};
}

// Why a step is refused where the program's role may not take it; `rights`, where known, are the statements that give
// it what it lacks.
QString lacking(const Role& program, const QStringList& rights = {})
{
    const QString give = rights.isEmpty()
                             ? QStringLiteral("请管理员给该用户这项权限")
                             : QStringLiteral("请管理员执行 %1 给该用户%2")
                                   .arg(rights.join(QStringLiteral("、")),
                                        rights.size() > 1 ? QStringLiteral("这些权限") : QStringLiteral("这项权限"));
    return QStringLiteral("本系统连接服务器所用的用户 %1 无权这样设定。%2，或者去掉这项设定后再试")
        .arg(program.name, give);
}
QString memberOf(PGconn* c, const Role& program, const QByteArray& role)
{
    return QStringLiteral("GRANT %1 TO %2").arg(identifier(c, role), program.identifier);
}

// A statement of the carrying, what it sets, and why it is refused where the server answers `state` (the program's
// role lacks a right); any other failure is said as the server's cause.
struct Step {
    QString what;
    QByteArray sql;
    QString refused;
    QByteArray state = "42501";
};

// The privileges, each grant as its grantor. The server records a grant as its grantor's only while the grantor
// holds the option itself; otherwise it refuses it or records it as another's. So a grantor that holds the option
// otherwise in the set-up (from a grant listed after its own, through a role it is a member of, in a cycle) is lent
// it by the owner, and given it back once every grant is given: the server refuses that where the set-up's grants
// by it rest on no option.
void privileges(PGconn* c, const Found& f, const QByteArray& from, const QByteArray& db, const Role& program,
                std::vector<Step>* out)
{
    const QString acl = QStringLiteral("访问权限"), refused = lacking(program);
    for (const Grant& g : f.grants)
        if (g.privilege != "CREATE" && g.privilege != "TEMPORARY" && g.privilege != "CONNECT") {
            out->push_back(
                {acl,
                 {},
                 QStringLiteral("本系统不会设定 %1 权限，请去掉这项设定后再试").arg(QString::fromUtf8(g.privilege))});
            return;
        }
    const auto fromOwner = [&](const QByteArray& role, const QByteArray& privilege, bool option) {
        return std::any_of(f.grants.begin(), f.grants.end(), [&](const Grant& g) {
            return g.grantor == f.owner && g.grantee == role && g.privilege == privilege && (g.grantable || !option);
        });
    };
    std::vector<Grant> lent;
    for (const Grant& g : f.grants) {
        const bool already = std::any_of(lent.begin(), lent.end(), [&](const Grant& l) {
            return l.grantee == g.grantor && l.privilege == g.privilege;
        });
        if (g.grantor != f.owner && !already && !fromOwner(g.grantor, g.privilege, true))
            lent.push_back({f.owner, g.grantor, g.privilege, true});
    }
    const auto as = [&](const QByteArray& role) {
        out->push_back({acl, "SET ROLE " + quoted(c, role, true), lacking(program, {memberOf(c, program, role)})});
    };
    const auto grant = [&](const Grant& g) {
        out->push_back({acl,
                        "GRANT " + g.privilege + " ON DATABASE " + db + " TO " +
                            (g.grantee.isEmpty() ? QByteArray("PUBLIC") : quoted(c, g.grantee, true)) +
                            (g.grantable ? " WITH GRANT OPTION" : ""),
                        refused});
    };
    // The owner's as the owner: as the program's role, the server may record them as a role it is a member of that
    // holds the option.
    const QByteArray owner = quoted(c, f.owner, true);
    as(f.owner);
    out->push_back({acl, "REVOKE ALL ON DATABASE " + db + " FROM PUBLIC", refused});
    out->push_back({acl, "REVOKE ALL ON DATABASE " + db + " FROM " + owner, refused});
    for (const Grant& g : f.grants)
        if (g.grantor == f.owner) grant(g);
    for (const Grant& g : lent) grant(g);
    for (const Grant& g : f.grants)
        if (g.grantor != f.owner) {
            as(g.grantor);
            grant(g);
        }
    as(f.owner);
    for (const Grant& g : lent) {
        const QString name = QString::fromUtf8(g.grantee), privilege = QString::fromUtf8(g.privilege);
        out->push_back(
            {acl,
             "REVOKE " + (fromOwner(g.grantee, g.privilege, false) ? "GRANT OPTION FOR " : QByteArray()) + g.privilege +
                 " ON DATABASE " + db + " FROM " + quoted(c, g.grantee, true),
             QStringLiteral(
                 "用户 %1 授出的 %2 权限没有了依据：%1 已经没有转授这项权限的权利（WITH GRANT OPTION）。请管理员执行 "
                 "GRANT %2 ON DATABASE %3 TO %4 WITH GRANT OPTION 恢复这项权利，或者收回 %1 "
                 "授出的这项权限后再试")
                 .arg(name, privilege, identifier(c, from), identifier(c, g.grantee)),
             "2BP01"});  // dependent privileges exist
    }
    out->push_back({acl, "RESET ROLE", refused});
}

std::vector<Step> steps(PGconn* c, const Found& f, const QByteArray& from, const QByteArray& to, bool tryOnly,
                        const Role& program)
{
    const QByteArray db = quoted(c, to, true);
    std::vector<Step> out;
    if (f.commented)
        out.push_back({QStringLiteral("注释"), "COMMENT ON DATABASE " + db + " IS " + quoted(c, f.comment, false),
                       lacking(program)});
    for (const Setting& s : f.settings) {
        const QByteArray set = " SET " + quoted(c, s.name, true) + " TO " + valueOf(c, s);
        // A setting only a superuser may set is the program's role's to set with the right to set it.
        bool asked = false;
        QStringList rights;
        if (yes(c,
                "SELECT coalesce((SELECT context = 'superuser' AND NOT has_parameter_privilege(name, 'SET') "
                "FROM pg_settings WHERE name = lower($1)), false)",
                s.name, &asked))
            rights
                << QStringLiteral("GRANT SET ON PARAMETER %1 TO %2").arg(QString::fromUtf8(s.name), program.identifier);
        if (s.role.isEmpty()) {
            out.push_back(
                {named(QStringLiteral("参数"), s.name), "ALTER DATABASE " + db + set, lacking(program, rights)});
            continue;
        }
        // Another role's settings are the program's role's to set with CREATEROLE, a superuser's with neither.
        if (!program.createRole && !yes(c, "SELECT rolsuper FROM pg_roles WHERE rolname = $1", s.role, &asked) && asked)
            rights.prepend(QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(program.identifier));
        out.push_back({named(named(QStringLiteral("用户"), s.role) + QStringLiteral("的参数"), s.name),
                       "ALTER ROLE " + quoted(c, s.role, true) + " IN DATABASE " + db + set, lacking(program, rights)});
    }
    // The owner before the privileges: a database given to another owner has its owner's privileges renamed with it,
    // which would take those of the program's own role along.
    if (!tryOnly)
        out.push_back({ownerWords(f), "ALTER DATABASE " + db + " OWNER TO " + quoted(c, f.owner, true),
                       lacking(program, {memberOf(c, program, f.owner)})});
    if (!f.defaultAcl) privileges(c, f, from, db, program, &out);
    return out;
}

bool fail(QString* error, const QString& words)
{
    if (error) *error = words;
    return false;
}

bool runs(PGconn* c, const char* sql)
{
    const Result r(PQexec(c, sql), &PQclear);
    return PQresultStatus(r.get()) == PGRES_COMMAND_OK;
}

// The roles whose part the carrying takes: the owner, whom the database is given to and whose grants it gives, then
// the other grantors, each grant given as its own.
QByteArrayList takenAs(const Found& f)
{
    QByteArrayList grantors;
    if (!f.defaultAcl)
        for (const Grant& g : f.grants)
            if (g.grantor != f.owner && !grantors.contains(g.grantor)) grantors << g.grantor;
    std::sort(grantors.begin(), grantors.end());
    return QByteArrayList{f.owner} + grantors;
}

// The roles of the set-up that are gone since it was read, asked back before the steps (where the transaction failed
// with them); empty where none is, or the server could not be asked.
QStringList gone(PGconn* c, const Found& f)
{
    QByteArrayList roles{f.owner};
    for (const Grant& g : f.grants) roles << g.grantor << g.grantee;
    for (const Setting& s : f.settings) roles << s.role;
    QStringList out;
    if (!runs(c, "ROLLBACK TO SAVEPOINT jxc_set_up")) return out;
    for (const QByteArray& role : roles) {
        bool asked = false;
        const QString name = QString::fromUtf8(role);
        if (!role.isEmpty() && !out.contains(name) &&
            !yes(c, "SELECT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = $1)", role, &asked) && asked)
            out << name;
    }
    return out;
}

}  // namespace

bool carry(PGconn* c, const QString& from, const QString& to, bool tryOnly, QString* error)
{
    const QByteArray source = from.toUtf8(), target = to.toUtf8();
    const QString where = "database server: set-up of " + from + " for " + to;
    // A failure of the server's, said by its kind (a lost connection among them).
    const auto failed = [&](const QString& engine, Failure kind = Failure::Error) {
        return failureWords(where, PQstatus(c) != CONNECTION_OK ? Failure::Lost : kind, engine.trimmed());
    };
    const auto unasked = [&] { return fail(error, failed(QString::fromUtf8(PQerrorMessage(c)))); };
    Found f;
    if (!read(c, source, &f)) return unasked();
    const Role program = programsRole(c);  // asked, as the steps' words, while the transaction still answers
    const auto refusal = [&](const QString& what, const QString& why) {
        return fail(
            error,
            QStringLiteral("数据库服务器的管理员为 %1 设定的%2不能照样设给替换它的新数据库：%3").arg(from, what, why));
    };
    const auto refused = [&](const QString& what, const QString& engine, const QString& why) {
        Log::write(where + " (" + what.trimmed() + "): " + engine);
        return refusal(what, why);
    };
    // Every role whose part it takes needs the program's role to be its member, as the server asks it: all of those
    // it is not are named at once.
    QStringList grants, nonMembers;
    bool ownersMember = true;
    for (const QByteArray& role : takenAs(f)) {
        bool asked = false;
        const bool lacks = yes(c,
                               "SELECT coalesce((SELECT NOT pg_has_role(oid, 'MEMBER') FROM pg_roles "
                               "WHERE rolname = $1), false)",
                               role, &asked);
        if (!asked) return unasked();
        if (!lacks) continue;
        ownersMember = ownersMember && role != f.owner;
        grants << memberOf(c, program, role);
        nonMembers << QString::fromUtf8(role);
    }
    if (!grants.isEmpty()) {
        const QString acl = QStringLiteral("访问权限");
        return refused(
            ownersMember ? acl : ownerWords(f) + (grants.size() > 1 ? QStringLiteral("和") + acl : QString()),
            "not a member of " + nonMembers.join(", "), lacking(program, grants));
    }
    // Where a step fails for a role gone meanwhile, the steps are undone to ask after the roles.
    if (!runs(c, "SAVEPOINT jxc_set_up")) return unasked();
    for (const Step& s : steps(c, f, source, target, tryOnly, program)) {
        if (s.sql.isEmpty()) return refused(s.what, "a privilege of another kind", s.refused);
        QString locked;
        const Result r(execWatched(c, s.sql, &locked), &PQclear);
        if (PQresultStatus(r.get()) == PGRES_COMMAND_OK) continue;
        const QString engine = QString::fromUtf8(PQresultErrorMessage(r.get())).trimmed();
        const QByteArray state(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE));
        if (PQstatus(c) != CONNECTION_OK) return fail(error, failed(engine));
        if (state == s.state) return refused(s.what, engine, s.refused);
        const QStringList roles = state == "42704" ? gone(c, f) : QStringList();  // undefined_object
        if (!roles.isEmpty())
            return refused(s.what, engine,
                           QStringLiteral("用户 %1 已不存在，请再试").arg(roles.join(QStringLiteral("、"))));
        if (failureOf(state.constData()) == Failure::Busy && !locked.isEmpty()) return refused(s.what, engine, locked);
        return refusal(s.what, failed(s.what.trimmed() + ": " + engine, failureOf(state.constData())));
    }
    // Read back as the same: on the live database too, where a step that would set something else shows.
    Found carried;
    if (!read(c, target, &carried)) return unasked();
    const QStringList differences = f.differences(carried);
    if (differences.isEmpty()) return true;
    Log::write(where + ": not the same afterwards: " + differences.join(", "));
    return fail(error, QStringLiteral(
                           "数据库服务器的管理员为 %1 设定的所有者、访问权限、注释和参数没能照样设给替换它的新数据库，"
                           "详情已记入日志 %2")
                           .arg(from, Log::path()));
}

}  // namespace DbEngine::Server::SetUp
