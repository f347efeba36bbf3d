// Entering and saving purchase receipts through the form, then every posted row; saving again, unchanged and
// changed; a failure in the middle of a save.
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <future>
#include <thread>

#include "common/rights.h"
#include "common/waitnotice.h"
#include "core/context.h"
#include "platform/apppaths.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "receiptfixture.h"
#include "support/datekeys.h"
#include "support/noticewatch.h"
#include "support/screen.h"
#include "support/serverpath.h"
#include "support/smalldisk.h"
#include "support/testnetwork.h"

class ReceiptSaveTest : public ReceiptFormTest {
protected:
    // A receipt of 10 × 10 and 5 × 20, discounted to 190, 50 paid from the bank, fees of 50 and 30 in cash.
    qint64 saveFirst()
    {
        frmjxcgl_cgrkd* f = open();
        fillHeader(f);
        addLine(f, "螺丝", "10", "10");
        addLine(f, "螺母", "5", "20");
        f->txtyhhje->setText("190");
        f->txtsfje->setText("50");
        addFees(f, {{"运费", "支出", "50"}, {"装卸费", "支出", "30"}});
        f->txtbz->setText(" 首批 ");
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        EXPECT_FALSE(f->isVisible());
        return f->cgbid;
    }
};

TEST_F(ReceiptSaveTest, SavesHeaderLinesAndEveryPosting)
{
    const qint64 id = saveFirst();
    ASSERT_GT(id, 0);
    RecordsetPtr h = m_db->query("SELECT * FROM cgb WHERE id=?", {id});
    ASSERT_FALSE(h->eof());
    EXPECT_EQ(h->str("djh"), "CGRK-2026-1216-00001");
    EXPECT_EQ(h->str("autodjh"), "CGRK-2026-1216-00001");
    EXPECT_EQ(h->integer("djlx"), 0);
    EXPECT_EQ(h->integer("dwid"), m_gys);
    EXPECT_EQ(h->integer("ckid"), m_ckA);
    EXPECT_EQ(h->integer("jbrid"), m_jbr);
    EXPECT_EQ(h->integer("yhzhid"), m_bank);
    EXPECT_EQ(h->str("ywrq"), "2026-12-16");
    EXPECT_EQ(h->str("zdr"), "张会计");
    EXPECT_EQ(h->str("bz"), "首批");
    EXPECT_DOUBLE_EQ(h->num("hjje"), 200);
    EXPECT_DOUBLE_EQ(h->num("yhhje"), 190);
    EXPECT_DOUBLE_EQ(h->num("sfje"), 50);
    EXPECT_DOUBLE_EQ(h->num("qkje"), 140);
    EXPECT_DOUBLE_EQ(h->num("fjfy"), 80);
    RecordsetPtr l = m_db->query("SELECT spid, sl, dj, je FROM cgb_mx WHERE cgbid=? ORDER BY id", {id});
    ASSERT_EQ(l->recordCount(), 2);
    EXPECT_EQ(l->integer("spid"), m_g1);
    EXPECT_DOUBLE_EQ(l->num("je"), 100);

    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 10);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g2), 5);
    EXPECT_DOUBLE_EQ(dqsl(m_g2), 5);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 10);
    EXPECT_DOUBLE_EQ(pjjj(m_g2), 20);
    EXPECT_DOUBLE_EQ(num("SELECT zjjj FROM spxxb_jg WHERE spid=?", {m_g2}), 20);
    EXPECT_DOUBLE_EQ(qkje(m_gys), 140);
    EXPECT_DOUBLE_EQ(yhye(m_bank), 9950);
    EXPECT_DOUBLE_EQ(yhye(m_cash), -80);
    EXPECT_EQ(count("qtszb", "sys=1 AND dyautodjh=? AND hjje=-80 AND yhzhid=?", {h->str("autodjh"), m_cash}), 1);
    EXPECT_EQ(count("qtszb_mx"), 2);
    EXPECT_EQ(count("fkb", "sys=1 AND fkje=50 AND yhzhid=? AND dwid=?", {m_bank, m_gys}), 1);
    EXPECT_EQ(count("fkb_mx", "cgbid=? AND hxje=50", {id}), 1);
    EXPECT_EQ(count("Temp_fjfy"), 0);  // the form's unload took this program's staged fees
}

