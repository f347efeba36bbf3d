// The purchase-price line editor over a receipt grid: the amount routine, the goods type-ahead and pick dialogs,
// the price pick, and confirming a line in "Add" and "Edit".
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/grid.h"
#include "core/context.h"
#include "editors/docbits.h"
#include "editors/lineeditor.h"
#include "picks/frmxz_sjjg.h"
#include "picks/frmxz_sp.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "support/formdriver.h"
#include "support/postingfixture.h"

class LineEditorTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        TestSupport::clearSeams();
        m_g1 = goods("螺丝");
        m_g2 = goods("螺母");
        insert("INSERT INTO spxxb_jg (spid, ysjj) VALUES (?, 2.5), (?, 0)", {m_g1, m_g2});
        insert("UPDATE spxxb SET ggxh='M6', pysz='LS' WHERE id=?", {m_g1});
        m_grid = std::make_unique<FlexGrid>();
        Grid_Init(m_grid.get(), 1, 12);
        GridSet_Load("frmjxcgl_cgrkd", m_grid.get(), "VSFlexGrid1");
    }
    void TearDown() override
    {
        m_ed.reset();
        m_grid.reset();
        TestSupport::clearSeams();
        PostingTest::TearDown();
    }
    PriceLineEditor* editor(const QString& editbz, const LineEditorKind& kind = kReceiptLineEditor)
    {
        m_ed = std::make_unique<PriceLineEditor>(kind, m_grid.get());
        m_ed->Editbz = editbz;
        m_ed->Form_Load();
        m_ed->show();
        return m_ed.get();
    }
    QString cell(int row, const QString& key) { return m_grid->TextMatrix(row, DocBits::keyCol(m_grid.get(), key)); }
    void setCell(int row, const QString& key, const QString& t)
    {
        m_grid->setTextMatrix(row, DocBits::keyCol(m_grid.get(), key), t);
    }

    qint64 m_g1 = 0, m_g2 = 0;
    std::unique_ptr<FlexGrid> m_grid;
    std::unique_ptr<PriceLineEditor> m_ed;
};

TEST_F(LineEditorTest, AmountFollowsQuantityAndPrice)
{
    struct Case {
        const char *sl, *dj, *amount, *message;
    };
    const Case cases[] = {
        {"3", "2.5", "7.5000", ""},
        {"3", "", "0.0000", ""},
        {"1,234.00", "2", "2,468.0000", ""},
        {"-2", "-5", "10.0000", ""},
        {"-", "2", "-4.0000", ""},  // a minus being typed keeps the amount (-2 × 2)
        {".", "2", "-4.0000", "请正确输入信息！"},
        {"-.", "2", "-4.0000", "请正确输入信息！"},
    };
    PriceLineEditor* e = editor("Add");
    EXPECT_EQ(e->txthj->text(), "");
    for (const Case& c : cases) {
        MsgBox::clearLog();
        e->txtdj->setText(c.dj);
        e->txtsl->setText(c.sl);
        EXPECT_EQ(e->txthj->text(), c.amount) << c.sl << " " << c.dj;
        EXPECT_EQ(MsgBox::lastText(), c.message) << c.sl << " " << c.dj;
    }
    lc::jews = 0;
    e->txtsl->setText("1");
    e->txtdj->setText("12");
    EXPECT_EQ(e->txthj->text(), "12.");
}

