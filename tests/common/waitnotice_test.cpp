// The program's wait notice holds the user's input while a wait lasts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>

#include "common/waitnotice.h"
#include "core/db.h"
#include "support/noticewatch.h"
#include "support/screen.h"

// A key the window system has already given the program as the notice comes up reaches no window until the wait has
// ended, also where no event loop of the program's runs yet (the start's waits come before the login's window).
TEST(WaitNoticeTest, AKeyComeAsTheNoticeShowsWaitsUntilTheWaitEnds)
{
    if (!Screen::real()) GTEST_SKIP() << "a screen whose window system holds the keys typed";
    QLineEdit window;
    ASSERT_TRUE(Screen::activate(&window));
    window.setFocus();
    Screen::typeUnwaited("x");
    QThread::msleep(300);  // come to the program, not yet handled

    QString during = "(not read)";
    bool noticeUp = false;
    std::atomic<bool> read = false;
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
        noticeUp = TestSupport::standingNotice() != nullptr;
        during = window.text();
        read = true;
    });
    look.start(100);
    Db::showWait(
        [&](const Db::Tell&) {
            QElapsedTimer t;
            t.start();
            while (!read && t.elapsed() < 30000) QThread::msleep(10);
        },
        0);
    EXPECT_TRUE(noticeUp);
    EXPECT_EQ(during, "");

    EXPECT_TRUE(QTest::qWaitFor([] { return Screen::typedCome(); }, 30000));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(window.text(), "x");  // held, not lost
}
