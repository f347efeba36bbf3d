// Speed of the supplier payment voucher: the documents grid of a supplier with 10,000 open documents (goal under
// 0.5 s), and a voucher allocated over 1,000 documents saved through the posting library against the same
// statements run directly through the engine API in one transaction (goal: within twice the time).
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>

#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/apppaths.h"
#include "platform/clock.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "posting/voucherdoc.h"
#include "purchasing/frmjxcgl_fkd.h"
#include "rawengine.h"
#include "support/fixture.h"

namespace {
const int kDocuments = 10000;
const int kSettled = 1000;

struct Base {
    qint64 gys = 0, jbr = 0, bank = 0;
    std::vector<qint64> docs;
};

Base makeBase()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    Base b;
    c->begin();
    c->exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0001', '张三')");
    b.jbr = c->lastInsertId();
    c->exec("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (1, 'GYS0001', '华东供应商')");
    b.gys = c->lastInsertId();
    c->exec("INSERT INTO yhzhb (yhbh, yhmc, yhye) VALUES ('YH0002', '工商银行', 1e9)");
    b.bank = c->lastInsertId();
    for (int i = 0; i < kDocuments; ++i) {
        const QString n = QString("CGRK-2026-%1-%2").arg(1 + i / 100, 4, 10, QChar('0')).arg(i, 5, 10, QChar('0'));
        c->exec(
            "INSERT INTO cgb (djh, autodjh, djlx, dwid, ywrq, jbrid, hjje, yhhje, sfje, qkje) "
            "VALUES (?, ?, ?, ?, ?, ?, 1e6, 1e6, 0, 1e6)",
            {n, n, i % 10 == 9 ? 1 : 0, b.gys, QDate(2026, 1, 1).addDays(i / 30), b.jbr});
        b.docs.push_back(c->lastInsertId());
    }
    c->commit();
    return b;
}

Voucher voucher(const Base& b, int n)
{
    Voucher v;
    v.djh = v.autodjh = QString("FKD-2026-1216-%1").arg(n, 5, 10, QChar('0'));
    v.dwid = b.gys;
    v.yhzhid = b.bank;
    v.jbrid = b.jbr;
    v.ywrq = lc::dlrq;
    v.zdr = "系统管理员";
    for (int i = 0; i < kSettled; ++i) {
        v.lines.push_back({b.docs[size_t(i)], 0.0, 1e6, 1.25});
        v.amount += 1.25;
    }
    return v;
}

