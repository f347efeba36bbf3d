// The other in/out document through its window, its line editor and its register: inward and outward types with
// the stock of each warehouse, the total stock, the average cost and the cash exact after save, change, unchanged
// save and delete; the refusals; the register's period bar, type filter, search, export, print and layout; the
// deletes and their refusals; failures in the middle of a save and of a delete.
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/frmgridset.h"
#include "common/rights.h"
#include "core/context.h"
#include "documents/fjfy.h"
#include "editors/lineeditor.h"
#include "picks/frmxz_sp.h"
#include "platform/filedialog.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "posting/document.h"
#include "registers/docregister.h"
#include "stock/frmjxcgl_qtcrkd.h"
#include "stock/stock.h"
#include "stockfixture.h"
#include "support/formdriver.h"
#include "support/xlsxread.h"

using TestSupport::column;

class InOutTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        m_in = insert("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('赠品入库', 0)");
        m_out = insert("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('领用出库', 1)");
        // Rows that the documents below create, there from the start so that a delete returns to `before`.
        insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 0), (?, ?, 0)", {m_ckB, m_g1, m_ckB, m_g2});
    }

    static void fill(frmjxcgl_qtcrkd* f, const QString& type, const QString& warehouse)
    {
        choose(f->cbolx, type);
        choose(f->cbockmc, warehouse);
        choose(f->cbojbr, "张三");
    }
    // A document saved through the form; its id.
    qint64 saved(const QString& type, const QString& sl, const QString& dj, const QDate& day = QDate(),
                 const QString& bz = QString())
    {
        frmjxcgl_qtcrkd* f = openInOut();
        fill(f, type, "一号库");
        if (day.isValid()) f->dtpdqrq->setDate(day);
        f->txtbz->setText(bz);
        addLine(f, "螺丝", sl, dj);
        EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
        const qint64 id = f->qtcrkbid;
        m_form.reset();
        return id;
    }
    // The other in/out document as the posting library takes it: one warehouse, a type, lines at sl × dj.
    Document document(qint64 lxid, const std::vector<TestSupport::Line>& lines, qint64 ckid = 0)
    {
        DocHeader h = TestSupport::header(0, ckid ? ckid : m_ckA, 0, m_jbr, lc::dlrq);
        h.more.insert("lxid", lxid);
        return TestSupport::document(kOtherInOut, h, lines);
    }

    qint64 m_in = 0, m_out = 0;
};

