// Category trees: key rules, the add/rename dialog, the tree editor's delete and the drag-and-drop move, the
// pick dialog; through the real windows, checked against the stored rows.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "basedata/categorydata.h"
#include "basedata/categorydialog.h"
#include "basedata/categoryeditor.h"
#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "basedata/frmxz_lb.h"
#include "catfixture.h"
#include "common/rights.h"
#include "core/context.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "support/othersession.h"

#include <thread>

namespace {
const CategoryKind& kGoods = CategoryKind::goods();

class CategoryTest : public BasedataTest {
protected:
    // Opens the goods tree editor and runs `script` on it.
    void editor(const std::function<void(CategoryEditor*)>& script)
    {
        Modal::push([script](QDialog* d) { script(static_cast<CategoryEditor*>(d)); });
        Category_Edit(kGoods, nullptr);
    }
    static void select(CategoryEditor* e, const QString& key)
    {
        QTreeWidgetItem* n = e->TreeView1->node(key);
        ASSERT_TRUE(n) << key.toStdString();
        e->TreeView1->ensureVisible(n);
        e->TreeView1->select(n);
    }
    // Drags the node `from` onto the node `to` (or onto empty space when `to` is empty) with the mouse.
    static void drag(CategoryEditor* e, const QString& from, const QString& to)
    {
        CategoryTree* t = e->TreeView1;
        t->ensureVisible(t->node(from));
        if (!to.isEmpty()) t->ensureVisible(t->node(to));
        QCoreApplication::processEvents();
        const QPoint a = t->visualItemRect(t->node(from)).center();
        const QPoint b =
            to.isEmpty() ? QPoint(5, t->viewport()->height() - 3) : t->visualItemRect(t->node(to)).center();
        mouse(t->viewport(), QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
        mouse(t->viewport(), QEvent::MouseMove, a + QPoint(0, 2), Qt::NoButton, Qt::LeftButton);
        mouse(t->viewport(), QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
        mouse(t->viewport(), QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
    }
    static void mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held)
    {
        QMouseEvent ev(type, QPointF(p), w->mapToGlobal(QPointF(p)), b, held, Qt::NoModifier);
        QApplication::sendEvent(w, &ev);
    }
    // The category dialog that the next button opens: fills name and prefix (when given) and confirms.
    static void answerDialog(const QString& name, const QString& prefix = QString(), bool confirm = true,
                             std::function<void(CategoryDialog*)> check = {})
    {
        Modal::push([=](QDialog* d) {
            auto* c = static_cast<CategoryDialog*>(d);
            if (check) check(c);
            if (!name.isNull()) c->txtlbmc->setText(name);
            if (!prefix.isNull()) c->txtbhqz->setText(prefix);
            if (confirm) c->cmdqd->click();
        });
    }
    QString keys() { return column("SELECT nkey || ' ' || ntext FROM spxxb_lb ORDER BY nkey").join(", "); }
};
}  // namespace

TEST_F(CategoryTest, NewKeysTakeTheLowestFreeChildNumber)
{
    category("key0001", "甲");
    category("key0003", "丙");
    const struct {
        QString parent;
        QSet<QString> tree;
        Category::KeyOutcome outcome;
        QString key;
    } cases[] = {
        {"key", {}, Category::KeyOutcome::Ok, "key0002"},  // the table counts as well as the tree
        {"key", {"key0002"}, Category::KeyOutcome::Ok, "key0004"},
        {"key0003", {}, Category::KeyOutcome::Ok, "key00030001"},
        {QString("key") + QString(20, '1'), {}, Category::KeyOutcome::Ok, QString("key") + QString(20, '1') + "0001"},
        {QString("key") + QString(24, '1'), {}, Category::KeyOutcome::TooDeep, ""},
    };
    for (const auto& c : cases) {
        QString key;
        EXPECT_EQ(Category::newChildKey(kGoods, c.parent, c.tree, &key), c.outcome) << c.parent.toStdString();
        if (c.outcome == Category::KeyOutcome::Ok) {
            EXPECT_EQ(key, c.key);
        }
    }
    QSet<QString> all;
    for (int n = 1; n <= 9999; ++n) all.insert(Category::childKey("key0001", n));
    QString key;
    EXPECT_EQ(Category::newChildKey(kGoods, "key0001", all, &key), Category::KeyOutcome::Full);
}

TEST_F(CategoryTest, PrefixProposalAddsStarsWhileTaken)
{
    EXPECT_EQ(Category::proposePrefix(kGoods, " 电脑 "), "DN");
    EXPECT_EQ(Category::proposePrefix(kGoods, "A4纸"), "A4Z");
    category("key0001", "电脑一", "DN");
    category("key0002", "电脑二", "DN*");
    EXPECT_EQ(Category::proposePrefix(kGoods, "电脑"), "DN**");
    // The partner kinds see only their own rows.
    category("key0002", "电脑", "DN", false, 1);
    EXPECT_EQ(Category::proposePrefix(CategoryKind::customers(), "电脑"), "DN");
    EXPECT_EQ(Category::proposePrefix(CategoryKind::suppliers(), "电脑"), "DN*");
}

TEST_F(CategoryTest, TreeShowsRowsUnderTheirParentsWithTheLastOneInView)
{
    category("key0001", "文具", "WJ", false);
    category("key00010001", "笔", "B", false);
    category("key00030001", "孤儿", "GE");  // its parent key0003 has no row
    category("key0002", "电器", "DQ", true);
    category("key00020001", "电视", "DS");
    category("key0002", "客户类", "KHL", false, 2);
    editor([](CategoryEditor* e) {
        EXPECT_EQ(e->windowTitle(), "类别编辑");
        EXPECT_EQ(treeText(e->TreeView1),
                  "货品类别 key\n"
                  "  文具 key0001\n"
                  "    笔 key00010001\n"
                  "  电器 key0002\n"
                  "    电视 key00020001");
        EXPECT_EQ(e->TreeView1->selectedKey(), "key");
        EXPECT_FALSE(e->TreeView1->node("key0001")->isExpanded());
        EXPECT_TRUE(e->TreeView1->node("key0002")->isExpanded());
    });
}

TEST_F(CategoryTest, AddingStoresTheRowUnderTheSelectedNode)
{
    category("key0001", "文具", "WJ");
    category("key0003", "食品", "SP");
    editor([this](CategoryEditor* e) {
        answerDialog("  电脑 ", QString(), true, [](CategoryDialog* d) {
            EXPECT_EQ(d->windowTitle(), "货品类别－新增");
            EXPECT_EQ(d->txtflbmc->text(), "货品类别");
            EXPECT_FALSE(d->txtflbmc->isEnabled());
        });
        e->cmdxzlb->click();
        EXPECT_EQ(Modal::log().last().objectName, "frmjbxx_spgl_editlb");
        EXPECT_EQ(e->TreeView1->node("key0002")->text(0), "电脑");
        EXPECT_EQ(e->TreeView1->selectedKey(), "key");
        select(e, "key0003");
        answerDialog("饼干", "BG");
        e->cmdxzlb->click();
        EXPECT_TRUE(e->TreeView1->node("key00030001"));
        EXPECT_EQ(e->TreeView1->selectedKey(), "key0003");
    });
    EXPECT_EQ(keys(), "key0001 文具, key0002 电脑, key0003 食品, key00030001 饼干");
    EXPECT_EQ(str("SELECT pysz FROM spxxb_lb WHERE nkey = 'key0002'"), "DN");
    EXPECT_TRUE(MsgBox::texts().isEmpty());
}

TEST_F(CategoryTest, AddingIsRefusedWithTheReasonAndStoresNothing)
{
    category("key0001", "文具", "WJ");
    category("key0002", "饮料", "YL");
    goods("key0002", "YL000001", "可乐");
    editor([this](CategoryEditor* e) {
        select(e, "key0002");
        e->cmdxzlb->click();  // holds goods: no dialog
        EXPECT_EQ(MsgBox::lastText(), "此类别下已有货品，无法添加！");
        EXPECT_EQ(Modal::log().size(), 1);

        select(e, "key");
        answerDialog("文具", "XX", true, [](CategoryDialog* d) {
            d->cmdqd->click();  // empty name
            EXPECT_EQ(MsgBox::lastText(), "请填写类别名称！");
            d->txtlbmc->setText("新类");
            d->txtbhqz->clear();
            d->cmdqd->click();
            EXPECT_EQ(MsgBox::lastText(), "请填写编号前缀！");
            d->txtlbmc->setText("新类");
            d->txtbhqz->setText("WJ");
            d->cmdqd->click();
            EXPECT_EQ(MsgBox::lastText(), "已存在该前缀编号，请更换！");
            EXPECT_TRUE(d->isVisible());
        });
        e->cmdxzlb->click();
        EXPECT_EQ(MsgBox::lastText(), "存在该类别名称，请更换！");
    });
    EXPECT_EQ(count("SELECT count(*) FROM spxxb_lb"), 2);
}

TEST_F(CategoryTest, ASixthLevelCategoryTakesNoChild)
{
    QString key = "key";
    for (int level = 1; level <= 6; ++level) {
        key += "0001";
        category(key, QStringLiteral("层%1").arg(level), QStringLiteral("C%1").arg(level));
    }
    editor([&](CategoryEditor* e) {
        select(e, key);
        answerDialog("第七层", "D7");
        e->cmdxzlb->click();
        EXPECT_EQ(MsgBox::lastText(), "商品类别过多！");
    });
    EXPECT_EQ(count("SELECT count(*) FROM spxxb_lb"), 6);
}

TEST_F(CategoryTest, RenamingChangesNameAndPrefixOnly)
{
    category("key0001", "电脑", "DN");
    category("key00010001", "笔记本", "BJB");
    category("key0002", "文具", "WJ");
    goods("key00010001", "BJB000001", "轻薄本");
    editor([this](CategoryEditor* e) {
        e->cmdxglb->click();
        EXPECT_EQ(MsgBox::lastText(), "无法修改顶级类别！");
        select(e, "key00010001");
        Modal::push([](QDialog* d) {
            auto* c = static_cast<CategoryDialog*>(d);
            EXPECT_EQ(c->windowTitle(), "货品类别－修改");
            EXPECT_EQ(c->txtflbmc->text(), "电脑");
            EXPECT_EQ(c->txtlbmc->text(), "笔记本");
            EXPECT_EQ(c->txtbhqz->text(), "BJB");  // the stored prefix, not the proposal
            c->txtlbmc->setText("文具");
            c->cmdqd->click();
            EXPECT_EQ(MsgBox::lastText(), "存在该类别名称，请更换！");
            c->txtlbmc->setText(" 电脑 ");
            EXPECT_EQ(c->txtbhqz->text(), "DN*");  // the proposal counts every row, this one included
            c->txtbhqz->setText("DN");
            c->cmdqd->click();
            EXPECT_EQ(MsgBox::lastText(), "已存在该前缀编号，请更换！");
            c->txtlbmc->setText("笔记本电脑");
            c->txtbhqz->setText(" BJB ");  // its own prefix is no clash
            c->cmdqd->click();
        });
        e->cmdxglb->click();
        EXPECT_EQ(e->TreeView1->node("key00010001")->text(0), "笔记本电脑");
    });
    EXPECT_EQ(column("SELECT ntext || ' ' || pysz FROM spxxb_lb ORDER BY nkey"),
              (QStringList{"电脑 DN", "笔记本电脑 BJB", "文具 WJ"}));
    EXPECT_EQ(str("SELECT lbkey || ' ' || spbh FROM spxxb"), "key00010001 BJB000001");

    // Confirmed unchanged, the stored prefix is not written back trimmed.
    ASSERT_TRUE(m_db->exec("UPDATE spxxb_lb SET pysz = ' BJB ' WHERE nkey = 'key00010001'"));
    editor([this](CategoryEditor* e) {
        select(e, "key00010001");
        Modal::push([](QDialog* d) { static_cast<CategoryDialog*>(d)->cmdqd->click(); });
        e->cmdxglb->click();
    });
    EXPECT_EQ(str("SELECT ntext || '|' || pysz FROM spxxb_lb WHERE nkey = 'key00010001'"), "笔记本电脑| BJB ");
}

// Another workstation renames the category while the tree is open: the dialog shows the name the tree holds, and a
// save that changed only the prefix keeps the other's name.
TEST_F(CategoryTest, ANameChangedMeanwhileStaysWhereOnlyThePrefixChanged)
{
    category("key0001", "电脑", "DN");
    editor([this](CategoryEditor* e) {
        select(e, "key0001");
        ASSERT_TRUE(m_db->exec("UPDATE spxxb_lb SET ntext = '计算机' WHERE nkey = 'key0001'"));
        Modal::push([](QDialog* d) {
            auto* c = static_cast<CategoryDialog*>(d);
            EXPECT_EQ(c->txtlbmc->text(), "电脑");
            c->txtbhqz->setText("JSJ");
            c->cmdqd->click();
            EXPECT_FALSE(c->isVisible());
        });
        e->cmdxglb->click();
    });
    EXPECT_EQ(str("SELECT ntext || ' ' || pysz FROM spxxb_lb"), "计算机 JSJ");
}

TEST_F(CategoryTest, AFailedRenameKeepsDialogAndNode)
{
    category("key0001", "电脑", "DN");
    breakWrites("spxxb_lb");
    editor([this](CategoryEditor* e) {
        select(e, "key0001");
        Modal::push([](QDialog* d) {
            auto* c = static_cast<CategoryDialog*>(d);
            c->txtlbmc->setText("计算机");
            c->cmdqd->click();
            EXPECT_TRUE(
                TestSupport::toldInOwnWords(MsgBox::lastText(), "修改类别失败：数据未作修改！", "disk I/O error"));
            EXPECT_TRUE(c->isVisible());
            EXPECT_EQ(c->txtlbmc->text(), "计算机");
        });
        e->cmdxglb->click();
        EXPECT_EQ(e->TreeView1->node("key0001")->text(0), "电脑");
    });
    EXPECT_EQ(str("SELECT ntext FROM spxxb_lb"), "电脑");
}

TEST_F(CategoryTest, DeletingTakesOnlyAnEmptyLeafAfterConfirmation)
{
    category("key0001", "电脑", "DN");
    category("key00010001", "笔记本", "BJB");
    category("key0002", "文具", "WJ");
    goods("key0002", "WJ000001", "铅笔");
    category("key0003", "空类", "KL");
    editor([this](CategoryEditor* e) {
        const struct {
            const char* key;
            const char* message;
        } refusals[] = {{"key", "不允许删除顶级类别！"},
                        {"key0001", "该类别下有子类别，无法删除！"},
                        {"key0002", "该类别下有货品，无法删除！"}};
        for (const auto& r : refusals) {
            select(e, r.key);
            e->cmdsclb->click();
            EXPECT_EQ(MsgBox::lastText(), r.message);
        }
        select(e, "key0003");
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdsclb->click();
        EXPECT_EQ(MsgBox::log().last().text, "真的要删除此类别吗？");
        EXPECT_EQ(MsgBox::log().last().buttons, MsgBox::YesNo);
        EXPECT_TRUE(e->TreeView1->node("key0003"));
        e->cmdsclb->click();
        EXPECT_FALSE(e->TreeView1->node("key0003"));
        EXPECT_EQ(e->TreeView1->selectedKey(), "key");
    });
    EXPECT_EQ(keys(), "key0001 电脑, key00010001 笔记本, key0002 文具");
}

TEST_F(CategoryTest, AFailedDeleteKeepsTheNode)
{
    category("key0001", "空类", "KL");
    breakWrites("spxxb_lb");
    editor([](CategoryEditor* e) {
        select(e, "key0001");
        e->cmdsclb->click();
        EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), "删除类别失败：数据未作修改！", "disk I/O error"));
        EXPECT_TRUE(e->TreeView1->node("key0001"));
    });
    EXPECT_EQ(count("SELECT count(*) FROM spxxb_lb"), 1);
}

