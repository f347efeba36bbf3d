// The operator list, its editor, the rights dialog and the password change, on the operators database.
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

#include "core/context.h"
#include "core/password.h"
#include "platform/modal.h"
#include "platform/printers.h"
#include "platform/reportpreview.h"
#include "settingsfixture.h"
#include "shell/commands.h"
#include "shell/frmload.h"
#include "shell/mdifrmmain.h"
#include "support/formdriver.h"
#include "support/screen.h"

TEST_F(AdminFormsTest, AdministrationCommandsAreTheAdministratorsOnly)
{
    const struct {
        const char* item;
        bool adminOnly;
    } cases[] = {{"xtgl_czygl", true}, {"xtgl_xtsz", true}, {"xtgl_sjcsh", true}, {"xtgl_mmxg", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        for (const char* user : {"system", "System", "clerk"}) {
            lc::czyUser = user;
            MsgBox::clearLog();
            Modal::clearLog();
            const bool admin = QString(user) == "system";
            EXPECT_EQ(Commands::runCommand(c.item), admin || !c.adminOnly) << user;
            EXPECT_EQ(MsgBox::texts(), (admin || !c.adminOnly ? QStringList() : QStringList{Commands::kNoAdmin}));
            FormRegistry::closeAll();
        }
    }
    lc::czyUser = "system";
}

TEST_F(AdminFormsTest, OperatorsAreAddedWithAHashedPasswordAndNoRights)
{
    auto* list = openList<frmxtgl_czygl>();
    EXPECT_EQ(list->lblpath->text(), "路径：系统管理\\操作员管理");
    EXPECT_EQ(column(list->VSFlexGrid1, "user"), QStringList{"system"});
    onDialog<frmxtgl_czygl_edit>([](frmxtgl_czygl_edit* e) {
        EXPECT_EQ(e->windowTitle(), "操作员－新增");
        e->txtczy->setText("   ");
        e->cmdqd->click();
        e->txtczy->setText("SYSTEM");
        e->cmdqd->click();
        e->txtczy->setText("  zhang ");
        e->txtkl->setText(" pw1 ");
        e->txtxm->setText(" 张三 ");
        e->cmdqd->click();  // Yes: go on adding
        EXPECT_EQ(e->txtczy->text(), "");
        e->txtczy->setText("li");  // an empty password is a password too
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdqd->click();
        EXPECT_FALSE(e->isVisible());
    });
    list->cmdxz->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"操作员不能为空！", "操作员已存在，请重新输入！！", "添加成功，是否继续添加？",
                                            "添加成功，是否继续添加？"}));
    EXPECT_EQ(accountRows("SELECT \"user\", xm, qx FROM czyb ORDER BY id").mid(1),
              (QStringList{"zhang|张三|" + QString(48, '0'), "li||" + QString(48, '0')}));
    const QString zhang = accountRows("SELECT password FROM czyb WHERE \"user\" = 'zhang'").value(0);
    EXPECT_TRUE(Password::isHashed(zhang));
    EXPECT_TRUE(Mm_Verify("zhang", "pw1", zhang));
    EXPECT_TRUE(Mm_Verify("li", "", accountRows("SELECT password FROM czyb WHERE \"user\" = 'li'").value(0)));
    EXPECT_EQ(column(list->VSFlexGrid1, "user"), (QStringList{"system", "zhang", "li"}));
    EXPECT_EQ(column(list->VSFlexGrid1, "hh"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(list->VSFlexGrid1->Row(), 3);
}

// The list opens on 新增操作员, and Tab walks the buttons of the bottom row but 权限, 表格设置, the grid, then 权限.
TEST_F(AdminFormsTest, OperatorListTabOrder)
{
    auto* list = openList<frmxtgl_czygl>();
    ASSERT_TRUE(Screen::activate(list));
    EXPECT_EQ(QApplication::focusWidget(), list->cmdxz);
    EXPECT_EQ(TestSupport::tabWalk(list->cmdxz),
              (QStringList{"cmdxg", "cmdsc", "cmddc", "cmddy", "cmdtc", "cmdgrid", "VSFlexGrid1", "cmdqx"}));
}

TEST_F(AdminFormsTest, AnEmptyPasswordBoxKeepsTheStoredPassword)
{
    const qint64 id = addOperator("wang", Mm_Encode("old"), "王五");
    const QString before = storedPassword(id);
    auto* list = openList<frmxtgl_czygl>();
    list->VSFlexGrid1->Select(2, 0);
    onDialog<frmxtgl_czygl_edit>([](frmxtgl_czygl_edit* e) {
        EXPECT_EQ(e->windowTitle(), "操作员－修改");
        EXPECT_EQ(e->txtczy->text(), "wang");
        EXPECT_EQ(e->txtkl->text(), "");  // never the stored value
        e->txtczy->setText("WANG");       // the own name in other letters
        e->txtbz->setText("夜班");
        e->cmdqd->click();
    });
    list->cmdxg->click();
    EXPECT_EQ(MsgBox::lastText(), "修改成功！！");
    EXPECT_EQ(accountRows("SELECT \"user\", xm, bz FROM czyb WHERE id = ?", {id}), QStringList{"WANG|王五|夜班"});
    EXPECT_EQ(storedPassword(id), before);
    EXPECT_EQ(column(list->VSFlexGrid1, "user"), (QStringList{"system", "WANG"}));

    onDialog<frmxtgl_czygl_edit>([](frmxtgl_czygl_edit* e) {
        e->txtkl->setText("new");
        e->cmdqd->click();
    });
    list->cmdxg->click();
    EXPECT_TRUE(Mm_Verify("WANG", "new", storedPassword(id)));
    EXPECT_FALSE(Mm_Verify("WANG", "old", storedPassword(id)));
}

TEST_F(AdminFormsTest, TheAdministratorKeepsTheLoginNameAndCannotBeDeleted)
{
    const qint64 id = addOperator("zhao", "");
    auto* list = openList<frmxtgl_czygl>();
    onDialog<frmxtgl_czygl_edit>([](frmxtgl_czygl_edit* e) {
        EXPECT_FALSE(e->txtczy->isEnabled());
        e->txtxm->setText("管理员");
        e->cmdqd->click();
    });
    list->cmdxg->click();
    EXPECT_EQ(accountRows("SELECT \"user\", xm FROM czyb WHERE id = 1"), QStringList{"system|管理员"});

    MsgBox::clearLog();
    list->cmdsc->click();  // the administrator's row is current
    EXPECT_EQ(MsgBox::texts(), QStringList{"系统管理员不允许删除！"});
    // Not even when the grid no longer shows the name: the delete tests the stored row again.
    list->VSFlexGrid1->setTextMatrix(1, list->keyColumn("user"), "x");
    MsgBox::clearLog();
    list->cmdsc->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"确认要删除吗？", "系统管理员不允许删除！"}));
    EXPECT_EQ(column(list->VSFlexGrid1, "id"), (QStringList{"1", QString::number(id)}));

    list->VSFlexGrid1->Select(2, 0);
    MsgBox::pushAnswer(MsgBox::No);
    list->cmdsc->click();
    EXPECT_EQ(list->VSFlexGrid1->Rows(), 3);
    list->cmdsc->click();
    EXPECT_EQ(column(list->VSFlexGrid1, "id"), QStringList{"1"});
    EXPECT_EQ(accountRows("SELECT id FROM czyb"), QStringList{"1"});
}

