#include "support/datekeys.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/datebox.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "support/screen.h"

namespace TestSupport {
namespace {
// The widget before `box` in its window's focus order (after it where not `before`) that Tab brings the focus from.
QWidget* neighbour(QWidget* box, bool before)
{
    for (QWidget* w = before ? box->previousInFocusChain() : box->nextInFocusChain(); w && w != box;
         w = before ? w->previousInFocusChain() : w->nextInFocusChain())
        if (w->window() == box->window() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
            !w->focusProxy() && !box->isAncestorOf(w))
            return w;
    return nullptr;
}

// A key named with the modifiers held ("Ctrl+Shift+Left", "Alt+Down", "Ctrl+A"); false where `token` names none.
bool keyOf(const QString& token, Qt::Key* key, Qt::KeyboardModifiers* modifiers)
{
    static const struct {
        const char* name;
        Qt::Key key;
    } keys[] = {
        {"Backspace", Qt::Key_Backspace},
        {"Delete", Qt::Key_Delete},
        {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right},
        {"Home", Qt::Key_Home},
        {"End", Qt::Key_End},
        {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},
        {"Tab", Qt::Key_Tab},
        {"Return", Qt::Key_Return},
        {"Escape", Qt::Key_Escape},
        {"A", Qt::Key_A},
    };
    static const struct {
        const char* name;
        Qt::KeyboardModifier modifier;
    } held[] = {{"Ctrl+", Qt::ControlModifier}, {"Shift+", Qt::ShiftModifier}, {"Alt+", Qt::AltModifier}};
    QStringView rest(token);
    *modifiers = {};
    for (bool more = true; more;) {
        more = false;
        for (const auto& h : held)
            if (rest.startsWith(QLatin1String(h.name))) {
                *modifiers |= h.modifier;
                rest = rest.mid(int(qstrlen(h.name)));
                more = true;
            }
    }
    for (const auto& k : keys)
        if (rest == QLatin1String(k.name)) {
            *key = k.key;
            return true;
        }
    return false;
}

void play(QDateEdit* box, const QString& token)
{
    Qt::Key key{};
    Qt::KeyboardModifiers modifiers;
    if (keyOf(token, &key, &modifiers)) {
        // To the calendar while it is open, as the keyboard gives it.
        QWidget* calendar = QApplication::activePopupWidget() ? QApplication::focusWidget() : nullptr;
        return Screen::key(calendar ? calendar : box, key, modifiers);
    }
    if (token == QLatin1String("calendar")) {
        // A click on the box's arrow drops its calendar down.
        QStyleOptionComboBox o;
        o.initFrom(box);
        o.editable = true;
        o.subControls = QStyle::SC_All;
        const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, box);
        Screen::click(box, arrow.center());
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }, 5000)) << "no calendar";
        return;
    }
    if (token == QLatin1String("Tab in") || token == QLatin1String("Shift+Tab in")) {
        // By the key from the box's neighbour in the focus order, where it has one that gives Tab on.
        const bool back = token.startsWith('S');
        if (QWidget* from = neighbour(box, !back)) {
            from->setFocus();
            Screen::key(from, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        }
        if (!box->hasFocus()) {
            box->clearFocus();
            box->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        }
        ASSERT_TRUE(box->hasFocus());
        return;
    }
    if (token.startsWith(QLatin1String("commit "))) {
        QInputMethodEvent commit;
        commit.setCommitString(token.mid(7));
        QApplication::sendEvent(box, &commit);
        return;
    }
    if (token.startsWith(QLatin1String("paste "))) {
        QGuiApplication::clipboard()->setText(token.mid(6));
        return Screen::key(box, Qt::Key_V, Qt::ControlModifier);
    }
    if (token == QLatin1String("away")) {
        // Another window takes the keyboard, then the box's window again.
        static QWidget* other = [] {
            auto* w = new QWidget;
            w->setWindowTitle(QStringLiteral("another window"));
            w->resize(200, 100);
            return w;
        }();
        ASSERT_TRUE(Screen::activate(other));
        ASSERT_TRUE(Screen::activate(box->window()));
        other->hide();
        ASSERT_TRUE(box->hasFocus());
        return;
    }
    QLineEdit* edit = box->findChild<QLineEdit*>();
    const QStringList words = token.split(QLatin1Char(' '));
    // Before the text's character N, in the middle of its line; QLineEdit keeps 2 pixels between its margins and the
    // text.
    const auto before = [edit](int at) {
        const int x = edit->contentsRect().left() + edit->textMargins().left() + 2 +
                      edit->fontMetrics().horizontalAdvance(edit->text().left(at));
        return QPoint(x, edit->height() / 2);
    };
    if (words.value(0) == QLatin1String("click")) {
        const int at = words.value(1).toInt();
        Screen::click(edit, before(at));
        ASSERT_EQ(edit->cursorPosition(), at) << token.toStdString();
    } else if (words.value(0) == QLatin1String("dclick")) {
        Screen::doubleClick(edit, before(words.value(1).toInt()));
        ASSERT_TRUE(edit->hasSelectedText()) << token.toStdString();
    } else if (words.value(0) == QLatin1String("drag")) {
        const int from = words.value(1).toInt(), to = words.value(2).toInt();
        Screen::drag(edit, before(from), before(to));
        ASSERT_EQ(edit->selectionStart(), from) << token.toStdString();
        ASSERT_EQ(int(edit->selectedText().size()), to - from) << token.toStdString();
    } else if (words.value(0) == QLatin1String("slip")) {
        // Pressed just before the character's middle and released just after it, a move of three pixels.
        const int at = words.value(1).toInt(), middle = (before(at).x() + before(at + 1).x()) / 2;
        Screen::drag(edit, QPoint(middle - 1, before(at).y()), QPoint(middle + 2, before(at).y()));
        ASSERT_EQ(edit->selectionStart(), at) << token.toStdString();
        ASSERT_EQ(int(edit->selectedText().size()), 1) << token.toStdString();
    } else if (words.value(0) == QLatin1String("select")) {
        edit->setSelection(words.value(1).toInt(), words.value(2).toInt());
    } else {
        FAIL() << "no such key: " << token.toStdString();
    }
}
}  // namespace

