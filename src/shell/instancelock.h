#pragma once
// One running copy of the program per data folder. The lock is a lock file in the data folder, held for the
// life of the process; the lock of a copy that crashed is recognised as stale and taken over.
#include <QString>

namespace InstanceLock {
// Takes the lock of the current data folder; false when another running copy holds it.
bool acquire();
bool held();
void release();
QString lockPath();
}  // namespace InstanceLock
