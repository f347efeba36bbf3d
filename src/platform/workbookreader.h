#pragma once
// Reading one worksheet of an Excel workbook (.xls or .xlsx, told apart by content) as the cell texts a user
// sees: numbers as in a General cell (12, 12.5), dates as YYYY-MM-DD [HH:MM:SS], booleans TRUE/FALSE.
#include <QList>
#include <QStringList>

namespace WorkbookReader {

struct Sheet {
    QString name;
    QList<QStringList> rows;  // rows[r][c] is sheet row r+1, column c+1; gaps are ""; trailing blanks dropped
    QString cell(int row, int col) const;  // 1-based row and column; "" outside the data
};

// Reads the sheet at `index` (0 = the first); false with a Chinese message in `error` when it cannot.
bool read(const QString& path, Sheet* sheet, QString* error, int index = 0);
// Reads the sheet named `name` (compared without regard to case, as Excel does).
bool read(const QString& path, const QString& name, Sheet* sheet, QString* error);
// The number of the column named by letters ("A" 1, "AB" 28); 0 when `letters` names no column.
int columnNumber(const QString& letters);

}  // namespace WorkbookReader
