// The main window: menu states by the start-use flag, putting the system into use, rights of the commands,
// the status bar, help, about box and the exit question.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include "common/rights.h"
#include "platform/apppaths.h"
#include "platform/clock.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/shellopen.h"
#include "shell/adhooks.h"
#include "shell/clicklabel.h"
#include "shell/commands.h"
#include "shell/frmbz_about.h"
#include "shell/frmdhjm.h"
#include "shell/mdifrmmain.h"
#include "shell/uctrl.h"
#include "shellfixture.h"

namespace {
const char* kExitQuestion = "确定退出本系统吗？";

void loginAs(const QString& user, const QString& qx, int qybz = 1)
{
    lc::czyUser = user;
    lc::czyQx = qx;
    lc::qybz = qybz;
}
}  // namespace

class MainWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        loginAsAdmin();
    }
};

TEST_F(MainWindowTest, MenusFollowTheStartUseFlagAndSystemStartUse)
{
    lc::qybz = 0;
    QPointer<MDIfrmmain> w = openMain();
    auto enabled = [&](const char* item) { return w->item(item)->isEnabled(); };
    for (const char* item : {"jxcgl_cgrkd", "jxcgl_ckdb", "qtgl_qtsz", "qtgl_cqkgl", "bbcx_cgbb_cgmxb", "bbcx_xslltj",
                             "bbcx_kcbbbb_kcbbmxb"})
        EXPECT_FALSE(enabled(item)) << item;
    // The year-end close leaves the opening phase, in which its reverse must stay reachable.
    for (const char* item : {"bbcx_qtszbb", "bbcx_wlzmtjb", "bbcx_kcmxbb", "bbcx_kcjetj", "jbxx_spgl", "jbxx_qcxx_qckc",
                             "qtgl_qtfy", "xtgl_sjbf", "bz_gy", "xtgl_nzjz", "xtgl_fjz"})
        EXPECT_TRUE(enabled(item)) << item;
    EXPECT_TRUE(w->menu("bbcx_cgbb")->menuAction()->isEnabled());
    EXPECT_FALSE(w->item("xtgl_sjcsh")->isVisible());
    EXPECT_TRUE(w->item("xtgl_xtqy")->isVisible());
    EXPECT_FALSE(w->navigationPage()->caption("lblcggl")->isEnabled());
    EXPECT_TRUE(w->navigationPage()->caption("lblxtwh")->isEnabled());

    // No keeps everything as it was.
    MsgBox::pushAnswer(MsgBox::No);
    w->item("xtgl_xtqy")->trigger();
    EXPECT_EQ(mainDb()->scalar("SELECT qybz FROM xtglb").toInt(), 0);
    EXPECT_TRUE(w->isVisible());

    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    w->item("xtgl_xtqy")->trigger();
    EXPECT_EQ(mainDb()->scalar("SELECT qybz FROM xtglb").toInt(), 1);
    EXPECT_EQ(lc::qybz, 1);
    ASSERT_EQ(MsgBox::texts().size(), 2);
    EXPECT_EQ(MsgBox::texts().at(1), "启用成功，请重新运行系统！");  // and no exit question
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());

    // The next run shows the menus of the system in use.
    w = openMain();
    EXPECT_FALSE(w->item("xtgl_xtqy")->isVisible());
    EXPECT_TRUE(w->item("xtgl_sjcsh")->isVisible());
    EXPECT_TRUE(w->item("jxcgl_cgrkd")->isEnabled());
    EXPECT_TRUE(w->item("xtgl_nzjz")->isEnabled());
    EXPECT_TRUE(w->navigationPage()->caption("lblcggl")->isEnabled());
}

TEST_F(MainWindowTest, OtherStartUseValuesGiveTheOpeningPhase)
{
    lc::qybz = 2;
    MDIfrmmain* w = openMain();
    EXPECT_FALSE(w->item("jxcgl_cgrkd")->isEnabled());
    EXPECT_FALSE(w->item("xtgl_sjcsh")->isVisible());
}

