// Several workstations saving, changing and deleting purchase receipts at once, each a process of its own on the
// same databases (this test program started again as a worker): afterwards every balance is what the committed
// receipts say, every save told done is stored and none refused is. A workstation killed in the middle of a save
// leaves nothing of it, and the others go on.
#include <algorithm>
#include <QRandomGenerator>
#include <csignal>
#include <map>

#include "core/context.h"
#include "core/numbering.h"
#include "platform/apppaths.h"
#include "support/postingfixture.h"
#include "support/worker.h"
#include "support/workstation.h"

namespace {

const int kGoods = 6;  // few goods, so that the workstations keep meeting on the same rows

using Base = TestSupport::ReceiptRows;

// The standing rows, found by their codes as another workstation finds them.
Base readBase(Connection& c)
{
    Base b;
    for (RecordsetPtr rs = c.query("SELECT id FROM spxxb WHERE spbh LIKE 'SPC%' ORDER BY id"); rs && !rs->eof();
         rs->moveNext())
        b.goods << rs->integer(0);
    b.ck = c.scalar("SELECT id FROM ckglb WHERE ckbh = 'CK0001'").toLongLong();
    b.gys = c.scalar("SELECT id FROM wldwb WHERE dwbh = 'GYS华东供应商'").toLongLong();
    b.bank = c.scalar("SELECT id FROM yhzhb WHERE yhmc = '工商银行'").toLongLong();
    b.jbr = c.scalar("SELECT id FROM ygxxb WHERE ygbh = 'YG0001'").toLongLong();
    return b;
}

// One workstation: args are the data folder, a seed, the number of operations and "mix", "add" or "die". Prints
// the receipts it added and deleted, and the operations refused because another workstation held the database
// past the wait (a busy machine makes them: an honest refusal, which the counts and balances of the test check).
int receiptsWorker(const QStringList& args)
{
    AppPaths::setAppDir(args.value(0));
    TestSupport::loginAsAdmin(QDate(2026, 12, 16));
    lc::xjzhid = 1;
    QRandomGenerator rng(args.value(1).toUInt());
    const int ops = args.value(2).toInt();
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c) return 2;
    const Base b = readBase(*c);
    if (b.goods.size() != kGoods) return 3;

    if (args.value(3) == QLatin1String("die")) {
        Document d = TestSupport::stagedReceipt(*c, b, rng, 1 + int(rng.bounded(4)), rng.bounded(2) ? 10 : 0);
        Posting::inTransaction([&](Connection& t) {
            const PostResult r = saveDocument(t, kPurchaseReceipt, d, SaveMode::Add);
            if (r.ok()) std::raise(SIGKILL);  // everything written and locked, nothing committed
            return r;
        });
        return 4;
    }
    const bool addOnly = args.value(3) == QLatin1String("add");
    int added = 0, deleted = 0, refused = 0;
    for (int i = 0; i < ops; ++i) {
        const int what = addOnly ? 0 : int(rng.bounded(10));
        PostResult r;
        QList<qint64> stored;
        for (RecordsetPtr rs = c->query("SELECT id FROM cgb"); rs && !rs->eof(); rs->moveNext())
            stored << rs->integer(0);
        if (what < 5 || stored.isEmpty()) {
            // Saved as a form saves it: the numbers the save's statements drew come back with its commit.
            Document d =
                TestSupport::stagedReceipt(*c, b, rng, 1 + int(rng.bounded(4)), addOnly || rng.bounded(2) ? 10 : 0);
            r = saveInTransaction(kPurchaseReceipt, d, SaveMode::Add);
            if (r.ok()) {
                // Stored under the number the commit brought back, unless another workstation deleted it since.
                bool read = false;
                const QVariant stored = c->scalar("SELECT autodjh FROM cgb WHERE id=?", {d.head.id}, &read);
                if (d.head.autodjh.isEmpty() || !read || (!stored.isNull() && stored.toString() != d.head.autodjh))
                    return 5;
                ++added;
            }
        } else if (what < 8) {
            // Read as a form reads it, changed, saved: another workstation may have saved or deleted it meanwhile.
            Document d;
            r = loadDocument(*c, kPurchaseReceipt, stored[int(rng.bounded(stored.size()))], &d);
            if (r.ok() && !d.lines.empty()) {
                DocLine& l = d.lines[size_t(rng.bounded(int(d.lines.size())))];
                d.head.hjje -= l.je;
                l.sl += 1;
                l.je = l.sl * l.dj;
                d.head.hjje += l.je;
                d.head.yhhje = d.head.hjje;
                d.head.qkje = d.head.yhhje - d.head.sfje;
                r = Posting::inTransaction([&](Connection& t) {
                    Document attempt = d;
                    return saveDocument(t, kPurchaseReceipt, attempt, SaveMode::Edit);
                });
            }
        } else {
            const qint64 id = stored[int(rng.bounded(stored.size()))];
            r = Posting::inTransaction([&](Connection& t) { return deleteDocument(t, kPurchaseReceipt, id); });
            if (r.ok()) ++deleted;
        }
        if (r.status == PostStatus::Busy) {
            ++refused;
            if (addOnly) --i;  // saved again, as the clerk would
            continue;
        }
        if (!r.ok() && r.status != PostStatus::DocumentChanged && r.status != PostStatus::DocumentMissing) {
            std::fprintf(stderr, "worker: %s\n", qPrintable(r.message));
            return 1;
        }
    }
    std::printf("%d %d %d\n", added, deleted, refused);
    return 0;
}
const bool kRegistered = TestSupport::registerWorker("receipts", receiptsWorker);

class ConcurrencyTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        for (int i = 0; i < kGoods; ++i) goods(QStringLiteral("C%1").arg(i));
    }

    // What the workers did, added up.
    struct Done {
        qint64 added = 0, deleted = 0, refused = 0;
    };
    // Starts the workers and waits for them; false when one did not end well.
    static bool run(const std::vector<QStringList>& args, Done* done = nullptr)
    {
        std::vector<std::unique_ptr<QProcess>> ps;
        for (const QStringList& a : args) ps.push_back(TestSupport::startWorker("receipts", a));
        bool ok = true;
        for (auto& p : ps) {
            const bool ended = p->waitForFinished(180000);
            const bool well = ended && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
            if (!well) ADD_FAILURE() << "a worker ended with " << p->exitCode() << (ended ? "" : " (still running)");
            const QStringList counts = QString::fromLatin1(p->readAllStandardOutput()).split(' ');
            if (well && done && counts.size() == 3) {
                done->added += counts[0].toLongLong();
                done->deleted += counts[1].toLongLong();
                done->refused += counts[2].toLongLong();
            }
            ok = well && ok;
        }
        return ok;
    }

    // Every balance against the receipts that are stored now.
    void expectBalancesOfTheStoredReceipts()
    {
        std::map<qint64, double> sl, je;
        for (RecordsetPtr rs = m_db->query("SELECT m.spid, m.sl, m.je FROM cgb_mx m JOIN cgb h ON h.id = m.cgbid");
             rs && !rs->eof(); rs->moveNext()) {
            sl[rs->integer(0)] += rs->num(1);
            je[rs->integer(0)] += rs->num(2);
        }
        for (RecordsetPtr rs = m_db->query("SELECT id, dqsl, pjjj FROM spxxb WHERE spbh LIKE 'SPC%'"); !rs->eof();
             rs->moveNext()) {
            const qint64 g = rs->integer(0);
            EXPECT_NEAR(rs->num(1), sl[g], 1e-9) << "stock of " << g;
            EXPECT_NEAR(kcsl(m_ckA, g), sl[g], 1e-9) << "warehouse stock of " << g;
            EXPECT_NEAR(rs->num(1) * rs->num(2), je[g], 1e-6) << "value at cost of " << g;
        }
        EXPECT_EQ(count("cgb_mx", "cgbid NOT IN (SELECT id FROM cgb)"), 0);
        EXPECT_NEAR(qkje(m_gys), num("SELECT coalesce(sum(qkje), 0) FROM cgb"), 1e-6);
        EXPECT_NEAR(yhye(m_bank), 10000 - num("SELECT coalesce(sum(sfje), 0) FROM cgb"), 1e-6);
        EXPECT_NEAR(yhye(m_cash), num("SELECT coalesce(sum(hjje), 0) FROM qtszb WHERE sys = 1"), 1e-6);
        EXPECT_EQ(count("qtszb", "sys = 1 AND dyautodjh NOT IN (SELECT autodjh FROM cgb)"), 0);
        EXPECT_EQ(count("fkb", "sys = 1"), count("cgb", "sfje <> 0"));
        EXPECT_NEAR(num("SELECT coalesce(sum(fkje), 0) FROM fkb"), num("SELECT coalesce(sum(sfje), 0) FROM cgb"), 1e-6);
        EXPECT_EQ(qint64(num("SELECT count(DISTINCT djh) FROM cgb")), count("cgb"));
    }
};

