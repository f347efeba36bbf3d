// A window of the menus opened while the database server is out of reach says so once, in the words of the start,
// rather than opening silently empty; once the server is back it comes back whole: a report window or a category
// list at its next query or refresh, a dialog at its next opening.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <chrono>
#include <future>
#include <thread>

#include "admin/operators.h"
#include "admin/settings.h"
#include "basedata/basedata.h"
#include "picks/picks.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "registerforms.h"
#include "reports/linereports.h"
#include "reports/profitreports.h"
#include "reports/reports.h"
#include "purchasing/purchasing.h"
#include "support/formtest.h"
#include "support/noticewatch.h"
#include "support/serverpath.h"

namespace {
class UnreachableTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        if (!TestSupport::onServer()) GTEST_SKIP() << "a database server";
        RegisterForms();
        exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '北京仓库')");
        exec("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('赠品入库', 0)");
        exec("INSERT INTO spxxb_lb (nkey, ntext) VALUES ('key0001', '饮料')");
        exec("INSERT INTO spxxb (spbh, spmc, lbkey) VALUES ('SP1', '可乐', 'key0001')");
        exec("INSERT INTO wldwb_lb (dwlx, nkey, ntext) VALUES (1, 'key0001', '本地')");
        exec("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (1, 'key0001', 'GYS1', '甲厂')");
        exec("UPDATE xtglb SET dwmc = '东方贸易'");
        MsgBox::clearLog();
    }
    void TearDown() override
    {
        if (TestSupport::onServer()) TestSupport::serverStarts();  // after a failure on the way, too
        FormTest::TearDown();
    }

    // The captions a grid's stored layout gives, as "column|caption".
    QStringList layout(const QString& formName)
    {
        return rows("SELECT Cols, ColName FROM GridSet WHERE FormName = ? AND GridName = 'VSFlexGrid1' ORDER BY Cols",
                    {formName});
    }
    static QStringList captions(const QWidget* w, const QStringList& of)
    {
        const auto* g = w->findChild<FlexGrid*>("VSFlexGrid1");
        QStringList shown;
        for (const QString& row : of) {
            const int c = row.section('|', 0, 0).toInt();
            shown << QString::number(c) + '|' + (g && c < g->Cols() ? g->TextMatrix(0, c) : QString());
        }
        return shown;
    }
    // Whether `text` shows in the window: in a list, a grid, a tree, a box or a label.
    static bool shows(const QWidget* w, const QString& text)
    {
        for (const QComboBox* b : w->findChildren<QComboBox*>())
            if (b->findText(text) >= 0) return true;
        for (const FlexGrid* g : w->findChildren<FlexGrid*>())
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->TextMatrix(r, c) == text) return true;
        for (const QTreeWidget* t : w->findChildren<QTreeWidget*>())
            if (!t->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).isEmpty()) return true;
        for (const QLineEdit* e : w->findChildren<QLineEdit*>())
            if (e->text() == text) return true;
        for (const QLabel* l : w->findChildren<QLabel*>())
            if (l->text() == text) return true;
        return false;
    }
    static QWidget* window(const QString& name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }

    // Opens a dialog by `open` with the server stopped: the connection message, once, and nothing shown; then with
    // the server back: the dialog, whole by `whole`, with nothing said.
    void opensOnlyWhole(const std::function<void()>& open, const std::function<void(QDialog*)>& whole)
    {
        m_db.reset();
        TestSupport::serverStops();
        MsgBox::clearLog();
        Modal::clearLog();
        open();
        EXPECT_EQ(MsgBox::texts(), m_unreachable);
        EXPECT_TRUE(Modal::log().isEmpty()) << "shown empty";

        TestSupport::serverStarts();
        MsgBox::clearLog();
        bool opened = false;
        Modal::push([&](QDialog* d) {
            opened = true;
            EXPECT_TRUE(MsgBox::texts().isEmpty());
            whole(d);
        });
        open();
        EXPECT_TRUE(opened);
        FormRegistry::closeAll();
        m_db = mainDb();
    }

    const QStringList m_unreachable{DbFailure::sentence(QString::fromUtf8(DbFailure::kUnreachable))};
};
}  // namespace

