#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/frmgridset.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "support/fixture.h"

#include <atomic>
#include <thread>

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {
const QVariant N;  // Null

class GridSetDialogTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        loginAsAdmin();
        m_db = mainDb();
        ASSERT_TRUE(m_db);
        shipRows();
        m_before = stored();
    }
    void shipRows()
    {
        ASSERT_TRUE(m_db->exec("DELETE FROM GridSet WHERE FormName = 'frmtest'"));
        // Inserted first so that it precedes the listed "spmc" row: a position of 0 is never listed or changed.
        row("spmc", 0, "旧名称", 500, 1, 1, 1, {0, "旧", 500, 1, 1});
        row("spbh", 1, "编号", 1000, 1, 1, 1, {2, "商品编号", 1100, 0, 1});
        row("spmc", 3, "名称", 2000, 1, 0, 1, {1, "商品名称", 2100, 1, 1});
        row("sl", 2, "数量", 1200, 2, N, 1, {3, "数量", 1200, 2, 0});
        row("id", 4, "ID", 800, 1, 1, 0, {4, "ID", 800, 1, 1});  // not available: never listed or changed
    }
    void row(const char* key, const QVariant& cols, const QVariant& name, const QVariant& width, const QVariant& align,
             const QVariant& vis, const QVariant& visible, const QVariantList& factory)
    {
        ASSERT_TRUE(
            m_db->exec("INSERT INTO GridSet (FormName, GridName, ColsSign, Cols, ColName, ColWidth, Alignment, "
                       "Vis, Visible, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys) "
                       "VALUES ('frmtest', 'VSFlexGrid1', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       QVariantList{key, cols, name, width, align, vis, visible} + factory));
    }
    // Stored layout rows in id order: "key cols name width alignment vis".
    QStringList stored()
    {
        QStringList out;
        RecordsetPtr rs = m_db->query("SELECT * FROM GridSet WHERE FormName = 'frmtest' ORDER BY id");
        for (; rs && !rs->eof(); rs->moveNext())
            out << QStringList{rs->str("ColsSign"), rs->str("Cols"),      rs->str("ColName"),
                               rs->str("ColWidth"), rs->str("Alignment"), rs->str("Vis")}
                       .join(' ');
        return out;
    }
    // Opens the dialog for the test form (grid name spelt as the document forms do) and runs `script` on it.
    bool open(const std::function<void(frmGridSet*)>& script)
    {
        Modal::push([script](QDialog* d) { script(static_cast<frmGridSet*>(d)); });
        return GridSet_Edit(nullptr, "frmtest", "VsFlexGrid1");
    }
    static QStringList listed(frmGridSet* d, int col)
    {
        QStringList out;
        for (int r = 1; r < d->VSFlexGrid1->Rows(); ++r) out << d->VSFlexGrid1->TextMatrix(r, col);
        return out;
    }
    // Edits a cell through its editor as the user does.
    static void type(FlexGrid* g, int row, int col, const QString& text)
    {
        g->Select(row, col);
        g->EditCell();
        auto* ed = g->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(ed);
        ed->setText(text);  // typed text (the test keyboard knows no Chinese)
        QTest::keyClick(ed, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Two workstations with the dialog open at once: `first` opens it, then `second`, which makes its changes and
    // saves; then `first` makes its own and saves.
    void meanwhile(const std::function<void(frmGridSet*)>& first, const std::function<void(frmGridSet*)>& second)
    {
        EXPECT_TRUE(open([&](frmGridSet* d) {
            EXPECT_TRUE(open([&](frmGridSet* other) {
                second(other);
                other->cmdqd->click();
            }));
            first(d);
            d->cmdqd->click();
        }));
        EXPECT_TRUE(MsgBox::texts().isEmpty());
    }
    static void moveUp(frmGridSet* d, int row)
    {
        d->VSFlexGrid1->Select(row, 0);
        d->cmdsy->click();
    }
    ConnectionPtr m_db;
    QStringList m_before;
};
}  // namespace

TEST_F(GridSetDialogTest, ListsAvailableRowsByPosition)
{
    EXPECT_FALSE(open([](frmGridSet* d) {
        EXPECT_EQ(d->windowTitle(), "表格设置");
        FlexGrid* g = d->VSFlexGrid1;
        EXPECT_EQ(g->Cols(), 7);
        EXPECT_EQ(g->TextMatrix(0, 2), "列名");
        EXPECT_TRUE(g->ColHidden(1));
        EXPECT_TRUE(g->ColHidden(6));
        EXPECT_EQ(g->ColWidth(3), 1500);
        EXPECT_EQ(listed(d, 0), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(listed(d, 1), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(listed(d, 2), (QStringList{"编号", "数量", "名称"}));
        EXPECT_EQ(listed(d, 4), (QStringList{"左对齐", "右对齐", "左对齐"}));
        EXPECT_EQ(listed(d, 5), (QStringList{"-1", "", "0"}));
        EXPECT_EQ(listed(d, 6), (QStringList{"spbh", "sl", "spmc"}));
        EXPECT_EQ(g->Row(), 1);
        d->cmdtc->click();
    }));
}

TEST_F(GridSetDialogTest, MovedRowsTakeTheirNewPositions)
{
    EXPECT_TRUE(open([](frmGridSet* d) {
        FlexGrid* g = d->VSFlexGrid1;
        d->cmdsy->click();  // row 1 cannot move up
        EXPECT_EQ(listed(d, 6), (QStringList{"spbh", "sl", "spmc"}));
        g->Select(3, 0);
        d->cmdxy->click();  // the last row cannot move down
        EXPECT_EQ(listed(d, 6), (QStringList{"spbh", "sl", "spmc"}));
        g->Select(2, 0);
        d->cmdsy->click();
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(listed(d, 6), (QStringList{"sl", "spbh", "spmc"}));
        EXPECT_EQ(listed(d, 2), (QStringList{"数量", "编号", "名称"}));
        EXPECT_EQ(listed(d, 1), (QStringList{"1", "2", "3"}));
        d->cmdqd->click();
    }));
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(stored(), (QStringList{m_before[0], "spbh 2 编号 1000 1 1", "spmc 3 名称 2000 1 0", "sl 1 数量 1200 2 ",
                                     m_before[4]}));
}

TEST_F(GridSetDialogTest, CellEditsAreSaved)
{
    EXPECT_TRUE(open([](frmGridSet* d) {
        FlexGrid* g = d->VSFlexGrid1;
        type(g, 1, 2, "商品编码");
        type(g, 1, 3, "1,300");
        g->Select(1, 4);
        g->EditCell();
        auto* combo = g->viewport()->findChild<QComboBox*>();
        ASSERT_TRUE(combo);
        combo->setCurrentIndex(combo->findText("居中对齐"));
        emit combo->activated(combo->currentIndex());
        const QPoint box = g->visualRect(g->model()->index(2, 5)).center();  // "spmc", shown: no
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, box);
        EXPECT_EQ(g->TextMatrix(3, 5), "-1");
        d->cmdqd->click();
    }));
    EXPECT_EQ(stored(),
              (QStringList{m_before[0], "spbh 1 商品编码 1300 0 1", "spmc 3 名称 2000 1 1", m_before[3], m_before[4]}));
}

TEST_F(GridSetDialogTest, FactoryLayoutIsListedAndSaved)
{
    EXPECT_TRUE(open([](frmGridSet* d) {
        d->chkhfmr->click();
        EXPECT_EQ(listed(d, 6), (QStringList{"spbh", "spmc", "sl"}));  // the table's own order
        EXPECT_EQ(listed(d, 1), (QStringList{"2", "1", "3"}));
        EXPECT_EQ(listed(d, 2), (QStringList{"商品编号", "商品名称", "数量"}));
        EXPECT_EQ(listed(d, 5), (QStringList{"-1", "-1", "0"}));
        EXPECT_EQ(listed(d, 0), (QStringList{"1", "2", "3"}));
        d->chkhfmr->click();  // back to the current values, in the same order
        EXPECT_EQ(listed(d, 2), (QStringList{"编号", "名称", "数量"}));
        d->chkhfmr->click();
        d->cmdqd->click();
    }));
    EXPECT_EQ(stored(), (QStringList{m_before[0], "spbh 2 商品编号 1100 0 1", "spmc 1 商品名称 2100 1 1",
                                     "sl 3 数量 1200 2 0", m_before[4]}));
}

TEST_F(GridSetDialogTest, ExitAndCloseBoxWriteNothing)
{
    EXPECT_FALSE(open([](frmGridSet* d) {
        type(d->VSFlexGrid1, 1, 2, "改过");
        d->cmdsy->click();
        d->cmdtc->click();
        EXPECT_EQ(d->xg, 0);
    }));
    EXPECT_FALSE(open([](frmGridSet* d) {
        type(d->VSFlexGrid1, 1, 2, "改过");
        d->close();
    }));
    EXPECT_EQ(stored(), m_before);
}

TEST_F(GridSetDialogTest, WidthThatIsNoNumberIsRefused)
{
    EXPECT_TRUE(open([](frmGridSet* d) {
        type(d->VSFlexGrid1, 2, 3, "宽");
        d->cmdqd->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{"列宽必须是数字！"});
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->VSFlexGrid1->Row(), 2);
        EXPECT_EQ(d->VSFlexGrid1->Col(), 3);
        type(d->VSFlexGrid1, 2, 3, "-5");
        d->cmdqd->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(MsgBox::texts().size(), 2);
        type(d->VSFlexGrid1, 2, 3, "900");
        d->cmdqd->click();
        EXPECT_FALSE(d->isVisible());
    }));
    EXPECT_EQ(stored()[3], "sl 2 数量 900 2 ");
}

TEST_F(GridSetDialogTest, FailedSaveIsReportedAndRolledBack)
{
    ASSERT_TRUE(
        TestSupport::failingTrigger(*m_db, "no_sl", "BEFORE UPDATE", "GridSet", "refused", "OLD.ColsSign = 'sl'"));
    EXPECT_FALSE(open([](frmGridSet* d) {
        type(d->VSFlexGrid1, 1, 2, "改过");  // "spbh" is written before "sl" fails
        type(d->VSFlexGrid1, 2, 3, "900");
        d->cmdqd->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->xg, 0);
        ASSERT_EQ(MsgBox::texts().size(), 1);
        EXPECT_TRUE(MsgBox::lastText().startsWith("表格设置保存失败！"));
        d->cmdtc->click();
    }));
    EXPECT_EQ(stored(), m_before);
}

