// The page setup dialog through its form, and the preview's two tools that change the layout or the paper
// and rebuild the printout.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/db.h"
#include "platform/modal.h"
#include "platform/reportpreview.h"
#include "printfixture.h"
#include "printing/frmymsz.h"
#include "printing/printrequest.h"
#include "printing/rpt_jbxx.h"

class PageSetupTest : public PrintTest {
protected:
    std::vector<TestColumn> m_cols = {{"spmc", QStringLiteral("商品名称"), 3000},
                                      {"sl", QStringLiteral("数量"), 1200, false},
                                      {"bz", QStringLiteral("备注"), 2000, true, 1, false},  // not available
                                      {"je", QStringLiteral("金额"), 1500}};
    void SetUp() override
    {
        PrintTest::SetUp();
        addForm(kForm, QStringLiteral("采购入库单"), "101101");
        addColumns(m_cols);
        setRow(kForm, "PageFooter_field2", {{"visble", 0}});
        frmymsz::FormName = kForm;
        frmymsz::GridName = "Vsflexgrid1";
    }
    // PrintWidth/PrintSign of the GridSet rows by key.
    QStringList columns()
    {
        QStringList out;
        RecordsetPtr rs = ExecSQL("select * from GridSet where FormName = ? order by Cols", {kForm});
        for (; !rs->eof(); rs->moveNext())
            out << rs->str("ColsSign") + ":" + rs->str("PrintWidth") + ":" + rs->str("PrintSign");
        return out;
    }
    QString row(const char* obj, const char* columns)
    {
        RecordsetPtr rs = ExecSQL(QString("select %1 from reportset where frmname = ? and obj = ?").arg(columns),
                                  {kForm, QString::fromLatin1(obj)});
        QStringList v;
        for (int i = 0; i < rs->fieldCount(); ++i) v << rs->str(i);
        return v.join('|');
    }
};

TEST_F(PageSetupTest, LoadsTheLayout)
{
    frmymsz dlg;
    FlexGrid* g = dlg.VSFlexGrid1;
    ASSERT_EQ(g->Rows(), 4);  // the three available columns; column 0 and the unavailable one are not listed
    EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("是否打印"));
    EXPECT_EQ(g->TextMatrix(1, 0), "1");
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("商品名称"));
    EXPECT_EQ(g->TextMatrix(1, 2), "3000");
    EXPECT_EQ(g->TextMatrix(2, 3), "0");
    EXPECT_EQ(g->TextMatrix(3, 0), "4");
    EXPECT_EQ(g->TextMatrix(3, 3), "-1");
    EXPECT_EQ(dlg.txtbtnr->text(), QStringLiteral("采购入库单"));
    EXPECT_EQ(dlg.cmbztmc->currentText(), QStringLiteral("宋体"));
    EXPECT_EQ(dlg.cmbztdx->currentText(), "18");
    EXPECT_TRUE(dlg.chkct->isChecked());
    EXPECT_TRUE(dlg.chkzdr->isChecked());
    EXPECT_FALSE(dlg.chkjbr->isChecked());
    EXPECT_FALSE(dlg.chkywx2->isVisible());
    bool cancel = false;
    emit g->BeforeEdit(1, 1, &cancel);
    EXPECT_TRUE(cancel);  // the caption cannot be edited
    cancel = false;
    emit g->BeforeEdit(1, 2, &cancel);
    EXPECT_FALSE(cancel);
}

// A stray second title row, added after the form's own: the dialog shows and saves the first one added, the title
// the report prints, on both engines (on the server a row written moves behind the others).
TEST_F(PageSetupTest, TheTitleIsTheFirstRowAdded)
{
    ExecSQL("insert into reportset (frmname, obj, obj_name, Font_Size) values (?, 'PageHeader_bt', ?, 12)",
            {kForm, QStringLiteral("旧标题")});
    storeInOrder(kForm, "CASE obj_name WHEN '旧标题' THEN 0 ELSE 1 END, id");
    for (const QString& title : {QStringLiteral("入库单"), QStringLiteral("入库单二")}) {
        frmymsz dlg;
        EXPECT_NE(dlg.txtbtnr->text(), QStringLiteral("旧标题"));
        dlg.txtbtnr->setText(title);
        dlg.Command1->click();
        ASSERT_TRUE(frmymsz::bz);
        frmymsz again;
        EXPECT_EQ(again.txtbtnr->text(), title);
    }
    EXPECT_EQ(
        ExecSQL("select count(*) from reportset where frmname = ? and obj_name = ?", {kForm, QStringLiteral("旧标题")})
            ->integer(0),
        1);
}

