// Input aids on real line edits: focus colour, select-all, Enter as Tab, number keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "platform/inputaids.h"

namespace {

const QColor kCyan(0, 255, 255);

class InputAidsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* l = new QVBoxLayout(&m_form);
        for (QLineEdit** e : {&m_name, &m_qty, &m_plain}) {
            *e = new QLineEdit(&m_form);
            l->addWidget(*e);
        }
        InputAids::install(m_name, InputAids::Text);
        InputAids::install(m_qty, InputAids::Number);
        m_form.show();
        QApplication::setActiveWindow(&m_form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
    }
    static void focus(QWidget* w)
    {
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    static QColor base(QWidget* w) { return w->palette().color(QPalette::Base); }

    QWidget m_form;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_qty = nullptr;
    QLineEdit* m_plain = nullptr;
};

TEST_F(InputAidsTest, FocusColourAndSelectAll)
{
    EXPECT_EQ(QApplication::focusWidget(), m_name);  // the first box of a form that opens
    EXPECT_EQ(base(m_name), kCyan);
    focus(m_plain);
    m_name->setText(QStringLiteral("供应商甲"));
    focus(m_name);
    EXPECT_EQ(base(m_name), kCyan);
    EXPECT_EQ(m_name->selectedText(), m_name->text());
    QTest::keyClicks(m_name, "x");
    EXPECT_EQ(m_name->text(), "x");  // typing replaces the whole content

    focus(m_plain);
    EXPECT_EQ(base(m_name), QApplication::palette(m_name).color(QPalette::Base));
    EXPECT_NE(base(m_plain), kCyan);  // a box without the aids keeps its colour

    // A click selects everything too, although the click itself places the caret.
    m_name->setText("abc");
    QTest::mouseClick(m_name, Qt::LeftButton, {}, QPoint(5, m_name->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), m_name);
    EXPECT_EQ(m_name->selectedText(), "abc");
}

TEST_F(InputAidsTest, EnterMovesOnAsTabAndInsertsNothing)
{
    m_name->setText("ab");
    focus(m_name);
    m_name->setCursorPosition(1);
    QTest::keyClick(m_name, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(m_name->text(), "ab");
    EXPECT_EQ(QApplication::focusWidget(), m_qty);
    QTest::keyClick(m_qty, Qt::Key_Enter);  // the keypad's Enter too
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), m_plain);

    // Without the aid Enter stays where it is.
    QTest::keyClick(m_plain, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), m_plain);
}

TEST_F(InputAidsTest, NumberBoxTakesOnlyWhatCanMakeANumber)
{
    const int kAll = -1;
    const struct {
        const char* text;
        int caret;  // kAll: the whole text selected
        char key;
        const char* after;
    } cases[] = {
        {"", 0, '-', "-"},        {"5", 1, '-', "5"},      {"-5", 0, '-', "-5"},    {"-5", kAll, '-', "-5"},
        {"12.5", 4, '.', "12.5"}, {"125", 1, '.', "1.25"}, {"125", 3, '.', "125."}, {"125", 0, '.', ".125"},
        {"12", 2, 'a', "12"},     {"12", 2, ' ', "12"},    {"12", 2, '+', "12"},    {"12", 1, '7', "172"},
        {"1", kAll, '9', "9"},
    };
    focus(m_qty);
    for (const auto& c : cases) {
        m_qty->setText(c.text);
        if (c.caret == kAll)
            m_qty->selectAll();
        else
            m_qty->setCursorPosition(c.caret);
        QTest::keyClick(m_qty, c.key);
        EXPECT_EQ(m_qty->text(), c.after) << c.text << " + '" << c.key << "'";
    }
    m_qty->setText("12");
    m_qty->setCursorPosition(2);
    QTest::keyClick(m_qty, Qt::Key_Backspace);
    EXPECT_EQ(m_qty->text(), "1");
    QTest::keyClick(m_qty, Qt::Key_Left);  // keys that type nothing pass
    QTest::keyClick(m_qty, '0');
    EXPECT_EQ(m_qty->text(), "01");
}

TEST(InputAidRoutines, KeyCodes)
{
    const struct {
        int key, caret;
        const char* text;
        int kept;
    } cases[] = {
        {8, 3, "1.5", 8},  {13, 0, "", 13},  {27, 0, "", 27},  {'0', 0, "", '0'},     {'9', 2, "-1", '9'},
        {'-', 0, "", '-'}, {'-', 0, "-", 0}, {'-', 1, "1", 0}, {'.', 0, " 12.5 ", 0}, {'.', 2, "125", '.'},
        {'+', 0, "", 0},   {'a', 0, "", 0},  {' ', 0, "", 0},  {0x4E2D, 0, "", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyAscii_Num(c.key, c.caret, c.text), c.kept) << c.key << " " << c.text;

    int k = 'a';
    Key_EnterTab(k);
    EXPECT_EQ(k, 'a');
    k = 13;
    Key_EnterTab(k);
    EXPECT_EQ(k, 0);
    QApplication::processEvents();  // the posted Tab has no focused widget to go to
}

}  // namespace
