// The focus and the keys of every report window of the report menu as a clerk meets them: opened from its menu item,
// it has the focus where its order starts (查询, or 设置 in the sales summaries, where its buttons come first); Tab
// walks its order round once, the date box one stop, and Shift+Tab walks the same round back; and the first key
// there lists: Enter on the focused 查询, else 查询's Alt+Q.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "platform/formregistry.h"
#include "registerforms.h"
#include "shell/commands.h"
#include "shell/mdifrmmain.h"
#include "support/formdriver.h"
#include "support/postingfixture.h"
#include "support/screen.h"

using namespace TestSupport;

namespace {
struct ReportKeys {
    const char* item;   // the report menu's item
    const char* first;  // the control with the focus as the window opens
    const char* round;  // the controls Tab reaches from it, one a press, until it is back there
    const char* afterQuery = nullptr;  // the control given the focus as a query ends, where the window names one
};

// Named by its menu item in the test names.
void PrintTo(const ReportKeys& r, std::ostream* os)
{
    *os << r.item;
}

// clang-format off
const ReportKeys kReports[] = {
    {"bbcx_cgdhbb_cgdhmxb", "dtpqsrq", "dtpjzrq cmdcx cmddj cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_cgdhbb_spcgdhhzb", "dtpqsrq", "dtpjzrq cmdcx cmddj cmddy cmddc cmdtc VSFlexGrid1 optallsp"},
    {"bbcx_cgdhbb_gysdhhzb", "cmdcx", "cmddy cmdsz cmddc cmdtc dtpqsrq dtpjzrq VSFlexGrid1 optalldw"},
    {"bbcx_cgdhbb_gysdhmx", "cmdcx", "cmddy cmdsz cmddc cmdtc dtpqsrq dtpjzrq VSFlexGrid1 optalldw"},
    {"bbcx_cgbb_cgmxb", "cbockmc", "dtpqsrq dtpjzrq cmdcx cmddj cmdsz cmddy cmddc cmdtc VSFlexGrid1 cbodjlx"},
    {"bbcx_cgbb_spcghzb", "cbockmc", "dtpqsrq dtpjzrq cmdcx cmddj cmdsz cmddy cmddc cmdtc VSFlexGrid1 cbodjlx optallsp"},
    {"bbcx_cgbb_spcgph", "cmbckmc", "dtpqsrq dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_cgbb_gysghhzb", "cmdcx", "cmddy cmdsz cmddc cmdtc dtpqsrq dtpjzrq VSFlexGrid1 optalldw"},
    {"bbcx_cgbb_gysghmxb", "cbockmc", "dtpqsrq dtpjzrq cmdcx cmddj cmdsz cmddy cmddc cmdtc VSFlexGrid1 cbodjlx optalldw"},
    {"bbcx_cgbb_gysghph", "dtpqsrq", "dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_cgbb_ygcghzb", "cmdcx", "cmddy cmdsz cmddc cmdtc dtpqsrq dtpjzrq VSFlexGrid1 optallyg"},
    {"bbcx_cgbb_ygcgmxb", "cbockmc", "dtpqsrq dtpjzrq cmdcx cmddj cmdsz cmddy cmddc cmdtc VSFlexGrid1 cbodjlx optallyg"},
    {"bbcx_cgbb_ygcgph", "dtpqsrq", "dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_yfkbb_yfkhzb", "dtpqsrq", "dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1 optalldw"},
    {"bbcx_yfkbb_yfkmxbb", "cmdcx", "cmddj cmddy cmddc cmdtc VSFlexGrid1 optalldw"},
    {"bbcx_yfkbb_yfkmxb", "dtpqsrq", "dtpjzrq cmdcx cmddj cmddy cmddc cmdtc VSFlexGrid1 optalldw"},
    {"bbcx_xsdhbb_xsdhmxb", "dtpqsrq", "dtpjzrq cmdcx cmddj cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_xsdhbb_spxsdhhzb", "cmdcx", "cmddy cmddj cmddc cmdtc dtpqsrq dtpjzrq VSFlexGrid1 optallsp"},
    {"bbcx_xsdhbb_khdhhzb", "cmdcx", "cmddy cmdsz cmddc cmdtc dtpqsrq dtpjzrq VSFlexGrid1 optalldw"},
    {"bbcx_xsdhbb_khdhmxb", "cmdcx", "cmddy cmdsz cmddc cmdtc dtpqsrq dtpjzrq VSFlexGrid1 optalldw"},
    {"bbcx_xsbb_xsmxb", "cbockmc", "dtpqsrq dtpjzrq cmdcx cmddj cmdsz cmddy cmddc cmdtc VSFlexGrid1 cbodjlx"},
    {"bbcx_xsbb_spxshzb", "cbockmc", "dtpqsrq dtpjzrq cmdcx cmddj cmdsz cmddy cmddc cmdtc VSFlexGrid1 cbodjlx optallsp"},
    {"bbcx_xsbb_spxsph", "cmbckmc", "dtpqsrq dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_xsbb_khxshzb", "cmdsz", "cmddc cmdtc dtpqsrq dtpjzrq VSFlexGrid1 optalldw cmdcx cmddy"},
    {"bbcx_xsbb_khxsmxb", "cbockmc", "dtpqsrq dtpjzrq cmdcx cmddj cmdsz cmddy cmddc cmdtc VSFlexGrid1 cbodjlx optalldw"},
    {"bbcx_xsbb_khxsph", "dtpqsrq", "dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_xsbb_ygxshzb", "cmdsz", "cmddc cmdtc dtpqsrq dtpjzrq VSFlexGrid1 optallyg cmdcx cmddy"},
    {"bbcx_xsbb_ygxsmxb", "cbockmc", "dtpqsrq dtpjzrq cmdcx cmddj cmdsz cmddy cmddc cmdtc VSFlexGrid1 cbodjlx optallyg"},
    {"bbcx_xsbb_ygxsph", "dtpqsrq", "dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_xslltj", "dtpqsrq", "dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_yskbb_yskhzb", "dtpqsrq", "dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1 optalldw"},
    {"bbcx_yskbb_yskmxbb", "cmdcx", "cmddj cmddy cmddc cmdtc VSFlexGrid1 optalldw"},
    {"bbcx_yskbb_yskmxb", "dtpqsrq", "dtpjzrq cmdcx cmddj cmddy cmddc cmdtc VSFlexGrid1 optalldw"},
    {"bbcx_qtszbb", "dtpqsrq", "dtpjzrq cmdcx cmddj cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_qtcrkbb_crkmxb", "cbockmc", "dtpqsrq dtpjzrq cmdcx cmddj cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_qtcrkbb_crkhzb", "cbockmc", "dtpqsrq dtpjzrq cmdcx cmddj cmdsz cmddy cmddc cmdtc VSFlexGrid1 optallsp cbodjlx"},
    {"bbcx_ckdbbb_ckdbmxb", "cbochck", "cboshck dtpqsrq dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_ckdbbb_ckdbhzb", "cbochck", "cboshck dtpqsrq dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_spczbb_spczmxb", "cmbckmc", "dtpqsrq dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_spczbb_spczhzb", "cbockmc", "dtpqsrq dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_bsbybb_spsymxb", "cbockmc", "dtpqsrq dtpjzrq cmdcx cmddj cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_bsbybb_spsyhzb", "cbockmc", "dtpqsrq dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_jrjcbb_jrjcmxb", "dtpqsrq", "dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_jrjcbb_jrjchzb", "dtpqsrq", "dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1 optalldw"},
    {"bbcx_kcbbbb_kcbbhzb", "cbockmc", "dtpqsrq dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_kcbbbb_kcbbmxb", "cbockmc", "dtpqsrq dtpjzrq cmdcx cmddj cmddy cmddc cmdtc VSFlexGrid1"},
    {"bbcx_wlzmtjb", "dtpqsrq", "dtpjzrq cboyhzh cmdcx cmddy cmddc cmdtc VSFlexGrid1", "cmdcx"},
    {"bbcx_kcmxbb", "VSFlexGrid1", "cbokcbj chkhblb TreeView1 cbockmc cmdbgsz"},
    {"bbcx_kcjetj", "cbockmc", "cmdcx cmddy cmddc cmdtc VSFlexGrid1"},
};
// clang-format on

class ReportKeysTest : public PostingTest, public ::testing::WithParamInterface<ReportKeys> {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        RegisterForms();
        m_main = FormRegistry::instance<MDIfrmmain>();
        m_main->resize(1300, 700);
        ASSERT_TRUE(Screen::activate(m_main));
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        PostingTest::TearDown();
    }

