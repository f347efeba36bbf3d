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
// How many threads a piece of work split across processors runs in, side by side: one an idle processor, yet one of
// the `usable` kept for the thread that takes their results meanwhile, and at most `most`; 1 (not split) where that
// comes to fewer than two, as a part sharing its processor costs more than splitting saves.
int sideBySide(int idle, int usable, qint64 most);
}  // namespace Processors