TEST_F(ReceiptSaveTest, ReopensWithStoredValuesAndSavingUnchangedMovesNothing)
{
    const qint64 id = saveFirst();
    const QString before = balances();
    frmjxcgl_cgrkd* f = open("Edit", id);
    EXPECT_EQ(f->txtdwmc->text(), "华东供应商");
    EXPECT_EQ(f->cbockmc->currentText(), "一号库");
    EXPECT_EQ(f->cboyhzh->currentText(), "工商银行");
    EXPECT_EQ(f->cbojbr->currentText(), "张三");
    EXPECT_EQ(f->txthjje->text(), "200.0000");
    EXPECT_EQ(f->txtyhhje->text(), "190.0000");  // the discount stays
    EXPECT_EQ(f->txtqkje->text(), "140.0000");
    EXPECT_EQ(f->txtfjfy->text(), "80.0000");
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 3);
    EXPECT_EQ(cell(f, 2, "spmc"), "螺母");
    EXPECT_EQ(cell(f, 2, "je"), "100.0000");
    EXPECT_EQ(count("Temp_fjfy", "sessionkey=?", {lc::sessionKey()}), 2);
    EXPECT_FALSE(f->VSFlexGrid2->isVisible());
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("qtszb"), 1);
    EXPECT_EQ(count("fkb"), 1);
    EXPECT_EQ(count("cgb"), 1);

    f = open("Edit", id);
    changeQty(f, 1, "12");
    EXPECT_EQ(f->txtyhhje->text(), "220.0000");  // a change of the lines resets the discount
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 12);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 12);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 10);
    EXPECT_DOUBLE_EQ(qkje(m_gys), 170);
    EXPECT_DOUBLE_EQ(yhye(m_bank), 9950);
    EXPECT_DOUBLE_EQ(yhye(m_cash), -80);
    EXPECT_EQ(count("cgb_mx", "cgbid=?", {id}), 2);
}

// A receipt's date typed or pasted after Tab brought the focus from the supplier, then saved by 保存's Alt+S
// without leaving the box: the receipt and each of its lines carry the date the box shows.
TEST_F(ReceiptSaveTest, SavedByItsKeyTheDateShownIsTheDateStored)
{
    for (const TestSupport::DateKeys& c : TestSupport::kDateThenCommand) {
        SCOPED_TRACE(c.what);
        frmjxcgl_cgrkd* f = open();
        fillHeader(f);
        addLine(f, "螺丝", "1", "4");
        addLine(f, "螺母", "2", "5");
        f->txtsfje->setText("0");
        ASSERT_NO_FATAL_FAILURE(typeThenPress(f->dtpdqrq, c, f->cmdbc, f->txtdwmc));
        ASSERT_EQ(MsgBox::lastText(), "保存成功!");
        const QString shown = c.expected().toString(Qt::ISODate);
        EXPECT_EQ(TestSupport::rows(*m_db, "SELECT ywrq FROM cgb WHERE id = ?", {f->cgbid}), QStringList{shown});
        EXPECT_EQ(TestSupport::rows(*m_db, "SELECT h_ywrq FROM cgb_mx WHERE cgbid = ?", {f->cgbid}),
                  QStringList(2, shown));
    }
}

// After a save refused over a text of no date, a date typed at once is read whole and is the date stored.
TEST_F(ReceiptSaveTest, ADateTypedAgainAfterARefusalIsTheDateStored)
{
    for (const bool byKey : {true, false})
        for (const TestSupport::DateKeys& c : TestSupport::kNoDateThenCommand) {
            SCOPED_TRACE(std::string(byKey ? "Alt+S, " : "a click, ") + c.what);
            frmjxcgl_cgrkd* f = open();
            fillHeader(f);
            addLine(f, "螺丝", "1", "4");
            f->txtsfje->setText("0");
            MsgBox::clearLog();
            ASSERT_NO_FATAL_FAILURE(TestSupport::refusedThenRetyped(f->dtpdqrq, c, f->cmdbc, byKey, "12.28"));
            ASSERT_EQ(MsgBox::lastText(), "保存成功!");
            EXPECT_EQ(TestSupport::rows(*m_db, "SELECT ywrq FROM cgb WHERE id = ?", {f->cgbid}),
                      QStringList{"2026-12-28"});
        }
}