// The editor's tests run before its question; the delete itself tests again, so that a sub-category or an item
// filed on another workstation while the question was open keeps the category (and its items visible).
TEST_F(CategoryTest, TheDeleteTestsAgainForWhatWasFiledMeanwhile)
{
    category("key0001", "电脑", "DN");
    category("key00010001", "笔记本", "BJB");
    category("key0002", "文具", "WJ");
    goods("key0002", "WJ000001", "铅笔");
    category("key0003", "华东", "HD", false, 1);
    category("key0003", "华南", "HN", false, 2);
    ASSERT_TRUE(m_db->exec("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0003', 'HN000001', '南方店')"));
    const struct {
        const CategoryKind& kind;
        const char* key;
        bool removed;
        const char* error;
    } cases[] = {{kGoods, "key0001", false, "该类别下有子类别，无法删除！"},
                 {kGoods, "key0002", false, "该类别下有货品，无法删除！"},
                 {kGoods, "key0009", false, "该类别已不存在。"},
                 {CategoryKind::customers(), "key0003", false, "该类别下有客户，无法删除！"},
                 {CategoryKind::suppliers(), "key0003", true, ""}};  // the customer is of the other kind
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(Category::remove(c.kind, c.key, &error), c.removed) << c.key;
        EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.key;
    }
    EXPECT_EQ(column("SELECT nkey FROM spxxb_lb ORDER BY nkey"), (QStringList{"key0001", "key00010001", "key0002"}));
    EXPECT_EQ(column("SELECT dwlx || ' ' || nkey FROM wldwb_lb WHERE nkey = 'key0003'"), QStringList{"2 key0003"});
}