void typeDate(QDateEdit* box, const QString& keys)
{
    for (int i = 0; i < keys.size(); ++i) {
        if (keys.at(i).unicode() > 0xff) {
            QInputMethodEvent commit;
            commit.setCommitString(keys.at(i));
            QApplication::sendEvent(box, &commit);
            continue;
        }
        if (keys.at(i) != QLatin1Char('{')) {
            int end = i + 1;  // the characters up to the next key or commit, typed at once
            while (end < keys.size() && keys.at(end) != QLatin1Char('{') && keys.at(end).unicode() <= 0xff) ++end;
            Screen::type(box, keys.mid(i, end - i));
            i = end - 1;
            continue;
        }
        const int end = keys.indexOf(QLatin1Char('}'), i);
        ASSERT_GT(end, i) << keys.toStdString();
        ASSERT_NO_FATAL_FAILURE(play(box, keys.mid(i + 1, end - i - 1)));
        i = end;
    }
}

namespace {
const DateKeys kByHand[] = {
    // Corrections: a digit goes on where the key left the cursor.
    {"Backspace over the day's last digit, 5", {2026, 12, 16}, "{End}{Backspace}5", {2026, 12, 15}},
    {"Left, Delete, 5 on the day", {2026, 12, 16}, "{End}{Left}{Delete}5", {2026, 12, 15}},
    {"Backspace over the month's last digit, 1", {2026, 12, 16}, "{click 7}{Backspace}1", {2026, 11, 16}},
    {"Backspace over the year's last digit, 7", {2026, 12, 16}, "{click 4}{Backspace}7", {2027, 12, 16}},
    {"a click in the year, Right, 05", {2026, 12, 28}, "{click 1}{Right}05", {2005, 12, 28}},
    {"the same, the year filled by the 0", {2026, 12, 28}, "{click 2}{Right}05", {2020, 5, 28}},
    {"the day's first digit deleted and typed again", {2026, 12, 16}, "{End}{Left}{Left}{Delete}1", {2026, 12, 16}},
    {"a digit before the month's remaining one", {2026, 12, 16}, "{click 7}{Backspace}{Left}0", {2026, 1, 16}},
    {"typing on past the day corrected", {2026, 12, 16}, "{End}{Backspace}55", {2026, 12, 15}},
    {"Left into the day, a digit over its last", {2026, 12, 16}, "{End}{Left}9", {2026, 12, 19}},
    {"Right to the year's end, the month typed", {2026, 12, 16}, "{click 3}{Right}7", {2026, 7, 16}},
    {"Backspace over the whole year, then 2027",
     {2026, 12, 16},
     "{click 4}{Backspace}{Backspace}{Backspace}{Backspace}2027",
     {2027, 12, 16}},
    {"Home, Delete, 3 before the year's other digits", {2026, 12, 16}, "{Home}{Delete}3", {3026, 12, 16}},
    {"two of the year's digits erased, 19 before the others",
     {2026, 12, 16},
     "{click 2}{Backspace}{Backspace}19",
     {1926, 12, 16}},
    {"the month typed 2 under the 31st", {2026, 1, 31}, "{click 6}2", {2026, 2, 28}, "2026-02-28"},
    // A part typed anew.
    {"2027 at the year's start", {2026, 12, 16}, "{Home}2027", {2027, 12, 16}, "2027"},
    {"the day at the text's end", {2026, 12, 16}, "{End}05", {2026, 12, 5}},
    {"a year, then a month", {2026, 12, 16}, "{Home}202701", {2027, 1, 16}, "202701"},
    {"the month selected", {2026, 12, 16}, "{select 5 2}03", {2026, 3, 16}},
    {"a click inside the month", {2026, 12, 16}, "{click 6}07", {2026, 7, 16}},
    {"a year begun with 0 at the year's start is no date", {2026, 12, 16}, "{Home}0", {}, "0"},
    // A new date typed over the selected year or the whole text, read whole when the box is left.
    {"a date typed whole", {2026, 12, 16}, "{select 0 10}2027-01-02", {2027, 1, 2}},
    {"2027/1/2 typed whole", {2026, 12, 16}, "{select 0 10}2027/1/2", {2027, 1, 2}, "2027/1/2"},
    {"2027.1.2 typed whole", {2026, 12, 16}, "{select 0 10}2027.1.2", {2027, 1, 2}, "2027.1.2"},
    {"2027 1 2 typed whole", {2026, 12, 16}, "{select 0 10}2027 1 2", {2027, 1, 2}, "2027 1 2"},
    {"full-width ／", {2026, 12, 16}, "{select 0 10}2027／1／2", {2027, 1, 2}, "2027／1／2"},
    {"full-width ．", {2026, 12, 16}, "{select 0 10}2027．1．2", {2027, 1, 2}, "2027．1．2"},
    {"full-width 。", {2026, 12, 16}, "{select 0 10}2027。1。2", {2027, 1, 2}, "2027。1。2"},
    {"full-width －", {2026, 12, 16}, "{select 0 10}2027－1－2", {2027, 1, 2}, "2027－1－2"},
    {"2027/01/02, parts of two digits", {2026, 12, 16}, "{select 0 10}2027/01/02", {2027, 1, 2}, "2027/01/02"},
    {"full-width 。 after parts of two digits",
     {2026, 12, 16},
     "{select 0 10}2027。01。02",
     {2027, 1, 2},
     "2027。01。02"},
    {"written out with 年月日", {2026, 12, 16}, "{Tab in}2027年1月2日", {2027, 1, 2}, "2027年1月2日"},
    {"Tab in, 12.28", {2026, 12, 16}, "{Tab in}12.28", {2026, 12, 28}, "12.28"},
    {"Tab in, 12/28", {2026, 12, 16}, "{Tab in}12/28", {2026, 12, 28}, "12/28"},
    {"Tab in, 12 28", {2026, 12, 16}, "{Tab in}12 28", {2026, 12, 28}, "12 28"},
    {"Tab in, 1.2", {2026, 12, 16}, "{Tab in}1.2", {2026, 1, 2}, "1.2"},
    {"Tab in, 3.15", {2026, 12, 16}, "{Tab in}3.15", {2026, 3, 15}, "3.15"},
    {"the whole text selected, 1/2", {2026, 12, 16}, "{select 0 10}1/2", {2026, 1, 2}, "1/2"},
    {"the whole text selected, 12.5", {2026, 12, 16}, "{select 0 10}12.5", {2026, 12, 5}, "12.5"},
    {"the whole text selected, 27/1/2", {2026, 12, 16}, "{select 0 10}27/1/2", {2027, 1, 2}, "27/1/2"},
    {"the year selected, 2027", {2026, 12, 16}, "{select 0 4}2027", {2027, 12, 16}, "2027"},
    {"Tab in, 20270102", {2026, 12, 16}, "{Tab in}20270102", {2027, 1, 2}, "20270102"},
    {"Tab in, the month alone", {2026, 12, 16}, "{Tab in}3.", {2026, 3, 16}, "3."},
    {"the month alone under the 31st", {2026, 1, 31}, "{Tab in}2.", {2026, 2, 28}, "2."},
    // A separator typed first over the year or the whole text: the year shown, then the parts written; or a whole
    // date written after it.
    {"Tab in, a separator first, the month and day", {2026, 12, 16}, "{Tab in}/12/28", {2026, 12, 28}, "/12/28"},
    {"Tab in, a separator first, the month", {2026, 12, 16}, "{Tab in}/5", {2026, 5, 16}, "/5"},
    {"Tab in, a separator first, a whole date", {2026, 12, 16}, "{Tab in}/2027/1/2", {2027, 1, 2}, "/2027/1/2"},
    {"Ctrl+A, /2027/1/2", {2026, 12, 16}, "{select 0 10}/2027/1/2", {2027, 1, 2}, "/2027/1/2"},
    {"Ctrl+A, /2026/3/4", {2026, 12, 16}, "{select 0 10}/2026/3/4", {2026, 3, 4}, "/2026/3/4"},
    {"Ctrl+A, /12/28", {2026, 12, 16}, "{select 0 10}/12/28", {2026, 12, 28}, "/12/28"},
    {"Ctrl+A, two separators first", {2026, 12, 16}, "{select 0 10}//12/28", {}, "//12/28"},
    // Over the day selected by Shift+Tab, a whole date typed is a new date; a day alone corrects the day.
    {"Shift+Tab in, 12.28", {2026, 12, 16}, "{Shift+Tab in}12.28", {2026, 12, 28}, "12.28"},
    {"Shift+Tab in, 1.2", {2026, 12, 16}, "{Shift+Tab in}1.2", {2026, 1, 2}, "1.2"},
    {"Shift+Tab in, 3.15", {2026, 12, 16}, "{Shift+Tab in}3.15", {2026, 3, 15}, "3.15"},
    {"Shift+Tab in, 4.15", {2026, 12, 16}, "{Shift+Tab in}4.15", {2026, 4, 15}, "4.15"},
    {"Shift+Tab in, 2027/1/2", {2026, 12, 16}, "{Shift+Tab in}2027/1/2", {2027, 1, 2}, "2027/1/2"},
    {"Shift+Tab in, 20270102", {2026, 12, 16}, "{Shift+Tab in}20270102", {2027, 1, 2}, "20270102"},
    {"Shift+Tab in, 28", {2026, 12, 16}, "{Shift+Tab in}28", {2026, 12, 28}},
    {"Shift+Tab in, 3", {2026, 12, 16}, "{Shift+Tab in}3", {2026, 12, 3}, "2026-12-3"},
    {"Shift+Tab in, a day the month has not", {2026, 11, 16}, "{Shift+Tab in}31", {}, "31"},
    {"a new date corrected as typed", {2026, 12, 16}, "{Tab in}12.28{Backspace}9", {2026, 12, 29}, "12.29"},
    {"Up on a new date steps its last part", {2026, 12, 16}, "{Tab in}2027{Up}", {2028, 12, 16}},
    // A text that writes no date: the date before stays, and is shown again on leaving.
    {"the whole text selected, 2026/2/30", {2026, 12, 16}, "{select 0 10}2026/2/30", {}, "2026/2/30"},
    {"the whole text selected, 2027/13/1", {2026, 12, 16}, "{select 0 10}2027/13/1", {}, "2027/13/1"},
    {"Tab in, 2/30", {2026, 12, 16}, "{Tab in}2/30", {}, "2/30"},
    {"the whole text selected, 2026//1/2", {2026, 12, 16}, "{select 0 10}2026//1/2", {}, "2026//1/2"},
    {"Tab in, two digits and no separator", {2026, 12, 16}, "{Tab in}12", {}, "12"},
    {"a year begun with 0", {2026, 12, 16}, "{select 0 4}0", {}, "0"},
    // What an input method gives for "/" and a space in full-width mode are separators, one by one or at once; a
    // character of no date is kept where it was typed, so that the digits around it never read as another date.
    {"an input method's 、 one by one", {2026, 12, 16}, "{Tab in}2027、1、2", {2027, 1, 2}, "2027、1、2"},
    {"an input method's 、 at once", {2026, 12, 16}, "{Tab in}{commit 2027、1、2}", {2027, 1, 2}, "2027、1、2"},
    {"12、28", {2026, 12, 16}, "{Tab in}12、28", {2026, 12, 28}, "12、28"},
    {"a full-width space", {2026, 12, 16}, "{Tab in}{commit 2027　1　2}", {2027, 1, 2}, "2027　1　2"},
    {"a full-width comma is no separator", {2026, 12, 16}, "{Tab in}2027，1，2", {}, "2027，1，2"},
    {"letters are kept, and write no date", {2026, 12, 16}, "{Tab in}1a.b2", {}, "1a.b2"},
    {"a letter between digits", {2026, 12, 16}, "{Tab in}12a28", {}, "12a28"},
    {"a letter in the shown date", {2026, 12, 16}, "{click 6}x", {}, "2026-1x2-16"},
    {"a letter over the selected year", {2026, 12, 16}, "{Tab in}x", {}, "x-12-16"},
    // A paste is read as a new date; one that writes none is refused.
    {"a paste of 2027/1/2", {2026, 12, 16}, "{paste 2027/1/2}", {2027, 1, 2}},
    {"a spreadsheet cell's copy, its line end", {2026, 12, 16}, "{paste 2027-01-02\n}", {2027, 1, 2}},
    {"a paste between spaces", {2026, 12, 16}, "{paste  2027.1.2 }", {2027, 1, 2}},
    {"a paste written out", {2026, 12, 16}, "{paste 2027年1月2日}", {2027, 1, 2}},
    {"a paste over the selected month", {2026, 12, 16}, "{select 5 2}{paste 12.28}", {2026, 12, 28}},
    {"a paste of no date", {2026, 12, 16}, "{paste 下周一}", {}},
    {"a paste of a day the month has not", {2026, 12, 16}, "{Tab in}{paste 2027-02-29}", {}},
    // Up and Down.
    {"Up on the day", {2026, 12, 16}, "{End}{Up}", {2026, 12, 17}},
    {"Down on the month", {2026, 12, 16}, "{click 6}{Down}", {2026, 11, 16}},
    // A separator ends the part as it stands, as "-" does: after a month of one digit, after a click.
    {"a click in the month, 1.2", {2026, 12, 16}, "{click 6}1.2", {2026, 1, 2}, "1.2"},
    {"a click in the month, /, the day", {2026, 12, 16}, "{click 6}/5", {2026, 12, 5}},
    // A click into a part reads as that part selected: over the year a new date; over the day the digits correct it
    // until a separator follows them or they are more than a day, and are then a new date read whole.
    {"a click in the day, 12.28", {2026, 12, 16}, "{click 9}12.28", {2026, 12, 28}, "12.28"},
    {"a click at the day's start, 12.28", {2026, 12, 16}, "{click 8}12.28", {2026, 12, 28}, "12.28"},
    {"a click at the end, 12.28", {2026, 12, 16}, "{click 10}12.28", {2026, 12, 28}, "12.28"},
    {"a click in the day, an input method's 12、28", {2026, 12, 16}, "{click 9}12、28", {2026, 12, 28}, "12、28"},
    {"a click in the day, 2027/1/2", {2026, 12, 16}, "{click 9}2027/1/2", {2027, 1, 2}, "2027/1/2"},
    {"a click in the day, 20270102", {2026, 12, 16}, "{click 9}20270102", {2027, 1, 2}, "20270102"},
    {"a click in the day, 28", {2026, 12, 16}, "{click 9}28", {2026, 12, 28}},
    {"a click in the day, 3", {2026, 12, 16}, "{click 9}3", {2026, 12, 3}, "2026-12-3"},
    {"a click in the year, 12.28", {2026, 12, 16}, "{click 2}12.28", {2026, 12, 28}, "12.28"},
    {"a click at the year's start, 12.28", {2026, 12, 16}, "{click 0}12.28", {2026, 12, 28}, "12.28"},
    {"a click in the year, 1.2", {2026, 12, 16}, "{click 2}1.2", {2026, 1, 2}, "1.2"},
    {"a click in the year, 2027", {2026, 12, 16}, "{click 2}2027", {2027, 12, 16}, "2027"},
    {"a click in the month, 3", {2026, 12, 16}, "{click 6}3", {2026, 3, 16}},
};

// However the cursor or the selection comes to stand in a part, some of its digits selected too, that part reads as
// selected, and a text typed there gives the same date: a way in, with the part it brings the keys to (0 the year or
// the whole text).
const struct {
    const char* what;
    const char* keys;
    int part;
} kWays[] = {
    {"Tab in", "{Tab in}", 0},
    {"Ctrl+A", "{Ctrl+A}", 0},
    {"a click in the year", "{click 2}", 0},
    {"a double-click on the year", "{dclick 2}", 0},
    {"a click in the day, Home", "{click 9}{Home}", 0},
    {"a drag over one of the year's digits", "{slip 2}", 0},
    {"a click in the month", "{click 6}", 1},
    {"a double-click on the month", "{dclick 6}", 1},
    {"a drag over the month", "{drag 5 7}", 1},
    {"a drag over the month's second digit", "{slip 6}", 1},
    {"Shift+Right over the month's first digit", "{click 5}{Shift+Right}", 1},
    {"a click in the month, the focus away and back", "{click 6}{away}", 1},
    {"a click in the day", "{click 9}", 2},
    {"a click in the year, End", "{click 2}{End}", 2},
    {"Tab in, End", "{Tab in}{End}", 2},
    {"Shift+Tab in", "{Shift+Tab in}", 2},
    {"a double-click on the day", "{dclick 9}", 2},
    {"a drag over the day's first digit", "{slip 8}", 2},
    {"Shift+Left over the day's last digit", "{End}{Shift+Left}", 2},
    {"a click between the day's digits, Shift+End", "{click 9}{Shift+End}", 2},
    {"a click in the day, Ctrl+Left", "{click 9}{Ctrl+Left}", 1},
    {"a click in the month, Ctrl+Left", "{click 6}{Ctrl+Left}", 0},
    {"a click in the month, Ctrl+Right", "{click 6}{Ctrl+Right}", 2},
    {"a click in the day, Ctrl+Right", "{click 9}{Ctrl+Right}", 2},
};

// What a text typed there gives from 2026-11-16, over each part: the date (none: the date before) and what the box
// shows meanwhile (the text itself where none is named).
struct Gives {
    QDate date;
    const char* shows = nullptr;
};
const struct {
    const char* text;
    Gives over[3];
} kTexts[] = {
    {"12.10", {{{2026, 12, 10}}, {{2026, 12, 10}}, {{2026, 12, 10}}}},
    {"1.2", {{{2026, 1, 2}}, {{2026, 1, 2}}, {{2026, 1, 2}}}},
    {"2027/1/2", {{{2027, 1, 2}}, {{2027, 1, 2}}, {{2027, 1, 2}}}},
    {"20270102", {{{2027, 1, 2}}, {{2027, 1, 2}}, {{2027, 1, 2}}}},
    {"12、28", {{{2026, 12, 28}}, {{2026, 12, 28}}, {{2026, 12, 28}}}},
    {"2.30", {{}, {}, {}}},
    {"3", {{}, {{2026, 3, 16}, "2026-03-16"}, {{2026, 11, 3}, "2026-11-3"}}},
    {"05", {{}, {{2026, 5, 16}, "2026-05-16"}, {{2026, 11, 5}, "2026-11-05"}}},
    {"12", {{}, {{2026, 12, 16}, "2026-12-16"}, {{2026, 11, 12}, "2026-11-12"}}},
    {"28", {{}, {}, {{2026, 11, 28}, "2026-11-28"}}},
};

std::vector<DateKeys> everyDateKeys()
{
    std::vector<DateKeys> all(std::begin(kByHand), std::end(kByHand));
    static std::vector<QByteArray> texts;  // what the cases point at, for as long as the program runs
    texts.reserve(std::size(kWays) * std::size(kTexts) * 3);
    const auto keep = [](const QString& t) { return texts.emplace_back(t.toUtf8()).constData(); };
    for (const auto& way : kWays)
        for (const auto& text : kTexts) {
            const Gives& g = text.over[way.part];
            const QString typed = QString::fromUtf8(text.text);
            all.push_back({keep(QStringLiteral("%1, %2").arg(QString::fromUtf8(way.what), typed)),
                           {2026, 11, 16},
                           keep(QString::fromUtf8(way.keys) + typed),
                           g.date,
                           keep(g.shows ? QString::fromUtf8(g.shows) : typed)});
        }
    return all;
}
}  // namespace

