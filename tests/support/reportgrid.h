#pragma once
// A report window driven as the user does it: the period set, "查询(&Q)" clicked, the grid read back as text.
#include <QDate>
#include <QDateEdit>
#include <QPushButton>
#include <QStringList>

#include "platform/flexgrid.h"
#include "platform/formregistry.h"

namespace TestSupport {
// The shown cells of each data row joined by "|", "*" before a bold row and "^" for a merged repeat.
inline QString reportGridText(const FlexGrid* g)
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
        lines << (g->Cell(FlexGrid::cellBold, r, 1).toBool() ? "*" : "") + cells.join('|');
    }
    return lines.join('\n');
}

// The report window's single instance with the period set.
template <class T>
T* openReport(const QDate& from, const QDate& to)
{
    T* f = FormRegistry::show<T>(false);
    f->dtpqsrq->setDate(from);
    f->dtpjzrq->setDate(to);
    return f;
}

// The window's grid after "查询(&Q)".
template <class T>
QString queried(T* f)
{
    f->cmdcx->click();
    return reportGridText(f->VSFlexGrid1);
}
}  // namespace TestSupport
