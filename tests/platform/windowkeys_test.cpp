// The application's one rule for Escape, Enter and default buttons, on windows made here: a dialog's Escape closes
// nothing and its buttons are nobody's default, Enter presses only the button it is given on; what a window or a
// control is given Escape for, and the platform's own boxes and dialogs (the questions they ask too), keep their keys;
// a list's popup and a grid's cell editor keep theirs.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/filedialog.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/windowkeys.h"
#include "support/screen.h"

namespace {
// A dialog as the forms make one: a box, a list, a grid, 确定 and 退出 made as plain push buttons.
struct Form {
    QDialog dialog;
    QLineEdit* box = new QLineEdit(&dialog);
    QComboBox* list = new QComboBox(&dialog);
    FlexGrid* grid = new FlexGrid(&dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("确定(&O)"), &dialog);
    QPushButton* exit = new QPushButton(QStringLiteral("退出(&X)"), &dialog);
    Form()
    {
        list->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
        grid->setCols(2);
        grid->appendRows({{"1", "old"}});
        grid->setEditable(FlexGrid::flexEDKbdMouse);
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(list), static_cast<QWidget*>(grid),
                           static_cast<QWidget*>(ok), static_cast<QWidget*>(exit)})
            layout->addWidget(w);
        dialog.resize(400, 300);
    }
    void show() { ASSERT_TRUE(Screen::activate(&dialog)); }
};
}  // namespace

TEST(WindowKeys, EscapeClosesNoDialogAndNoButtonIsADefault)
{
    Form f;
    ASSERT_NO_FATAL_FAILURE(f.show());
    QSignalSpy pressed(f.ok, &QPushButton::clicked);
    for (const QPushButton* b : {f.ok, f.exit})
        EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->text().toStdString();

    f.box->setFocus();
    f.box->setText(QStringLiteral("写了"));
    Screen::key(f.box, Qt::Key_Escape);
    EXPECT_TRUE(f.dialog.isVisible());
    EXPECT_EQ(f.box->text(), "写了");
    Screen::key(f.box, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 0) << "Enter in a box pressed a button";

    // Enter on a focused button presses it, and it is drawn as no default then either.
    f.ok->setFocus();
    EXPECT_FALSE(f.ok->isDefault());
    Screen::key(f.ok, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
    Screen::key(f.ok, Qt::Key_Escape);
    EXPECT_TRUE(f.dialog.isVisible());
}

TEST(WindowKeys, AListsPopupAndAGridsCellEditorKeepTheirEscape)
{
    Form f;
    ASSERT_NO_FATAL_FAILURE(f.show());
    f.list->setFocus();
    f.list->showPopup();
    QTRY_VERIFY(f.list->view()->isVisible());
    Screen::key(f.list->view(), Qt::Key_Escape);
    QTRY_VERIFY(!f.list->view()->isVisible());
    EXPECT_TRUE(f.dialog.isVisible());

    f.grid->setFocus();
    f.grid->Select(1, 1);
    Screen::key(f.grid, Qt::Key_N);  // typing starts the edit
    auto* editor = f.grid->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    Screen::key(editor, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f.grid->viewport()->findChild<QLineEdit*>()) << "the edit given up";
    EXPECT_EQ(f.grid->TextMatrix(1, 1), "old");
    EXPECT_TRUE(f.dialog.isVisible());
}

TEST(WindowKeys, WhatEscapeIsGivenForItDoesAndOnlyThere)
{
    Form f;
    int given = 0;
    WindowKeys::giveEscape(f.box, [&] { ++given; });
    ASSERT_NO_FATAL_FAILURE(f.show());
    f.box->setFocus();
    Screen::key(f.box, Qt::Key_Escape);
    EXPECT_EQ(given, 1);
    f.exit->setFocus();
    Screen::key(f.exit, Qt::Key_Escape);
    EXPECT_EQ(given, 1);
    EXPECT_TRUE(f.dialog.isVisible());
    // Given again, the action is the new one alone.
    WindowKeys::giveEscape(f.box, [&] { given += 10; });
    f.box->setFocus();
    Screen::key(f.box, Qt::Key_Escape);
    EXPECT_EQ(given, 11);
}

// The platform's own dialog (an input box, the printing dialogs): 确定 its default, Escape its 取消.
TEST(WindowKeys, APlatformDialogKeepsItsDefaultButtonAndEscape)
{
    QDialog d;
    auto* box = new QLineEdit(&d);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(box);
    layout->addWidget(buttons);
    WindowKeys::platformDialog(&d);
    for (const bool enter : {true, false}) {
        ASSERT_TRUE(Screen::activate(&d));
        EXPECT_TRUE(buttons->button(QDialogButtonBox::Ok)->isDefault());
        box->setFocus();
        Screen::key(box, enter ? Qt::Key_Return : Qt::Key_Escape);
        QTRY_VERIFY(!d.isVisible());
        EXPECT_EQ(d.result(), enter ? QDialog::Accepted : QDialog::Rejected);
    }
}

// A message box takes Escape where it has a Cancel, or only an OK; a question of Yes and No waits for one of them.
TEST(WindowKeys, AMessageBoxTakesEscapeOnlyWithACancelOrAnOkAlone)
{
    const struct {
        MsgBox::Buttons buttons;
        MsgBox::Answer first;  // the default button's
        int escape;            // the answer Escape gives; 0: none, the box stays
    } cases[] = {{MsgBox::OK, MsgBox::Ok, MsgBox::Ok},
                 {MsgBox::OKCancel, MsgBox::Ok, MsgBox::Cancel},
                 {MsgBox::YesNoCancel, MsgBox::Yes, MsgBox::Cancel},
                 {MsgBox::YesNo, MsgBox::Yes, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.buttons));
        const std::unique_ptr<QMessageBox> box = MsgBox::build(QStringLiteral("确认吗？"), c.buttons, MsgBox::Question);
        ASSERT_TRUE(Screen::activate(box.get()));
        for (QAbstractButton* b : box->buttons())
            EXPECT_EQ(qobject_cast<QPushButton*>(b)->isDefault(), b->property("answer").toInt() == c.first)
                << b->text().toStdString();
        Screen::key(box.get(), Qt::Key_Escape);
        if (c.escape) {
            QTRY_VERIFY(!box->isVisible());
            ASSERT_TRUE(box->clickedButton());
            EXPECT_EQ(box->clickedButton()->property("answer").toInt(), c.escape);
        } else {
            EXPECT_TRUE(box->isVisible());
            EXPECT_FALSE(box->clickedButton());
            box->hide();
        }
    }
}