TEST_F(AdminFormsTest, ADeleteTheDatabaseRefusesKeepsTheRow)
{
    const qint64 id = addOperator("qian", "");
    ASSERT_TRUE(TestSupport::failingTrigger(*m_account, "no_delete", "BEFORE DELETE", "czyb", "refused"));
    auto* list = openList<frmxtgl_czygl>();
    list->VSFlexGrid1->Select(2, 0);
    list->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "删除失败，请稍后重试！");
    EXPECT_EQ(column(list->VSFlexGrid1, "id"), (QStringList{"1", QString::number(id)}));
    EXPECT_EQ(accountRows("SELECT count(*) FROM czyb"), QStringList{"2"});
}

TEST_F(AdminFormsTest, NoPasswordReachesTheGridEvenWhenTheLayoutShowsIt)
{
    addOperator("sun", Mm_Encode("secret"));
    exec("UPDATE GridSet SET Vis = 1, Visible = 1, PrintSign = 1, ColWidth = 1500 "
         "WHERE FormName = 'frmxtgl_czygl' AND ColsSign = 'password'");
    auto* list = openList<frmxtgl_czygl>();
    const int c = list->keyColumn("password");
    ASSERT_GT(c, 0);
    EXPECT_TRUE(list->VSFlexGrid1->ColHidden(c));
    EXPECT_EQ(column(list->VSFlexGrid1, "password"), (QStringList{"", ""}));
}

