// The category pick as the pick library offers it: a leaf of the kind's own tree, or the root of an empty one.
#include <QPushButton>

#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "basedata/frmxz_lb.h"
#include "core/context.h"
#include "pickfixture.h"
#include "picks/picks.h"
#include "platform/msgbox.h"

TEST_F(PickTest, CategoryPickKeepsToItsKindAndTakesTheRootOfAnEmptyTree)
{
    Catalogue::category(*m_db, 1, "key0003", "华东");
    Catalogue::category(*m_db, 2, "key00030001", "上海客户");  // a customer category: no child of the supplier one
    drive<frmxz_lb>([](frmxz_lb* d) {
        EXPECT_EQ(d->windowTitle(), "供应商类别选择");
        d->TreeView1->select(d->TreeView1->node("key0003"));
        emit d->TreeView1->itemDoubleClicked(d->TreeView1->currentItem(), 0);
    });
    EXPECT_TRUE(Picks::pickCategory(CategoryKind::suppliers(), nullptr));
    EXPECT_EQ(lc::xz_lbkey, "key0003");
    EXPECT_EQ(lc::xz_lbmc, "华东");

    drive<frmxz_lb>([](frmxz_lb* d) { d->cmdxz->click(); });  // the goods tree is empty: its root is chosen
    EXPECT_TRUE(Picks::pickCategory(CategoryKind::goods(), nullptr));
    EXPECT_EQ(lc::xz_lbkey, "key");
    EXPECT_EQ(lc::xz_lbmc, "商品类别");

    drive<frmxz_lb>([](frmxz_lb* d) {
        d->cmdxz->click();  // the root of a tree with categories is refused
        EXPECT_EQ(MsgBox::lastText(), "此类别下面还有子类别，请选择子类别后，再添加客户信息！");
        d->cmdtc->click();
    });
    EXPECT_FALSE(Picks::pickCategory(CategoryKind::customers(), nullptr));
    EXPECT_EQ(lc::xz_lbmc, "商品类别");
}
