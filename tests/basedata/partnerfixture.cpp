#include "partnerfixture.h"
#include "support/formdriver.h"

#include <QPushButton>
#include <QTest>

#include "basedata/basedata.h"
#include "basedata/categorytree.h"
#include "basedata/frmxz_lb.h"
#include "basedata/partnereditor.h"
#include "basedata/partnerimport.h"
#include "basedata/partnerkind.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"

void PartnerTest::SetUp()
{
    BasedataTest::SetUp();
    Basedata::registerPartnerForms();
}

void PartnerTest::TearDown()
{
    FormRegistry::closeAll();
    BasedataTest::TearDown();
}

void PartnerTest::categories()
{
    category("key0001", "华东", "HD", true, 1);
    category("key00010001", "上海", "SH", false, 1);
    category("key00010002", "江苏", "JS", false, 1);
    category("key0002", "华北", QString(), false, 1);
    ASSERT_TRUE(m_db->exec("UPDATE wldwb_lb SET pysz = NULL WHERE dwlx = 1 AND nkey = 'key0002'"));
    category("key0002", "批发", "PF", true, 2);
    category("key00020001", "北京", "BJ", false, 2);
}

int PartnerTest::partner(int dwlx, const QString& lbkey, const QString& code, const QString& name, double qkje)
{
    EXPECT_TRUE(m_db->exec("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, pysz, qkje) VALUES (?, ?, ?, ?, 'X', ?)",
                           {dwlx, lbkey, code, name, qkje}));
    return int(m_db->lastInsertId());
}

int PartnerTest::walkInId()
{
    return count("SELECT id FROM wldwb WHERE dwlx = 2 AND dwbh = 'lskh'");
}

PartnerList* PartnerTest::openList(const PartnerKind& kind)
{
    EXPECT_TRUE(FormRegistry::open(QString::fromLatin1(kind.list.formName)));
    QWidget* w = kind.dwlx == 1 ? FormRegistry::find(std::type_index(typeid(frmjbxx_gysgl)))
                                : FormRegistry::find(std::type_index(typeid(frmjbxx_khgl)));
    auto* list = static_cast<PartnerList*>(w);
    EXPECT_TRUE(list && list->isVisible());
    return list;
}

void PartnerTest::clickNode(PartnerList* list, const QString& key)
{
    TestSupport::clickNode(list->TreeView1, key);
}

QStringList PartnerTest::cells(FlexGrid* grid, const QString& key)
{
    return TestSupport::column(grid, key);
}

void PartnerTest::selectRow(PartnerList* list, const QString& key, const QString& text)
{
    const int row = int(cells(list->VSFlexGrid1, key).indexOf(text)) + 1;
    ASSERT_GT(row, 0) << text.toStdString();
    list->VSFlexGrid1->Select(row, 1);
}

void PartnerTest::onEditor(std::function<void(PartnerEditor*)> script)
{
    TestSupport::onDialog<PartnerEditor>(std::move(script));
}

void PartnerTest::onImport(std::function<void(PartnerImport*)> script)
{
    TestSupport::onDialog<PartnerImport>(std::move(script));
}

void PartnerTest::onPick(const QString& key)
{
    Modal::push([key](QDialog* d) {
        auto* pick = qobject_cast<frmxz_lb*>(d);
        ASSERT_TRUE(pick);
        if (key.isEmpty()) return;
        pick->TreeView1->select(pick->TreeView1->node(key));
        pick->cmdxz->click();
    });
}
