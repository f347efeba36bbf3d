// The base-data search dialog: opened from the lists, it refills them by keyword in one or all columns and,
// with the initials column chosen, while typing.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "basedata/basedata.h"
#include "basedata/frmjbxx_partner.h"
#include "basedata/frmjbxx_spgl.h"
#include "basedata/lists.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "search/frmjbxx_search.h"
#include "search/search.h"
#include "support/catalogue.h"
#include "support/fixture.h"

using Catalogue::cells;

namespace {
class BaseSearchTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        loginAsAdmin();
        m_db = mainDb();
        Basedata::registerForms();
        Search::registerForms();
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        DataFolderTest::TearDown();
    }
    static void onSearch(std::function<void(frmjbxx_search*)> script)
    {
        Modal::push([script](QDialog* d) {
            auto* s = qobject_cast<frmjbxx_search*>(d);
            ASSERT_TRUE(s);
            script(s);
        });
    }
    template <class T>
    T* openList(const char* name)
    {
        EXPECT_TRUE(FormRegistry::open(name));
        return static_cast<T*>(FormRegistry::find(std::type_index(typeid(T))));
    }
    static void typeInto(QLineEdit* box, const char* text) { QTest::keyClicks(box, text); }

    ConnectionPtr m_db;
};

QStringList items(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}
}  // namespace

TEST_F(BaseSearchTest, WarehouseListIsRefilledByKeywordAndByInitialsWhileTyping)
{
    for (const char* row :
         {"('C01', '一号仓', 'YHC', 'O''Neil')", "('C02', '二号仓', 'EHC', NULL)", "('C03', '成品库', 'CPK', '三楼')"})
        ASSERT_TRUE(m_db->exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc, pysz, bz) VALUES %1").arg(row)));
    auto* list = openList<frmjbxx_ckgl>("frmjbxx_ckgl");
    ASSERT_TRUE(list);
    onSearch([list](frmjbxx_search* d) {
        EXPECT_EQ(d->windowTitle(), "仓库查询");
        EXPECT_EQ(d->SourceForm, "frmjbxx_ckgl");
        EXPECT_EQ(items(d->cmbcxtj), (QStringList{"仓库编号", "仓库名称", "拼音首字", "默认仓库", "备注", "全部"}));
        FlexGrid* g = list->VSFlexGrid1;
        d->txtgjz->setText("o'neil");
        QTest::keyClick(d->txtgjz, Qt::Key_Return);
        EXPECT_EQ(cells(g, "ckbh"), QStringList{"C01"});
        d->cmbcxtj->setCurrentText("仓库名称");
        d->txtgjz->setText("仓");
        d->cmdcx->click();
        EXPECT_EQ(cells(g, "ckbh"), (QStringList{"C01", "C02"}));
        d->cmbcxtj->setCurrentText("拼音首字");
        d->txtgjz->clear();
        EXPECT_EQ(cells(g, "ckbh").size(), 3);
        typeInto(d->txtgjz, "c");
        EXPECT_EQ(cells(g, "ckbh"), QStringList{"C03"});
        typeInto(d->txtgjz, "x");
        EXPECT_TRUE(cells(g, "ckbh").isEmpty());
        d->cmbcxtj->setCurrentText("全部");
        d->txtgjz->setText("h");  // typing with another field chosen searches nothing
        EXPECT_TRUE(cells(g, "ckbh").isEmpty());
        d->cmdcx->click();
        EXPECT_EQ(cells(g, "ckbh"), (QStringList{"C01", "C02"}));  // YHC and EHC
        d->cmdtc->click();
    });
    list->cmdcz->click();
    EXPECT_EQ(cells(list->VSFlexGrid1, "ckbh"), (QStringList{"C01", "C02"}));  // the last result stays
}