TEST_F(InOutTest, InwardThenOutwardThroughSaveChangeUnchangedSaveAndDelete)
{
    const QString before = balances();
    auto* r = openRegister<frmjxcgl_qtcrkgl>();
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 1);

    TestSupport::onDialog<frmjxcgl_qtcrkd>([this](frmjxcgl_qtcrkd* f) {
        EXPECT_EQ(f->txtdjh->text(), "CRK-2026-1216-00001");
        EXPECT_EQ(f->windowTitle(), "其它出入库单");
        EXPECT_EQ(f->txtfjfy->text(), "0.00");
        EXPECT_EQ(f->cbolx->itemText(f->cbolx->count() - 1), "新增类型...");
        fill(f, "赠品入库", "一号库");
        EXPECT_EQ(f->windowTitle(), "赠品入库");
        EXPECT_EQ(f->Label7->text(), "赠品入库");
        addLine(f, "螺丝", "10", "5");
        EXPECT_EQ(f->txthjje->text(), "50.00");
        addFees(f->cmdfjfy, {{"运费", "支出", "30"}});
        EXPECT_EQ(f->txtfjfy->text(), "30.00");
        EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    });
    r->cmdxz->click();
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 30);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 30);
    EXPECT_NEAR(pjjj(m_g1), 110.0 / 30, 1e-12);  // (20 × 3 + 50) / 30: an inward line brings its amount
    EXPECT_DOUBLE_EQ(yhye(m_cash), 970);
    EXPECT_EQ(num("SELECT hjje FROM qtcrkb"), 50);
    EXPECT_EQ(num("SELECT fjfy FROM qtcrkb"), 30);
    EXPECT_EQ(num("SELECT je FROM qtcrkb_mx"), 50);
    EXPECT_EQ(rows("SELECT bz, sys, dydjh FROM qtszb"), QStringList{"其它出入库附加费用|1|CRK-2026-1216-00001"});
    EXPECT_EQ(column(r->VSFlexGrid1, "lxmc"), QStringList{"赠品入库"});
    EXPECT_EQ(column(r->VSFlexGrid1, "hjje"), QStringList{"50.00"});
    EXPECT_EQ(column(r->VSFlexGrid1, "fjfy"), QStringList{"30.00"});

    // By double-click: made an outward document of another warehouse, of 4 at 5, with one more fee.
    r->VSFlexGrid1->Select(1, 0);
    TestSupport::onDialog<frmjxcgl_qtcrkd>([this](frmjxcgl_qtcrkd* f) {
        EXPECT_EQ(f->cbolx->currentText(), "赠品入库");
        EXPECT_EQ(f->windowTitle(), "赠品入库");
        EXPECT_EQ(f->cbockmc->currentText(), "一号库");
        EXPECT_EQ(f->cbojbr->currentText(), "张三");
        EXPECT_EQ(f->txthjje->text(), "50.00");
        EXPECT_EQ(column(f->VSFlexGrid1, "je"), QStringList{"50.00"});
        choose(f->cbolx, "领用出库");
        EXPECT_EQ(f->windowTitle(), "领用出库");
        choose(f->cbockmc, "二号库");
        changeQty(f, 1, "4");
        EXPECT_EQ(f->txthjje->text(), "20.00");
        addFees(f->cmdfjfy, {{"装卸费", "支出", "10"}});
        EXPECT_EQ(f->txtfjfy->text(), "40.00");
        EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    });
    emit r->VSFlexGrid1->DblClick();
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 20);
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, m_g1), -4);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 16);
    EXPECT_NEAR(pjjj(m_g1), 2.5, 1e-12);  // back to 3, then (20 × 3 − 20) / 16: an issue takes its amount out
    EXPECT_DOUBLE_EQ(yhye(m_cash), 960);
    EXPECT_EQ(count("qtszb"), 1);
    EXPECT_EQ(count("qtszb_mx"), 2);
    EXPECT_EQ(num("SELECT fjfy FROM qtcrkb"), 40);
    EXPECT_EQ(column(r->VSFlexGrid1, "lxmc"), QStringList{"领用出库"});

    const QString changed = balances();
    TestSupport::onDialog<frmjxcgl_qtcrkd>(
        [](frmjxcgl_qtcrkd* f) { EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"}); });
    r->cmdxg->click();
    EXPECT_EQ(balances(), changed);

    // The fee voucher is found from the stored document, whatever the grid's cell says.
    r->VSFlexGrid1->setTextMatrix(1, r->autodjhnum, "CRK-nothing");
    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该记录吗？", "删除成功!"}));
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("qtcrkb"), 0);
    EXPECT_EQ(count("qtcrkb_mx"), 0);
    EXPECT_EQ(count("qtszb_mx"), 0);
}

