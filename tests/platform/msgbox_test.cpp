// The message box as the program shows it: a dialog's title bar, the style's icons, room for its title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <climits>

#include "platform/modal.h"
#include "platform/msgbox.h"
#include "support/heldkeys.h"

TEST(MsgBoxWindow, ADialogWideEnoughForItsTitleWithTheStylesIcon)
{
    const struct {
        MsgBox::Icon icon;
        QStyle::StandardPixmap standard;
        const char* title;
    } cases[] = {
        {MsgBox::Information, QStyle::SP_MessageBoxInformation, ""},
        {MsgBox::Question, QStyle::SP_MessageBoxQuestion, "确认"},
        {MsgBox::Exclamation, QStyle::SP_MessageBoxWarning, "数据文件不完整，无法继续"},
        {MsgBox::Critical, QStyle::SP_MessageBoxCritical, ""},
    };
    for (const auto& c : cases) {
        const QString title = QString::fromUtf8(c.title);
        const std::unique_ptr<QMessageBox> box = MsgBox::build(QStringLiteral("好"), MsgBox::OK, c.icon, title);
        box->show();
        QCoreApplication::processEvents();
        const QString shown = title.isEmpty() ? QStringLiteral("系统提示") : title;
        EXPECT_EQ(box->windowTitle(), shown);

        // A title bar draws the title in a larger bold type beside its icon and its buttons.
        QFont bar = box->font();
        bar.setBold(true);
        bar.setPointSizeF(bar.pointSizeF() * 1.2);
        EXPECT_GE(box->width(), QFontMetrics(bar).horizontalAdvance(shown) + 100) << c.title;

        const Qt::WindowFlags flags = box->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

        const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box.get());
        const QImage standard = box->style()->standardIcon(c.standard, nullptr, box.get()).pixmap(size).toImage();
        EXPECT_EQ(box->iconPixmap().toImage().convertToFormat(standard.format()), standard) << c.title;
    }
}

// A box of no window of ours (a second copy's refusal at start) stays on top of the windows in front of it.
TEST(MsgBoxWindow, ABoxOfNoWindowStaysOnTop)
{
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_TRUE(MsgBox::build(QStringLiteral("程序已经运行！"))->windowFlags() & Qt::WindowStaysOnTopHint);
    QWidget owner;
    EXPECT_FALSE(
        MsgBox::build(QStringLiteral("好"), MsgBox::OK, MsgBox::Information, QString(), &owner)->windowFlags() &
        Qt::WindowStaysOnTopHint);
}

// Once a box or a dialog has closed, the window that was active has the keyboard again, in the box that had it.
TEST(MsgBoxWindow, TheKeyboardGoesBackWhereItWas)
{
    QWidget form;
    auto* first = new QLineEdit(&form);
    auto* second = new QLineEdit(&form);
    second->move(0, 40);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    second->setFocus();

    MsgBox::setTestWindows(true);
    MsgBox::info(QStringLiteral("好"), &form);
    MsgBox::setTestWindows(false);
    MsgBox::clearLog();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form, 1000));
    EXPECT_EQ(QApplication::focusWidget(), second);

    first->setFocus();
    QDialog dialog(&form);
    Modal::push([](QDialog* d) { d->accept(); });
    EXPECT_EQ(Modal::run(&dialog), QDialog::Accepted);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form, 1000));
    EXPECT_EQ(QApplication::focusWidget(), first);
}

namespace {
// A form whose line edit has the keyboard: Enter there shows a real box (answered with Enter) the first `boxed` times.
struct EnterForm {
    explicit EnterForm(int boxed = INT_MAX)
    {
        QObject::connect(edit, &QLineEdit::returnPressed, [this, boxed] {
            if (++entered <= boxed) MsgBox::info(QStringLiteral("登录信息输入错误，请重新输入！"), &form);
        });
    }
    bool shown()
    {
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form)) return false;
        edit->setFocus();
        return true;
    }
    QWidget form;
    QLineEdit* edit = new QLineEdit(&form);
    TestSupport::EnterAnswers answers;
    int entered = 0;
};
}  // namespace

