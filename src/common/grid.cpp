#include "common/grid.h"

#include <QAbstractItemModel>
#include <QHash>

#include "core/db.h"
#include "platform/flexgrid.h"
#include "platform/log.h"

namespace {
bool fail(QString* error, const QString& message)
{
    Log::write("GridSet_Load: " + message);
    if (error) *error = message;
    return false;
}

bool yes(const QVariant& v)
{
    return !v.isNull() && v.toDouble() != 0;
}

// Column of each field of the recordset, or -1 where no column has the field's name as key.
std::vector<int> columnsOf(const FlexGrid* grid, const Recordset& rs)
{
    std::vector<int> cols(size_t(rs.fieldCount()));
    for (int i = 0; i < rs.fieldCount(); ++i) cols[size_t(i)] = grid->ColIndex(rs.fieldName(i));
    return cols;
}
}  // namespace

void StandardLook(FlexGrid* grid)
{
    grid->setEditable(FlexGrid::flexEDNone);
    grid->setSortMode(FlexGrid::flexSortUseColSort);
    grid->FixedCounts(1, 1);
    grid->setBackColorFixed(QColor(230, 240, 230));
    grid->setBackColor(grid->palette().color(QPalette::Base));  // the system's window colour
    if (grid->Cols() > 0) grid->setColWidth(0, 600);
}

void Grid_Init(FlexGrid* grid, int rows, int cols)
{
    grid->setCols(cols);
    grid->setRows(rows);
    StandardLook(grid);
}

bool GridSet_Load(const QString& formName, FlexGrid* grid, const QString& gridName, QString* error)
{
    RecordsetPtr rs = ExecSQL(
        "SELECT Cols, ColName, ColsSign, Alignment, ColWidth, Vis, Visible, PrintSign FROM GridSet "
        "WHERE FormName = ? AND GridName = ? ORDER BY Cols",
        {formName, gridName});
    if (!rs) return fail(error, QStringLiteral("读取表格设置失败：") + ExecSQL_Error());
    for (; !rs->eof(); rs->moveNext()) {
        const QString where = QStringLiteral("（%1 %2 %3）").arg(formName, gridName, rs->str("ColsSign"));
        bool ok = false;
        const int c = rs->value("Cols").toInt(&ok);
        if (rs->isNull("Cols") || !ok || c < 0 || c >= grid->Cols())
            return fail(error, QStringLiteral("表格设置的列号不在表格的列中") + where);
        grid->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
        if (rs->isNull("ColName")) return fail(error, QStringLiteral("表格设置缺少列名") + where);
        grid->setTextMatrix(0, c, rs->str("ColName"));
        if (rs->isNull("ColsSign")) return fail(error, QStringLiteral("表格设置缺少列标志") + where);
        grid->setColKey(c, rs->str("ColsSign"));
        if (!rs->isNull("Alignment")) {
            switch (rs->integer("Alignment")) {
                case 0:
                    grid->setColAlignment(c, FlexGrid::flexAlignCenterCenter);
                    break;
                case 1:
                    grid->setColAlignment(c, FlexGrid::flexAlignLeftCenter);
                    break;
                case 2:
                    grid->setColAlignment(c, FlexGrid::flexAlignRightCenter);
                    break;
                default:
                    break;
            }
        }
        // Only an explicit "no" in Vis hides an available column.
        const bool shown = yes(rs->value("Visible")) && (rs->isNull("Vis") || yes(rs->value("Vis")));
        if (!shown) {
            grid->setColHidden(c, true);
            grid->setColWidth(c, 0);
            continue;
        }
        if (rs->isNull("ColWidth")) return fail(error, QStringLiteral("表格设置缺少列宽") + where);
        grid->setColHidden(c, false);
        grid->setColWidth(c, int(rs->integer("ColWidth")));
        grid->setCell(FlexGrid::cellMark, 0, c, yes(rs->value("PrintSign")) ? "1" : "0");
    }
    return true;
}

void Grid_RowNo(FlexGrid* grid)
{
    grid->numberRows(0);
}

int Grid_AddRow(FlexGrid* grid)
{
    const int row = grid->Rows();
    grid->setRows(row + 1);
    grid->setTextMatrix(row, 0, QString::number(row));
    return row;
}

