// Test entry: a QApplication on the offscreen platform (or on a screen of its own, Screen) and every platform seam in
// test mode.
#include <gtest/gtest.h>

#include <QApplication>

#include "common/waitnotice.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/shellopen.h"
#include "platform/windowkeys.h"
#include "support/screen.h"
#include "support/worker.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Screen::startIfAsked(&argc, &argv);
    QApplication app(argc, argv);
    WindowKeys::install();  // as the program's start does
    MsgBox::setTestMode(true);
    FileDialog::setTestMode(true);
    Modal::setTestMode(true);
    ShellOpen::setTestMode(true);
    WaitNotice::showServerWaits();  // as the program's start shows them
    bool worker = false;
    const int rc = TestSupport::runWorkerIfAsked(argc, argv, &worker);
    if (worker) return rc;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