TEST_F(ConcurrencyTest, WorkstationsPostingAtOnceLoseNothing)
{
    for (const int n : {2, 16}) {
        SCOPED_TRACE(n);
        std::vector<QStringList> args;
        for (int i = 0; i < n; ++i) args.push_back({dir(), QString::number(n * 100 + i), n == 2 ? "40" : "10", "mix"});
        const qint64 before = count("cgb");
        Done done;
        ASSERT_TRUE(run(args, &done));
        EXPECT_GT(done.added, 0);
        EXPECT_EQ(count("cgb"), before + done.added - done.deleted) << done.refused << " refused as busy";
        expectBalancesOfTheStoredReceipts();
    }
}

// Numbers drawn by many saves at once: each day's serials of the receipts, their settlement vouchers and their fee
// vouchers run 1, 2, 3 ... with no number twice and none left out.
TEST_F(ConcurrencyTest, NumbersDrawnAtOnceAreUniqueAndWithoutGaps)
{
    std::vector<QStringList> args;
    for (int i = 0; i < 8; ++i) args.push_back({dir(), QString::number(300 + i), "8", "add"});
    ASSERT_TRUE(run(args));
    EXPECT_EQ(count("cgb"), 64);
    for (const char* table : {"cgb", "fkb", "qtszb"}) {
        SCOPED_TRACE(table);
        QList<int> serials;
        for (RecordsetPtr rs = m_db->query(QStringLiteral("SELECT djh FROM %1").arg(QLatin1String(table)));
             !rs->eof(); rs->moveNext()) {
            const QString djh = rs->str(0);
            if (djh.startsWith("QTSZ-CGRK-")) continue;  // the number the fee dialog staged, kept
            ASSERT_TRUE(djh.contains("-2026-1216-")) << djh.toStdString();
            serials << djh.section('-', 3).toInt();
        }
        std::sort(serials.begin(), serials.end());
        for (int i = 0; i < serials.size(); ++i) ASSERT_EQ(serials[i], i + 1);
    }
    EXPECT_EQ(count("fkb"), 64);
    expectBalancesOfTheStoredReceipts();
}

TEST_F(ConcurrencyTest, AWorkstationKilledInTheMiddleOfASaveLeavesNothingAndTheOthersGoOn)
{
    ASSERT_TRUE(run({{dir(), "7", "5", "mix"}}));
    const QString before = balances();
    const qint64 receipts = count("cgb");
    auto killed = TestSupport::startWorker("receipts", {dir(), "8", "1", "die"});
    ASSERT_TRUE(killed->waitForFinished(60000));
    EXPECT_EQ(killed->exitStatus(), QProcess::CrashExit);
    Connection::closeIdle();
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("cgb"), receipts);

    // Its locks went with it: a save of the whole database, which waits for every save in flight, begins; and the
    // others save, on the same goods.
    {
        ConnectionPtr whole = Connection::open(ConnStr_Main());
        ASSERT_TRUE(whole && whole->begin()) << (whole ? whole->lastError().toStdString() : "");
        whole->rollback();
    }
    Done done;
    ASSERT_TRUE(run({{dir(), "9", "6", "mix"}, {dir(), "10", "6", "mix"}}, &done));
    EXPECT_EQ(count("cgb"), receipts + done.added - done.deleted) << done.refused << " refused as busy";
    expectBalancesOfTheStoredReceipts();
}

}  // namespace