TEST_F(ReceiptSaveTest, AFailureInTheMiddleLeavesTheDatabaseAsItWas)
{
    const qint64 id = saveFirst();
    const QString before = balances();
    ASSERT_TRUE(TestSupport::failingTrigger(*m_db, "boom", "BEFORE INSERT", "fkb", "disk full"));

    frmjxcgl_cgrkd* f = open("Edit", id);
    changeQty(f, 1, "30");
    f->cmdbc->click();
    EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), DbFailure::kFailed, "disk full"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->cmdbc->isEnabled());
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("cgb_mx", "cgbid=? AND sl=10", {id}), 1);

    f = open();
    fillHeader(f);
    addLine(f, "螺丝", "1", "1");
    f->txtsfje->setText("1");
    f->cmdbc->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("cgb"), 1);
}

// A save that meets a full disk, the files' or the server's, says so and stores nothing; with room again the
// clerk saves the same receipt.
TEST_F(ReceiptSaveTest, AFullDiskIsSaidAsOneAndNothingIsStored)
{
    frmjxcgl_cgrkd* f = open();
    fillHeader(f);
    addLine(f, "螺丝", "10", "10");
    f->txtsfje->setText("100");
    const QString before = balances();
    m_db.reset();
    Connection::closeIdle();
    DataDisk data(dir(), {"cgb"});
    if (!data.ready()) GTEST_SKIP() << data.why().toStdString();
    SmallDisk& disk = data.disk();
    m_db = mainDb();

    disk.fill();
    f->cmdbc->click();
    EXPECT_TRUE(
        TestSupport::toldInOwnWords(MsgBox::lastText(), DbFailure::kFull,
                                    TestSupport::onServer() ? "No space left on device" : "database or disk is full"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->cmdbc->isEnabled());
    disk.empty();
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("cgb"), 0);
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(count("cgb"), 1);
    m_db.reset();
}

// Another workstation holds a goods item the save must lock. On a server whose administrator cuts statements off
// sooner than a save waits for a lock, the wait is cancelled: said as the server's cancel, never as another user's
// lock, and nothing is stored; with the setting reset the same receipt saves. On the files the wait runs out as
// another user's lock.
TEST_F(ReceiptSaveTest, ASaveTheServerCancelsIsSaidAsACancelAndStoresNothing)
{
    const bool server = TestSupport::onServer();
    if (!server) Settings::setValue("Database/BusyTimeoutMs", 1000);  // the files' wait, shortened
    frmjxcgl_cgrkd* f = open();
    fillHeader(f);
    addLine(f, "螺丝", "10", "10");
    f->txtsfje->setText("50");
    const QString before = balances();
    ConnectionPtr other = mainDb();
    ASSERT_TRUE(other->begin(Connection::Isolation::Rows) && other->lockRows("spxxb", {m_g1}));
    TestSupport::StatementTimeout timeout(TestSupport::StatementTimeout::Of::Database, "300ms");

    f->cmdbc->click();
    EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), server ? DbFailure::kCancelled : DbFailure::kBusy,
                                            server ? "statement timeout" : "database is locked"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->cmdbc->isEnabled());
    other->rollback();
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("cgb") + count("cgb_mx") + count("fkb"), 0);

    timeout.reset();
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(count("cgb_mx"), 1);
}

// Clearing the debt fails in the middle the same way: said in the system's words, nothing written, and the
// clerk may try again.
TEST_F(ReceiptSaveTest, AFailedClearingIsSaidInTheSystemsWordsAndChangesNothing)
{
    const qint64 id = saveFirst();
    const QString before = balances();
    ASSERT_TRUE(TestSupport::failingTrigger(*m_db, "boom", "BEFORE INSERT", "fkb_mx", "disk full"));
    frmjxcgl_cgrkd* f = open("Edit", id);
    MsgBox::pushAnswer(MsgBox::Ok);
    f->cmdqz->click();
    EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), DbFailure::kFailed, "disk full"));
    EXPECT_TRUE(f->cmdqz->isEnabled());
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("fkb"), 1);
}