const std::vector<DateKeys> kDateKeys = everyDateKeys();

const std::vector<DateKeys> kDateThenCommand = {
    {"Tab in, 12.28", {2026, 12, 16}, "{Tab in}12.28", {2026, 12, 28}},
    {"a paste by Ctrl+V", {2026, 12, 16}, "{paste  2027.3.4 }", {2027, 3, 4}},
    {"Ctrl+A, 2026/12/20", {2026, 12, 16}, "{select 0 10}2026/12/20", {2026, 12, 20}},
    {"Shift+Tab in, 12.28 over the day", {2026, 12, 16}, "{Shift+Tab in}12.28", {2026, 12, 28}},
    {"Tab in, a text of no date", {2026, 12, 16}, "{Tab in}2/30", {}},
};

const std::vector<DateKeys> kNoDateThenCommand = {
    {"a day the month has not", {2026, 12, 16}, "{Tab in}12.32", {}},
    {"a month the year has not", {2026, 12, 16}, "{Tab in}13.5", {}},
    {"the 30th of February", {2026, 12, 16}, "{Tab in}2/30", {}},
};

const std::vector<ChosenRowCase> kChosenRowCases = {
    {"nothing typed, by the key", -1, 0, RowAct::Key, 0, 4},
    {"nothing typed, by a click", -1, 0, RowAct::Click, 0, 4},
    {"nothing typed, a double-click on the 8th's", -1, 0, RowAct::DoubleClick, 8, 8},
    {"the end typed, the same listed, by the key", 1, 25, RowAct::Key, 0, 4},
    {"the end typed, the same listed, by a click", 1, 25, RowAct::Click, 0, 4},
    {"the end typed, the same listed, a double-click on the 4th's", 1, 25, RowAct::DoubleClick, 4, 4},
    {"the end typed, the 12th's gone, by the key", 1, 10, RowAct::Key, 0, 4},
    {"the end typed, the 12th's gone, by a click", 1, 10, RowAct::Click, 0, 4},
    {"the end typed, a double-click on the 12th's gone", 1, 10, RowAct::DoubleClick, 12, 0},
    {"the start typed, the 4th's gone, by the key", 0, 6, RowAct::Key, 0, 0},
    {"the start typed, the 4th's gone, by a click", 0, 6, RowAct::Click, 0, 0},
    {"the start typed, a double-click on the 4th's gone", 0, 6, RowAct::DoubleClick, 4, 0},
    {"the end typed, the same listed, by a click released late", 1, 25, RowAct::Click, 0, 4, true},
    {"the end typed, the same listed, a double-click on the 4th's ended late", 1, 25, RowAct::DoubleClick, 4, 4, true},
    {"the end typed, a double-click on the 12th's gone, ended late", 1, 10, RowAct::DoubleClick, 12, 0, true},
};

