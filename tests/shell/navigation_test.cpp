// The navigation page and its picture buttons: sections, hover looks, the access tests of buttons and links.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include "common/rights.h"
#include "platform/msgbox.h"
#include "shell/adhooks.h"
#include "shell/commands.h"
#include "shell/frmdhjm.h"
#include "shell/olecolor.h"
#include "shell/uctrl.h"
#include "shellfixture.h"

namespace {
// Mouse movement without buttons, delivered as the window system does (to the widget under the pointer).
void moveOver(QWidget* w, QPoint at = QPoint(1, 1))
{
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

QColor color(QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}
const QColor kDarkRed(192, 0, 0);
}  // namespace

class NavigationTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        loginAsAdmin();
        page = new frmdhjm;
        page->show();
    }
    void TearDown() override
    {
        delete page;
        ShellTest::TearDown();
    }
    frmdhjm* page = nullptr;
};

TEST_F(NavigationTest, OpensOnBaseDataAndChoosesSections)
{
    EXPECT_EQ(page->currentPanel(), "PicJbxx");
    EXPECT_EQ(page->Imgbackcolor->y(), 4260 / 15);
    QTest::mouseClick(page->caption("lblcggl"), Qt::LeftButton);
    EXPECT_EQ(page->currentPanel(), "PicCggl");
    EXPECT_EQ(page->Imgbackcolor->y(), 1890 / 15);
    QTest::mouseClick(page->caption("lblcggl"), Qt::LeftButton);
    EXPECT_EQ(page->currentPanel(), "PicCggl");
    EXPECT_TRUE(page->button("UCcgrk")->isVisible());
    EXPECT_FALSE(page->button("UCgys")->isVisible());
}

TEST_F(NavigationTest, OpeningPhaseGreysFourSections)
{
    lc::qybz = 0;
    frmdhjm p;
    p.show();
    for (const char* c : {"lblcggl", "lblxsgl", "lblckgl", "lblqtgl"}) EXPECT_FALSE(p.caption(c)->isEnabled()) << c;
    QTest::mouseClick(p.caption("lblcggl"), Qt::LeftButton);
    EXPECT_EQ(p.currentPanel(), "PicJbxx");
    QTest::mouseClick(p.caption("lblxtwh"), Qt::LeftButton);
    EXPECT_EQ(p.currentPanel(), "PicXtwh");
    // The opening balances stay reachable.
    lc::czyQx = rights({Rights::OpeningView});
    p.chooseSection(4);
    p.link("Lbldjb1")->clicked();
    EXPECT_EQ(m_opened.value("frmjbxx_qcxx_qckc"), 1);
}

// Only 1 means in use; the greyed sections stay grey under the mouse and against clicks.
TEST_F(NavigationTest, GreyedSectionsStayGreyUnderTheMouse)
{
    lc::qybz = 2;
    frmdhjm p;
    p.show();
    QWidget* greyed = p.caption("lblcggl");
    ASSERT_FALSE(greyed->isEnabled());
    const QImage before = greyed->grab().toImage();
    moveOver(greyed);
    QTest::mouseClick(greyed, Qt::LeftButton);
    moveOver(&p, QPoint(5, 5));
    EXPECT_EQ(greyed->grab().toImage(), before);
    EXPECT_EQ(p.currentPanel(), "PicJbxx");
}

TEST_F(NavigationTest, CaptionHover)
{
    moveOver(page->caption("lblxsgl"));
    EXPECT_EQ(color(page->caption("lblxsgl")), kDarkRed);
    moveOver(page->panel("PicJbxx"));  // straight onto a panel: the caption stays dark red
    EXPECT_EQ(color(page->caption("lblxsgl")), kDarkRed);
    moveOver(page->lbltcxt);
    moveOver(page, QPoint(5, 600));  // the page's background
    EXPECT_EQ(color(page->caption("lblxsgl")), QColor(Qt::black));
    EXPECT_EQ(color(page->lbltcxt), QColor(Qt::black));
}

TEST_F(NavigationTest, ButtonsHoverUntilThePanelResetsThem)
{
    page->chooseSection(2);
    UCtrl* b = page->button("UCkcmx");
    moveOver(b);
    EXPECT_TRUE(b->isHover());
    EXPECT_EQ(b->captionColor(), OleColor::toColor(0xFF));
    moveOver(page->link("Lblck1"));
    EXPECT_EQ(color(page->link("Lblck1")), OleColor::toColor(OleColor::kActiveTitle));
    EXPECT_TRUE(b->isHover());
    moveOver(page->panel("PicCkgl"));
    EXPECT_FALSE(b->isHover());
    EXPECT_EQ(b->captionColor(), QColor(Qt::black));
    EXPECT_EQ(color(page->link("Lblck1")), OleColor::toColor(OleColor::kButtonText));
}

