// The sales order as the clerk works it: entered from its register, delivered in parts through the delivery's
// order import (its delivered quantities, completion flag, lock and picker list), reopened, refused and deleted.
#include <QLabel>

#include "deliveryfixture.h"
#include "documents/orderpicker.h"
#include "editors/docbits.h"
#include "picks/frmxz_gys.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "sales/frmjxcgl_xsdhd.h"
#include "sales/sales.h"
#include "sales/xsregisters.h"
#include "support/formdriver.h"

using namespace TestSupport;

namespace {
class SalesOrderTest : public DeliveryFormTest {
protected:
    void SetUp() override
    {
        DeliveryFormTest::SetUp();
        Sales::registerForms();
        ASSERT_TRUE(m_db->exec("UPDATE wldwb SET lxr='李经理', lxrsj='137', jhdz='广州路2号' WHERE id=?", {m_kh}));
    }
    void TearDown() override
    {
        m_order.reset();
        FormRegistry::closeAll();
        DeliveryFormTest::TearDown();
    }
    frmjxcgl_xsdhd* openOrder(const QString& editbz = QStringLiteral("Add"), qint64 id = 0)
    {
        return openShown<frmjxcgl_xsdhd, &frmjxcgl_xsdhd::dhbid>(m_order, editbz, id);
    }
    // The customer by its pick dialog (which brings its contact), the handler, 10 screws at 4 and 5 nuts at 3.
    void pickCustomer(frmjxcgl_xsdhd* f)
    {
        onDialog<frmxz_kh>([](frmxz_kh* d) {
            d->VSFlexGrid1->Select(int(column(d->VSFlexGrid1, "dwmc").indexOf("华南客户")) + 1, 1);
            d->cmdxz->click();
        });
        f->cmddwmc->click();
    }
    void fillOrder(frmjxcgl_xsdhd* f)
    {
        pickCustomer(f);
        choose(f->cbojbr, QStringLiteral("张三"));
        addLine(f, "螺丝", "10", "4");
        addLine(f, "螺母", "5", "3");
    }
    // Imports the customer's first open order into a new delivery; the orders the picker listed.
    QStringList importInto(frmjxcgl_xsckd* f)
    {
        QStringList listed;
        onDialog<OrderPicker>([&listed](OrderPicker* p) {
            listed = column(p->VSFlexGrid1, "djh");
            p->cmdqd->click();
        });
        f->cmdyrdhd->click();
        return listed;
    }
    qint64 orderLine(qint64 dhbid, qint64 spid)
    {
        return qint64(num("SELECT min(id) FROM dhb_mx WHERE dhbid=? AND spid=?", {dhbid, spid}));
    }

    std::unique_ptr<frmjxcgl_xsdhd> m_order;
};
}  // namespace

