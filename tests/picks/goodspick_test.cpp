// The goods pick dialog: its list, filters and searches, the pick with its prices, the cancel, and a goods item
// created in place.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "basedata/categorytree.h"
#include "basedata/frmjbxx_spgl_editsp.h"
#include "core/context.h"
#include "pickfixture.h"
#include "picks/frmxz_sp.h"
#include "picks/picks.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"

using Catalogue::cells;

namespace {
class GoodsPickTest : public PickTest {
protected:
    void SetUp() override
    {
        PickTest::SetUp();
        goodsCatalogue();
        m_pen = Catalogue::goods(*m_db, "key00010001", "B001", "圆珠笔", "YZB", {10, 12, 9, 11, 6, 7, 5, 8});
        m_ink = Catalogue::goods(*m_db, "key00010001", "B002", "O'Neil钢笔", "GB");
        m_paper = Catalogue::goods(*m_db, "key00010002", "Z001", "A4纸", "AZ", {3, 3, 3, 3, 2, 2, 2, 2});
        m_tv = Catalogue::goods(*m_db, "key0002", "D001", "电视机", "DSJ", {1234.5678, 0, 0, 0, 999, 0, 0, 0});
        Catalogue::goods(*m_db, "key0009", "X001", "无类商品", "WLSP");  // its category is missing: never listed
    }
    int m_pen = 0, m_ink = 0, m_paper = 0, m_tv = 0;
};
}  // namespace

TEST_F(GoodsPickTest, OpensWithEveryGoodsItemAndPicksARowWithItsPresetPrices)
{
    lc::xsws = 2;
    drive<frmxz_sp>([this](frmxz_sp* d) {
        FlexGrid* g = d->VSFlexGrid1;
        EXPECT_EQ(d->windowTitle(), "商品选择");
        EXPECT_EQ(cells(g, "spbh"), (QStringList{"B001", "B002", "Z001", "D001"}));
        EXPECT_EQ(cells(g, "hh"), (QStringList{"1", "2", "3", "4"}));
        EXPECT_EQ(cells(g, "sslb"), (QStringList{"笔", "笔", "纸", "电器"}));
        EXPECT_EQ(cells(g, "dqsl").first(), "5.00");
        EXPECT_TRUE(g->ColHidden(g->ColIndex("id")));
        EXPECT_EQ(g->Row(), 1);
        QStringList items;
        for (int i = 0; i < d->cmbcxtj->count(); ++i) items << d->cmbcxtj->itemText(i);
        EXPECT_EQ(items, (QStringList{"商品编号", "商品名称", "拼音首字", "单位", "规格型号", "全部"}));
        EXPECT_EQ(d->cmbcxtj->currentText(), "全部");
        EXPECT_EQ(d->TreeView1->selectedKey(), "key");
        EXPECT_EQ(lc::xz_spid, "0");
        g->Select(3, 1);
        d->cmdxz->click();
    });
    lc::xz_lbkey = "untouched";
    EXPECT_TRUE(Picks::pickGoods(nullptr));
    EXPECT_EQ(lc::xz_spmc, "A4纸");
    EXPECT_EQ(lc::xz_spid, QString::number(m_paper));  // from the hidden id column
    EXPECT_EQ(lc::xz_spbh, "Z001");
    EXPECT_EQ(lc::xz_spdw, "支");
    EXPECT_EQ(lc::xz_ggxh, "A4纸规格");
    EXPECT_EQ(lc::xz_lbmc, "纸");
    EXPECT_EQ(lc::xz_lbkey, "untouched");
    EXPECT_EQ(lc::xz_sj, 3);
    EXPECT_EQ(lc::xz_jj, 2);
}

TEST_F(GoodsPickTest, AnItemWithoutPricesNeverCarriesThePreviousPicksAndACancelLeavesNothing)
{
    lc::xz_sj = 10;
    lc::xz_jj = 6;
    lc::xz_spdw = "箱";
    lc::xz_ggxh = "旧规格";
    ASSERT_TRUE(m_db->exec("UPDATE spxxb SET spdw = NULL, ggxh = NULL WHERE id = ?", {m_ink}));
    drive<frmxz_sp>([](frmxz_sp* d) {
        d->VSFlexGrid1->Select(2, 1);
        emit d->VSFlexGrid1->DblClick();
    });
    EXPECT_TRUE(Picks::pickGoods(nullptr));
    EXPECT_EQ(lc::xz_spmc, "O'Neil钢笔");
    EXPECT_EQ(lc::xz_sj, 0);
    EXPECT_EQ(lc::xz_jj, 0);
    EXPECT_EQ(lc::xz_spdw, "");
    EXPECT_EQ(lc::xz_ggxh, "");

    drive<frmxz_sp>([this](frmxz_sp* d) {
        typeInto(d->txtgjz, "纸");
        d->cmdcx->click();
        d->cmdtc->click();
    });
    EXPECT_FALSE(Picks::pickGoods(nullptr));
    EXPECT_EQ(lc::xz_spmc, "");
    EXPECT_EQ(lc::xz_spid, "0");
}