// The list's print texts: head texts 1 to 5 their placeholders, head text 6 empty, the title as stored.
TEST_F(AdminFormsTest, OperatorListPrintTexts)
{
    lc::czyXm = QStringLiteral("王会计");
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    exec("UPDATE reportset SET obj_name = '操作员清单' WHERE frmname = 'frmxtgl_czygl' AND obj = 'PageHeader_bt'");
    auto* list = openList<frmxtgl_czygl>();
    onDialog<ReportPreview>([](ReportPreview* pv) { pv->reject(); });
    list->cmddy->click();
    Printers::clearTestPrinters();
    const struct {
        const char* obj;
        const char* text;
    } expected[] = {{"PageHeader_bt", "操作员清单"},         {"PageHeader_field1", "字段1"},
                    {"PageHeader_field5", "字段5"},          {"PageHeader_field6", ""},
                    {"PageFooter_field1", "制单人：王会计"}, {"PageFooter_field2", "经办人"},
                    {"PageFooter_field3", "收货单位(签字)"}};
    for (const auto& e : expected)
        EXPECT_EQ(rows("SELECT obj_name FROM reportset WHERE frmname = 'frmxtgl_czygl' AND obj = ?", {e.obj}),
                  QStringList{QString::fromUtf8(e.text)})
            << e.obj;
}

TEST_F(AdminFormsTest, RightsAreReadAndSavedAsFortyEightPositions)
{
    QString stored = "1111111";  // short, and position 7 belongs to no box
    const qint64 id = addOperator("zhou", "");
    ASSERT_TRUE(m_account->exec("UPDATE czyb SET qx = ? WHERE id = ?", {stored, id}));
    auto* list = openList<frmxtgl_czygl>();
    list->VSFlexGrid1->Select(2, 0);
    onDialog<frmxtgl_czygl_qx>([](frmxtgl_czygl_qx* d) {
        EXPECT_EQ(d->SSTab1->currentIndex(), 0);
        for (const char* name : {"chkck_gys", "chkxg_gys", "chkck_kh", "chkxg_kh", "chkck_sp", "chkxg_sp"})
            EXPECT_TRUE(d->box(name)->isChecked()) << name;
        EXPECT_FALSE(d->box("chkck_ck")->isChecked());
        EXPECT_FALSE(d->box("Check21")->isEnabled());
        d->box("chkxg_sp")->setChecked(false);
        d->box("chkxg_cg")->setChecked(true);  // an edit box without its view box is stored as ticked
        d->box("chkkcmx")->setChecked(true);
        d->cmdbc->click();
        EXPECT_FALSE(d->isVisible());
    });
    list->cmdqx->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"保存成功,重启有效！"});
    QString expected(48, '0');
    for (int p : {1, 2, 3, 4, 5, 22, 48}) expected[p - 1] = '1';
    EXPECT_EQ(accountRows("SELECT qx FROM czyb WHERE id = ?", {id}), QStringList{expected});

    // A refused update is no success.
    ASSERT_TRUE(TestSupport::failingTrigger(*m_account, "no_update", "BEFORE UPDATE", "czyb", "refused"));
    MsgBox::clearLog();
    onDialog<frmxtgl_czygl_qx>([](frmxtgl_czygl_qx* d) {
        d->box("chkck_ck")->setChecked(true);
        d->cmdbc->click();
        EXPECT_TRUE(d->isVisible());
    });
    list->cmdqx->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"保存失败，权限未作修改！"});
    EXPECT_EQ(accountRows("SELECT qx FROM czyb WHERE id = ?", {id}), QStringList{expected});
}

// Two administrators with one operator's rights open at once: each save writes the boxes its administrator changed,
// so that the other's stay; saved unchanged, it writes nothing, not even where the database refuses every change.
TEST_F(AdminFormsTest, TwoAdministratorsKeepEachOthersRights)
{
    const qint64 id = addOperator("zhou", "");
    ASSERT_TRUE(m_account->exec("UPDATE czyb SET qx = ? WHERE id = ?", {"11" + QString(46, '0'), id}));
    {
        frmxtgl_czygl_qx later;  // opened first, saved last
        frmxtgl_czygl_qx earlier;
        later.czyid = earlier.czyid = id;
        ASSERT_TRUE(later.load());
        ASSERT_TRUE(earlier.load());
        earlier.box("chkxg_gys")->setChecked(false);
        earlier.box("chkck_ck")->setChecked(true);
        earlier.cmdbc->click();
        later.box("chkkcmx")->setChecked(true);
        later.cmdbc->click();
    }
    EXPECT_EQ(MsgBox::texts(), (QStringList{"保存成功,重启有效！", "保存成功,重启有效！"}));
    QString expected(48, '0');
    for (int p : {1, 9, 48}) expected[p - 1] = '1';
    EXPECT_EQ(accountRows("SELECT qx FROM czyb WHERE id = ?", {id}), QStringList{expected});

    frmxtgl_czygl_qx unchanged;
    unchanged.czyid = id;
    ASSERT_TRUE(unchanged.load());
    expected[2] = '1';
    ASSERT_TRUE(m_account->exec("UPDATE czyb SET qx = ? WHERE id = ?", {expected, id}));
    ASSERT_TRUE(TestSupport::failingTrigger(*m_account, "no_update", "BEFORE UPDATE", "czyb", "refused"));
    MsgBox::clearLog();
    unchanged.cmdbc->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"保存成功,重启有效！"});
    EXPECT_EQ(accountRows("SELECT qx FROM czyb WHERE id = ?", {id}), QStringList{expected});
}

