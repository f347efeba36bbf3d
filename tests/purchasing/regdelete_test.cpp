// Deleting from the purchase registers: the question, the refusals, and every posting reversed in the database.
#include <QPushButton>

#include "core/context.h"
#include "purchasing/cgregisters.h"
#include "regfixture.h"

class RegisterDeleteTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        exec("UPDATE spxxb SET dqsl = 5, pjjj = 1 WHERE id = ?", {m_ink});
        exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 10), (?, ?, 5)", {m_ckA, m_pen, m_ckA, m_ink});
        m_order = insert(
            "INSERT INTO dhb (djh, autodjh, djlx, dwid, ywrq, jbrid) VALUES ('CGDD-1', 'CGDD-1', 0, ?, "
            "'2024-03-01', ?)",
            {m_gys, m_jbr});
        insert("INSERT INTO dhb_mx (dhbid, spid, sl, dj) VALUES (?, ?, 4, 8)", {m_order, m_pen});
        m_otherOrder = insert(
            "INSERT INTO dhb (djh, autodjh, djlx, dwid, ywrq, jbrid, wcbz) VALUES ('CGDD-2', "
            "'CGDD-2', 0, ?, '2024-03-01', ?, 1)",
            {m_gys, m_jbr});
    }
    // A document with two lines of the same goods, fees of 30 paid from cash and 20 paid at once; a voucher a
    // user entered under the document's number is there before it and must outlive it.
    qint64 saveWithEverything(const DocKind& k, const std::vector<Line>& lines)
    {
        Document d = document(k, lines, QDate(2024, 3, 15), 20);
        insert(
            "INSERT INTO qtszb (djh, autodjh, dyautodjh, ywrq, hjje, yhzhid, sys) VALUES ('SZ-1', 'SZ-1', ?, "
            "'2024-03-15', -5, ?, 0)",
            {d.head.autodjh, m_cash});
        stage(d.head.autodjh, "运费", "支出", -40);
        stage(d.head.autodjh, "返利", "收入", 10);
        d.head.fjfy = 30;
        m_before = balances();
        return save(k, d);
    }
    qint64 m_order = 0, m_otherOrder = 0;
    QString m_before;
};

TEST_F(RegisterDeleteTest, ReceiptDeleteReversesEveryPosting)
{
    const qint64 id = saveWithEverything(kPurchaseReceipt, {{m_pen, 4, 8, m_order}, {m_ink, 1, 2}, {m_ink, 2, 3}});
    ASSERT_EQ(num("SELECT wcbz FROM dhb WHERE id = ?", {m_order}), 1);
    ASSERT_EQ(num("SELECT count(*) FROM qtszb WHERE sys = 1"), 1);
    ASSERT_EQ(num("SELECT count(*) FROM fkb WHERE sys = 1"), 1);
    auto* r = openRegister<frmjxcgl_cgrkgl>();
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 2);

    MsgBox::pushAnswer(MsgBox::No);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"确认删除该采购记录吗？"});
    EXPECT_EQ(num("SELECT count(*) FROM cgb WHERE id = ?", {id}), 1);

    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该采购记录吗？", "删除成功!"}));
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
    // Stock, cost, order, supplier, bank and cash as before; the system's vouchers gone, the user's kept.
    EXPECT_EQ(balances(), m_before);
    EXPECT_EQ(rows("SELECT count(*) FROM cgb_mx"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT djh FROM qtszb"), QStringList{"SZ-1"});
    EXPECT_EQ(num("SELECT wcbz FROM dhb WHERE id = ?", {m_otherOrder}), 1);
}

TEST_F(RegisterDeleteTest, ReturnDeleteReversesEveryPosting)
{
    saveWithEverything(kPurchaseReturn, {{m_pen, 1, 8}, {m_pen, 3, 8}});
    ASSERT_EQ(num("SELECT fkje FROM fkb WHERE sys = 1"), -20);
    auto* r = openRegister<frmjxcgl_cgthgl>();
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该退货记录吗？", "删除成功!"}));
    EXPECT_EQ(balances(), m_before);
    EXPECT_EQ(rows("SELECT count(*) FROM cgb"), QStringList{"0"});
}

// Refusals change nothing and leave the grid as it was.
TEST_F(RegisterDeleteTest, RefusedDeletesChangeNothing)
{
    const qint64 id = receipt(QDate(2024, 3, 15), {{m_pen, 4, 8}}, 10);
    const qint64 gone = receipt(QDate(2024, 3, 14), {{m_pen, 1, 8}});
    auto* r = openRegister<frmjxcgl_cgrkgl>();

    // A voucher the user entered settles the receipt.
    const qint64 fk = insert(
        "INSERT INTO fkb (djh, autodjh, ywrq, dwid, yhzhid, fkje, sys) VALUES ('FK-1', 'FK-1', "
        "'2024-03-16', ?, ?, 5, 0)",
        {m_gys, m_bank});
    insert("INSERT INTO fkb_mx (fkbid, cgbid, hxje) VALUES (?, ?, 5)", {fk, id});
    const QString stored = balances();
    ASSERT_TRUE(selectRow(r->VSFlexGrid1, "id", QString::number(id)));
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "此单已开始付款，无法删除！");
    EXPECT_EQ(balances(), stored);

    // Another workstation deleted the receipt after the grid was filled.
    exec("DELETE FROM cgb_mx WHERE cgbid = ?", {gone});
    exec("DELETE FROM cgb WHERE id = ?", {gone});
    ASSERT_TRUE(selectRow(r->VSFlexGrid1, "id", QString::number(gone)));
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "该单据已被网络其他用户删除！");
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 3);  // not refilled

    // A statement that fails inside the transaction: everything rolls back and the user is told.
    exec("DELETE FROM fkb_mx");
    exec("DELETE FROM fkb WHERE id = ?", {fk});
    ASSERT_TRUE(TestSupport::failingTrigger(*mainDb(), "no_delete", "BEFORE DELETE", "cgb", "locked"));
    const QString ready = balances();
    ASSERT_TRUE(selectRow(r->VSFlexGrid1, "id", QString::number(id)));
    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该采购记录吗？", "删除失败，请稍后重试！"}));
    EXPECT_EQ(balances(), ready);
    EXPECT_EQ(num("SELECT count(*) FROM cgb_mx WHERE cgbid = ?", {id}), 1);

    // The supplier went meanwhile: rolled back without a word.
    ASSERT_TRUE(TestSupport::dropTrigger(*mainDb(), "no_delete", "cgb"));
    exec("UPDATE cgb SET dwid = 999 WHERE id = ?", {id});
    const QString orphan = balances();
    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"确认删除该采购记录吗？"});
    EXPECT_EQ(balances(), orphan);
    EXPECT_EQ(num("SELECT count(*) FROM cgb WHERE id = ?", {id}), 1);
}
