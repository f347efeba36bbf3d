// The supplier and customer pick dialogs and the two-tab partner dialog: their lists by kind, filters and
// searches, the pick and the cancel with the login context afterwards, and a partner created in place.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "basedata/categorytree.h"
#include "basedata/partnereditor.h"
#include "core/context.h"
#include "pickfixture.h"
#include "picks/frmxz_gys.h"
#include "picks/frmxz_wldw.h"
#include "picks/picks.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "support/formdriver.h"

using Catalogue::cells;

namespace {
class PartnerPickTest : public PickTest {
protected:
    void SetUp() override
    {
        PickTest::SetUp();
        partnerCatalogue();
        m_sh =
            Catalogue::partner(*m_db, 1, "key00010001", {"G001", "上海纸业", "SHZY", "张三", "13900000001", "浦东仓"});
        m_hb = Catalogue::partner(*m_db, 1, "key0002", {"G002", "O'Hara文具", "OHWJ", "李四", "13900000002", ""});
        Catalogue::partner(*m_db, 1, "key0009", {"G009", "无类供应商", "WLGYS"});  // category missing: never listed
        m_kh = Catalogue::partner(*m_db, 2, "key0002", {"K001", "上海纸业", "SHZY", "王五", "13900000003", "徐汇"});
        // A customer filed under a key that is a supplier category only: never listed.
        Catalogue::partner(*m_db, 2, "key00010001", {"K009", "错类客户", "CLKH"});
        ASSERT_TRUE(m_db->exec("UPDATE wldwb SET flje = 777 WHERE id = ?", {m_hb}));
    }
    // Column 9 of the supplier layout shows the rebate instead of the address.
    void rebateColumn()
    {
        ASSERT_TRUE(
            m_db->exec("UPDATE GridSet SET ColsSign = 'flje', FieldName = 'wldwb.flje', ColName = '返利' "
                       "WHERE FormName = 'frmxz_gys' AND ColsSign = 'jhdz'"));
    }
    int m_sh = 0, m_hb = 0, m_kh = 0;
};

QStringList comboItems(const QComboBox* c)
{
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return items;
}
}  // namespace

TEST_F(PartnerPickTest, SupplierDialogListsSuppliersAndPicksNameIdAndContact)
{
    drive<frmxz_gys>([](frmxz_gys* d) {
        EXPECT_EQ(d->windowTitle(), "选择供应商");
        EXPECT_EQ(d->cmdxzdw->text(), "新增供应商(&A)");
        EXPECT_EQ(cells(d->VSFlexGrid1, "dwbh"), (QStringList{"G001", "G002"}));
        EXPECT_EQ(cells(d->VSFlexGrid1, "sslb"), (QStringList{"上海", "华北"}));
        EXPECT_EQ(cells(d->VSFlexGrid1, "hh"), (QStringList{"1", "2"}));
        EXPECT_EQ(comboItems(d->cmbcxtj), (QStringList{"全部", "所属类别", "供应商编号", "供应商名称", "拼音首字",
                                                       "联系人", "联系人手机", "交货地址"}));
        EXPECT_EQ(d->cmbcxtj->currentText(), "全部");
        EXPECT_EQ(d->TreeView1->selectedKey(), "key");
        EXPECT_EQ(d->focusWidget(), d->txtgjz);
        d->cmdxz->click();
    });
    EXPECT_TRUE(Picks::pickSupplier(nullptr));
    EXPECT_EQ(lc::xz_dwmc, "上海纸业");
    EXPECT_EQ(lc::xz_dwid, m_sh);
    EXPECT_EQ(lc::xz_lxr, "张三");
    EXPECT_EQ(lc::xz_lxrsj, "13900000001");
    EXPECT_EQ(lc::xz_jhdz, "浦东仓");
}

