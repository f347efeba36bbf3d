// The date box: digits typed over the selected year or the whole text are a new date, read whole; inside the shown
// date, digits typed into a part where no key left the cursor start it anew, and where a key left it the part being
// typed or corrected goes on; a paste is read whole.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/datebox.h"
#include "support/datekeys.h"
#include "support/screen.h"

namespace {
// 2026-12-16 in a box shown with the keyboard; its text's line edit in `edit`.
void showWithKeyboard(DateBox& box, QLineEdit** edit)
{
    box.setDate(QDate(2026, 12, 16));
    ASSERT_TRUE(Screen::activate(&box));
    box.setFocus();
    *edit = box.findChild<QLineEdit*>();
}
}  // namespace

TEST(DateBox, DigitsTypedOverAPartStartItAnew)
{
    const struct {
        const char* what;
        int cursor;      // where the cursor stands, nothing selected; -1: the part below selected
        int selectFrom;  // with its length, a selection made by hand
        int selectLength;
        const char* typed;
        QDate date;
    } cases[] = {
        {"cursor at the year's start", 0, 0, 0, "2027", QDate(2027, 12, 16)},
        {"cursor inside the year", 2, 0, 0, "2025", QDate(2025, 12, 16)},
        {"cursor at the year's end", 4, 0, 0, "2024", QDate(2024, 12, 16)},
        {"cursor at the month's start", 5, 0, 0, "01", QDate(2026, 1, 16)},
        {"cursor at the day's end", 10, 0, 0, "05", QDate(2026, 12, 5)},
        {"the month selected", -1, 5, 2, "03", QDate(2026, 3, 16)},
        {"the year selected", -1, 0, 4, "2027", QDate(2027, 12, 16)},
        {"a part, then the next", 0, 0, 0, "202701", QDate(2027, 1, 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DateBox box;
        QLineEdit* edit = nullptr;
        ASSERT_NO_FATAL_FAILURE(showWithKeyboard(box, &edit));
        if (c.cursor >= 0) {
            edit->deselect();
            edit->setCursorPosition(c.cursor);
        } else {
            edit->setSelection(c.selectFrom, c.selectLength);
        }
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        box.interpretText();
        EXPECT_EQ(box.date(), c.date) << edit->text().toStdString();
    }
}

// A click into another part while one is being typed: the digits then start the part clicked.
TEST(DateBox, AClickStartsThePartAnew)
{
    DateBox box;
    QLineEdit* edit = nullptr;
    ASSERT_NO_FATAL_FAILURE(showWithKeyboard(box, &edit));
    edit->deselect();
    edit->setCursorPosition(10);
    QTest::keyClicks(&box, "2");                 // the day being typed
    TestSupport::typeDate(&box, "{click 6}07");  // inside the month, between its digits
    box.interpretText();
    EXPECT_EQ(box.date(), QDate(2026, 7, 2)) << edit->text().toStdString();
}

// A date the program sets while the box has the keyboard (a register's month chosen), then a click into its day:
// what is typed reads as typed over the day selected, as it does over the date the keys left.
TEST(DateBox, AClickIntoADateSetMeanwhileIsThePartSelected)
{
    DateBox box;
    QLineEdit* edit = nullptr;
    ASSERT_NO_FATAL_FAILURE(showWithKeyboard(box, &edit));
    TestSupport::typeDate(&box, "{click 9}12.28");
    QTest::keyClick(&box, Qt::Key_Return);
    ASSERT_EQ(box.date(), QDate(2026, 12, 28));
    box.setDate(QDate(2026, 12, 16));
    TestSupport::typeDate(&box, "{click 9}2027/1/2");
    box.interpretText();
    EXPECT_EQ(box.date(), QDate(2027, 1, 2)) << edit->text().toStdString();
}

// Each sequence of keys gives its date: shown at once, and held once the box is left for the next control.
TEST(DateBox, KeysGiveTheDateTyped)
{
    for (const TestSupport::DateKeys& c : TestSupport::kDateKeys) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* box = new DateBox(&window);
        auto* next = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(next);
        box->setDate(c.from);
        ASSERT_TRUE(Screen::activate(&window));
        box->setFocus();
        ASSERT_NO_FATAL_FAILURE(TestSupport::typeDate(box, QString::fromUtf8(c.keys)));
        const std::string gives = c.expected().toString(Qt::ISODate).toStdString();
        EXPECT_EQ(box->findChild<QLineEdit*>()->text().toStdString(), c.shows ? c.shows : gives);
        Screen::click(next);
        ASSERT_TRUE(next->hasFocus());
        EXPECT_EQ(box->date().toString(Qt::ISODate).toStdString(), gives);
    }
}

// The date is one stop of its window's order: Tab leaves the box for the next control and Shift+Tab for the one
// before, wherever the focus coming, a click or the keys left the cursor, and the box keeps the date typed, or the
// date before where the text writes none.
TEST(DateBox, TabAndShiftTabLeaveTheBoxForItsNeighbours)
{
    const struct {
        const char* what;
        const char* keys;
        QDate keeps;
    } cases[] = {
        {"the year selected as Tab brings the focus", "{Tab in}", {2026, 12, 16}},
        {"the day selected as Shift+Tab brings it", "{Shift+Tab in}", {2026, 12, 16}},
        {"a click in the month", "{click 6}", {2026, 12, 16}},
        {"the month being typed", "{click 6}3", {2026, 3, 16}},
        {"the day corrected", "{End}{Backspace}5", {2026, 12, 15}},
        {"a new date being typed", "{Tab in}12.28", {2026, 12, 28}},
        {"a text of no date", "{Tab in}2/30", {2026, 12, 16}},
    };
    for (const auto& c : cases)
        for (const bool back : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (back ? ", Shift+Tab" : ", Tab"));
            QWidget window;
            auto* before = new QLineEdit(&window);
            auto* box = new DateBox(&window);
            auto* after = new QLineEdit(&window);
            auto* layout = new QVBoxLayout(&window);
            for (QWidget* w : std::initializer_list<QWidget*>{before, box, after}) layout->addWidget(w);
            box->setDate(QDate(2026, 12, 16));
            ASSERT_TRUE(Screen::activate(&window));
            box->setFocus();
            ASSERT_NO_FATAL_FAILURE(TestSupport::typeDate(box, QString::fromUtf8(c.keys)));
            ASSERT_TRUE(box->hasFocus());
            Screen::key(box, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            EXPECT_TRUE((back ? before : after)->hasFocus());
            EXPECT_EQ(box->findChild<QLineEdit*>()->text().toStdString(), c.keeps.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(box->date(), c.keeps);
        }
}

// The paste of the box's context menu is read as a paste by the keys: "2027年1月2日" gives the 2nd of January, and a
// text of no date changes nothing.
TEST(DateBox, TheContextMenusPasteReadsTheDateWhole)
{
    const struct {
        const char* pasted;
        const char* shows;
    } cases[] = {
        {"2027年1月2日", "2027-01-02"},
        {"下周一", "2026-12-16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        DateBox box;
        QLineEdit* edit = nullptr;
        ASSERT_NO_FATAL_FAILURE(showWithKeyboard(box, &edit));
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        bool pasted = false;
        QTimer::singleShot(0, &box, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            for (QAction* a : menu->actions())
                if (a->text().startsWith(QLineEdit::tr("&Paste"))) {
                    pasted = true;
                    a->trigger();
                }
            menu->close();
        });
        QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&box, &open);
        ASSERT_TRUE(pasted);
        EXPECT_EQ(edit->text().toStdString(), c.shows);
        box.interpretText();
        EXPECT_EQ(box.date().toString(Qt::ISODate).toStdString(), c.shows);
    }
}
