#pragma once
// The business database opened straight through the engine API, as the benchmarks' yardstick: the same file and
// key the program uses, statements prepared once and reset for each use.
#define SQLITE_HAS_CODEC 1  // declares sqlite3_key
#include <sqlcipher/sqlite3.h>

#include <QElapsedTimer>
#include <cstdio>
#include <map>
#include <string>

#include "core/db.h"
#include "platform/apppaths.h"
#include "posting/document.h"

namespace BenchKit {
// A new document saved through the posting library, from the begin of its transaction to the commit, on a
// connection opened as a form opens it; -1 when it fails.
inline double librarySaveMs(const DocKind& k, Document& d)
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    QElapsedTimer t;
    t.start();
    if (!c || !c->begin()) return -1;
    const PostResult r = saveDocument(*c, k, d, SaveMode::Add);
    if (!r.ok() || !c->commit()) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(r.message));
        return -1;
    }
    return double(t.nsecsElapsed()) / 1e6;
}

class EngineDb {
public:
    EngineDb()
    {
        const QByteArray path = AppPaths::dataFile("Quillondb_bzb.mdb").toUtf8();
        const QByteArray key = "x'" + DbKey::rawKeyHex() + "'";
        sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_key(m_db, key.constData(), int(key.size()));
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~EngineDb()
    {
        for (auto& s : m_st) sqlite3_finalize(s.second);
        sqlite3_close(m_db);
    }
    EngineDb(const EngineDb&) = delete;
    EngineDb& operator=(const EngineDb&) = delete;

    sqlite3* db() const { return m_db; }
    // The statement of this text, prepared on first use, reset and without bindings.
    sqlite3_stmt* prepared(const char* sql)
    {
        sqlite3_stmt*& s = m_st[sql];
        if (!s) sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return s;
    }
    // Before a commit: no statement keeps its snapshot past it.
    void resetAll()
    {
        for (auto& p : m_st) sqlite3_reset(p.second);
    }

private:
    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_st;
};
}  // namespace BenchKit