// Report windows and category lists: their captions, their lists and their rows come back with 查询 or 刷新; a query
// while the server is still out of reach says it again, not that the query failed.
TEST_F(UnreachableTest, AWindowSaysItOnceAndComesBackWholeAtItsQueryOrRefresh)
{
    const struct {
        const char* name;
        const char* refresh;
        QString shown;  // what its lists or rows show once whole
    } windows[] = {
        {Reports::kSalesDetail, "cmdcx", "北京仓库"},  {Reports::kOtherSummary, "cmdcx", "赠品入库"},
        {Reports::kAccountStatement, "cmdcx", "现金"}, {Basedata::kGoodsList, "cmdsx", "可乐"},
        {Basedata::kSupplierList, "cmdsx", "甲厂"},
    };
    for (const auto& t : windows) {
        SCOPED_TRACE(t.name);
        const QStringList stored = layout(t.name);
        ASSERT_FALSE(stored.isEmpty());
        m_db.reset();
        TestSupport::serverStops();
        MsgBox::clearLog();
        ASSERT_TRUE(FormRegistry::open(t.name));
        QWidget* w = window(t.name);
        ASSERT_TRUE(w);
        EXPECT_EQ(MsgBox::texts(), m_unreachable);
        EXPECT_NE(captions(w, stored), stored);
        EXPECT_FALSE(shows(w, t.shown));
        auto* refresh = w->findChild<QPushButton*>(t.refresh);
        ASSERT_TRUE(refresh);
        MsgBox::clearLog();
        refresh->click();
        EXPECT_EQ(MsgBox::texts(), m_unreachable);

        TestSupport::serverStarts();
        MsgBox::clearLog();
        refresh->click();
        EXPECT_TRUE(MsgBox::texts().isEmpty());
        EXPECT_EQ(captions(w, stored), stored);
        EXPECT_TRUE(shows(w, t.shown));
        FormRegistry::closeAll();
        m_db = mainDb();
    }
}

// A register's or a list's 刷新 that meets a server gone silent on the network shows the program's wait notice while
// it waits, rather than a frozen window; once the way is lost the window says so. Here the way goes silent on the
// loopback and is cut once the notice stands (or, should none come, a minute on, as the keepalives would tell it lost).
TEST_F(UnreachableTest, ARefreshThatMeetsASilentServerShowsTheWaitNotice)
{
    const struct {
        const char* name;
        const char* read;  // words of the refresh's statement
    } windows[] = {
        {Purchasing::kReceiptRegister, "FROM cgb"},
        {Basedata::kGoodsList, "FROM spxxb"},
        {Basedata::kSupplierList, "FROM wldwb"},
    };
    for (const auto& t : windows) {
        SCOPED_TRACE(t.name);
        ASSERT_TRUE(FormRegistry::open(t.name));
        QWidget* w = window(t.name);
        ASSERT_TRUE(w);
        auto* refresh = w->findChild<QPushButton*>("cmdsx");
        ASSERT_TRUE(refresh);
        MsgBox::clearLog();
        QString noticed;
        {
            TestSupport::ServerPath path;
            ASSERT_TRUE(path.listening());
            path.silentAt(t.read);
            std::promise<void> seen;
            std::thread lost([&path, done = seen.get_future()] {
                if (done.wait_for(std::chrono::minutes(1)) == std::future_status::timeout) path.cut();
            });
            TestSupport::NoticeWatch watch(&noticed, [&] {
                EXPECT_TRUE(MsgBox::texts().isEmpty());
                path.cut();
                seen.set_value();
            });
            refresh->click();
            if (noticed.isEmpty()) seen.set_value();
            lost.join();
        }
        EXPECT_EQ(noticed, "正在等待数据库服务器的回应，请稍候...");
        EXPECT_EQ(MsgBox::texts(), m_unreachable);
        FormRegistry::closeAll();
    }
}

