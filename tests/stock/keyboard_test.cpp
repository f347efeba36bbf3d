// The stock documents from the keyboard: the form has the keyboard again once a message box or the line editor has
// closed, and the partner box of the borrow/lend document keeps the partner picked in its dialog when Enter follows.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "picks/frmxz_wldw.h"
#include "platform/msgbox.h"
#include "stock/frmjxcgl_jrjcd.h"
#include "stockfixture.h"
#include "support/docformdriver.h"
#include "support/formdriver.h"

namespace {
class KeyboardTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        m_kh = insert(
            "INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, pysz) VALUES (2, 'key0001', 'KH001', '华东商行', 'HDSH')");
        MsgBox::setTestWindows(true);  // message boxes open and close as windows, taking the keyboard as they do
    }
    void TearDown() override
    {
        MsgBox::setTestWindows(false);
        StockTest::TearDown();
    }

    frmjxcgl_jrjcd* openLend()
    {
        auto f = std::make_unique<frmjxcgl_jrjcd>();
        f->Editbz = QStringLiteral("Add");
        f->Form_Load();
        frmjxcgl_jrjcd* shown = f.get();
        m_form = std::move(f);
        activate(shown);
        return shown;
    }
    static void activate(QWidget* w)
    {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // A key pressed as the user presses it, once the events before it are in: it goes to the window that has the
    // keyboard, if any. A mnemonic clicks its button a moment later.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() != nullptr; }, 1000))
            << "no window has the keyboard";
        QWindow* w = QGuiApplication::focusWindow();
        QTest::keyClick(w, key, modifiers);
        QTest::qWait(200);
    }

    qint64 m_kh = 0;
};
}  // namespace

TEST_F(KeyboardTest, TheLossFormHasTheKeyboardAfterItsMessages)
{
    frmjxcgl_bsbyd* f = openLoss();
    activate(f);
    f->txtbz->setFocus();
    press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(MsgBox::texts(), QStringList{"无报损报溢明细，无法保存!"});
    EXPECT_TRUE(QTest::qWaitForWindowActive(f, 1000));
    EXPECT_EQ(QApplication::focusWidget(), f->txtbz);
    press(Qt::Key_S, Qt::AltModifier);  // the same key again reaches the form
    EXPECT_EQ(MsgBox::texts().size(), 2);

    addLine(f, "螺丝", "5");
    choose(f->cbojbr, "张三");
    f->txtbz->setFocus();
    press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(MsgBox::lastText(), "请选择仓库");
    EXPECT_EQ(QApplication::focusWidget(), f->cbockmc);  // the refusal's field
    choose(f->cbockmc, "一号库");
    press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    EXPECT_EQ(count("bsbyb"), 1);
}

TEST_F(KeyboardTest, TheLendFormHasTheKeyboardAfterTheLineEditor)
{
    frmjxcgl_jrjcd* f = openLend();
    f->txtbz->setFocus();
    Modal::push([](QDialog* d) {
        auto* e = qobject_cast<PriceLineEditor*>(d);
        ASSERT_TRUE(e);
        e->txtspmc->setText("螺丝");
        QTest::keyClick(e->txtspmc, Qt::Key_Return);
        e->txtsl->setText("1");
        e->txtdj->setText("1");
        MsgBox::pushAnswer(MsgBox::No);  // no further line
        e->cmdedit->click();
    });
    press(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(TestSupport::column(f->VSFlexGrid1, "spmc"), QStringList{"螺丝"});
    EXPECT_TRUE(QTest::qWaitForWindowActive(f, 1000));
    EXPECT_EQ(QApplication::focusWidget(), f->txtbz);
    MsgBox::clearLog();
    press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(MsgBox::texts(), QStringList{"请选择对方单位！"});
}

// A dialog's pick leaves the list hidden with the rows of the search before it: Enter keeps the partner picked.
TEST_F(KeyboardTest, EnterAfterTheDialogsPickKeepsThePartnerPicked)
{
    frmjxcgl_jrjcd* f = openLend();
    f->txtdwmc->setFocus();
    f->txtdwmc->setText("hdsh");
    QCoreApplication::processEvents();
    ASSERT_EQ(f->VSFlexGrid2->TextMatrix(f->VSFlexGrid2->Row(), 3), "华东商行");
    TestSupport::onDialog<frmxz_wldw>([](frmxz_wldw* d) {
        d->VSFlexGrid1->Select(TestSupport::column(d->VSFlexGrid1, "dwmc").indexOf("华东供应商") + 1, 1);
        d->cmdxzgys->click();
    });
    f->cmddwmc->click();
    f->txtdwmc->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(f->txtdwmc->text(), "华东供应商");
    EXPECT_EQ(f->txtdwmc->property("Tag").toString(), QString::number(m_gys));

    choose(f->cbockmc, "一号库");
    choose(f->cbojbr, "张三");
    TestSupport::addLine(f, "螺丝", "1", "1");
    EXPECT_EQ(said(f->cmdbc), QStringList{"保存成功!"});
    EXPECT_EQ(num("SELECT dwid FROM jrjcb"), m_gys);
}
