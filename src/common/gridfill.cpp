#include "common/gridfill.h"

#include <QHash>
#include <charconv>

#include "core/db.h"
#include "core/numfmt.h"
#include "platform/flexgrid.h"

// One column being read into the rows' cells.
struct GridRowWriter::Reader {
    const GridColumn* column;
    int field;
    // Numbers formatted so far: amounts and quantities repeat down a column (0.00, a price), and formatting each
    // costs more than the look-up.
    QHash<double, QString> numbers;
    int looked = 0, found = 0;
    bool keeping = true;  // off for a column whose numbers hardly repeat

    QString number(double v)
    {
        if (!keeping) return FormatNum(v, column->decimals);
        ++looked;
        const auto it = numbers.constFind(v);
        if (it != numbers.cend()) {
            ++found;
            return *it;
        }
        const QString text = FormatNum(v, column->decimals);
        if (looked == 256 && found < 128) {
            keeping = false;
            numbers = {};
        } else if (numbers.size() < 4096) {
            numbers.insert(v, text);
        }
        return text;
    }

    // The cell's text; a Null value leaves the cell empty.
    void write(const RowReader& rs, FlexRowBuilder& row)
    {
        const GridColumn& c = *column;
        const bool date = c.format == GridColumn::Date;
        if (!c.map && c.format != GridColumn::Number) {
            const QByteArrayView bytes = rs.utf8(field);
            if (!bytes.isNull()) return row.setCellUtf8(c.col, bytes, date ? 10 : -1);
        }
        if (rs.isNull(field)) return;
        if (c.map) return row.setCell(c.col, c.map(rs.value(field)));
        if (c.format == GridColumn::Number) return row.setCell(c.col, number(rs.num(field)));
        const QString text = rs.str(field);  // a number with a fraction in a column of texts, as the engine gives it
        row.setCell(c.col, date ? QStringView(text).left(10) : QStringView(text));
    }
};

GridRowWriter::GridRowWriter(const std::vector<GridColumn>& columns, int cols) : m_columns(columns), m_cols(cols) {}

GridRowWriter::~GridRowWriter() = default;

void GridRowWriter::write(const RowReader& rs, FlexRowBuilder& row)
{
    if (!m_resolved) {
        m_resolved = true;
        for (const GridColumn& c : m_columns) {
            const int f = rs.fieldIndex(c.field);
            if (f < 0 || c.col < 0 || c.col >= m_cols) continue;
            m_readers.push_back({&c, f, {}});
        }
    }
    for (Reader& r : m_readers) r.write(rs, row);
}

int Grid_Append(FlexGrid* grid, const QString& sql, const QVariantList& params, const std::vector<GridColumn>& columns,
                bool rowNumbers, const std::function<void(const RowReader&)>& onRow)
{
    const int cols = grid->Cols();
    const int first = grid->Rows();
    GridRowWriter writer(columns, cols);
    int read = 0;
    FlexRowBuilder batch;
    const bool ok = ExecSQL_ForEach(sql, params, [&](const RowReader& rs) {
        if (rowNumbers && cols > 0) {
            char number[16];
            const auto end = std::to_chars(number, number + sizeof number, first + read).ptr;
            batch.setCellLatin1(0, QLatin1String(number, end - number));
        }
        writer.write(rs, batch);
        if (onRow) onRow(rs);
        batch.endRow();
        ++read;
        if (batch.rows() == kGridFillBatch) grid->appendRows(batch);
    });
    // A statement that fails part way takes back the rows it gave.
    if (!ok) {
        if (grid->Rows() > first) grid->setRows(first);
        return -1;
    }
    grid->appendRows(batch);
    return read;
}

bool Grid_Fill(FlexGrid* grid, const QString& sql, const QVariantList& params, const std::vector<GridColumn>& columns,
               bool rowNumbers, const std::function<void(const RowReader&)>& onRow)
{
    grid->setRows(1);
    const int n = Grid_Append(grid, sql, params, columns, rowNumbers, onRow);
    if (n > 0) grid->Select(1, 0);
    return n >= 0;
}
