#include "support/heldbyanother.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "core/db.h"
#include "support/fixture.h"
#include "support/othersession.h"

namespace TestSupport {
namespace {
QString fileOf(const QString& connStr)
{
    return connStr.mid(connStr.indexOf(QLatin1Char('=')) + 1);
}
}  // namespace

HeldByAnother::HeldByAnother(const QStringList& tables)
{
    const QString connStr = ConnStr_Main();
    if (onServer()) {
        m_session = std::make_unique<OtherSession>(connStr, QStringLiteral("psql"));
        m_held = m_session->connected() &&
                 m_session->run("BEGIN; LOCK TABLE " + tables.join(QStringLiteral(", ")) + " IN ACCESS EXCLUSIVE MODE");
        return;
    }
    const QString path = fileOf(connStr);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    m_file = db;
    const QByteArray key = "x'" + DbKey::rawKeyHexFor(path) + "'";
    sqlite3_key(db, key.constData(), int(key.size()));
    // The lock is taken by the first write and kept past its end: the mode keeps it.
    m_held = sqlite3_exec(db,
                          "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE held_by_another (k); "
                          "COMMIT; BEGIN EXCLUSIVE; DROP TABLE held_by_another",
                          nullptr, nullptr, nullptr) == SQLITE_OK;
}

HeldByAnother::~HeldByAnother()
{
    release();
}

void HeldByAnother::release()
{
    if (m_session) m_session->end();
    m_session.reset();
    if (auto* db = static_cast<sqlite3*>(m_file)) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    m_file = nullptr;
    m_held = false;
}
}  // namespace TestSupport