// On the server too a delete is no write beside a save in flight: another workstation's save that files an item under
// the category, its transaction open as the delete runs, keeps the delete waiting, and the delete then finds the item
// rather than leaving it under a key no category holds. (The files let one writer in at a time.)
TEST_F(CategoryTest, ADeleteWaitsForASaveFilingUnderTheCategory)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "the server engine's";
    category("key0001", "电脑", "DN");
    TestSupport::OtherSession save(ConnStr_Main(), "jxc");
    ASSERT_TRUE(
        save.run("BEGIN; SELECT pg_advisory_xact_lock(7891243); "
                 "INSERT INTO spxxb (lbkey, spbh, spmc) VALUES ('key0001', 'DN000001', '台式机')"));
    // It commits once the delete waits for it, or once the delete has gone by.
    std::thread commit([&save] {
        save.run(
            "DO $$ BEGIN WHILE NOT EXISTS (SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND NOT granted AND "
            "database = (SELECT oid FROM pg_database WHERE datname = current_database())) AND EXISTS (SELECT 1 FROM "
            "spxxb_lb WHERE nkey = 'key0001') LOOP PERFORM pg_sleep(0.01); END LOOP; END $$; COMMIT");
    });
    editor([](CategoryEditor* e) {
        select(e, "key0001");
        MsgBox::pushAnswer(MsgBox::Yes);
        e->cmdsclb->click();
    });
    commit.join();
    EXPECT_EQ(MsgBox::lastText(), "删除类别失败：该类别下有货品，无法删除！");
    EXPECT_EQ(str("SELECT nkey FROM spxxb_lb"), "key0001");
}

