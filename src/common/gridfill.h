#pragma once
// Filling a grid from a statement a few hundred rows at a time, straight into the grid's cells: each grid column
// takes one field of the statement in its format, and the statement's rows are never held as a whole beside the
// grid's. The category lists, the pick dialogs, the registers and the type-ahead fill through it.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <vector>

class FlexGrid;
class RowReader;

struct GridColumn {
    enum Format { Text, Date, Number };
    int col = 0;
    QString field;  // the statement's field (any case); a field the statement lacks leaves the column empty
    Format format = Text;
    int decimals = 0;  // Number: shown as FormatNum with these decimals; Date: the first ten characters
    // In place of the format: the text of a value that is not Null.
    std::function<QString(const QVariant&)> map = nullptr;
};

class FlexRowBuilder;

// Rows are handed to the grid in batches of this many as they are read, so that only a batch is ever held twice.
inline constexpr size_t kGridFillBatch = 512;

// The cells of a statement's rows in the grid's columns, as the fills write them: for a fill that reads its rows
// away from the grid (on another thread) and hands them over in batches. It touches no widget.
class GridRowWriter {
public:
    GridRowWriter(const std::vector<GridColumn>& columns, int cols);
    ~GridRowWriter();
    GridRowWriter(const GridRowWriter&) = delete;
    GridRowWriter& operator=(const GridRowWriter&) = delete;
    // Writes the cells of the current row into the row being built (which stays open for more cells).
    void write(const RowReader& rs, FlexRowBuilder& row);

private:
    struct Reader;
    std::vector<GridColumn> m_columns;
    std::vector<Reader> m_readers;
    int m_cols;
    bool m_resolved = false;
};

// Empties the data rows and fills them with the statement's rows in its order, row 1 current when there are
// rows; `rowNumbers` writes 1, 2, 3 ... into column 0. A statement that fails, also part way, leaves no rows:
// false then (ExecSQL_Ok and ExecSQL_Error tell why). `onRow` sees each row's raw values as it is read.
bool Grid_Fill(FlexGrid* grid, const QString& sql, const QVariantList& params, const std::vector<GridColumn>& columns,
               bool rowNumbers = true, const std::function<void(const RowReader&)>& onRow = nullptr);
// Appends the statement's rows after the grid's rows (row numbers going on from them); the number of rows
// appended, or -1 when the statement failed (nothing appended then).
int Grid_Append(FlexGrid* grid, const QString& sql, const QVariantList& params, const std::vector<GridColumn>& columns,
                bool rowNumbers = true, const std::function<void(const RowReader&)>& onRow = nullptr);
