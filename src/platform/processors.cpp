#include "platform/processors.h"

#include <sched.h>
#include <QFile>
#include <QList>
#include <algorithm>
#include <cmath>
#include <thread>

namespace Processors {
namespace {
struct Ticks {
    qint64 busy = 0, idle = 0;
};

// The busy and idle ticks of processor `cpu` in a reading of /proc/stat; false when it names no such processor.
bool ticksOf(const QByteArray& stat, int cpu, Ticks* t)
{
    const QByteArray key = "cpu" + QByteArray::number(cpu) + ' ';
    for (const QByteArray& line : stat.split('\n')) {
        if (!line.startsWith(key)) continue;
        const QList<QByteArray> f = line.simplified().split(' ');
        // user nice system idle iowait irq softirq steal: what the host took (steal) was not this machine's to use.
        if (f.size() < 9) return false;
        *t = {};
        for (int i = 1; i <= 8; ++i) (i == 4 || i == 5 ? t->idle : t->busy) += f[i].toLongLong();
        return true;
    }
    return false;
}

QByteArray readStat()
{
    QFile f(QStringLiteral("/proc/stat"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

std::vector<int> usable()
{
    std::vector<int> cpus;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        for (int i = 0; i < CPU_SETSIZE; ++i)
            if (CPU_ISSET(i, &set)) cpus.push_back(i);
    if (cpus.empty())
        for (int i = 0, n = int(std::max(1u, std::thread::hardware_concurrency())); i < n; ++i) cpus.push_back(i);
    return cpus;
}

int idleBetween(const std::vector<int>& cpus, const QByteArray& before, const QByteArray& after)
{
    qint64 busy = 0, total = 0;
    int named = 0;
    for (int cpu : cpus) {
        Ticks a, b;
        if (!ticksOf(before, cpu, &a) || !ticksOf(after, cpu, &b)) continue;
        ++named;
        busy += b.busy - a.busy;
        total += b.busy - a.busy + b.idle - a.idle;
    }
    const int n = int(cpus.size());
    if (named == 0) return 0;
    if (total <= 0) return named;
    // The time that passed is a named processor's share of the total; an unnamed one was busy all of it.
    const double idleProcessors = double(total - busy) * named / double(total);
    return std::clamp(int(std::lround(idleProcessors)), 0, n);
}

int sideBySide(int idle, int usable, qint64 most)
{
    const qint64 n = std::min<qint64>({idle, usable - 1, most});
    return n >= 2 ? int(n) : 1;
}

int idle(int waitMs)
{
    const std::vector<int> cpus = usable();
    const QByteArray before = readStat();
    if (before.isEmpty()) return int(cpus.size());  // the kernel does not say: as if none were taken
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    return idleBetween(cpus, before, readStat());
}
}  // namespace Processors
