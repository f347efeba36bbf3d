#pragma once
// A report grid as text for golden tests: one line per data row, the cells of the shown columns joined by "|", "*"
// before a bold row and "^" for a cell merged into the one above.
#include <QStringList>

#include "platform/flexgrid.h"

namespace ReportText {
inline QString gridText(const FlexGrid* g)
{
    QStringList lines;
    for (int r = 1; r < g->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->Cols(); ++c) {
            if (g->ColHidden(c)) continue;
            const QString t = g->TextMatrix(r, c);
            const bool merged = c > 0 && g->MergeCells() != 0 && g->MergeCol(c) && r > 1 && !t.isEmpty() &&
                                g->TextMatrix(r - 1, c) == t;
            cells << (merged ? QStringLiteral("^") : t);
        }
        const bool bold = g->Cell(FlexGrid::cellBold, r, 1).toBool();
        lines << (bold ? "*" : "") + cells.join('|');
    }
    return lines.join('\n');
}
}  // namespace ReportText
