#pragma once
// What every report of the system shares: the preview toolbar in Chinese, and the page settings (margins,
// paper, orientation) stored per report in the table Report.
#include <QString>

#include "platform/report.h"

// Shows the preview toolbar with tool tips and gives the viewer's tools their Chinese captions.
void Rpt_Toolbar(ActiveReport& report);
// The viewer's tools every designer of the system switches off as it is made: 目录 and 查找, which it has no use for.
void Rpt_DesignerTools(ActiveReport& report);

// Applies the stored row of `frmName` ("rpt_jbxx", "rpt_spczd"); empty columns and a missing row leave the
// report's own settings. Stops quietly at a value that does not fit. Empty, or the words of a read that failed: a
// report whose settings were not read is not shown, never printed on paper the user did not choose.
QString ReportPage_Load(ActiveReport& report, const QString& frmName);
// A report's settings as its page dialog showed them.
struct ReportPageShown {
    ReportPageSettings margins;
    ReportPrinter printer;
};
// Stores into the row of `frmName` the report's settings that differ from `shown`, so that what another workstation
// saved meanwhile in the others stays; false when there is no row or the read or the write failed (the settings then
// hold for the open preview only), `failure` then the words of a failure, empty where there is no row.
bool ReportPage_Save(const ActiveReport& report, const QString& frmName, const ReportPageShown& shown,
                     QString* failure = nullptr);
// The page dialog over the report's settings; confirmed, what it changed is stored (ReportPage_Save) and a failure
// said over the preview. False when it was cancelled.
bool ReportPage_Choose(ActiveReport& report, const QString& frmName);