// A save whose connection breaks at the commit says what the server did, learned on a new connection: not
// saved (the clerk saves again), saved (the form closes as after any save), or, when the server cannot be asked,
// that it is unknown, with the save button off so that the receipt is never stored twice.
TEST_F(ReceiptSaveTest, ASaveWhoseConnectionBreaksAtTheCommitSaysWhatTheServerDid)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "a connection to a server";
    const QString before = balances();
    auto enter = [&] {
        frmjxcgl_cgrkd* f = open();
        fillHeader(f);
        addLine(f, "螺丝", "10", "10");
        f->txtsfje->setText("50");
        return f;
    };

    frmjxcgl_cgrkd* f = enter();
    DbTest::dropNextCommit(DbTest::CommitDrop::BeforeCommit);
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), DbFailure::kLost);
    EXPECT_TRUE(f->cmdbc->isEnabled());
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("cgb"), 0);
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(count("cgb"), 1);

    f = enter();
    DbTest::dropNextCommit(DbTest::CommitDrop::AfterCommit);
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(count("cgb", "id=?", {f->cgbid}), 1);

    f = enter();
    DbTest::dropNextCommit(DbTest::CommitDrop::AfterCommitUnsettled);
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), DbFailure::kUnknown);
    EXPECT_FALSE(f->cmdbc->isEnabled());
    EXPECT_EQ(count("cgb"), 3);  // the server had committed it
    f->cmdbc->click();
    f->cmdbc_Click();
    EXPECT_EQ(count("cgb"), 3);
    EXPECT_EQ(count("fkb"), 3);
}

// A save takes the fee voucher from the staged lines, so a receipt whose stored fees could not be staged would lose
// them: it opens for viewing only.
TEST_F(ReceiptSaveTest, StoredFeesThatCannotBeStagedLockTheSave)
{
    const qint64 id = saveFirst();
    const QString before = balances();
    ASSERT_TRUE(TestSupport::failingTrigger(*m_db, "boom", "BEFORE INSERT", "Temp_fjfy", "busy"));
    frmjxcgl_cgrkd* f = open("Edit", id);
    EXPECT_EQ(f->txtfjfy->text(), "80.0000");
    EXPECT_FALSE(f->cmdbc->isEnabled());
    EXPECT_EQ(f->lbltx->text(), "附加费用读取失败，无法修改！");
    f->cmdbc_Click();
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("qtszb_mx"), 2);
}

TEST_F(ReceiptSaveTest, ChecksRunInOrderWithTheirMessagesAndEffects)
{
    frmjxcgl_cgrkd* f = open();
    auto refused = [&](const char* text) {
        MsgBox::clearLog();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{QString::fromUtf8(text)});
        EXPECT_EQ(count("cgb"), 0);
    };
    f->txtsfje->clear();
    refused("请选择供应商！");
    f->txtdwmc->setText("华东供应商");  // typed, never picked
    refused("请选择供应商！");
    pickSupplier(f);
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET dwmc='华东公司' WHERE id=?", {m_gys}));
    refused("无该供应商，请重新选择供应商！");
    EXPECT_EQ(f->txtdwmc->text(), "");
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET dwmc='华东供应商' WHERE id=?", {m_gys}));
    pickSupplier(f);
    refused("无采购明细，无法保存!");
    addLine(f, "螺丝", "1,234.5", "2");
    EXPECT_EQ(cell(f, 1, "sl"), "1,234.50");
    EXPECT_EQ(cell(f, 1, "je"), "2,469.0000");
    f->txtdjh->setText("  ");
    refused("单据号不能为空!");
    EXPECT_EQ(f->txtdjh->text(), "CGRK-2026-1216-00001");
    refused("经办人不能为空！");
    choose(f->cbojbr, "张三");
    refused("请选择收货仓库");
    choose(f->cbockmc, "一号库");
    refused("请正确填写金额");
    f->txtsfje->setText("0");
    f->cboyhzh->setCurrentIndex(-1);
    refused("请选择付款账户");
    choose(f->cboyhzh, "现金");
    ASSERT_TRUE(m_db->exec("DELETE FROM ygxxb"));
    refused("该经办人已经删除！");
    insert("INSERT INTO ygxxb (id, ygbh, ygmc) VALUES (?, 'YG0001', '张三')", {m_jbr});
    ASSERT_TRUE(m_db->exec("DELETE FROM ckglb WHERE id=?", {m_ckA}));
    refused("该仓库已经删除！");
    insert("INSERT INTO ckglb (id, ckbh, ckmc) VALUES (?, 'CK0001', '一号库')", {m_ckA});
    ASSERT_TRUE(m_db->exec("DELETE FROM yhzhb WHERE id=1"));
    refused("该银行账户已经删除！");
    insert("INSERT INTO yhzhb (id, yhbh, yhmc) VALUES (1, 'YH0001', '现金')");
    ASSERT_TRUE(m_db->exec("DELETE FROM spxxb WHERE id=?", {m_g1}));
    refused("商品信息有误，请检查！");
    ASSERT_TRUE(m_db->exec("DELETE FROM spxxb"));
    refused("无商品信息！");
}

