// The settings dialog: the settings row and the decimals in use, its checks, and the custom paper.
#include <QCheckBox>
#include <QSpinBox>
#include <QTabWidget>

#include "settingsfixture.h"
#include "core/context.h"
#include "platform/paper.h"
#include "platform/printers.h"

namespace {
class SettingsTest : public AdminFormsTest {
protected:
    void SetUp() override
    {
        AdminFormsTest::SetUp();
        Printers::setTestPrinters({"P1"}, "P1");
    }
    void TearDown() override
    {
        Printers::clearTestPrinters();
        AdminFormsTest::TearDown();
    }
    void settings(const std::function<void(frmxtgl_xtsz*)>& script)
    {
        onDialog<frmxtgl_xtsz>(script);
        FormRegistry::open(Admin::kSettings);
    }
    QStringList custom()
    {
        QStringList out;
        for (const PaperForm& f : Paper::customForms())
            out << QStringLiteral("%1 %2x%3").arg(f.name).arg(f.width).arg(f.height);
        return out;
    }
};
}  // namespace

TEST_F(SettingsTest, TheRowIsShownAndSavedAndTheDecimalsFollow)
{
    exec("UPDATE xtglb SET xsws = 3, jews = 2, dwmc = '甲公司', dwdz = NULL, lxr = '王', sfdy = 0");
    settings([](frmxtgl_xtsz* d) {
        EXPECT_EQ(d->SSTab1->currentIndex(), 0);
        EXPECT_EQ(d->txtsl->text(), "3");
        EXPECT_EQ(d->UpDownsl->value(), 3);
        EXPECT_EQ(d->txtdwmc->text(), "甲公司");
        EXPECT_EQ(d->txtdwdz->text(), "");
        EXPECT_FALSE(d->chksfdy->isChecked());
        d->UpDownsl->setValue(0);
        d->UpDownje->setValue(6);
        EXPECT_EQ(d->txtje->text(), "6");
        d->txtdwdz->setText(" 北京 ");  // stored as it stands
        d->chksfdy->setChecked(true);
        d->cmdqd->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(rows("SELECT xsws, jews, dwmc, dwdz, lxr, lxrdh, sfdy FROM xtglb"),
              QStringList{"0|6|甲公司| 北京 |王||1"});
    EXPECT_EQ(lc::xsws, 0);
    EXPECT_EQ(lc::jews, 6);
}

TEST_F(SettingsTest, AFailedUpdateIsReportedAndTheDecimalsStay)
{
    ASSERT_TRUE(TestSupport::failingTrigger(*m_db, "no_settings", "BEFORE UPDATE", "xtglb", "refused"));
    settings([](frmxtgl_xtsz* d) {
        d->UpDownsl->setValue(5);
        d->cmdqd->click();
        EXPECT_TRUE(d->isVisible());
    });
    EXPECT_EQ(MsgBox::texts(), QStringList{"保存失败，设置未作修改！"});
    EXPECT_EQ(lc::xsws, 2);
    EXPECT_EQ(rows("SELECT xsws FROM xtglb"), QStringList{"2"});
}

TEST_F(SettingsTest, PaperSizesAreCheckedBeforeAnythingIsSaved)
{
    const struct {
        const char* width;
        const char* height;
        const char* message;
        const char* focus;
    } cases[] = {{" ", "9.3", "宽度不允许为空，请输入！", "txtprintwidth"},
                 {"24.1", "", "高度不允许为空，请输入！", "txtprintheight"},
                 {"abc", "9.3", "宽度不是一个有效的数字！！", "txtprintwidth"},
                 {"24.1", "9..3", "高度不是一个有效的数字！！", "txtprintheight"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        MsgBox::clearLog();
        settings([&c](frmxtgl_xtsz* d) {
            d->UpDownsl->setValue(7);
            d->txtprintwidth->setText(c.width);
            d->txtprintheight->setText(c.height);
            d->cmdqd->click();
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->focusWidget() ? d->focusWidget()->objectName() : QString(), c.focus);
        });
        EXPECT_EQ(MsgBox::texts(), QStringList{c.message});
        EXPECT_EQ(rows("SELECT xsws FROM xtglb"), QStringList{"2"});
    }
    EXPECT_EQ(custom(), QStringList());
}

TEST_F(SettingsTest, TheCustomPaperIsReplacedOrKeptWhenTheNewSizeCannotBeAdded)
{
    int error = 0;
    ASSERT_TRUE(Paper::addForm(Admin::kCustomPaper, 210000, 140000, &error));
    settings([](frmxtgl_xtsz* d) {
        EXPECT_EQ(d->Text1->text(), "Korvan自定义");
        EXPECT_EQ(d->txtprintwidth->text(), "21");
        EXPECT_EQ(d->txtprintheight->text(), "14");
        d->txtprintwidth->setText("21");
        d->txtprintheight->setText("29.7");  // A4's size
        d->cmdqd->click();
    });
    EXPECT_TRUE(MsgBox::lastText().startsWith("添加的页面尺寸已存在，名称为：")) << qPrintable(MsgBox::lastText());
    EXPECT_EQ(custom(), QStringList{"Korvan自定义 210000x140000"});

    settings([](frmxtgl_xtsz* d) {
        d->txtprintwidth->setText("24.1");
        d->txtprintheight->setText("9.3");
        d->cmdqd->click();
    });
    EXPECT_EQ(custom(), QStringList{"Korvan自定义 241000x93000"});
}

TEST_F(SettingsTest, APastedWidthThatIsNoNumberIsSaidOnLeavingTheBox)
{
    frmxtgl_xtsz d;
    d.show();
    d.activateWindow();
    QCoreApplication::processEvents();
    d.SSTab1->setCurrentIndex(3);
    d.txtprintwidth->setFocus();
    d.txtprintwidth->setText("abc");
    QTest::keyClick(d.txtprintwidth, Qt::Key_Tab);
    EXPECT_EQ(MsgBox::texts(), QStringList{"请输入正确的格式！！"});
    EXPECT_TRUE(d.txtprintwidth->hasFocus());
    QTest::keyClick(d.txtprintwidth, Qt::Key_A);  // letters cannot be typed
    EXPECT_EQ(d.txtprintwidth->text(), "abc");
}

// Two workstations with the settings open at once: each save writes the boxes its clerk changed, so that the other's
// changes stay; where both changed one box, the later save's stands.
TEST_F(SettingsTest, TwoWorkstationsKeepEachOthersChanges)
{
    {
        frmxtgl_xtsz later;  // opened first, saved last
        frmxtgl_xtsz earlier;
        ASSERT_TRUE(later.Form_Load());
        ASSERT_TRUE(earlier.Form_Load());
        earlier.UpDownje->setValue(3);
        earlier.chksfdy->setChecked(true);
        earlier.txtlxr->setText("甲");
        earlier.cmdqd->click();
        later.txtdwmc->setText("乙公司");
        later.txtlxr->setText("乙");
        later.cmdqd->click();
    }
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(rows("SELECT xsws, jews, dwmc, lxr, sfdy FROM xtglb"), QStringList{"2|3|乙公司|乙|1"});
}

// Saved unchanged after another workstation changed every setting the dialog shows: nothing is written, not even
// where the database refuses every change of the row.
TEST_F(SettingsTest, AnUnchangedSaveWritesNothing)
{
    const QString stored = "4|5|外改|外址|外人|外电|外注|0";
    settings([this](frmxtgl_xtsz* d) {
        exec(
            "UPDATE xtglb SET xsws = 4, jews = 5, dwmc = '外改', dwdz = '外址', lxr = '外人', lxrdh = '外电', "
            "bz = '外注', sfdy = 0");
        ASSERT_TRUE(TestSupport::failingTrigger(*m_db, "no_settings", "BEFORE UPDATE", "xtglb", "refused"));
        d->cmdqd->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(rows("SELECT xsws, jews, dwmc, dwdz, lxr, lxrdh, bz, sfdy FROM xtglb"), QStringList{stored});
}
