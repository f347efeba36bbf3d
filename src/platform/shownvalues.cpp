#include "platform/shownvalues.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "platform/flexgrid.h"

namespace {
QString textOf(const QWidget* box)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(box)) return e->text();
    if (const auto* c = qobject_cast<const QComboBox*>(box)) return c->currentText();
    if (const auto* b = qobject_cast<const QAbstractButton*>(box))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}
}  // namespace

void ShownValues::remember(const QWidget* box, const QVariant& stored)
{
    if (box) m_shown.insert(box, {textOf(box), box->property("Tag"), stored});
}

bool ShownValues::changed(const QWidget* box) const
{
    const auto it = m_shown.constFind(box);
    return it == m_shown.constEnd() || it->text != textOf(box) || it->tag != box->property("Tag");
}

QVariant ShownValues::value(const QWidget* box, const QVariant& typed) const
{
    return changed(box) ? typed : m_shown.value(box).stored;
}

void ShownValues::rememberRows(const FlexGrid* grid, int keyCol)
{
    Rows rows{keyCol, {}};
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->Cols(); ++c) cells << grid->TextMatrix(r, c);
        rows.byKey[grid->TextMatrix(r, keyCol)].append(cells);
    }
    m_grids.insert(grid, rows);
}

bool ShownValues::cellChanged(const FlexGrid* grid, int row, int col) const
{
    const auto it = m_grids.constFind(grid);
    if (it == m_grids.constEnd()) return true;
    const QString key = grid->TextMatrix(row, it->keyCol);
    int nth = 0;  // the row's place among those of its key
    for (int r = grid->FixedRows(); r < row; ++r)
        if (grid->TextMatrix(r, it->keyCol) == key) ++nth;
    const QList<QStringList> shown = it->byKey.value(key);
    return nth >= shown.size() || col >= shown.at(nth).size() || shown.at(nth).at(col) != grid->TextMatrix(row, col);
}
