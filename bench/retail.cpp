// Speed of the retail counter: a sale of 5 lines (stock, total stock, latest price, the account and the system's
// receipt voucher) saved through the posting library against the same statements run straight through the engine
// API in one transaction (goal: at most twice its time); and the retail form's save button, from the click until
// the form stands ready for the next sale (goal: under 100 ms).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numbering.h"
#include "core/numfmt.h"
#include "platform/clock.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "posting/document.h"
#include "rawengine.h"
#include "sales/frmjxcgl_lsckd.h"
#include "support/fixture.h"

namespace {

const int kLines = 5;
constexpr double kRatioGoal = 2, kReadyGoalMs = 100;

struct Base {
    qint64 ck = 0, jbr = 0, kh = 0, cash = 1;
    std::vector<qint64> goods;
};

Base makeBase()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    Base b;
    c->begin();
    c->exec("INSERT INTO ckglb (ckbh, ckmc, sfmr) VALUES ('CK0001', '一号库', 1)");
    b.ck = c->lastInsertId();
    c->exec("INSERT INTO ygxxb (ygbh, ygmc, sfmr) VALUES ('YG0001', '张三', 1)");
    b.jbr = c->lastInsertId();
    b.kh = c->scalar("SELECT id FROM wldwb WHERE dwbh = 'lskh'").toLongLong();
    for (int i = 0; i < 200; ++i) {
        c->exec("INSERT INTO spxxb (spbh, spmc, spdw, dqsl) VALUES (?, ?, '个', 1e6)",
                {QString("SP%1").arg(i), QString("商品%1").arg(i)});
        b.goods.push_back(c->lastInsertId());
    }
    c->commit();
    return b;
}

// A sale as the form hands it over: numbered when the form opened, paid in full.
Document newSale(const Base& b, int n)
{
    Document d;
    d.head.autodjh = d.head.djh = kRetailSale.prefix + SwTimeDJH(kRetailSale.table, lc::dlrq);
    d.head.dwid = b.kh;
    d.head.ckid = b.ck;
    d.head.yhzhid = b.cash;
    d.head.jbrid = b.jbr;
    d.head.ywrq = lc::dlrq;
    d.head.zdr = "系统管理员";
    d.head.bz = "零售出库";
    for (int i = 0; i < kLines; ++i) {
        DocLine l;
        l.spid = b.goods[(n * 7 + i) % b.goods.size()];
        l.sl = 1 + i % 3;
        l.dj = 10.5 + i;
        l.je = l.sl * l.dj;
        d.lines.push_back(l);
        d.head.hjje += l.je;
    }
    d.head.yhhje = d.head.sfje = d.head.hjje - 1;
    return d;
}

// The same statements with the same values, straight through the engine, locking what the library locks.
class Engine : public BenchKit::RawEngine {
public:
    double saveMs(const Document& d);
};

double Engine::saveMs(const Document& d)
{
    const DocHeader& h = d.head;
    const QString now = Clock::now().toString("yyyy-MM-dd HH:mm:ss"), day = h.ywrq.toString(Qt::ISODate);
    const BenchKit::Timer t;
    std::vector<qint64> goods;
    for (const DocLine& l : d.lines) goods.push_back(l.spid);
    bool ok = begin() && lockKey("number:xsb") && lockKey("number:skb") && lockRows("spxxb", goods) &&
              lockRows("wldwb", {h.dwid}) && lockRows("yhzhb", {h.yhzhid});
    ok = ok && run("SELECT 1 FROM wldwb WHERE id=? AND dwlx=2 LIMIT 1", h.dwid);
    ok = ok && run("SELECT 1 FROM ygxxb WHERE id=? LIMIT 1", h.jbrid);
    ok = ok && run("SELECT 1 FROM ckglb WHERE id=? LIMIT 1", h.ckid);
    ok = ok && run("SELECT 1 FROM yhzhb WHERE id=? LIMIT 1", h.yhzhid);
    for (const DocLine& l : d.lines) ok = ok && run("SELECT 1 FROM spxxb WHERE id=? LIMIT 1", l.spid);
    ok = ok && run("SELECT 1 FROM xsb WHERE autodjh=? OR djh=? LIMIT 1", h.autodjh, h.autodjh);
    ok = ok && run("SELECT 1 FROM xsb WHERE djh=? AND id<>? LIMIT 1", h.djh, 0);
    const qint64 id =
        ok ? insert("INSERT INTO xsb (djh, autodjh, djlx, sfls, dwid, ckid, yhzhid, jbrid, ywrq, sjrq, zdr, hjje, "
                    "yhhje, sfje, qkje, fjfy, bz) VALUES (?, ?, 0, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)",
                    h.djh, h.autodjh, h.dwid, h.ckid, h.yhzhid, h.jbrid, day, now, h.zdr, h.hjje, h.yhhje, h.sfje, h.bz)
           : 0;
    ok = ok && id != 0;
    for (const DocLine& l : d.lines)
        ok = ok && insert("INSERT INTO xsb_mx (xsbid, spid, sl, dj, bz) VALUES (?, ?, ?, ?, ?)", id, l.spid, l.sl, l.dj,
                          l.bz) != 0;
    for (const DocLine& l : d.lines) {
        ok = ok && run("SELECT dqsl FROM spxxb WHERE id=?", l.spid) && next();
        ok = ok && run("UPDATE spxxb SET dqsl=? WHERE id=?", num(0) - l.sl, l.spid);
    }
    for (const DocLine& l : d.lines)
        ok = ok && upsert("UPDATE ckglb_mx SET kcsl=kcsl+? WHERE ckid=? AND spid=?", std::tuple(-l.sl, h.ckid, l.spid),
                          "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)", std::tuple(h.ckid, l.spid, -l.sl));
    for (const DocLine& l : d.lines)
        ok = ok && upsert("UPDATE spxxb_jg SET zjsj=? WHERE spid=?", std::tuple(l.dj, l.spid),
                          "INSERT INTO spxxb_jg (spid, zjsj) VALUES (?, ?)", std::tuple(l.spid, l.dj));
    ok = ok && run("SELECT yhye FROM yhzhb WHERE id=?", h.yhzhid) && next();
    ok = ok && run("UPDATE yhzhb SET yhye=yhye+? WHERE id=?", h.sfje, h.yhzhid);
    // The voucher's number: the highest serial of the day, plus one.
    const QString prefix = QString::number(lc::dlrq.year()) + '-' + lc::dlrq.toString("MMdd") + '-';
    const QString low = "-" + prefix, high = "-" + prefix.chopped(1) + ".";
    ok = ok && run("SELECT djh FROM skb WHERE substr(djh, instr(djh, '-')) >= ? AND substr(djh, instr(djh, '-')) < ? "
                   "UNION ALL SELECT autodjh FROM skb WHERE substr(autodjh, instr(autodjh, '-')) >= ? AND "
                   "substr(autodjh, instr(autodjh, '-')) < ?",
                   low, high, low, high);
    static const QRegularExpression full("^[A-Za-z]+-" + QRegularExpression::escape(prefix) + "([0-9]{5,})$");
    qint64 top = 0;
    while (ok && next()) {
        const QRegularExpressionMatch m = full.match(str(0));
        if (m.hasMatch()) top = std::max(top, m.captured(1).toLongLong());
    }
    const QString skd = "SKD-" + prefix + QString::number(top + 1).rightJustified(5, '0');
    const qint64 voucher =
        ok ? insert("INSERT INTO skb (djh, autodjh, ywrq, sjrq, dwid, yhzhid, jbrid, zdr, fkje, bz, sys) VALUES (?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, 1)",
                    skd, skd, day, now, h.dwid, h.yhzhid, h.jbrid, h.zdr, h.sfje, QStringLiteral("零售出库现款结算"))
           : 0;
    ok = ok && voucher != 0 &&
         insert("INSERT INTO skb_mx (skbid, xsbid, hxje, wfje) VALUES (?, ?, ?, ?)", voucher, id, h.sfje, h.yhhje) != 0;
    ok = ok && commit();
    if (!ok) {
        std::fprintf(stderr, "engine save failed: %s\n", qPrintable(error()));
        rollback();
        return -1;
    }
    return t.ms();
}

