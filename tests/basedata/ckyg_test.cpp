// Warehouses and employees: the editors with their codes, checks and default flag, and the deletes with their
// usage tests.
#include <QCheckBox>
#include <QTest>

#include "core/context.h"
#include "listfixture.h"

namespace {
// The proposed code of a new warehouse or employee, with the codes already stored.
struct CodeCase {
    const char* table;
    const char* column;
    QStringList stored;
    const char* proposed;
};
}  // namespace

TEST_F(ListTest, NewRecordsGetTheFirstFreeCode)
{
    const CodeCase cases[] = {
        {"ckglb", "ckbh", {}, "CK0001"},
        {"ckglb", "ckbh", {"CK0001", "CK0002", "CK0004", "A-01"}, "CK0003"},
        {"ygxxb", "ygbh", {"YG00001", "YG00003"}, "YG00002"},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.proposed);
        exec(QStringLiteral("DELETE FROM %1").arg(c.table));
        for (const QString& code : c.stored)
            exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(c.table, c.column), {code});
        std::unique_ptr<CodedEditor> e;
        if (QString(c.table) == "ckglb")
            e.reset(new frmjbxx_ckgl_edit);
        else
            e.reset(new frmjbxx_yggl_edit);
        e->Editbz = "Add";
        e->show();
        EXPECT_EQ(e->findChild<QLineEdit*>(QString("txt") + c.column)->text(), c.proposed);
    }
}

TEST_F(ListTest, WarehousesAreAddedOneAfterAnotherWithTheDefaultMoving)
{
    exec("INSERT INTO ckglb (ckbh, ckmc, sfmr) VALUES ('CK0001', '总仓', 1)");
    auto* ck = openList<frmjbxx_ckgl>();
    onDialog<frmjbxx_ckgl_edit>([](frmjbxx_ckgl_edit* e) {
        EXPECT_EQ(e->windowTitle(), "仓库－新增");
        EXPECT_EQ(e->focusWidget(), e->txtckmc);
        e->txtckmc->setText(" 北京仓库 ");
        EXPECT_EQ(e->txtpysz->text(), " BJCK ");  // the name fills the initials; both are stored trimmed
        e->chkmrck->setChecked(true);
        e->cmdqd->click();  // Yes: go on adding
        EXPECT_EQ(e->txtckbh->text(), "CK0003");
        EXPECT_EQ(e->txtckmc->text(), "");
        EXPECT_TRUE(e->chkmrck->isChecked());
        e->txtckmc->setText("上海仓库");
        e->txtpysz->setText("SH");  // typed after the name: kept
        e->txtbz->setText("  备用 ");
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdqd->click();
        EXPECT_FALSE(e->isVisible());
    });
    ck->cmdxz->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"添加成功，是否继续添加？", "添加成功，是否继续添加？"}));
    EXPECT_EQ(rows("SELECT ckbh, ckmc, pysz, bz, sfmr FROM ckglb ORDER BY id"),
              (QStringList{"CK0001|总仓|<null>|<null>|0", "CK0002|北京仓库|BJCK||0", "CK0003|上海仓库|SH|备用|1"}));
    EXPECT_EQ(column(ck->VSFlexGrid1, "mrck"), (QStringList{"", "", "是"}));
    EXPECT_EQ(ck->VSFlexGrid1->Row(), 3);
}

TEST_F(ListTest, EditingKeepsTheDefaultUnlessAnotherIsTicked)
{
    exec("INSERT INTO ygxxb (ygbh, ygmc, pysz, sfmr) VALUES ('YG00001', '张三', NULL, 1), ('YG00002', '李四', '', 0)");
    auto* yg = openList<frmjbxx_yggl>();
    onDialog<frmjbxx_yggl_edit>([](frmjbxx_yggl_edit* e) {
        EXPECT_EQ(e->windowTitle(), "员工－修改");
        EXPECT_EQ(e->ygid, 1);
        EXPECT_EQ(e->txtpysz->text(), "ZS");  // Null initials: computed from the name
        EXPECT_TRUE(e->chkmryg->isChecked());
        e->chkmryg->setChecked(false);
        e->cmdqd->click();  // unchanged code and name pass their own row
    });
    yg->cmdxg->click();
    EXPECT_EQ(MsgBox::lastText(), "修改成功！");
    EXPECT_EQ(rows("SELECT sfmr FROM ygxxb ORDER BY id"), (QStringList{"1", "0"}));

    yg->VSFlexGrid1->Select(2, 0);
    onDialog<frmjbxx_yggl_edit>([](frmjbxx_yggl_edit* e) {
        EXPECT_EQ(e->txtpysz->text(), "");  // empty stored initials stay empty
        e->txtygbh->setText("A-01");
        e->chkmryg->setChecked(true);
        e->cmdqd->click();
    });
    yg->cmdxg->click();
    EXPECT_EQ(rows("SELECT ygbh, sfmr FROM ygxxb ORDER BY id"), (QStringList{"YG00001|0", "A-01|1"}));
    EXPECT_EQ(column(yg->VSFlexGrid1, "ygbh"), (QStringList{"YG00001", "A-01"}));
    EXPECT_EQ(yg->VSFlexGrid1->Row(), 1);  // refilled: the first row is current
}

