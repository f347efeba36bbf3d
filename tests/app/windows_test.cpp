// Every form the menus open by name, and the dialogs those forms open to add a record or a line, fits a 1366 × 768
// screen with its buttons in sight; every child window of the main window closes whole by its 退出. A window opened
// from the menu or the navigation page takes the keyboard at once, whatever its first control: its shortcuts work
// before any click into it, and Tab stays inside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "registerforms.h"
#include "reports/reportform.h"
#include "shell/clicklabel.h"
#include "shell/commands.h"
#include "shell/frmdhjm.h"
#include "shell/mdifrmmain.h"
#include "support/fixture.h"

namespace {
// The room of a window on a 1366 × 768 screen below its title bar and above a task bar.
const QSize kScreen(1366, 768 - 40 - 32);

class WindowsTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        loginAsAdmin();
        RegisterForms();
        m_main = FormRegistry::instance<MDIfrmmain>();
        m_main->resize(kScreen);
        m_main->show();
        m_main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_main));
        TestSupport::clearSeams();
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        TestSupport::clearSeams();
        DataFolderTest::TearDown();
    }

    // The push buttons of `w` that show, each whole inside `room` (in w's coordinates).
    static void expectButtonsInside(const QString& what, QWidget* w, const QRect& room)
    {
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(w)) continue;
            const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
            EXPECT_TRUE(room.contains(r))
                << what.toStdString() << ": " << b->text().toStdString() << " at " << r.x() << "," << r.y() << " "
                << r.width() << "x" << r.height() << " outside " << room.width() << "x" << room.height();
        }
    }

    // A window of its own (a dialog, the showcase): its smallest size fits the screen, and at the size it takes on
    // that screen its buttons show. Its add button, if any, opens the next dialog to check (`depth` levels).
    void checkWindow(const QString& what, QWidget* w, int depth)
    {
        SCOPED_TRACE(what.toStdString());
        const QSize min = w->minimumSize().expandedTo(w->minimumSizeHint());
        EXPECT_LE(min.width(), kScreen.width()) << "smallest width";
        EXPECT_LE(min.height(), kScreen.height()) << "smallest height";
        w->resize(w->size().boundedTo(kScreen).expandedTo(min));
        QCoreApplication::processEvents();
        expectButtonsInside(what, w, w->rect());
        if (depth > 0) openAddDialog(what, w, depth - 1);
    }

    // The dialog of the add button (cmdxz, cmdxzsp, ...) of `w`, checked as it opens; its questions declined.
    void openAddDialog(const QString& what, QWidget* w, int depth)
    {
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (!b->objectName().startsWith(QLatin1String("cmdxz")) || !b->isVisibleTo(w) || !b->isEnabled()) continue;
            declineQuestions();
            Modal::push([=, this](QDialog* d) { checkWindow(what + " / " + d->objectName(), d, depth); });
            b->click();
            return;
        }
    }

    // Every question the next steps ask is answered No (a notice takes it as its OK).
    static void declineQuestions()
    {
        for (int i = 0; i < 8; ++i) MsgBox::pushAnswer(MsgBox::No);
    }

    // A key as the keyboard sends it, to the window that has the keyboard.
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        ASSERT_TRUE(QGuiApplication::focusWindow());
        QTest::keyClick(QGuiApplication::focusWindow(), k, mods);
    }

    // The report window just opened takes the keyboard: Alt+Q queries, Tab moves within it, Alt+X closes it.
    void expectKeysWork(const QString& what)
    {
        SCOPED_TRACE(what.toStdString());
        QCoreApplication::processEvents();
        QPointer<QMdiSubWindow> sub = m_main->mdiArea()->activeSubWindow();
        ASSERT_TRUE(sub);
        auto* report = qobject_cast<ReportForm*>(sub->widget());
        ASSERT_TRUE(report) << "a report window in front";
        EXPECT_TRUE(sub->isAncestorOf(QApplication::focusWidget())) << "the focus in the window";
        if (report->cmdcx && report->cmdcx->isVisibleTo(report)) {
            QSignalSpy queried(report->cmdcx, &QPushButton::clicked);
            key(Qt::Key_Q, Qt::AltModifier);
            QTRY_COMPARE_WITH_TIMEOUT(queried.count(), 1, 1000);  // a mnemonic clicks a moment later
            QTRY_VERIFY(!report->querying());
        }
        for (int i = 0; i < 3; ++i) {
            key(Qt::Key_Tab);
            EXPECT_TRUE(sub->isAncestorOf(QApplication::focusWidget())) << "Tab " << i + 1;
            EXPECT_EQ(m_main->mdiArea()->activeSubWindow(), sub.data());
        }
        key(Qt::Key_X, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!sub || !sub->isVisible(), 1000);
        delete sub;
    }

    MDIfrmmain* m_main = nullptr;
};
}  // namespace

