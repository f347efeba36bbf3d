// The stock registers' delete refusals and failures, printing the documents and the registers, export, search
// and the transfer's layout change with lines entered.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/rights.h"
#include "core/context.h"
#include "platform/filedialog.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "posting/document.h"
#include "stockfixture.h"
#include "support/formdriver.h"
#include "support/pdftext.h"
#include "support/xlsxread.h"

using TestSupport::column;

class StockRegisterTest : public StockTest {
protected:
    qint64 savedTransfer(const QString& qty = "4")
    {
        frmjxcgl_ckdbd* f = openTransfer();
        choose(f->cbojbr, "张三");
        choose(f->cbofhck, "一号库");
        choose(f->cboshck, "二号库");
        addLine(f, "螺丝", qty);
        EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
        const qint64 id = f->ckdbid;
        m_form.reset();
        return id;
    }
};

TEST_F(StockRegisterTest, DeleteRefusalsAndFailuresChangeNothing)
{
    const qint64 id = savedTransfer();
    const QString before = balances();
    auto* r = openRegister<frmjxcgl_ckdbgl>();
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 2);

    TestSupport::setRight(Rights::StockChangesEdit, false);
    EXPECT_TRUE(said(r->cmdsc).isEmpty());
    TestSupport::setRight(Rights::StockChangesEdit, true);
    lc::dqndbz = 0;
    EXPECT_TRUE(said(r->cmdsc).isEmpty());
    lc::dqndbz = 1;

    failWrites("ckdbb_mx", "DELETE");  // after both warehouses have been given back
    MsgBox::pushAnswer(MsgBox::Yes);
    EXPECT_EQ(said(r->cmdsc), (QStringList{"确认删除该仓库调拨单记录吗？", "删除失败，请稍后重试！"}));
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 2);
    healWrites("ckdbb_mx");

    ASSERT_TRUE(TestSupport::remove(kTransfer, id).ok());
    MsgBox::pushAnswer(MsgBox::Yes);
    EXPECT_EQ(said(r->cmdsc), (QStringList{"确认删除该仓库调拨单记录吗？", "该单据已被网络其他用户删除！"}));
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 2);  // listed until the register is asked again
}

TEST_F(StockRegisterTest, ALossWhoseGoodsWentCannotBeDeleted)
{
    frmjxcgl_bsbyd* f = openLoss();
    choose(f->cbockmc, "一号库");
    choose(f->cbojbr, "张三");
    addLine(f, "螺丝", "5");
    addLine(f, "螺母", "2");
    ASSERT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    exec("DELETE FROM spxxb WHERE id = ?", {m_g2});
    const QString before = balances();
    auto* r = openRegister<frmjxcgl_bsbygl>();
    MsgBox::pushAnswer(MsgBox::Yes);
    EXPECT_EQ(said(r->cmdsc), (QStringList{"确认删除该报损报溢记录吗？", "操作有误！"}));
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("bsbyb_mx"), 2);
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 2);
}

TEST_F(StockRegisterTest, AHeaderWithoutLinesIsDeletedAndItsFeeGivenBackOnce)
{
    // A header whose lines are gone, with its fee voucher of 30 paid from cash.
    const qint64 id = insert(
        "INSERT INTO bsbyb (djh, autodjh, ckid, djlx, ywrq, jbrid, fjfy) VALUES ('BS-9', 'BS-9', ?, 0, '2026-12-16', "
        "?, 30)",
        {m_ckA, m_jbr});
    const qint64 v = insert(
        "INSERT INTO qtszb (djh, autodjh, dyautodjh, ywrq, hjje, yhzhid, sys, bz) VALUES ('QTSZ-1', 'QTSZ-1', 'BS-9', "
        "'2026-12-16', -30, ?, 1, '报损报溢附加费用')",
        {m_cash});
    insert("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (?, '运费', '支出', -30)", {v});
    exec("UPDATE yhzhb SET yhye = yhye - 30 WHERE id = ?", {m_cash});
    auto* r = openRegister<frmjxcgl_bsbygl>();
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 2);
    MsgBox::pushAnswer(MsgBox::Yes);
    EXPECT_EQ(said(r->cmdsc), (QStringList{"确认删除该报损报溢记录吗？", "删除成功!"}));
    EXPECT_EQ(count("bsbyb", "id = ?", {id}), 0);
    EXPECT_EQ(count("qtszb"), 0);
    EXPECT_EQ(count("qtszb_mx"), 0);
    EXPECT_DOUBLE_EQ(yhye(m_cash), 1000);
    EXPECT_DOUBLE_EQ(kcsl(m_ckA, m_g1), 20);
}

TEST_F(StockRegisterTest, AFailedSaveIsReportedAndLeavesTheDatabaseAsItWas)
{
    const QString before = balances();
    frmjxcgl_bsbyd* f = openLoss();
    choose(f->cbockmc, "一号库");
    choose(f->cbojbr, "张三");
    addLine(f, "螺丝", "5");
    addLine(f, "螺母", "2");
    addFees(f->cmdfjfy, {{"运费", "支出", "30"}});
    failWrites("qtszb", "INSERT");  // the last write of the save
    EXPECT_EQ(said(f->cmdbc), QStringList{DbFailure::kFailed});
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("bsbyb"), 0);
    EXPECT_TRUE(f->cmdbc->isEnabled());
    healWrites("qtszb");
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    EXPECT_DOUBLE_EQ(yhye(m_cash), 970);
}

