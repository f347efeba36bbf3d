// Speed of the data layer: opening a connection with one one-row query, and 10,000 inserts in one transaction
// through the data layer against the same through the raw engine API (same key, same file, one statement), and
// drawing a document number. Goals: an open under 1 ms, the inserts at most 1.5 times the raw API's, a number
// under 5 ms.
#define SQLITE_HAS_CODEC 1  // declares sqlite3_key
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "benchkit.h"
#include "core/db.h"
#include "core/numbering.h"
#include "platform/apppaths.h"
#include "support/fixture.h"

namespace {

const int kRows = 10000;
constexpr double kOpenGoalMs = 1, kRatioGoal = 1.5, kNumberGoalMs = 5;
const char* kInsert = "INSERT INTO bench (mc, sl, dj, rq) VALUES (?, ?, ?, ?)";

// `cold`: every handle closed first, as for the first open of a file.
double openAndQueryMs(int rounds, bool cold = false)
{
    double ms = 0;
    for (int i = 0; i < rounds; ++i) {
        if (cold) Connection::closeIdle();
        const BenchKit::Timer t;
        ConnectionPtr c = Connection::open(ConnStr_Main());
        RecordsetPtr rs = c ? c->query("SELECT jews, xsws FROM xtglb WHERE id=?", {1}) : nullptr;
        if (!rs || rs->eof()) {
            std::fprintf(stderr, "query failed\n");
            return -1;
        }
        c.reset();
        rs.reset();
        ms += t.ms();
    }
    return ms / rounds;
}

double layerInsertMs()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    const BenchKit::Timer t;
    if (!c || !c->begin()) return -1;
    for (int i = 0; i < kRows; ++i)
        if (!c->exec(kInsert, {QStringLiteral("商品%1").arg(i), i * 0.5, 12.25, QStringLiteral("2026-12-16")}))
            return -1;
    if (!c->commit()) return -1;
    return t.ms();
}

double rawInsertMs()
{
    const QByteArray path = AppPaths::dataFile("Quillondb_bzb.mdb").toUtf8();
    const QByteArray key = "x'" + DbKey::rawKeyHex() + "'";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return -1;
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "SELECT count(*) FROM bench", nullptr, nullptr, nullptr);  // schema read, as the layer's is
    const BenchKit::Timer t;
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, kInsert, -1, &st, nullptr) == SQLITE_OK;
    for (int i = 0; ok && i < kRows; ++i) {
        const QByteArray mc = QStringLiteral("商品%1").arg(i).toUtf8();
        sqlite3_bind_text(st, 1, mc.constData(), int(mc.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 2, i * 0.5);
        sqlite3_bind_double(st, 3, 12.25);
        sqlite3_bind_text(st, 4, "2026-12-16", -1, SQLITE_STATIC);
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double ms = t.ms();
    sqlite3_close(db);
    return ok ? ms : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    TestSupport::makeDataFolder(dir.path());
    if (!Connection::open(ConnStr_Main())
             ->exec("CREATE TABLE bench (id INTEGER PRIMARY KEY AUTOINCREMENT, mc TEXT, sl REAL, dj REAL, rq TEXT)")) {
        std::fprintf(stderr, "cannot make the bench table\n");
        return 1;
    }
    openAndQueryMs(20);  // warm the file cache and the key
    const double open = openAndQueryMs(2000);
    std::printf("open connection + one-row query: %.3f ms (average of 2000; goal: under %.0f ms, %s)\n", open,
                kOpenGoalMs, BenchKit::verdict(open < kOpenGoalMs));

    // The raw API is the embedded engine's: on the server the layer's inserts are shown, not judged.
    const bool files = !BenchKit::onServer();
    std::vector<double> layer, raw;
    for (int round = 0; round < 5; ++round) {
        if (files) raw.push_back(rawInsertMs());
        layer.push_back(layerInsertMs());
    }
    const double l = BenchKit::median(layer), r = files ? BenchKit::median(raw) : 0;
    const bool ratioMet = !files || (r > 0 && l / r <= kRatioGoal);
    if (files) {
        std::printf("(first open of a file, no handle to reuse: %.3f ms)\n", openAndQueryMs(200, true));
        std::printf(
            "10,000 inserts in one transaction: data layer %.1f ms, raw API %.1f ms, ratio %.2f (goal: at most "
            "%.1f, %s)\n",
            l, r, l / r, kRatioGoal, BenchKit::verdict(ratioMet));
    } else {
        std::printf("10,000 inserts in one transaction: data layer %.1f ms (the raw API compared is the files')\n", l);
    }

    // Drawing a number on the receipts' table of 100,000 rows over a year.
    ConnectionPtr c = Connection::open(ConnStr_Main());
    c->begin();
    for (int i = 0; i < 100000; ++i) {
        const QString no = "CGRK-" + QDate(2026, 1, 1).addDays(i % 365).toString("yyyy-MMdd-") +
                           QString::number(i / 365 + 1).rightJustified(5, '0');
        c->exec("INSERT INTO cgb (djh, autodjh) VALUES (?, ?)", {no, no});
    }
    c->commit();
    // Every round judged, the first (the statement not yet prepared) included.
    QString n;
    std::vector<double> numbers;
    for (int round = 0; round < 5; ++round) {
        const BenchKit::Timer t;
        n = SwTimeDJH("cgb", QDate(2026, 12, 16), c.get());
        numbers.push_back(t.ms());
    }
    const double number = *std::max_element(numbers.begin(), numbers.end());
    std::printf(
        "SwTimeDJH on 100,000 numbers: %s in %.2f ms first, %.2f ms median, %.2f ms slowest (goal: under %.0f "
        "ms, %s)\n",
        qPrintable(n), numbers.front(), BenchKit::median(numbers), number, kNumberGoalMs,
        BenchKit::verdict(number < kNumberGoalMs));
    return (open < kOpenGoalMs && ratioMet && number < kNumberGoalMs) ? 0 : 2;
}