// The counter's lines as the line editor leaves them, and the total.
void ring(frmjxcgl_lsckd& f, const Document& d)
{
    FlexGrid* g = f.VSFlexGrid1;
    g->setRows(1);
    for (const DocLine& l : d.lines) {
        const int r = g->Rows();
        g->setRows(r + 1);
        g->setTextMatrix(r, g->ColIndex("spid"), QString::number(l.spid));
        g->setTextMatrix(r, g->ColIndex("sl"), Fmt_Sl(l.sl));
        g->setTextMatrix(r, g->ColIndex("dj"), Fmt_Je(l.dj));
        g->setTextMatrix(r, g->ColIndex("je"), Fmt_Je(l.je));
    }
    f.txthjje->setText(Fmt_Je(d.head.hjje));
    f.txtsfje->setText(Fmt_Je(d.head.hjje + 20));
}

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
    lc::xjzhid = 1;
    Clock::setFixed(QDateTime(lc::dlrq, QTime(10, 0)));
    const Base b = makeBase();

    std::vector<double> lib, raw;
    {
        Engine engine;
        for (int i = 0; i < 300; ++i) {
            Document d = newSale(b, 2 * i);
            lib.push_back(BenchKit::librarySaveMs([&](Connection& c) {
                return saveDocument(c, kRetailSale, d, SaveMode::Add, {.numberDate = lc::dlrq, .cashId = lc::xjzhid});
            }));
            raw.push_back(engine.saveMs(newSale(b, 2 * i + 1)));
            if (lib.back() < 0 || raw.back() < 0) return 1;
        }
    }
    const double l = BenchKit::median(lib), r = BenchKit::median(raw);
    std::printf("retail sale of %d lines with every posting: library %.2f ms, engine API %.2f ms, ratio %.2f (goal: "
                "at most %.1f, %s)\n",
                kLines, l, r, l / r, kRatioGoal, BenchKit::verdict(l / r <= kRatioGoal));

    // The form: the save button clicked, until the form shows the next sale's number and empty lines.
    frmjxcgl_lsckd f;
    f.Editbz = "Add";
    f.Form_Load();
    f.show();
    std::vector<double> ready;
    for (int i = 0; i < 200; ++i) {
        ring(f, newSale(b, 1000 + i));
        QElapsedTimer t;
        t.start();
        f.cmdbc->click();
        ready.push_back(double(t.nsecsElapsed()) / 1e6);
        if (MsgBox::lastText() != "保存成功!" || f.VSFlexGrid1->Rows() != 1) {
            std::fprintf(stderr, "form save failed: %s\n", qPrintable(MsgBox::lastText()));
            return 1;
        }
    }
    const double ms = BenchKit::median(ready), worst = *std::max_element(ready.begin(), ready.end());
    std::printf("retail form: save clicked until ready for the next sale %.2f ms (median), %.2f ms (worst) (goal: "
                "under %.0f ms, %s)\n",
                ms, worst, kReadyGoalMs, BenchKit::verdict(ms < kReadyGoalMs));
    std::fflush(stdout);
    return (l / r <= kRatioGoal && ms < kReadyGoalMs) ? 0 : 2;
}