// Enter that answers a real box and is held a moment: its repeats and its release go to no window under it (the
// form's Enter would act again, and the box come back at each repeat), whether they come flagged as repeats or not;
// the next press of Enter is the user's again.
TEST(MsgBoxWindow, TheEnterThatAnswersABoxActsNoFurther)
{
    for (const auto how : {TestSupport::Repeats::Flagged, TestSupport::Repeats::Unflagged}) {
        SCOPED_TRACE(how == TestSupport::Repeats::Flagged ? "flagged" : "unflagged");
        EnterForm f;
        ASSERT_TRUE(f.shown());
        TestSupport::press(f.edit, Qt::Key_Return);
        EXPECT_EQ(f.answers.boxes(), 1);
        TestSupport::holdAndRelease(f.edit, Qt::Key_Return, 3, how);
        EXPECT_EQ(f.answers.boxes(), 1);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f.form, 1000));
        EXPECT_EQ(QApplication::focusWidget(), f.edit);

        TestSupport::press(f.edit, Qt::Key_Return);  // pressed again: asked again
        EXPECT_EQ(f.answers.boxes(), 2);
        TestSupport::holdAndRelease(f.edit, Qt::Key_Return, 0);
    }
}

// "!" typed before a box (Shift+1) and let go as "1" (Shift let go first), or let go in another program's window: once
// the box has closed, answered with Enter, "!" held in the form reaches it with all its repeats. Only a key held as the
// box closed is the box's.
TEST(MsgBoxWindow, AKeyLetGoBeforeTheBoxClosedIsTheUsers)
{
    const struct {
        const char* name;
        bool elsewhere;
    } cases[] = {{"let go as 1", false}, {"let go elsewhere", true}};
    for (const auto& c : cases) {
        EnterForm f;
        ASSERT_TRUE(f.shown());
        QTest::keyPress(f.edit, Qt::Key_Return);  // a box before: the keys are watched
        TestSupport::holdAndRelease(f.edit, Qt::Key_Return, 0);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, 1000));

        if (c.elsewhere) {
            TestSupport::pressExclam(f.edit);
            TestSupport::keyboardAway(&f.form);
        } else {
            TestSupport::typeExclam(f.edit, 0, true);
        }
        QTest::keyPress(f.edit, Qt::Key_Return);
        TestSupport::holdAndRelease(f.edit, Qt::Key_Return, 2);
        EXPECT_EQ(f.answers.boxes(), 2) << c.name;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, 1000));
        ASSERT_EQ(QApplication::focusWidget(), f.edit);

        TestSupport::typeExclam(f.edit, 3, false);
        EXPECT_EQ(f.edit->text().toStdString(), "!!!!!") << c.name;
    }
}

// Enter held as a box closes is the box's until it is let go, though another program has had the keyboard a moment
// meanwhile; let go there, it is the user's again: pressed and held in the form, each of its repeats acts.
TEST(MsgBoxWindow, TheEnterThatAnswersABoxIsItsThroughTheKeyboardGoneAway)
{
    EnterForm f(1);
    ASSERT_TRUE(f.shown());
    QTest::keyPress(f.edit, Qt::Key_Return);
    ASSERT_EQ(f.answers.boxes(), 1);
    TestSupport::keyboardAway(&f.form);
    TestSupport::repeat(f.edit, Qt::Key_Return, 2);
    EXPECT_EQ(f.entered, 1);

    TestSupport::keyboardAway(&f.form);  // let go there
    QTest::keyPress(f.edit, Qt::Key_Return);
    TestSupport::holdAndRelease(f.edit, Qt::Key_Return, 2);
    EXPECT_EQ(f.entered, 4);
}