TEST_F(StockRegisterTest, PrintsDocumentsAndRegistersExportsAndSearches)
{
    frmjxcgl_ckdbd* f = openTransfer();
    choose(f->cbojbr, "张三");
    choose(f->cbofhck, "一号库");
    choose(f->cboshck, "二号库");
    addLine(f, "螺丝", "4");
    QString printed = print(f->cmddy);
    EXPECT_EQ(text("frmjxcgl_ckdbd", "PageHeader_field1"), "发货仓库:一号库");
    EXPECT_EQ(text("frmjxcgl_ckdbd", "PageHeader_field3"), "单据号:CKDB-2026-1216-00001");
    EXPECT_EQ(text("frmjxcgl_ckdbd", "PageHeader_field4"), "收货仓库:二号库");
    EXPECT_EQ(text("frmjxcgl_ckdbd", "PageHeader_field6"), "开单日期:2026-12-16");
    EXPECT_EQ(text("frmjxcgl_ckdbd", "PageFooter_field1"), "制单人：张会计");
    EXPECT_EQ(text("frmjxcgl_ckdbd", "PageFooter_field2"), "经办人:张三");
    EXPECT_EQ(text("frmjxcgl_ckdbd", "PageFooter_field3"), "");
    EXPECT_TRUE(printed.contains("仓库调拨单")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("螺丝")) << printed.toStdString();
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});

    frmjxcgl_bsbyd* l = openLoss();
    choose(l->cbodjlx, "报溢");
    choose(l->cbockmc, "二号库");
    choose(l->cbojbr, "张三");
    addLine(l, "螺母", "2");
    printed = print(l->cmddy);
    EXPECT_EQ(text("frmjxcgl_bsbyd", "PageHeader_field1"), "");
    EXPECT_EQ(text("frmjxcgl_bsbyd", "PageHeader_field4"), "报溢仓库：二号库");
    EXPECT_EQ(text("frmjxcgl_bsbyd", "PageHeader_field3"), "单据号:BSBY-2026-1216-00001");
    EXPECT_TRUE(printed.contains("螺母")) << printed.toStdString();
    EXPECT_EQ(said(l->cmdbc), QStringList{"保存成功!"});

    lc::czyXm = QStringLiteral("李会计");
    auto* r = openRegister<frmjxcgl_ckdbgl>();
    printed = print(r->cmddy);
    EXPECT_TRUE(printed.contains("仓库调拨管理")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("CKDB-2026-1216-00001")) << printed.toStdString();
    EXPECT_EQ(text("frmjxcgl_ckdbgl", "PageHeader_field6"), "日期：十二月");
    EXPECT_EQ(text("frmjxcgl_ckdbgl", "PageFooter_field1"), "制单人：李会计");
    auto* b = openRegister<frmjxcgl_bsbygl>();
    printed = print(b->cmddy);
    EXPECT_TRUE(printed.contains("报溢")) << printed.toStdString();
    EXPECT_EQ(text("frmjxcgl_ckdbgl", "PageFooter_field1"), "制单人：李会计");

    const QString file = QDir(m_tmp.path()).filePath("ckdb.xlsx");
    FileDialog::setNextFileName(file);
    MsgBox::pushAnswer(MsgBox::No);
    r->cmddc->click();
    const TestSupport::SheetCells s = TestSupport::readXlsx(file);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.text.value("B1"), "单据编号");
    EXPECT_EQ(s.text.value("D2"), "一号库");
    EXPECT_EQ(s.text.value("E2"), "二号库");

    // The search fills the register by the same statement: the two warehouses stay apart.
    TestSupport::onDialog<QDialog>([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "仓库调拨单查询");
        d->findChild<QLineEdit*>("txtgjz")->setText("nothing like it");
        d->findChild<QPushButton*>("cmdcx")->click();
        EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
        d->findChild<QLineEdit*>("txtgjz")->setText("二号");
        d->findChild<QPushButton*>("cmdcx")->click();
        EXPECT_EQ(column(r->VSFlexGrid1, "fhck"), QStringList{"一号库"});
        EXPECT_EQ(column(r->VSFlexGrid1, "shck"), QStringList{"二号库"});
        d->findChild<QPushButton*>("cmdtc")->click();
    });
    r->cmdcz->click();
}

TEST_F(StockRegisterTest, TransferLayoutChangeKeepsTheLinesEntered)
{
    frmjxcgl_ckdbd* f = openTransfer();
    addLine(f, "螺丝", "1234.25");
    addLine(f, "螺母", "2");
    moveQuantityToFront(f);
    EXPECT_EQ(f->VSFlexGrid1->ColKey(2), "sl");
    EXPECT_EQ(column(f->VSFlexGrid1, "sl"), (QStringList{"1,234.25", "2.00"}));
    EXPECT_EQ(column(f->VSFlexGrid1, "spmc"), (QStringList{"螺丝", "螺母"}));
    EXPECT_EQ(count("temp_mx"), 0);
    choose(f->cbojbr, "张三");
    choose(f->cbofhck, "一号库");
    choose(f->cboshck, "二号库");
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, m_g1), 1234.25);
    EXPECT_DOUBLE_EQ(kcsl(m_ckB, m_g2), 2);
}
