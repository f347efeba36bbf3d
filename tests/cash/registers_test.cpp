// The two money registers through their windows: the period bar, search, export, print, layout, the menu's
// rights, and the delete refusals.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "cash/cash.h"
#include "cash/cashregisters.h"
#include "cashfixture.h"
#include "common/frmgridset.h"
#include "common/rights.h"
#include "core/context.h"
#include "platform/filedialog.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "shell/commands.h"
#include "support/pdftext.h"
#include "support/xlsxread.h"

namespace {
void chooseMonth(DocRegister* r, const QString& item)
{
    r->cmbmonth->setCurrentText(item);
    r->cmbmonth_Click();
}

QStringList ids(const std::vector<qint64>& v)
{
    QStringList s;
    for (qint64 id : v) s << QString::number(id);
    return s;
}
}  // namespace

// One body for both registers: a voucher maker and what tells them apart.
class CashRegisterTest : public CashTest, public ::testing::WithParamInterface<bool> {
protected:
    bool deposits() const { return GetParam(); }
    DocRegister* open()
    {
        if (deposits()) return FormRegistry::show<frmqtgl_cqkgl>(false);
        return FormRegistry::show<frmqtgl_qtszgl>(false);
    }
    qint64 voucher(const QString& djh, const QDate& ywrq, double amount = 100)
    {
        if (deposits()) return saveDeposit(djh, ywrq, m_cash, m_bank, amount);
        return saveOther(djh, ywrq, m_bank, {{"利息", "收入", amount}});
    }
    QString amountKey() const { return deposits() ? "je" : "hjje"; }
    QString form() const { return deposits() ? Cash::kDepositRegister : Cash::kOtherRegister; }
};

INSTANTIATE_TEST_SUITE_P(Both, CashRegisterTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Deposits" : "OtherIncome"; });

TEST_P(CashRegisterTest, PeriodBarSearchAndLayout)
{
    const qint64 march1 = voucher("A-0301", QDate(2024, 3, 1));
    const qint64 march15 = voucher("A-0315", QDate(2024, 3, 15), 1234.5);
    const qint64 may = voucher("B-0502", QDate(2024, 5, 2));
    const qint64 lastYear = voucher("C-0315", QDate(2023, 3, 15));
    auto* r = open();
    EXPECT_EQ(r->windowTitle(), deposits() ? "存取款管理" : "其他收支管理");
    EXPECT_EQ(r->cmdxz->text(), deposits() ? "新增存取单(&A)" : "新增收支单(&A)");
    EXPECT_EQ(r->cmbmonth->currentText(), "三月");
    EXPECT_EQ(column(r->VSFlexGrid1, "id"), ids({march15, march1}));
    EXPECT_EQ(column(r->VSFlexGrid1, amountKey()), (QStringList{"1,234.50", "100.00"}));
    EXPECT_EQ(column(r->VSFlexGrid1, "jbr"), (QStringList{"张三", "张三"}));
    EXPECT_EQ(column(r->VSFlexGrid1, "ywrq"), (QStringList{"2024-03-15", "2024-03-01"}));
    chooseMonth(r, "全部");
    EXPECT_EQ(column(r->VSFlexGrid1, "id"), ids({may, march15, march1, lastYear}));
    r->optqz->click();
    r->dtpqsrq->setDate(QDate(2024, 3, 1));
    r->dtpjzrq->setDate(QDate(2024, 5, 2));
    EXPECT_EQ(column(r->VSFlexGrid1, "id"), ids({may, march15, march1}));
    r->dtpqsrq->setDate(QDate(2024, 5, 3));
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
    r->optmonth->click();
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 5);
    exec(deposits() ? "DELETE FROM cqkb WHERE id = ?" : "DELETE FROM qtszb WHERE id = ?", {may});
    r->cmdsx->click();  // refresh lists again
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 4);

    onDialog<QDialog>([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), deposits() ? "存取款查询" : "其它收支查询");
        d->findChild<QComboBox*>("cmbcxtj")->setCurrentText("单据编号");
        d->findChild<QLineEdit*>("txtgjz")->setText("0315");
        d->findChild<QPushButton*>("cmdcx")->click();
        EXPECT_EQ(column(r->VSFlexGrid1, "id"), ids({march15, lastYear}));
        d->findChild<QComboBox*>("cmbcxtj")->setCurrentText("全部");
        d->findChild<QLineEdit*>("txtgjz")->setText(deposits() ? "工商" : "工商");
        chooseMonth(r, "三月");
        d->findChild<QPushButton*>("cmdcx")->click();
        EXPECT_EQ(column(r->VSFlexGrid1, "id"), ids({march15, march1}));
        d->findChild<QPushButton*>("cmdtc")->click();
    });
    r->cmdcz->click();

    onDialog<frmGridSet>([](frmGridSet* d) {
        d->VSFlexGrid1->Select(1, 0);  // the id row, one place down
        d->cmdxy->click();
        d->cmdqd->click();
    });
    r->cmdgrid->click();
    EXPECT_EQ(r->idnum, 2);
    EXPECT_EQ(column(r->VSFlexGrid1, "id"), ids({march15, march1}));
    QStringList asked;
    Registers::registerDocument(deposits() ? Cash::kDeposit : Cash::kOtherVoucher,
                                [&](QWidget*, const QString& editbz, qint64 id) {
                                    asked << editbz + " " + QString::number(id);
                                    return true;
                                });
    r->VSFlexGrid1->Select(2, 0);
    emit r->VSFlexGrid1->DblClick();
    EXPECT_EQ(asked, QStringList{"Edit " + QString::number(march1)});
}