TEST_F(InOutTest, SaveRefusesInTheFormsOrderAndWritesNothing)
{
    const qint64 li = insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0002', '李四')");
    const qint64 ck4 = insert("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0004', '四号库')");
    const qint64 lx3 = insert("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('盘盈', 0)");
    frmjxcgl_qtcrkd* f = openInOut();
    EXPECT_EQ(said(f->cmdbc), QStringList{"无其它出入库明细，无法保存!"});
    addLine(f, "螺丝", "1", "2");
    f->txtdjh->setText("  ");
    EXPECT_EQ(said(f->cmdbc), QStringList{"单据号不能为空!"});
    EXPECT_EQ(f->txtdjh->text(), "CRK-2026-1216-00001");
    EXPECT_EQ(said(f->cmdbc), QStringList{"经办人不能为空！"});
    choose(f->cbojbr, "李四");
    f->txtfjfy->setText("");
    EXPECT_EQ(said(f->cmdbc), QStringList{"请正确填写附加费用！"});
    f->txtfjfy->setText("0.00");
    EXPECT_EQ(said(f->cmdbc), QStringList{"请选择仓库"});
    choose(f->cbockmc, "四号库");
    EXPECT_EQ(said(f->cmdbc), QStringList{"请选择出/入库类型"});
    choose(f->cbolx, "盘盈");

    exec("DELETE FROM ygxxb WHERE id = ?", {li});
    exec("DELETE FROM ckglb WHERE id = ?", {ck4});
    exec("DELETE FROM qtcrkb_lx WHERE id = ?", {lx3});
    EXPECT_EQ(said(f->cmdbc), QStringList{"该经办人已经删除！"});
    choose(f->cbojbr, "张三");
    EXPECT_EQ(said(f->cmdbc), QStringList{"该仓库已经删除！"});
    choose(f->cbockmc, "一号库");
    EXPECT_EQ(said(f->cmdbc), QStringList{"该出/入库类型已经删除！"});
    choose(f->cbolx, "赠品入库");
    exec("DELETE FROM spxxb WHERE id = ?", {m_g1});
    EXPECT_EQ(said(f->cmdbc), QStringList{"商品信息有误，请检查！"});
    exec("DELETE FROM spxxb");
    EXPECT_EQ(said(f->cmdbc), QStringList{"无商品信息！"});
    EXPECT_EQ(count("qtcrkb"), 0);
    EXPECT_EQ(count("qtcrkb_mx"), 0);
    EXPECT_TRUE(f->cmdbc->isEnabled());
}

TEST_F(InOutTest, DuplicateNumbersAreRefusedInBothModesAndChangeNothing)
{
    const qint64 first = saved("赠品入库", "1", "2");
    const qint64 second = saved("领用出库", "1", "2");
    const QString before = balances();
    frmjxcgl_qtcrkd* f = openInOut();
    fill(f, "赠品入库", "一号库");
    addLine(f, "螺母", "1", "1");
    f->txtdjh->setText(" CRK-2026-1216-00001 ");
    EXPECT_EQ(said(f->cmdbc), QStringList{"已存在该单据号,请更换!"});
    f = openInOut("Edit", second);
    f->txtdjh->setText("CRK-2026-1216-00001");
    EXPECT_EQ(said(f->cmdbc), QStringList{"已存在该单据号,请更换!"});  // the ASCII "!" in both modes
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("qtcrkb"), 2);
    EXPECT_EQ(rows("SELECT djh FROM qtcrkb WHERE id = ?", {first}), QStringList{"CRK-2026-1216-00001"});
}

// The cost rules in both directions, through the posting library: each case posts, saves again unchanged and
// deletes, and the goods row ends where it began. A posting that brings the total stock to zero keeps the cost,
// which its reversal then cannot restore: those cases check the posting alone.
TEST_F(InOutTest, CostRulesInBothDirectionsAndTheirReversal)
{
    struct Case {
        const char* name;
        double d0, p0;  // the goods row before
        bool out;
        double q, dj;
        double d1, p1;  // after the save
        bool reversible = true;
    };
    const Case cases[] = {
        {"in 10 at 100 onto 10 at 5", 10, 5, false, 10, 10, 20, 7.5},
        {"out of the whole stock keeps the cost", 10, 5, true, 10, 7, 0, 5, false},
        {"out past the stock", 2, 10, true, 5, 12, -3, (20.0 - 60) / -3},
        {"in onto a negative stock", -6, 10, false, 4, 3, -2, (-60.0 + 12) / -2},
        {"in bringing a negative stock to zero", -4, 6, false, 4, 9, 0, 6, false},
        {"zero quantity at a price", 10, 5, false, 0, 3, 10, 5},
        {"negative price", 10, 5, false, 10, -1, 20, 2},
        {"negative quantity out", 10, 5, true, -2, 4, 12, (50.0 + 8) / 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("UPDATE spxxb SET dqsl = ?, pjjj = ? WHERE id = ?", {c.d0, c.p0, m_g2});
        const QString before = balances();
        const double k0 = kcsl(m_ckA, m_g2);
        Document d = document(c.out ? m_out : m_in, {{m_g2, c.q, c.dj}});
        ASSERT_TRUE(save(kOtherInOut, d, SaveMode::Add).ok());
        EXPECT_DOUBLE_EQ(dqsl(m_g2), c.d1);
        EXPECT_NEAR(pjjj(m_g2), c.p1, 1e-9);
        EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g2), k0 + (c.out ? -c.q : c.q));
        if (!c.reversible) continue;
        const QString posted = balances();
        ASSERT_TRUE(save(kOtherInOut, d, SaveMode::Edit).ok());
        EXPECT_EQ(balances(), posted);
        ASSERT_TRUE(remove(kOtherInOut, d.head.id).ok());
        EXPECT_EQ(balances(), before);
    }
    // A later receipt after the stock went to zero sets the cost to its own price.
    Document in = document(m_in, {{m_g2, 4, 2.5}});
    exec("UPDATE spxxb SET dqsl = 0, pjjj = 5 WHERE id = ?", {m_g2});
    ASSERT_TRUE(save(kOtherInOut, in, SaveMode::Add).ok());
    EXPECT_DOUBLE_EQ(pjjj(m_g2), 2.5);
}