TEST_F(PageSetupTest, SaveWritesTitleSwitchesAndColumns)
{
    setRow(kForm, "PageFooter_prtline2", {{"visble", 1}});
    const QString line2 = row("PageFooter_prtline2", "visble");
    frmymsz dlg;
    dlg.txtbtnr->setText(QStringLiteral("  入库单（留存）  "));
    dlg.cmbztmc->setCurrentText(QStringLiteral("隶书"));
    dlg.cmbztdx->setCurrentText("24");
    dlg.chkct->setChecked(false);
    dlg.chkzdr->setChecked(false);
    dlg.chkym->setChecked(false);
    dlg.VSFlexGrid1->setTextMatrix(1, 2, "abc");    // not a number: 0
    dlg.VSFlexGrid1->setTextMatrix(2, 2, "1,500");  // thousands separators count
    dlg.VSFlexGrid1->setTextMatrix(2, 3, "-1");
    dlg.VSFlexGrid1->setTextMatrix(3, 3, "0");
    frmymsz::bz = false;
    dlg.Command1->click();
    EXPECT_TRUE(frmymsz::bz);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(columns(), QStringList({"xh:0:0", "spmc:0:1", "sl:1500:1", "bz:2000:1", "je:1500:0"}));
    EXPECT_EQ(row("PageHeader_bt", "obj_name, Font_Name, Font_Size, Font_Bold"),
              QStringLiteral("入库单（留存）|隶书|24|0"));
    EXPECT_EQ(row("PageFooter_field1", "visble"), "0");
    EXPECT_EQ(row("PageFooter_field2", "visble"), "0");
    EXPECT_EQ(row("PageFooter_field4", "visble"), "0");
    EXPECT_EQ(row("Detail_GridLine", "visble"), "1");
    EXPECT_EQ(row("PageFooter_prtline2", "visble"), line2);  // carried through unseen
}

TEST_F(PageSetupTest, RestoreDefaultsAndCancel)
{
    const QStringList before = columns();
    {
        frmymsz dlg;
        dlg.VSFlexGrid1->setTextMatrix(1, 2, "999");
        dlg.Check5->click();  // the factory values, typed values dropped
        EXPECT_EQ(dlg.VSFlexGrid1->TextMatrix(1, 2), "1100");
        EXPECT_EQ(dlg.VSFlexGrid1->TextMatrix(2, 3), "-1");
        dlg.Check5->click();  // the stored values again
        EXPECT_EQ(dlg.VSFlexGrid1->TextMatrix(1, 2), "3000");
        EXPECT_EQ(dlg.VSFlexGrid1->TextMatrix(2, 3), "0");
        dlg.Check5->click();
        frmymsz::bz = true;
        dlg.Command2->click();
        EXPECT_FALSE(frmymsz::bz);
    }
    EXPECT_EQ(columns(), before);
    {
        frmymsz dlg;
        dlg.Check5->click();
        dlg.Command1->click();
    }
    EXPECT_EQ(columns(), QStringList({"xh:0:0", "spmc:1100:1", "sl:1100:1", "bz:2000:1", "je:1100:1"}));
}

TEST_F(PageSetupTest, ARowThatCannotBeWrittenKeepsTheWholeLayout)
{
    const QStringList before = columns();
    ASSERT_TRUE(
        TestSupport::failingTrigger(*mainDb(), "reportset_locked", "BEFORE UPDATE OF obj_name", "reportset", "locked"));
    frmymsz dlg;
    dlg.VSFlexGrid1->setTextMatrix(1, 2, "2500");
    dlg.txtbtnr->setText(QStringLiteral("新标题"));
    dlg.chkzdr->setChecked(false);
    frmymsz::bz = true;
    dlg.Command1->click();
    EXPECT_FALSE(frmymsz::bz);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(columns(), before);
    EXPECT_EQ(row("PageHeader_bt", "obj_name"), QStringLiteral("采购入库单"));
    EXPECT_EQ(row("PageFooter_field1", "visble"), "1");
}

