// The type-ahead drop-down that every goods and partner box shares, through the goods box of a line editor as the
// clerk types: Up on the list's first row goes back to the box, and Enter picks only from a list that shows.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/grid.h"
#include "editors/docbits.h"
#include "editors/lineeditor.h"
#include "picks/frmxz_sp.h"
#include "platform/flexgrid.h"
#include "support/formdriver.h"
#include "support/postingfixture.h"

namespace {
class DropDownTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        TestSupport::clearSeams();
        m_screw = goods("螺丝");
        m_nut = goods("螺母");
        m_grid = std::make_unique<FlexGrid>();
        Grid_Init(m_grid.get(), 1, 12);
        GridSet_Load("frmjxcgl_cgrkd", m_grid.get(), "VSFlexGrid1");
        m_ed = std::make_unique<PriceLineEditor>(kReceiptLineEditor, m_grid.get());
        m_ed->Editbz = "Add";
        m_ed->Form_Load();
        m_ed->show();
        m_ed->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_ed.get()));
        m_ed->txtspmc->setFocus();
    }
    void TearDown() override
    {
        m_ed.reset();
        m_grid.reset();
        TestSupport::clearSeams();
        PostingTest::TearDown();
    }
    // A key where the keyboard is.
    static QWidget* press(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        return QApplication::focusWidget();
    }
    // Types into the goods box and lets the search run: 螺丝 and 螺母 listed, 螺丝 current.
    void typeScrew()
    {
        m_ed->txtspmc->setText("螺");
        QCoreApplication::processEvents();
        ASSERT_EQ(m_ed->VSFlexGrid1->Rows(), 3);
        ASSERT_EQ(m_ed->VSFlexGrid1->TextMatrix(1, 3), "螺丝");
    }

    qint64 m_screw = 0, m_nut = 0;
    std::unique_ptr<FlexGrid> m_grid;
    std::unique_ptr<PriceLineEditor> m_ed;
};
}  // namespace

TEST_F(DropDownTest, DownEntersTheListAndUpOnItsFirstRowReturnsToTheBox)
{
    FlexGrid* list = m_ed->VSFlexGrid1;
    typeScrew();
    EXPECT_EQ(press(Qt::Key_Down), list);
    EXPECT_EQ(list->Row(), 1);
    EXPECT_EQ(press(Qt::Key_Down), list);
    EXPECT_EQ(list->Row(), 2);
    EXPECT_EQ(press(Qt::Key_Up), list);  // from row 2 only to row 1
    EXPECT_EQ(list->Row(), 1);
    EXPECT_EQ(press(Qt::Key_Up), m_ed->txtspmc);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(m_ed->txtspmc->text(), "螺");  // nothing picked on the way
    EXPECT_EQ(press(Qt::Key_Down), list);
    EXPECT_EQ(press(Qt::Key_Return), m_ed->txtsl);
    EXPECT_EQ(m_ed->txtspmc->text(), "螺丝");
}

// The pick dialog leaves the list hidden with the rows of the last search: Enter then keeps the dialog's choice.
TEST_F(DropDownTest, EnterPicksNothingFromAHiddenList)
{
    typeScrew();
    TestSupport::onDialog<frmxz_sp>([](frmxz_sp* d) {
        const int row = TestSupport::column(d->VSFlexGrid1, "spmc").indexOf("螺母") + 1;
        ASSERT_GT(row, 0);
        d->VSFlexGrid1->Select(row, 1);
        d->cmdxz->click();
    });
    m_ed->cmdspmc->click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_ed.get()));
    ASSERT_FALSE(m_ed->VSFlexGrid1->isVisible());
    m_ed->txtspmc->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(m_ed->txtspmc->text(), "螺母");
    EXPECT_EQ(DocBits::tag(m_ed->txtspmc), QString::number(m_nut));
    EXPECT_EQ(m_ed->dqspbh, "SP螺母");

    // Emptied, the box hides the list: Enter still picks nothing; typing shows it again, and Enter picks.
    m_ed->txtspmc->clear();
    press(Qt::Key_Return);
    EXPECT_EQ(m_ed->txtspmc->text(), "");
    typeScrew();
    press(Qt::Key_Return);
    EXPECT_EQ(m_ed->txtspmc->text(), "螺丝");
    EXPECT_EQ(DocBits::tag(m_ed->txtspmc), QString::number(m_screw));
}

// Codes that differ only at their end read whole in the list, names as the list's widths cut them.
TEST_F(DropDownTest, CodesReadWhole)
{
    const QString name = QStringLiteral("螺纹内六角圆柱头螺钉配平垫弹垫套装");
    for (const char* code : {"XHLJ-MQTJ-2500-0001", "XHLJ-MQTJ-2500-0002"})
        insert("INSERT INTO spxxb (lbkey, spbh, spmc, pysz) VALUES ('key0001', ?, ?, 'LWNL')",
               {QString::fromLatin1(code), name});
    FlexGrid* list = m_ed->VSFlexGrid1;
    ASSERT_GT(list->fontMetrics().horizontalAdvance("XHLJ-MQTJ-2500-0001"), px(1500) - 6);
    m_ed->txtspmc->setText("螺纹");
    QCoreApplication::processEvents();
    EXPECT_EQ(TestSupport::column(list, "spbh"), (QStringList{"XHLJ-MQTJ-2500-0001", "XHLJ-MQTJ-2500-0002"}));
    EXPECT_EQ(TestSupport::cutTexts(list, "spbh"), QStringList());
    EXPECT_GT(list->ColWidth(list->ColIndex("spbh")), 1500);
    EXPECT_EQ(list->ColWidth(list->ColIndex("spmc")), 2400);
    EXPECT_TRUE(list->ColHidden(0));
}
