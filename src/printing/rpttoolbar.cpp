#include "printing/rpttoolbar.h"

#include "core/db.h"
#include "platform/msgbox.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "printing/printsettings.h"

void Rpt_Toolbar(ActiveReport& report)
{
    static const struct {
        int position;
        const char* caption;
        const char* tip;
    } tools[] = {{0, "目录", "目录"},      {2, "打印...", "打印报表"}, {4, "拷贝", "拷贝"},
                 {6, "查找", "查找"},      {8, "单页", "单页"},        {9, "多页", "多页"},
                 {11, "缩小", "预览缩小"}, {12, "放大", "预览放大"},   {15, "上一页", "上一页"},
                 {16, "下一页", "下一页"}, {19, "后退", "后退"},       {20, "前进", "前进"}};
    report.ToolbarVisible = true;
    report.Toolbar.DisplayToolTips = true;
    for (const auto& t : tools) {
        if (t.position >= report.Toolbar.count()) continue;
        ReportTool& tool = report.Toolbar.Tools(t.position);
        tool.Caption = QString::fromUtf8(t.caption);
        tool.Tooltip = QString::fromUtf8(t.tip);
    }
}

void Rpt_DesignerTools(ActiveReport& report)
{
    for (int position : {0, 6}) {
        ReportTool& tool = report.Toolbar.Tools(position);
        tool.Enabled = tool.Visible = false;
    }
}

namespace {
RecordsetPtr reportRow(const QString& frmName)
{
    // The first row added: the one the settings are read from is the one they are saved into.
    return ExecSQL(QStringLiteral("select * from Report where frmName = ? order by id"), {frmName});
}
}  // namespace

QString ReportPage_Load(ActiveReport& report, const QString& frmName)
{
    RecordsetPtr rs = reportRow(frmName);
    if (!rs) return ExecSQL_Report(frmName + " page settings");
    if (rs->eof()) return QString();
    float* margins[] = {&report.PageSettings.TopMargin, &report.PageSettings.LeftMargin,
                        &report.PageSettings.BottomMargin, &report.PageSettings.RightMargin};
    const char* columns[] = {"TopMargin", "LeftMargin", "BottomMargin", "RightMargin"};
    for (int i = 0; i < 4; ++i)
        if (!rs->isNull(columns[i])) *margins[i] = float(rs->num(columns[i]));
    if (!rs->isNull("PaperSize")) {
        const qint64 code = rs->integer("PaperSize");
        if (!fitsInt16(code)) return QString();
        report.Printer.PaperSize = short(code);
    }
    if (!rs->isNull("Orientation")) {
        const qint64 o = rs->integer("Orientation");
        if (!fitsInt32(o)) return QString();
        report.Printer.Orientation = int(o);
    }
    return QString();
}

bool ReportPage_Save(const ActiveReport& report, const QString& frmName, const ReportPageShown& shown, QString* failure)
{
    RecordsetPtr rs = reportRow(frmName);
    if (!rs && failure) *failure = ExecSQL_Report(frmName + " page settings");
    if (!rs || rs->eof()) return false;
    using M = float ReportPageSettings::*;
    const std::pair<const char*, M> margins[] = {{"TopMargin", &ReportPageSettings::TopMargin},
                                                 {"LeftMargin", &ReportPageSettings::LeftMargin},
                                                 {"BottomMargin", &ReportPageSettings::BottomMargin},
                                                 {"RightMargin", &ReportPageSettings::RightMargin}};
    for (const auto& [column, m] : margins)
        if (report.PageSettings.*m != shown.margins.*m) rs->setValue(column, double(report.PageSettings.*m));
    if (report.Printer.PaperSize != shown.printer.PaperSize) rs->setValue("PaperSize", int(report.Printer.PaperSize));
    if (report.Printer.Orientation != shown.printer.Orientation)
        rs->setValue("Orientation", report.Printer.Orientation);
    if (rs->update()) return true;
    if (failure) *failure = DbFailure::report(frmName + " page settings", *rs->connection());
    return false;
}

bool ReportPage_Choose(ActiveReport& report, const QString& frmName)
{
    const ReportPageShown shown{report.PageSettings, report.Printer};
    if (!report.ShowPageSetup()) return false;
    QString failure;
    if (!ReportPage_Save(report, frmName, shown, &failure) && !failure.isEmpty())
        MsgBox::info(failure, report.preview());
    return true;
}