TEST_F(CategoryTest, WithoutTheEditRightOrInAnArchiveTheTreeIsOnlyBrowsed)
{
    category("key0001", "电脑", "DN");
    category("key0002", "文具", "WJ");
    for (int round = 0; round < 2; ++round) {
        lc::czyQx = QString(48, '1');
        lc::dqndbz = 1;
        if (round == 0)
            TestSupport::setRight(Rights::GoodsEdit, false);
        else
            lc::dqndbz = 0;
        editor([](CategoryEditor* e) {
            EXPECT_FALSE(e->cmdxzlb->isEnabled());
            EXPECT_FALSE(e->cmdxglb->isEnabled());
            EXPECT_FALSE(e->cmdsclb->isEnabled());
            EXPECT_TRUE(e->cmdsx->isEnabled());
            drag(e, "key0002", "key0001");
            EXPECT_FALSE(e->TreeView1->node("key0002")->parent()->parent());
        });
    }
    EXPECT_EQ(keys(), "key0001 电脑, key0002 文具");
}

TEST_F(CategoryTest, MovingRewritesTheSubtreeKeysAndTheGoodsCategoryKeys)
{
    category("key0001", "电脑", "DN");
    category("key00010001", "台式机", "TSJ");
    category("key00010003", "笔记本", "BJB");
    category("key0002", "配件", "PJ");
    category("key00020001", "鼠标", "SB");
    const int mouse = goods("key00020001", "SB000001", "无线鼠标");
    const int pc = goods("key00010001", "TSJ000001", "台式机甲");
    editor([](CategoryEditor* e) {
        drag(e, "key0002", "key0001");
        EXPECT_TRUE(MsgBox::texts().isEmpty()) << MsgBox::lastText().toStdString();
        EXPECT_EQ(treeText(e->TreeView1),
                  "货品类别 key\n"
                  "  电脑 key0001\n"
                  "    台式机 key00010001\n"
                  "    笔记本 key00010003\n"
                  "    配件 key00010002\n"
                  "      鼠标 key000100020001");
        EXPECT_FALSE(e->TreeView1->DropHighlight());
        EXPECT_FALSE(e->draggedNode());
    });
    EXPECT_EQ(column("SELECT nkey || ' ' || ntext || ' ' || pysz FROM spxxb_lb ORDER BY nkey"),
              (QStringList{"key0001 电脑 DN", "key00010001 台式机 TSJ", "key00010002 配件 PJ",
                           "key000100020001 鼠标 SB", "key00010003 笔记本 BJB"}));
    EXPECT_EQ(str("SELECT lbkey || ' ' || spbh FROM spxxb WHERE id = ?", {mouse}), "key000100020001 SB000001");
    EXPECT_EQ(str("SELECT lbkey FROM spxxb WHERE id = ?", {pc}), "key00010001");
}

