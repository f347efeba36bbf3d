#include "platform/msgbox.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "platform/modal.h"
#include "platform/windowkeys.h"

namespace MsgBox {
namespace {
bool g_test = false;
bool g_testWindows = false;
QList<Answer> g_answers;
QList<Record> g_log;

Answer firstButton(Buttons b) { return (b == YesNo || b == YesNoCancel) ? Yes : Ok; }
}  // namespace

std::unique_ptr<QMessageBox> build(const QString& text, Buttons buttons, Icon icon, const QString& title,
                                   QWidget* parent)
{
    const QString t = title.isEmpty() ? QString::fromUtf8(kTitle) : title;
    QWidget* owner = parent ? parent : QApplication::activeWindow();
    auto box = std::make_unique<QMessageBox>(owner);
    // Its buttons are the platform's: the default one acts and moves with the focus.
    WindowKeys::keepButtons(box.get());
    Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // A box of no window of ours (a second copy's refusal at start) would open behind the windows in front.
    if (!owner) flags |= Qt::WindowStaysOnTopHint;
    box->setWindowFlags(flags);
    box->setWindowTitle(t);
    box->setText(text);
    switch (icon) {
        case Information:
            box->setIcon(QMessageBox::Information);
            break;
        case Question:
            box->setIcon(QMessageBox::Question);
            break;
        case Exclamation:
            box->setIcon(QMessageBox::Warning);
            break;
        case Critical:
            box->setIcon(QMessageBox::Critical);
            break;
    }
    // Button captions in Chinese whatever the installed translations say.
    QPushButton* first = nullptr;
    auto add = [&](const char* caption, QMessageBox::ButtonRole role, Answer a) {
        QPushButton* b = box->addButton(QString::fromUtf8(caption), role);
        b->setProperty("answer", int(a));
        if (!first) first = b;
        return b;
    };
    switch (buttons) {
        case OK:
            box->setEscapeButton(add("确定", QMessageBox::AcceptRole, Ok));
            break;
        case OKCancel:
            add("确定", QMessageBox::AcceptRole, Ok);
            box->setEscapeButton(add("取消", QMessageBox::RejectRole, Cancel));
            break;
        case YesNo:
            add("是(&Y)", QMessageBox::YesRole, Yes);
            box->setEscapeButton(add("否(&N)", QMessageBox::NoRole, No));  // the close box's answer
            break;
        case YesNoCancel:
            add("是(&Y)", QMessageBox::YesRole, Yes);
            add("否(&N)", QMessageBox::NoRole, No);
            box->setEscapeButton(add("取消", QMessageBox::RejectRole, Cancel));
            break;
    }
    // Escape answers a box that has a Cancel or only an OK; a question of Yes and No waits for one of them.
    if (buttons != YesNo)
        WindowKeys::giveEscape(box.get(), [b = QPointer<QAbstractButton>(box->escapeButton())] {
            if (b) b->click();
        });
    box->setDefaultButton(first);
    // The box sizes itself to its text; a row as wide as the title in the title bar's bold type, with room for
    // the bar's icon and buttons, keeps a short message from cutting its title.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        QFont bold = box->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.25);
        const int width = QFontMetrics(bold).horizontalAdvance(t) + 8 * QFontMetrics(bold).height();
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box;
}

Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title, QWidget* parent)
{
    if (g_test) {
        Answer a = g_answers.isEmpty() ? firstButton(buttons) : g_answers.takeFirst();
        g_log.append({text, title.isEmpty() ? QString::fromUtf8(kTitle) : title, buttons, icon, a});
        if (g_testWindows) {
            const Modal::FocusReturn keep(parent);
            const std::unique_ptr<QMessageBox> box = build(text, buttons, icon, title, parent);
            box->show();
            QCoreApplication::processEvents();
            box->hide();
        }
        return a;
    }
    const Modal::FocusReturn keep(parent);
    const std::unique_ptr<QMessageBox> box = build(text, buttons, icon, title, parent);
    box->exec();
    QAbstractButton* clicked = box->clickedButton();
    if (!clicked) return buttons == OK ? Ok : (buttons == YesNo ? No : Cancel);
    return Answer(clicked->property("answer").toInt());
}

void info(const QString& text, QWidget* parent) { show(text, OK, Information, QString(), parent); }

bool askYesNo(const QString& text, Icon icon, QWidget* parent) { return show(text, YesNo, icon, QString(), parent) == Yes; }

void setTestMode(bool on) { g_test = on; }
void setTestWindows(bool on) { g_testWindows = on; }
bool testMode() { return g_test; }
void pushAnswer(Answer a) { g_answers.append(a); }
int pendingAnswers() { return int(g_answers.size()); }
const QList<Record>& log() { return g_log; }
QStringList texts()
{
    QStringList out;
    for (const Record& r : g_log) out << r.text;
    return out;
}
QString lastText() { return g_log.isEmpty() ? QString() : g_log.last().text; }
void clearLog()
{
    g_log.clear();
    g_answers.clear();
}

}  // namespace MsgBox
