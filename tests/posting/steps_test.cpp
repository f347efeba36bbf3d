// The arithmetic of the single posting steps against a real database.
#include <gtest/gtest.h>

#include "posting/steps.h"
#include "support/postingfixture.h"

using StepsTest = PostingTest;

// Moving-average cost and total stock: the combined goods step and the two named steps one after the other
// give the same result, including the zero-sum rule and stock below zero, where the average is taken all the same;
// only an average no number holds gives way, to the receipt's own price or the cost as it was.
TEST_F(StepsTest, GoodsCostAndTotalStock)
{
    struct Case {
        const char* what;
        double dqsl, pjjj, q, a;
        bool cost;
        double wantDqsl, wantPjjj;
    } cases[] = {
        {"first receipt", 0, 0, 10, 100, true, 10, 10},
        {"second receipt averages", 10, 10, 10, 200, true, 20, 15},
        {"receipt onto stock below zero", -5, 8, 10, 100, true, 5, 12},
        {"receipt just past zero", -9.5, 10, 10, 50, true, 0.5, -90},
        {"receipt leaving stock below zero", -20, 8, 10, 120, true, -10, 4},
        {"receipt onto no stock", 0, 8, 4, 10, true, 4, 2.5},
        {"return past zero", 2, 10, -5, -60, true, -3, (20.0 - 60) / -3},
        {"return below zero", -2, 10, -5, -60, true, -7, (-20.0 - 60) / -7},
        {"receipt whose average no number holds takes its own price", -9.75, 1e11, 10, 100, true, 0.25, 10},
        {"issue whose average no number holds keeps the cost", 10, 1e11, -9.75, -1, true, 0.25, 1e11},
        {"sum of zero keeps the cost", -10, 8, 10, 120, true, 0, 8},
        {"inverse to zero keeps the cost", 10, 10, -10, -100, true, 0, 10},
        {"inverse of a line", 20, 15, -10, -200, true, 10, 10},
        {"residue counts as zero", 0.3, 5, -(0.1 + 0.2), -1.5, true, 0, 5},
        {"issue without cost", 5, 10, -8, 0, false, -3, 10},
    };
    for (const Case& t : cases) {
        const qint64 combined = goods(QString("a%1").arg(t.what), t.dqsl, t.pjjj);
        const qint64 named = goods(QString("b%1").arg(t.what), t.dqsl, t.pjjj);
        ASSERT_TRUE(goods_Post(*m_db, combined, t.q, t.a, t.cost).ok()) << t.what;
        if (t.cost) {
            ASSERT_TRUE(pjjj_Post(*m_db, named, t.q, t.a).ok()) << t.what;
        }
        ASSERT_TRUE(dqsl_Post(*m_db, named, t.q).ok()) << t.what;
        for (qint64 id : {combined, named}) {
            EXPECT_DOUBLE_EQ(dqsl(id), t.wantDqsl) << t.what;
            EXPECT_DOUBLE_EQ(pjjj(id), t.wantPjjj) << t.what;
        }
    }
    // A residue is stored as an exact zero, not as 5.5e-17.
    EXPECT_EQ(num("SELECT count(*) FROM spxxb WHERE dqsl=0 AND spmc LIKE '%residue%'"), 2);
}

TEST_F(StepsTest, MissingRowsAndBalances)
{
    const PostResult g = goods_Post(*m_db, 999, 1, 1, true);
    EXPECT_EQ(g.status, PostStatus::GoodsMissing);
    EXPECT_EQ(g.message, "操作有误！");
    EXPECT_EQ(dqsl_Post(*m_db, 999, 1).status, PostStatus::GoodsMissing);

    EXPECT_TRUE(qkje_Post(*m_db, m_gys, 250.5).ok());
    EXPECT_TRUE(qkje_Post(*m_db, m_gys, -50).ok());
    EXPECT_DOUBLE_EQ(qkje(m_gys), 200.5);
    EXPECT_EQ(qkje_Post(*m_db, 999, 1).status, PostStatus::PartnerMissing);

    EXPECT_TRUE(yhye_Post(*m_db, m_bank, -10000.25).ok());
    EXPECT_DOUBLE_EQ(yhye(m_bank), -0.25);
    EXPECT_EQ(yhye_Post(*m_db, 999, 1).status, PostStatus::AccountMissing);
}

// One row per warehouse and goods, made at the first movement, may go below zero and stays at zero.
TEST_F(StepsTest, StockPerWarehouse)
{
    const qint64 g = goods("g");
    ASSERT_TRUE(kcsl_Post(*m_db, m_ckA, g, -4).ok());
    ASSERT_TRUE(kcsl_Post(*m_db, m_ckA, g, 10).ok());
    ASSERT_TRUE(kcsl_Post(*m_db, m_ckB, g, 3).ok());
    ASSERT_TRUE(kcsl_Post(*m_db, m_ckB, g, -3).ok());
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, g), 6);
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, g), 0);
    EXPECT_EQ(count("ckglb_mx"), 2);
}

