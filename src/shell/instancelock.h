#pragma once
// One running copy of the program per workstation, user and data location. The lock is a file in the user's
// runtime folder named after the data location (the data folder, or the server's database), never in the
// shared data, so that any number of workstations (and a read-only data folder) are no second copy; the lock
// of a copy that crashed is taken over.
#include <QString>

namespace InstanceLock {
// Takes the lock of the current data folder; false when another running copy holds it, or (with `error` saying
// why, naming the file) when the lock file could not be made.
bool acquire(QString* error = nullptr);
bool held();
void release();
QString lockPath();
}  // namespace InstanceLock
