// The income and expense voucher through its window: lines with their signs, the save refusals in order, the
// account balance after each save, change and delete, fee vouchers of goods documents, and failures.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "basedata/lists.h"
#include "cash/cash.h"
#include "cash/cashregisters.h"
#include "cash/frmqtgl_qtszd.h"
#include "cashfixture.h"
#include "common/rights.h"
#include "core/context.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "posting/document.h"
#include "support/pdftext.h"

namespace {
struct Entry {
    QString name, type, amount;
};

// Adds lines through the line editor as the user does: each confirmed, Yes to go on, No after the last.
void addLines(frmqtgl_qtszd* f, const QList<Entry>& entries)
{
    TestSupport::onDialog<frmqtgl_qtszd_edit>([entries](frmqtgl_qtszd_edit* e) {
        EXPECT_EQ(e->windowTitle(), "费用明细_新增");
        for (int i = 0; i < entries.size(); ++i) {
            e->cmbfymc->setEditText(entries[i].name);
            e->cmbszlx->setCurrentText(entries[i].type);
            e->txtje->setText(entries[i].amount);
            MsgBox::pushAnswer(i + 1 < entries.size() ? MsgBox::Yes : MsgBox::No);
            e->cmdqd->click();
        }
    });
    f->cmdxz->click();
}

}  // namespace

class VoucherTest : public CashTest {
protected:
    // Opens a voucher as the register does and runs `script` in it.
    void open(const QString& editbz, qint64 id, std::function<void(frmqtgl_qtszd*)> script)
    {
        onDialog<frmqtgl_qtszd>(std::move(script));
        Cash::openOtherVoucher(nullptr, editbz, id);
    }
    // A new voucher with a handler, the account and the lines, saved.
    void saveNew(const QString& account, const QList<Entry>& lines)
    {
        open("Add", 0, [&](frmqtgl_qtszd* f) {
            addLines(f, lines);
            chooseItem(f->cbojbr, "张三");
            chooseItem(f->cboyhzh, account);
            f->cmdbc->click();
            EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        });
    }
};

TEST_F(VoucherTest, NewVoucherOpensNumberedOnCashAndAsksBeforeClosing)
{
    insert(
        "INSERT INTO qtszb (djh, autodjh, ywrq, jbrid, yhzhid, hjje, sys) VALUES "
        "('QTSZ-2024-0315-00001', 'QTSZ-2024-0315-00001', '2024-03-15', ?, ?, 0, 1)",
        {m_jbr, m_cash});
    open("Add", 0, [](frmqtgl_qtszd* f) {
        // One daily serial for fee vouchers and the user's own.
        EXPECT_EQ(f->txtdjh->text(), "QTSZ-2024-0315-00002");
        EXPECT_EQ(f->txtdjh->property("Tag").toString(), "QTSZ-2024-0315-00002");
        EXPECT_EQ(f->dtpdqrq->date(), QDate(2024, 3, 15));
        EXPECT_EQ(f->txtzdr->text(), lc::czyXm);
        EXPECT_EQ(f->cboyhzh->currentText(), "现金");
        EXPECT_EQ(f->cbojbr->currentIndex(), -1);
        EXPECT_EQ(f->cbojbr->itemText(f->cbojbr->count() - 1), "新增员工...");
        EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);
        f->dtpdqrq->setDate(QDate(2024, 4, 1));
        EXPECT_EQ(f->txtdjh->text(), "QTSZ-2024-0315-00002");  // the number follows the business date only
        MsgBox::pushAnswer(MsgBox::No);
        f->cmdtc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{"单据还未保存，确认退出吗？"});
        EXPECT_TRUE(f->isVisible());
        MsgBox::pushAnswer(MsgBox::Yes);
        f->cmdtc->click();
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_EQ(num("SELECT count(*) FROM qtszb"), 1);

    lc::dqndbz = 0;  // a closed year: nothing saved, nothing asked
    open("Add", 0, [](frmqtgl_qtszd* f) {
        EXPECT_FALSE(f->cmdbc->isEnabled());
        MsgBox::clearLog();
        f->cmdtc->click();
        EXPECT_TRUE(MsgBox::texts().isEmpty());
    });
}