TEST_P(CashRegisterTest, ExportAndPrint)
{
    voucher("A-0315", QDate(2024, 3, 15), 1234.5);
    lc::czyXm = QStringLiteral("李会计");
    auto* r = open();
    QTemporaryDir tmp;
    const QString file = QDir(tmp.path()).filePath("list.xlsx");
    FileDialog::setNextFileName(file);
    MsgBox::pushAnswer(MsgBox::No);
    r->cmddc->click();
    const TestSupport::SheetCells s = TestSupport::readXlsx(file);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.text.value("A1"), "序号");
    EXPECT_EQ(s.text.value("B1"), "单据编号");
    EXPECT_EQ(s.text.value("B2"), "A-0315");

    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    const QString pdf = tmp.filePath("list.pdf");
    onDialog<ReportPreview>([pdf](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
    r->cmddy->click();
    Printers::clearTestPrinters();
    const QString printed = PdfText::pages(pdf).join('\n');
    for (QString t : {QString(deposits() ? "存取款管理" : "其他收支管理"), QString("日期：三月"), QString("A-0315"),
                      QString("1,234.50"), QString("制单人：李会计")})
        EXPECT_TRUE(printed.contains(t)) << t.toStdString() << "\n" << printed.toStdString();
}

TEST_P(CashRegisterTest, DeleteRefusals)
{
    const qint64 id = voucher("A-0315", QDate(2024, 3, 15));
    const QString before = balances();
    TestSupport::setRight(Rights::OtherBusinessEdit, false);
    auto* r = open();
    EXPECT_FALSE(r->cmdsc->isEnabled());
    r->cmdsc_Click();  // the handler tests the right itself
    FormRegistry::closeAll();
    TestSupport::setRight(Rights::OtherBusinessEdit, true);
    lc::dqndbz = 0;
    r = open();
    EXPECT_FALSE(r->cmdsc->isEnabled());
    r->cmdsc_Click();
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 2);

    // Deleted by another workstation after the list was filled: said so, nothing else changes.
    FormRegistry::closeAll();
    lc::dqndbz = 1;
    r = open();
    ASSERT_TRUE(Posting::inTransaction([&](Connection& c) {
                    return deposits() ? CashVouchers::removeDeposit(c, id) : CashVouchers::removeOther(c, id);
                }).ok());
    const QString after = balances();
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(MsgBox::texts().value(1), "该单据已被网络其他用户删除！");
    EXPECT_EQ(balances(), after);
}

TEST_P(CashRegisterTest, MenuOpensUnderTheViewRight)
{
    const QString item = deposits() ? "qtgl_cqkgl" : "qtgl_qtsz";
    EXPECT_TRUE(Commands::runCommand(item));
    EXPECT_TRUE(Registers::find(form()));
    FormRegistry::closeAll();
    TestSupport::setRight(Rights::OtherBusinessView, false);
    Commands::runCommand(item);
    EXPECT_FALSE(Registers::find(form()));
    EXPECT_EQ(MsgBox::texts(), QStringList{"无此权限，请与管理员联系！"});
}