// The cost of issues through the form: one past the stock takes its amount out of the stock's value, (20 − 60) ÷ (−3);
// one of the whole stock keeps the cost, and a receipt onto no stock then costs its own price.
TEST_F(InOutTest, IssuesPastAndUpToTheStockThroughTheForm)
{
    exec("UPDATE spxxb SET dqsl = 2, pjjj = 10 WHERE id = ?", {m_g1});
    saved("领用出库", "5", "12");
    EXPECT_DOUBLE_EQ(dqsl(m_g1), -3);
    EXPECT_NEAR(pjjj(m_g1), 40.0 / 3, 1e-9);

    exec("UPDATE spxxb SET dqsl = 4, pjjj = 5 WHERE id = ?", {m_g1});
    saved("领用出库", "4", "7");
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 0);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 5);
    saved("赠品入库", "4", "2.5");
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 4);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 2.5);
}

// The reversal takes the amount posted, not quantity × price again: an amount that differs from it comes back.
TEST_F(InOutTest, ReversalTakesThePostedAmountInEitherDirection)
{
    for (qint64 lx : {m_in, m_out}) {
        const QString before = balances();
        Document d = document(lx, {{m_g1, 3, 1.0 / 3}});
        d.lines[0].je = 1;  // as the grid shows 3 × 0.3333
        ASSERT_TRUE(save(kOtherInOut, d, SaveMode::Add).ok());
        EXPECT_EQ(num("SELECT je FROM qtcrkb_mx"), 1);
        ASSERT_TRUE(save(kOtherInOut, d, SaveMode::Edit).ok());
        ASSERT_TRUE(remove(kOtherInOut, d.head.id).ok());
        EXPECT_EQ(balances(), before);
    }
}

TEST_F(InOutTest, AChangedDocumentDeletedMeanwhileIsNotSaved)
{
    const qint64 id = saved("赠品入库", "2", "4");
    frmjxcgl_qtcrkd* f = openInOut("Edit", id);
    ASSERT_TRUE(remove(kOtherInOut, id).ok());
    const QString before = balances();
    changeQty(f, 1, "3");
    EXPECT_EQ(said(f->cmdbc), QStringList{"该单据已被网络其他用户删除！"});
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("qtcrkb"), 0);
    EXPECT_EQ(count("qtcrkb_mx"), 0);
}