TEST_F(MainWindowTest, StartUseOnAnArchiveFailedOrWithoutSettingsRowChangesNothing)
{
    lc::qybz = 0;
    lc::dqndbz = 0;
    MDIfrmmain* w = openMain();
    w->item("xtgl_xtqy")->trigger();
    EXPECT_EQ(MsgBox::texts(), QStringList{"当前登录的是已结转年度的数据，不能启用！"});
    EXPECT_EQ(mainDb()->scalar("SELECT qybz FROM xtglb").toInt(), 0);

    lc::dqndbz = 1;
    MsgBox::clearLog();
    ASSERT_TRUE(TestSupport::failingTrigger(*mainDb(), "no_write", "BEFORE UPDATE", "xtglb", "x"));
    w->item("xtgl_xtqy")->trigger();
    EXPECT_EQ(MsgBox::texts().size(), 2);
    EXPECT_NE(MsgBox::lastText(), "启用成功，请重新运行系统！");
    EXPECT_EQ(lc::qybz, 0);
    EXPECT_TRUE(w->isVisible());

    // On the server the start's commit lost with its connection is no success either.
    ASSERT_TRUE(TestSupport::dropTrigger(*mainDb(), "no_write", "xtglb"));
    if (TestSupport::onServer()) {
        MsgBox::clearLog();
        DbTest::dropNextCommit(DbTest::CommitDrop::BeforeCommit);
        w->item("xtgl_xtqy")->trigger();
        DbTest::dropNextCommit(DbTest::CommitDrop::None);
        EXPECT_EQ(MsgBox::lastText(), DbFailure::kLost);
        EXPECT_EQ(mainDb()->scalar("SELECT qybz FROM xtglb").toInt(), 0);
        EXPECT_EQ(lc::qybz, 0);
        EXPECT_TRUE(w->isVisible());
    }

    MsgBox::clearLog();
    ASSERT_TRUE(mainDb()->exec("DELETE FROM xtglb"));
    w->item("xtgl_xtqy")->trigger();
    EXPECT_EQ(MsgBox::texts().size(), 1);  // the question only
    EXPECT_EQ(lc::qybz, 0);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(MainWindowTest, CommandsTestRightsAndAdministrator)
{
    struct Case {
        const char* user;
        QString qx;
        const char* item;
        const char* form;  // opened, or refused with `message`
        const char* message;
    } cases[] = {
        {"zhang", rights({Rights::PurchaseReports}), "bbcx_cgbb_cgmxb", "frmbbcx_cgbb_cgmxb", nullptr},
        {"zhang", rights({Rights::PurchaseReports}), "bbcx_cgdhbb_gysdhmx", "frmbbcx_cgdhbb_gysdhmxb", nullptr},
        {"zhang", rights({Rights::PurchaseReports}), "bbcx_xsbb_xsmxb", "frmbbcx_xsbb_xsmxb", Commands::kNoRight},
        {"zhang", rights({Rights::PurchaseReports}), "bbcx_xslltj", "frmbbcx_xslrtj", Commands::kNoRight},
        {"zhang", rights({Rights::PurchasesView}), "jxcgl_cgthd", "frmjxcgl_cgthgl",
         nullptr},  // no edit position is tested
        {"zhang", rights({Rights::OtherBaseDataView}), "qtgl_crklx", "frmjbxx_qtgl_crklx", nullptr},
        {"zhang", rights({Rights::OtherBusinessView}), "qtgl_qtfy", "frmjbxx_qtgl_fjfy", Commands::kNoRight},
        {"zhang", "", "jbxx_gysgl", "frmjbxx_gysgl", Commands::kNoRight},
        {"zhang", "1111", "jbxx_qcxx_qckc", "frmjbxx_qcxx_qckc", Commands::kNoRight},  // shorter than 13
        {"zhang", rights({Rights::SuppliersView, Rights::SuppliersEdit, Rights::CustomersView}), "xtgl_czygl",
         "frmxtgl_czygl", Commands::kNoAdmin},
        {"System", rights({}), "xtgl_xtsz", "frmxtgl_xtsz", Commands::kNoAdmin},
        {"zhang", rights({}), "xtgl_sjbf", "frmxtgl_sjbf", nullptr},
        {"zhang", rights({}), "xtgl_mmxg", "frmxtgl_mmxg", nullptr},
        {"system", rights({}), "xtgl_sjhf", "frmxtgl_sjhf", nullptr},
        {"system", rights({}), "jbxx_khgl", "frmjbxx_khgl", Commands::kNoRight},  // no exception for rights
    };
    MDIfrmmain* w = openMain();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.item);
        loginAs(c.user, c.qx);
        MsgBox::clearLog();
        m_opened.clear();
        w->item(c.item)->trigger();
        if (c.message) {
            EXPECT_EQ(MsgBox::texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(m_opened.value(c.form), 0);
        } else {
            EXPECT_TRUE(MsgBox::texts().isEmpty());
            EXPECT_EQ(m_opened.value(c.form), 1);
        }
    }
}