    // The window its menu item opens, once the focus is in it.
    QWidget* opened()
    {
        QAction* item = m_main->item(QString::fromLatin1(GetParam().item));
        if (!item || !item->isEnabled()) return nullptr;
        item->trigger();
        QWidget* w = nullptr;
        const bool in = QTest::qWaitFor(
            [&] {
                const QMdiSubWindow* sub = m_main->mdiArea()->activeSubWindow();
                w = sub ? sub->widget() : nullptr;
                return w && w->isAncestorOf(QApplication::focusWidget());
            },
            10000);
        return in ? w : nullptr;
    }

    MDIfrmmain* m_main = nullptr;
};
}  // namespace

TEST_P(ReportKeysTest, OpensWithItsFocusAndTabGoesRoundItsOrder)
{
    QWidget* w = opened();
    ASSERT_TRUE(w) << "no window opened";
    const ReportKeys& r = GetParam();
    EXPECT_EQ(focusedName().toStdString(), r.first);
    auto* first = w->findChild<QWidget*>(QString::fromLatin1(r.first));
    ASSERT_TRUE(first);
    const QStringList round = tabWalk(first);
    EXPECT_EQ(round.join(' ').toStdString(), r.round);
    QStringList back = tabWalk(first, 40, true);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back.join(' ').toStdString(), round.join(' ').toStdString()) << "Shift+Tab walks the round back";
}

TEST_P(ReportKeysTest, TheFirstKeyLists)
{
    QWidget* w = opened();
    ASSERT_TRUE(w) << "no window opened";
    auto* query = w->findChild<QPushButton*>("cmdcx");
    if (!query || query->isHidden()) GTEST_SKIP() << "the window lists without 查询";
    ASSERT_TRUE(Screen::activate(w->window()));
    if (QApplication::focusWidget() == query)
        Screen::key(query, Qt::Key_Return);
    else
        Screen::key(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(w->property("listed").toBool(), 20000);
    EXPECT_TRUE(w->isAncestorOf(QApplication::focusWidget())) << "the window keeps the keyboard";
    if (const char* after = GetParam().afterQuery) {
        EXPECT_EQ(focusedName().toStdString(), after) << "the focus as the query ends";
    }
}

// A window added to the report menu comes with its row.
TEST(ReportKeysTable, HoldsEveryReportWindowOfTheMenu)
{
    for (const Commands::Command& c : Commands::all()) {
        if (QLatin1String(c.menu) != QLatin1String("bbcx") || !*c.form) continue;
        EXPECT_TRUE(std::any_of(std::begin(kReports), std::end(kReports), [&](const ReportKeys& r) {
            return QLatin1String(r.item) == QLatin1String(c.item);
        })) << c.item;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReport, ReportKeysTest, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.item); });
