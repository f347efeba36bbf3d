// Speed of saving a purchase receipt, a purchase return and a sales delivery: 20 lines (the receipt's and the
// delivery's imported from an order), paid in part, with two staged fees, saved with every posting through the
// posting library, against the same statements run directly through the engine API in one transaction; then 10,000
// receipts one after another, to show that a save does not slow down as documents accumulate. Goals: at most twice
// the engine API's time; on the server a save under 25 ms (across a LAN of 0.5 ms with JXC_BENCH_RTT_MS=0.5); the
// last saves at most 1.5 times the first.
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>

#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numbering.h"
#include "platform/clock.h"
#include "posting/document.h"
#include "rawengine.h"
#include "support/fixture.h"

namespace {

const int kLines = 20;
constexpr double kRatioGoal = 2, kGrowthGoal = 1.5, kServerGoalMs = 25;

struct Base {
    qint64 ck = 0, jbr = 0, gys = 0, kh = 0, bank = 0, dhb = 0, xsdd = 0;
    std::vector<qint64> goods;
};

// What differs between the receipt, the return and the delivery in the statements run straight through the engine.
struct Flavour {
    const DocKind* kind;
    bool sale;
    std::string table, lines, key, voucher, voucherLines, voucherKey, voucherPrefix, feeNote, settleNote;
    bool ret = false;  // a return: no order link, no latest prices, the debt and the settlement taken back
    std::string name() const { return ret ? (sale ? "sales return" : "return") : sale ? "delivery" : "receipt"; }
    // The statement with {t} {l} {k} {v} {vl} {vk} put in.
    std::string sql(std::string s) const
    {
        for (const auto& [from, to] : {std::pair<std::string, const std::string&>{"{vl}", voucherLines},
                                       {"{vk}", voucherKey},
                                       {"{v}", voucher},
                                       {"{t}", table},
                                       {"{l}", lines},
                                       {"{k}", key}})
            for (size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, from.size(), to);
        return s;
    }
};
const Flavour kReceipt{&kPurchaseReceipt, false,   "cgb",  "cgb_mx",       "cgbid",           "fkb",
                       "fkb_mx",          "fkbid", "FKD-", "采购附加费用", "采购入库现款结算"};
const Flavour kReturn{
    &kPurchaseReturn,   false, "cgb", "cgb_mx", "cgbid", "fkb", "fkb_mx", "fkbid", "FKD-", "采购退货附加费用",
    "采购退货现款结算", true};
const Flavour kDelivery{&kSalesDelivery, true,    "xsb",  "xsb_mx",       "xsbid",           "skb",
                        "skb_mx",        "skbid", "SKD-", "销售附加费用", "销售出库现款结算"};
const Flavour kSalesBack{
    &kSalesReturn,      true, "xsb", "xsb_mx", "xsbid", "skb", "skb_mx", "skbid", "SKD-", "销售退货附加费用",
    "销售退货现款结算", true};

Base makeBase()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    Base b;
    c->begin();
    c->exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '一号库')");
    b.ck = c->lastInsertId();
    c->exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0001', '张三')");
    b.jbr = c->lastInsertId();
    c->exec("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (1, 'GYS0001', '华东供应商')");
    b.gys = c->lastInsertId();
    c->exec("INSERT INTO yhzhb (yhbh, yhmc, yhye) VALUES ('YH0002', '工商银行', 1e9)");
    b.bank = c->lastInsertId();
    c->exec("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (2, 'KH0001', '华南客户')");
    b.kh = c->lastInsertId();
    c->exec("INSERT INTO dhb (djh, autodjh, djlx, dwid) VALUES ('CGDD-1', 'CGDD-1', 0, ?)", {b.gys});
    b.dhb = c->lastInsertId();
    c->exec("INSERT INTO dhb (djh, autodjh, djlx, dwid) VALUES ('XSDD-1', 'XSDD-1', 1, ?)", {b.kh});
    b.xsdd = c->lastInsertId();
    for (int i = 0; i < 200; ++i) {  // a catalogue, of which each receipt takes 20
        c->exec("INSERT INTO spxxb (spbh, spmc, spdw) VALUES (?, ?, '个')",
                {QString("SP%1").arg(i), QString("商品%1").arg(i)});
        b.goods.push_back(c->lastInsertId());
        for (qint64 order : {b.dhb, b.xsdd})
            c->exec("INSERT INTO dhb_mx (dhbid, spid, sl, dj) VALUES (?, ?, 1e9, 10)", {order, b.goods.back()});
    }
    c->commit();
    return b;
}