TEST_F(ReceiptSaveTest, NumberTakenMeanwhileAndDocumentDeletedMeanwhile)
{
    const qint64 id = saveFirst();
    frmjxcgl_cgrkd* f = open();
    EXPECT_EQ(f->txtdjh->text(), "CGRK-2026-1216-00002");
    fillHeader(f);
    addLine(f, "螺丝", "1", "1");
    f->txtsfje->setText("0");
    f->txtdjh->setText("CGRK-2026-1216-00001");
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "已存在该单据号,请更换!");
    EXPECT_TRUE(f->isVisible());

    frmjxcgl_cgrkd* g = open("Edit", id);
    ASSERT_TRUE(remove(kPurchaseReceipt, id).ok());  // another workstation deletes it
    g->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "该单据已被网络其他用户删除！");
    EXPECT_EQ(count("cgb"), 0);
    EXPECT_EQ(count("cgb_mx"), 0);
}

// Two workstations open the same receipt; the one that saves second is refused and loses nothing of the first.
TEST_F(ReceiptSaveTest, TheSecondOfTwoWorkstationsEditingOneReceiptIsRefused)
{
    const qint64 id = saveFirst();
    frmjxcgl_cgrkd* f = open("Edit", id);
    changeQty(f, 1, "30");

    // The other workstation: 12 pieces of the first line, saved through its own transaction.
    const PostResult other = Posting::inTransaction([&](Connection& c) {
        Document d;
        PostResult r = loadDocument(c, kPurchaseReceipt, id, &d);
        if (!r.ok()) return r;
        d.lines[0].sl = 12;
        d.lines[0].je = 120;
        d.head.hjje = d.head.yhhje = 220;
        d.head.qkje = 170;
        return saveDocument(c, kPurchaseReceipt, d, SaveMode::Edit, {.stagedKey = "elsewhere"});
    });
    ASSERT_TRUE(other.ok()) << other.message.toStdString();
    const QString theirs = balances();

    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "该单据已被网络其他用户修改！");
    EXPECT_TRUE(f->cmdbc->isEnabled());  // refused, not saved
    EXPECT_EQ(balances(), theirs);
    EXPECT_DOUBLE_EQ(num("SELECT sl FROM cgb_mx WHERE cgbid=? ORDER BY id", {id}), 12);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 12);

    // Opened again, it shows and saves the other workstation's receipt.
    m_form.reset();
    f = open("Edit", id);
    EXPECT_EQ(cell(f, 1, "sl"), "12.00");
    changeQty(f, 1, "30");
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 30);
}