TEST_F(VoucherTest, LineEditorSignsChangesDeletesAndAddsItems)
{
    open("Add", 0, [this](frmqtgl_qtszd* f) {
        FlexGrid* g = f->VSFlexGrid1;
        addLines(f, {{"房租", "收入", "1200"}, {"水电", "支出", "50"}, {"罚款", "支出", "-30"}});
        EXPECT_EQ(column(g, "je"), (QStringList{"1,200.00", "-50.00", "30.00"}));
        EXPECT_EQ(column(g, "szlx"), (QStringList{"收入", "支出", "支出"}));
        EXPECT_EQ(column(g, "hh"), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(g->Row(), 3);
        EXPECT_EQ(f->txthjje->text(), "1,180.00");

        // Changing: the magnitude is shown, the type flips the sign.
        g->Select(2, 0);
        onDialog<frmqtgl_qtszd_edit>([](frmqtgl_qtszd_edit* e) {
            EXPECT_EQ(e->windowTitle(), "费用明细_修改");
            EXPECT_EQ(e->cmbfymc->currentText(), "水电");
            EXPECT_EQ(e->txtje->text(), "50.00");
            EXPECT_EQ(e->cmbszlx->currentText(), "支出");
            e->cmbszlx->setCurrentText("收入");
            e->cmdqd->click();
        });
        f->cmdxg->click();
        EXPECT_EQ(column(g, "je"), (QStringList{"1,200.00", "50.00", "30.00"}));
        EXPECT_EQ(f->txthjje->text(), "1,280.00");

        // The editor's refusals.
        MsgBox::clearLog();
        onDialog<frmqtgl_qtszd_edit>([](frmqtgl_qtszd_edit* e) {
            QTest::keyClick(e->txtje, Qt::Key_Escape);  // the editor has no cancel button
            EXPECT_TRUE(e->isVisible());
            e->cmbfymc->setEditText("  ");
            e->txtje->setText("5");
            e->cmdqd->click();
            e->cmbfymc->setEditText("杂费");
            for (const char* bad : {"", "-", "."}) {
                e->txtje->setText(bad);
                e->cmdqd->click();
            }
        });
        f->cmdxz->click();
        EXPECT_EQ(MsgBox::texts(),
                  (QStringList{"请填写费用名称！", "请正确填写金额！", "请正确填写金额！", "请正确填写金额！"}));
        EXPECT_EQ(g->Rows(), 4);

        // Deleting asks, and leaves the numbers until the next add.
        MsgBox::clearLog();
        g->Select(1, 0);
        MsgBox::pushAnswer(MsgBox::Cancel);
        f->cmdsc->click();
        EXPECT_EQ(g->Rows(), 4);
        MsgBox::pushAnswer(MsgBox::Ok);
        f->cmdsc->click();
        EXPECT_EQ(MsgBox::texts(), (QStringList{"确实要删除你选中的记录吗", "确实要删除你选中的记录吗"}));
        EXPECT_EQ(column(g, "hh"), (QStringList{"2", "3"}));
        EXPECT_EQ(f->txthjje->text(), "80.00");

        // A new item name through the fee-item editor; the list then holds it and nothing is chosen.
        onDialog<frmqtgl_qtszd_edit>([this](frmqtgl_qtszd_edit* e) {
            EXPECT_EQ(e->cmbfymc->itemText(e->cmbfymc->count() - 1), "新增新费用...");
            onDialog<frmjbxx_qtgl_fjfy_edit>([](frmjbxx_qtgl_fjfy_edit* n) {
                n->txtfymc->setText("利息");
                MsgBox::pushAnswer(MsgBox::No);
                n->cmdqd->click();
            });
            chooseItem(e->cmbfymc, "新增新费用...");
            EXPECT_GE(e->cmbfymc->findText("利息"), 0);
            EXPECT_EQ(rows("SELECT fymc FROM fz_fyb WHERE fymc = '利息'"), QStringList{"利息"});
        });
        f->cmdxz->click();
        MsgBox::pushAnswer(MsgBox::Yes);
    });
}

// Lines added in one opening of the editor are numbered, the last made current and the total refreshed only once it
// has closed; closing it at once still does so.
TEST_F(VoucherTest, LinesAddedAreNumberedAndTotalledOnceTheEditorCloses)
{
    open("Add", 0, [this](frmqtgl_qtszd* f) {
        FlexGrid* g = f->VSFlexGrid1;
        addLines(f, {{"房租", "收入", "100"}});
        g->Select(1, 0);
        onDialog<frmqtgl_qtszd_edit>([f, g](frmqtgl_qtszd_edit* e) {
            for (const char* amount : {"10", "20", "30"}) {
                e->cmbfymc->setEditText("水电");
                e->txtje->setText(amount);
                MsgBox::pushAnswer(MsgBox::Yes);
                e->cmdqd->click();
            }
            EXPECT_EQ(column(g, "hh"), (QStringList{"1", "", "", ""}));
            EXPECT_EQ(column(g, "je"), (QStringList{"100.00", "-10.00", "-20.00", "-30.00"}));
            EXPECT_EQ(g->Row(), 1);
            EXPECT_EQ(f->txthjje->text(), "100.00");
            e->cmbfymc->setEditText("杂费");
            e->txtje->setText("5");
            MsgBox::pushAnswer(MsgBox::No);
            e->cmdqd->click();
        });
        f->cmdxz->click();
        EXPECT_EQ(column(g, "hh"), (QStringList{"1", "2", "3", "4", "5"}));
        EXPECT_EQ(g->Row(), 5);
        EXPECT_EQ(f->txthjje->text(), "35.00");

        g->Select(1, 0);
        g->RemoveItem(3);  // a gap in the numbers, as a delete leaves it
        onDialog<frmqtgl_qtszd_edit>([](frmqtgl_qtszd_edit* e) { e->cmdtc->click(); });
        f->cmdxz->click();
        EXPECT_EQ(column(g, "hh"), (QStringList{"1", "2", "3", "4"}));
        EXPECT_EQ(g->Row(), 4);
    });
}

TEST_F(VoucherTest, SaveRefusesInThePartsOrder)
{
    // Each case saves a voucher of one line on a handler and account of its own, spoiled one way.
    qint64 jbr = 0, account = 0;
    struct Case {
        const char* what;
        std::function<void(frmqtgl_qtszd*)> spoil;
        QString message;
    };
    const QList<Case> cases = {
        {"no lines", [](frmqtgl_qtszd* f) { f->VSFlexGrid1->setRows(1); }, "无费用明细，无法保存!"},
        {"no number", [](frmqtgl_qtszd* f) { f->txtdjh->setText("  "); }, "单据号不能为空!"},
        {"no account", [](frmqtgl_qtszd* f) { f->cboyhzh->setCurrentIndex(-1); }, "请选择银行账户"},
        {"no handler", [](frmqtgl_qtszd* f) { f->cbojbr->setCurrentIndex(-1); }, "经办人不能为空！"},
        {"handler gone", [&](frmqtgl_qtszd*) { exec("DELETE FROM ygxxb WHERE id = ?", {jbr}); }, "该经办人已经删除！"},
        {"account gone", [&](frmqtgl_qtszd*) { exec("DELETE FROM yhzhb WHERE id = ?", {account}); },
         "该银行账户已经删除！"},
    };
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const QString n = QString::number(i);
        jbr = insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES (?, ?)", {"YT" + n, "员工" + n});
        account = insert("INSERT INTO yhzhb (yhbh, yhmc, yhye) VALUES (?, ?, 0)", {"YT" + n, "账户" + n});
        open("Add", 0, [&](frmqtgl_qtszd* f) {
            addLines(f, {{"利息", "收入", "10"}});
            chooseItem(f->cbojbr, "员工" + n);
            chooseItem(f->cboyhzh, "账户" + n);
            c.spoil(f);
            MsgBox::clearLog();
            f->cmdbc->click();
            EXPECT_EQ(MsgBox::texts(), QStringList{c.message});
            EXPECT_TRUE(f->cmdbc->isEnabled());
            if (i == 1) {
                EXPECT_EQ(f->txtdjh->text(), "QTSZ-2024-0315-00001");
            }
            MsgBox::pushAnswer(MsgBox::Yes);
        });
        EXPECT_EQ(num("SELECT count(*) FROM qtszb"), 0);
        EXPECT_EQ(num("SELECT count(*) FROM qtszb_mx"), 0);
    }
    EXPECT_EQ(yhye(m_cash), 2000);

    TestSupport::setRight(Rights::OtherBusinessEdit, false);
    open("Add", 0, [&](frmqtgl_qtszd* f) {
        addLines(f, {{"利息", "收入", "10"}});
        chooseItem(f->cbojbr, "张三");
        MsgBox::clearLog();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{"无此权限，请与管理员联系！"});
        MsgBox::pushAnswer(MsgBox::Yes);
    });
    EXPECT_EQ(num("SELECT count(*) FROM qtszb"), 0);
}