TEST_F(MainWindowTest, AnOpenListComesToTheFrontInsteadOfAgain)
{
    MDIfrmmain* w = openMain();
    loginAs("zhang", rights({Rights::GoodsView}));
    w->item("jbxx_spgl")->trigger();
    auto* list = static_cast<FakeList*>(FormRegistry::find(typeid(FakeList)));
    ASSERT_NE(list, nullptr);
    w->mdiArea()->setActiveSubWindow(nullptr);
    w->navigationPage()->chooseSection(0);
    w->navigationPage()->link("Lbldcg2")->clicked();  // 商品管理 of the purchase panel
    w->navigationPage()->button("UCsp")->Click();
    w->item("jbxx_spgl")->trigger();
    EXPECT_EQ(FakeList::loads, 1);
    EXPECT_EQ(m_opened.value("frmjbxx_spgl"), 4);
    EXPECT_EQ(w->mdiArea()->activeSubWindow()->widget(), list);
    EXPECT_EQ(w->mdiArea()->subWindowList().size(), 2);  // the page and the one list

    // Closed by the user, it opens afresh.
    w->mdiArea()->activeSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w->item("jbxx_spgl")->trigger();
    EXPECT_EQ(FakeList::loads, 2);
}

TEST_F(MainWindowTest, StatusBarAndLoadingHooks)
{
    lc::dlrq = QDate(2026, 3, 5);
    lc::czyUser = " system ";
    int showcase = 0;
    QStringList downloads;
    AdHooks::showShowcaseModal = [&] { ++showcase; };
    AdHooks::startDownload = [&](const QString&, const QString& file) { downloads << file; };
    ASSERT_TRUE(mainDb()->exec("UPDATE xtglb SET syrq='2026-11-30'"));
    Clock::setFixed(QDateTime(QDate(2026, 12, 28), QTime(9, 0)));
    MDIfrmmain* w = openMain();
    EXPECT_EQ(w->windowTitle(), "Korvan进销存管理－标准版");
    EXPECT_EQ(w->panel(2)->text(), "业务日期：2026年3月5日");
    EXPECT_EQ(w->panel(4)->text(), "当前用户：system");
    EXPECT_FALSE(w->panel(1)->text().isEmpty());
    EXPECT_EQ(showcase, 1);
    EXPECT_EQ(downloads, QStringList{AppPaths::dataFile("Korvan_jxc1.mdb")});
    FormRegistry::closeAll();

    Clock::setFixed(QDateTime(QDate(2027, 1, 13), QTime(9, 0)));  // 13th: no showcase; January: odd month
    openMain();
    EXPECT_EQ(showcase, 1);
    EXPECT_EQ(downloads.size(), 1);  // before the 25th
}

// The cash account is the first account named "现金", on both engines, whatever order the server keeps them in.
TEST_F(MainWindowTest, TheCashAccountIsTheFirstOfItsName)
{
    ASSERT_TRUE(mainDb()->exec("INSERT INTO yhzhb (id, yhbh, yhmc) VALUES (0, 'YH0000', '现金')"));
    lc::xjzhid = -1;
    openMain();
    EXPECT_EQ(lc::xjzhid, 0);
}