// Pick dialogs, the debt query and the settings are not shown empty: opened again once the server is back, they are
// whole.
TEST_F(UnreachableTest, ADialogSaysItOnceAndOpensWholeWhenAskedAgain)
{
    QWidget* suppliers = nullptr;
    const struct {
        const char* name;
        const char* layoutForm;  // none: no grid
        QString shown;
        std::function<void()> open;
    } dialogs[] = {
        {Picks::kGoodsPick, "frmxz_sp", "可乐", [] { FormRegistry::open(Picks::kGoodsPick); }},
        {Picks::kSupplierPick, "frmxz_gys", "甲厂", [] { FormRegistry::open(Picks::kSupplierPick); }},
        {Reports::kDebtQuery, Reports::kDebtQuery, "甲厂",
         [&] { suppliers->findChild<QPushButton*>("cmdqk")->click(); }},
        {Admin::kSettings, nullptr, "东方贸易", [] { FormRegistry::open(Admin::kSettings); }},
    };
    for (const auto& t : dialogs) {
        SCOPED_TRACE(t.name);
        const QStringList stored = t.layoutForm ? layout(t.layoutForm) : QStringList();
        ASSERT_EQ(stored.isEmpty(), !t.layoutForm);
        ASSERT_TRUE(FormRegistry::open(Basedata::kSupplierList));  // the debt query's opener, whole
        suppliers = window(Basedata::kSupplierList);
        ASSERT_TRUE(suppliers);
        opensOnlyWhole(t.open, [&](QDialog* d) {
            EXPECT_EQ(d->objectName(), t.name);
            EXPECT_EQ(captions(d, stored), stored);
            EXPECT_TRUE(shows(d, t.shown));
        });
    }
}

// The edit dialogs of the lists and the rights dialog are not shown empty either, nor is a record they could not read
// taken for one deleted; opened again once the server is back, they show it, so that a save can never write an empty
// form over it.
TEST_F(UnreachableTest, AnEditDialogSaysItOnceAndOpensWholeWhenAskedAgain)
{
    const auto anyTicked = [](QDialog* d) {
        for (const QCheckBox* b : d->findChildren<QCheckBox*>())
            if (b->isChecked()) return true;
        return false;
    };
    const auto showing = [](const char* text) { return [text](QDialog* d) { return shows(d, text); }; };
    const struct {
        const char* list;
        const char* row;  // a text of the row chosen
        const char* button;
        std::function<bool(QDialog*)> whole;
    } editors[] = {
        {Basedata::kWarehouseList, "北京仓库", "cmdxg", showing("北京仓库")},
        {Basedata::kSupplierList, "甲厂", "cmdxgdw", showing("甲厂")},
        {Basedata::kGoodsList, "可乐", "cmdxgsp", showing("可乐")},
        {Admin::kOperatorList, "system", "cmdqx", anyTicked},  // every right of the administrator
    };
    for (const auto& t : editors) {
        SCOPED_TRACE(t.list);
        ASSERT_TRUE(FormRegistry::open(t.list));
        QWidget* w = window(t.list);
        ASSERT_TRUE(w);
        auto* g = w->findChild<FlexGrid*>("VSFlexGrid1");
        ASSERT_TRUE(g);
        int row = 0;
        for (int r = 1; r < g->Rows() && !row; ++r)
            for (int c = 0; c < g->Cols(); ++c)
                if (g->TextMatrix(r, c) == QString::fromUtf8(t.row)) row = r;
        ASSERT_GT(row, 0);
        g->Select(row, 0);
        auto* button = w->findChild<QPushButton*>(t.button);
        ASSERT_TRUE(button);
        opensOnlyWhole([button] { button->click(); }, [&](QDialog* d) { EXPECT_TRUE(t.whole(d)); });
    }
}