TEST_F(SalesOrderTest, EnteredFromItsRegisterDeliveredPartlyThenFullyAndLocked)
{
    auto* reg = FormRegistry::show<frmjxcgl_xsdhgl>(false);
    EXPECT_EQ(reg->windowTitle(), "销售订货管理");
    onDialog<frmjxcgl_xsdhd>([this](frmjxcgl_xsdhd* f) {
        EXPECT_EQ(f->windowTitle(), "销售订货单");
        EXPECT_EQ(f->txtdjh->text(), "XSDH-2026-1216-00001");
        EXPECT_EQ(f->txtzdr->text(), "张会计");
        fillOrder(f);
        EXPECT_EQ(f->txtdwmc->text(), "华南客户");
        EXPECT_EQ(f->txtlxr->text(), "李经理");
        EXPECT_EQ(f->txtjhdz->text(), "广州路2号");
        EXPECT_EQ(f->txthjje->text(), "55.0000");
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    });
    reg->cmdxz->click();
    EXPECT_EQ(column(reg->VSFlexGrid1, "djh"), QStringList{"XSDH-2026-1216-00001"});
    EXPECT_EQ(column(reg->VSFlexGrid1, "dwmc"), QStringList{"华南客户"});
    EXPECT_EQ(rows(*m_db, "SELECT djlx, dwid, jbrid, lxr, jhdz, hjje, wcbz FROM dhb"),
              QStringList{QString("1|%1|%2|李经理|广州路2号|55|0").arg(m_kh).arg(m_jbr)});
    // An order moves nothing.
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 100);
    EXPECT_DOUBLE_EQ(qkje(m_kh), 50);
    const qint64 dh = qint64(num("SELECT id FROM dhb"));
    const qint64 screws = orderLine(dh, m_g1), nuts = orderLine(dh, m_g2);

    // Delivered in part: four screws and all the nuts.
    frmjxcgl_xsckd* d = open();
    fillHeader(d);
    EXPECT_EQ(importInto(d), QStringList{"XSDH-2026-1216-00001"});
    ASSERT_EQ(d->VSFlexGrid1->Rows(), 3);
    changeQty(d, 1, "4");
    d->txtsfje->setText("0");
    d->cmdbc->click();
    ASSERT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_DOUBLE_EQ(shsl(screws), 4);
    EXPECT_DOUBLE_EQ(shsl(nuts), 5);
    EXPECT_EQ(wcbz(dh), 0);

    frmjxcgl_xsdhd* f = openOrder("Edit", dh);
    EXPECT_FALSE(f->cmdbc->isEnabled());
    EXPECT_EQ(f->lbltx->text(), "本单已开始收货，无法再修改");
    EXPECT_EQ(cell(f, 1, "shsl"), "4.00");
    EXPECT_FALSE(f->imgywc->isVisible());
    reg->VSFlexGrid1->Select(1, 0);
    MsgBox::clearLog();
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"本单已开始收货，无法删除"});  // refused before the question
    EXPECT_EQ(count("dhb"), 1);

    // The rest: only what is still open comes in, and the order is complete.
    d = open();
    fillHeader(d);
    EXPECT_EQ(importInto(d), QStringList{"XSDH-2026-1216-00001"});
    ASSERT_EQ(d->VSFlexGrid1->Rows(), 2);
    EXPECT_EQ(cell(d, 1, "sl"), "6.00");
    d->txtsfje->setText("0");
    d->cmdbc->click();
    ASSERT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_DOUBLE_EQ(shsl(screws), 10);
    EXPECT_EQ(wcbz(dh), 1);
    f = openOrder("Edit", dh);
    EXPECT_FALSE(f->cmdbc->isEnabled());
    EXPECT_TRUE(f->imgywc->isVisible());
    d = open();
    fillHeader(d);
    EXPECT_EQ(importInto(d), QStringList{});
}

TEST_F(SalesOrderTest, ChangedRefusedAndDeletedFromItsRegister)
{
    frmjxcgl_xsdhd* f = openOrder();
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "请选择客户！");
    fillOrder(f);
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET dwlx = 1 WHERE id = ?", {m_kh}));  // now a supplier
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "无该客户，请重新选择客户！");
    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET dwlx = 2 WHERE id = ?", {m_kh}));
    pickCustomer(f);
    f->cmdbc->click();
    ASSERT_EQ(MsgBox::lastText(), "保存成功!");
    const qint64 dh = f->dhbid;

    f = openOrder("Edit", dh);
    EXPECT_TRUE(f->cmdbc->isEnabled());
    changeQty(f, 1, "7");
    f->cmdbc->click();
    ASSERT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(rows(*m_db, "SELECT hjje FROM dhb"), QStringList{"43"});
    EXPECT_EQ(count("dhb_mx", "dhbid = ?", {dh}), 2);

    auto* reg = FormRegistry::show<frmjxcgl_xsdhgl>(false);
    reg->VSFlexGrid1->Select(1, 0);
    MsgBox::pushAnswer(MsgBox::Yes);
    reg->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "删除成功!");
    EXPECT_EQ(count("dhb"), 0);
    EXPECT_EQ(count("dhb_mx"), 0);
}
