// Speed of saving an income and expense voucher of 20 lines with its account posting through the posting library,
// against the same statements run directly through the engine API in one transaction.
#define SQLITE_HAS_CODEC 1  // declares sqlite3_key
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>

#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numbering.h"
#include "platform/apppaths.h"
#include "platform/clock.h"
#include "posting/cashvouchers.h"
#include "posting/document.h"
#include "support/fixture.h"

namespace {
const int kLines = 20;

struct Base {
    qint64 jbr = 0, bank = 0;
};

Base makeBase()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    Base b;
    c->exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0001', '张三')");
    b.jbr = c->lastInsertId();
    c->exec("INSERT INTO yhzhb (yhbh, yhmc, yhye) VALUES ('YH02', '工商银行', 1e6)");
    b.bank = c->lastInsertId();
    return b;
}

// A voucher as the form hands it over, numbered when the form opened.
OtherVoucher newVoucher(const Base& b)
{
    OtherVoucher v;
    v.djh = v.autodjh = "QTSZ-" + SwTimeDJH("qtszb", lc::dlrq);
    v.ywrq = lc::dlrq;
    v.jbrid = b.jbr;
    v.yhzhid = b.bank;
    v.zdr = "系统管理员";
    for (int i = 0; i < kLines; ++i) {
        const bool income = i % 3 == 0;
        v.lines.push_back({QString("项目%1").arg(i), income ? "收入" : "支出", income ? 100.0 + i : -(10.5 + i)});
        v.hjje += v.lines.back().je;
    }
    return v;
}

double librarySaveMs(OtherVoucher& v)
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    QElapsedTimer t;
    t.start();
    if (!c || !c->begin()) return -1;
    const PostResult r = CashVouchers::saveOther(*c, v, SaveMode::Add, lc::dlrq);
    if (!r.ok() || !c->commit()) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(r.message));
        return -1;
    }
    return double(t.nsecsElapsed()) / 1e6;
}

class Raw {
public:
    Raw()
    {
        const QByteArray path = AppPaths::dataFile("Quillondb_bzb.mdb").toUtf8();
        const QByteArray key = "x'" + DbKey::rawKeyHex() + "'";
        sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_key(m_db, key.constData(), int(key.size()));
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~Raw()
    {
        for (auto& s : m_st) sqlite3_finalize(s.second);
        sqlite3_close(m_db);
    }
    double saveMs(const OtherVoucher& v);

private:
    void bind(sqlite3_stmt* s, int i, qint64 x) { sqlite3_bind_int64(s, i, x); }
    void bind(sqlite3_stmt* s, int i, double x) { sqlite3_bind_double(s, i, x); }
    void bind(sqlite3_stmt* s, int i, const QString& x)
    {
        const QByteArray u = x.toUtf8();
        sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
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
    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_st;
};

double Raw::saveMs(const OtherVoucher& v)
{
    QElapsedTimer t;
    t.start();
    bool ok = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    const QString now = Clock::now().toString("yyyy-MM-dd HH:mm:ss"), day = v.ywrq.toString(Qt::ISODate);
    sqlite3_step(st("SELECT 1 FROM qtszb WHERE autodjh=? OR djh=? LIMIT 1", v.autodjh, v.autodjh));
    sqlite3_step(st("SELECT 1 FROM ygxxb WHERE id=?", v.jbrid));
    sqlite3_step(st("SELECT 1 FROM yhzhb WHERE id=?", v.yhzhid));
    sqlite3_step(st("SELECT 1 FROM qtszb WHERE djh=? AND id<>? LIMIT 1", v.djh, qint64(0)));
    ok = ok && run("INSERT INTO qtszb (djh, autodjh, dydjh, dyautodjh, ywrq, sjrq, jbrid, zdr, hjje, bz, yhzhid, sys) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                   v.djh, v.autodjh, QString(), QString(), day, now, v.jbrid, v.zdr, v.hjje, QString(), v.yhzhid);
    const qint64 id = sqlite3_last_insert_rowid(m_db);
    for (const OtherVoucherLine& l : v.lines)
        ok = ok && run("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (?, ?, ?, ?)", id, l.fymc, l.szlx, l.je);
    ok = ok && run("UPDATE yhzhb SET yhye=yhye+? WHERE id=?", v.hjje, v.yhzhid);
    for (auto& p : m_st) sqlite3_reset(p.second);
    ok = ok && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        std::fprintf(stderr, "raw save failed: %s\n", sqlite3_errmsg(m_db));
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return -1;
    }
    return double(t.nsecsElapsed()) / 1e6;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    TestSupport::makeDataFolder(dir.path());
    lc::dlrq = QDate(2026, 12, 16);
    lc::jews = 2;
    lc::xjzhid = 1;
    const Base b = makeBase();
    std::vector<double> lib, raw;
    {
        Raw engine;
        for (int i = 0; i < 300; ++i) {
            OtherVoucher v = newVoucher(b);
            const double ms = librarySaveMs(v);
            if (ms < 0) return 1;
            lib.push_back(ms);
            const double r = engine.saveMs(newVoucher(b));
            if (r < 0) return 1;
            raw.push_back(r);
        }
    }
    const double l = BenchKit::median(lib), r = BenchKit::median(raw);
    std::printf("income and expense voucher of %d lines with its account posting: library %.2f ms, engine API %.2f "
                "ms, ratio %.2f (goal <= 2)\n",
                kLines, l, r, l / r);
    std::fflush(stdout);
    return l / r <= 2 ? 0 : 2;
}
