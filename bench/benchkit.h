#pragma once
// Small pieces the benchmark programs share.
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/flexgrid.h"

namespace BenchKit {
inline double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The processor time this process has used, in ms. Figures are measured in it, so that a machine busy with
// other work slows them no more than it slows the program's own computing.
inline double cpuMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

class CpuTimer {
public:
    CpuTimer() : m_start(cpuMs()) {}
    void restart() { m_start = cpuMs(); }
    double ms() const { return cpuMs() - m_start; }

private:
    double m_start;
};

// Processor time until the grid has taken its rows and painted them once.
inline double settle(FlexGrid& grid, const CpuTimer& t)
{
    QCoreApplication::processEvents();
    grid.viewport()->repaint();
    return t.ms();
}

// A line of /proc/self/status in MB ("VmRSS": held now, "VmHWM": the most held so far).
inline double memoryMB(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// Runs this program again with `args`, as a fresh process would start, and gives back what it printed; empty
// when it failed.
inline QByteArray runFresh(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}

// "figure (goal: ...)": every benchmark prints its goal beside its figure and whether it was met.
inline const char* verdict(bool met)
{
    return met ? "met" : "NOT MET";
}

// A document register opened on the current month, then "全部", then the year 2024 as a date range; prints the
// times and row counts. Goal: the year under 1 s.
template <class Register>
void registerRound(const char* name, int round)
{
    constexpr double kYearGoalMs = 1000;
    auto* r = new Register;
    r->resize(1200, 800);
    CpuTimer t;
    r->show();
    const double month = settle(*r->VSFlexGrid1, t);
    const int monthRows = r->VSFlexGrid1->Rows() - 1;
    t.restart();
    r->cmbmonth->setCurrentIndex(12);  // 全部
    r->cmbmonth_Click();
    const double year = settle(*r->VSFlexGrid1, t);
    const int yearRows = r->VSFlexGrid1->Rows() - 1;
    r->optqz->setChecked(true);
    r->opt_Click();
    r->dtpqsrq->setDate(QDate(2024, 1, 1));
    t.restart();
    r->dtpjzrq->setDate(QDate(2024, 12, 31));
    const double range = settle(*r->VSFlexGrid1, t);
    std::printf(
        "%s round %d: current month %.0f ms (%d rows), whole year %.0f ms (%d rows), the year as a date range "
        "%.0f ms (%d rows) (goal: the year under %.0f ms, %s)\n",
        name, round, month, monthRows, year, yearRows, range, r->VSFlexGrid1->Rows() - 1, kYearGoalMs,
        verdict(year < kYearGoalMs));
    delete r;
}
}  // namespace BenchKit
