#pragma once
// Small pieces the benchmark programs share.
#include <QCoreApplication>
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
}  // namespace BenchKit
