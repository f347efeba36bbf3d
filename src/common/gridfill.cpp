#include "common/gridfill.h"

#include <QHash>

#include "core/db.h"
#include "core/numfmt.h"
#include "platform/flexgrid.h"

namespace {
// One column being read: where its text goes, and the texts it has made so far for sharing (keyed by the text
// read, or by the number formatted).
struct Reader {
    const GridColumn* column;
    int field;
    QHash<QString, QString> texts;
    QHash<double, QString> numbers;
    int looked = 0, found = 0;
    bool sharing = true;  // off for a column whose texts hardly repeat (codes, names, ids)

    template <class Key, class Make>
    QString share(QHash<Key, QString>& made, const Key& key, Make make)
    {
        if (!sharing) return make();
        ++looked;
        const auto it = made.constFind(key);
        if (it != made.cend()) {
            ++found;
            return *it;
        }
        QString text = make();
        if (looked == 256 && found < 128) {
            sharing = false;
            made = {};
        } else if (made.size() < 4096) {
            made.insert(key, text);
        }
        return text;
    }

    QString text(const RowReader& rs)
    {
        const GridColumn& c = *column;
        if (c.map) {
            const QString t = c.map(rs.value(field));
            return share(texts, t, [&] { return t; });
        }
        switch (c.format) {
            case GridColumn::Number: {
                const double v = rs.num(field);
                return share(numbers, v, [&] { return FormatNum(v, c.decimals); });
            }
            case GridColumn::Date: {
                const QString t = rs.str(field).left(10);
                return share(texts, t, [&] { return t; });
            }
            case GridColumn::Text:
                break;
        }
        const QString t = rs.str(field);
        return share(texts, t, [&] { return t; });
    }
};

bool readRows(const FlexGrid* grid, const QString& sql, const QVariantList& params,
              const std::vector<GridColumn>& columns, bool rowNumbers, std::vector<QStringList>* rows)
{
    const int cols = grid->Cols();
    const int firstNumber = grid->Rows();
    std::vector<Reader> readers;
    // Cells a row holds: up to the last column filled (the grid reads the rest as empty).
    int width = rowNumbers ? 1 : 0;
    bool resolved = false;
    return ExecSQL_ForEach(sql, params, [&](const RowReader& rs) {
        if (!resolved) {
            resolved = true;
            for (const GridColumn& c : columns) {
                const int f = rs.fieldIndex(c.field);
                if (f < 0 || c.col < 0 || c.col >= cols) continue;
                readers.push_back({&c, f, {}});
                width = std::max(width, c.col + 1);
            }
        }
        QStringList cells(std::min(width, cols));  // exactly as many as it holds: a row's list is most of its memory
        if (rowNumbers && cols > 0) cells[0] = QString::number(firstNumber + qsizetype(rows->size()));
        for (Reader& r : readers)
            if (!rs.isNull(r.field)) cells[r.column->col] = r.text(rs);
        rows->push_back(std::move(cells));
    });
}
}  // namespace

int Grid_Append(FlexGrid* grid, const QString& sql, const QVariantList& params, const std::vector<GridColumn>& columns,
                bool rowNumbers)
{
    std::vector<QStringList> rows;
    if (!readRows(grid, sql, params, columns, rowNumbers, &rows)) return -1;
    const int n = int(rows.size());
    grid->appendRows(std::move(rows));
    return n;
}

bool Grid_Fill(FlexGrid* grid, const QString& sql, const QVariantList& params, const std::vector<GridColumn>& columns,
               bool rowNumbers)
{
    grid->setRows(1);
    const int n = Grid_Append(grid, sql, params, columns, rowNumbers);
    if (n > 0) grid->Select(1, 0);
    return n >= 0;
}