TEST_F(AdminFormsTest, PasswordChangeChecksTheOldPasswordAndReplacesALegacyValue)
{
    const QString legacy = Mm_Xor("zheng" + QString("old"), Password::xorKey1(), Password::xorKey2());
    const qint64 id = addOperator("zheng", legacy);
    lc::czyid = int(id);
    lc::czyUser = "zheng";
    frmxtgl_mmxg d;
    d.show();
    EXPECT_EQ(d.txtyhm->text(), "zheng");
    EXPECT_FALSE(d.txtyhm->isEnabled());
    const struct {
        const char* old;
        const char* fresh;
        const char* again;
        const char* message;
    } refused[] = {{"old", "New", "new", "请保证两次新密码一致!"},
                   {"old", "new", "new ", "请保证两次新密码一致!"},
                   {"wrong", "new", "new", "原密码不正确！"}};
    for (const auto& r : refused) {
        MsgBox::clearLog();
        d.txtymm->setText(r.old);
        d.txtxmm->setText(r.fresh);
        d.txtxmmcf->setText(r.again);
        d.cmdxg->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{r.message});
        EXPECT_EQ(storedPassword(id), legacy);
    }
    MsgBox::clearLog();
    d.txtymm->setText(" old ");
    d.txtxmm->setText(" new ");
    d.txtxmmcf->setText(" new ");
    d.cmdxg->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"密码修改成功！"});
    EXPECT_FALSE(d.isVisible());
    const QString now = storedPassword(id);
    EXPECT_TRUE(Password::isHashed(now));
    EXPECT_TRUE(Mm_Verify("zheng", "new", now));
    EXPECT_FALSE(Mm_Verify("zheng", "old", now));
    lc::czyid = 1;
    lc::czyUser = "system";
}

TEST_F(AdminFormsTest, PasswordBoxesRingWithTheArrowKeys)
{
    frmxtgl_mmxg d;
    d.show();
    d.activateWindow();
    QCoreApplication::processEvents();
    d.txtymm->setFocus();
    QTest::keyClick(d.txtymm, Qt::Key_Up);
    EXPECT_TRUE(d.txtxmmcf->hasFocus());
    QTest::keyClick(d.txtxmmcf, Qt::Key_Down);
    EXPECT_TRUE(d.txtymm->hasFocus());
    d.txtxmm->setFocus();
    d.txtxmm->setText("ab  ");
    d.txtxmm->setCursorPosition(4);  // after the blanks: not the end of the trimmed text
    QTest::keyClick(d.txtxmm, Qt::Key_Right);
    EXPECT_TRUE(d.txtxmm->hasFocus());
    d.txtxmm->setCursorPosition(2);
    QTest::keyClick(d.txtxmm, Qt::Key_Right);
    EXPECT_TRUE(d.txtxmmcf->hasFocus());
}

TEST_F(AdminFormsTest, TheLoginAcceptsWhatTheEditorStored)
{
    auto* list = openList<frmxtgl_czygl>();
    onDialog<frmxtgl_czygl_edit>([](frmxtgl_czygl_edit* e) {
        e->txtczy->setText("feng");
        e->txtkl->setText("k1");
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdqd->click();
    });
    list->cmdxz->click();
    list->VSFlexGrid1->Select(2, 0);
    onDialog<frmxtgl_czygl_edit>([](frmxtgl_czygl_edit* e) {
        e->txtbz->setText("changed, password box left empty");
        e->cmdqd->click();
    });
    list->cmdxg->click();
    FormRegistry::closeAll();

    for (const auto& [password, accepted] : {std::pair{"x", false}, std::pair{"k1", true}}) {
        SCOPED_TRACE(password);
        auto* f = new frmload;
        f->show();
        f->cboyhm->setCurrentIndex(f->cboyhm->findText("feng"));
        f->txtmm->setText(password);
        f->cmdqd->click();
        EXPECT_EQ(FormRegistry::find(typeid(MDIfrmmain)) != nullptr, accepted);
        if (!accepted) delete f;
    }
    EXPECT_EQ(lc::czyUser, "feng");
    EXPECT_EQ(lc::czyQx, QString(48, '0'));
}
