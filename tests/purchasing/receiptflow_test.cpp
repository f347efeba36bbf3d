// A day's purchase as the clerk works it, from the receipt register: a new receipt with lines, fees and a
// payment, the register showing it, the search finding it, its printout, and its delete giving every balance back.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/context.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "purchasing/cgregisters.h"
#include "purchasing/purchasing.h"
#include "receiptfixture.h"
#include "support/formdriver.h"
#include "support/pdftext.h"

namespace {
class ReceiptFlowTest : public ReceiptFormTest {
protected:
    void SetUp() override
    {
        ReceiptFormTest::SetUp();
        Purchasing::registerForms();
        Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        Printers::clearTestPrinters();
        ReceiptFormTest::TearDown();
    }
};
}  // namespace

TEST_F(ReceiptFlowTest, RegisterNewReceiptSearchPrintAndDeleteWithEveryBalanceBack)
{
    // Goods in stock at a cost, so that the delete has an average price to give back.
    for (qint64 g : {m_g1, m_g2}) {
        insert("UPDATE spxxb SET dqsl = 4, pjjj = 8 WHERE id = ?", {g});
        insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 4)", {m_ckA, g});
    }
    const QString before = balances();
    auto* r = FormRegistry::show<frmjxcgl_cgrkgl>(false);
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 1);

    TestSupport::onDialog<frmjxcgl_cgrkd>([this](frmjxcgl_cgrkd* f) {
        fillHeader(f);
        addLine(f, "螺丝", "10", "10");
        addLine(f, "螺母", "5", "20");
        f->txtsfje->setText("50");
        addFees(f, {{"运费", "支出", "30"}});
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    });
    r->cmdxz->click();
    ASSERT_NE(balances(), before);
    // The register refreshed itself on the save.
    EXPECT_EQ(TestSupport::column(r->VSFlexGrid1, "djh"), QStringList{"CGRK-2026-1216-00001"});
    EXPECT_EQ(TestSupport::column(r->VSFlexGrid1, "hjje"), QStringList{"200.0000"});
    EXPECT_EQ(TestSupport::column(r->VSFlexGrid1, "qkje"), QStringList{"150.0000"});

    TestSupport::onDialog<QDialog>([&](QDialog* d) {
        d->findChild<QLineEdit*>("txtgjz")->setText("nothing like it");
        d->findChild<QPushButton*>("cmdcx")->click();
        EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
        d->findChild<QLineEdit*>("txtgjz")->setText("华东");
        d->findChild<QPushButton*>("cmdcx")->click();
        EXPECT_EQ(r->VSFlexGrid1->Rows(), 2);
        d->findChild<QPushButton*>("cmdtc")->click();
    });
    r->cmdcz->click();

    QTemporaryDir tmp;
    const QString pdf = tmp.filePath("register.pdf");
    TestSupport::onDialog<ReportPreview>([pdf](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
    r->cmddy->click();
    const QString printed = PdfText::pages(pdf).join('\n');
    EXPECT_TRUE(printed.contains("CGRK-2026-1216-00001")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("华东")) << printed.toStdString();

    r->VSFlexGrid1->Select(1, 0);
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("cgb"), 0);
    EXPECT_EQ(count("qtszb"), 0);
    EXPECT_EQ(count("fkb"), 0);
}

