// The goods assembly document through its window and its register: consumed and produced lines, a goods item on
// both sides and on two lines, the cost and stock of each goods after save, unchanged re-save and delete; the
// refusals; fees; an injected failure; the printout of both lists.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "common/rights.h"
#include "core/context.h"
#include "editors/lineeditor.h"
#include "picks/frmxz_sjjg.h"
#include "picks/frmxz_sp.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "posting/document.h"
#include "stock/frmjxcgl_spczd.h"
#include "stock/stock.h"
#include "stockfixture.h"
#include "support/formdriver.h"
#include "support/pdftext.h"

using TestSupport::column;

class AssemblyTest : public StockTest {
protected:
    // One line through the consumed (cmdqxz) or produced (cmdhxz) editor's type-ahead; `dj` empty keeps the
    // proposed price, which `proposed` receives.
    static void line(QPushButton* add, const QString& goods, const QString& sl, const QString& dj = {},
                     QString* proposed = nullptr)
    {
        Modal::push([=](QDialog* d) {
            auto* e = qobject_cast<PriceLineEditor*>(d);
            ASSERT_TRUE(e);
            e->txtspmc->setText(goods);
            QTest::keyClick(e->txtspmc, Qt::Key_Return);
            if (proposed) *proposed = e->txtdj->text();
            e->txtsl->setText(sl);
            if (!dj.isEmpty()) e->txtdj->setText(dj);
            MsgBox::pushAnswer(MsgBox::No);
            e->cmdedit->click();
        });
        add->click();
    }
    frmjxcgl_spczd* open(const QString& editbz = QStringLiteral("Add"), qint64 id = 0)
    {
        auto f = std::make_unique<frmjxcgl_spczd>();
        f->Editbz = editbz;
        f->czbid = id;
        f->Form_Load();
        f->show();
        frmjxcgl_spczd* shown = f.get();
        m_form = std::move(f);
        return shown;
    }
    // 5 screws into 1 screw (goods on both sides) and 3 + 1 nuts (two lines of one goods); its id.
    qint64 saved(frmjxcgl_spczd* f)
    {
        choose(f->cbockmc, "一号库");
        choose(f->cbojbr, "张三");
        line(f->cmdqxz, "螺丝", "5");
        line(f->cmdhxz, "螺丝", "1", "10");
        line(f->cmdhxz, "螺母", "3", "0.333");  // shown 1.00, while 3 × 0.33 stored would be 0.99
        line(f->cmdhxz, "螺母", "1", "4");
        EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
        const qint64 id = f->czbid;
        m_form.reset();
        return id;
    }
};