TEST_F(ReceiptSaveTest, MissingSupplierAtSaveIsReported)
{
    frmjxcgl_cgrkd* f = open();
    fillHeader(f);
    addLine(f, "螺丝", "1", "1");
    f->txtsfje->setText("0");
    // Gone between the checks and the posting: the save's own transaction finds it missing.
    ASSERT_TRUE(
        TestSupport::actingTrigger(*m_db, "gone", "AFTER INSERT", "cgb", "DELETE FROM wldwb WHERE id = NEW.dwid"));
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "无该供应商，请重新选择供应商！");
    EXPECT_EQ(count("cgb"), 0);
    EXPECT_EQ(count("wldwb", "id=?", {m_gys}), 1);
}

TEST_F(ReceiptSaveTest, SaveAndClearingNeedThePurchaseEditRight)
{
    const qint64 id = saveFirst();
    TestSupport::setRight(Rights::PurchasesEdit, false);
    frmjxcgl_cgrkd* f = open(QStringLiteral("Edit"), id);
    MsgBox::clearLog();
    f->cmdbc->setEnabled(true);
    f->cmdbc->click();
    f->cmdqz->setEnabled(true);
    f->cmdqz->click();
    EXPECT_EQ(MsgBox::texts(), QStringList(2, QStringLiteral("无此权限，请与管理员联系！")));
    EXPECT_EQ(count("fkb"), 1);  // the payment voucher of the first save only
}

// Figures past the bound of numbers never reach a saved receipt: not in the line editor, not in the header, not as
// a line amount, and not as the stock a save would post.
TEST_F(ReceiptSaveTest, FiguresPastTheBoundAreRefused)
{
    frmjxcgl_cgrkd* f = open();
    fillHeader(f);
    for (const auto& [sl, dj] :
         {std::pair{"1e308", "2"}, std::pair{"99999999999999999999", "1"}, std::pair{"1000000", "1000000"}}) {
        MsgBox::clearLog();
        addLine(f, "螺丝", sl, dj);
        EXPECT_TRUE(MsgBox::texts().contains("请正确填写数量！")) << sl;
        EXPECT_EQ(f->VSFlexGrid1->Rows(), 1) << sl;
    }
    addLine(f, "螺丝", "10", "10");
    f->txtsfje->setText("99999999999999999999");
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "请正确填写金额");
    f->txtsfje->setText("0");
    addLine(f, "螺母", "10000", "99999999.99");  // each line within the bound, their sum past it
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "请正确填写金额");
    EXPECT_EQ(count("cgb"), 0);

    // Stock already near the bound: the posting refuses, and the save changes nothing.
    f->VSFlexGrid1->Select(2, 0);
    MsgBox::pushAnswer(MsgBox::Ok);
    f->cmdsc->click();
    ASSERT_EQ(f->VSFlexGrid1->Rows(), 2);
    ASSERT_TRUE(m_db->exec("UPDATE spxxb SET dqsl = 999999999995 WHERE id = ?", {m_g1}));
    const QString before = balances();
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "请正确填写数量！");
    EXPECT_EQ(count("cgb"), 0);
    EXPECT_EQ(balances(), before);
    EXPECT_TRUE(f->isVisible());
}

// The header amounts are shown rounded; a save that leaves them unchanged keeps the stored figures.
TEST_F(ReceiptSaveTest, SavingUnchangedKeepsTheStoredHeaderAmounts)
{
    const qint64 id = saveFirst();
    ASSERT_TRUE(m_db->exec("UPDATE cgb SET yhhje = 190.00004, qkje = 140.00004 WHERE id = ?", {id}));
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET qkje = 140.00004 WHERE id = ?", {m_gys}));
    const QString before = balances();
    frmjxcgl_cgrkd* f = open("Edit", id);
    EXPECT_EQ(f->txtyhhje->text(), "190.0000");
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(num("SELECT yhhje FROM cgb WHERE id = ?", {id}), 190.00004);
    EXPECT_EQ(num("SELECT qkje FROM cgb WHERE id = ?", {id}), 140.00004);
    EXPECT_EQ(balances(), before);
}

