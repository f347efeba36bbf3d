#pragma once
// Writes rows of cell texts to a file: a one-sheet .xlsx workbook, or tab-separated UTF-8 text.
// A path that is a folder, read-only, or in no existing folder is refused with a message; nothing crashes.
#include <QStringList>
#include <vector>

namespace WorkbookWriter {
// How the cells of a column below the caption row are written.
struct Column {
    // Texts that read as numbers ("1,234.50", "-4", "12.") become numbers; a text that looks like a code
    // (a leading zero as in "0012", or more digits than a number keeps) stays text.
    bool numbers = false;
    // Their number format; empty: the one the texts show (grouping, decimals).
    QString format;
};

// The texts fill the first sheet row by row from A1; empty texts leave the cell blank. Without `columns` every
// text is a text cell. With them the first row holds the captions (text) and each cell below is typed by what it
// holds: a date ("2024-03-15", or "2024-03-15 09:30:00") is a date in that form, a number of a `numbers` column a
// number, anything else (a total's label) text, so that a spreadsheet sums, sorts and filters what it should.
// `shrinkToFit` shrinks the text of every written cell to its column width.
bool writeXlsx(const QString& path, const std::vector<QStringList>& rows, bool shrinkToFit, QString* error,
               const std::vector<Column>& columns = {});
// One line per row, cells separated by tabs; tabs and line breaks inside a cell become blanks.
bool writeTabText(const QString& path, const std::vector<QStringList>& rows, QString* error);
}  // namespace WorkbookWriter
