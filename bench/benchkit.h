#pragma once
// Small pieces the benchmark programs share.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

#include "platform/flexgrid.h"

namespace BenchKit {
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Time until the grid has taken its rows and painted them once.
inline qint64 settle(FlexGrid& grid, QElapsedTimer& t)
{
    QCoreApplication::processEvents();
    grid.viewport()->repaint();
    return t.elapsed();
}
}  // namespace BenchKit
