#include "support/othersession.h"

#include <libpq-fe.h>

#include "core/db.h"

namespace TestSupport {
namespace {
QString quoted(QString value)
{
    return '\'' + value.replace('\\', "\\\\").replace('\'', "\\'") + '\'';
}
}  // namespace

OtherSession::OtherSession(const QString& connStr, const QString& application, const QString& user)
{
    const QByteArray info = ("dbname=" + quoted(Db::nameOf(connStr)) + " application_name=" + quoted(application) +
                             (user.isEmpty() ? QString() : " user=" + quoted(user)))
                                .toUtf8();
    PGconn* c = PQconnectdb(info.constData());
    if (PQstatus(c) != CONNECTION_OK) {
        PQfinish(c);
        c = nullptr;
    }
    m_conn = c;
}

OtherSession::~OtherSession()
{
    end();
}

bool OtherSession::connected() const
{
    return m_conn != nullptr;
}

bool OtherSession::run(const QString& sql)
{
    PGresult* r = PQexec(static_cast<PGconn*>(m_conn.load()), sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    return ok;
}

void OtherSession::end()
{
    if (void* c = m_conn.exchange(nullptr)) PQfinish(static_cast<PGconn*>(c));
}
}  // namespace TestSupport