TEST_F(AssemblyTest, SavedSavedUnchangedAndDeletedThroughTheRegisterMoveCostAndStockExactly)
{
    const QString before = balances();
    auto* r = openRegister<frmjxcgl_spczgl>();
    EXPECT_EQ(r->windowTitle(), "商品拆装管理");
    EXPECT_EQ(r->cmdsc->text(), "删除拆装单(&D)");
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 1);

    TestSupport::onDialog<frmjxcgl_spczd>([this](frmjxcgl_spczd* f) {
        EXPECT_EQ(f->windowTitle(), "商品拆装单");
        EXPECT_EQ(f->txtdjh->text(), "SPCZ-2026-1216-00001");
        EXPECT_EQ(f->txtfjfy->text(), "0.00");
        EXPECT_TRUE(f->txtfjfy->isReadOnly() || !f->txtfjfy->isEnabled());
        choose(f->cbockmc, "一号库");
        choose(f->cbojbr, "张三");
        QString proposed;
        line(f->cmdqxz, "螺丝", "5", {}, &proposed);
        EXPECT_EQ(proposed, "3.00");  // the average cost
        line(f->cmdhxz, "螺丝", "1", "10");
        line(f->cmdhxz, "螺母", "3", "0.333");
        line(f->cmdhxz, "螺母", "1", "4");
        EXPECT_EQ(column(f->VSFlexGrid1, "je"), QStringList{"15.00"});
        EXPECT_EQ(column(f->VSFlexGrid2, "je"), (QStringList{"10.00", "1.00", "4.00"}));
        EXPECT_EQ(column(f->VSFlexGrid2, "hh"), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(f->txtqhj->text(), "15.00");
        EXPECT_EQ(f->txthhj->text(), "15.00");
        addFees(f->cmdfjfy, {{"运费", "支出", "30"}});
        EXPECT_EQ(f->txtfjfy->text(), "30.00");
        EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    });
    r->cmdxz->click();
    // Screws: 5 out at no cost change, then 1 in at 10 against the 15 left.
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 16);
    EXPECT_NEAR(pjjj(m_g1), (3.0 * 15 + 10) / 16, 1e-9);
    // Nuts: two lines, the second averaged against the first's result.
    EXPECT_DOUBLE_EQ(dqsl(m_g2), 14);
    EXPECT_NEAR(pjjj(m_g2), ((1.0 * 10 + 1) / 13 * 13 + 4) / 14, 1e-9);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 16);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g2), 14);
    EXPECT_DOUBLE_EQ(yhye(m_cash), 970);
    EXPECT_EQ(rows("SELECT count(*) FROM ckglb_mx WHERE ckid = ? AND spid = ?", {m_ckA, m_g2}), QStringList{"1"});
    EXPECT_EQ(num("SELECT czqhjje FROM czb"), 15);
    EXPECT_EQ(num("SELECT czhhjje FROM czb"), 15);
    EXPECT_EQ(num("SELECT fjfy FROM czb"), 30);
    EXPECT_EQ(rows("SELECT zdr FROM czb"), QStringList{"张会计"});
    // The produced line keeps the amount its cost took in, beside the price it shows.
    EXPECT_EQ(num("SELECT je FROM czhb_mx WHERE sl = 3"), 1);
    EXPECT_EQ(num("SELECT dj FROM czhb_mx WHERE sl = 3"), 0.33);
    EXPECT_EQ(rows("SELECT bz, sys FROM qtszb"), QStringList{"拆装附加费用|1"});
    EXPECT_EQ(column(r->VSFlexGrid1, "czqhj"), QStringList{"15.00"});
    EXPECT_EQ(column(r->VSFlexGrid1, "czhhj"), QStringList{"15.00"});
    EXPECT_EQ(column(r->VSFlexGrid1, "ckmc"), QStringList{"一号库"});

    // Opened by double-click and saved unchanged: nothing moves, the rounded amount included.
    const QString once = balances();
    r->VSFlexGrid1->Select(1, 0);
    TestSupport::onDialog<frmjxcgl_spczd>([](frmjxcgl_spczd* f) {
        EXPECT_EQ(f->cbockmc->currentText(), "一号库");
        EXPECT_EQ(f->txtqhj->text(), "15.00");
        EXPECT_EQ(f->txthhj->text(), "15.00");
        EXPECT_EQ(f->txtfjfy->text(), "30.00");
        EXPECT_EQ(column(f->VSFlexGrid2, "spmc"), (QStringList{"螺丝", "螺母", "螺母"}));
        EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    });
    emit r->VSFlexGrid1->DblClick();
    EXPECT_EQ(balances(), once);
    EXPECT_EQ(count("czb"), 1);

    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该商品拆装记录吗？", "删除成功!"}));
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(balances(), before);
    for (const char* t : {"czb", "czqb_mx", "czhb_mx", "qtszb", "qtszb_mx"}) EXPECT_EQ(count(t), 0) << t;
}

TEST_F(AssemblyTest, ChangedToAnotherWarehouseMovesTheStockThere)
{
    const qint64 id = saved(open());
    frmjxcgl_spczd* f = open("Edit", id);
    choose(f->cbockmc, "二号库");
    f->VSFlexGrid2->Select(1, 0);
    MsgBox::pushAnswer(MsgBox::Ok);
    f->cmdhsc->click();
    EXPECT_EQ(f->txthhj->text(), "5.00");
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 20);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g2), 10);
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, m_g1), -5);
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, m_g2), 4);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 15);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 3);  // the produced screw went, and its cost with it
    EXPECT_DOUBLE_EQ(dqsl(m_g2), 14);
}

