// The showcase window: shown at start on every fourth day, stepped through, its files handed to the shell.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "adfixture.h"
#include "ads/frmbz_vido.h"
#include "platform/apppaths.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/shellopen.h"
#include "shell/clicklabel.h"
#include "shell/mdifrmmain.h"

namespace {
class ShowcaseTest : public AdTest {
protected:
    frmbz_vido* openFromHelp()
    {
        auto* main = FormRegistry::instance<MDIfrmmain>();
        main->item("bz_sl")->trigger();
        return qobject_cast<frmbz_vido*>(FormRegistry::find(std::type_index(typeid(frmbz_vido))));
    }
    static int visiblePicture(frmbz_vido* w)
    {
        int shown = -1, count = 0;
        for (int i = 0; i < w->Imgsl.size(); ++i)
            if (w->Imgsl[i]->isVisibleTo(w)) {
                shown = i;
                ++count;
            }
        return count == 1 ? shown : -2;
    }
};
}  // namespace

TEST_F(ShowcaseTest, ShownModallyWhileTheMainWindowLoadsOnEveryFourthDay)
{
    for (const auto& [day, shown] : {std::pair{12, true}, {13, false}, {28, true}, {30, false}}) {
        today(QDate(2026, 12, day));
        Modal::clearLog();
        FormRegistry::instance<MDIfrmmain>();
        bool seen = false;
        for (const Modal::Record& r : Modal::log()) seen = seen || r.objectName == "frmbz_vido";
        EXPECT_EQ(seen, shown) << day;
        FormRegistry::closeAll();
    }
}

TEST_F(ShowcaseTest, StepsThroughElevenPicturesAndOpensTheirFiles)
{
    today(QDate(2026, 12, 15));
    frmbz_vido* w = openFromHelp();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Korvan命理实例");
    EXPECT_TRUE(w->lblts->text().startsWith("温馨提示：\n\r\n     "));
    EXPECT_EQ(visiblePicture(w), 7);
    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
        w->cmdxyz->click();
        seen << visiblePicture(w);
    }
    EXPECT_EQ(seen, (QList<int>{8, 9, 10, 0}));
    w->cmdsyz->click();
    EXPECT_EQ(visiblePicture(w), 10);
    w->cmdxyz->click();

    click(w->Imgsl[0], QPoint(300, 400));
    for (int i = 0; i < 7; ++i) w->cmdxyz->click();
    click(w->Imgsl[7], QPoint(300, 400));
    w->cmdwjj->click();
    const QString folder = QDir(AppPaths::appDir()).filePath("mlslpic");
    EXPECT_EQ(ShellOpen::opened(), (QStringList{folder + "/11.jpg", folder + "/7.jpg", folder + "/"}));
    for (int n = 1; n <= 11; ++n) EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/%1.jpg").arg(n)).isFile()) << n;

    // The Help item again brings the same window to the front with its picture; closing starts over.
    EXPECT_EQ(openFromHelp(), w);
    EXPECT_EQ(visiblePicture(w), 7);
    w->cmdxyz->click();
    EXPECT_EQ(openFromHelp(), w);
    EXPECT_EQ(visiblePicture(w), 8);
    w->cmdgb->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmbz_vido* again = openFromHelp();
    ASSERT_TRUE(again);
    EXPECT_EQ(visiblePicture(again), 7);
    if (qEnvironmentVariableIsSet("JXC_GRAB")) again->grab().save(qEnvironmentVariable("JXC_GRAB"));
}