// An order holding the goods on two lines receives into its open lines in id order, the last line taking what
// exceeds them; taking back runs from the last line, so any mix of postings and their inverses ends where the
// remaining postings alone would.
TEST_F(StepsTest, OrderLinesFillInIdOrderAndEmptyBackwards)
{
    const qint64 g = goods("g");
    const qint64 other = goods("other");
    const qint64 dh = order(m_gys, {{g, 10, 1}, {other, 4, 1}, {g, 10, 1}});
    const qint64 first = qint64(num("SELECT min(id) FROM dhb_mx WHERE spid=?", {g}));
    const qint64 second = qint64(num("SELECT max(id) FROM dhb_mx WHERE spid=?", {g}));
    struct Step {
        double q, wantFirst, wantSecond;
    } steps[] = {
        {5, 5, 0},     // partly into the first line
        {10, 10, 5},   // fills it and spills into the second
        {10, 10, 15},  // beyond the order: the last line takes it
        {-5, 10, 10},  // taking back starts at the last line
        {-15, 5, 0},   // and goes on towards the first
        {-8, -3, 0},   // more than was received: the first line goes below zero
        {3, 0, 0},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(shsl_Post(*m_db, dh, g, s.q).ok());
        EXPECT_DOUBLE_EQ(shsl(first), s.wantFirst) << s.q;
        EXPECT_DOUBLE_EQ(shsl(second), s.wantSecond) << s.q;
    }
    EXPECT_TRUE(shsl_Post(*m_db, dh, goods("not ordered"), 5).ok());  // no line of that goods: nothing
    EXPECT_TRUE(shsl_Post(*m_db, 999, g, 5).ok());
    EXPECT_DOUBLE_EQ(num("SELECT sum(shsl) FROM dhb_mx"), 0);
}

TEST_F(StepsTest, OrderCompletesExactlyWhenNoLineIsOpen)
{
    const qint64 g = goods("g");
    const qint64 dh = order(m_gys, {{g, 0.3, 1}});
    ASSERT_TRUE(shsl_Post(*m_db, dh, g, 0.1).ok());
    ASSERT_TRUE(wcbz_Post(*m_db, dh).ok());
    EXPECT_EQ(wcbz(dh), 0);
    ASSERT_TRUE(shsl_Post(*m_db, dh, g, 0.2).ok());  // 0.1 + 0.2 is 0.3
    ASSERT_TRUE(wcbz_Post(*m_db, dh).ok());
    EXPECT_EQ(wcbz(dh), 1);
    ASSERT_TRUE(shsl_Post(*m_db, dh, g, 1).ok());  // beyond the order: still complete
    ASSERT_TRUE(wcbz_Post(*m_db, dh).ok());
    EXPECT_EQ(wcbz(dh), 1);
    ASSERT_TRUE(shsl_Post(*m_db, dh, g, -1.2).ok());  // taken back below the order: open again
    ASSERT_TRUE(wcbz_Post(*m_db, dh).ok());
    EXPECT_EQ(wcbz(dh), 0);
    EXPECT_TRUE(wcbz_Post(*m_db, 999).ok());  // a missing order changes nothing
}

TEST_F(StepsTest, LatestPrice)
{
    const qint64 g = goods("g");
    ASSERT_TRUE(zjjg_Post(*m_db, g, 12.5, "zjjj").ok());  // no price row yet: one is made
    ASSERT_TRUE(zjjg_Post(*m_db, g, 0, "zjjj").ok());     // a price of 0 counts like any other
    ASSERT_TRUE(zjjg_Post(*m_db, g, 30, "zjsj").ok());
    EXPECT_EQ(count("spxxb_jg", "spid=?", {g}), 1);
    EXPECT_DOUBLE_EQ(num("SELECT zjjj FROM spxxb_jg WHERE spid=?", {g}), 0);
    EXPECT_DOUBLE_EQ(num("SELECT zjsj FROM spxxb_jg WHERE spid=?", {g}), 30);
    EXPECT_EQ(zjjg_Post(*m_db, g, 1, "ysjj; DROP TABLE spxxb").status, PostStatus::Failed);
}

// A stock, cost or balance that would leave the bound of numbers is refused with the figure's message, and the
// row keeps its value. A cost is refused only where the receipt's own price lies past the bound as well.
TEST_F(StepsTest, ResultsPastTheBoundAreRefused)
{
    const qint64 g = goods("g", 999999999990, 1);
    const qint64 h = goods("h", -0.5, 1);
    ASSERT_TRUE(kcsl_Post(*m_db, m_ckA, g, 999999999990).ok());
    const struct {
        const char* what;
        PostResult r;
        const char* message;
    } cases[] = {
        {"total stock", dqsl_Post(*m_db, g, 10), "请正确填写数量！"},
        {"stock of the warehouse", kcsl_Post(*m_db, m_ckA, g, 10), "请正确填写数量！"},
        {"first stock of a warehouse", kcsl_Post(*m_db, m_ckB, g, -1e12), "请正确填写数量！"},
        {"cost", pjjj_Post(*m_db, h, 0.75, 9e11), "请正确填写金额"},
        {"partner balance", qkje_Post(*m_db, m_gys, 1e12), "请正确填写金额"},
        {"account balance", yhye_Post(*m_db, m_bank, 999999995000), "请正确填写金额"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.r.status, PostStatus::OutOfBound) << c.what;
        EXPECT_EQ(c.r.message, c.message) << c.what;
    }
    EXPECT_DOUBLE_EQ(dqsl(g), 999999999990);
    EXPECT_DOUBLE_EQ(pjjj(g), 1);
    EXPECT_DOUBLE_EQ(pjjj(h), 1);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, g), 999999999990);
    EXPECT_EQ(count("ckglb_mx"), 1);
    EXPECT_DOUBLE_EQ(qkje(m_gys), 0);
    EXPECT_DOUBLE_EQ(yhye(m_bank), 10000);
    EXPECT_TRUE(dqsl_Post(*m_db, g, -999999999990).ok());
}