TEST_F(CategoryTest, MovesThatWouldBreakTheTreeAreRefused)
{
    category("key0001", "电脑", "DN");
    category("key00010001", "台式机", "TSJ");
    category("key000100010001", "品牌机", "PPJ");
    category("key0002", "文具", "WJ");
    goods("key0002", "WJ000001", "铅笔");
    QString deep = "key0003";
    category(deep, "深", "S1");
    for (int level = 2; level <= 4; ++level) {
        deep += "0001";
        category(deep, QStringLiteral("深%1").arg(level), QStringLiteral("S%1").arg(level));
    }
    const QString before = keys();
    editor([&](CategoryEditor* e) {
        drag(e, "key0001", "key000100010001");
        EXPECT_EQ(MsgBox::lastText(), "父类别不允许拖动到子类别中去！");
        EXPECT_EQ(e->TreeView1->DropHighlight(), e->TreeView1->node("key0001"));
        drag(e, "key0001", "key0002");
        EXPECT_EQ(MsgBox::lastText(), "此类别下已有货品，拖动失败！");
        // key0001's subtree reaches 15 characters: under a fourth-level category it would need 31.
        drag(e, "key0001", deep);
        EXPECT_EQ(MsgBox::lastText(), "类别层已超出系统限制！");
        MsgBox::clearLog();
        drag(e, "key", "key0002");      // the root never moves
        drag(e, "key0001", QString());  // released over empty space: the category itself, nothing to do
        EXPECT_TRUE(MsgBox::texts().isEmpty());
    });
    EXPECT_EQ(keys(), before);
}