TEST_F(InOutTest, FailuresInTheMiddleOfSavesAreReportedAndChangeNothing)
{
    const QString before = balances();
    frmjxcgl_qtcrkd* f = openInOut();
    fill(f, "领用出库", "一号库");
    addLine(f, "螺丝", "5", "3");
    addLine(f, "螺母", "2", "1");
    addFees(f->cmdfjfy, {{"运费", "支出", "30"}});
    failWrites("qtszb", "INSERT");  // the last write of the save
    EXPECT_EQ(said(f->cmdbc), QStringList{DbFailure::kFailed});
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("qtcrkb"), 0);
    healWrites("qtszb");
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    const qint64 id = f->qtcrkbid;

    // Changed, with the reversal done and the new lines' goods half posted when the stock write fails.
    const QString saved = balances();
    f = openInOut("Edit", id);
    choose(f->cbolx, "赠品入库");
    failWrites("ckglb_mx", "UPDATE");
    EXPECT_EQ(said(f->cmdbc), QStringList{DbFailure::kFailed});
    EXPECT_EQ(balances(), saved);
    EXPECT_EQ(count("qtcrkb_mx"), 2);
    healWrites("ckglb_mx");
    // A stored line's goods gone since: the reversal cannot give its stock back.
    exec("DELETE FROM spxxb WHERE id = ?", {m_g2});
    const QString gone = balances();
    f = openInOut("Edit", id);
    EXPECT_EQ(said(f->cmdbc), QStringList{"商品信息有误，请检查！"});
    // Its line taken off: the reversal meets the goods row missing.
    f->VSFlexGrid1->Select(2, 0);
    MsgBox::pushAnswer(MsgBox::Ok);
    f->cmdsc->click();
    EXPECT_EQ(said(f->cmdbc), QStringList{"操作有误！"});
    EXPECT_EQ(balances(), gone);
    EXPECT_EQ(count("qtcrkb_mx"), 2);
}

TEST_F(InOutTest, RegisterDeletesAndTheirRefusals)
{
    const qint64 id = saved("领用出库", "5", "3");
    const QString before = balances();
    auto* r = openRegister<frmjxcgl_qtcrkgl>();
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 2);

    TestSupport::setRight(Rights::StockChangesEdit, false);
    EXPECT_TRUE(said(r->cmdsc).isEmpty());
    TestSupport::setRight(Rights::StockChangesEdit, true);
    lc::dqndbz = 0;
    EXPECT_TRUE(said(r->cmdsc).isEmpty());
    lc::dqndbz = 1;

    failWrites("qtcrkb", "DELETE");  // the last write, after every posting was reversed
    MsgBox::pushAnswer(MsgBox::Yes);
    EXPECT_EQ(said(r->cmdsc), (QStringList{"确认删除该记录吗？", "删除失败，请稍后重试！"}));
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 2);
    healWrites("qtcrkb");

    exec("DELETE FROM spxxb WHERE id = ?", {m_g1});
    const QString gone = balances();
    MsgBox::pushAnswer(MsgBox::Yes);
    EXPECT_EQ(said(r->cmdsc), (QStringList{"确认删除该记录吗？", "操作有误！"}));
    EXPECT_EQ(balances(), gone);
    EXPECT_EQ(count("qtcrkb_mx"), 1);

    EXPECT_EQ(TestSupport::remove(kOtherInOut, id).status, PostStatus::GoodsMissing);
    exec("DELETE FROM qtcrkb_mx");
    exec("DELETE FROM qtcrkb");
    MsgBox::pushAnswer(MsgBox::Yes);
    EXPECT_EQ(said(r->cmdsc), (QStringList{"确认删除该记录吗？", "该单据已被网络其他用户删除！"}));
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 2);
}

TEST_F(InOutTest, AHeaderWithoutLinesIsDeletedAndItsFeeGivenBackOnce)
{
    insert("INSERT INTO qtcrkb (djh, autodjh, ckid, lxid, ywrq, jbrid, fjfy, hjje) VALUES ('CRK-9', 'CRK-9', ?, ?, "
           "'2026-12-16', ?, 30, 0)",
           {m_ckA, m_in, m_jbr});
    const qint64 v = insert(
        "INSERT INTO qtszb (djh, autodjh, dyautodjh, ywrq, hjje, yhzhid, sys, bz) VALUES ('QTSZ-1', 'QTSZ-1', "
        "'CRK-9', '2026-12-16', -30, ?, 1, '其它出入库附加费用')",
        {m_cash});
    insert("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (?, '运费', '支出', -30)", {v});
    // A voucher entered by hand under the same number is not the document's.
    insert("INSERT INTO qtszb (djh, autodjh, dyautodjh, ywrq, hjje, yhzhid, sys, bz) VALUES ('QTSZ-2', 'QTSZ-2', "
           "'CRK-9', '2026-12-16', -5, ?, 0, '手工')",
           {m_cash});
    exec("UPDATE yhzhb SET yhye = yhye - 30 WHERE id = ?", {m_cash});
    auto* r = openRegister<frmjxcgl_qtcrkgl>();
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 2);
    MsgBox::pushAnswer(MsgBox::Yes);
    EXPECT_EQ(said(r->cmdsc), (QStringList{"确认删除该记录吗？", "删除成功!"}));
    EXPECT_EQ(count("qtcrkb"), 0);
    EXPECT_EQ(rows("SELECT djh FROM qtszb"), QStringList{"QTSZ-2"});
    EXPECT_EQ(count("qtszb_mx"), 0);
    EXPECT_DOUBLE_EQ(yhye(m_cash), 1000);
}

