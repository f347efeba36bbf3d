#pragma once
// The engine API straight, for the benchmarks that hold a save through the data layer against the same statements
// run directly: the working database opened with its raw key, statements prepared once and bound by type.
#define SQLITE_HAS_CODEC 1  // declares sqlite3_key
#include <sqlcipher/sqlite3.h>

#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "core/db.h"
#include "platform/apppaths.h"
#include "posting/steps.h"

// A save through the library, from the begin of the transaction to its commit, on a connection opened as a form
// opens it; -1 when it fails.
inline double librarySaveMs(const std::function<PostResult(Connection&)>& save)
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    QElapsedTimer t;
    t.start();
    if (!c || !c->begin()) return -1;
    const PostResult r = save(*c);
    if (!r.ok() || !c->commit()) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(r.message));
        return -1;
    }
    return double(t.nsecsElapsed()) / 1e6;
}

class RawEngine {
public:
    RawEngine()
    {
        const QByteArray path = AppPaths::dataFile("Quillondb_bzb.mdb").toUtf8();
        const QByteArray key = "x'" + DbKey::rawKeyHex() + "'";
        sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_key(m_db, key.constData(), int(key.size()));
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~RawEngine()
    {
        for (auto& s : m_st) sqlite3_finalize(s.second);
        sqlite3_close(m_db);
    }
    RawEngine(const RawEngine&) = delete;
    RawEngine& operator=(const RawEngine&) = delete;

protected:
    void bind(sqlite3_stmt* s, int i, qint64 v) { sqlite3_bind_int64(s, i, v); }
    void bind(sqlite3_stmt* s, int i, int v) { sqlite3_bind_int64(s, i, v); }
    void bind(sqlite3_stmt* s, int i, double v) { sqlite3_bind_double(s, i, v); }
    void bind(sqlite3_stmt* s, int i, const QString& v)
    {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    // The statement, prepared once, with these values bound.
    template <typename... A>
    sqlite3_stmt* st(const char* sql, const A&... values)
    {
        sqlite3_stmt*& s = m_st[sql];
        if (!s) sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        int i = 0;
        (bind(s, ++i, values), ...);
        return s;
    }
    template <typename... A>
    bool run(const char* sql, const A&... values)
    {
        return sqlite3_step(st(sql, values...)) == SQLITE_DONE;
    }
    // An update that makes its row when there is none.
    template <typename... A, typename... B>
    bool upsert(const char* update, std::tuple<A...> u, const char* insert, std::tuple<B...> i)
    {
        if (!std::apply([&](const auto&... v) { return run(update, v...); }, u)) return false;
        return sqlite3_changes(m_db) > 0 || std::apply([&](const auto&... v) { return run(insert, v...); }, i);
    }
    QString col(sqlite3_stmt* s, int i)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
    }
    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_st;
};