// A save whose statement meets a server gone silent on the network (no reset, no answer): the workstation's cable
// pulled as the save's transaction locks what it posts to. The program's wait notice stands while the save waits, no
// message meanwhile and the form taking no key, until the connection is told lost (its keepalives, about a minute);
// then the save says so, nothing is stored, and what the clerk entered stays in the form, to be saved once the network
// is back. On a server and a network of the test's own (network namespaces joined by a cable, root only).
TEST_F(ReceiptSaveTest, SilentServerUnderASaveShowsTheWaitNoticeUntilItIsToldLost)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "a connection to a server";
    TestSupport::TestNetwork network;
    if (!network.ready()) GTEST_SKIP() << network.why().toStdString();
    frmjxcgl_cgrkd* f = open();
    fillHeader(f);
    addLine(f, "螺丝", "10", "10");
    f->txtsfje->setText("50");
    f->txtbz->setText("首批");
    ASSERT_TRUE(Screen::activate(f));
    f->txtbz->setFocus();
    QCoreApplication::processEvents();                     // the box's text selected as it takes the focus
    f->txtbz->setCursorPosition(f->txtbz->text().size());  // a key typed goes on after the remark
    const QString before = balances();
    MsgBox::clearLog();

    QString noticed;
    {
        TestSupport::ServerPath path(network);
        ASSERT_TRUE(path.listening());
        path.silentAt("ORDER BY id FOR UPDATE");  // the save locks the goods it posts to
        TestSupport::NoticeWatch watch(&noticed, [&] {
            EXPECT_TRUE(path.isSilent());
            EXPECT_EQ(MsgBox::texts(), QStringList());
        });
        TestSupport::KeyWhileWaiting key(
            "x", [&] { return path.isSilent(); }, [&] { EXPECT_EQ(f->txtbz->text(), "首批"); });
        f->cmdbc->click();
        EXPECT_TRUE(path.isSilent());
        EXPECT_EQ(key.checked(), Screen::real());
    }
    EXPECT_EQ(noticed, "正在等待数据库服务器的回应，请稍候...");
    EXPECT_EQ(MsgBox::texts(), QStringList{DbFailure::kLost});
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<WaitNotice*>(w));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(f->txtbz->text(), Screen::real() ? "首批x" : "首批");  // the key held, not lost
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("cgb") + count("cgb_mx") + count("fkb"), 0);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->cmdbc->isEnabled());
    EXPECT_EQ(f->txtdwmc->text(), "华东供应商");
    EXPECT_EQ(cell(f, 1, "sl"), "10.00");
    EXPECT_EQ(f->txtsfje->text(), "50");

    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(count("cgb", "sfje=50"), 1);
    EXPECT_EQ(count("cgb_mx"), 1);
}

// The save's own checks wait as its transaction does: a read of them (the supplier's row) that meets the silence shows
// the notice too. Here the way goes silent on the loopback and is cut once the notice stands (or, should none come, a
// minute on, as the keepalives would tell it lost); the check then says its failed read as the server lost, and the
// supplier stays.
TEST_F(ReceiptSaveTest, ASavesCheckThatMeetsASilentServerShowsTheWaitNotice)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "a connection to a server";
    frmjxcgl_cgrkd* f = open();
    fillHeader(f);
    addLine(f, "螺丝", "10", "10");
    f->txtsfje->setText("50");
    const QString before = balances(), supplier = f->txtdwmc->text();
    ASSERT_FALSE(supplier.isEmpty());
    QString noticed;
    {
        TestSupport::ServerPath path;
        ASSERT_TRUE(path.listening());
        path.silentAt("FROM wldwb WHERE");
        std::promise<void> seen;
        std::thread lost([&path, done = seen.get_future()] {
            if (done.wait_for(std::chrono::minutes(1)) == std::future_status::timeout) path.cut();
        });
        TestSupport::NoticeWatch watch(&noticed, [&] {
            path.cut();
            seen.set_value();
        });
        f->cmdbc->click();
        if (noticed.isEmpty()) seen.set_value();
        lost.join();
    }
    EXPECT_EQ(noticed, "正在等待数据库服务器的回应，请稍候...");
    EXPECT_EQ(MsgBox::lastText(), QString::fromUtf8(DbFailure::kLost));
    EXPECT_EQ(f->txtdwmc->text(), supplier);
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("cgb") + count("cgb_mx") + count("fkb"), 0);
}
