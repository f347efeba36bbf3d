#pragma once
// Scratch rows (Temp_fjfy, temp_mx) carry the key of the running program that staged them: its machine (host
// name and machine id), that machine's boot, its process id and the process's start time. Only the machine a key
// names can tell whether its program still runs, so each program clears the rows of its own machine's ended
// programs, and rows of another machine are never touched, whichever engine holds them.
#include <QString>

namespace Scratch {

// The key of this running program (lc::sessionKey()).
QString processKey();

enum class Owner { Running, Ended, OtherMachine };
// Whose rows a key tags. A key of another form (an earlier version's) names no program that can still run.
Owner ownerOf(const QString& key);

// Removes from the database the scratch rows whose programs ended; false when the database failed.
bool clearEnded(const QString& connStr, QString* error = nullptr);

}  // namespace Scratch