TEST_F(LineEditorTest, TypeAheadFindsAndPicksGoods)
{
    PriceLineEditor* e = editor("Add");
    FlexGrid* list = e->VSFlexGrid1;
    EXPECT_FALSE(list->isVisible());
    e->txtspmc->setText("ls");  // initials, any case
    EXPECT_TRUE(list->isVisible());
    QCoreApplication::processEvents();  // the search runs once the keystrokes are taken
    ASSERT_EQ(list->Rows(), 2);
    EXPECT_EQ(list->TextMatrix(1, 3), "螺丝");
    EXPECT_EQ(list->TextMatrix(0, 3), "商品名称");
    e->txtspmc->setText("   ");
    EXPECT_FALSE(list->isVisible());
    e->txtspmc->setText("");
    QTest::keyClick(e->txtspmc, Qt::Key_Down);  // an empty box opens the whole catalogue
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->Rows(), 3);
    e->txtspmc->setText("螺");
    QCoreApplication::processEvents();
    list->Select(2, 0);
    QTest::keyClick(e->txtspmc, Qt::Key_Return);
    EXPECT_EQ(e->txtspmc->text(), "螺母");
    EXPECT_EQ(DocBits::tag(e->txtspmc), QString::number(m_g2));
    EXPECT_EQ(e->dqspbh, "SP螺母");
    EXPECT_EQ(e->txtdw->text(), "个");
    EXPECT_EQ(e->txtdj->text(), "");  // a preset price of 0 proposes nothing
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(list->Rows(), 3);  // the rows of the last search remain

    e->txtspmc->setText("螺丝");
    QTest::keyClick(e->txtspmc, Qt::Key_Return);
    EXPECT_EQ(e->txtdj->text(), "2.5000");
    EXPECT_EQ(e->txtggxh->text(), "M6");
    // Typing after a choice drops it, so another item's id never goes with this name.
    e->txtspmc->setText("螺丝钉");
    EXPECT_EQ(DocBits::tag(e->txtspmc), "");
    e->txtsl->setText("1");
    e->cmdedit->click();
    EXPECT_EQ(MsgBox::lastText(), "请选择商品！");
    EXPECT_EQ(m_grid->Rows(), 1);
}

// What the type-ahead lists for typed texts: goods whose name, code or initials contain the text, Latin letters in
// any case, "%" and "_" only as themselves, in the order the goods were entered.
TEST_F(LineEditorTest, TypeAheadMatchesNameCodeAndInitials)
{
    insert("UPDATE spxxb SET pysz='LM' WHERE id=?", {m_g2});
    insert(
        "INSERT INTO spxxb (spbh, spmc, pysz) VALUES ('X-1', 'Ab_c 50%', 'ABC'), ('x_2', 'abXc', 'ABXC'), "
        "('MM', '100%纯棉', '100%CM'), ('E1', 'Éclair', NULL), (NULL, NULL, 'QT')");
    const struct {
        const char* typed;
        QStringList names;
    } cases[] = {
        {"ls", {"螺丝"}},
        {"LS", {"螺丝"}},
        {"  l  ", {"螺丝", "螺母", "Éclair"}},  // trimmed; "l" in the initials LS, LM and in the name
        {"螺", {"螺丝", "螺母"}},
        {"sp螺母", {"螺母"}},
        {"abx", {"abXc"}},
        {"_", {"Ab_c 50%", "abXc"}},  // the code x_2
        {"b_c", {"Ab_c 50%"}},
        {"%", {"Ab_c 50%", "100%纯棉"}},
        {"0%", {"Ab_c 50%", "100%纯棉"}},
        {"100%c", {"100%纯棉"}},
        {"É", {"Éclair"}},
        {"é", {}},     // letters beyond Latin compare as they stand
        {"qt", {""}},  // a goods item without a name is listed with an empty name
        {"zz", {}},
    };
    PriceLineEditor* e = editor("Add");
    FlexGrid* list = e->VSFlexGrid1;
    for (const auto& c : cases) {
        e->txtspmc->setText(QString::fromUtf8(c.typed));
        QCoreApplication::processEvents();
        EXPECT_TRUE(list->isVisible()) << c.typed;
        QStringList names;
        for (int r = 1; r < list->Rows(); ++r) names << list->TextMatrix(r, 3);
        EXPECT_EQ(names, c.names) << c.typed;
        if (!c.names.isEmpty()) {
            EXPECT_EQ(list->Row(), 1) << c.typed;
        }
    }
}

