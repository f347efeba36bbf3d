#pragma once
// Reading one worksheet of an Excel workbook (.xls or .xlsx, told apart by content) as the cell texts a user
// sees: numbers as in a General cell (12, 12.5), dates as YYYY-MM-DD [HH:MM:SS], booleans TRUE/FALSE.
#include <QMap>
#include <QString>

namespace WorkbookReader {

// The largest sheet read, stated once: a sheet with a cell past these rows or columns, or an .xlsx part (or an
// .xls file) larger than this once unpacked, is refused with a message before its cells are kept. Memory
// follows the cells present, never the rectangle they span.
inline constexpr int kMaxRows = 1048576;  // the largest sheet Excel makes
inline constexpr int kMaxCols = 16384;
inline constexpr qint64 kMaxUnpackedBytes = qint64(64) << 20;
QString tooLargeMessage();

struct Sheet {
    QString name;
    QMap<int, QMap<int, QString>> cells;   // row → column → text, 1-based; only cells with a text are kept
    int lastRow() const;                   // 0 when the sheet holds no cell
    QString cell(int row, int col) const;  // "" where no cell is
};

// Reads the sheet at `index` (0 = the first); false with a Chinese message in `error` when it cannot.
bool read(const QString& path, Sheet* sheet, QString* error, int index = 0);
// Reads the sheet named `name` (compared without regard to case, as Excel does).
bool read(const QString& path, const QString& name, Sheet* sheet, QString* error);
// The number of the column named by letters ("A" 1, "AB" 28); 0 when `letters` names no column.
int columnNumber(const QString& letters);

}  // namespace WorkbookReader
