// The extra-fees dialog and its line editor, driven as the user drives them, and the fee voucher a receipt then
// posts from the staged lines.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "basedata/lists.h"
#include "core/context.h"
#include "documents/fjfy.h"
#include "regfixture.h"
#include "support/worker.h"
#include "support/workstation.h"

namespace {
// Another workstation in the middle of a save, its transaction held open a moment: args are the data folder.
const bool kSaving = TestSupport::registerWorker("saving", TestSupport::saveHeldOpen);
}  // namespace

class FeeTest : public RegisterTest {
protected:
    const QString m_doc = "CGRK-2024-0315-00001";
    // Adds one line through the editor ("No" to adding more).
    void addLine(frmjxcgl_fjfy* f, const QString& name, const QString& amount, const QString& type)
    {
        onDialog<frmjxcgl_fjfy_edit>([=](frmjxcgl_fjfy_edit* e) {
            e->cmbfymc->setEditText(name);
            e->txtje->setText(amount);
            e->cmbszlx->setCurrentText(type);
            MsgBox::pushAnswer(MsgBox::No);
            e->cmdqd->click();
        });
        f->cmdtj->click();
    }
    QStringList staged()
    {
        return rows("SELECT djh, fymc, szlx, je FROM Temp_fjfy WHERE sessionkey = ? AND dyautodjh = ? ORDER BY id",
                    {lc::sessionKey(), m_doc});
    }
};

TEST_F(FeeTest, LinesAreAddedChangedDeletedAndStaged)
{
    insert("INSERT INTO qtszb (djh, autodjh, ywrq, hjje, yhzhid, sys) VALUES ('SZ-1', 'SZ-1', '2024-03-15', 5, 1, 0)");
    stage(m_doc, "别家的运费", "支出", -9, "another-workstation");
    lc::fjfy_hj = 0;
    onDialog<frmjxcgl_fjfy>([&](frmjxcgl_fjfy* f) {
        EXPECT_EQ(f->windowTitle(), "附加费用管理");
        // A new number on the business date: the hand voucher SZ-1 has another form and plays no part.
        EXPECT_EQ(f->txtdjh->text(), "QTSZ-2024-0315-00001");
        EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);  // another workstation's lines are not this program's
        EXPECT_EQ(f->txthjje->text(), "");
        f->cmdxg->click();
        f->cmdsc->click();
        f->cmdqd->click();
        EXPECT_EQ(Modal::log().size(), 1);
        EXPECT_EQ(MsgBox::texts(), QStringList{"无附加费用，无法保存"});

        onDialog<frmjxcgl_fjfy_edit>([f](frmjxcgl_fjfy_edit* e) {
            EXPECT_EQ(e->windowTitle(), "附加费用_新增");
            EXPECT_EQ(e->cmbszlx->currentText(), "支出");
            EXPECT_EQ(e->cmbfymc->currentText(), "");
            MsgBox::clearLog();
            e->cmbfymc->setEditText("   ");
            e->cmdqd->click();
            e->cmbfymc->setEditText("运费");
            for (const char* bad : {"", "-", "abc"}) {
                e->txtje->setText(bad);
                e->cmdqd->click();
            }
            EXPECT_EQ(MsgBox::texts(),
                      (QStringList{"请填写费用名称！", "请正确填写金额！", "请正确填写金额！", "请正确填写金额！"}));
            e->txtje->setText("1,000");
            MsgBox::pushAnswer(MsgBox::Yes);  // go on adding: name and amount empty, the type kept
            e->cmdqd->click();
            // The line is numbered at once; the dialog's total follows once the editor closes.
            EXPECT_EQ(column(f->VSFlexGrid1, "hh"), QStringList{"1"});
            EXPECT_EQ(f->txthjje->text(), "");
            EXPECT_EQ(e->cmbfymc->currentText(), "");
            EXPECT_EQ(e->txtje->text(), "");
            EXPECT_EQ(e->cmbszlx->currentText(), "支出");
            e->cmbfymc->setEditText("  返利  ");  // typed, not in the fee list
            e->txtje->setText("30");
            e->cmbszlx->setCurrentText("收入");
            MsgBox::pushAnswer(MsgBox::No);
            e->cmdqd->click();
        });
        f->cmdtj->click();
        FlexGrid* g = f->VSFlexGrid1;
        EXPECT_EQ(column(g, "fymc"), (QStringList{"运费", "返利"}));
        EXPECT_EQ(column(g, "szlx"), (QStringList{"支出", "收入"}));
        EXPECT_EQ(column(g, "je"), (QStringList{"-1,000.00", "30.00"}));
        EXPECT_EQ(f->txthjje->text(), "-970.00");
        EXPECT_EQ(g->Row(), 2);

        g->Select(1, 0);
        onDialog<frmjxcgl_fjfy_edit>([](frmjxcgl_fjfy_edit* e) {
            EXPECT_EQ(e->windowTitle(), "附加费用_修改");
            EXPECT_EQ(e->cmbfymc->currentText(), "运费");
            EXPECT_EQ(e->txtje->text(), "1,000.00");  // without its sign
            e->txtje->setText("100");
            e->cmdqd->click();
        });
        f->cmdxg->click();
        EXPECT_EQ(f->txthjje->text(), "-70.00");

        MsgBox::pushAnswer(MsgBox::Cancel);
        f->cmdsc->click();
        EXPECT_EQ(g->Rows(), 3);
        g->Select(2, 0);
        MsgBox::pushAnswer(MsgBox::Ok);
        f->cmdsc->click();
        EXPECT_EQ(column(g, "fymc"), QStringList{"运费"});
        EXPECT_EQ(f->txthjje->text(), "-100.00");
        addLine(f, "装卸费", "-5", "支出");  // a minus typed with an expense turns around
        EXPECT_EQ(column(g, "je"), (QStringList{"-100.00", "5.00"}));
        EXPECT_EQ(column(g, "hh"), (QStringList{"1", "2"}));

        MsgBox::clearLog();
        f->txtdjh->setText("   ");
        f->cmdqd->click();
        f->txtdjh->setText("SZ-1");
        f->cmdqd->click();
        EXPECT_EQ(MsgBox::texts(), (QStringList{"单据号不能为空！", "单据号重复，请更换！"}));
        f->txtdjh->setText("QTSZ-2024-0315-00009");
        f->cmdqd->click();
        EXPECT_EQ(f->OK, 1);
    });
    EXPECT_TRUE(Fjfy::run(nullptr, m_doc));
    EXPECT_DOUBLE_EQ(lc::fjfy_hj, -95);
    EXPECT_EQ(staged(), (QStringList{"QTSZ-2024-0315-00009|运费|支出|-100", "QTSZ-2024-0315-00009|装卸费|支出|5"}));
    EXPECT_EQ(rows("SELECT fymc FROM Temp_fjfy WHERE sessionkey = 'another-workstation'"), QStringList{"别家的运费"});

    // Opened again: the staged number and lines; 退出 stages nothing and leaves the total.
    onDialog<frmjxcgl_fjfy>([&](frmjxcgl_fjfy* f) {
        EXPECT_EQ(f->txtdjh->text(), "QTSZ-2024-0315-00009");
        EXPECT_EQ(column(f->VSFlexGrid1, "fymc"), (QStringList{"运费", "装卸费"}));
        EXPECT_EQ(f->txthjje->text(), "-95.00");
        addLine(f, "杂费", "1", "支出");
        f->cmdtc->click();
    });
    EXPECT_FALSE(Fjfy::run(nullptr, m_doc));
    EXPECT_DOUBLE_EQ(lc::fjfy_hj, -95);
    EXPECT_EQ(staged().size(), 2);

    // The document closes: this program's lines go, another workstation's stay.
    EXPECT_TRUE(Fjfy::clear());
    EXPECT_EQ(lc::fjfy_hj, 0);
    EXPECT_EQ(rows("SELECT fymc FROM Temp_fjfy"), QStringList{"别家的运费"});
}