TEST_F(CategoryTest, AFailedMoveRollsBackAndTheTreeFollowsTheDatabase)
{
    category("key0001", "电脑", "DN");
    category("key0002", "配件", "PJ");
    category("key00020001", "鼠标", "SB");
    goods("key00020001", "SB000001", "无线鼠标");
    breakWrites("spxxb");  // the categories are rewritten, then the goods fail
    const QString before = keys();
    editor([](CategoryEditor* e) {
        drag(e, "key0002", "key0001");
        EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), "移动类别失败：数据未作修改！", "disk I/O error"));
        EXPECT_EQ(treeText(e->TreeView1), "货品类别 key\n  电脑 key0001\n  配件 key0002\n    鼠标 key00020001");
    });
    EXPECT_EQ(keys(), before);
    EXPECT_EQ(str("SELECT lbkey FROM spxxb"), "key00020001");
}

TEST_F(CategoryTest, AMoveChecksKeysInsideItsTransaction)
{
    category("key0001", "电脑", "DN");
    category("key0002", "配件", "PJ");
    // Another workstation filed goods under the target and added key00010001 since this tree was filled.
    const QSet<QString> tree{"key", "key0001", "key0002"};
    category("key00010001", "台式机", "TSJ");
    Category::MoveResult r = Category::move(kGoods, "key0002", "key0001", tree);
    EXPECT_EQ(r.outcome, Category::DropOutcome::Ok);
    EXPECT_EQ(r.newKey, "key00010002");
    goods("key0001", "DN000001", "一体机");
    r = Category::move(kGoods, "key00010002", "key0001", tree);
    EXPECT_EQ(r.outcome, Category::DropOutcome::TargetHasItems);
    // A level whose 9999 child numbers are in use takes no more.
    ASSERT_TRUE(
        m_db->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
                   "INSERT INTO spxxb_lb (nkey, ntext, pysz) SELECT 'key0003' || substr('000' || i, -4), "
                   "'类' || i, 'L' || i FROM n"));
    category("key0003", "满类", "ML");
    category("key0004", "杂项", "ZX");
    r = Category::move(kGoods, "key0004", "key0003", tree);
    EXPECT_EQ(r.outcome, Category::DropOutcome::Full);
    EXPECT_EQ(str("SELECT count(*) FROM spxxb_lb WHERE nkey = 'key0004'"), "1");
}