// Another workstation makes another warehouse the default while the editor is open: the save, its box left ticked as
// loaded, leaves the default where that workstation put it.
TEST_F(ListTest, ADefaultMovedMeanwhileStaysWhereTheEditorLeftItsBox)
{
    exec("INSERT INTO ckglb (ckbh, ckmc, sfmr) VALUES ('CK0001', '北仓', 1), ('CK0002', '南仓', 0)");
    auto* ck = openList<frmjbxx_ckgl>();
    onDialog<frmjbxx_ckgl_edit>([this](frmjbxx_ckgl_edit* e) {
        EXPECT_TRUE(e->chkmrck->isChecked());
        // As the other's editor saves 南仓 ticked.
        exec("UPDATE ckglb SET sfmr = 0");
        exec("UPDATE ckglb SET sfmr = 1, ver = ver + 1 WHERE ckbh = 'CK0002'");
        e->txtbz->setText("改");
        e->cmdqd->click();
    });
    ck->cmdxg->click();
    EXPECT_EQ(MsgBox::lastText(), "修改成功！");
    EXPECT_EQ(rows("SELECT ckbh, bz, sfmr FROM ckglb ORDER BY id"), (QStringList{"CK0001|改|0", "CK0002|<null>|1"}));
}

TEST_F(ListTest, SaveChecksRunInOrderAndStopAtTheFirst)
{
    exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', 'Main'), ('CK0002', '南仓')");
    struct Case {
        const char* code;
        const char* name;
        const char* message;
        const char* focus;
    } const cases[] = {
        {"  ", "", "仓库编号不允许为空！", "txtckbh"},
        {"CK0009", "   ", "仓库名称不允许为空！", "txtckmc"},
        {"ck0001", "南仓", "仓库编号已存在，请重新输入！", "txtckbh"},
        {"CK0009", " MAIN ", "仓库名称已存在，请重新输入！", "txtckmc"},
    };
    frmjbxx_ckgl_edit e;
    e.Editbz = "Add";
    e.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        MsgBox::clearLog();
        e.chkmrck->setChecked(true);
        e.txtckbh->setText(c.code);
        e.txtckmc->setText(c.name);
        e.txtpysz->setFocus();
        e.cmdqd_Click();
        EXPECT_EQ(MsgBox::texts(), QStringList{c.message});
        EXPECT_EQ(e.focusWidget()->objectName(), c.focus);
    }
    EXPECT_EQ(rows("SELECT count(*), sum(sfmr) FROM ckglb"), QStringList{"2|0"});
}

TEST_F(ListTest, EditorOfAVanishedRecord)
{
    const qint64 id = insert("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '北仓')");
    auto* ck = openList<frmjbxx_ckgl>();
    onDialog<frmjbxx_ckgl_edit>([this, id](frmjbxx_ckgl_edit* e) {
        exec("DELETE FROM ckglb WHERE id = ?", {id});  // another workstation
        e->cmdqd->click();
        EXPECT_TRUE(e->isVisible());
    });
    ck->cmdxg->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"该仓库已被其他用户删除！"});

    MsgBox::clearLog();
    onDialog<frmjbxx_ckgl_edit>([](frmjbxx_ckgl_edit* e) {
        EXPECT_EQ(e->txtckbh->text(), "");
        e->cmdqd->click();
    });
    ck->cmdxg->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{"该仓库已被网络上其他用户删除！", "仓库编号不允许为空！"}));
}