TEST_F(WindowsTest, EveryFormFitsALowScreenAndItsChildWindowsCloseWhole)
{
    QMdiArea* area = m_main->mdiArea();
    const QSize room = area->viewport()->size();
    EXPECT_LE(m_main->minimumSizeHint().height(), kScreen.height());
    for (const QString& name : FormRegistry::registered()) {
        SCOPED_TRACE(name.toStdString());
        const QList<QMdiSubWindow*> before = area->subWindowList();
        QList<QWidget*> windowsBefore;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) windowsBefore << w;
        declineQuestions();
        for (int i = 0; i < 3; ++i) Modal::push([=, this](QDialog* d) { checkWindow(name, d, 1); });
        ASSERT_TRUE(FormRegistry::open(name));
        QCoreApplication::processEvents();
        Modal::clearLog();

        for (QMdiSubWindow* sub : area->subWindowList()) {
            if (before.contains(sub)) continue;
            QWidget* child = sub->widget();
            const QSize min = sub->minimumSize().expandedTo(sub->minimumSizeHint());
            EXPECT_LE(min.width(), room.width()) << "smallest width in the main window";
            EXPECT_LE(min.height(), room.height()) << "smallest height in the main window";
            sub->showMaximized();
            QCoreApplication::processEvents();
            expectButtonsInside(name, child,
                                QRect(child->mapFrom(area->viewport(), QPoint(0, 0)), area->viewport()->size()));
            openAddDialog(name, child, 1);
            Modal::clearLog();
            MsgBox::clearLog();

            QPushButton* exit = child->findChild<QPushButton*>("cmdtc");
            if (!exit || !exit->isVisibleTo(child)) continue;
            const QPointer<QMdiSubWindow> frame(sub);
            exit->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(!frame || !frame->isVisible()) << "退出 leaves its frame in the main window";
            EXPECT_FALSE(area->subWindowList().contains(frame.data()));
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !windowsBefore.contains(w)) {
                checkWindow(name, w, 0);
                delete w;
            }
        for (QMdiSubWindow* sub : area->subWindowList())
            if (!before.contains(sub)) delete sub;
        TestSupport::clearSeams();
    }
}

// Every report of the 报表/查询 menu: some start with a warehouse, others with a date, an option or a list.
TEST_F(WindowsTest, EveryReportWindowFromTheMenuTakesTheKeyboard)
{
    int reports = 0;
    for (const Commands::Command& c : Commands::all()) {
        if (QLatin1String(c.menu) != QLatin1String("bbcx") || !*c.form) continue;
        MsgBox::clearLog();
        m_main->item(c.item)->trigger();
        expectKeysWork(QString::fromUtf8(c.caption));
        EXPECT_TRUE(MsgBox::texts().isEmpty()) << c.caption;
        ++reports;
    }
    EXPECT_GE(reports, 40);
}

// The navigation page's report links open their windows by the same rule, the page itself left behind.
TEST_F(WindowsTest, AReportOpenedFromTheNavigationPageTakesTheKeyboard)
{
    frmdhjm* page = m_main->navigationPage();
    for (const char* link : {"Lblcg7", "Lblcg9", "Lblxs5"}) {
        ASSERT_TRUE(page->link(link)) << link;
        page->linkClick(page->link(link));
        expectKeysWork(QString::fromLatin1(link));
    }
}
