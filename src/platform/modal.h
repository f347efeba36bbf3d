#pragma once
// Runs a dialog modally. Every modal dialog of the system opens through here, so that tests can drive it:
// in test mode the dialog is shown without a nested event loop, the next scripted handler is called with it
// (it sets controls and clicks buttons), and a dialog still open afterwards is closed as cancelled.
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

namespace Modal {

using Handler = std::function<void(QDialog*)>;

// Returns QDialog::Accepted or QDialog::Rejected (the dialog's result()).
int run(QDialog* dlg);

// Gives the keyboard back when a modal window (a dialog, a message box) has closed: the window that was active
// when it opened (else its parent's window) is activated again, and the widget that had the focus there takes it
// again, as long as they are still shown. The window system alone may activate another window, or none, and
// leave the form deaf to its keys until a click. A key still held as the window closes (the Enter that answered it)
// goes on to no other window: its repeats and its release are the closed window's.
class FocusReturn {
public:
    explicit FocusReturn(QWidget* parent);
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

struct Record {
    QString objectName;
    QString className;
    QString title;
};
void setTestMode(bool on);
bool testMode();
// Handlers are consumed in order of the dialogs that open; a dialog without a handler is closed as cancelled.
void push(Handler h);
int pending();
const QList<Record>& log();
void clearLog();  // also drops unused handlers

}  // namespace Modal