// Saved on another workstation while the dialog was open: refused, the other's change kept; opened again, it saves.
TEST_F(ListTest, EditorOfARecordChangedMeanwhile)
{
    const qint64 id = insert("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '北仓')");
    auto* ck = openList<frmjbxx_ckgl>();
    onDialog<frmjbxx_ckgl_edit>([this, id](frmjbxx_ckgl_edit* e) {
        exec("UPDATE ckglb SET ckmc = '北仓库', ver = ver + 1 WHERE id = ?", {id});  // another workstation's save
        e->txtckmc->setText("一号仓");
        e->cmdqd->click();
        EXPECT_TRUE(e->isVisible());
    });
    ck->cmdxg->click();
    EXPECT_EQ(MsgBox::texts(), QStringList{"该仓库已被网络上其他用户修改！"});
    EXPECT_EQ(rows("SELECT ckmc FROM ckglb WHERE id = ?", {id}), QStringList{"北仓库"});

    onDialog<frmjbxx_ckgl_edit>([](frmjbxx_ckgl_edit* e) {
        e->txtckmc->setText("一号仓");
        e->cmdqd->click();
    });
    ck->cmdxg->click();
    EXPECT_EQ(rows("SELECT ckmc FROM ckglb WHERE id = ?", {id}), QStringList{"一号仓"});
}

TEST_F(ListTest, QuickAddFromADocumentTouchesNoList)
{
    auto* yg = openList<frmjbxx_yggl>();
    frmjbxx_yggl_edit e;
    Modal::push([](QDialog* d) {
        auto* e = static_cast<frmjbxx_yggl_edit*>(d);
        EXPECT_EQ(e->windowTitle(), "员工_编辑");
        e->txtygmc->setText("王五");
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdqd->click();
    });
    BaseEditor::runNewAdd(e);
    EXPECT_EQ(rows("SELECT ygbh, ygmc, pysz FROM ygxxb"), QStringList{"YG00001|王五|WW"});
    EXPECT_EQ(yg->VSFlexGrid1->Rows(), 1);
}

TEST_F(ListTest, LabelsFollowTheListCaptions)
{
    exec("UPDATE GridSet SET ColName = '姓名' WHERE FormName = 'frmjbxx_yggl' AND ColsSign = 'ygmc'");
    exec("UPDATE GridSet SET ColName = NULL WHERE FormName = 'frmjbxx_yggl' AND ColsSign = 'ygbh'");
    frmjbxx_yggl_edit e;
    e.Editbz = "Add";
    e.show();
    EXPECT_EQ(e.findChild<QLabel*>("lblygmc")->text(), "姓名：");
    EXPECT_EQ(e.findChild<QLabel*>("lblygbh")->text(), "员工编号：");
}

