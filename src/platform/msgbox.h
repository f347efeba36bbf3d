#pragma once
// Message boxes of the system: title "系统提示" by default, the platform's icons and button sets.
// In test mode no window opens: each call takes the next scripted answer and is recorded.
#include <QList>
#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace MsgBox {

enum Icon { Information, Question, Exclamation, Critical };
enum Buttons { OK, OKCancel, YesNo, YesNoCancel };
// Values as the platform numbers them, so that callers may compare with the usual constants.
enum Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

inline const char* kTitle = "系统提示";

Answer show(const QString& text, Buttons buttons = OK, Icon icon = Information, const QString& title = QString(),
            QWidget* parent = nullptr);
// A notice or refusal: information icon, OK.
void info(const QString& text, QWidget* parent = nullptr);
// A question with Yes and No; true when answered Yes.
bool askYesNo(const QString& text, Icon icon = Question, QWidget* parent = nullptr);
// The box show() runs, not yet shown: the style's standard icon, the buttons with their answers (property
// "answer"), a dialog's title bar without minimise or maximise, and wide enough for its title. A box with no
// window to belong to stays on top of the others.
std::unique_ptr<QMessageBox> build(const QString& text, Buttons buttons = OK, Icon icon = Information,
                                   const QString& title = QString(), QWidget* parent = nullptr);

// ---- test mode ----
struct Record {
    QString text;
    QString title;
    Buttons buttons;
    Icon icon;
    Answer answer;
};
void setTestMode(bool on);
bool testMode();
// Test mode also shows each box for a moment and closes it, so that the windows' activation and focus move as they
// do for the user.
void setTestWindows(bool on);
// Answers are consumed in order; without one, a box answers with its first button (OK or Yes).
void pushAnswer(Answer a);
int pendingAnswers();
const QList<Record>& log();
QStringList texts();      // the texts of the boxes shown since the last clear
QString lastText();
void clearLog();          // also drops unused answers

}  // namespace MsgBox
