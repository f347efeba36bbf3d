#pragma once
// The business database reached straight through the engine's own API, as the yardstick the benchmarks hold a save
// through the posting library against: SQLCipher's C API on the embedded engine (the file opened with its raw key),
// libpq on the server (the same database, the statement text the data layer's dialect gives). Statements are
// prepared once and values bound by type; the engine is the one the tests run on (JXC_TEST_ENGINE=postgresql under
// tools/pgserver.sh for the server).
#define SQLITE_HAS_CODEC 1  // declares sqlite3_key
#include <libpq-fe.h>
#include <sqlcipher/sqlite3.h>

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "benchkit.h"
#include "core/db.h"
#include "core/dbdialect.h"
#include "core/dbengine.h"
#include "platform/apppaths.h"
#include "posting/steps.h"

namespace BenchKit {

// A save through the library, from the begin of its transaction to the commit, on a connection opened as a form
// opens it and locking as a form's save locks; -1 when it fails.
inline double librarySaveMs(const std::function<PostResult(Connection&)>& save)
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    const Timer t;
    if (!c || !c->begin(Connection::Isolation::Rows)) return -1;
    const PostResult r = save(*c);
    if (!r.ok() || !c->commit()) {
        std::fprintf(stderr, "save failed: %s %s\n", qPrintable(r.message), qPrintable(c->lastError()));
        return -1;
    }
    return t.ms();
}

class RawEngine {
public:
    explicit RawEngine(Connection::Reads reads = Connection::Reads::Small)
    {
        if (onServer()) {
            // As the program connects, so that a statement run bare is planned as the program's is.
            m_pg = PQconnectdb(DbEngine::Server::conninfo(Db::nameOf(ConnStr_Main())).constData());
            if (PQstatus(m_pg) != CONNECTION_OK) std::fprintf(stderr, "raw connect: %s\n", PQerrorMessage(m_pg));
            return;
        }
        const QByteArray path = AppPaths::dataFile("Quillondb_bzb.mdb").toUtf8();
        const QByteArray key = "x'" + DbKey::rawKeyHex() + "'";
        sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_key(m_db, key.constData(), int(key.size()));
        sqlite3_busy_timeout(m_db, 5000);
        // As the program opens its files, so that a statement run bare reads as the program's does.
        DbEngine::Embedded::tune(m_db, reads);
    }
    ~RawEngine()
    {
        clearResult();
        for (auto& s : m_st) sqlite3_finalize(s.second);
        if (m_db) sqlite3_close(m_db);
        if (m_pg) PQfinish(m_pg);
    }
    RawEngine(const RawEngine&) = delete;
    RawEngine& operator=(const RawEngine&) = delete;