TEST_F(ListTest, ArrowKeysMoveBetweenTheBoxes)
{
    frmjbxx_ckgl_edit e;
    e.Editbz = "Add";
    e.show();
    e.activateWindow();
    QApplication::setActiveWindow(&e);
    EXPECT_EQ(e.focusWidget(), e.txtckmc);
    QTest::keyClick(e.txtckmc, Qt::Key_Right);  // an empty name: straight on to the initials
    EXPECT_EQ(e.focusWidget(), e.txtpysz);
    QTest::keyClick(e.txtpysz, Qt::Key_Down);
    EXPECT_EQ(e.focusWidget(), e.txtbz);
    e.txtbz->setText("abc");
    e.txtbz->setCursorPosition(1);
    QTest::keyClick(e.txtbz, Qt::Key_Left);  // the remark box: the caret moves
    EXPECT_EQ(e.focusWidget(), e.txtbz);
    EXPECT_EQ(e.txtbz->cursorPosition(), 0);
    QTest::keyClick(e.txtbz, Qt::Key_Down);
    EXPECT_EQ(e.focusWidget(), e.txtckbh);
    e.txtckmc->setText("北京 ");
    QTest::keyClick(e.txtckbh, Qt::Key_Down);
    e.txtckmc->setCursorPosition(1);
    QTest::keyClick(e.txtckmc, Qt::Key_Right);  // inside the name: the caret moves
    EXPECT_EQ(e.focusWidget(), e.txtckmc);
    QTest::keyClick(e.txtckmc, Qt::Key_Right);  // at the end of the trimmed text
    EXPECT_EQ(e.focusWidget(), e.txtpysz);

    // Enter moves on from a box; on the check box it saves nothing, on a button it presses it.
    e.txtckbh->setFocus();
    QTest::keyClick(e.txtckbh, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(e.focusWidget(), e.chkmrck);
    QTest::keyClick(e.chkmrck, Qt::Key_Return);
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    QTest::keyClick(e.cmdqd, Qt::Key_Return);
    EXPECT_EQ(MsgBox::texts(), QStringList{"添加成功，是否继续添加？"});
}

namespace {
struct Use {
    const char* sql;  // one row naming warehouse (or employee) 1
    const char* message;
};
}  // namespace

TEST_F(ListTest, WarehouseDeleteIsRefusedWhileAnythingNamesIt)
{
    const Use uses[] = {
        {"INSERT INTO cgb (djh, ckid) VALUES ('D1', 1)", "采购信息中含有该仓库记录，无法删除！"},
        {"INSERT INTO xsb (djh, ckid) VALUES ('D1', 1)", "销售信息中含有该仓库记录，无法删除！"},
        {"INSERT INTO jrjcb (djh, ckid) VALUES ('D1', 1)", "借货信息中含有该仓库记录，无法删除！"},
        {"INSERT INTO czb (djh, ckid) VALUES ('D1', 1)", "拆装信息中含有该仓库记录，无法删除！"},
        {"INSERT INTO bsbyb (djh, ckid) VALUES ('D1', 1)", "报损报溢信息中含有该仓库记录，无法删除！"},
        {"INSERT INTO ckdbb (djh, fhckid, shckid) VALUES ('D1', 1, 2)", "调拨信息中含有该仓库记录，无法删除！"},
        {"INSERT INTO ckdbb (djh, fhckid, shckid) VALUES ('D1', 2, 1)", "调拨信息中含有该仓库记录，无法删除！"},
        {"INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (1, 1, -1)", "该仓库中含有商品，无法删除！"},
        {"INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (1, 1, 0.5)", "该仓库中含有商品，无法删除！"},
        {"INSERT INTO qckcb (ckid, spid, qcsl) VALUES (1, 1, 0)", "期初信息中含有该仓库记录，无法删除！"},
        {"INSERT INTO qtcrkb (djh, ckid) VALUES ('D1', 1)", "其它出入库信息中含有该仓库记录，无法删除！"},
    };
    exec("INSERT INTO ckglb (id, ckbh, ckmc) VALUES (1, 'CK0001', '北仓'), (2, 'CK0002', '南仓')");
    auto* ck = openList<frmjbxx_ckgl>();
    for (const Use& u : uses) {
        SCOPED_TRACE(u.sql);
        exec(u.sql);
        ck->VSFlexGrid1->Select(1, 0);
        MsgBox::clearLog();
        ck->cmdsc->click();
        EXPECT_EQ(MsgBox::texts(), (QStringList{"确认删除该仓库吗？", u.message}));
        EXPECT_EQ(ck->VSFlexGrid1->Rows(), 3);
        for (const char* t : {"cgb", "xsb", "jrjcb", "czb", "bsbyb", "ckdbb", "ckglb_mx", "qckcb", "qtcrkb"})
            exec(QStringLiteral("DELETE FROM %1").arg(t));
    }
    // The first test that finds a row decides.
    exec("INSERT INTO xsb (djh, ckid) VALUES ('D1', 1)");
    exec("INSERT INTO cgb (djh, ckid) VALUES ('D1', 1)");
    MsgBox::clearLog();
    ck->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "采购信息中含有该仓库记录，无法删除！");
}

TEST_F(ListTest, WarehouseGoesWithItsEmptyStockRows)
{
    exec(
        "INSERT INTO ckglb (id, ckbh, ckmc, sfmr) VALUES (1, 'CK0001', '北仓', 1), (2, 'CK0002', '南仓', 0), "
        "(3, 'CK0003', '西仓', 0)");
    exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (2, 1, 0), (2, 2, 1e-17), (3, 1, 4)");
    auto* ck = openList<frmjbxx_ckgl>();
    ck->VSFlexGrid1->Select(2, 0);
    MsgBox::pushAnswer(MsgBox::No);
    ck->cmdsc->click();
    EXPECT_EQ(rows("SELECT count(*) FROM ckglb"), QStringList{"3"});

    ck->cmdsc->click();  // a residue of 1e-17 is no stock
    EXPECT_EQ(rows("SELECT id, sfmr FROM ckglb ORDER BY id"), (QStringList{"1|1", "3|0"}));
    EXPECT_EQ(rows("SELECT ckid FROM ckglb_mx"), QStringList{"3"});
    EXPECT_EQ(column(ck->VSFlexGrid1, "ckbh"), (QStringList{"CK0001", "CK0003"}));
    EXPECT_EQ(column(ck->VSFlexGrid1, "hh"), (QStringList{"1", "2"}));

    ck->VSFlexGrid1->Select(1, 0);
    ck->cmdsc->click();  // the default warehouse: no other row becomes the default
    EXPECT_EQ(rows("SELECT id, sfmr FROM ckglb"), QStringList{"3|0"});
}