TEST_F(InOutTest, RegisterPeriodTypeFilterSearchExportPrintAndLayout)
{
    saved("赠品入库", "1", "2", QDate(2026, 12, 16));
    saved("领用出库", "1", "2", QDate(2026, 12, 10));
    saved("赠品入库", "1", "2", QDate(2026, 3, 5), "O'Brien 的货");
    auto* r = openRegister<frmjxcgl_qtcrkgl>();
    EXPECT_EQ(r->windowTitle(), "其它出/入库管理");
    EXPECT_EQ(r->lblpath->text(), "路径：进销存管理\\其它出入库管理");
    EXPECT_EQ(r->cmdxz->text(), "新增单据(&A)");
    ASSERT_TRUE(r->cbolx);
    EXPECT_EQ(r->lbllx->text(), "出/入库类型：");
    EXPECT_EQ(r->cbolx->currentText(), "全部类型");
    EXPECT_EQ(r->cbolx->itemText(r->cbolx->count() - 1), "全部类型");
    EXPECT_EQ(column(r->VSFlexGrid1, "ywrq"), (QStringList{"2026-12-16", "2026-12-10"}));

    choose(r->cbolx, "领用出库");
    EXPECT_EQ(column(r->VSFlexGrid1, "ywrq"), QStringList{"2026-12-10"});
    choose(r->cmbmonth, "全部");
    EXPECT_EQ(column(r->VSFlexGrid1, "lxmc"), QStringList{"领用出库"});
    choose(r->cbolx, "赠品入库");
    EXPECT_EQ(column(r->VSFlexGrid1, "ywrq"), (QStringList{"2026-12-16", "2026-03-05"}));
    r->optqz->click();  // the type stays chosen
    EXPECT_EQ(column(r->VSFlexGrid1, "ywrq"), QStringList{"2026-12-16"});  // the single day of the business date
    EXPECT_EQ(r->cbolx->currentText(), "赠品入库");
    choose(r->cbolx, "全部类型");
    r->dtpqsrq->setDate(QDate(2026, 3, 1));
    r->dtpjzrq->setDate(QDate(2026, 3, 31));
    EXPECT_EQ(column(r->VSFlexGrid1, "bz"), QStringList{"O'Brien 的货"});
    r->optmonth->click();
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 4);

    TestSupport::onDialog<QDialog>([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "其它出/入库查询");
        d->findChild<QLineEdit*>("txtgjz")->setText("O'Brien");
        d->findChild<QPushButton*>("cmdcx")->click();
        EXPECT_EQ(column(r->VSFlexGrid1, "ywrq"), QStringList{"2026-03-05"});
        d->findChild<QPushButton*>("cmdtc")->click();
    });
    r->cmdcz->click();
    r->cmdsx->click();

    const QString file = QDir(m_tmp.path()).filePath("qtcrk.xlsx");
    FileDialog::setNextFileName(file);
    MsgBox::pushAnswer(MsgBox::No);
    r->cmddc->click();
    const TestSupport::SheetCells s = TestSupport::readXlsx(file);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.text.value("B1"), "单据编号");
    EXPECT_EQ(s.text.value("C2"), "赠品入库");

    lc::czyXm = QStringLiteral("李会计");
    const QString printed = print(r->cmddy);
    EXPECT_TRUE(printed.contains("其它出/入库管理")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("CRK-2026-1216-00002")) << printed.toStdString();
    EXPECT_EQ(text("frmjxcgl_qtcrkgl", "PageHeader_field6"), "日期：全部");
    EXPECT_EQ(text("frmjxcgl_qtcrkgl", "PageHeader_field1"), "字段1");
    EXPECT_EQ(text("frmjxcgl_qtcrkgl", "PageFooter_field1"), "制单人：李会计");

    // A layout that moves the id column: modify still opens the document of the current row.
    Modal::push([](QDialog* d) {
        auto* gs = qobject_cast<frmGridSet*>(d);
        ASSERT_TRUE(gs);
        gs->VSFlexGrid1->Select(1, 0);  // the id row, moved down past the number
        gs->cmdxy->click();
        gs->cmdqd->click();
    });
    r->cmdgrid->click();
    EXPECT_EQ(r->VSFlexGrid1->ColKey(2), "id");
    EXPECT_EQ(r->idnum, 2);
    r->VSFlexGrid1->Select(3, 0);
    TestSupport::onDialog<frmjxcgl_qtcrkd>([](frmjxcgl_qtcrkd* f) {
        EXPECT_EQ(f->dtpdqrq->date(), QDate(2026, 3, 5));
        f->cmdtc->click();
    });
    r->cmdxg->click();
}