TEST_F(FeeTest, AmountsWithoutDecimalsAndTheClosedYear)
{
    lc::jews = 0;
    lc::dqndbz = 0;
    onDialog<frmjxcgl_fjfy>([&](frmjxcgl_fjfy* f) {
        EXPECT_FALSE(f->cmdqd->isEnabled());
        addLine(f, "运费", "100", "支出");
        addLine(f, "返利", "100", "收入");
        EXPECT_EQ(column(f->VSFlexGrid1, "je"), (QStringList{"-100.", "100."}));
        EXPECT_EQ(f->txthjje->text(), "0.");
        f->cmdqd_Click();  // refused however it is reached
        EXPECT_EQ(f->OK, 0);
    });
    EXPECT_FALSE(Fjfy::run(nullptr, m_doc));
    EXPECT_TRUE(staged().isEmpty());
}

TEST_F(FeeTest, QuickAddOfAFeeName)
{
    exec("INSERT INTO fz_fyb (fymc) VALUES ('运费'), ('保险费')");
    onDialog<frmjxcgl_fjfy>([&](frmjxcgl_fjfy* f) {
        onDialog<frmjxcgl_fjfy_edit>([&](frmjxcgl_fjfy_edit* e) {
            QStringList items;
            for (int i = 0; i < e->cmbfymc->count(); ++i) items << e->cmbfymc->itemText(i);
            EXPECT_EQ(items, (QStringList{"保险费", "运费", "新增费用..."}));
            onDialog<frmjbxx_qtgl_fjfy_edit>([](frmjbxx_qtgl_fjfy_edit* n) {
                n->txtfymc->setText("装卸费");
                MsgBox::pushAnswer(MsgBox::No);
                n->cmdqd->click();
            });
            e->cmbfymc->setCurrentIndex(2);
            e->cmbfymc_Click(2);
            EXPECT_EQ(e->cmbfymc->currentText(), "");  // the name field empty: the clerk picks the new name
            EXPECT_EQ(e->cmbfymc->count(), 4);
            EXPECT_EQ(e->cmbfymc->itemText(3), "新增费用...");
            e->txtje->setText("12.5");
            e->cmdqd->click();
            EXPECT_EQ(MsgBox::lastText(), "请填写费用名称！");
            e->cmbfymc->setCurrentIndex(e->cmbfymc->findText("装卸费"));
            e->txtje->setText("12.5");
            MsgBox::pushAnswer(MsgBox::No);
            e->cmdqd->click();
        });
        f->cmdtj->click();
        EXPECT_EQ(column(f->VSFlexGrid1, "fymc"), QStringList{"装卸费"});
        EXPECT_EQ(column(f->VSFlexGrid1, "je"), QStringList{"-12.50"});
        f->cmdtc->click();
    });
    Fjfy::run(nullptr, m_doc);
    EXPECT_EQ(rows("SELECT fymc FROM fz_fyb ORDER BY id"), (QStringList{"运费", "保险费", "装卸费"}));
}