TEST_F(BaseSearchTest, GoodsListSearchLeavesOutStockAndTakesTheGoodsOwnInitials)
{
    Catalogue::category(*m_db, 0, "key0001", "文具");
    Catalogue::goods(*m_db, "key0001", "B001", "圆珠笔", "YZB");
    Catalogue::goods(*m_db, "key0001", "Z001", "A4纸", "AZ");
    Catalogue::goods(*m_db, "key0009", "X001", "无类笔", "WLB");  // its category is missing: never found
    ASSERT_TRUE(m_db->exec("UPDATE spxxb_lb SET pysz = 'WJ'"));
    auto* list = openList<frmjbxx_spgl>("frmjbxx_spgl");
    ASSERT_TRUE(list);
    onSearch([list](frmjbxx_search* d) {
        EXPECT_EQ(d->windowTitle(), "商品查询");
        EXPECT_FALSE(items(d->cmbcxtj).contains("当前数量"));
        FlexGrid* g = list->VSFlexGrid1;
        const struct {
            const char *field, *keyword;
            QStringList found;
        } cases[] = {{"全部", "笔", {"B001"}},
                     {"全部", "5", {}},   // the stock of 5 is never searched
                     {"全部", "wj", {}},  // the category's initials are not the goods'
                     {"拼音首字", "z", {"B001", "Z001"}}};
        for (const auto& c : cases) {
            d->cmbcxtj->setCurrentText(QString::fromUtf8(c.field));
            d->txtgjz->setText(QString::fromUtf8(c.keyword));
            d->cmdcx->click();
            EXPECT_EQ(cells(g, "spbh"), c.found) << c.field << " " << c.keyword;
        }
        d->txtgjz->clear();
        typeInto(d->txtgjz, "a");
        EXPECT_EQ(cells(g, "spbh"), QStringList{"Z001"});
    });
    list->cmdczsp->click();
}

TEST_F(BaseSearchTest, SupplierAndCustomerListsAreSearchedWithinTheirKind)
{
    for (int dwlx : {1, 2}) Catalogue::category(*m_db, dwlx, "key0003", "华东");
    Catalogue::partner(*m_db, 1, "key0003", {"G001", "O'Hara纸业", "OHZY"});
    Catalogue::partner(*m_db, 2, "key0003", {"K001", "O'Hara商行", "OHSH"});
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET qkje = 321 WHERE dwbh = 'G001'"));
    const auto script = [](PartnerList* list, const QString& caption, const QStringList& found,
                           const QStringList& initials) {
        onSearch([=](frmjbxx_search* d) {
            EXPECT_EQ(d->windowTitle(), caption);
            EXPECT_FALSE(items(d->cmbcxtj).contains("欠款金额"));
            EXPECT_FALSE(items(d->cmbcxtj).contains("所属类别"));
            d->txtgjz->setText("o'hara");
            d->cmdcx->click();
            EXPECT_EQ(cells(list->VSFlexGrid1, "dwbh"), found);
            d->txtgjz->setText("321");  // the balance is never searched
            d->cmdcx->click();
            EXPECT_TRUE(cells(list->VSFlexGrid1, "dwbh").isEmpty());
            d->cmbcxtj->setCurrentText("拼音首字");
            d->txtgjz->clear();
            EXPECT_EQ(cells(list->VSFlexGrid1, "dwbh"), initials);
        });
        list->cmdczdw->click();
    };
    script(openList<frmjbxx_gysgl>("frmjbxx_gysgl"), "供应商查询", {"G001"}, {"G001"});
    script(openList<frmjbxx_khgl>("frmjbxx_khgl"), "客户查询", {"K001"}, {"lskh", "K001"});
}

TEST_F(BaseSearchTest, UnitsNeverSearchWhileTypingAndAnUnknownListNothingAtAll)
{
    int fills = 0;
    const auto fill = [&](const QString&, const QVariantList&) { ++fills; };
    onSearch([&](frmjbxx_search* d) {
        d->cmbcxtj->setCurrentText("商品单位");
        typeInto(d->txtgjz, "g");
        EXPECT_EQ(fills, 0);
        d->cmdcx->click();
        EXPECT_EQ(fills, 1);
    });
    Search::openBaseSearch(nullptr, "frmjbxx_qtgl_spdw", "商品单位查询", fill);
    onSearch([&](frmjbxx_search* d) {
        EXPECT_EQ(items(d->cmbcxtj), QStringList{"全部"});
        d->cmdcx->click();
    });
    Search::openBaseSearch(nullptr, "frmjbxx_other", "查询", fill);
    EXPECT_EQ(fills, 1);
}