TEST_F(AssemblyTest, SaveRefusesInTheFormsOrderAndWritesNothing)
{
    const qint64 li = insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0002', '李四')");
    const qint64 g3 = goods("垫圈", 0, 0);
    frmjxcgl_spczd* f = open();
    line(f->cmdhxz, "螺母", "1");
    f->txtdjh->setText(" ");
    EXPECT_EQ(said(f->cmdbc), QStringList{"无拆装前明细，无法保存!"});
    line(f->cmdqxz, "螺丝", "2");
    f->VSFlexGrid2->Select(1, 0);
    MsgBox::pushAnswer(MsgBox::Ok);
    f->cmdhsc->click();
    EXPECT_EQ(said(f->cmdbc), QStringList{"无拆装后明细，无法保存!"});
    line(f->cmdhxz, "垫圈", "1", "2");
    EXPECT_EQ(said(f->cmdbc), QStringList{"单据号不能为空!"});
    EXPECT_EQ(f->txtdjh->text(), "SPCZ-2026-1216-00001");
    EXPECT_EQ(said(f->cmdbc), QStringList{"经办人不能为空！"});
    choose(f->cbojbr, "李四");
    EXPECT_EQ(said(f->cmdbc), QStringList{"请选择拆装仓库"});
    choose(f->cbockmc, "三号库");
    exec("DELETE FROM ygxxb WHERE id = ?", {li});
    EXPECT_EQ(said(f->cmdbc), QStringList{"该经办人已经删除！"});
    choose(f->cbojbr, "张三");
    exec("DELETE FROM ckglb WHERE id = ?", {m_ckC});
    EXPECT_EQ(said(f->cmdbc), QStringList{"该仓库已经删除！"});
    choose(f->cbockmc, "一号库");
    // Goods gone since they were chosen: a consumed item is tested first, a produced one stops its posting.
    exec("DELETE FROM spxxb WHERE id = ?", {g3});
    EXPECT_EQ(said(f->cmdbc), QStringList{"操作有误！"});
    exec("DELETE FROM spxxb WHERE id = ?", {m_g1});
    EXPECT_EQ(said(f->cmdbc), QStringList{"商品信息有误，请检查！"});
    for (const char* t : {"czb", "czqb_mx", "czhb_mx"}) EXPECT_EQ(count(t), 0) << t;
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g2), 10);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(AssemblyTest, DuplicateNumbersAndAFailureMidSaveChangeNothing)
{
    const qint64 first = saved(open());
    frmjxcgl_spczd* f = open();
    f->txtdjh->setText("spcz-2026-1216-00001");
    choose(f->cbockmc, "一号库");
    choose(f->cbojbr, "张三");
    line(f->cmdqxz, "螺丝", "1");
    line(f->cmdhxz, "螺母", "1");
    const QString before = balances();
    EXPECT_EQ(said(f->cmdbc), QStringList{"已存在该单据号,请更换!"});
    f->txtdjh->setText("SPCZ-2");
    failWrites("czhb_mx", "INSERT");
    EXPECT_EQ(said(f->cmdbc), QStringList{DbFailure::kFailed});
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("czb"), 1);
    healWrites("czhb_mx");
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});

    f = open("Edit", first);
    f->txtdjh->setText("SPCZ-2");
    EXPECT_EQ(said(f->cmdbc), QStringList{"已存在该单据号,请更换！"});
    EXPECT_EQ(rows("SELECT djh FROM czb WHERE id = ?", {first}), QStringList{"SPCZ-2026-1216-00001"});
}

