// The receipt's lines through the document form's line columns: a stored receipt opens with every stored value
// in its grid, and saving it unchanged writes the same rows and moves no balance.
#include <gtest/gtest.h>

#include "platform/msgbox.h"
#include "receiptfixture.h"
#include "support/formdriver.h"

using ReceiptLinesTest = ReceiptFormTest;

TEST_F(ReceiptLinesTest, AStoredReceiptLoadsAndSavesAgainToTheSameRows)
{
    const qint64 dh = order(m_gys, {{m_g2, 5, 4}});
    Document d = receipt({{m_g1, 3, 2.5}, {m_g2, 2, 4, dh}}, 5, 14);
    d.lines[0].bz = "加急";
    d.lines[1].yrdjh = "CGDD-1";
    d.head.bz = "月初到货";
    d.head.fjfy = 20;
    stage(d.head.autodjh, "运费", "支出", -20);
    ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Add).ok());
    auto stored = [this] {
        return TestSupport::rows(*m_db,
                                 "SELECT id, djh, autodjh, djlx, dwid, ywrq, jbrid, zdr, yhzhid, ckid, hjje, "
                                 "yhhje, sfje, qkje, fjfy, bz FROM cgb") +
               TestSupport::rows(*m_db, "SELECT cgbid, spid, sl, dj, je, bz, yrdhbid, yrdjh FROM cgb_mx ORDER BY id");
    };
    const QStringList rows = stored();
    const QString before = balances();

    frmjxcgl_cgrkd* f = open("Edit", d.head.id);
    EXPECT_EQ(f->txtdwmc->text(), "华东供应商");
    EXPECT_EQ(TestSupport::column(f->VSFlexGrid1, "spmc"), QStringList({"螺丝", "螺母"}));
    EXPECT_EQ(TestSupport::column(f->VSFlexGrid1, "ggxh"), QStringList({"M6", ""}));
    EXPECT_EQ(TestSupport::column(f->VSFlexGrid1, "bz"), QStringList({"加急", ""}));
    EXPECT_EQ(TestSupport::column(f->VSFlexGrid1, "yrdjh"), QStringList({"", "CGDD-1"}));
    EXPECT_EQ(TestSupport::column(f->VSFlexGrid1, "yrdhbid"), QStringList({"", QString::number(dh)}));
    MsgBox::clearLog();
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(stored(), rows);
    EXPECT_EQ(balances(), before);
}