// The file dialog's own question, asked where the file chosen to print to exists: its 否 is the default button, and
// Escape answers 否 as Enter does, the dialog staying open for another name and the file kept; 是 replaces it.
TEST(WindowKeys, TheFileDialogsOwnQuestionKeepsItsDefaultButtonAndEscape)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
    file.close();
    FileDialog::setTestMode(false);
    const struct {
        const char* what;
        Qt::Key key;  // none: 是 clicked
        bool replaces;
    } answers[] = {
        {"Escape", Qt::Key_Escape, false},
        {"Enter", Qt::Key_Return, false},
        {"是 clicked", Qt::Key_unknown, true},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.what);
        bool defaultNo = false, stayed = false;
        QTimer::singleShot(0, [&] {
            QFileDialog* dlg = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) != nullptr; }));
            ASSERT_TRUE(Screen::activate(dlg));
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) dlg->reject();
            ASSERT_TRUE(name);
            name->setFocus();
            name->setText(path);
            // The question comes as Enter is handled, in a loop of its own: a look every moment answers it there.
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [&] {
                auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!question) return;
                look.stop();
                ASSERT_TRUE(Screen::activate(question));
                defaultNo = qobject_cast<QPushButton*>(question->button(QMessageBox::No))->isDefault();
                QWidget* focus = QApplication::focusWidget();
                if (a.key == Qt::Key_unknown)
                    Screen::click(question->button(QMessageBox::Yes));
                else
                    Screen::key(focus && question->isAncestorOf(focus) ? focus : question, a.key);
                if (!QTest::qWaitFor([&] { return !question->isVisible(); }, 10000)) {
                    ADD_FAILURE() << "the question stayed";
                    question->button(QMessageBox::No)->click();
                }
            });
            look.start(20);
            Screen::key(name, Qt::Key_Return);  // the question waits for its answer
            stayed = dlg->isVisible();
            if (stayed) Screen::key(dlg, Qt::Key_Escape);  // the dialog's own Escape leaves it
            if (dlg->isVisible()) dlg->reject();
        });
        const QString chosen = FileDialog::getSaveFileName(nullptr, QStringLiteral("打印到文件"),
                                                           QStringLiteral("PDF 文件 (*.pdf)|*.pdf"), "report.pdf");
        EXPECT_TRUE(defaultNo) << "否 the default button";
        EXPECT_EQ(stayed, !a.replaces);
        EXPECT_EQ(chosen.toStdString(), a.replaces ? path.toStdString() : "");
    }
    FileDialog::setTestMode(true);
}