TEST_F(VoucherTest, AccountBalanceIsExactAfterSaveChangeUnchangedSaveAndDelete)
{
    auto* r = FormRegistry::show<frmqtgl_qtszgl>(false);
    saveNew("工商银行", {{"房租", "收入", "1200"}, {"水电", "支出", "50.25"}});
    EXPECT_EQ(yhye(m_bank), 11149.75);
    EXPECT_EQ(yhye(m_cash), 2000);
    EXPECT_EQ(rows("SELECT djh, hjje, sys, zdr FROM qtszb"),
              QStringList{"QTSZ-2024-0315-00001|1149.75|0|" + lc::czyXm});
    EXPECT_EQ(rows("SELECT fymc, szlx, je FROM qtszb_mx ORDER BY id"),
              (QStringList{"房租|收入|1200", "水电|支出|-50.25"}));
    // The register refreshed on the save.
    ASSERT_EQ(column(r->VSFlexGrid1, "djh"), QStringList{"QTSZ-2024-0315-00001"});
    EXPECT_EQ(column(r->VSFlexGrid1, "hjje"), QStringList{"1,149.75"});
    const qint64 id = qint64(num("SELECT id FROM qtszb"));

    // Changed to the cash account with other amounts: the bank gives back, the cash takes the new total.
    onDialog<frmqtgl_qtszd>([&](frmqtgl_qtszd* f) {
        EXPECT_EQ(f->cboyhzh->currentText(), "工商银行");
        EXPECT_EQ(column(f->VSFlexGrid1, "je"), (QStringList{"1,200.00", "-50.25"}));
        EXPECT_EQ(f->txthjje->text(), "1,149.75");
        f->VSFlexGrid1->Select(1, 0);
        MsgBox::pushAnswer(MsgBox::Ok);
        f->cmdsc->click();
        chooseItem(f->cboyhzh, "现金");
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    });
    r->VSFlexGrid1->Select(1, 0);
    r->cmdxg->click();
    EXPECT_EQ(yhye(m_bank), 10000);
    EXPECT_EQ(yhye(m_cash), 1949.75);
    EXPECT_EQ(rows("SELECT id, hjje, yhzhid FROM qtszb"),
              QStringList{QString::number(id) + "|-50.25|" + QString::number(m_cash)});
    EXPECT_EQ(num("SELECT count(*) FROM qtszb_mx"), 1);

    // Saved unchanged: nothing moves.
    const QString before = balances();
    open("Edit", id, [](frmqtgl_qtszd* f) { f->cmdbc->click(); });
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(rows("SELECT autodjh FROM qtszb"), QStringList{"QTSZ-2024-0315-00001"});

    // Deleted from the register: the cash gets its 50.25 back, lines and header go.
    MsgBox::clearLog();
    r->VSFlexGrid1->Select(1, 0);
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该收支记录吗？", "删除成功!"}));
    EXPECT_EQ(yhye(m_cash), 2000);
    EXPECT_EQ(num("SELECT count(*) FROM qtszb") + num("SELECT count(*) FROM qtszb_mx"), 0);
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
}