// Two workstations with one printout's page setup open at once: each save writes what its clerk changed, so that the
// other's changes stay; where both changed one field, the later save's stands. "恢复默认" rewrites every column's
// print mark and width.
TEST_F(PageSetupTest, TwoWorkstationsKeepEachOthersChanges)
{
    {
        frmymsz later;  // opened first, saved last
        frmymsz earlier;
        ASSERT_TRUE(earlier.chkym->isChecked());
        earlier.chkym->setChecked(false);
        earlier.txtbtnr->setText(QStringLiteral("甲"));
        earlier.VSFlexGrid1->setTextMatrix(1, 2, "2500");
        earlier.Command1->click();
        ASSERT_TRUE(frmymsz::bz);
        later.txtbtnr->setText(QStringLiteral("入库单"));
        later.cmbztdx->setCurrentText("24");
        later.VSFlexGrid1->setTextMatrix(3, 3, "0");
        later.Command1->click();
        ASSERT_TRUE(frmymsz::bz);
    }
    EXPECT_EQ(row("PageFooter_field4", "visble"), "0");
    EXPECT_EQ(row("PageHeader_bt", "obj_name, Font_Name, Font_Size, Font_Bold"), QStringLiteral("入库单|宋体|24|1"));
    EXPECT_EQ(columns(), QStringList({"xh:0:0", "spmc:2500:1", "sl:1200:0", "bz:2000:1", "je:1500:0"}));

    {
        frmymsz later;
        frmymsz earlier;
        earlier.VSFlexGrid1->setTextMatrix(2, 2, "900");
        earlier.Command1->click();
        later.Check5->click();
        later.Command1->click();
    }
    EXPECT_EQ(columns(), QStringList({"xh:0:0", "spmc:1100:1", "sl:1100:1", "bz:2000:1", "je:1100:1"}));
}

// Saved unchanged after another workstation changed the title, a switch and the columns, and again after the columns
// were listed anew ("恢复默认" ticked and cleared) and the other changed them once more: nothing is written, not even
// where the database refuses every change of the layout.
TEST_F(PageSetupTest, AnUnchangedSaveWritesNothing)
{
    ConnectionPtr other = mainDb();
    frmymsz dlg;
    setRow(kForm, "PageHeader_bt", {{"obj_name", QStringLiteral("外改")}, {"Font_Bold", 0}});
    setRow(kForm, "PageFooter_field1", {{"visble", 0}});
    ASSERT_TRUE(other->exec("update GridSet set PrintWidth = 777, PrintSign = 0 where FormName = ?", {kForm}));
    dlg.Check5->click();
    dlg.Check5->click();
    EXPECT_EQ(dlg.VSFlexGrid1->TextMatrix(1, 2), "777");
    ASSERT_TRUE(other->exec("update GridSet set PrintWidth = 888 where FormName = ?", {kForm}));
    for (const char* table : {"GridSet", "reportset"})
        ASSERT_TRUE(
            TestSupport::failingTrigger(*other, QStringLiteral("no_%1").arg(table), "BEFORE UPDATE", table, "refused"));
    dlg.Command1->click();
    EXPECT_TRUE(frmymsz::bz);
    EXPECT_EQ(row("PageHeader_bt", "obj_name, Font_Bold"), QStringLiteral("外改|0"));
    EXPECT_EQ(row("PageFooter_field1", "visble"), "0");
    EXPECT_EQ(columns(), QStringList({"xh:888:0", "spmc:888:0", "sl:888:0", "bz:888:0", "je:888:0"}));
}