// A document as the form hands it over, with its number proposed and its fees staged when the form opened.
Document newDocument(const Flavour& k, const Base& b, int n)
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    Document d;
    d.head.autodjh = d.head.djh = k.kind->prefix + SwTimeDJH(k.kind->table, lc::dlrq, c.get());
    d.head.dwid = k.sale ? b.kh : b.gys;
    d.head.ckid = b.ck;
    d.head.yhzhid = b.bank;
    d.head.jbrid = b.jbr;
    d.head.ywrq = lc::dlrq;
    d.head.zdr = "系统管理员";
    for (int i = 0; i < kLines; ++i) {
        DocLine l;
        l.spid = b.goods[(n * 7 + i) % b.goods.size()];
        l.sl = 1 + i % 5;
        l.dj = 10.5 + i;
        l.je = l.sl * l.dj;
        if (!k.ret) {
            l.yrdhbid = k.sale ? b.xsdd : b.dhb;
            l.yrdjh = k.sale ? "XSDD-1" : "CGDD-1";
        }
        d.lines.push_back(l);
        d.head.hjje += l.je;
    }
    d.head.yhhje = d.head.hjje - 1;
    d.head.sfje = 100;
    d.head.qkje = d.head.yhhje - 100;
    d.head.fjfy = 30;
    for (double je : {-20.0, -10.0})
        c->exec(
            "INSERT INTO Temp_fjfy (sessionkey, djh, autodjh, dyautodjh, fymc, szlx, je) VALUES (?, ?, ?, ?, ?, "
            "'支出', ?)",
            {lc::sessionKey(), "QTSZ-" + d.head.autodjh, "QTSZ-" + d.head.autodjh, d.head.autodjh, "运费", je});
    return d;
}

// The same statements with the same values, straight through the engine, locking what the library locks.
class Raw : public BenchKit::RawEngine {
public:
    double saveMs(const Flavour& k, const Document& d, const Base& b);
};

