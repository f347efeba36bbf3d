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

HeldByAnother::HeldByAnother(const QStringList& tables, Against against)
{
    const QString connStr = ConnStr_Main();
    if (onServer()) {
        m_session = std::make_unique<OtherSession>(connStr, QStringLiteral("psql"));
        QString sql = QStringLiteral("BEGIN");
        if (against == Against::Readers)
            sql += "; LOCK TABLE " + tables.join(QStringLiteral(", ")) + " IN ACCESS EXCLUSIVE MODE";
        else
            for (const QString& t : tables) sql += "; SELECT 1 FROM " + t + " FOR UPDATE";
        m_held = m_session->connected() && m_session->run(sql);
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
    // The lock is taken by the first write and kept past its end: the mode keeps it. Against writers, the journal's
    // write lock alone, as a save left open holds it.
    const char* hold = against == Against::Readers
                           ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE held_by_another (k); "
                             "COMMIT; BEGIN EXCLUSIVE; DROP TABLE held_by_another"
                           : "BEGIN IMMEDIATE";
    m_held = sqlite3_exec(db, hold, nullptr, nullptr, nullptr) == SQLITE_OK;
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

bool HeldByAnother::write(const QString& sql)
{
    if (m_session) return m_session->run(sql);
    auto* db = static_cast<sqlite3*>(m_file);
    return db && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool HeldByAnother::commit()
{
    const bool committed = m_held && write(QStringLiteral("COMMIT"));
    release();
    return committed;
}

int lockWaits(qsizetype from)
{
    int waits = 0;
    for (const QString& line : logText().mid(from).split('\n'))
        if ((line.contains("database open failed") && line.contains("数据库被锁定")) ||
            (line.contains("sql failed:") && (line.contains("database is locked") || line.contains("lock timeout"))))
            ++waits;
    return waits;
}
}  // namespace TestSupport
