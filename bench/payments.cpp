// Speed of the supplier payment voucher: the documents grid of a supplier with 10,000 open documents (goal under
// 0.5 s), and a voucher allocated over 1,000 documents saved through the posting library against the same
// statements run directly through the engine API in one transaction (goal: within twice the time).
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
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

// The same statements with the same values, straight through the engine, locking what the library locks.
class Raw : public BenchKit::RawEngine {
public:
    double saveMs(const Voucher& v)
    {
        const BenchKit::Timer t;
        const QString now = Clock::now().toString("yyyy-MM-dd HH:mm:ss"), day = v.ywrq.toString(Qt::ISODate);
        bool ok = begin() && lockKey("number:fkb");
        std::vector<qint64> docs;
        for (const VoucherLine& l : v.lines) docs.push_back(l.docId);
        ok = ok && lockRows("cgb", docs) && lockRows("wldwb", {v.dwid}) && lockRows("yhzhb", {v.yhzhid});
        for (const auto& [sql, id] : {std::pair{"SELECT 1 FROM wldwb WHERE id=? AND dwlx=1 LIMIT 1", v.dwid},
                                      std::pair{"SELECT 1 FROM ygxxb WHERE id=? LIMIT 1", v.jbrid},
                                      std::pair{"SELECT 1 FROM yhzhb WHERE id=? LIMIT 1", v.yhzhid}})
            ok = ok && run(sql, id) && next();
        ok = ok && run("SELECT 1 FROM fkb WHERE autodjh=? OR djh=? LIMIT 1", v.autodjh, v.autodjh);
        ok = ok && run("SELECT 1 FROM fkb WHERE djh=? AND id<>? LIMIT 1", v.djh, qint64(0));
        const qint64 id = ok ? insert(
                                   "INSERT INTO fkb (djh, autodjh, ywrq, sjrq, dwid, yhzhid, jbrid, zdr, fkje, bz, "
                                   "sys) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                                   v.djh, v.autodjh, day, now, v.dwid, v.yhzhid, v.jbrid, v.zdr, v.amount, v.bz)
                             : 0;
        ok = ok && id != 0;
        for (const VoucherLine& l : v.lines)
            ok = ok && insert("INSERT INTO fkb_mx (fkbid, cgbid, hxje, wfje, yfje) VALUES (?, ?, ?, ?, ?)", id, l.docId,
                              l.hxje, l.wfje.toDouble(), l.yfje.toDouble()) != 0;
        for (const VoucherLine& l : v.lines) {
            ok = ok && run("SELECT djlx FROM cgb WHERE id=?", l.docId) && next();
            const double h = ok && integer(0) == 1 ? -l.hxje : l.hxje;
            ok = ok && run("UPDATE cgb SET sfje=sfje+?, qkje=qkje-? WHERE id=?", h, h, l.docId);
        }
        for (const auto& [read, write, row] :
             {std::tuple{"SELECT qkje FROM wldwb WHERE id=?", "UPDATE wldwb SET qkje=qkje+? WHERE id=?", v.dwid},
              std::tuple{"SELECT yhye FROM yhzhb WHERE id=?", "UPDATE yhzhb SET yhye=yhye+? WHERE id=?", v.yhzhid}})
            ok = ok && run(read, row) && next() && run(write, -v.amount, row);
        ok = ok && commit();
        if (ok) return t.ms();
        std::fprintf(stderr, "raw save failed: %s\n", qPrintable(error()));
        rollback();
        return -1;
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
            const BenchKit::Timer t;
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
            lib.push_back(BenchKit::librarySaveMs(
                [&](Connection& c) { return saveVoucher(c, kSupplierPayment, v, SaveMode::Add); }));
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