TEST_F(GridSetDialogTest, WithoutAvailableRowsOnlyExitCloses)
{
    Modal::push([](QDialog* dlg) {
        auto* d = static_cast<frmGridSet*>(dlg);
        EXPECT_EQ(d->VSFlexGrid1->Rows(), 1);
        d->cmdsy->click();
        d->cmdxy->click();
        d->chkhfmr->click();
        EXPECT_EQ(d->VSFlexGrid1->Rows(), 1);
        d->cmdqd->click();
        EXPECT_TRUE(d->isVisible());
        d->cmdtc->click();
    });
    EXPECT_FALSE(GridSet_Edit(nullptr, "frmnone", "VSFlexGrid1"));
    EXPECT_TRUE(MsgBox::texts().isEmpty());
}

// Two workstations with one grid's layout open at once: each save writes the cells its clerk changed, so that the
// other's changes to other columns and fields stay; where both changed one field, the later save's stands. A column
// moved rewrites the positions of the rows it swaps; where the two moves would put two columns at one position, the
// later save's order stands whole. "恢复默认" rewrites every field.
TEST_F(GridSetDialogTest, TwoWorkstationsKeepEachOthersChanges)
{
    using Script = std::function<void(frmGridSet*)>;
    const struct {
        const char* what;
        Script earlier;  // saved first
        Script later;
        QStringList expected;  // the rows "spbh", "spmc" at 3 and "sl"
    } cases[] = {
        {"a caption and a width",
         [](frmGridSet* d) { type(d->VSFlexGrid1, 1, 2, "商品编码"); },
         [](frmGridSet* d) { type(d->VSFlexGrid1, 2, 3, "900"); },
         {"spbh 1 商品编码 1000 1 1", "spmc 3 名称 2000 1 0", "sl 2 数量 900 2 "}},
        {"one caption",
         [](frmGridSet* d) { type(d->VSFlexGrid1, 1, 2, "甲"); },
         [](frmGridSet* d) { type(d->VSFlexGrid1, 1, 2, "乙"); },
         {"spbh 1 乙 1000 1 1", "spmc 3 名称 2000 1 0", "sl 2 数量 1200 2 "}},
        {"a move and a shown flag",
         [](frmGridSet* d) { moveUp(d, 2); },
         [](frmGridSet* d) { d->VSFlexGrid1->setTextMatrix(3, 5, "-1"); },
         {"spbh 2 编号 1000 1 1", "spmc 3 名称 2000 1 1", "sl 1 数量 1200 2 "}},
        {"two moves of one column",
         [](frmGridSet* d) { moveUp(d, 2); },
         [](frmGridSet* d) { moveUp(d, 3); },
         {"spbh 1 编号 1000 1 1", "spmc 2 名称 2000 1 0", "sl 3 数量 1200 2 "}},
        {"a caption and the factory layout",
         [](frmGridSet* d) { type(d->VSFlexGrid1, 1, 2, "甲"); },
         [](frmGridSet* d) { d->chkhfmr->click(); },
         {"spbh 2 商品编号 1100 0 1", "spmc 1 商品名称 2100 1 1", "sl 3 数量 1200 2 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shipRows();
        MsgBox::clearLog();
        meanwhile(c.later, c.earlier);
        EXPECT_EQ(stored(), (QStringList{m_before[0], c.expected[0], c.expected[1], c.expected[2], m_before[4]}));
    }
}

// Saved unchanged after another workstation changed every field of the layout, and again after the current values
// were listed anew (恢复默认 ticked and cleared) and the other changed them once more: nothing is written, not even
// where the database refuses every change of the layout.
TEST_F(GridSetDialogTest, AnUnchangedSaveWritesNothing)
{
    EXPECT_TRUE(open([this](frmGridSet* d) {
        ASSERT_TRUE(
            m_db->exec("UPDATE GridSet SET ColName = '外改', ColWidth = 1500, Alignment = 2, Vis = 0, "
                       "Cols = 5 - Cols WHERE FormName = 'frmtest' AND Cols BETWEEN 1 AND 3"));
        d->chkhfmr->click();
        d->chkhfmr->click();
        EXPECT_EQ(listed(d, 2), (QStringList{"外改", "外改", "外改"}));
        ASSERT_TRUE(
            m_db->exec("UPDATE GridSet SET ColName = '再改' WHERE FormName = 'frmtest' AND Visible <> 0 "
                       "AND Cols > 0"));
        ASSERT_TRUE(TestSupport::failingTrigger(*m_db, "no_layout", "BEFORE UPDATE", "GridSet", "refused"));
        d->cmdqd->click();
    }));
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(stored(), (QStringList{m_before[0], "spbh 4 再改 1500 2 0", "spmc 2 再改 1500 2 0", "sl 3 再改 1500 2 0",
                                     m_before[4]}));
}

// Another workstation's save in flight as this one saves: its width and its move are committed while this save waits,
// and this save's own move is then set beside them by the positions stored after that commit.
TEST_F(GridSetDialogTest, ASaveInFlightIsWaitedForAndItsChangesKept)
{
    std::atomic<int> step = 0;
    std::thread other([this, &step] {
        ConnectionPtr c = mainDb();
        // As the other's dialog saves 编号 widened and 数量 moved down: 名称 at 2, 数量 at 3.
        const bool begun = c && c->begin() &&
                           c->exec("UPDATE GridSet SET ColWidth = 1800 WHERE FormName = 'frmtest' AND Cols = 1") &&
                           c->exec("UPDATE GridSet SET Cols = 5 - Cols WHERE FormName = 'frmtest' AND Cols IN (2, 3)");
        EXPECT_TRUE(begun);
        step = 1;
        while (step < 2) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // this save waits meanwhile
        EXPECT_TRUE(begun && c->commit());
    });
    while (step < 1) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(open([&](frmGridSet* d) {
        moveUp(d, 2);  // 数量 before 编号, as they were read
        step = 2;
        d->cmdqd->click();
    }));
    other.join();
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(stored(), (QStringList{m_before[0], "spbh 2 编号 1800 1 1", "spmc 3 名称 2000 1 0", "sl 1 数量 1200 2 ",
                                     m_before[4]}));
}
