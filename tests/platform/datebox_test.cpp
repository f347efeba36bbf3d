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
#include <QPushButton>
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

// `box` dated 2026-12-16 between `before` and `after` in their window, the window shown with the keyboard in the box.
void showBetween(QWidget* before, DateBox* box, QWidget* after)
{
    auto* layout = new QVBoxLayout(box->parentWidget());
    for (QWidget* w : {before, static_cast<QWidget*>(box), after}) layout->addWidget(w);
    box->setDate(QDate(2026, 12, 16));
    ASSERT_TRUE(Screen::activate(box->window()));
    box->setFocus();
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
            ASSERT_NO_FATAL_FAILURE(showBetween(before, box, after));
            ASSERT_NO_FATAL_FAILURE(TestSupport::typeDate(box, QString::fromUtf8(c.keys)));
            ASSERT_TRUE(box->hasFocus());
            Screen::key(box, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            EXPECT_TRUE((back ? before : after)->hasFocus());
            EXPECT_EQ(box->findChild<QLineEdit*>()->text().toStdString(), c.keeps.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(box->date(), c.keeps);
        }
}

// Only Tab and Shift+Tab leave the box. Ctrl with Left or Right (Shift held too) walks the date's parts, staying in
// the first and the last; the other arrows, Home and End with their modifiers, Ctrl+Tab and the calendar's keys keep
// the keyboard in the box. The part reached reads as selected: what is typed next is read over it. (Alt+Tab, and Alt
// with Ctrl or Shift and an arrow, are the desktop's.)
TEST(DateBox, OnlyTabAndShiftTabLeaveTheBox)
{
    enum Focus { Stays, Before, After };
    const struct {
        const char* keys;
        Focus focus;
        const char* selected;  // what is selected once the keys are through, where the box keeps the keyboard
        const char* typed;
        QDate gives;  // none: the date before
    } cases[] = {
        // Ctrl with Left or Right to the part before or after, from wherever the cursor came; the month or the day
        // being corrected, too.
        {"{click 9}{Ctrl+Left}", Stays, "12", "12.28", {2026, 12, 28}},
        {"{click 6}{Ctrl+Left}", Stays, "2026", "2027/1/2", {2027, 1, 2}},
        {"{click 2}{Ctrl+Left}", Stays, "2026", "12.28", {2026, 12, 28}},
        {"{click 2}{Ctrl+Right}", Stays, "12", "05", {2026, 5, 16}},
        {"{click 6}{Ctrl+Right}", Stays, "16", "05", {2026, 12, 5}},
        {"{click 9}{Ctrl+Right}", Stays, "16", "05", {2026, 12, 5}},
        {"{Tab in}{Ctrl+Right}{Ctrl+Right}", Stays, "16", "3", {2026, 12, 3}},
        {"{Shift+Tab in}{Ctrl+Left}", Stays, "12", "3", {2026, 3, 16}},
        {"{click 9}{Ctrl+Shift+Left}", Stays, "12", "05", {2026, 5, 16}},
        {"{click 2}{Ctrl+Shift+Right}", Stays, "12", "05", {2026, 5, 16}},
        {"{click 6}1{Ctrl+Right}", Stays, "16", "05", {2026, 1, 5}},
        {"{End}{Backspace}{Ctrl+Left}", Stays, "12", "05", {2026, 5, 1}},
        // A new date being typed is plain text: they move by its words.
        {"{Tab in}1.2{Ctrl+Left}", Stays, "", "1", {2026, 1, 12}},
        {"{Tab in}12{Home}{Ctrl+Right}", Stays, "", ".28", {2026, 12, 28}},
        // Alt with an arrow moves nothing, Ctrl with Home or End neither; the part where the cursor stands reads as
        // selected.
        {"{click 9}{Alt+Left}", Stays, "", "05", {2026, 12, 5}},
        {"{click 6}{Alt+Right}", Stays, "", "05", {2026, 5, 16}},
        {"{click 9}{Ctrl+Home}", Stays, "", "05", {2026, 12, 5}},
        {"{click 2}{Ctrl+End}", Stays, "", "2027", {2027, 12, 16}},
        {"{click 9}{Shift+Home}", Stays, "2026-12-1", "12.28", {2026, 12, 28}},
        {"{click 2}{Ctrl+Shift+End}", Stays, "26-12-16", "12.28", {2026, 12, 28}},
        // Up and Down step the part, Ctrl by ten.
        {"{click 9}{Ctrl+Up}", Stays, "26", "05", {2026, 12, 5}},
        {"{click 6}{Alt+Down}", Stays, "11", "05", {2026, 5, 16}},
        {"{click 9}{Shift+Up}", Stays, "17", "05", {2026, 12, 5}},
        {"{click 6}{Ctrl+Shift+Down}", Stays, "02", "05", {2026, 5, 16}},
        {"{click 6}{Ctrl+Tab}", Stays, "", "05", {2026, 5, 16}},
        {"{click 6}{Ctrl+Shift+Tab}", Stays, "", "05", {2026, 5, 16}},
        // Tab and Shift+Tab leave it, and what is typed next goes to the next or the previous control.
        {"{click 9}{Tab}", After, "", "05", {}},
        {"{click 2}{Shift+Tab}", Before, "", "05", {}},
        // The calendar keeps its keys (Tab too) until Enter takes its date or Escape closes it; the year is then
        // selected in the box.
        {"{calendar}{Left}{Return}", Stays, "2026", "2027", {2027, 12, 15}},
        {"{calendar}{Ctrl+Right}{Ctrl+Right}{Return}", Stays, "2026", "2027", {2027, 12, 18}},
        {"{calendar}{Ctrl+Left}{Up}{Return}", Stays, "2026", "2027", {2027, 12, 8}},
        {"{calendar}{Down}{Tab}{Return}", Stays, "2026", "2027", {2027, 12, 23}},
        {"{calendar}{Escape}", Stays, "2026", "2027", {2027, 12, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        QWidget window;
        auto* before = new QPushButton(QStringLiteral("before"), &window);
        auto* box = new DateBox(&window);
        auto* after = new QPushButton(QStringLiteral("after"), &window);
        ASSERT_NO_FATAL_FAILURE(showBetween(before, box, after));
        ASSERT_NO_FATAL_FAILURE(TestSupport::typeDate(box, QString::fromUtf8(c.keys)));
        const QLineEdit* edit = box->findChild<QLineEdit*>();
        EXPECT_FALSE(QApplication::activePopupWidget());
        const QWidget* focus = c.focus == Stays ? static_cast<QWidget*>(box) : c.focus == Before ? before : after;
        EXPECT_EQ(QApplication::focusWidget(), focus);
        if (c.focus == Stays) {
            EXPECT_EQ(edit->selectedText().toStdString(), c.selected) << edit->text().toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(TestSupport::typeDate(box, QString::fromUtf8(c.typed)));
        after->setFocus();
        const QDate gives = c.gives.isValid() ? c.gives : QDate(2026, 12, 16);
        EXPECT_EQ(box->date().toString(Qt::ISODate).toStdString(), gives.toString(Qt::ISODate).toStdString());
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