// Many matches come a page at a time as the list is scrolled, in id order, none twice; keystrokes typed together
// leave the matches of the last text.
TEST_F(LineEditorTest, TypeAheadListsManyMatchesAsTheyAreShown)
{
    for (int i = 0; i < 250; ++i) goods(QStringLiteral("批量%1").arg(i, 3, 10, QChar('0')));
    PriceLineEditor* e = editor("Add");
    FlexGrid* list = e->VSFlexGrid1;
    e->txtspmc->setText("螺");
    e->txtspmc->setText("批");
    e->txtspmc->setText("批量");
    QTest::keyClick(e->txtspmc, Qt::Key_Down);  // into the list: the search has run
    const int first = list->Rows() - 1;
    EXPECT_GE(first, 10);
    EXPECT_LT(first, 250);
    EXPECT_EQ(list->TextMatrix(1, 3), "批量000");
    for (int i = 0; i < 10 && list->Rows() - 1 < 250; ++i) {
        list->scrollToBottom();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(list->Rows() - 1, 250);
    for (int r = 1; r < list->Rows(); ++r)
        ASSERT_EQ(list->TextMatrix(r, 3), QStringLiteral("批量%1").arg(r - 1, 3, 10, QChar('0')));

    // A caption click sorts every match, not only those shown so far.
    e->txtspmc->setText("批量2");
    e->txtspmc->setText("批量");
    QCoreApplication::processEvents();
    ASSERT_LT(list->Rows() - 1, 250);
    list->Sort(3, false);
    ASSERT_EQ(list->Rows() - 1, 250);
    EXPECT_EQ(list->TextMatrix(1, 3), "批量249");
}

// A text found only far into a large table is looked for in steps, the program answering keys between them; a pick
// made before the steps have reached it still takes the first match.
TEST_F(LineEditorTest, TypeAheadLooksThroughLargeTablesInSteps)
{
    insert("INSERT INTO spxxb (id, spbh, spmc, pysz) VALUES (30000, 'R1', '稀有甲', 'XYJ'), (70000, 'R2', '稀有乙', 'XYY')");
    PriceLineEditor* e = editor("Add");
    FlexGrid* list = e->VSFlexGrid1;
    const auto names = [list] {
        QStringList n;
        for (int r = 1; r < list->Rows(); ++r) n << list->TextMatrix(r, 3);
        return n;
    };
    e->txtspmc->setText("稀有");
    QCoreApplication::processEvents();
    EXPECT_EQ(names(), QStringList());  // the first ids looked through hold none
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(names(), QStringList({"稀有甲", "稀有乙"}));
    EXPECT_EQ(list->Row(), 1);

    e->txtspmc->setText("稀有乙");
    e->txtspmc->setText("稀有");
    QTest::keyClick(e->txtspmc, Qt::Key_Return);
    EXPECT_EQ(e->txtspmc->text(), "稀有甲");
    EXPECT_FALSE(list->isVisible());
}

TEST_F(LineEditorTest, GoodsAndPricePicksFillTheLine)
{
    // The goods pick: the row of 螺母 chosen, or the dialog left.
    bool pickRow = true;
    auto goodsDialog = [&] {
        TestSupport::onDialog<frmxz_sp>([&](frmxz_sp* d) {
            if (!pickRow) return d->cmdtc->click();
            FlexGrid* g = d->VSFlexGrid1;
            const int row = TestSupport::column(g, "spmc").indexOf("螺母") + 1;
            ASSERT_GT(row, 0);
            g->Select(row, 1);
            d->cmdxz->click();
        });
    };
    // The purchase-price dialog: a figure typed over the preset price, or left without a choice.
    int offered = 0;
    bool choose = true;
    auto priceDialog = [&] {
        TestSupport::onDialog<frmxz_jjjg>([&](frmxz_jjjg* d) {
            offered = d->spid;
            if (!choose) return d->cmdtc->click();
            d->txtysjj->setText("7.25");
            d->cmdxz->click();
        });
    };
    PriceLineEditor* e = editor("Add");
    const auto opened = Modal::log().size();
    e->cmddj->click();  // no goods yet: nothing
    EXPECT_EQ(Modal::log().size(), opened);
    goodsDialog();
    e->cmdspmc->click();
    EXPECT_EQ(e->txtspmc->text(), "螺母");
    EXPECT_EQ(DocBits::tag(e->txtspmc), QString::number(m_g2));
    EXPECT_EQ(e->txtdw->text(), "个");
    EXPECT_EQ(e->txtdj->text(), "0.0000");  // the dialog's price, 0 included
    EXPECT_FALSE(e->VSFlexGrid1->isVisible());
    priceDialog();
    e->cmddj->click();
    EXPECT_EQ(offered, m_g2);
    EXPECT_EQ(e->txtdj->text(), "7.2500");
    choose = false;
    e->txtdj->setText("1");
    priceDialog();
    e->cmddj->click();
    EXPECT_EQ(e->txtdj->text(), "1");

    pickRow = false;
    goodsDialog();
    e->cmdspmc->click();
    EXPECT_EQ(e->txtspmc->text(), "螺母");
}

TEST_F(LineEditorTest, ConfirmingAddsLinesAndGoesOn)
{
    PriceLineEditor* e = editor("Add");
    e->cmdedit->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"请选择商品！"});
    e->txtspmc->setText("螺丝");
    QTest::keyClick(e->txtspmc, Qt::Key_Return);
    e->txtdj->clear();
    e->cmdedit->click();
    EXPECT_EQ(MsgBox::lastText(), "请正确填写数量！");
    e->txtsl->setText(" 1234.5 ");
    e->cmdedit->click();
    EXPECT_EQ(MsgBox::lastText(), "请正确填写单价！");
    EXPECT_EQ(m_grid->Rows(), 1);

    e->txtdj->setText("2");
    e->txtbz->setText(" 急用 ");
    MsgBox::pushAnswer(MsgBox::Yes);
    e->cmdedit->click();
    EXPECT_EQ(MsgBox::lastText(), "商品添加成功,是否继续添加？");
    ASSERT_EQ(m_grid->Rows(), 2);
    EXPECT_EQ(cell(1, "spid"), QString::number(m_g1));
    EXPECT_EQ(cell(1, "spbh"), "SP螺丝");
    EXPECT_EQ(cell(1, "spmc"), "螺丝");
    EXPECT_EQ(cell(1, "ggxh"), "M6");
    EXPECT_EQ(cell(1, "spdw"), "个");
    EXPECT_EQ(cell(1, "sl"), "1,234.50");
    EXPECT_EQ(cell(1, "dj"), "2.0000");
    EXPECT_EQ(cell(1, "je"), "2,469.0000");
    EXPECT_EQ(cell(1, "bz"), "急用");
    EXPECT_EQ(cell(1, "yrdhbid"), "");
    EXPECT_EQ(m_grid->TextMatrix(1, 0), "1");
    EXPECT_TRUE(e->isVisible());
    for (QLineEdit* b : {e->txtspmc, e->txtdw, e->txtsl, e->txtdj, e->txthj, e->txtbz}) EXPECT_EQ(b->text(), "");
    e->cmdedit->click();
    EXPECT_EQ(MsgBox::lastText(), "请选择商品！");  // the previous goods are no longer chosen

    e->txtspmc->setText("螺丝");
    QTest::keyClick(e->txtspmc, Qt::Key_Return);
    e->txtsl->setText("-2");
    MsgBox::pushAnswer(MsgBox::No);
    e->cmdedit->click();
    EXPECT_EQ(m_grid->Rows(), 3);  // the same goods twice: two lines
    EXPECT_EQ(cell(2, "sl"), "-2.00");
    EXPECT_EQ(cell(2, "je"), "-5.0000");
    EXPECT_EQ(m_grid->TextMatrix(2, 0), "2");  // numbered although the adding ends here
    EXPECT_FALSE(e->isVisible());
}