// The same statements with the same values, straight through the engine.
class Raw : public RawEngine {
public:
    double saveMs(const Voucher& v)
    {
        QElapsedTimer t;
        t.start();
        bool ok = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        const QString now = Clock::now().toString("yyyy-MM-dd HH:mm:ss"), day = v.ywrq.toString(Qt::ISODate);
        for (const auto& [sql, id] : {std::pair{"SELECT 1 FROM wldwb WHERE id=? AND dwlx=1 LIMIT 1", v.dwid},
                                      std::pair{"SELECT 1 FROM ygxxb WHERE id=? LIMIT 1", v.jbrid},
                                      std::pair{"SELECT 1 FROM yhzhb WHERE id=? LIMIT 1", v.yhzhid}})
            ok = ok && step(sql, id) == SQLITE_ROW;
        step("SELECT 1 FROM fkb WHERE autodjh=? OR djh=? LIMIT 1", v.autodjh, v.autodjh);
        step("SELECT 1 FROM fkb WHERE djh=? AND id<>? LIMIT 1", v.djh, qint64(0));
        ok = ok && step(
                       "INSERT INTO fkb (djh, autodjh, ywrq, sjrq, dwid, yhzhid, jbrid, zdr, fkje, bz, sys) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                       v.djh, v.autodjh, day, now, v.dwid, v.yhzhid, v.jbrid, v.zdr, v.amount, v.bz) == SQLITE_DONE;
        const qint64 id = sqlite3_last_insert_rowid(m_db);
        for (const VoucherLine& l : v.lines)
            ok = ok && step("INSERT INTO fkb_mx (fkbid, cgbid, hxje, wfje, yfje) VALUES (?, ?, ?, ?, ?)", id, l.docId,
                            l.hxje, l.wfje.toDouble(), l.yfje.toDouble()) == SQLITE_DONE;
        for (const VoucherLine& l : v.lines) {
            sqlite3_stmt* s = st("SELECT djlx FROM cgb WHERE id=?", l.docId);
            ok = ok && sqlite3_step(s) == SQLITE_ROW;
            const double h = sqlite3_column_int(s, 0) == 1 ? -l.hxje : l.hxje;
            ok = ok && step("UPDATE cgb SET sfje=sfje+?, qkje=qkje-? WHERE id=?", h, h, l.docId) == SQLITE_DONE;
        }
        for (const auto& [read, write, row, by] :
             {std::tuple{"SELECT qkje FROM wldwb WHERE id=?", "UPDATE wldwb SET qkje=? WHERE id=?", v.dwid, -v.amount},
              std::tuple{"SELECT yhye FROM yhzhb WHERE id=?", "UPDATE yhzhb SET yhye=? WHERE id=?", v.yhzhid,
                         -v.amount}}) {
            sqlite3_stmt* s = st(read, row);
            ok = ok && sqlite3_step(s) == SQLITE_ROW;
            ok = ok && step(write, sqlite3_column_double(s, 0) + by, row) == SQLITE_DONE;
        }
        for (auto& p : m_st) sqlite3_reset(p.second);  // no statement keeps its snapshot past the commit
        ok = ok && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (ok) return double(t.nsecsElapsed()) / 1e6;
        std::fprintf(stderr, "raw save failed: %s\n", sqlite3_errmsg(m_db));
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return -1;
    }

private:
    template <typename... A>
    int step(const char* sql, const A&... values)
    {
        return sqlite3_step(st(sql, values...));
    }
};
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBox::setTestMode(true);
    Modal::setTestMode(true);
    QTemporaryDir dir;
    TestSupport::makeDataFolder(dir.path());
    TestSupport::loginAsAdmin(QDate(2026, 12, 16));
    lc::jews = 2;
    const Base b = makeBase();

    // The documents grid of the supplier, all 10,000 listed, as choosing the supplier fills it.
    std::vector<double> fills;
    {
        frmjxcgl_fkd form;
        form.Editbz = "Add";
        form.Form_Load();
        form.show();
        for (int i = 0; i < 5; ++i) {
            const BenchKit::CpuTimer t;
            form.fillOpen(b.gys);
            fills.push_back(BenchKit::settle(*form.VSFlexGrid1, t));
            if (form.VSFlexGrid1->Rows() != kDocuments + 1) return 1;
        }
    }
    const double fill = BenchKit::median(fills);
    std::printf("documents grid of %d open documents: %.0f ms (goal < 500)\n", kDocuments, fill);

    // One voucher at a time over 1,000 documents, alternately through the library and straight through the engine.
    std::vector<double> lib, raw;
    {
        Raw engine;
        for (int i = 0; i < 10; ++i) {
            Voucher v = voucher(b, 2 * i + 1);
            lib.push_back(
                librarySaveMs([&](Connection& c) { return saveVoucher(c, kSupplierPayment, v, SaveMode::Add); }));
            raw.push_back(engine.saveMs(voucher(b, 2 * i + 2)));
            if (lib.back() < 0 || raw.back() < 0) return 1;
        }
    }
    const double l = BenchKit::median(lib), r = BenchKit::median(raw);
    std::printf(
        "voucher over %d documents with every posting: library %.2f ms, engine API %.2f ms, ratio %.2f "
        "(goal <= 2)\n",
        kSettled, l, r, l / r);
    std::fflush(stdout);
    return (fill < 500 && l / r <= 2) ? 0 : 2;
}
