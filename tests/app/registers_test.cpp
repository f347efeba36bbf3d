// The registers of both order families used one after the other, as a clerk goes from purchasing to sales: each
// refuses what it must at once, whatever the register before it read on the connections they share.
#include <gtest/gtest.h>

#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "purchasing/cgregisters.h"
#include "purchasing/purchasing.h"
#include "sales/sales.h"
#include "sales/xsregisters.h"
#include "support/postingfixture.h"

namespace {
class OrderRegistersTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        Purchasing::registerForms();
        Sales::registerForms();
        MsgBox::clearLog();
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        PostingTest::TearDown();
    }
    // An order of `djlx` (0 purchase, 1 sales) of which part was already received or delivered.
    void startedOrder(int djlx, qint64 dwid)
    {
        const qint64 id = insert("INSERT INTO dhb (djh, autodjh, djlx, dwid, ywrq, jbrid) VALUES (?, ?, ?, ?, ?, ?)",
                                 {"DD-" + QString::number(djlx), "DD", djlx, dwid, lc::dlrq, m_jbr});
        insert("INSERT INTO dhb_mx (dhbid, spid, sl, dj, shsl) VALUES (?, ?, 10, 2, 4)", {id, goods("螺丝")});
    }
};

TEST_F(OrderRegistersTest, AStartedOrderIsRefusedAtOnceInEachRegisterInTurn)
{
    startedOrder(0, m_gys);
    startedOrder(1, insert("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (2, 'KH0009', '华南客户')"));
    const auto refused = [this](DocRegister* reg) {
        ASSERT_EQ(reg->VSFlexGrid1->Rows(), 2);
        reg->VSFlexGrid1->Select(1, 0);
        MsgBox::clearLog();
        reg->cmdsc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{"本单已开始收货，无法删除"});  // no question before it
        EXPECT_EQ(count("dhb"), 2);
    };
    refused(FormRegistry::show<frmjxcgl_cgdhgl>(false));
    refused(FormRegistry::show<frmjxcgl_xsdhgl>(false));
}
}  // namespace