TEST_F(VoucherTest, DuplicateNumberAndVanishedVoucherAreRefused)
{
    const qint64 other = saveOther("SZ-1", QDate(2024, 3, 1), m_bank, {{"利息", "收入", 10}});
    const qint64 mine = saveOther("SZ-2", QDate(2024, 3, 2), m_bank, {{"利息", "收入", 20}});
    const QString before = balances();
    open("Add", 0, [&](frmqtgl_qtszd* f) {
        addLines(f, {{"利息", "收入", "5"}});
        chooseItem(f->cbojbr, "张三");
        f->txtdjh->setText(" sz-1 ");  // trimmed, and numbers compare without regard to case
        MsgBox::clearLog();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{"已存在该单据号,请更换!"});
        MsgBox::pushAnswer(MsgBox::Yes);
    });
    open("Edit", mine, [&](frmqtgl_qtszd* f) {
        f->txtdjh->setText("SZ-1");
        MsgBox::clearLog();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{"已存在该单据号,请更换!"});
    });
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(rows("SELECT djh FROM qtszb ORDER BY id"), (QStringList{"SZ-1", "SZ-2"}));
    EXPECT_EQ(num("SELECT count(*) FROM qtszb_mx"), 2);

    // Deleted by another workstation while open: the save refuses and writes no new voucher.
    open("Edit", mine, [&](frmqtgl_qtszd* f) {
        ASSERT_TRUE(Posting::inTransaction([&](Connection& c) { return CashVouchers::removeOther(c, mine); }).ok());
        MsgBox::clearLog();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{"该单据已被网络其他用户删除！"});
    });
    EXPECT_EQ(rows("SELECT id FROM qtszb"), QStringList{QString::number(other)});
    // Opening it says so too, and shows nothing.
    MsgBox::clearLog();
    Modal::clearLog();
    EXPECT_FALSE(Cash::openOtherVoucher(nullptr, "Edit", mine));
    EXPECT_EQ(MsgBox::texts(), QStringList{"该单据已被网络其他用户删除！"});
    EXPECT_TRUE(Modal::log().isEmpty());
}