// Codes that differ only at their end read whole beyond the layout's width, names as the layout cuts them; a search
// that finds only short codes shows the layout's width.
TEST_F(PartnerPickTest, CodesReadWhole)
{
    const QString name = QStringLiteral("长沿陈记五金建材批发零售有限责任公司");
    Catalogue::partner(*m_db, 1, "key0002", {"CYCJ00010001", name, "CYCJ"});
    Catalogue::partner(*m_db, 1, "key0002", {"CYCJ00010002", name + "二部", "CYCJ"});
    drive<frmxz_gys>([&](frmxz_gys* d) {
        FlexGrid* g = d->VSFlexGrid1;
        const int dwbh = g->ColIndex("dwbh");
        ASSERT_GT(g->fontMetrics().horizontalAdvance("CYCJ00010001"), px(1100) - 6);
        EXPECT_EQ(cells(g, "dwbh"), (QStringList{"G001", "G002", "CYCJ00010001", "CYCJ00010002"}));
        EXPECT_EQ(TestSupport::cutTexts(g, "dwbh"), QStringList());
        EXPECT_GT(g->ColWidth(dwbh), 1100);
        EXPECT_EQ(g->ColWidth(g->ColIndex("dwmc")), 2000);
        EXPECT_FALSE(TestSupport::cutTexts(g, "dwmc").isEmpty());
        expectSearches(d, "dwbh", {{"供应商编号", "G00", {"G001", "G002"}}});
        EXPECT_EQ(g->ColWidth(dwbh), 1100);
        d->cmdtc->click();
    });
    EXPECT_FALSE(Picks::pickSupplier(nullptr));
}

// An opening empties the name alone: a cancel leaves it empty, and the id and contact of the last pick stand.
TEST_F(PartnerPickTest, CustomerDialogListsTheWalkInCustomerAndACancelEmptiesTheNameOnly)
{
    lc::xz_dwid = 5;
    lc::xz_lxr = lc::xz_lxrsj = lc::xz_jhdz = "旧";
    drive<frmxz_kh>([this](frmxz_kh* d) {
        EXPECT_EQ(d->windowTitle(), "选择客户");
        EXPECT_EQ(d->Frame1->title(), "客户类别");
        EXPECT_EQ(cells(d->VSFlexGrid1, "dwmc"), (QStringList{"零散客户", "上海纸业"}));
        EXPECT_EQ(cells(d->VSFlexGrid1, "id").last(), QString::number(m_kh));
        d->VSFlexGrid1->Select(2, 1);
        d->cmdtc->click();
    });
    EXPECT_FALSE(Picks::pickCustomer(nullptr));
    EXPECT_EQ(lc::xz_dwmc, "");
    EXPECT_EQ(lc::xz_dwid, 5);
    EXPECT_EQ(lc::xz_lxr + lc::xz_lxrsj + lc::xz_jhdz, "旧旧旧");
}

TEST_F(PartnerPickTest, SearchesByKeywordCategoryAndInitials)
{
    // A caption listed for its width but hidden by the user finds nothing and leaves the grid as it was.
    ASSERT_TRUE(m_db->exec("UPDATE GridSet SET Vis = 0 WHERE FormName = 'frmxz_gys' AND ColsSign = 'lxr'"));
    rebateColumn();
    drive<frmxz_gys>([](frmxz_gys* d) {
        FlexGrid* g = d->VSFlexGrid1;
        expectSearches(d, "dwbh",
                       {
                           {"全部", "o'hara", {"G002"}},
                           {"全部", "777", {"G002"}},  // the single-kind dialog searches flje
                           {"全部", "key0002", {}},    // category keys are never searched
                           {"供应商名称", "纸业", {"G001"}},
                           {"联系人", "张三", {"G001"}},  // hidden: nothing run, the last result stays
                       });
        clickNode(d->TreeView1, "key0001");
        EXPECT_EQ(cells(g, "dwbh"), (QStringList{"G001"}));
        d->cmdxs->click();
        EXPECT_EQ(cells(g, "dwbh").size(), 2);
        EXPECT_EQ(d->TreeView1->selectedKey(), "key0001");  // show-all keeps the selection

        d->txtgjz->clear();
        d->cmbcxtj->setCurrentText("拼音首字");
        typeInto(d->txtgjz, "sh");
        EXPECT_EQ(cells(g, "dwbh"), (QStringList{"G001"}));
        typeInto(d->txtgjz, "x");
        EXPECT_TRUE(cells(g, "dwbh").isEmpty());
        d->cmdxz->click();  // an empty grid picks nothing
        EXPECT_TRUE(d->isVisible());
        d->cmdtc->click();
    });
    EXPECT_FALSE(Picks::pickSupplier(nullptr));
}

