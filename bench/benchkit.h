#pragma once
// Small pieces the benchmark programs share.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDate>
#include <algorithm>
#include <cstdio>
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

// A document register opened on the current month, then "全部", then the year 2024 as a date range; prints the
// times and row counts.
template <class Register>
void registerRound(const char* name, int round)
{
    auto* r = new Register;
    r->resize(1200, 800);
    QElapsedTimer t;
    t.start();
    r->show();
    const qint64 month = settle(*r->VSFlexGrid1, t);
    const int monthRows = r->VSFlexGrid1->Rows() - 1;
    t.restart();
    r->cmbmonth->setCurrentIndex(12);  // 全部
    r->cmbmonth_Click();
    const qint64 year = settle(*r->VSFlexGrid1, t);
    const int yearRows = r->VSFlexGrid1->Rows() - 1;
    r->optqz->setChecked(true);
    r->opt_Click();
    r->dtpqsrq->setDate(QDate(2024, 1, 1));
    t.restart();
    r->dtpjzrq->setDate(QDate(2024, 12, 31));
    const qint64 range = settle(*r->VSFlexGrid1, t);
    std::printf(
        "%s round %d: current month %lld ms (%d rows), whole year %lld ms (%d rows), the year as a date range "
        "%lld ms (%d rows) (goal: the year under 1000 ms)\n",
        name, round, static_cast<long long>(month), monthRows, static_cast<long long>(year), yearRows,
        static_cast<long long>(range), r->VSFlexGrid1->Rows() - 1);
    delete r;
}
}  // namespace BenchKit
