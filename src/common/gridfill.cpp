#include "common/gridfill.h"

#include <QHash>

#include "core/db.h"
#include "core/numfmt.h"
#include "platform/flexgrid.h"

namespace {
// One column being read: where its text goes, and for a column of numbers the texts made so far, since amounts
// and quantities repeat down a column (0.00, a price) while formatting each costs more than the look-up.
struct Reader {
    const GridColumn* column;
    int field;
    QHash<double, QString> made;
    int looked = 0, found = 0;
    bool keeping = true;  // off for a column whose numbers hardly repeat

    QString number(double v)
    {
        if (!keeping) return FormatNum(v, column->decimals);
        ++looked;
        const auto it = made.constFind(v);
        if (it != made.cend()) {
            ++found;
            return *it;
        }
        const QString text = FormatNum(v, column->decimals);
        if (looked == 256 && found < 128) {
            keeping = false;
            made = {};
        } else if (made.size() < 4096) {
            made.insert(v, text);
        }
        return text;
    }

    QString text(const RowReader& rs)
    {
        const GridColumn& c = *column;
        if (c.map) return c.map(rs.value(field));
        switch (c.format) {
            case GridColumn::Number:
                return number(rs.num(field));
            case GridColumn::Date:
                return rs.str(field).left(10);
            case GridColumn::Text:
                break;
        }
        return rs.str(field);
    }
};

// Rows are handed to the grid in batches as they are read, so that only a batch is ever held twice.
constexpr size_t kBatch = 512;
}  // namespace

int Grid_Append(FlexGrid* grid, const QString& sql, const QVariantList& params, const std::vector<GridColumn>& columns,
                bool rowNumbers)
{
    const int cols = grid->Cols();
    const int first = grid->Rows();
    std::vector<Reader> readers;
    bool resolved = false;
    int read = 0;
    std::vector<QStringList> batch;
    batch.reserve(kBatch);
    const bool ok = ExecSQL_ForEach(sql, params, [&](const RowReader& rs) {
        if (!resolved) {
            resolved = true;
            for (const GridColumn& c : columns) {
                const int f = rs.fieldIndex(c.field);
                if (f < 0 || c.col < 0 || c.col >= cols) continue;
                readers.push_back({&c, f, {}});
            }
        }
        QStringList cells(cols);
        if (rowNumbers && cols > 0) cells[0] = QString::number(first + read);
        for (Reader& r : readers)
            if (!rs.isNull(r.field)) cells[r.column->col] = r.text(rs);
        batch.push_back(std::move(cells));
        ++read;
        if (batch.size() == kBatch) {
            grid->appendRows(batch);
            batch.clear();
        }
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
               bool rowNumbers)
{
    grid->setRows(1);
    const int n = Grid_Append(grid, sql, params, columns, rowNumbers);
    if (n > 0) grid->Select(1, 0);
    return n >= 0;
}