TEST_F(AssemblyTest, FeesFollowTheStagedLinesAndComeBackWithTheVoucher)
{
    frmjxcgl_spczd* f = open();
    addFees(f->cmdfjfy, {{"运费", "支出", "30"}, {"返利", "收入", "5"}});
    EXPECT_EQ(f->txtfjfy->text(), "25.00");
    const qint64 id = saved(f);
    EXPECT_DOUBLE_EQ(yhye(m_cash), 975);
    EXPECT_EQ(num("SELECT fjfy FROM czb"), 25);
    EXPECT_EQ(num("SELECT hjje FROM qtszb"), -25);

    // A header whose fee figure disagrees with its voucher: the cash gets back what the voucher took.
    exec("UPDATE czb SET fjfy = 99");
    f = open("Edit", id);
    EXPECT_EQ(column(f->VSFlexGrid1, "spmc"), QStringList{"螺丝"});
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    EXPECT_DOUBLE_EQ(yhye(m_cash), 975);
    EXPECT_EQ(num("SELECT fjfy FROM czb"), 25);
    ASSERT_TRUE(TestSupport::remove(kAssembly, id).ok());
    EXPECT_DOUBLE_EQ(yhye(m_cash), 1000);
    EXPECT_EQ(count("qtszb_mx"), 0);
}

TEST_F(AssemblyTest, RegisterDeleteRefusalsAndADocumentWithoutLines)
{
    saved(open());
    const qint64 other = saved(open());
    auto* r = openRegister<frmjxcgl_spczgl>();
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 3);
    r->VSFlexGrid1->Select(1, 0);  // the newer one first

    TestSupport::setRight(Rights::StockChangesEdit, false);
    MsgBox::clearLog();
    r->cmdsc->click();
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    TestSupport::setRight(Rights::StockChangesEdit, true);
    lc::dqndbz = 0;
    r->cmdsc->click();
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    lc::dqndbz = 1;
    EXPECT_EQ(count("czb"), 2);

    // Deleted meanwhile: said, and the grid keeps its row until the next refill.
    ASSERT_TRUE(TestSupport::remove(kAssembly, other).ok());
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该商品拆装记录吗？", "该单据已被网络其他用户删除！"}));
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 3);

    // A goods row gone since the save: the reversal stops and nothing of the delete stays.
    r->VSFlexGrid1->Select(2, 0);
    exec("DELETE FROM spxxb WHERE id = ?", {m_g2});
    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该商品拆装记录吗？", "操作有误！"}));
    EXPECT_EQ(count("czb"), 1);
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 3);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 16);

    // Without lines the stored header still goes.
    exec("DELETE FROM czqb_mx");
    exec("DELETE FROM czhb_mx");
    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该商品拆装记录吗？", "删除成功!"}));
    EXPECT_EQ(count("czb"), 0);
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
    EXPECT_DOUBLE_EQ(yhye(m_cash), 1000);  // no fees: nothing came back
}

TEST_F(AssemblyTest, ADocumentGoneOpensEmptyWithSaveRefusedAndFeesShutAndViewOnlyPrints)
{
    const qint64 id = saved(open());
    TestSupport::onDialog<frmjxcgl_spczd>([](frmjxcgl_spczd* f) {
        EXPECT_FALSE(f->cmdbc->isEnabled());
        EXPECT_TRUE(f->cmddy->isEnabled());
        EXPECT_EQ(f->VSFlexGrid2->Rows(), 4);
        MsgBox::clearLog();
        f->cmdtc->click();
        EXPECT_TRUE(MsgBox::texts().isEmpty());  // nothing to ask
    });
    Stock::openAssembly(nullptr, "View", id);

    ASSERT_TRUE(TestSupport::remove(kAssembly, id).ok());
    MsgBox::clearLog();
    frmjxcgl_spczd* f = open("Edit", id);
    EXPECT_EQ(MsgBox::texts(), QStringList{"该单据已被网络其他用户删除！"});
    EXPECT_FALSE(f->cmdfjfy->isEnabled());
    EXPECT_EQ(f->txtdjh->text(), "");
    EXPECT_EQ(said(f->cmdbc), QStringList{"该单据已被网络其他用户删除，不能保存！请关闭窗口后用“新增”录入。"});

    // A new document asks before it is left unsaved.
    f = open();
    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::No);
    f->cmdtc->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"单据还未保存，确认退出吗？"});
    EXPECT_TRUE(f->isVisible());
}