TEST_F(LineEditorTest, EditRewritesTheCurrentLineAndKeepsItsOrderLink)
{
    m_grid->setRows(3);
    setCell(2, "spid", QString::number(m_g2));
    setCell(2, "spmc", "螺母");
    setCell(2, "sl", "3.00");
    setCell(2, "dj", "4.0000");
    setCell(2, "je", "12.0000");
    setCell(2, "yrdhbid", "7");
    setCell(2, "yrdjh", "CGDD-7");
    setCell(1, "spmc", "别的");
    m_grid->Select(2, 0);
    PriceLineEditor* e = editor("Edit");
    EXPECT_EQ(e->txtspmc->text(), "螺母");
    EXPECT_EQ(e->txtsl->text(), "3.00");
    EXPECT_EQ(e->txthj->text(), "12.0000");
    EXPECT_FALSE(e->VSFlexGrid1->isVisible());  // loading the name searched, then hid the list
    e->txtspmc->setText("螺丝");
    QTest::keyClick(e->txtspmc, Qt::Key_Return);
    e->txtsl->setText("4");
    e->cmdedit->click();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(m_grid->Rows(), 3);
    EXPECT_EQ(cell(2, "spid"), QString::number(m_g1));
    EXPECT_EQ(cell(2, "je"), "10.0000");
    EXPECT_EQ(cell(2, "yrdhbid"), "7");
    EXPECT_EQ(cell(2, "yrdjh"), "CGDD-7");
    EXPECT_EQ(cell(1, "spmc"), "别的");
}

