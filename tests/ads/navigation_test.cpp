// The navigation page's pictures and maker link, the Help item of the web site and the exit link.
#include <QAction>
#include <QFileInfo>
#include <QLabel>

#include "adfixture.h"
#include "core/context.h"
#include "platform/apppaths.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/shellopen.h"
#include "shell/frmdhjm.h"
#include "shell/maker.h"
#include "shell/mdifrmmain.h"

namespace {
class NavigationAdsTest : public AdTest {
protected:
    MDIfrmmain* openMain()
    {
        auto* w = FormRegistry::instance<MDIfrmmain>();
        w->show();
        return w;
    }
};
QColor middle(const QImage& img)
{
    return img.isNull() ? QColor() : img.pixelColor(img.width() / 2, img.height() / 2);
}
}  // namespace

TEST_F(NavigationAdsTest, PicturesLinksAndMakerAddress)
{
    today(QDate(2026, 12, 15));
    setSlots({{"dhjm_zxj", "http://ads.example/main", png(Qt::red)},
              {"dhjm_jbxx", " http://ads.example/side ", png(Qt::blue, QSize(20, 50))}});
    frmdhjm page;
    EXPECT_EQ(shown(page.Imgdhxx).size(), QSize(180, 150));
    EXPECT_EQ(middle(shown(page.Imgdhxx)), QColor(Qt::red));
    for (QLabel* side : {page.Imgdhxx_jbxx, page.Imgdhxx_qtgl, page.Imgdhxx_xtwh}) {
        EXPECT_EQ(shown(side).size(), QSize(175, 400)) << side->objectName().toStdString();
        EXPECT_EQ(middle(shown(side)), QColor(Qt::blue));
        EXPECT_EQ(side->cursor().shape(), Qt::PointingHandCursor);
    }
    click(page.Imgdhxx);
    page.chooseSection(3);  // the other-management section shows its picture
    click(page.Imgdhxx_qtgl);
    click(page.lblvisit);
    EXPECT_EQ(page.lblvisit->text(), "官方网址：:" + Maker::webHost());
    EXPECT_EQ(ShellOpen::opened(), (QStringList{"http://ads.example/main", " http://ads.example/side ",
                                                 Maker::webAddress()}));
}

TEST_F(NavigationAdsTest, ShortLinksNullValuesAndMissingRows)
{
    setSlots({{"dhjm_zxj", "abcd", QByteArray()}, {"dhjm_jbxx", QVariant(), png(Qt::green)}});
    lc::lj_dhjm_jbxx = "http://ads.example/earlier";
    frmdhjm page;
    EXPECT_TRUE(shown(page.Imgdhxx).isNull());
    EXPECT_EQ(page.Imgdhxx->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(middle(shown(page.Imgdhxx_xtwh)), QColor(Qt::green));
    page.chooseSection(5);
    click(page.Imgdhxx);
    click(page.Imgdhxx_xtwh);
    EXPECT_EQ(ShellOpen::opened(), QStringList{"http://ads.example/earlier"});

    setSlots({});  // no rows: empty pictures that keep the hand
    lc::reset();
    loginAsAdmin();
    frmdhjm bare;
    EXPECT_TRUE(shown(bare.Imgdhxx).isNull());
    EXPECT_EQ(bare.Imgdhxx->cursor().shape(), Qt::PointingHandCursor);
}

// The advertisement database comes from the network: a picture's link that names a program or a file, the
// program's own files included, is opened by no click.
TEST_F(NavigationAdsTest, APictureLinkToAProgramOrAFileOpensNothing)
{
    const QString own = AppPaths::dataFile(QStringLiteral("Korvan_jxc0.mdb"));
    for (const QString& link : {QStringLiteral("/usr/bin/xterm"), QStringLiteral("file:///etc/passwd"),
                                QStringLiteral("\\\\server\\share\\run.exe"), own, QStringLiteral("file://") + own}) {
        SCOPED_TRACE(link.toStdString());
        ASSERT_TRUE(QFileInfo::exists(own));
        setSlots({{"dhjm_zxj", link, png(Qt::red)}});
        frmdhjm page;
        EXPECT_EQ(page.Imgdhxx->cursor().shape(), Qt::PointingHandCursor);
        ShellOpen::clearLog();
        click(page.Imgdhxx);
        EXPECT_EQ(ShellOpen::opened(), QStringList());
    }
}

TEST_F(NavigationAdsTest, ExitLinkOnThe8th16thAnd24thOnlyAndOnlyToTheWeb)
{
    struct Case {
        QDate day;
        const char* link;
        const char* opened;
    } cases[] = {
        {QDate(2026, 12, 16), " http://ads.example/bye ", "http://ads.example/bye"},
        {QDate(2026, 12, 15), "http://ads.example/bye", nullptr},
        {QDate(2026, 12, 24), "   ", nullptr},
        {QDate(2026, 12, 8), "file:///etc/passwd", nullptr},
        {QDate(2026, 12, 8), "/usr/bin/xterm", nullptr},
        {QDate(2026, 11, 8), "https://ads.example/x", "https://ads.example/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString().toStdString() + c.link);
        today(c.day);
        setSlots({{"tp", QString::fromLatin1(c.link), QByteArray()}});
        MDIfrmmain* w = openMain();
        ShellOpen::clearLog();
        MsgBox::pushAnswer(MsgBox::Yes);
        w->close();
        EXPECT_EQ(ShellOpen::opened(), c.opened ? QStringList{c.opened} : QStringList());
        FormRegistry::closeAll();
    }
}

TEST_F(NavigationAdsTest, HelpItemOpensTheMakersSite)
{
    today(QDate(2026, 12, 15));
    MDIfrmmain* w = openMain();
    w->item("bz_ffwz")->trigger();
    EXPECT_EQ(ShellOpen::opened(), QStringList{Maker::webAddress()});
}
