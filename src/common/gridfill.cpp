#include "common/gridfill.h"

#include <QHash>
#include <charconv>

#include "core/db.h"
#include "core/numfmt.h"
#include "platform/flexgrid.h"

namespace {
// One column being read: where its text goes, and the texts it has made so far, since names, dates and amounts
// repeat down a column while making each text (from its bytes, or formatting a number) costs more than a look-up.
struct Reader {
    const GridColumn* column;
    int field;
    QHash<QByteArray, QString> texts;  // by the value's UTF-8 bytes
    QHash<double, QString> numbers;
    int looked = 0, found = 0;
    bool keeping = true;  // off for a column whose values hardly repeat (codes, ids)

    static QByteArray own(const QByteArray& key) { return QByteArray(key.constData(), key.size()); }
    static double own(double key) { return key; }

    template <class Key, class Make>
    QString kept(QHash<Key, QString>& made, const Key& key, Make make)
    {
        if (!keeping) return make();
        ++looked;
        const auto it = made.constFind(key);
        if (it != made.cend()) {
            ++found;
            return *it;
        }
        const QString text = make();
        if (looked == 256 && found < 128) {
            keeping = false;
            made = {};
        } else if (made.size() < 4096) {
            made.insert(own(key), text);
        }
        return text;
    }

    // The cell's text; a Null value leaves the cell empty.
    QString text(const RowReader& rs)
    {
        const GridColumn& c = *column;
        const bool date = c.format == GridColumn::Date;
        if (!c.map && c.format != GridColumn::Number) {
            const QByteArrayView bytes = rs.utf8(field);
            if (!bytes.isNull())
                return kept(texts, QByteArray::fromRawData(bytes.data(), bytes.size()), [&] {
                    const QString t = QString::fromUtf8(bytes);
                    return date ? t.left(10) : t;
                });
        }
        if (rs.isNull(field)) return QString();
        if (c.map) return c.map(rs.value(field));
        if (c.format == GridColumn::Number) {
            const double v = rs.num(field);
            return kept(numbers, v, [&] { return FormatNum(v, c.decimals); });
        }
        // A number in a column of texts (an id) shows as the engine gives it.
        return date ? rs.str(field).left(10) : rs.str(field);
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
                readers.push_back({&c, f, {}, {}});
            }
        }
        QStringList cells(cols);
        if (rowNumbers && cols > 0) {
            char number[16];
            const auto end = std::to_chars(number, number + sizeof number, first + read).ptr;
            cells[0] = QString::fromLatin1(number, end - number);
        }
        for (Reader& r : readers) cells[r.column->col] = r.text(rs);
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
