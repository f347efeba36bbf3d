#include "support/serversetup.h"

#include <gtest/gtest.h>

#include "core/db.h"
#include "platform/apppaths.h"
#include "support/fixture.h"

namespace TestSupport {
namespace {
// The program connects as `user` while it lives.
class AsUser {
public:
    explicit AsUser(const QString& user) : m_was(Settings::value("Database/User").toString())
    {
        Connection::closeIdle();
        Settings::setValue("Database/User", user);
    }
    ~AsUser()
    {
        Connection::closeIdle();
        Settings::setValue("Database/User", m_was);
    }

private:
    QString m_was;
};

bool run(const QString& connStr, const QString& sql)
{
    ConnectionPtr c = Connection::open(connStr);
    const bool ok = c && c->exec(sql);
    EXPECT_TRUE(ok) << sql.toStdString() << ": " << (c ? c->lastError().toStdString() : "no connection");
    return ok;
}
}  // namespace

ServerSetUp::ServerSetUp(Rights rights)
    : m_prefix(Settings::value("Database/Prefix").toString()), m_user(Settings::value("Database/User").toString())
{
    ConnectionPtr c = Connection::open(QStringLiteral("Database=postgres"));
    const QString tests = c ? c->scalar("SELECT current_user").toString() : QString();
    c.reset();
    EXPECT_FALSE(tests.isEmpty());
    asTests("CREATE ROLE " + SqlIdent(owner()) + " NOLOGIN");
    asTests("CREATE ROLE " + SqlIdent(clerk()) + " LOGIN");
    asTests("CREATE ROLE " + SqlIdent(outsider()) + " LOGIN");
    asTests("CREATE ROLE " + SqlIdent(program()) + " LOGIN CREATEDB" + (rights.createRole ? " CREATEROLE" : "") +
            (rights.superuser ? " SUPERUSER" : "") + " IN ROLE " + SqlIdent(tests) +
            (rights.ownersMember ? ", " + SqlIdent(owner()) : QString()));
    Connection::closeIdle();
    Settings::setValue("Database/User", program());
}

ServerSetUp::~ServerSetUp()
{
    Connection::closeIdle();
    Settings::setValue("Database/User", m_user);
    QStringList others{clerk(), outsider()};
    if (m_chained) others << link(1) << link(2) << link(3) << link(4);
    const QString roles = QStringList{SqlIdent(program()), SqlIdent(owner())}.join(", ");
    QString all = roles;
    for (const QString& role : others) all += ", " + SqlIdent(role);
    // What each database of the data folder holds of the roles goes back to the tests' own user, then the roles go.
    for (const QString& name : serverDatabasesOf(m_prefix)) {
        const QString db = "Database=" + name;
        // A grant is taken back only by its grantor, and the owner's with its options take their chains along.
        if (m_chained && of(db).contains(link(3))) {
            const QString on = " ON DATABASE " + SqlIdent(name), l4 = SqlIdent(link(4));
            asTests("GRANT CONNECT" + on + " TO " + l4 + " WITH GRANT OPTION; SET ROLE " + l4 + "; REVOKE CONNECT" +
                    on + " FROM " + SqlIdent(link(3)) + "; RESET ROLE; REVOKE CONNECT" + on + " FROM " +
                    SqlIdent(link(1)) + ", " + l4 + " CASCADE");
        }
        run(db, "REASSIGN OWNED BY " + roles + " TO CURRENT_USER");
        run(db, "DROP OWNED BY " + all);
        const QString quoted = SqlIdent(name);
        if (m_set.contains(name))
            asTests("GRANT CONNECT, TEMPORARY ON DATABASE " + quoted + " TO PUBLIC; COMMENT ON DATABASE " + quoted +
                    " IS NULL; ALTER DATABASE " + quoted + " RESET ALL");
    }
    for (const QString& role : QStringList{program(), owner()} + others) asTests("DROP ROLE " + SqlIdent(role));
    Connection::closeIdle();
}

void ServerSetUp::set(const QString& connStr)
{
    const QString name = Db::nameOf(connStr), db = SqlIdent(name);
    m_set << name;
    asTests("REVOKE CONNECT, TEMPORARY ON DATABASE " + db + " FROM PUBLIC");
    asTests("ALTER DATABASE " + db + " OWNER TO " + SqlIdent(owner()));
    asTests("GRANT CONNECT ON DATABASE " + db + " TO " + SqlIdent(clerk()) + ", " + SqlIdent(program()));
    comment(connStr, "店铺的账套：只许本店的用户连接");
    asTests("ALTER DATABASE " + db + " SET work_mem = '8MB'");
    asTests("ALTER ROLE " + SqlIdent(clerk()) + " IN DATABASE " + db + " SET search_path = \"$user\", public, " +
            "\"Shop, \"\"own\"\"\"");
}

void ServerSetUp::chain(const QString& connStr)
{
    const QString name = Db::nameOf(connStr), on = " ON DATABASE " + SqlIdent(name);
    const auto l = [&](int i) { return SqlIdent(link(i)); };
    const auto as = [&](int i, const QString& sql) { return "SET ROLE " + l(i) + "; " + sql + "; RESET ROLE"; };
    if (!m_chained) {
        m_chained = true;
        asTests("CREATE ROLE " + l(1) + " NOLOGIN; CREATE ROLE " + l(2) + " NOLOGIN; CREATE ROLE " + l(3) +
                " LOGIN; CREATE ROLE " + l(4) + " NOLOGIN IN ROLE " + SqlIdent(owner()) + "; GRANT " + l(1) + ", " +
                l(2) + ", " + l(4) + " TO " + SqlIdent(program()));
    }
    asTests("GRANT CONNECT" + on + " TO " + l(1) + ", " + l(2) + ", " + l(4) + " WITH GRANT OPTION");
    asTests(as(2, "GRANT CONNECT" + on + " TO " + l(3)));
    asTests(as(4, "GRANT CONNECT" + on + " TO " + l(3)));
    asTests(as(1, "GRANT CONNECT" + on + " TO " + l(2) + " WITH GRANT OPTION"));
    asTests("REVOKE CONNECT" + on + " FROM " + l(2) + ", " + l(4));
    ConnectionPtr c = Connection::open(QStringLiteral("Database=postgres"));
    const QString acl = c ? c->scalar("SELECT datacl::text FROM pg_database WHERE datname = ?", {name}).toString() : "";
    const qsizetype given = acl.indexOf(link(3) + "=c/" + link(2)), held = acl.indexOf(link(2) + "=c*/" + link(1));
    EXPECT_TRUE(given >= 0 && held > given) << acl.toStdString();
}

void ServerSetUp::strandChain()
{
    asTests("REVOKE " + SqlIdent(owner()) + " FROM " + SqlIdent(link(4)));
}

QString ServerSetUp::of(const QString& connStr)
{
    ConnectionPtr c = Connection::open(QStringLiteral("Database=postgres"));
    if (!c) return {};
    const QVariantList name{Db::nameOf(connStr)};
    QStringList out;
    for (const char* sql :
         {"SELECT pg_get_userbyid(datdba) || ' ' || coalesce(shobj_description(oid, 'pg_database'), '-') "
          "FROM pg_database WHERE datname = ?",
          "SELECT CASE WHEN datacl IS NULL THEN 'default' ELSE array_to_string(ARRAY(SELECT a::text FROM "
          "unnest(datacl) a ORDER BY 1), ' ') END "
          "FROM pg_database WHERE datname = ?",
          "SELECT string_agg(s, '; ' ORDER BY s) FROM (SELECT coalesce(pg_get_userbyid(NULLIF(r.setrole, 0)), '*') || "
          "' ' || array_to_string(r.setconfig, ' ') AS s FROM pg_db_role_setting r JOIN pg_database d "
          "ON d.oid = r.setdatabase WHERE d.datname = ?) t"}) {
        RecordsetPtr rs = c->query(sql, name);
        if (!rs || rs->eof()) return {};
        out << rs->str(0);
    }
    return out.join('\n');
}

bool ServerSetUp::connects(const QString& role, const QString& connStr)
{
    const AsUser as(role);
    ConnectionPtr c = Connection::open(connStr);
    return c && c->scalar("SELECT 1").toInt() == 1;
}

bool ServerSetUp::comment(const QString& connStr, const QString& text)
{
    // Run from a block, so that the data layer takes its "IS" for no comparison.
    QString statement =
        "COMMENT ON DATABASE " + SqlIdent(Db::nameOf(connStr)) + " IS '" + QString(text).replace('\'', "''") + '\'';
    return asTests("DO $$BEGIN EXECUTE '" + statement.replace('\'', "''") + "'; END$$");
}

bool ServerSetUp::asTests(const QString& sql)
{
    const AsUser as(m_user);
    return run(QStringLiteral("Database=postgres"), sql);
}
}  // namespace TestSupport