// Staged through the dialog, the lines become the receipt's fee voucher; a stored receipt's voucher comes back
// into the dialog under its own number, which is no clash.
TEST_F(FeeTest, ReceiptPostsTheStagedLinesAsItsFeeVoucher)
{
    Document d = document(kPurchaseReceipt, {{m_pen, 1, 10}}, QDate(2024, 3, 15));
    onDialog<frmjxcgl_fjfy>([&](frmjxcgl_fjfy* f) {
        addLine(f, "运费", "50", "支出");
        addLine(f, "返利", "20", "收入");
        f->cmdqd->click();
    });
    ASSERT_TRUE(Fjfy::run(nullptr, d.head.autodjh));
    d.head.fjfy = -lc::fjfy_hj;  // the document shows the negated total as its fee
    const double cash = num("SELECT yhye FROM yhzhb WHERE id = ?", {m_cash});
    save(kPurchaseReceipt, d);
    EXPECT_EQ(rows("SELECT djh, hjje, yhzhid, sys, bz, dyautodjh FROM qtszb"),
              QStringList{"QTSZ-2024-0315-00001|-30|1|1|采购附加费用|" + d.head.autodjh});
    EXPECT_EQ(rows("SELECT fymc, szlx, je FROM qtszb_mx ORDER BY id"), (QStringList{"运费|支出|-50", "返利|收入|20"}));
    EXPECT_DOUBLE_EQ(num("SELECT yhye FROM yhzhb WHERE id = ?", {m_cash}), cash - 30);

    // The document form closes, and opens the receipt again for change.
    Fjfy::clear();
    MsgBox::clearLog();
    ASSERT_TRUE(Fjfy::stageStored(d.head.autodjh));
    onDialog<frmjxcgl_fjfy>([&](frmjxcgl_fjfy* f) {
        EXPECT_EQ(f->txtdjh->text(), "QTSZ-2024-0315-00001");
        EXPECT_EQ(column(f->VSFlexGrid1, "je"), (QStringList{"-50.00", "20.00"}));
        f->cmdqd->click();
    });
    EXPECT_TRUE(Fjfy::run(nullptr, d.head.autodjh));
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_DOUBLE_EQ(lc::fjfy_hj, -30);
}

// The lines are this program's own: staging them waits for no save of another workstation, and holds up none.
TEST_F(FeeTest, StagingWaitsForNoOtherWorkstation)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "the embedded files take one writer at a time";
    auto other = TestSupport::startWorker("saving", {dir()});
    ASSERT_TRUE(other->waitForReadyRead(60000));  // its transaction open, not yet committed
    onDialog<frmjxcgl_fjfy>([&](frmjxcgl_fjfy* f) {
        addLine(f, "运费", "50", "支出");
        f->cmdqd->click();
    });
    EXPECT_TRUE(Fjfy::run(nullptr, m_doc));
    EXPECT_FALSE(TestSupport::heldSaveCommitted());  // staged while the other save still held its transaction
    EXPECT_EQ(staged(), QStringList{"QTSZ-2024-0315-00001|运费|支出|-50"});
    other->closeWriteChannel();  // it commits now
    ASSERT_TRUE(other->waitForFinished(60000));
    EXPECT_EQ(other->exitCode(), 0);
    EXPECT_TRUE(TestSupport::heldSaveCommitted());
}
