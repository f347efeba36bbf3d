// A grid of 1,000 rows printed through the generic grid report to a multi-page PDF, read back to find every row's
// text in it. Goal: under 1 s.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "core/schemascripts.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "printing/printrequest.h"
#include "printing/rpt_jbxx.h"
#include "printing/rpttoolbar.h"
#include "support/fixture.h"
#include "support/pdftext.h"

namespace {
constexpr double kGoalMs = 1000;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBox::setTestMode(true);
    QTemporaryDir dir;
    TestSupport::makeDataFolder(dir.path());
    lc::DataName = QString::fromUtf8(lc::kMainFile);
    lc::czyXm = QStringLiteral("系统管理员");
    lc::jews = 4;

    // The layout of a document form as a new database ships it, and its eight printed columns.
    const QString form = "frmbench_cgrkd";
    // Its print texts made as a new database makes a shipped form's: listed, then laid out by the finishing script.
    ConnectionPtr c = Connection::open(ConnStr_Main());
    auto script = [&](const char* tail) {
        for (int i = 0; i < kSchemaScriptCount; ++i)
            if (QString::fromUtf8(kSchemaScripts[i].path).endsWith(QLatin1String(tail)))
                c->exec(QString::fromUtf8(kSchemaScripts[i].text));
    };
    script("printing/db/main.tables.sql");
    c->exec("INSERT INTO reportset_forms (frmname, title, heads) VALUES (?, ?, '101101')",
            {form, QStringLiteral("采购入库单")});
    script("printing/db/main.finish.sql");
    const QStringList keys = {"xh", "spbh", "spmc", "ggxh", "spdw", "sl", "dj", "je", "bz"};
    const QStringList captions = {"序号", "商品编号", "商品名称", "规格型号", "单位", "数量", "单价", "金额", "备注"};
    const int widths[] = {500, 1200, 2200, 1200, 600, 1000, 1100, 1300, 1000};
    for (int k = 0; k < keys.size(); ++k)
        c->exec(
            "INSERT INTO GridSet (FormName, GridName, ColsSign, Cols, ColName, Vis, Visible, PrintSign, PrintWidth) "
            "VALUES (?, 'VSFlexGrid1', ?, ?, ?, 1, 1, ?, ?)",
            {form, keys[k], k, captions[k], k > 0 ? 1 : 0, widths[k]});
    c.reset();

    FlexGrid grid;
    grid.setCols(int(keys.size()));
    for (int k = 0; k < keys.size(); ++k) {
        grid.setTextMatrix(0, k, captions[k]);
        grid.setColKey(k, keys[k]);
        grid.setColAlignment(k, k >= 5 && k <= 7 ? FlexGrid::flexAlignRightCenter : FlexGrid::flexAlignLeftCenter);
    }
    std::vector<QStringList> rows;
    for (int r = 1; r <= 1000; ++r)
        rows.push_back({QString::number(r), QString("SP%1").arg(r, 5, 10, QChar('0')),
                        QStringLiteral("商品名称%1").arg(r), "500ml", QStringLiteral("瓶"),
                        QString::number(r % 9 + 1) + ".00", "12.5000",
                        formatReportNumber((r % 9 + 1) * 12.5, "#,##0.0000"), QString()});
    grid.appendRows(rows);

    const BenchKit::CpuTimer t;
    PrintRequest req = PrintRequest::forDocument(form, lc::czyXm, QStringLiteral("李四"));
    req.heads[0] = QStringLiteral("供应商:好运来商贸行");
    PrintRequest_WriteTexts(req, 0);
    rpt_jbxx rpt;
    rpt.setGrid(&grid);
    Rpt_Toolbar(rpt);
    rpt.FormName = form;
    rpt.GridName = "Vsflexgrid1";
    rpt.Run();
    const double run = t.ms();
    const QString pdf = dir.filePath("bench.pdf");
    const bool ok = rpt.exportPdf(pdf);
    const double total = t.ms();
    // The printout holds every row: the first and the last goods item's code and name, and the title.
    const QString text = PdfText::pages(pdf).join('\n');
    const bool complete = text.contains(QStringLiteral("采购入库单")) && text.contains("SP00001") &&
                          text.contains(QStringLiteral("商品名称1000")) && text.contains("SP01000");
    std::printf(
        "print: %d rows, %d pages, run %.0f ms, PDF %.0f ms, total %.0f ms, %lld bytes, %s, the rows' text %s "
        "(goal: every row printed, under %.0f ms, %s)\n",
        rpt.rowCount(), rpt.pageCount(), run, total - run, total, qlonglong(QFileInfo(pdf).size()),
        ok ? "ok" : "failed", complete ? "found" : "MISSING", kGoalMs,
        BenchKit::verdict(ok && complete && total < kGoalMs));
    if (argc > 1) QFile::copy(pdf, QString::fromLocal8Bit(argv[1]));
    return BenchKit::status(ok && complete);
}