TEST_F(MainWindowTest, AdvertisementDownloadIsDueOncePerMonthFromThe25th)
{
    struct Case {
        QDate today;
        const char* syrq;
        bool due;
    } cases[] = {
        {QDate(2026, 5, 25), "2026-04-30", true},  {QDate(2026, 5, 24), "2026-04-30", false},
        {QDate(2026, 5, 31), "2026-05-02", false}, {QDate(2026, 5, 25), "2025-05-02", true},
        {QDate(2026, 5, 25), "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MDIfrmmain::adDownloadDue(c.today, c.syrq), c.due) << c.today.toString().toStdString() << c.syrq;
}

TEST_F(MainWindowTest, ExitQuestionFromCloseBoxMenuAndPage)
{
    bool unloaded = false;
    AdHooks::mainWindowUnload = [&] { unloaded = true; };
    QPointer<MDIfrmmain> w = openMain();
    w->item("jbxx_spgl")->trigger();
    MsgBox::pushAnswer(MsgBox::No);
    w->close();
    MsgBox::pushAnswer(MsgBox::No);
    w->item("xtgl_tcxt")->trigger();
    MsgBox::pushAnswer(MsgBox::No);
    w->navigationPage()->lbltcxt->clicked();
    EXPECT_EQ(MsgBox::texts(), QStringList(3, kExitQuestion));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->mdiArea()->subWindowList().size(), 2);
    EXPECT_FALSE(unloaded);

    MsgBox::pushAnswer(MsgBox::Yes);
    w->close();
    EXPECT_TRUE(unloaded);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// The exit question declined: the window and the box that had the keyboard have it again.
TEST_F(MainWindowTest, DeclinedExitGivesTheKeyboardBack)
{
    MsgBox::setTestWindows(true);
    MDIfrmmain* w = openMain();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->item("jbxx_spgl")->trigger();
    auto* box = new QLineEdit(FormRegistry::find(typeid(FakeList)));
    box->show();
    box->setFocus();
    MsgBox::pushAnswer(MsgBox::No);
    w->item("xtgl_tcxt")->trigger();
    MsgBox::setTestWindows(false);
    EXPECT_EQ(MsgBox::texts(), QStringList{kExitQuestion});
    EXPECT_TRUE(QTest::qWaitForWindowActive(w, 1000));
    ASSERT_TRUE(QGuiApplication::focusWindow());
    QTest::keyClick(QGuiApplication::focusWindow(), 'o');
    QTest::keyClick(QGuiApplication::focusWindow(), 'k');
    EXPECT_EQ(box->text(), "ok");
}

TEST_F(MainWindowTest, NavigationPageMenuItemClosesAndReopensThePage)
{
    MDIfrmmain* w = openMain();
    QAction* a = w->item("xtgl_dhjm");
    EXPECT_TRUE(a->isChecked());
    w->navigationPage()->chooseSection(1);
    a->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(a->isChecked());
    EXPECT_EQ(w->navigationPage(), nullptr);
    a->trigger();
    EXPECT_TRUE(a->isChecked());
    ASSERT_NE(w->navigationPage(), nullptr);
    EXPECT_EQ(w->navigationPage()->currentPanel(), "PicJbxx");
}

TEST_F(MainWindowTest, HelpFileAndAboutBox)
{
    MDIfrmmain* w = openMain();
    // The message names the folder the file is read from: the installation's, which holds the data folder (the
    // program's own only when no other is set), here the test's.
    w->item("bz_bz")->trigger();
    ASSERT_EQ(MsgBox::texts().size(), 1);
    EXPECT_EQ(MsgBox::lastText(), QStringLiteral("找不到帮助文件 HELP.chm，请将它放在文件夹 %1 中。").arg(dir()));
    EXPECT_TRUE(ShellOpen::opened().isEmpty());

    QFile help(dir() + "/HELP.chm");
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    w->item("bz_bz")->trigger();
    EXPECT_EQ(ShellOpen::opened(), QStringList{dir() + "/HELP.chm"});

    QString edition, title;
    Modal::push([&](QDialog* d) {
        title = d->windowTitle();
        edition = static_cast<frmbz_about*>(d)->lbledition->text();
        QTest::mouseClick(static_cast<frmbz_about*>(d)->cmdqd, Qt::LeftButton);
    });
    w->item("bz_gy")->trigger();
    EXPECT_EQ(title, "关于软件");
    EXPECT_EQ(edition, "V2.5");
    EXPECT_EQ(Modal::pending(), 0);
}