TEST_F(GoodsPickTest, CategoryNodesFilterTheirBranchAndShowAllReturnsToTheRoot)
{
    drive<frmxz_sp>([](frmxz_sp* d) {
        clickNode(d->TreeView1, "key0001");
        EXPECT_EQ(cells(d->VSFlexGrid1, "spbh"), (QStringList{"B001", "B002", "Z001"}));
        clickNode(d->TreeView1, "key00010002");
        EXPECT_EQ(cells(d->VSFlexGrid1, "spbh"), (QStringList{"Z001"}));
        clickNode(d->TreeView1, "key");
        EXPECT_EQ(cells(d->VSFlexGrid1, "spbh").size(), 4);
        clickNode(d->TreeView1, "key0002");
        d->cmdxs->click();
        EXPECT_EQ(cells(d->VSFlexGrid1, "spbh").size(), 4);
        EXPECT_EQ(d->TreeView1->selectedKey(), "key");
    });
    Picks::pickGoods(nullptr);
}

TEST_F(GoodsPickTest, KeywordSearchesInOneOrAllColumnsAndInitialsWhileTyping)
{
    drive<frmxz_sp>([](frmxz_sp* d) {
        FlexGrid* g = d->VSFlexGrid1;
        expectSearches(d, "spbh",
                       {
                           {"全部", "  b00 ", {"B001", "B002"}},  // code, blanks trimmed, case ignored
                           {"全部", "O'Neil", {"B002"}},          // an apostrophe is plain text
                           {"全部", "5.00", {}},                  // the stock column is never searched
                           {"全部", "", {"B001", "B002", "Z001", "D001"}},
                           {"商品名称", "纸", {"Z001"}},
                           {"商品编号", "纸", {}},
                       });
        // Typing filters by the initials' beginning only when the initials column is chosen.
        d->txtgjz->clear();
        d->cmbcxtj->setCurrentText("全部");
        d->cmdxs->click();
        typeInto(d->txtgjz, "z");
        EXPECT_EQ(cells(g, "spbh").size(), 4);
        d->txtgjz->clear();
        d->cmbcxtj->setCurrentText("拼音首字");
        typeInto(d->txtgjz, "d");
        EXPECT_EQ(cells(g, "spbh"), (QStringList{"D001"}));
        typeInto(d->txtgjz, "x");
        EXPECT_TRUE(cells(g, "spbh").isEmpty());
        d->txtgjz->clear();
        EXPECT_EQ(cells(g, "spbh").size(), 4);
        typeInto(d->txtgjz, "z");  // AZ contains Z but does not begin with it
        EXPECT_TRUE(cells(g, "spbh").isEmpty());
        d->cmdxs->click();
        d->cmdxz->click();
    });
    EXPECT_TRUE(Picks::pickGoods(nullptr));
    EXPECT_EQ(lc::xz_spmc, "圆珠笔");
    EXPECT_EQ(lc::xz_sj, 10);
}

TEST_F(GoodsPickTest, AnEmptyGridPicksNothingAndAPriceIsTakenAsStored)
{
    drive<frmxz_sp>([](frmxz_sp* d) {
        d->txtgjz->setText("没有这样的商品");
        d->cmdcx->click();
        d->cmdxz->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(MsgBox::texts().isEmpty());
        d->cmdxs->click();
        d->VSFlexGrid1->Select(4, 1);
        d->cmdxz->click();
    });
    EXPECT_TRUE(Picks::pickGoods(nullptr));
    EXPECT_EQ(lc::xz_spid, QString::number(m_tv));
    EXPECT_DOUBLE_EQ(lc::xz_sj, 1234.5678);
    EXPECT_EQ(lc::xz_jj, 999);
}

TEST_F(GoodsPickTest, NewGoodsOnlyInALeafCategoryAndTheGridShowsItAfterwards)
{
    ASSERT_TRUE(m_db->exec("INSERT INTO fz_dwb (dwmc) VALUES ('支')"));
    drive<frmxz_sp>([this](frmxz_sp* d) {
        expectNewRefused(d, d->cmdxzsp, "key0001", "无法直接在顶级类别下添加商品！");

        clickNode(d->TreeView1, "key00010002");
        drive<frmjbxx_spgl_editsp>([](frmjbxx_spgl_editsp* e) {
            EXPECT_EQ(e->Editbz, "NewAdd");
            EXPECT_EQ(e->windowTitle(), "商品_新增");
            EXPECT_EQ(e->lbKey(), "key00010002");
            e->txtspbh->setText("Z002");
            e->txtspmc->setText("便签纸");
            e->txtpysz->setText("BQZ");
            e->cmbspdw->setCurrentIndex(0);
            MsgBox::pushAnswer(MsgBox::No);  // no further item
            e->cmdqd->click();
        });
        d->cmdxzsp->click();
        EXPECT_EQ(cells(d->VSFlexGrid1, "spmc"), (QStringList{"A4纸", "便签纸"}));
        EXPECT_TRUE(d->isVisible());
        d->cmdtc->click();
    });
    EXPECT_FALSE(Picks::pickGoods(nullptr));
    EXPECT_EQ(m_db->scalar("SELECT lbkey FROM spxxb WHERE spmc = '便签纸'").toString(), "key00010002");
}

TEST_F(GoodsPickTest, OpensByItsFormName)
{
    Picks::registerForms();
    drive<frmxz_sp>([](frmxz_sp* d) { d->cmdxz->click(); });
    EXPECT_TRUE(FormRegistry::open("frmxz_sp"));
    EXPECT_EQ(lc::xz_spmc, "圆珠笔");
    EXPECT_EQ(Modal::pending(), 0);
    for (const char* name : {"frmxz_gys", "frmxz_kh", "frmxz_wldw"}) EXPECT_TRUE(FormRegistry::isRegistered(name));
}