TEST_F(PartnerPickTest, NewPartnerOnlyInALeafCategoryAndTheGridShowsItAfterwards)
{
    drive<frmxz_gys>([](frmxz_gys* d) {
        expectNewRefused(d, d->cmdxzdw, "key0001", "无法直接在顶级类别下添加供应商！");

        clickNode(d->TreeView1, "key00010001");
        drive<PartnerEditor>([](PartnerEditor* e) {
            EXPECT_EQ(e->objectName(), "frmjbxx_gysgl_editgys");
            EXPECT_EQ(e->Editbz, "NewAdd");
            EXPECT_EQ(e->windowTitle(), "供应商_新增");
            EXPECT_EQ(e->lbKey(), "key00010001");
            e->txtdwbh->setText("G003");
            e->txtdwmc->setText("新供应商");
            e->txtpysz->setText("XGYS");
            MsgBox::pushAnswer(MsgBox::No);  // no further partner
            e->cmdqd->click();
        });
        d->cmdxzdw->click();
        EXPECT_EQ(cells(d->VSFlexGrid1, "dwbh"), (QStringList{"G001", "G003"}));
        EXPECT_TRUE(d->isVisible());
        d->cmdtc->click();
    });
    EXPECT_FALSE(Picks::pickSupplier(nullptr));
}

TEST_F(PartnerPickTest, PartnerDialogPicksOnEitherTabWithNameAndIdOnly)
{
    lc::xz_lxr = "之前";
    rebateColumn();
    drive<frmxz_wldw>([](frmxz_wldw* d) {
        EXPECT_EQ(d->SSTab1->currentIndex(), 0);
        EXPECT_EQ(d->SSTab1->tabText(1), " 客   户 ");
        EXPECT_EQ(cells(d->VSFlexGrid1, "dwbh"), (QStringList{"G001", "G002"}));
        EXPECT_EQ(cells(d->VSFlexGrid2, "dwbh"), (QStringList{"lskh", "K001"}));
        EXPECT_EQ(cells(d->VSFlexGrid2, "jhdz"), (QStringList{"", ""}));  // this dialog shows no address
        EXPECT_EQ(d->cmbcxtjkh->currentText(), "全部");
        d->txtgjzgys->setText("777");  // flje is not searched here
        d->cmdcxgys->click();
        EXPECT_TRUE(cells(d->VSFlexGrid1, "dwbh").isEmpty());
        d->cmdxsgys->click();
        d->VSFlexGrid1->Select(2, 1);
        d->SSTab1->setCurrentIndex(1);
        typeInto(d->txtgjzkh, "上海");
        pressEnter(d->txtgjzkh);
        EXPECT_EQ(cells(d->VSFlexGrid2, "dwbh"), (QStringList{"K001"}));
        d->cmdxzkh->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
    });
    EXPECT_TRUE(Picks::pickPartner(nullptr));
    EXPECT_EQ(lc::xz_dwmc, "上海纸业");
    EXPECT_EQ(lc::xz_dwid, m_kh);  // the customer, not the supplier of the same name
    EXPECT_EQ(lc::xz_lxr, "之前");

    drive<frmxz_wldw>([](frmxz_wldw* d) { d->cmdtc2->click(); });
    EXPECT_FALSE(Picks::pickPartner(nullptr));
    EXPECT_EQ(lc::xz_dwmc, "");
    EXPECT_EQ(lc::xz_dwid, m_kh);
}
