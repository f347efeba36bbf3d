#pragma once
// Writes rows of cell texts to a file: a one-sheet .xlsx workbook, or tab-separated UTF-8 text.
// A path that is a folder, read-only, or in no existing folder is refused with a message; nothing crashes.
#include <QStringList>
#include <vector>

namespace WorkbookWriter {
// Every text becomes a text cell of the first sheet, row by row from A1; empty texts leave the cell blank.
// `shrinkToFit` shrinks the text of every written cell to its column width.
bool writeXlsx(const QString& path, const std::vector<QStringList>& rows, bool shrinkToFit, QString* error);
// One line per row, cells separated by tabs; tabs and line breaks inside a cell become blanks.
bool writeTabText(const QString& path, const std::vector<QStringList>& rows, QString* error);
}  // namespace WorkbookWriter
