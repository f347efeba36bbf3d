#pragma once
// The processors this process may run on, and how many of them the machine's work leaves idle.
#include <QByteArray>
#include <vector>

namespace Processors {
// The processors this process may run on (its affinity), by number; at least one.
std::vector<int> usable();
// How many of usable() sat idle over a short wait (of `waitMs`), every process's work counted, this one's too.
int idle(int waitMs = 50);
// What idle() makes of two readings of /proc/stat taken around its wait: the processors among `cpus` whose time the
// machine's work did not take, rounded to whole processors. A processor the readings do not name counts as busy;
// with no time passed between them, every named one counts as idle.
int idleBetween(const std::vector<int>& cpus, const QByteArray& before, const QByteArray& after);
}  // namespace Processors
