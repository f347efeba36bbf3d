// Every form the menus open by name, and the dialogs those forms open to add a record or a line, fits a 1366 × 768
// screen with its buttons in sight; every child window of the main window closes whole by its 退出. A window opened
// from the menu or the navigation page takes the keyboard at once, whatever its first control: its shortcuts work
// before any click into it, and Tab stays inside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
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

    // The menu item of a command chosen by the keyboard alone: Alt released alone (or F10) selects the menu bar, Right
    // moves to the command's menu, Down opens it, Down moves to the item (Right opens its submenu), Enter chooses it.
    void chooseByKeys(const Commands::Command& c, Qt::Key selects)
    {
        QMenuBar* bar = m_main->menuBar();
        key(selects);
        ASSERT_TRUE(bar->activeAction()) << "the menu bar takes the keyboard";
        QMenu* menu = m_main->menu(c.menu);
        for (int i = 0; i < 10 && bar->activeAction() != menu->menuAction(); ++i) key(Qt::Key_Right);
        ASSERT_EQ(bar->activeAction(), menu->menuAction());
        key(Qt::Key_Down);
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        if (*c.submenu) {
            QMenu* sub = m_main->menu(c.submenu);
            moveTo(menu, sub->menuAction());
            key(Qt::Key_Right);
            ASSERT_EQ(QApplication::activePopupWidget(), sub);
            menu = sub;
        }
        moveTo(menu, m_main->item(c.item));
        key(Qt::Key_Return);
        EXPECT_FALSE(QApplication::activePopupWidget());
    }
    static void moveTo(QMenu* menu, QAction* item)
    {
        for (int i = 0; i < 40 && menu->activeAction() != item; ++i) key(Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), item) << item->text().toStdString();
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

// Every report of the 报表/查询 menu, chosen by the keyboard alone, by Alt and by F10 in turn: some start with a
// warehouse, others with a date, an option or a list.
TEST_F(WindowsTest, EveryReportWindowFromTheMenuTakesTheKeyboard)
{
    int reports = 0;
    for (const Commands::Command& c : Commands::all()) {
        if (QLatin1String(c.menu) != QLatin1String("bbcx") || !*c.form) continue;
        SCOPED_TRACE(c.caption);
        MsgBox::clearLog();
        chooseByKeys(c, reports % 2 ? Qt::Key_F10 : Qt::Key_Alt);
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

// Alt pressed alone or F10 takes the keyboard from a report window to the menu bar; Esc, or the same key again, gives
// it back to the control that had it. Alt with a letter stays the window's shortcut, and a dialog in front keeps its
// keys.
TEST_F(WindowsTest, AltAndF10SelectTheMenuBarAndGiveTheKeyboardBack)
{
    QMenuBar* bar = m_main->menuBar();
    m_main->item("bbcx_cgbb_cgmxb")->trigger();
    QCoreApplication::processEvents();
    QWidget* had = QApplication::focusWidget();
    ASSERT_TRUE(had);
    ASSERT_TRUE(m_main->mdiArea()->activeSubWindow()->isAncestorOf(had));
    for (Qt::Key k : {Qt::Key_Alt, Qt::Key_F10}) {
        SCOPED_TRACE(k == Qt::Key_Alt ? "Alt" : "F10");
        key(k);
        EXPECT_EQ(bar->activeAction(), m_main->menu("xtgl")->menuAction());
        EXPECT_EQ(QApplication::focusWidget(), bar);
        key(Qt::Key_Escape);
        EXPECT_FALSE(bar->activeAction());
        EXPECT_EQ(QApplication::focusWidget(), had);
        key(k);
        key(k);
        EXPECT_FALSE(bar->activeAction());
        EXPECT_EQ(QApplication::focusWidget(), had);
    }
    auto* report = qobject_cast<ReportForm*>(m_main->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(report);
    QSignalSpy queried(report->cmdcx, &QPushButton::clicked);
    key(Qt::Key_Q, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(queried.count(), 1, 1000);
    QTRY_VERIFY(!report->querying());
    EXPECT_FALSE(bar->activeAction());

    QDialog dialog(m_main);
    auto* box = new QLineEdit(&dialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();
    for (Qt::Key k : {Qt::Key_Alt, Qt::Key_F10}) {
        key(k);
        EXPECT_FALSE(bar->activeAction());
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}