TEST_F(NavigationTest, ButtonsAndLinksTestTheirRights)
{
    lc::czyUser = "zhang";
    lc::czyQx = rights({Rights::StockChangesView, Rights::PurchaseReports, Rights::StockReports});
    struct Case {
        const char* control;
        const char* form;
        const char* message;
    } cases[] = {
        {"UCbsby", "frmjxcgl_bsbygl", nullptr},
        {"UCkcje", "frmbbcx_kcjetj", nullptr},
        {"Lblck3", "frmbbcx_ckdbbb_ckdbhzb", Commands::kNoRight},  // stock-change reports test 46
        {"Lblcg1", "frmbbcx_cgdhbb_spdhhzb", nullptr},
        {"Lblcg9", "frmbbcx_yfkbb_yfkhzb", Commands::kNoRight},  // payables test 43
        {"UCcgrk", "frmjxcgl_cgrkgl", Commands::kNoRight},
        {"UCczy", "frmxtgl_czygl", Commands::kNoAdmin},
        {"UCsjbf", "frmxtgl_sjbf", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        MsgBox::clearLog();
        m_opened.clear();
        if (UCtrl* b = page->button(c.control)) {
            moveOver(b);
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(3, 3));
            EXPECT_FALSE(b->isHover());
        } else {
            ClickLabel* l = page->link(c.control);
            moveOver(l);
            QTest::mouseClick(l, Qt::LeftButton);
            EXPECT_EQ(color(l), OleColor::toColor(OleColor::kButtonText));
        }
        EXPECT_EQ(MsgBox::texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        EXPECT_EQ(m_opened.value(c.form), c.message ? 0 : 1);
    }
}

TEST_F(NavigationTest, RestoreButtonKeepsItsHoverLookAfterItsDialog)
{
    UCtrl* b = page->button("UCsjhf");
    moveOver(b);
    b->Click();
    EXPECT_EQ(m_opened.value("frmxtgl_sjhf"), 1);
    EXPECT_TRUE(b->isHover());

    lc::czyUser = "SYSTEM";
    b->Click();
    EXPECT_EQ(MsgBox::texts(), QStringList{Commands::kNoAdmin});
    EXPECT_FALSE(b->isHover());
}

TEST_F(NavigationTest, AdvertisementPlacesAreHooks)
{
    QStringList clicked;
    AdHooks::pictureClicked = [&](QWidget* w) { clicked << w->objectName(); };
    QWidget* loadedOn = nullptr;
    AdHooks::loadNavigationAds = [&](QWidget* p) { loadedOn = p; };
    frmdhjm p;
    EXPECT_EQ(loadedOn, &p);
    p.show();
    QTest::mouseClick(p.Imgdhxx, Qt::LeftButton);
    p.chooseSection(4);
    QTest::mouseClick(p.Imgdhxx_jbxx, Qt::LeftButton);
    EXPECT_EQ(clicked, (QStringList{"Imgdhxx", "Imgdhxx_jbxx"}));
    EXPECT_EQ(p.Imgdhxx->pos(), QPoint(8, 504));
}

// ---- the picture button itself

TEST(UCtrlTest, DefaultsAndStoredSettings)
{
    UCtrl u;
    EXPECT_EQ(u.lblCaption(), "lblaaaa");
    EXPECT_EQ(u.FontSize(), 11);
    EXPECT_EQ(u.OnColor(), 0xFFu);
    EXPECT_EQ(u.OutColor(), 0x404040u);
    EXPECT_TRUE(u.writeProperties().isEmpty());

    u.readProperties({{"lblCaption", "付款单"}, {"FontSize", 10.5}, {"Outcolor", 0u}});
    EXPECT_EQ(u.FontSize(), 10);
    EXPECT_EQ(u.captionColor(), OleColor::toColor(0x404040));  // design colour until the first UCtrlOut
    u.UCtrlOut();
    EXPECT_EQ(u.captionColor(), QColor(Qt::black));
    const QVariantMap saved = u.writeProperties();
    EXPECT_EQ(saved.value("lblCaption").toString(), "付款单");
    EXPECT_DOUBLE_EQ(saved.value("FontSize").toDouble(), 10.5);
    EXPECT_FALSE(saved.contains("Oncolor"));
    u.setFontSize(11.25);
    EXPECT_EQ(u.FontSize(), 11);
}

TEST(UCtrlTest, OneClickFromEveryPartAndNoneWhenDisabled)
{
    QPixmap pm(83, 70);
    pm.fill(Qt::blue);
    UCtrl u;
    u.readProperties({{"OutImagePath", pm}, {"OnImagePath", pm}, {"DisImagePath", pm}});
    u.resize(131, 117);
    u.show();
    int clicks = 0;
    QObject::connect(&u, &UCtrl::Click, [&] { ++clicks; });
    for (const char* part : {"OutImage", "lblContent"})
        QTest::mouseClick(u.findChild<QWidget*>(part), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(&u, Qt::LeftButton, {}, QPoint(2, 2));  // the margin
    EXPECT_EQ(clicks, 3);

    u.setEnabledProperty(false);
    QTest::mouseClick(&u, Qt::LeftButton, {}, QPoint(2, 2));
    moveOver(&u);
    EXPECT_EQ(clicks, 3);
    EXPECT_FALSE(u.isHover());
    EXPECT_TRUE(u.findChild<QWidget*>("OutImage")->isVisible());  // the picture on show stays

    UCtrl stored;
    stored.readProperties({{"Enabled", false}, {"DisImagePath", pm}, {"OutImagePath", pm}});
    stored.show();
    EXPECT_TRUE(stored.findChild<QWidget*>("DisImage")->isVisible());
    EXPECT_FALSE(stored.findChild<QWidget*>("OutImage")->isVisible());
}
