#include "common/gridexport.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "common/grid.h"
#include "platform/filedialog.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/shellopen.h"
#include "platform/workbookwriter.h"

bool Grid_ToExcel(QWidget* form, FlexGrid* grid, bool allColumns)
{
    // The window's caption names the workbook, as a user would name it.
    const QString caption = form ? form->windowTitle().trimmed() : QString();
    QString path = FileDialog::getSaveFileName(form, QString(), QStringLiteral("Excel 文件 (*.xlsx)|*.xlsx"),
                                               (caption.isEmpty() ? QStringLiteral("导出") : caption) + ".xlsx");
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".xlsx");

    std::vector<int> cols;
    std::vector<WorkbookWriter::Column> types;
    for (int c = 0; c < grid->Cols(); ++c) {
        if (!allColumns && (grid->ColHidden(c) || grid->ColWidth(c) < 1)) continue;
        cols.push_back(c);
        types.push_back({Grid_IsNumberColumn(grid, c), grid->ColFormat(c)});
    }
    std::vector<QStringList> rows;
    rows.reserve(size_t(grid->Rows()));
    for (int r = 0; r < grid->Rows(); ++r) {
        QStringList cells;
        cells.reserve(int(cols.size()));
        for (int c : cols) cells << grid->TextMatrix(r, c);
        rows.push_back(cells);
    }

    QString error;
    if (!WorkbookWriter::writeXlsx(path, rows, !allColumns, &error, types)) {
        // A text file under the workbook's name would not open as a workbook, so it is named as text.
        const QFileInfo fi(path);
        const QString textPath = fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".txt"));
        QString textError;
        if (!WorkbookWriter::writeTabText(textPath, rows, &textError)) {
            MsgBox::show(QStringLiteral("导出失败！\n") + error, MsgBox::OK, MsgBox::Information, QString(), form);
            return false;
        }
        path = textPath;
    }
    const QString question =
        QStringLiteral("导出成功，是否打开") + QDir::toNativeSeparators(path) + QStringLiteral("？");
    if (MsgBox::show(question, MsgBox::YesNo, MsgBox::Information, QString(), form) == MsgBox::Yes &&
        !ShellOpen::openUserFile(path))
        MsgBox::info(QStringLiteral("本机没有可以打开此文件的程序，文件已保存在：\n") + QDir::toNativeSeparators(path),
                     form);
    return true;
}