TEST_F(LineEditorTest, KeysMoveBetweenTheBoxes)
{
    PriceLineEditor* e = editor("Add");
    QApplication::setActiveWindow(e);
    auto key = [&](QLineEdit* from, Qt::Key k) {
        from->setFocus();
        QApplication::processEvents();
        QTest::keyClick(from, k);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    EXPECT_EQ(key(e->txtsl, Qt::Key_Return), e->txtdj);
    EXPECT_EQ(key(e->txtdj, Qt::Key_Return), e->txtbz);  // past the price button
    EXPECT_EQ(key(e->txtbz, Qt::Key_Return), e->cmdedit);
    EXPECT_EQ(key(e->txtsl, Qt::Key_Right), e->txtdj);  // empty: the caret stands at the end
    EXPECT_EQ(key(e->txtdj, Qt::Key_Up), e->txtsl);
    EXPECT_EQ(key(e->txtbz, Qt::Key_Down), e->txtspmc);
    e->txtsl->setText("12");
    EXPECT_EQ(key(e->txtsl, Qt::Key_Left), e->txtsl);  // the whole text selected on entry: the caret moves first
    QTest::keyClick(e->txtsl, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), e->txtdj);
    QTest::keyClicks(e->txtdj, "1a.2.-");  // letters, a second point and a late minus are dropped
    EXPECT_EQ(e->txtdj->text(), "1.2");
    e->txtsl->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(e->txtdj->text(), "1.2000");  // leaving the price shows it in the amount format
}

// The sales kinds propose sale prices; an item without a price row never keeps the previous item's unit,
// model or price.
TEST_F(LineEditorTest, SalesKindsProposeSalePricesAndNeverKeepThePreviousItems)
{
    insert("UPDATE spxxb_jg SET yssj = 4 WHERE spid = ?", {m_g1});
    const qint64 bare = goods("垫片");
    insert("UPDATE spxxb SET spdw = '片', ggxh = 'D8' WHERE id = ?", {bare});
    PriceLineEditor* e = editor("Add", kDeliveryLineEditor);
    e->txtspmc->setText("螺丝");
    QTest::keyClick(e->txtspmc, Qt::Key_Return);
    EXPECT_EQ(e->txtdj->text(), "4.0000");  // the preset sale price, not the purchase price
    EXPECT_EQ(e->txtggxh->text(), "M6");
    e->txtspmc->setText("垫片");
    QTest::keyClick(e->txtspmc, Qt::Key_Return);
    EXPECT_EQ(e->txtdw->text(), "片");
    EXPECT_EQ(e->txtggxh->text(), "D8");
    EXPECT_EQ(e->txtdj->text(), "0.0000");

    // The goods pick and the price pick are the sale ones.
    TestSupport::onDialog<frmxz_sp>([&](frmxz_sp* d) {
        const int row = TestSupport::column(d->VSFlexGrid1, "spmc").indexOf("螺丝") + 1;
        ASSERT_GT(row, 0);
        d->VSFlexGrid1->Select(row, 1);
        d->cmdxz->click();
    });
    e->cmdspmc->click();
    EXPECT_EQ(e->txtdj->text(), "4.0000");
    TestSupport::onDialog<frmxz_sjjg>([&](frmxz_sjjg* d) {
        EXPECT_EQ(d->objectName(), "frmxz_sjjg");
        d->txtyssj->setText("8.5");
        d->cmdxz->click();
    });
    e->cmddj->click();
    EXPECT_EQ(e->txtdj->text(), "8.5000");

    // Esc in the goods box closes only the retail editor.
    QTest::keyClick(e->txtspmc, Qt::Key_Escape);
    EXPECT_TRUE(e->isVisible());
    e = editor("Add", kRetailLineEditor);
    QTest::keyClick(e->txtspmc, Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(m_grid->Rows(), 1);
}