// The average cost through the receipt form, below zero as above it: what the receipt costs minus what was issued
// at the old cost, over the stock after it; a stock that comes to zero keeps the cost, and an average no number holds
// (a count just off zero against a large cost) gives the receipt's own price. Saved again unchanged, a receipt leaves
// the cost as it was, but for the one that brought the stock to zero: taken back, it leaves no stock from which to
// take its amount out again, and the cost becomes what the formula gives across zero.
TEST_F(ReceiptFlowTest, TheAverageCostAcrossZeroStockAndSavedAgainUnchanged)
{
    struct Case {
        const char* what;
        double dqsl, pjjj;
        const char *sl, *dj;
        double wantDqsl, wantPjjj, againPjjj;
    };
    const Case cases[] = {
        {"sold below zero: (-40 + 100) / 5", -5, 8, "10", "10", 5, 12, 12},
        {"back to zero keeps the cost", -10, 8, "10", "12", 0, 8, (0 * 8 - 120) / -10.0},
        {"an average no number holds", -9.75, 1e11, "10", "10", 0.25, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        insert("UPDATE spxxb SET dqsl = ?, pjjj = ? WHERE id = ?", {c.dqsl, c.pjjj, m_g1});
        auto* f = open();
        fillHeader(f);
        addLine(f, "螺丝", c.sl, c.dj);
        f->txtsfje->setText("0");
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        const qint64 id = f->cgbid;
        m_form.reset();
        EXPECT_DOUBLE_EQ(dqsl(m_g1), c.wantDqsl);
        EXPECT_NEAR(pjjj(m_g1), c.wantPjjj, 1e-9);

        MsgBox::clearLog();
        open("Edit", id)->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        m_form.reset();
        EXPECT_DOUBLE_EQ(dqsl(m_g1), c.wantDqsl);
        EXPECT_NEAR(pjjj(m_g1), c.againPjjj, 1e-9);
    }
}

// Remarks and numbers typed into the receipt form and found again through the register's search, alike on both
// engines: a keyword's "%" and "_" are wildcards, its "\" a character like any other; a NUL pasted into a box is
// left out of what is stored and of what is searched for.
TEST_F(ReceiptFlowTest, RemarksAndKeywordsMeanTheSameOnBothEngines)
{
    const QString nul(QChar(0));
    const struct {
        QString typed, stored;
    } remarks[] = {
        {"100%", "100%"}, {"back\\slash", "back\\slash"}, {"a_b", "a_b"}, {"axb", "axb"}, {"对" + nul + "账", "对账"}};
    for (const auto& r : remarks) {
        auto* f = open();
        fillHeader(f);
        addLine(f, "螺丝", "1", "10");
        f->txtsfje->setText("0");
        f->txtbz->setText(r.typed);
        if (r.stored == "对账") f->txtdjh->setText("CG" + nul + "X-1");
        ASSERT_EQ(f->txtbz->text(), r.typed);
        f->cmdbc->click();
        ASSERT_EQ(MsgBox::lastText(), "保存成功!");
        m_form.reset();
    }
    EXPECT_EQ(TestSupport::rows(*m_db, "SELECT bz, length(bz), djh FROM cgb WHERE djh NOT LIKE 'CGRK-%' ORDER BY id"),
              QStringList{"对账|2|CGX-1"});
    QStringList stored = TestSupport::rows(*m_db, "SELECT bz FROM cgb");
    stored.sort();
    EXPECT_EQ(stored, (QStringList{"100%", "a_b", "axb", "back\\slash", "对账"}));

    auto* r = FormRegistry::show<frmjxcgl_cgrkgl>(false);
    const struct {
        QString field, keyword;
        QStringList found;
    } cases[] = {
        {"备注", "\\", {"back\\slash"}},
        {"备注", "back\\slash", {"back\\slash"}},
        {"备注", "k\\s", {"back\\slash"}},
        {"备注", "100%", {"100%"}},
        {"备注", "%", {"100%", "a_b", "axb", "back\\slash", "对账"}},
        {"备注", "a_b", {"a_b", "axb"}},
        {"备注", "_%", {"100%", "a_b", "axb", "back\\slash", "对账"}},
        {"备注", "对" + nul + "账", {"对账"}},
        {"单据编号", "CG" + nul + "X", {"对账"}},
        {"全部", "\\", {"back\\slash"}},
    };
    TestSupport::onDialog<QDialog>([&](QDialog* d) {
        for (const auto& c : cases) {
            SCOPED_TRACE((c.field + " " + c.keyword).toStdString());
            d->findChild<QComboBox*>("cmbcxtj")->setCurrentText(c.field);
            d->findChild<QLineEdit*>("txtgjz")->setText(c.keyword);
            d->findChild<QPushButton*>("cmdcx")->click();
            QStringList found = TestSupport::column(r->VSFlexGrid1, "bz");
            found.sort();
            EXPECT_EQ(found, c.found);
        }
        d->findChild<QPushButton*>("cmdtc")->click();
    });
    r->cmdcz->click();
}

// The lines carry their receipt's date, kind and warehouse however the receipt changes: saved, edited to another
// date and warehouse with a line added, its kind changed by a statement, deleted from the register.
TEST_F(ReceiptFlowTest, TheLinesKeepTheirReceiptsDateKindAndWarehouse)
{
    const auto inStep = [this](const QDate& d, qint64 ck, int djlx) {
        return count("cgb_mx", "h_ywrq = ? AND h_ckid = ? AND h_djlx = ?", {d.toString(Qt::ISODate), ck, djlx});
    };
    auto* f = open();
    fillHeader(f);
    addLine(f, "螺丝", "10", "10");
    addLine(f, "螺母", "5", "20");
    f->txtsfje->setText("0");
    f->cmdbc->click();
    ASSERT_EQ(MsgBox::lastText(), "保存成功!");
    const qint64 id = f->cgbid;
    m_form.reset();
    EXPECT_EQ(inStep(lc::dlrq, m_ckA, 0), 2);

    const QDate earlier = lc::dlrq.addDays(-10);
    f = open("Edit", id);
    f->dtpdqrq->setDate(earlier);
    choose(f->cbockmc, QStringLiteral("二号库"));
    addLine(f, "螺丝", "1", "10");
    f->cmdbc->click();
    ASSERT_EQ(MsgBox::lastText(), "保存成功!");
    m_form.reset();
    EXPECT_EQ(count("cgb_mx"), 3);
    EXPECT_EQ(inStep(earlier, m_ckB, 0), 3);

    ASSERT_TRUE(m_db->exec("UPDATE cgb SET djlx = 1 WHERE id = ?", {id}));
    EXPECT_EQ(inStep(earlier, m_ckB, 1), 3);
    ASSERT_TRUE(m_db->exec("UPDATE cgb SET djlx = 0 WHERE id = ?", {id}));

    auto* r = FormRegistry::show<frmjxcgl_cgrkgl>(false);
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 2);
    r->VSFlexGrid1->Select(1, 0);
    MsgBox::pushAnswer(MsgBox::Yes);
    r->cmdsc->click();
    EXPECT_EQ(count("cgb"), 0);
    EXPECT_EQ(count("cgb_mx"), 0);
}
