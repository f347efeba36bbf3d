// Bank and cash accounts: codes, opening amounts, the reserved cash account and the usage tests.
#include "core/context.h"
#include "listfixture.h"

TEST_F(ListTest, NewAccountTakesItsOpeningAmount)
{
    lc::jews = 2;
    auto* yh = openList<frmjbxx_qtgl_yhzhgl>();
    onDialog<frmjbxx_qtgl_yhzhgl_edit>([](frmjbxx_qtgl_yhzhgl_edit* e) {
        EXPECT_EQ(e->txtyhbh->text(), "YH01");
        EXPECT_EQ(e->lblyhye->text(), "期初金额：");
        EXPECT_EQ(e->txtyhye->text(), "0.00");
        EXPECT_EQ(e->focusWidget(), e->txtyhmc);
        e->txtyhmc->setText("工商银行");
        e->txtyhye->setFocus();
        e->txtyhye->setText("1234.5");
        e->txtbz->setFocus();
        EXPECT_EQ(e->txtyhye->text(), "1,234.50");
        e->cmdqd->click();  // Yes
        EXPECT_EQ(e->txtyhbh->text(), "YH02");
        e->txtyhmc->setText("农业银行");
        e->txtyhye->setText("abc");  // not a number: refused, nothing stored
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "期初金额必须是数字，请重新输入！");
        EXPECT_EQ(e->focusWidget(), e->txtyhye);
        e->txtyhmc->setText("现金");  // reserved while a cash account exists
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "现金为系统默认，不能保存！");
    });
    yh->cmdxz->click();
    EXPECT_EQ(rows("SELECT yhbh, yhmc, yhye FROM yhzhb ORDER BY id"),
              (QStringList{"YH0001|现金|0", "YH01|工商银行|1234.5"}));
    EXPECT_EQ(column(yh->VSFlexGrid1, "yhye"), (QStringList{"0.00", "1,234.50"}));
}

TEST_F(ListTest, CashNameIsFreeWhileThereIsNoCashAccount)
{
    exec("DELETE FROM yhzhb");
    lc::xjzhid = 0;
    frmjbxx_qtgl_yhzhgl_edit e;
    Modal::push([](QDialog* d) {
        auto* e = static_cast<frmjbxx_qtgl_yhzhgl_edit*>(d);
        e->txtyhmc->setText("现金");
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdqd->click();
    });
    BaseEditor::runNewAdd(e);
    EXPECT_EQ(rows("SELECT yhbh, yhmc, yhye FROM yhzhb"), QStringList{"YH01|现金|0"});
}

TEST_F(ListTest, CashAccountOpeningAmountOnlyWhileUnused)
{
    lc::jews = 2;
    auto* yh = openList<frmjbxx_qtgl_yhzhgl>();
    onDialog<frmjbxx_qtgl_yhzhgl_edit>([](frmjbxx_qtgl_yhzhgl_edit* e) {
        EXPECT_FALSE(e->txtyhbh->isEnabled());
        EXPECT_FALSE(e->txtyhmc->isEnabled());
        EXPECT_FALSE(e->txtyhzh->isEnabled());
        EXPECT_TRUE(e->txtyhye->isEnabled());
        EXPECT_EQ(e->lblyhye->text(), "期初金额：");
        EXPECT_EQ(e->focusWidget(), e->txtbz);
        e->txtyhye->setText("500");
        e->txtbz->setText("保险柜");
        e->cmdqd->click();
    });
    yh->cmdxg->click();
    EXPECT_EQ(rows("SELECT yhmc, yhye, bz FROM yhzhb"), QStringList{"现金|500|保险柜"});
    EXPECT_EQ(column(yh->VSFlexGrid1, "yhye"), QStringList{"500.00"});

    // A receipt voucher saved while the dialog is open settles the balance: nothing is written.
    onDialog<frmjbxx_qtgl_yhzhgl_edit>([this](frmjbxx_qtgl_yhzhgl_edit* e) {
        exec("INSERT INTO skb (djh, yhzhid) VALUES ('SK1', 1)");
        e->txtyhye->setText("800");
        e->cmdqd->click();
    });
    yh->cmdxg->click();
    EXPECT_EQ(MsgBox::lastText(), "现金账户无法修改！");
    EXPECT_EQ(rows("SELECT yhye, bz FROM yhzhb"), QStringList{"500|保险柜"});
}

// Every document or voucher that names the cash account keeps it from being opened for change.
TEST_F(ListTest, UsedCashAccountCannotBeModified)
{
    const char* uses[] = {
        "INSERT INTO cgb (djh, yhzhid) VALUES ('D1', 1)",   "INSERT INTO xsb (djh, yhzhid) VALUES ('D1', 1)",
        "INSERT INTO qtszb (djh, yhzhid) VALUES ('D1', 1)", "INSERT INTO cqkb (djh, zrzhid) VALUES ('D1', 1)",
        "INSERT INTO cqkb (djh, zczhid) VALUES ('D1', 1)",  "INSERT INTO fkb (djh, yhzhid) VALUES ('D1', 1)",
        "INSERT INTO skb (djh, yhzhid) VALUES ('D1', 1)",
    };
    auto* yh = openList<frmjbxx_qtgl_yhzhgl>();
    for (const char* sql : uses) {
        SCOPED_TRACE(sql);
        exec(sql);
        MsgBox::clearLog();
        Modal::clearLog();
        yh->cmdxg->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{"现金账户无法修改！"});
        EXPECT_TRUE(Modal::log().isEmpty());
        for (const char* t : {"cgb", "xsb", "qtszb", "cqkb", "fkb", "skb"})
            exec(QStringLiteral("DELETE FROM %1").arg(t));
    }
    MsgBox::clearLog();
    yh->cmdsc->click();  // refused before the question, by the stored name
    EXPECT_EQ(MsgBox::texts(), QStringList{"现金账户无法删除！"});
}