// Two workstations open one voucher; the second to save is refused and the first one's change stays.
TEST_F(VoucherTest, TheSecondOfTwoWorkstationsChangingOneVoucherIsRefused)
{
    const qint64 id = saveOther("SZ-1", QDate(2024, 3, 1), m_bank, {{"利息", "收入", 10}});
    QString theirs;
    open("Edit", id, [&](frmqtgl_qtszd* mine) {
        open("Edit", id, [&](frmqtgl_qtszd* other) {
            chooseItem(other->cboyhzh, "现金");
            other->cmdbc->click();
            EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        });
        theirs = balances();
        mine->txtbz->setText("mine");
        mine->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "该单据已被网络其他用户修改！");
    });
    EXPECT_EQ(balances(), theirs);
    EXPECT_EQ(yhye(m_cash), 2010);
    EXPECT_EQ(rows("SELECT yhzhid, ver FROM qtszb"), QStringList{QString::number(m_cash) + "|1"});
}

TEST_F(VoucherTest, FeeVoucherOfAGoodsDocumentIsListedShownAndNeverSavedOrDeleted)
{
    Document d =
        TestSupport::document(kPurchaseReceipt, TestSupport::header(m_gys, m_ckA, m_bank, m_jbr, QDate(2024, 3, 15)),
                              {{goods("钢笔"), 1, 10}});
    TestSupport::stage(*m_db, d.head.autodjh, "运费", "支出", -30);
    d.head.fjfy = 30;
    ASSERT_TRUE(
        TestSupport::save(kPurchaseReceipt, d, SaveMode::Add, {.numberDate = d.head.ywrq, .cashId = m_cash}).ok());
    const qint64 fee = qint64(num("SELECT id FROM qtszb WHERE sys = 1"));
    const QString before = balances();

    auto* r = FormRegistry::show<frmqtgl_qtszgl>(false);
    ASSERT_EQ(column(r->VSFlexGrid1, "id"), QStringList{QString::number(fee)});
    EXPECT_EQ(column(r->VSFlexGrid1, "dydjh"), QStringList{d.head.djh});
    EXPECT_EQ(column(r->VSFlexGrid1, "hjje"), QStringList{"-30.00"});
    EXPECT_EQ(column(r->VSFlexGrid1, "bz"), QStringList{"采购附加费用"});

    onDialog<frmqtgl_qtszd>([&](frmqtgl_qtszd* f) {
        EXPECT_FALSE(f->cmdbc->isEnabled());
        EXPECT_EQ(f->lbltx->text(), "本单据由系统产生，无法修改！");
        EXPECT_EQ(f->txtdydjh->text(), d.head.djh);
        EXPECT_EQ(column(f->VSFlexGrid1, "je"), QStringList{"-30.00"});
        addLines(f, {{"利息", "收入", "5"}});  // lines change on screen, but nothing saves them
        MsgBox::clearLog();
        f->cmdtc->click();
        EXPECT_TRUE(MsgBox::texts().isEmpty());
    });
    r->VSFlexGrid1->Select(1, 0);
    r->cmdxg->click();

    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该收支记录吗？", "此单为系统产生，不能删除！"}));
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 2);

    // The save itself refuses it, whatever its button shows.
    OtherVoucher v;
    v.id = fee;
    v.djh = "QTSZ-X";
    v.jbrid = m_jbr;
    v.yhzhid = m_cash;
    const PostResult saved =
        Posting::inTransaction([&](Connection& c) { return CashVouchers::saveOther(c, v, SaveMode::Edit, lc::dlrq); });
    EXPECT_EQ(saved.message, "本单据由系统产生，无法修改！");
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(num("SELECT count(*) FROM qtszb_mx WHERE qtszbid = ?", {fee}), 1);
}