TEST_F(InOutTest, DocumentPrintsOpensForViewingAndReloadsOnANewLayout)
{
    frmjxcgl_qtcrkd* f = openInOut();
    fill(f, "赠品入库", "一号库");
    addLine(f, "螺丝", "2", "4");
    const QString printed = print(f->cmddy);
    EXPECT_EQ(text("frmjxcgl_qtcrkd", "PageHeader_field1"), "");
    EXPECT_EQ(text("frmjxcgl_qtcrkd", "PageHeader_field3"), "单据号:CRK-2026-1216-00001");
    EXPECT_EQ(text("frmjxcgl_qtcrkd", "PageHeader_field4"), "仓库名称：一号库");
    EXPECT_EQ(text("frmjxcgl_qtcrkd", "PageHeader_field6"), "开单日期:2026-12-16");
    EXPECT_EQ(text("frmjxcgl_qtcrkd", "PageFooter_field1"), "制单人：张会计");
    EXPECT_EQ(text("frmjxcgl_qtcrkd", "PageFooter_field2"), "经办人:张三");
    EXPECT_EQ(text("frmjxcgl_qtcrkd", "PageFooter_field3"), "");
    EXPECT_TRUE(printed.contains("螺丝")) << printed.toStdString();

    // A saved layout starts a new document afresh: lines, choices and staged fees go.
    addFees(f->cmdfjfy, {{"运费", "支出", "30"}});
    auto saveLayout = [] {
        Modal::push([](QDialog* d) {
            auto* gs = qobject_cast<frmGridSet*>(d);
            ASSERT_TRUE(gs);
            gs->cmdqd->click();
        });
    };
    saveLayout();
    f->cmdbgsz->click();
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(f->cbolx->currentIndex(), -1);
    EXPECT_EQ(f->windowTitle(), "其它出入库单");
    EXPECT_EQ(f->txtfjfy->text(), "0.00");
    EXPECT_EQ(count("Temp_fjfy"), 0);
    fill(f, "赠品入库", "一号库");
    addLine(f, "螺丝", "2", "4");
    addFees(f->cmdfjfy, {{"运费", "支出", "30"}});
    ASSERT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    const qint64 id = f->qtcrkbid;

    // A stored document shown again as stored, its fee lines staged once.
    f = openInOut("Edit", id);
    changeQty(f, 1, "7");
    saveLayout();
    f->cmdbgsz->click();
    EXPECT_EQ(column(f->VSFlexGrid1, "sl"), QStringList{"2.00"});
    EXPECT_EQ(f->cbolx->currentText(), "赠品入库");
    EXPECT_EQ(f->windowTitle(), "赠品入库");
    EXPECT_EQ(count("Temp_fjfy"), 1);
    m_form.reset();

    TestSupport::onDialog<frmjxcgl_qtcrkd>([](frmjxcgl_qtcrkd* v) {
        EXPECT_FALSE(v->cmdbc->isEnabled());
        EXPECT_FALSE(v->cmdbgsz->isEnabled());
        EXPECT_TRUE(v->cmddy->isEnabled());
        EXPECT_EQ(v->txtdjh->text(), "CRK-2026-1216-00001");
        v->cmdtc->click();
    });
    EXPECT_TRUE(Registers::openDocument(Stock::kInOut, nullptr, "View", id));
}