TEST_F(ListTest, OtherAccountsKeepTheirPostedBalance)
{
    exec("INSERT INTO yhzhb (id, yhbh, yhmc, yhye) VALUES (2, 'YH01', '工行', 100)");
    auto* yh = openList<frmjbxx_qtgl_yhzhgl>();
    yh->VSFlexGrid1->Select(2, 0);
    onDialog<frmjbxx_qtgl_yhzhgl_edit>([this](frmjbxx_qtgl_yhzhgl_edit* e) {
        EXPECT_FALSE(e->txtyhye->isEnabled());
        EXPECT_EQ(e->lblyhye->text(), "银行余额：");
        e->txtyhmc->setText("现金");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "现金为系统默认，不能保存！");
        exec("UPDATE yhzhb SET yhye = 150 WHERE id = 2");  // a posting meanwhile
        e->txtyhmc->setText("工商银行");
        e->cmdqd->click();
    });
    yh->cmdxg->click();
    EXPECT_EQ(rows("SELECT yhmc, yhye FROM yhzhb WHERE id = 2"), QStringList{"工商银行|150"});
    EXPECT_EQ(column(yh->VSFlexGrid1, "yhmc"), (QStringList{"现金", "工商银行"}));
}

TEST_F(ListTest, AccountDeleteIsRefusedWhileDocumentsNameIt)
{
    struct Use {
        const char* sql;
        const char* message;
    } const uses[] = {
        {"INSERT INTO cgb (djh, yhzhid) VALUES ('D1', 2)", "采购信息中含有该账户记录，无法删除！"},
        {"INSERT INTO xsb (djh, yhzhid) VALUES ('D1', 2)", "销售信息中含有该账户记录，无法删除！"},
        {"INSERT INTO qtszb (djh, yhzhid) VALUES ('D1', 2)", "其它收支信息中含有该账户记录，无法删除！"},
        {"INSERT INTO fkb (djh, yhzhid) VALUES ('D1', 2)", "付款信息中含有该账户记录，无法删除！"},
        {"INSERT INTO skb (djh, yhzhid) VALUES ('D1', 2)", "收款信息中含有该账户记录，无法删除！"},
        {"INSERT INTO cqkb (djh, zrzhid) VALUES ('D1', 2)", "存取款信息中含有该账户记录，无法删除！"},
        {"INSERT INTO cqkb (djh, zczhid) VALUES ('D1', 2)", "存取款信息中含有该账户记录，无法删除！"},
    };
    exec("INSERT INTO yhzhb (id, yhbh, yhmc) VALUES (2, 'YH01', '工行')");
    auto* yh = openList<frmjbxx_qtgl_yhzhgl>();
    for (const auto& u : uses) {
        SCOPED_TRACE(u.sql);
        exec(u.sql);
        yh->VSFlexGrid1->Select(2, 0);
        MsgBox::clearLog();
        yh->cmdsc->click();
        EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该银行账户吗？", u.message}));
        for (const char* t : {"cgb", "xsb", "qtszb", "cqkb", "fkb", "skb"})
            exec(QStringLiteral("DELETE FROM %1").arg(t));
    }
    yh->VSFlexGrid1->Select(2, 0);
    yh->cmdsc->click();
    EXPECT_EQ(rows("SELECT yhmc FROM yhzhb"), QStringList{"现金"});
    EXPECT_EQ(yh->VSFlexGrid1->Rows(), 2);
}

// Values shown trimmed or rounded go back to the table only when their box was changed; a figure past the bound
// of numbers is refused with the box's own message.
TEST_F(ListTest, AccountSavedUnchangedKeepsItsStoredValues)
{
    lc::jews = 2;
    exec("UPDATE yhzhb SET yhye = 1.23456, bz = ' 保险柜 ' WHERE id = 1");
    auto* yh = openList<frmjbxx_qtgl_yhzhgl>();
    onDialog<frmjbxx_qtgl_yhzhgl_edit>([](frmjbxx_qtgl_yhzhgl_edit* e) {
        EXPECT_EQ(e->txtyhye->text(), "1.23");
        e->txtyhye->setText("1e308");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "期初金额必须是数字，请重新输入！");
        e->txtyhye->setText("1.23");
        e->cmdqd->click();
    });
    yh->cmdxg->click();
    EXPECT_EQ(MsgBox::lastText(), "修改成功！");
    EXPECT_EQ(rows("SELECT yhye, bz FROM yhzhb WHERE id = 1"), QStringList{"1.23456| 保险柜 "});

    onDialog<frmjbxx_qtgl_yhzhgl_edit>([](frmjbxx_qtgl_yhzhgl_edit* e) {
        e->txtbz->setText(" 抽屉 ");
        e->cmdqd->click();
    });
    yh->cmdxg->click();
    EXPECT_EQ(rows("SELECT yhye, bz FROM yhzhb WHERE id = 1"), QStringList{"1.23456|抽屉"});
}