TEST_F(VoucherTest, FailureInTheMiddleOfSaveOrDeleteChangesNothingAndIsReported)
{
    const qint64 id = saveOther("SZ-1", QDate(2024, 3, 15), m_bank, {{"利息", "收入", 10}, {"手续费", "支出", -2}});
    const QString before = balances();
    breakTable("qtszb_mx", "BEFORE INSERT");
    open("Edit", id, [&](frmqtgl_qtszd* f) {
        chooseItem(f->cboyhzh, "现金");
        MsgBox::clearLog();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{DbFailure::kFailed});
        EXPECT_TRUE(TestSupport::logText().contains("disk I/O error"));
        EXPECT_TRUE(f->cmdbc->isEnabled());
    });
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(num("SELECT count(*) FROM qtszb_mx"), 2);

    healTable("qtszb_mx");
    breakTable("qtszb", "BEFORE DELETE");
    auto* r = FormRegistry::show<frmqtgl_qtszgl>(false);
    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该收支记录吗？", "删除失败，请稍后重试！"}));
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(num("SELECT count(*) FROM qtszb_mx"), 2);
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 2);
}

TEST_F(VoucherTest, PrintsTheLinesUnderNumberDateMakerAndHandler)
{
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath("voucher.pdf");
    auto text = [this](const char* obj) {
        return rows("SELECT obj_name FROM reportset WHERE frmname = 'frmqtgl_qtszd' AND obj = ?", {obj}).value(0);
    };
    open("Add", 0, [&](frmqtgl_qtszd* f) {
        Modal::clearLog();
        f->cmddy->click();  // no lines: nothing printed, nothing written
        EXPECT_TRUE(Modal::log().isEmpty());
        EXPECT_EQ(text("PageHeader_field4"), "字段4");
        addLines(f, {{"房租", "收入", "1200"}});
        chooseItem(f->cbojbr, "张三");
        f->txtzdr->setText("李会计");
        onDialog<ReportPreview>([pdf](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
        f->cmddy->click();
        MsgBox::pushAnswer(MsgBox::Yes);
    });
    Printers::clearTestPrinters();
    EXPECT_EQ(text("PageHeader_field1"), "客户:");
    EXPECT_EQ(text("PageHeader_field3"), "单据号:");
    EXPECT_EQ(text("PageHeader_field4"), "单据号:QTSZ-2024-0315-00001");
    EXPECT_EQ(text("PageHeader_field6"), "开单日期:2024-03-15");
    EXPECT_EQ(text("PageFooter_field1"), "制单人：李会计");
    EXPECT_EQ(text("PageFooter_field2"), "经办人:张三");
    const QString printed = PdfText::pages(pdf).join('\n');
    for (const char* s : {"收支单", "单据号:QTSZ-2024-0315-00001", "房租", "1,200.00", "制单人：李会计"})
        EXPECT_TRUE(printed.contains(s)) << s << "\n" << printed.toStdString();
}

// A stored voucher whose read the server cancels (its statement timeout, here while another session holds the table)
// says so in the cancel's words, and no form is left to save it as a new one.
TEST_F(VoucherTest, AReadTheServerCancelsIsSaidAsSuch)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "the server's statement timeout";
    const qint64 id = saveOther("SZ-1", QDate(2024, 3, 1), m_bank, {{"利息", "收入", 10}});
    ConnectionPtr other = Connection::open(ConnStr_Main());
    ASSERT_TRUE(other->begin());
    ASSERT_TRUE(other->exec("LOCK TABLE qtszb IN ACCESS EXCLUSIVE MODE"));
    TestSupport::StatementTimeout timeout(TestSupport::StatementTimeout::Of::Database, "300ms");
    MsgBox::clearLog();
    Modal::clearLog();
    EXPECT_FALSE(Cash::openOtherVoucher(nullptr, "Edit", id));
    EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), DbFailure::kCancelled, "statement timeout"))
        << MsgBox::lastText().toStdString();
    EXPECT_TRUE(Modal::log().isEmpty());
    other->rollback();
    timeout.reset();
    MsgBox::clearLog();
    open("Edit", id, [](frmqtgl_qtszd* f) { EXPECT_EQ(f->txtdjh->text(), "SZ-1"); });
    EXPECT_TRUE(MsgBox::texts().isEmpty()) << MsgBox::texts().join('\n').toStdString();
}