double Raw::saveMs(const Flavour& k, const Document& d, const Base& b)
{
    const BenchKit::Timer t;
    const DocHeader& h = d.head;
    const QString now = Clock::now().toString("yyyy-MM-dd HH:mm:ss"), day = h.ywrq.toString(Qt::ISODate);
    const int sign = k.kind->stockSign, back = k.ret ? -1 : 1;  // stock out; a return takes back debt and settlement
    const qint64 order = k.sale ? b.xsdd : b.dhb;
    bool ok = begin();
    std::vector<std::string> series{k.table, k.voucher, "qtszb"};
    std::sort(series.begin(), series.end());
    for (const std::string& s : series) ok = ok && lockKey(QString::fromStdString("number:" + s));
    std::vector<qint64> goods;
    for (const DocLine& l : d.lines) goods.push_back(l.spid);
    ok = ok && lockRows("spxxb", goods) && lockRows("dhb", k.ret ? std::vector<qint64>{} : std::vector{order}) &&
         lockRows("wldwb", {h.dwid}) && lockRows("yhzhb", {h.yhzhid, qint64(1)});
    for (const DocReference& ref : k.kind->references)  // the references the save tests first
        ok = ok && run("SELECT 1 FROM " + ref.table.toStdString() + " WHERE id=?" +
                           (ref.condition.isEmpty() ? "" : " AND " + ref.condition.toStdString()) + " LIMIT 1",
                       ref.field == "dwid"    ? h.dwid
                       : ref.field == "ckid"  ? h.ckid
                       : ref.field == "jbrid" ? h.jbrid
                                              : h.yhzhid);
    for (const DocLine& l : d.lines) ok = ok && run("SELECT 1 FROM spxxb WHERE id=? LIMIT 1", l.spid);
    ok = ok && run(k.sql("SELECT 1 FROM {t} WHERE autodjh=? OR djh=? LIMIT 1"), h.autodjh, h.autodjh);
    ok = ok && run(k.sql("SELECT 1 FROM {t} WHERE djh=? AND id<>? LIMIT 1"), h.djh, 0);
    const qint64 id =
        insert(k.sql("INSERT INTO {t} (djh, autodjh, djlx, dwid, ckid, yhzhid, jbrid, ywrq, sjrq, zdr, hjje, yhhje, "
                     "sfje, qkje, fjfy, bz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               h.djh, h.autodjh, k.kind->djlx, h.dwid, h.ckid, h.yhzhid, h.jbrid, day, now, h.zdr, h.hjje, h.yhhje,
               h.sfje, h.qkje, h.fjfy, h.bz);
    ok = ok && id != 0;
    for (const DocLine& l : d.lines)
        ok = ok &&
             (k.sale  ? insert(k.sql("INSERT INTO {l} ({k}, spid, sl, dj, bz, yrdhbid, yrdjh) VALUES (?, ?, ?, "
                                      "?, ?, ?, ?)"),
                               id, l.spid, l.sl, l.dj, l.bz, l.yrdhbid, l.yrdjh)
              : k.ret ? insert(k.sql("INSERT INTO {l} ({k}, spid, sl, dj, je, bz, yrdjh) VALUES (?, ?, ?, ?, ?, ?, "
                                     "?)"),
                               id, l.spid, l.sl, l.dj, l.je, l.bz, l.yrdjh)
                      : insert(k.sql("INSERT INTO {l} ({k}, spid, sl, dj, je, bz, yrdhbid, yrdjh) VALUES (?, ?, "
                                     "?, ?, ?, ?, ?, ?)"),
                               id, l.spid, l.sl, l.dj, l.je, l.bz, l.yrdhbid, l.yrdjh)) != 0;
    for (const DocLine& l : d.lines) {
        ok = ok && run("SELECT dqsl, pjjj FROM spxxb WHERE id=?", l.spid) && next();
        const double dq = ok ? num(0) : 0, p = ok ? num(1) : 0, sum = dq + sign * l.sl;
        ok = ok && (k.sale ? run("UPDATE spxxb SET dqsl=? WHERE id=?", sum, l.spid)
                           : run("UPDATE spxxb SET pjjj=?, dqsl=? WHERE id=?",
                                 sum != 0 ? (p * dq + sign * l.je) / sum : p, sum, l.spid));
    }
    for (const DocLine& l : d.lines)
        ok =
            ok &&
            upsert("UPDATE ckglb_mx SET kcsl=kcsl+? WHERE ckid=? AND spid=?", std::tuple(sign * l.sl, h.ckid, l.spid),
                   "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)", std::tuple(h.ckid, l.spid, sign * l.sl));
    if (!k.ret) {  // the order's received quantities and completion, the latest prices; a return has none
        for (const DocLine& l : d.lines) {
            ok = ok && run("SELECT id, sl, shsl FROM dhb_mx WHERE dhbid=? AND spid=? ORDER BY id", l.yrdhbid, l.spid) &&
                 next();
            const qint64 line = ok ? integer(0) : 0;
            const double shsl = ok ? num(2) : 0;
            ok = ok && run("UPDATE dhb_mx SET shsl=? WHERE id=?", shsl + l.sl, line);
        }
        int open = 0;
        ok = ok && run("SELECT sl, shsl FROM dhb_mx WHERE dhbid=?", order);
        while (ok && next())
            if (num(0) > num(1)) open = 1;
        ok = ok && run("UPDATE dhb SET wcbz=? WHERE id=? AND wcbz<>?", 1 - open, order, 1 - open);
        const std::string price = k.sale ? "zjsj" : "zjjj";
        for (const DocLine& l : d.lines)
            ok = ok && upsert("UPDATE spxxb_jg SET " + price + "=? WHERE spid=?", std::tuple(l.dj, l.spid),
                              "INSERT INTO spxxb_jg (spid, " + price + ") VALUES (?, ?)", std::tuple(l.spid, l.dj));
    }
    ok = ok && run("SELECT qkje FROM wldwb WHERE id=?", h.dwid);
    ok = ok && run("UPDATE wldwb SET qkje=qkje+? WHERE id=?", back * h.qkje, h.dwid);
    ok = ok && run("UPDATE yhzhb SET yhye=yhye+? WHERE id=?", -sign * h.sfje, h.yhzhid);

    struct Fee {
        QString djh, autodjh, fymc, szlx;
        double je;
    };
    std::vector<Fee> fees;
    ok = ok && run("SELECT djh, autodjh, fymc, szlx, je FROM Temp_fjfy WHERE sessionkey=? AND dyautodjh=? ORDER BY id",
                   lc::sessionKey(), h.autodjh);
    while (ok && next()) fees.push_back({str(0), str(1), str(2), str(3), num(4)});
    ok = ok && !fees.empty() &&
         run("SELECT 1 FROM qtszb WHERE djh=? OR autodjh=? LIMIT 1", fees[0].djh, fees[0].autodjh);
    const qint64 fee = ok ? insert(
                                "INSERT INTO qtszb (djh, autodjh, ywrq, sjrq, dydjh, dyautodjh, jbrid, zdr, hjje, "
                                "yhzhid, sys, bz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)",
                                fees[0].djh, fees[0].autodjh, day, now, h.djh, h.autodjh, h.jbrid, h.zdr, -h.fjfy,
                                qint64(1), QString::fromStdString(k.feeNote))
                          : 0;
    ok = ok && fee != 0;
    for (const Fee& f : fees)
        ok = ok && insert("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (?, ?, ?, ?)", fee, f.fymc, f.szlx,
                          f.je) != 0;
    ok = ok && run("UPDATE yhzhb SET yhye=yhye+? WHERE id=?", -h.fjfy, qint64(1));

    // The settlement voucher's number: the highest serial of the day, plus one.
    const QString prefix = QString::number(lc::dlrq.year()) + '-' + lc::dlrq.toString("MMdd") + '-';
    const QString from = "-" + prefix, to = "-" + prefix.chopped(1) + ".";
    ok = ok && run(k.sql("SELECT djh AS n FROM {v} WHERE substr(djh, instr(djh, '-')) >= ? AND substr(djh, instr(djh, "
                         "'-')) < ? UNION ALL SELECT autodjh FROM {v} WHERE substr(autodjh, instr(autodjh, '-')) >= ? "
                         "AND substr(autodjh, instr(autodjh, '-')) < ?"),
                   from, to, from, to);
    static const QRegularExpression full("^[A-Za-z]+-" + QRegularExpression::escape(prefix) + "([0-9]{5,})$");
    qint64 high = 0;
    while (ok && next()) {
        const QRegularExpressionMatch m = full.match(str(0));
        if (m.hasMatch()) high = std::max(high, m.captured(1).toLongLong());
    }
    const QString fkd =
        QString::fromStdString(k.voucherPrefix) + prefix + QString::number(high + 1).rightJustified(5, '0');
    const qint64 voucher =
        ok ? insert(k.sql("INSERT INTO {v} (djh, autodjh, ywrq, sjrq, dwid, yhzhid, jbrid, zdr, fkje, bz, sys) VALUES "
                          "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                    fkd, fkd, day, now, h.dwid, h.yhzhid, h.jbrid, h.zdr, back * h.sfje,
                    QString::fromStdString(k.settleNote))
           : 0;
    ok = ok && voucher != 0 &&
         insert(k.sql("INSERT INTO {vl} ({vk}, {k}, hxje, wfje) VALUES (?, ?, ?, ?)"), voucher, id, back * h.sfje,
                back * h.yhhje) != 0;
    ok = ok && commit();
    if (!ok) {
        std::fprintf(stderr, "raw save failed: %s\n", qPrintable(error()));
        rollback();
        return -1;
    }
    return t.ms();
}

double numberMs()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    const BenchKit::Timer t;
    for (int i = 0; i < 20; ++i) SwTimeDJH("fkb", lc::dlrq, c.get());
    return t.ms() / 20;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    TestSupport::makeDataFolder(dir.path());
    lc::dlrq = QDate(2026, 12, 16);
    lc::xsws = 2;
    lc::jews = 4;
    lc::xjzhid = 1;
    lc::czyXm = "系统管理员";
    const Base b = makeBase();
    // The receipts of the whole run: the 400 of the comparison below, then the rest one after another.
    const int total = argc > 1 ? atoi(argv[1]) : 10000;
    quint64 trips = 0, statements = 0;
    const auto libraryMs = [&](const Flavour& k, Document& d) {
        const Db::Traffic before = Db::traffic();
        const double ms =
            BenchKit::librarySaveMs([&](Connection& c) { return saveDocument(c, *k.kind, d, SaveMode::Add); });
        trips = Db::traffic().roundTrips - before.roundTrips;
        statements = Db::traffic().statements - before.statements;
        return ms;
    };

    // One document at a time, alternately through the library and straight through the engine. On the server a save
    // is judged by its time too, which across a LAN (JXC_BENCH_RTT_MS) is mostly its round trips.
    double worst = 0;
    bool fast = true;
    for (const Flavour* k : {&kReceipt, &kReturn, &kDelivery, &kSalesBack}) {
        std::vector<double> lib, raw;
        {
            Raw engine;
            for (int i = 0; i < 200; ++i) {
                Document d = newDocument(*k, b, 2 * i);
                lib.push_back(libraryMs(*k, d));
                raw.push_back(engine.saveMs(*k, newDocument(*k, b, 2 * i + 1), b));
                if (lib.back() < 0 || raw.back() < 0) return 1;
            }
        }
        const double l = BenchKit::median(lib), r = BenchKit::median(raw);
        worst = std::max(worst, l / r);
        std::printf(
            "%s of %d lines with every posting on %s: library %.2f ms, engine API %.2f ms, ratio %.2f (goal: at "
            "most %.1f, %s); %llu statements in %llu round trips",
            k->name().c_str(), kLines, BenchKit::onServer() ? "PostgreSQL" : "SQLCipher", l, r, l / r, kRatioGoal,
            BenchKit::verdict(l / r <= kRatioGoal), static_cast<unsigned long long>(statements),
            static_cast<unsigned long long>(trips));
        if (BenchKit::onServer()) {
            const bool met = l < kServerGoalMs;
            fast = fast && met;
            std::printf(", %.2f ms added to each (goal: a save under %.0f ms, %s)", BenchKit::kAddedRoundTripMs,
                        kServerGoalMs, BenchKit::verdict(met));
        }
        std::printf("\n");
        std::fflush(stdout);
    }

    // Receipts one after another, one business day for every 50 of them, the first hundred against the last. The
    // settlement voucher's number is drawn in every save; its share is measured on its own.
    if (total < 600) {
        std::printf("no growth round: it needs a count of 600 receipts or more\n");
        return worst <= kRatioGoal && fast ? 0 : 2;
    }
    std::vector<double> first, last;
    double numberFirst = 0;
    for (int n = 400; n < total; ++n) {
        lc::dlrq = QDate(2026, 1, 1).addDays(n / 50);
        Clock::setFixed(QDateTime(lc::dlrq, QTime(10, 0)));
        Document d = newDocument(kReceipt, b, n);
        const double ms = libraryMs(kReceipt, d);
        if (ms < 0) return 1;
        if (n < 500) first.push_back(ms);
        if (n == 499) numberFirst = numberMs();
        if (n >= total - 100) last.push_back(ms);
    }
    const double f = BenchKit::median(first), e = BenchKit::median(last);
    std::printf(
        "%d receipts saved one after another: %.2f ms per save at the start, %.2f ms at the end (goal: at the end at "
        "most %.1f times the start, %s)\n",
        total, f, e, kGrowthGoal, BenchKit::verdict(e <= kGrowthGoal * f));
    std::printf("  of which drawing the settlement voucher's number (SwTimeDJH on fkb): %.2f ms, %.2f ms\n",
                numberFirst, numberMs());
    std::fflush(stdout);
    return (worst <= kRatioGoal && fast && e <= kGrowthGoal * f) ? 0 : 2;
}
