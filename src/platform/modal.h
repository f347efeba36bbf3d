#pragma once
// Runs a dialog modally. Every modal dialog of the system opens through here, so that tests can drive it:
// in test mode the dialog is shown without a nested event loop, the next scripted handler is called with it
// (it sets controls and clicks buttons), and a dialog still open afterwards is closed as cancelled.
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

namespace Modal {

using Handler = std::function<void(QDialog*)>;

// Returns QDialog::Accepted or QDialog::Rejected (the dialog's result()).
int run(QDialog* dlg);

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
