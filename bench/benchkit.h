#pragma once
// Small pieces the benchmark programs share.
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "lanproxy.h"
#include "platform/flexgrid.h"
#include "support/fixture.h"

namespace BenchKit {
// The round trip a proxy adds to every server connection (JXC_BENCH_RTT_MS; 0: none), set up before main.
inline const double kAddedRoundTripMs = LanProxy::startFromEnvironment();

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

// Which engine the benchmarks run on: the tests' own setting (JXC_TEST_ENGINE=postgresql, under tools/pgserver.sh).
inline bool onServer()
{
    return TestSupport::onServer();
}

// Processor time on the embedded engine, where this process does all the work; wall-clock time on the server, whose
// work is done in processes of its own.
class Timer {
public:
    Timer() { m_wall.start(); }
    void restart()
    {
        m_cpu.restart();
        m_wall.restart();
    }
    double ms() const { return onServer() ? wallMs() : m_cpu.ms(); }
    double wallMs() const { return double(m_wall.nsecsElapsed()) / 1e6; }
    double cpuMs() const { return m_cpu.ms(); }

private:
    CpuTimer m_cpu;
    QElapsedTimer m_wall;
};

// The time until the grid has taken its rows and painted them once.
template <class T>
double settle(FlexGrid& grid, const T& t)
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

// The share of the processor time this machine's processes were due that the host's other guests took instead
// (the kernel's "steal"), between its start and share(): on a virtual machine whose host is busy, a measured figure
// waits for the processor without this program having asked for more work; waits behind a lock held by a process that
// stopped this way add to it. -1 where the kernel does not say.
class HostSteal {
public:
    HostSteal() : m_start(read()) {}
    double share() const
    {
        const Ticks now = read();
        const double busy = double(now.busy - m_start.busy), stolen = double(now.stolen - m_start.stolen);
        if (m_start.busy < 0 || now.busy < 0 || busy + stolen <= 0) return -1;
        return stolen / (busy + stolen);
    }
    // " (the host took N % of the processor time)", or nothing where unknown or below 1 %.
    QByteArray note() const
    {
        const double s = share();
        return s < 0.01 ? QByteArray()
                        : " (the host took " + QByteArray::number(s * 100, 'f', 0) + " % of the processor time)";
    }

private:
    struct Ticks {
        qint64 busy = -1, stolen = 0;
    };
    static Ticks read()
    {
        QFile f(QStringLiteral("/proc/stat"));
        Ticks t;
        if (!f.open(QIODevice::ReadOnly)) return t;
        // cpu user nice system idle iowait irq softirq steal ...
        const QList<QByteArray> v = f.readLine().simplified().split(' ');
        if (v.size() < 9 || v[0] != "cpu") return t;
        t.busy = v[1].toLongLong() + v[2].toLongLong() + v[3].toLongLong() + v[6].toLongLong() + v[7].toLongLong();
        t.stolen = v[8].toLongLong();
        return t;
    }
    Ticks m_start;
};

// Starts this program again with `args`, as a fresh process would start; what it prints on its error channel shows
// in ours.
inline std::unique_ptr<QProcess> startFresh(const QStringList& args)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), args);
    return p;
}

// The same, waited for: what it printed; empty when it failed.
inline QByteArray runFresh(const QStringList& args)
{
    const std::unique_ptr<QProcess> p = startFresh(args);
    if (!p->waitForFinished(-1) || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) return {};
    return p->readAllStandardOutput();
}

// Whether every goal judged so far in this process was met.
inline bool& allMet()
{
    static bool met = true;
    return met;
}

// "figure (goal: ...)": every benchmark prints its goal beside its figure and whether it was met; a miss makes the
// program's status 2 (status()).
inline const char* verdict(bool met)
{
    if (!met) allMet() = false;
    return met ? "met" : "NOT MET";
}

// The program's exit status: 1 when it could not measure, 2 when a goal was missed, else 0.
inline int status(bool measured = true)
{
    return !measured ? 1 : allMet() ? 0 : 2;
}

struct RegisterTimes {
    double month = 0, year = 0, range = 0;
    int monthRows = 0, yearRows = 0, rangeRows = 0, tenthRows = 0;
    double rangeWall = 0, tenthWall = 0;  // wall-clock time of the year as a date range and of its tenth
    double heldMB = 0;                    // the process's memory with the whole year shown
};
// A document register opened on the current month, then "全部", then (with `range`) the year 2024 as a date range and
// that range's tenth (its first 37 days, of documents entered evenly over the year): the time of each, the rows it
// shows, and the memory held with the year open.
template <class Register>
RegisterTimes timeRegister(bool range)
{
    RegisterTimes out;
    auto* r = new Register;
    r->resize(1200, 800);
    Timer t;
    r->show();
    out.month = settle(*r->VSFlexGrid1, t);
    out.monthRows = r->VSFlexGrid1->Rows() - 1;
    t.restart();
    r->cmbmonth->setCurrentIndex(12);  // 全部
    r->cmbmonth_Click();
    out.year = settle(*r->VSFlexGrid1, t);
    out.yearRows = r->VSFlexGrid1->Rows() - 1;
    out.heldMB = memoryMB("VmRSS");
    if (range) {
        r->optqz->setChecked(true);
        r->opt_Click();
        r->dtpqsrq->setDate(QDate(2024, 1, 1));
        t.restart();
        r->dtpjzrq->setDate(QDate(2024, 12, 31));
        out.range = settle(*r->VSFlexGrid1, t);
        out.rangeWall = t.wallMs();
        out.rangeRows = r->VSFlexGrid1->Rows() - 1;
        t.restart();
        r->dtpjzrq->setDate(QDate(2024, 2, 6));
        settle(*r->VSFlexGrid1, t);
        out.tenthWall = t.wallMs();
        out.tenthRows = r->VSFlexGrid1->Rows() - 1;
    }
    delete r;
    return out;
}

// timeRegister printed. Goals: the year, "全部" and as a date range, under 1 s; the year as a date range, ten times its
// tenth's rows, at most ten times as long as that tenth, wall clock against wall clock (a read whose cost per row grows
// with its rows misses it). False when either is missed.
template <class Register>
bool registerRound(const char* name, int round)
{
    constexpr double kYearGoalMs = 1000, kGrowthGoal = 10;
    const RegisterTimes t = timeRegister<Register>(true);
    const bool fast = t.year < kYearGoalMs && t.range < kYearGoalMs;
    const double growth = t.tenthWall > 0 ? t.rangeWall / t.tenthWall : 0;
    const bool linear = t.tenthWall > 0 && growth <= kGrowthGoal;
    std::printf(
        "%s round %d: current month %.0f ms (%d rows), whole year %.0f ms (%d rows), the year as a date range "
        "%.0f ms (%d rows) (goal: the year both ways under %.0f ms, %s); the year as a date range %.0f ms wall clock, "
        "its tenth %.0f ms (%d rows): %.1f times as long (goal: at most %.0f times, %s)\n",
        name, round, t.month, t.monthRows, t.year, t.yearRows, t.range, t.rangeRows, kYearGoalMs, verdict(fast),
        t.rangeWall, t.tenthWall, t.tenthRows, growth, kGrowthGoal, verdict(linear));
    std::fflush(stdout);
    return fast && linear;
}
}  // namespace BenchKit