TEST_F(InOutTest, LineEditorTypeAheadKeysPickDialogAndPriceProposal)
{
    exec("UPDATE spxxb_jg SET ysjj = 2.5 WHERE spid = ?", {m_g2});
    exec("UPDATE spxxb SET pjjj = 0 WHERE id = ?", {m_g2});
    frmjxcgl_qtcrkd* f = openInOut();
    Modal::push([this](QDialog* d) {
        auto* e = qobject_cast<PriceLineEditor*>(d);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->windowTitle(), "出/入库明细_新增");
        EXPECT_FALSE(e->cmddj->isVisible());  // no purchase-price button here
        // Tab reaches the goods pick button after 退出.
        const QStringList order = {"txtspmc", "txtsl", "txtdj", "txtbz", "cmdedit", "cmdtc", "cmdspmc"};
        EXPECT_EQ(TestSupport::focusChain(e, order), order);
        e->txtdj->setText("9");
        e->txtspmc->setText("螺丝");
        QTest::keyClick(e->txtspmc, Qt::Key_Return);
        EXPECT_EQ(e->txtdj->text(), "3.00");  // the average cost
        e->txtspmc->setText("螺母");
        QTest::keyClick(e->txtspmc, Qt::Key_Return);
        EXPECT_EQ(e->txtdj->text(), "3.00");  // no average cost: the price stays

        // The pick dialog proposes the preset purchase price when the average cost is 0.
        auto pick = [&](const QString& name) {
            TestSupport::onDialog<frmxz_sp>([name](frmxz_sp* p) {
                const int row = column(p->VSFlexGrid1, "spmc").indexOf(name) + 1;
                ASSERT_GT(row, 0);
                p->VSFlexGrid1->Select(row, 1);
                p->cmdxz->click();
            });
            e->cmdspmc->click();
            return e->txtdj->text();
        };
        EXPECT_EQ(pick("螺母"), "2.50");
        EXPECT_EQ(pick("螺丝"), "3.00");

        QApplication::setActiveWindow(e);
        auto key = [&](QLineEdit* from, Qt::Key k) {
            from->setFocus();
            QApplication::processEvents();
            QTest::keyClick(from, k);
            QApplication::processEvents();
            return QApplication::focusWidget();
        };
        EXPECT_EQ(key(e->txtdj, Qt::Key_Return), e->txtbz);
        EXPECT_EQ(key(e->txtdj, Qt::Key_Up), e->txtsl);
        EXPECT_EQ(key(e->txtsl, Qt::Key_Right), e->txtdj);
        e->txtsl->setText("-2");
        EXPECT_EQ(e->txthj->text(), "-6.00");

        // Typing over the picked name drops the choice.
        e->txtspmc->setText("螺丝X");
        MsgBox::clearLog();
        e->cmdedit->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{"请选择商品！"});
        e->txtspmc->setText("螺丝");
        QTest::keyClick(e->txtspmc, Qt::Key_Return);
        e->txtsl->setText("0");
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdedit->click();
    });
    f->cmdxz->click();
    EXPECT_EQ(column(f->VSFlexGrid1, "spmc"), QStringList{"螺丝"});
    EXPECT_EQ(column(f->VSFlexGrid1, "sl"), QStringList{"0.00"});
    EXPECT_EQ(column(f->VSFlexGrid1, "je"), QStringList{"0.00"});
    EXPECT_EQ(f->txthjje->text(), "0.00");
}