class PreviewToolsTest : public PageSetupTest {
protected:
    void SetUp() override
    {
        PageSetupTest::SetUp();
        makeGrid(m_cols, 80, [](int r, int c) { return c == 4 ? QString("%1.00").arg(r) : QString("x%1").arg(r); });
    }
    // Prints the grid and, inside the preview, clicks the tool at `position`; `dialog` drives the dialog it opens.
    void clickInPreview(int position, Modal::Handler dialog, const std::function<void(ReportPreview*)>& after)
    {
        Modal::push([&, position](QDialog* d) {
            auto* pv = qobject_cast<ReportPreview*>(d);
            ASSERT_TRUE(pv);
            pv->gotoPage(2);
            pv->clickTool(position);
            after(pv);
        });
        Modal::push(std::move(dialog));
        PrintRequest_Run(m_grid.get(), PrintRequest::forList(kForm));
    }
};

TEST_F(PreviewToolsTest, LayoutSavedRebuildsTheReport)
{
    clickInPreview(
        21,
        [](QDialog* d) {
            auto* dlg = qobject_cast<frmymsz*>(d);
            ASSERT_TRUE(dlg);
            dlg->txtbtnr->setText(QStringLiteral("新标题"));
            dlg->Command1->click();
        },
        [](ReportPreview* pv) {
            EXPECT_EQ(pv->currentPage(), 1);  // the rebuilt printout starts again
            EXPECT_EQ(pv->report()->PageHeader().at(0).Caption, QStringLiteral("新标题"));
            EXPECT_EQ(pv->report()->rowCount(), 80);
        });
    EXPECT_EQ(row("PageHeader_bt", "obj_name"), QStringLiteral("新标题"));
}

TEST_F(PreviewToolsTest, LayoutCancelledKeepsThePreview)
{
    clickInPreview(
        21, [](QDialog* d) { d->findChild<QPushButton*>("Command2")->click(); },
        [](ReportPreview* pv) {
            EXPECT_EQ(pv->currentPage(), 2);
            EXPECT_EQ(pv->report()->PageHeader().at(0).Caption, QStringLiteral("采购入库单"));
        });
}

TEST_F(PreviewToolsTest, PaperChoiceSavedAndRebuilt)
{
    const auto chooseA5Landscape = [](QDialog* d) {
        auto* paper = d->findChild<QComboBox*>("cboPaper");
        paper->setCurrentIndex(paper->findData(11));
        d->findChild<QRadioButton*>("optLandscape")->setChecked(true);
        d->findChild<QPushButton*>("cmdOK")->click();
    };
    clickInPreview(22, chooseA5Landscape, [](ReportPreview* pv) {
        EXPECT_EQ(pv->currentPage(), 1);
        EXPECT_EQ(pv->report()->Printer.PaperSize, 11);
        EXPECT_GT(pv->report()->pageSizeTwips().width(), pv->report()->pageSizeTwips().height());
    });
    EXPECT_EQ(ExecSQL("select PaperSize || '/' || Orientation as v from Report where frmName = 'rpt_jbxx'")->str("v"),
              "11/2");

    // Without a row the new paper holds for the open preview only; the next printout starts from the default.
    ExecSQL("delete from Report where frmName = 'rpt_jbxx'");
    clickInPreview(22, chooseA5Landscape, [](ReportPreview* pv) { EXPECT_EQ(pv->currentPage(), 1); });
    rpt_jbxx next;
    EXPECT_EQ(next.Printer.Orientation, 1);
}

// The paper chosen while another workstation changed the orientation and a margin: only what the page dialog changed
// is written.
TEST_F(PreviewToolsTest, PaperChoiceKeepsWhatAnotherChangedMeanwhile)
{
    clickInPreview(
        22,
        [this](QDialog* d) {
            ASSERT_TRUE(
                mainDb()->exec("update Report set Orientation = 2, TopMargin = 720 where frmName = 'rpt_jbxx'"));
            auto* paper = d->findChild<QComboBox*>("cboPaper");
            paper->setCurrentIndex(paper->findData(11));
            d->findChild<QPushButton*>("cmdOK")->click();
        },
        [](ReportPreview*) {});
    EXPECT_EQ(ExecSQL("select PaperSize || '/' || Orientation || '/' || CAST(TopMargin AS INTEGER) as v from Report "
                      "where frmName = 'rpt_jbxx'")
                  ->str("v"),
              "11/2/720");
}
