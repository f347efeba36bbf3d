#include "goodsfixture.h"
#include "support/formdriver.h"

#include <QTest>

#include "basedata/basedata.h"
#include "basedata/categorytree.h"
#include "basedata/frmjbxx_spgl_editsp.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"

void GoodsTest::SetUp()
{
    BasedataTest::SetUp();
    Basedata::registerGoodsForms();
}

void GoodsTest::TearDown()
{
    FormRegistry::closeAll();
    BasedataTest::TearDown();
}

void GoodsTest::catalogue()
{
    category("key0001", "文具", "WJ", true);
    category("key00010001", "笔", "B");
    category("key00010002", "纸", "Z");
    category("key0002", "电器", "DQ");
    category("key00020001", "电视", "DS");
}

frmjbxx_spgl* GoodsTest::openList()
{
    EXPECT_TRUE(FormRegistry::open("frmjbxx_spgl"));
    auto* list = static_cast<frmjbxx_spgl*>(FormRegistry::find(std::type_index(typeid(frmjbxx_spgl))));
    EXPECT_TRUE(list && list->isVisible());
    return list;
}

void GoodsTest::clickNode(frmjbxx_spgl* list, const QString& key)
{
    TestSupport::clickNode(list->TreeView1, key);
}

QStringList GoodsTest::cells(FlexGrid* grid, const QString& key)
{
    return TestSupport::column(grid, key);
}

void GoodsTest::onEditor(std::function<void(frmjbxx_spgl_editsp*)> script)
{
    TestSupport::onDialog<frmjbxx_spgl_editsp>(std::move(script));
}
