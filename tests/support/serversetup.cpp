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
            " IN ROLE " + SqlIdent(tests) + (rights.ownersMember ? ", " + SqlIdent(owner()) : QString()));
    Connection::closeIdle();
    Settings::setValue("Database/User", program());
}

ServerSetUp::~ServerSetUp()
{
    Connection::closeIdle();
    Settings::setValue("Database/User", m_user);
    const QString roles = QStringList{SqlIdent(program()), SqlIdent(owner())}.join(", ");
    const QString all = QStringList{roles, SqlIdent(clerk()), SqlIdent(outsider())}.join(", ");
    // What each database of the data folder holds of the roles goes back to the tests' own user, then the roles go.
    for (const QString& name : serverDatabasesOf(m_prefix)) {
        const QString db = "Database=" + name;
        run(db, "REASSIGN OWNED BY " + roles + " TO CURRENT_USER");
        run(db, "DROP OWNED BY " + all);
        const QString quoted = SqlIdent(name);
        if (m_set.contains(name))
            asTests("GRANT CONNECT, TEMPORARY ON DATABASE " + quoted + " TO PUBLIC; COMMENT ON DATABASE " + quoted +
                    " IS NULL; ALTER DATABASE " + quoted + " RESET ALL");
    }
    for (const QString& role : {program(), owner(), clerk(), outsider()}) asTests("DROP ROLE " + SqlIdent(role));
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
