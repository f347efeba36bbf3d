// The warehouse transfer through its window and its register: both warehouses, the total stock and the cash after
// save, change and delete; a transfer to the same warehouse; the refusals; fees staged by another program.
#include <QLineEdit>
#include <QPushButton>

#include "core/context.h"
#include "documents/fjfy.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "posting/document.h"
#include "stockfixture.h"
#include "support/formdriver.h"

using TestSupport::column;

class TransferTest : public StockTest {
protected:
    void fill(frmjxcgl_ckdbd* f, const QString& from, const QString& to)
    {
        choose(f->cbojbr, "张三");
        choose(f->cbofhck, from);
        choose(f->cboshck, to);
    }
};

TEST_F(TransferTest, MovesStockBetweenWarehousesThroughSaveChangeAndDelete)
{
    insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 0), (?, ?, 0)", {m_ckB, m_g1, m_ckC, m_g1});
    const QString before = balances();
    auto* r = openRegister<frmjxcgl_ckdbgl>();
    TestSupport::onDialog<frmjxcgl_ckdbd>([this](frmjxcgl_ckdbd* f) {
        EXPECT_EQ(f->txtdjh->text(), "CKDB-2026-1216-00001");
        fill(f, "一号库", "二号库");
        addLine(f, "螺丝", "4");
        addFees(f->cmdfjfy, {{"运费", "支出", "50"}});
        EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    });
    r->cmdxz->click();
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 16);
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, m_g1), 4);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 20);
    EXPECT_DOUBLE_EQ(pjjj(m_g1), 3);
    EXPECT_DOUBLE_EQ(yhye(m_cash), 950);
    EXPECT_EQ(rows("SELECT bz, sys FROM qtszb"), QStringList{"仓库调拨附加费用|1"});
    EXPECT_EQ(num("SELECT fjfy FROM ckdbb"), 50);
    // The register lists the transfer from the save, its two warehouses apart.
    EXPECT_EQ(column(r->VSFlexGrid1, "fhck"), QStringList{"一号库"});
    EXPECT_EQ(column(r->VSFlexGrid1, "shck"), QStringList{"二号库"});
    EXPECT_EQ(column(r->VSFlexGrid1, "fjfy"), QStringList{"50.00"});

    r->VSFlexGrid1->Select(1, 0);
    TestSupport::onDialog<frmjxcgl_ckdbd>([this](frmjxcgl_ckdbd* f) {
        EXPECT_EQ(f->cbofhck->currentText(), "一号库");
        EXPECT_EQ(f->cboshck->currentText(), "二号库");
        EXPECT_EQ(f->txtfjfy->text(), "50.00");
        choose(f->cboshck, "三号库");
        changeQty(f, 1, "3");
        EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    });
    r->cmdxg->click();
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 17);
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, m_g1), 0);
    EXPECT_DOUBLE_EQ(kcsl(m_ckC, m_g1), 3);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 20);
    EXPECT_DOUBLE_EQ(yhye(m_cash), 950);
    EXPECT_EQ(count("qtszb"), 1);
    EXPECT_EQ(column(r->VSFlexGrid1, "shck"), QStringList{"三号库"});

    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该仓库调拨单记录吗？", "删除成功!"}));
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("ckdbb_mx"), 0);
}

TEST_F(TransferTest, ToTheSameWarehouseNetsToZero)
{
    frmjxcgl_ckdbd* f = openTransfer();
    fill(f, "二号库", "二号库");
    addLine(f, "螺丝", "4");
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    EXPECT_EQ(count("ckglb_mx", "ckid = ? AND spid = ?", {m_ckB, m_g1}), 1);  // made, and back at 0
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, m_g1), 0);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 20);
    EXPECT_DOUBLE_EQ(dqsl(m_g1), 20);
    EXPECT_EQ(count("qtszb"), 0);
    EXPECT_EQ(num("SELECT fjfy FROM ckdbb"), 0);
}

TEST_F(TransferTest, SaveRefusesInTheFormsOrderAndDuplicateNumbers)
{
    frmjxcgl_ckdbd* f = openTransfer();
    EXPECT_EQ(said(f->cmdbc), QStringList{"无仓库调拨表明细，无法保存!"});
    addLine(f, "螺丝", "1");
    EXPECT_EQ(said(f->cmdbc), QStringList{"经办人不能为空！"});
    choose(f->cbojbr, "张三");
    EXPECT_EQ(said(f->cmdbc), QStringList{"请选择发货仓库"});
    choose(f->cbofhck, "三号库");
    EXPECT_EQ(said(f->cmdbc), QStringList{"请选择收货仓库"});
    choose(f->cboshck, "二号库");
    exec("DELETE FROM ckglb WHERE id = ?", {m_ckC});
    EXPECT_EQ(said(f->cmdbc), QStringList{"该发货仓库已经删除！"});
    choose(f->cbofhck, "一号库");
    exec("DELETE FROM ckglb WHERE id = ?", {m_ckB});
    EXPECT_EQ(said(f->cmdbc), QStringList{"该收货仓库已经删除！"});
    choose(f->cboshck, "一号库");
    f->txtdjh->setText("DB-1");
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    const qint64 first = f->ckdbid;

    f = openTransfer();
    fill(f, "一号库", "一号库");
    addLine(f, "螺母", "1");
    f->txtdjh->setText("DB-1");
    EXPECT_EQ(said(f->cmdbc), QStringList{"已存在该单据号,请更换!"});
    f->txtdjh->setText("DB-2");
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});

    const QString before = balances();
    f = openTransfer("Edit", first);
    f->txtdjh->setText("DB-2");
    EXPECT_EQ(said(f->cmdbc), QStringList{"已存在该单据号,请更换！"});
    EXPECT_EQ(balances(), before);
}

TEST_F(TransferTest, FeesStagedByAnotherProgramNeverTouchThisDocument)
{
    frmjxcgl_ckdbd* f = openTransfer();
    const QString number = f->txtdjh->text();
    stage(number, "运费", "支出", -70, "another-workstation");
    fill(f, "一号库", "二号库");
    addLine(f, "螺丝", "1");
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    EXPECT_EQ(num("SELECT fjfy FROM ckdbb"), 0);
    EXPECT_EQ(count("qtszb"), 0);
    EXPECT_DOUBLE_EQ(yhye(m_cash), 1000);
    EXPECT_EQ(count("Temp_fjfy", "sessionkey = 'another-workstation'"), 1);

    // This program's own fees of a stored transfer come back staged, and go when it closes.
    f = openTransfer("Edit", f->ckdbid);
    addFees(f->cmdfjfy, {{"装卸费", "支出", "20"}, {"返利", "收入", "5"}});
    EXPECT_EQ(f->txtfjfy->text(), "15.00");
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    EXPECT_EQ(num("SELECT fjfy FROM ckdbb"), 15);
    EXPECT_DOUBLE_EQ(yhye(m_cash), 985);
    EXPECT_EQ(count("Temp_fjfy", "sessionkey = ?", {lc::sessionKey()}), 0);
    EXPECT_EQ(count("Temp_fjfy", "sessionkey = 'another-workstation'"), 1);
}
