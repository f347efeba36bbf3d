// The opening postings on their own, against the database: numbers shared with the table's other documents, the
// archive and rights refusals, and entries stored before the posted amount was kept.
#include "core/context.h"
#include "opening/openingpost.h"
#include "openingfixture.h"

TEST_F(OpeningTest, AnOpeningDocumentTakesTheNextNumberOfItsTablesDay)
{
    exec("INSERT INTO cgb (djh, autodjh, djlx, dwid, ywrq) VALUES ('CG-2026-1216-00004', 'CG-2026-1216-00004', 0, ?, "
         "'2026-12-16')",
         {m_gysA});
    exec("INSERT INTO xsb (djh, autodjh, djlx, dwid, ywrq) VALUES ('XS-2026-1215-00009', 'XS-2026-1215-00009', 0, ?, "
         "'2026-12-15')",
         {m_khA});
    qint64 id = 0;
    ASSERT_TRUE(Opening::saveBalance(Opening::payables(), 0, m_gysB, 12, "", &id).ok());
    ASSERT_TRUE(Opening::saveBalance(Opening::receivables(), 0, m_khB, 7, "", &id).ok());
    EXPECT_EQ(rows("SELECT djh FROM cgb WHERE djlx = 2"), QStringList{"QCYF-2026-1216-00005"});
    EXPECT_EQ(rows("SELECT djh FROM xsb WHERE djlx = 3"), QStringList{"QCYS-2026-1216-00001"});
}

TEST_F(OpeningTest, NothingChangesInAClosedYearOrWithoutTheEditRight)
{
    const QString before = balances();
    qint64 id = 0;
    lc::dqndbz = 0;
    EXPECT_EQ(Opening::saveBalance(Opening::payables(), 0, m_gysA, 12, "", &id).message, "往年账套不能修改期初数据！");
    lc::dqndbz = 1;
    TestSupport::setRight(Rights::OpeningEdit, false);
    Opening::StockEntry e{m_ckA, m_bolt, 1, 1, 1};
    EXPECT_EQ(Opening::saveStock(0, e, &id).message, "无此权限，请与管理员联系！");
    EXPECT_EQ(Opening::saveLoan(0, 0, {m_bolt, 1, 0, ""}, &id).message, "无此权限，请与管理员联系！");
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cgb"), QStringList{"0"});
}

TEST_F(OpeningTest, AnEntryStoredWithoutItsPostedAmountTakesBackQuantityTimesCost)
{
    exec("UPDATE spxxb SET dqsl = 12, pjjj = 2.5 WHERE id = ?", {m_bolt});
    exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 12)", {m_ckA, m_bolt});
    const qint64 id = insert("INSERT INTO qckcb (ckid, spid, qcsl, qcdj) VALUES (?, ?, 2, 4)", {m_ckA, m_bolt});
    ASSERT_TRUE(Opening::deleteStock(id).ok());
    EXPECT_DOUBLE_EQ(num("SELECT dqsl FROM spxxb WHERE id = ?", {m_bolt}), 10);
    EXPECT_DOUBLE_EQ(num("SELECT pjjj FROM spxxb WHERE id = ?", {m_bolt}), (30 - 8) / 10.0);
    EXPECT_DOUBLE_EQ(num("SELECT kcsl FROM ckglb_mx WHERE ckid = ? AND spid = ?", {m_ckA, m_bolt}), 10);
}