bool Grid_IsNumberColumn(const FlexGrid* grid, int col)
{
    if (grid->ColDataType(col) == FlexGrid::flexDTBoolean) return false;
    return grid->ColAlignment(col) / 3 == 2 || !grid->ColFormat(col).isEmpty();
}

bool Grid_IsCodeColumn(const FlexGrid* grid, int col)
{
    const QString key = grid->ColKey(col);
    return key.endsWith(QLatin1String("djh"), Qt::CaseInsensitive) ||
           key.endsWith(QLatin1String("bh"), Qt::CaseInsensitive);
}

void Grid_ShowWhole(FlexGrid* grid)
{
    std::vector<int> cols;
    for (int c = 0; c < grid->Cols(); ++c)
        if (Grid_IsCodeColumn(grid, c)) cols.push_back(c);
    grid->fitTexts(cols);
}

namespace {
// Rows added or removed are told as they go in, often before their cells are written; the cells' changes are told
// once the events of the writes are through (the grid's model gathers them). Either way the grid is measured then,
// once for all the rows a fill hands over in batches.
class WholeWatch : public QObject {
public:
    static constexpr const char* kName = "jxc_wholewatch";

    explicit WholeWatch(FlexGrid* grid) : QObject(grid), m_grid(grid)
    {
        setObjectName(kName);
        QAbstractItemModel* m = grid->model();
        connect(m, &QAbstractItemModel::rowsInserted, this, &WholeWatch::changed);
        connect(m, &QAbstractItemModel::rowsRemoved, this, &WholeWatch::changed);
        connect(m, &QAbstractItemModel::modelReset, this, &WholeWatch::changed);
        connect(m, &QAbstractItemModel::layoutChanged, this, &WholeWatch::changed);
        connect(m, &QAbstractItemModel::dataChanged, this, &WholeWatch::fit);
    }

private:
    void changed()
    {
        if (m_pending) return;
        m_pending = true;
        QMetaObject::invokeMethod(this, &WholeWatch::due, Qt::QueuedConnection);
    }
    void due()
    {
        if (m_pending) fit();
    }
    void fit()
    {
        m_pending = false;
        Grid_ShowWhole(m_grid);
    }

    FlexGrid* m_grid;
    bool m_pending = false;
};
}  // namespace

void Grid_KeepWhole(FlexGrid* grid)
{
    if (!grid->findChild<QObject*>(WholeWatch::kName, Qt::FindDirectChildrenOnly)) new WholeWatch(grid);
}

double Grid_ColSum(FlexGrid* grid, int col)
{
    double sum = 0;
    for (int i = 1; i < grid->Rows(); ++i) {
        double v = 0;
        if (FlexGrid::parseNumber(grid->TextMatrix(i, col), &v)) sum += v;
    }
    return sum;
}

bool Grid_MergeCol(const QString& formName, FlexGrid* grid, const QString& gridName, const QString& colKey,
                   QString* error)
{
    RecordsetPtr rs = ExecSQL("SELECT ColName FROM GridSet WHERE FormName = ? AND GridName = ? AND ColsSign = ?",
                              {formName, gridName, colKey});
    if (!rs) {
        if (error) *error = QStringLiteral("读取表格设置失败：") + ExecSQL_Error();
        return false;
    }
    if (rs->eof() || rs->isNull("ColName")) return true;
    const QString caption = rs->str("ColName");
    for (int c = 0; c < grid->Cols(); ++c)
        if (grid->TextMatrix(0, c) == caption) grid->setMergeCol(c, true);
    return true;
}

void Grid_FillRow(FlexGrid* grid, int row, const Recordset& rs)
{
    const std::vector<int> cols = columnsOf(grid, rs);
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (cols[size_t(i)] >= 0) grid->setTextMatrix(row, cols[size_t(i)], rs.str(i));
}

int Grid_FillFromRecordset(FlexGrid* grid, Recordset& rs)
{
    const std::vector<int> cols = columnsOf(grid, rs);
    std::vector<QStringList> rows;
    rows.reserve(size_t(std::max(rs.recordCount(), 0)));
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        cells.resize(grid->Cols());
        for (int i = 0; i < rs.fieldCount(); ++i)
            if (cols[size_t(i)] >= 0) cells[cols[size_t(i)]] = rs.str(i);
        rows.push_back(cells);
    }
    grid->appendRows(rows);
    return int(rows.size());
}