TEST_F(AssemblyTest, PricesProposedFromTheAverageCostAndPicked)
{
    exec("UPDATE spxxb SET pjjj = 0 WHERE id = ?", {m_g2});
    exec("UPDATE spxxb_jg SET ysjj = 8 WHERE spid = ?", {m_g2});
    frmjxcgl_spczd* f = open();
    Modal::push([](QDialog* d) {
        auto* e = qobject_cast<PriceLineEditor*>(d);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->windowTitle(), "拆装后明细_新增");
        EXPECT_TRUE(e->cmddj->isVisible());
        e->txtdj->setText("9");
        e->txtspmc->setText("螺母");
        QTest::keyClick(e->txtspmc, Qt::Key_Return);
        EXPECT_EQ(e->txtdj->text(), "9");  // a cost of 0 from the list leaves the price
        TestSupport::onDialog<frmxz_sp>([](frmxz_sp* p) {
            FlexGrid* g = p->VSFlexGrid1;
            g->Select(column(g, "spmc").indexOf("螺母") + 1, 1);
            p->cmdxz->click();
        });
        e->cmdspmc->click();
        EXPECT_EQ(e->txtdj->text(), "0.00");  // the dialog's pick takes the cost, 0 included, never the preset 8
        TestSupport::onDialog<frmxz_jjjg>([](frmxz_jjjg* p) {
            p->txtysjj->setText("7.5");
            p->cmdxz->click();
        });
        e->cmddj->click();
        EXPECT_EQ(e->txtdj->text(), "7.50");
        e->txtsl->setText("2");
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdedit->click();
    });
    f->cmdhxz->click();
    EXPECT_EQ(column(f->VSFlexGrid2, "je"), QStringList{"15.00"});
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);  // the consumed list untouched
    EXPECT_EQ(f->txthhj->text(), "15.00");
}

TEST_F(AssemblyTest, PrintsBothListsWithTheirTotalsToPdf)
{
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath("assembly.pdf");
    frmjxcgl_spczd* f = open();
    choose(f->cbockmc, "一号库");
    choose(f->cbojbr, "张三");
    line(f->cmdqxz, "螺丝", "5");
    line(f->cmdqxz, "螺母", "2");
    line(f->cmdhxz, "螺母", "3", "4");

    Printers::setTestPrinters({}, QString());
    EXPECT_EQ(said(f->cmddy), QStringList{"您还没有安装打印机！！"});
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    QStringList tools;
    TestSupport::onDialog<ReportPreview>([&](ReportPreview* pv) {
        ASSERT_TRUE(pv->report()->exportPdf(pdf));
        for (QAction* a : pv->toolbar()->actions())
            if (auto* b = qobject_cast<QToolButton*>(pv->toolbar()->widgetForAction(a)); b && a->isVisible())
                tools << b->text();
    });
    f->cmddy->click();
    const QString printed = PdfText::pages(pdf).join('\n');
    for (const char* text : {"商品拆装单", "单据号：SPCZ-2026-1216-00001", "开单日期：2026-12-16", "仓库名称：一号库",
                             "拆装前明细：", "￥:17.00", "拆装后明细：", "￥:12.00", "螺丝", "螺母", "12.00", "张三",
                             "张会计", "收货单位(签字)："})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text << "\n" << printed.toStdString();
    EXPECT_LT(printed.indexOf("拆装前明细："), printed.indexOf("拆装后明细："));
    // The tools as on every printout's preview: no 目录 or 查找, and 打印... whole.
    EXPECT_FALSE(tools.contains(QStringLiteral("目录")));
    EXPECT_FALSE(tools.contains(QStringLiteral("查找")));
    EXPECT_TRUE(tools.contains(QStringLiteral("打印..."))) << tools.join(' ').toStdString();
    Printers::clearTestPrinters();
}
