// The sale and purchase price pick dialogs: the four stored prices shown, chosen by button, double-click or a
// typed figure, the cancel, and the refusal of a figure that is no number.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/context.h"
#include "pickfixture.h"
#include "picks/frmxz_sjjg.h"
#include "picks/picks.h"
#include "platform/msgbox.h"

namespace {
class PricePickTest : public PickTest {
protected:
    void SetUp() override
    {
        PickTest::SetUp();
        lc::jews = 2;
        goodsCatalogue();
        m_pen = Catalogue::goods(*m_db, "key0002", "B001", "圆珠笔", "YZB", {10, 12, 9, 11, 6, 7, 1234.5678, 8});
        m_bare = Catalogue::goods(*m_db, "key0002", "B002", "钢笔", "GB");
    }
    int m_pen = 0, m_bare = 0;
};

void doubleClick(QWidget* w)
{
    QTest::mouseDClick(w, Qt::LeftButton);
}
}  // namespace

TEST_F(PricePickTest, SalePricesAreShownAndChosenEachWay)
{
    const struct {
        const char* what;
        std::function<void(frmxz_sjjg*)> act;
        bool chosen;
        double price;
    } cases[] = {
        {"at once", [](frmxz_sjjg* d) { d->cmdxz->click(); }, true, 10},
        {"wholesale",
         [](frmxz_sjjg* d) {
             d->optpfsj->setChecked(true);
             d->cmdxz->click();
         },
         true, 11},
        {"double-click latest", [](frmxz_sjjg* d) { doubleClick(d->optzjsj); }, true, 12},
        {"typed member price",
         [](frmxz_sjjg* d) {
             QTest::mouseClick(d->txthysj, Qt::LeftButton);
             d->txthysj->setText("1,015");
             d->cmdxz->click();
         },
         true, 1015},
        {"exit", [](frmxz_sjjg* d) { d->cmdtc->click(); }, false, 0},
        {"close box", [](frmxz_sjjg* d) { d->close(); }, false, 0},
    };
    for (const auto& c : cases) {
        lc::xz_sj = 99;
        lc::xz_jj = 55;
        drive<frmxz_sjjg>([&c](frmxz_sjjg* d) {
            EXPECT_EQ(d->windowTitle(), "选择售价");
            EXPECT_EQ(
                d->txtyssj->text() + "|" + d->txtzjsj->text() + "|" + d->txthysj->text() + "|" + d->txtpfsj->text(),
                "10.00|12.00|9.00|11.00");
            EXPECT_TRUE(d->optyssj->isChecked());
            EXPECT_EQ(d->focusWidget(), d->cmdxz);
            c.act(d);
        });
        EXPECT_EQ(Picks::pickSalePrice(nullptr, m_pen).has_value(), c.chosen) << c.what;
        EXPECT_EQ(lc::xz_sj, c.price) << c.what;
        EXPECT_EQ(lc::xz_jj, 55) << c.what;  // the sale dialog never touches the purchase price
    }
}

TEST_F(PricePickTest, PurchaseTwinShowsRoundedPricesAndWritesOnlyThePurchasePrice)
{
    lc::xz_sj = 99;
    drive<frmxz_jjjg>([](frmxz_jjjg* d) {
        EXPECT_EQ(d->windowTitle(), "选择进价");
        EXPECT_EQ(d->optysjj->objectName(), "optysjj");
        EXPECT_EQ(d->opthyjj->text(), "会 员 价：");
        EXPECT_EQ(d->txthyjj->text(), "1,234.57");
        doubleClick(d->opthyjj);
    });
    EXPECT_TRUE(Picks::pickPurchasePrice(nullptr, m_pen));
    EXPECT_EQ(lc::xz_jj, 1234.57);
    EXPECT_EQ(lc::xz_sj, 99);
}

TEST_F(PricePickTest, AnItemWithoutPricesGivesZeroAndAFigureThatIsNoNumberIsRefused)
{
    drive<frmxz_sjjg>([](frmxz_sjjg* d) {
        EXPECT_EQ(d->txtyssj->text() + d->txtzjsj->text() + d->txthysj->text() + d->txtpfsj->text(), "");
        QTest::mouseClick(d->txtpfsj, Qt::LeftButton);
        EXPECT_TRUE(d->optpfsj->isChecked());
        d->txtpfsj->setText("十二");
        d->cmdxz->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{"请输入正确的价格！"});
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->xzbz, 0);
        d->txtpfsj->clear();
        d->cmdxz->click();
    });
    EXPECT_TRUE(Picks::pickSalePrice(nullptr, m_bare));
    EXPECT_EQ(lc::xz_sj, 0);
}