TEST_F(CategoryTest, PickDialogChoosesOnlyALeaf)
{
    category("key0001", "电脑", "DN");
    category("key00010001", "笔记本", "BJB");
    lc::xz_lbkey = "old";
    Modal::push([](QDialog* d) {
        auto* p = static_cast<frmxz_lb*>(d);
        EXPECT_EQ(p->windowTitle(), "商品类别选择");
        EXPECT_EQ(p->TreeView1->topLevelItem(0)->text(0), "商品类别");
        p->TreeView1->select(p->TreeView1->node("key0001"));
        p->cmdxz->click();
        EXPECT_EQ(MsgBox::lastText(), "此类别下面还有子类别，请选择子类别后，再添加商品信息！");
        EXPECT_TRUE(p->isVisible());
        p->TreeView1->select(p->TreeView1->node("key00010001"));
        p->cmdxz->click();
    });
    EXPECT_TRUE(Category_Pick(kGoods, nullptr));
    EXPECT_EQ(lc::xz_lbkey, "key00010001");
    EXPECT_EQ(lc::xz_lbmc, "笔记本");
    Modal::push([](QDialog* d) { static_cast<frmxz_lb*>(d)->cmdtc->click(); });
    EXPECT_FALSE(Category_Pick(kGoods, nullptr));
    EXPECT_EQ(lc::xz_lbmc, "笔记本");
}

TEST_F(CategoryTest, PartnerTreesKeepToTheirOwnKind)
{
    // Supplier and customer categories share one key space: the same keys, names and prefixes in both kinds.
    category("key0002", "华东", "HD", false, 1);
    category("key0003", "华南", "HN", false, 1);
    category("key0002", "华东", "HD", false, 2);
    category("key0003", "大客户", "DKH", false, 2);
    ASSERT_TRUE(
        m_db->exec("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (1, 'key0003', 'HN000001', '南方厂'), "
                   "(2, 'key0003', 'DKH000001', '南方店')"));
    Modal::push([](QDialog* d) {
        auto* e = static_cast<CategoryEditor*>(d);
        EXPECT_EQ(e->objectName(), "frmjbxx_gysgllb");
        EXPECT_EQ(treeText(e->TreeView1), "供应商类别 key\n  华东 key0002\n  华南 key0003");
        drag(e, "key0003", "key0002");
        select(e, "key");
        answerDialog("大客户", "DKH", true, [](CategoryDialog* c) { EXPECT_EQ(c->windowTitle(), "供应商类别－新增"); });
        e->cmdxzlb->click();  // a customer category's name and prefix are free among suppliers
        EXPECT_TRUE(MsgBox::texts().isEmpty()) << MsgBox::texts().join("|").toStdString();
    });
    Category_Edit(CategoryKind::suppliers(), nullptr);
    EXPECT_EQ(column("SELECT dwlx || ' ' || nkey || ' ' || ntext FROM wldwb_lb ORDER BY dwlx, nkey"),
              (QStringList{"1 key0001 大客户", "1 key0002 华东", "1 key00020001 华南", "2 key0001 零散客户",
                           "2 key0002 华东", "2 key0003 大客户"}));
    EXPECT_EQ(column("SELECT dwlx || ' ' || lbkey FROM wldwb WHERE dwbh LIKE '%000001' ORDER BY dwlx"),
              (QStringList{"1 key00020001", "2 key0003"}));
}