    // A save's transaction, with the lock the library's row-locking saves take on the server.
    bool begin()
    {
        return m_pg ? command("BEGIN") && run("SELECT pg_advisory_xact_lock_shared(7891243)")
                    : sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    bool commit()
    {
        clearResult();
        if (m_pg) return command("COMMIT");
        for (auto& p : m_st) sqlite3_reset(p.second);  // no statement keeps its snapshot past the commit
        return sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    void rollback()
    {
        clearResult();
        if (m_pg)
            command("ROLLBACK");
        else
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    QString error() const { return QString::fromUtf8(m_pg ? PQerrorMessage(m_pg) : sqlite3_errmsg(m_db)); }

    // Runs a statement; for a query, its rows are read with next() and the column getters.
    template <typename... A>
    bool run(const std::string& sql, const A&... values)
    {
        std::vector<std::string> texts;
        (texts.push_back(text(values)), ...);
        if (m_pg) return pgRun(sql, texts, false);
        sqlite3_stmt* s = prepared(sql);
        int i = 0;
        (bind(s, ++i, values), ...);
        m_row = s;
        m_stepped = false;
        const int rc = sqlite3_step(s);
        m_pending = rc == SQLITE_ROW;
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }
    // A statement whose values come as a list (a report's own statement and parameters): texts and integers.
    bool runList(const std::string& sql, const QVariantList& values)
    {
        std::vector<std::string> texts;
        for (const QVariant& v : values) texts.push_back(v.toString().toStdString());
        if (m_pg) return pgRun(sql, texts, false);
        sqlite3_stmt* s = prepared(sql);
        for (int i = 0; i < values.size(); ++i) {
            if (values[i].typeId() == QMetaType::QString)
                bind(s, i + 1, values[i].toString());
            else
                bind(s, i + 1, values[i].toLongLong());
        }
        m_row = s;
        m_stepped = false;
        const int rc = sqlite3_step(s);
        m_pending = rc == SQLITE_ROW;
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }
    int columns() const { return m_pg ? PQnfields(m_res) : sqlite3_column_count(m_row); }
    // An INSERT: the new row's key, 0 when it failed.
    template <typename... A>
    qint64 insert(const std::string& sql, const A&... values)
    {
        if (!m_pg) return run(sql, values...) ? sqlite3_last_insert_rowid(m_db) : 0;
        std::vector<std::string> texts;
        (texts.push_back(text(values)), ...);
        return pgRun(sql, texts, true) && PQntuples(m_res) == 1 ? std::stoll(PQgetvalue(m_res, 0, 0)) : 0;
    }
    // An update that makes its row when there is none.
    template <typename... A, typename... B>
    bool upsert(const std::string& update, std::tuple<A...> u, const std::string& insertSql, std::tuple<B...> i)
    {
        if (!std::apply([&](const auto&... v) { return run(update, v...); }, u)) return false;
        return changes() > 0 || std::apply([&](const auto&... v) { return insert(insertSql, v...) != 0; }, i);
    }
    // The rows a save posts to, locked by id as the library locks them (the embedded engine's write lock covers
    // them already).
    bool lockRows(const char* table, std::vector<qint64> ids)
    {
        if (!m_pg || ids.empty()) return true;
        std::string list;
        for (qint64 id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
        return run(
            std::string("SELECT 1 FROM ") + table + " WHERE id = ANY(CAST(? AS bigint[])) ORDER BY id FOR UPDATE",
            QString::fromStdString('{' + list + '}'));
    }
    bool lockKey(const QString& key) { return !m_pg || run("SELECT pg_advisory_xact_lock(hashtext(?))", key); }

    // The next row of the last query.
    bool next()
    {
        if (m_pg) return m_res && ++m_at < PQntuples(m_res);
        if (!m_row) return false;
        if (!m_stepped) {
            m_stepped = true;
            return m_pending;
        }
        return sqlite3_step(m_row) == SQLITE_ROW;
    }
    double num(int i) const { return m_pg ? std::atof(PQgetvalue(m_res, m_at, i)) : sqlite3_column_double(m_row, i); }
    qint64 integer(int i) const
    {
        return m_pg ? std::atoll(PQgetvalue(m_res, m_at, i)) : sqlite3_column_int64(m_row, i);
    }
    QString str(int i) const
    {
        return QString::fromUtf8(m_pg ? PQgetvalue(m_res, m_at, i)
                                      : reinterpret_cast<const char*>(sqlite3_column_text(m_row, i)));
    }
    int changes() const { return m_pg ? std::atoi(PQcmdTuples(m_res)) : sqlite3_changes(m_db); }

private:
    static std::string text(qint64 v) { return std::to_string(v); }
    static std::string text(int v) { return std::to_string(v); }
    static std::string text(double v) { return QString::number(v, 'g', 17).toStdString(); }
    static std::string text(const QString& v) { return v.toStdString(); }
    void bind(sqlite3_stmt* s, int i, qint64 v) { sqlite3_bind_int64(s, i, v); }
    void bind(sqlite3_stmt* s, int i, int v) { sqlite3_bind_int64(s, i, v); }
    void bind(sqlite3_stmt* s, int i, double v) { sqlite3_bind_double(s, i, v); }
    void bind(sqlite3_stmt* s, int i, const QString& v)
    {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    sqlite3_stmt* prepared(const std::string& sql)
    {
        sqlite3_stmt*& s = m_st[sql];
        if (!s && sqlite3_prepare_v2(m_db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            // A bare statement the engine refuses measures nothing: said, and the benchmark fails.
            std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(m_db));
            std::exit(1);
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return s;
    }
    bool command(const char* sql)
    {
        clearResult();
        m_res = PQexec(m_pg, sql);
        return PQresultStatus(m_res) == PGRES_COMMAND_OK;
    }
    // The statement prepared once under a name of its own, in the server's dialect as the data layer writes it.
    bool pgRun(const std::string& sql, const std::vector<std::string>& values, bool returningId)
    {
        clearResult();
        const std::string key = returningId ? sql + " RETURNING id" : sql;
        auto it = m_pgNames.find(key);
        if (it == m_pgNames.end()) {
            const std::string name = "raw" + std::to_string(m_pgNames.size());
            std::string server = DbDialect::toServer(QString::fromStdString(sql)).sql.toStdString();
            if (returningId) server += " RETURNING id";
            PGresult* p = PQprepare(m_pg, name.c_str(), server.c_str(), 0, nullptr);
            const bool ok = PQresultStatus(p) == PGRES_COMMAND_OK;
            if (!ok) std::fprintf(stderr, "raw prepare: %s\n%s\n", PQresultErrorMessage(p), server.c_str());
            PQclear(p);
            if (!ok) return false;
            it = m_pgNames.emplace(key, name).first;
        }
        std::vector<const char*> params;
        for (const std::string& v : values) params.push_back(v.c_str());
        m_res = PQexecPrepared(m_pg, it->second.c_str(), int(params.size()), params.data(), nullptr, nullptr, 0);
        m_at = -1;
        const ExecStatusType s = PQresultStatus(m_res);
        return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
    }
    void clearResult()
    {
        if (m_res) PQclear(m_res);
        m_res = nullptr;
        m_row = nullptr;
    }

    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_st;
    sqlite3_stmt* m_row = nullptr;  // the statement last run
    bool m_stepped = false, m_pending = false;
    PGconn* m_pg = nullptr;
    std::map<std::string, std::string> m_pgNames;
    PGresult* m_res = nullptr;
    int m_at = -1;
};
}  // namespace BenchKit