namespace {
// The keyboard brought into `box`, its window active: put there, or by Tab from `tabFrom` by the window's focus
// order.
void focusOn(QDateEdit* box, QWidget* tabFrom)
{
    QWidget* window = box->window();
    ASSERT_TRUE(Screen::activate(window));
    if (!tabFrom) {
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        return;
    }
    tabFrom->setFocus();
    ASSERT_TRUE(tabFrom->hasFocus());
    for (int i = 0; i < 10 && !box->hasFocus(); ++i) Screen::key(QGuiApplication::focusWindow(), Qt::Key_Tab);
    const QWidget* reached = QApplication::focusWidget();
    ASSERT_TRUE(box->hasFocus()) << "Tab from " << tabFrom->objectName().toStdString() << " reached "
                                 << (reached ? reached->objectName() : QString("nothing")).toStdString();
}

// The button's Alt+letter as the keyboard sends it, to the window with the focus; `refused`: the button is not
// pressed by it.
void pressByItsKey(QAbstractButton* button, bool refused = false)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
    ASSERT_FALSE(mnemonic.isEmpty()) << button->text().toStdString();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    ASSERT_TRUE(QGuiApplication::focusWindow());
    Screen::key(QGuiApplication::focusWindow(), mnemonic[0].key(), mnemonic[0].keyboardModifiers());
    // A mnemonic presses its button at once and clicks it a moment later.
    if (refused) {
        EXPECT_FALSE(button->isDown());
        EXPECT_EQ(clicked.count(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 1, 10000);
}

void clickOn(QAbstractButton* button, bool refused = false)
{
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    Screen::click(button);
    EXPECT_EQ(clicked.count(), refused ? 0 : 1);
}

// Releases that reach a window's widgets; a loop that waits for them ends once `awaited` have come.
class Releases : public QObject {
public:
    explicit Releases(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    int count = 0, awaited = 0;
    QEventLoop* waiting = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == m_window && ++count >= awaited && waiting)
            waiting->quit();
        return false;
    }

private:
    QWidget* m_window;
};

// A click or a double-click at `at` of `w` whose rest (the release, the second click) comes while the press's
// reading of `box` lists the window again: that listing waits in a loop of its own, as a report's query does, until
// the rest has come. Offscreen the rest is queued before the press.
void clickedLate(QDateEdit* box, QWidget* w, QPoint at, bool twice)
{
    Releases releases(w->window());
    releases.awaited = twice ? 2 : 1;
    const QMetaObject::Connection hold = QObject::connect(box, &QDateEdit::dateChanged, box, [&] {
        if (releases.count >= releases.awaited) return;
        QEventLoop listing;
        QTimer::singleShot(10000, &listing, [&] {
            ADD_FAILURE() << "the click's rest never came";
            listing.quit();
        });
        releases.waiting = &listing;
        listing.exec();
        releases.waiting = nullptr;
    });
    if (Screen::real()) {
        twice ? Screen::doubleClick(w, at) : Screen::click(w, at);
    } else {
        const QPointF local(at), global(w->mapToGlobal(at));
        const auto post = [&](QEvent::Type t, Qt::MouseButtons held) {
            QCoreApplication::postEvent(w, new QMouseEvent(t, local, local, global, Qt::LeftButton, held, {}));
        };
        post(QEvent::MouseButtonRelease, {});
        if (twice) {
            post(QEvent::MouseButtonDblClick, Qt::LeftButton);
            post(QEvent::MouseButtonRelease, {});
        }
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    QObject::disconnect(hold);
}

// Where a row shows, in the viewport: the middle of its first cell shown after the row numbers.
QPoint rowCentre(FlexGrid* g, int row)
{
    int col = 1;
    while (col < g->Cols() - 1 && g->ColHidden(col)) ++col;
    const QModelIndex i = g->model()->index(row - 1, col);
    g->scrollTo(i);
    return g->visualRect(i).center();
}
}  // namespace

namespace {
void typeThenAct(QDateEdit* box, const DateKeys& c, QWidget* tabFrom, const std::function<void(bool refused)>& act)
{
    box->setDate(c.from);
    QString keys = QString::fromUtf8(c.keys);
    const QString tabIn = QStringLiteral("{Tab in}");
    if (tabFrom && keys.startsWith(tabIn))
        keys.remove(0, tabIn.size());
    else
        tabFrom = nullptr;
    ASSERT_NO_FATAL_FAILURE(focusOn(box, tabFrom));
    ASSERT_NO_FATAL_FAILURE(typeDate(box, keys));
    const QString shown = c.expected().toString(Qt::ISODate);
    // A text still in the box that writes no date (a paste of none was refused at once).
    if (!c.gives.isValid() && box->findChild<QLineEdit*>()->text() != shown) {
        // The command waits: the box shows the date it holds, where the clerk sees it.
        ASSERT_NO_FATAL_FAILURE(act(true));
        EXPECT_EQ(box->text(), shown);
        EXPECT_TRUE(box->hasFocus());
    }
    const QPointer<QDateEdit> alive = box;  // a login's window goes once it has logged in
    ASSERT_NO_FATAL_FAILURE(act(false));
    if (alive) {
        EXPECT_EQ(box->text(), shown);
    }
}
}  // namespace

void refusedThenRetyped(QDateEdit* box, const DateKeys& c, QAbstractButton* button, bool byKey, const QString& retyped)
{
    const auto act = [&](bool refused) { byKey ? pressByItsKey(button, refused) : clickOn(button, refused); };
    box->setDate(c.from);
    ASSERT_NO_FATAL_FAILURE(focusOn(box, nullptr));
    ASSERT_NO_FATAL_FAILURE(typeDate(box, QString::fromUtf8(c.keys)));
    ASSERT_NO_FATAL_FAILURE(act(true));
    const QLineEdit* edit = box->findChild<QLineEdit*>();
    EXPECT_EQ(edit->text(), c.from.toString(Qt::ISODate));
    EXPECT_EQ(edit->selectedText(), edit->text());
    ASSERT_TRUE(box->hasFocus());
    ASSERT_NO_FATAL_FAILURE(typeDate(box, retyped));
    ASSERT_NO_FATAL_FAILURE(act(false));
    EXPECT_EQ(box->date(), DateBox::read(retyped, c.from));
}

void typeThenPress(QDateEdit* box, const DateKeys& c, QAbstractButton* button, QWidget* tabFrom)
{
    typeThenAct(box, c, tabFrom, [button](bool refused) { pressByItsKey(button, refused); });
}

void typeThenClick(QDateEdit* box, const DateKeys& c, QAbstractButton* button)
{
    typeThenAct(box, c, nullptr, [button](bool refused) { clickOn(button, refused); });
}

int rowOfDay(const FlexGrid* g, const QString& dateKey, int day)
{
    const int col = g->ColIndex(dateKey);
    const QString end = QStringLiteral("-%1").arg(day, 2, 10, QLatin1Char('0'));
    for (int r = 1; col >= 0 && r < g->Rows(); ++r)
        if (g->TextMatrix(r, col).trimmed().endsWith(end)) return r;
    return -1;
}

void chooseTypeThenAct(FlexGrid* g, const QString& dateKey, QDateEdit* start, QDateEdit* end, const ChosenRowCase& c,
                       QAbstractButton* button)
{
    QDateEdit* box = c.box == 0 ? start : end;
    ASSERT_NO_FATAL_FAILURE(focusOn(box, nullptr));
    const int chosen = rowOfDay(g, dateKey, 4);
    ASSERT_GE(chosen, 1);
    Screen::click(g->viewport(), rowCentre(g, chosen));
    ASSERT_EQ(g->Row(), chosen);
    QPoint pointed;
    if (c.how == RowAct::DoubleClick) {
        const int row = rowOfDay(g, dateKey, c.pointedDay);
        ASSERT_GE(row, 1);
        pointed = rowCentre(g, row);
    }
    if (c.box >= 0) {
        const QString keys = QStringLiteral("{Tab in}%1.%2").arg(box->date().month()).arg(c.day);
        ASSERT_NO_FATAL_FAILURE(typeDate(box, keys));
    } else {
        box->setFocus(Qt::TabFocusReason);
    }
    ASSERT_TRUE(box->hasFocus());
    if (c.restLate) {
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        const bool twice = c.how == RowAct::DoubleClick;
        clickedLate(box, twice ? g->viewport() : button, twice ? pointed : button->rect().center(), twice);
        if (!twice) {
            EXPECT_EQ(clicked.count(), 1);
        }
        return;
    }
    switch (c.how) {
        case RowAct::Key:
            return pressByItsKey(button);
        case RowAct::Click:
            return clickOn(button);
        case RowAct::DoubleClick:
            Screen::doubleClick(g->viewport(), pointed);
            return;
    }
}

void expectTheDocumentChosenOpened(FlexGrid* g, const QString& dateKey, QDateEdit* start, QDateEdit* end,
                                   QAbstractButton* button, QDate first, const std::map<int, qint64>& byDay,
                                   const std::function<std::function<qint64()>()>& opened)
{
    for (const ChosenRowCase& c : kChosenRowCases) {
        SCOPED_TRACE(c.what);
        start->setDate(first);
        end->setDate(first.addDays(27));
        ASSERT_EQ(g->Rows(), 4);
        const std::function<qint64()> openedId = opened();
        ASSERT_NO_FATAL_FAILURE(chooseTypeThenAct(g, dateKey, start, end, c, button));
        EXPECT_EQ(openedId(), c.actsOnDay ? byDay.at(c.actsOnDay) : 0);
        Modal::clearLog();
    }
}
}  // namespace TestSupport