// The two deletes of a warehouse commit together or not at all; a failure is not shown as done.
TEST_F(ListTest, WarehouseDeleteRollsBackAsAWhole)
{
    exec("INSERT INTO ckglb (id, ckbh, ckmc) VALUES (1, 'CK0001', '北仓')");
    exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (1, 1, 0)");
    ASSERT_TRUE(TestSupport::failingTrigger(*mainDb(), "no_stock_delete", "BEFORE DELETE", "ckglb_mx", "locked"));
    auto* ck = openList<frmjbxx_ckgl>();
    ck->cmdsc->click();
    EXPECT_EQ(MsgBox::lastText(), "删除失败，请稍后重试！");
    EXPECT_EQ(rows("SELECT count(*) FROM ckglb"), QStringList{"1"});
    EXPECT_EQ(ck->VSFlexGrid1->Rows(), 2);
}

TEST_F(ListTest, EmployeeDeleteTestsEveryDocumentAndAsksTwice)
{
    const char* tables[] = {"cgb", "xsb",   "dhb",   "fkb",   "skb",  "jrjcb",
                            "czb", "bsbyb", "ckdbb", "qtszb", "cqkb", "qtcrkb"};
    const char* what[] = {"采购", "销售",     "定货", "付款",     "收款",   "借货",
                          "拆装", "报损报溢", "调拨", "其他收支", "存取款", "其它出入库"};
    exec("INSERT INTO ygxxb (id, ygbh, ygmc) VALUES (1, 'YG00001', '张三')");
    auto* yg = openList<frmjbxx_yggl>();
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(tables[i]);
        exec(QStringLiteral("INSERT INTO %1 (djh, jbrid) VALUES ('D1', 1)").arg(tables[i]));
        MsgBox::clearLog();
        yg->cmdsc->click();
        EXPECT_EQ(MsgBox::lastText(), QString(what[i]) + "信息中含有该员工记录，无法删除！");
        exec(QStringLiteral("DELETE FROM %1").arg(tables[i]));
    }
    MsgBox::clearLog();
    MsgBox::pushAnswer(MsgBox::Yes);
    MsgBox::pushAnswer(MsgBox::Cancel);
    yg->cmdsc->click();
    ASSERT_EQ(MsgBox::log().size(), 2);
    EXPECT_EQ(MsgBox::log()[1].text, "确实要删除你选中的记录吗");
    EXPECT_EQ(MsgBox::log()[1].title, "确认");
    EXPECT_EQ(MsgBox::log()[1].buttons, MsgBox::OKCancel);
    EXPECT_EQ(rows("SELECT count(*) FROM ygxxb"), QStringList{"1"});
    yg->cmdsc->click();
    EXPECT_EQ(rows("SELECT count(*) FROM ygxxb"), QStringList{"0"});
    EXPECT_EQ(yg->VSFlexGrid1->Rows(), 1);
}

// Codes that differ only at their end read whole in the list, as it opens and after a warehouse added through the
// editor; names are cut as the layout cuts them.
TEST_F(ListTest, CodesReadWhole)
{
    const QString name = QStringLiteral("华东区第一配送中心成品仓库");
    exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('HD-PSZX-CK-0001', ?)", {name});
    auto* ck = openList<frmjbxx_ckgl>();
    FlexGrid* g = ck->VSFlexGrid1;
    const auto cut = [g](const QString& key) {
        QCoreApplication::processEvents();  // what the user sees once the events of a change are through
        return TestSupport::cutTexts(g, key);
    };
    ASSERT_GT(g->fontMetrics().horizontalAdvance("HD-PSZX-CK-0001"), px(1500) - 6);
    EXPECT_EQ(cut("ckbh"), QStringList());
    EXPECT_GT(g->ColWidth(g->ColIndex("ckbh")), 1500);
    EXPECT_EQ(g->ColWidth(g->ColIndex("ckmc")), 2200);
    EXPECT_FALSE(cut("ckmc").isEmpty());
    EXPECT_TRUE(g->ColHidden(g->ColIndex("id")));
    onDialog<frmjbxx_ckgl_edit>([&](frmjbxx_ckgl_edit* e) {
        e->txtckbh->setText("HD-PSZX-CK-0001-WWW");
        e->txtckmc->setText(name + "二部");
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdqd->click();
    });
    ck->cmdxz->click();
    EXPECT_EQ(column(g, "ckbh"), (QStringList{"HD-PSZX-CK-0001", "HD-PSZX-CK-0001-WWW"}));
    EXPECT_EQ(cut("ckbh"), QStringList());
}
