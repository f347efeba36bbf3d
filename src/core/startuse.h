#pragma once
// The start-use flag of the settings row (`xtglb.qybz`), as the start of use sets it and every opening save tests it:
// each reads it under the row's lock inside its own transaction, so that either waits for the other. An opening save
// then is stored before the system is put into use, or finds it in use. The lock is taken before any other row.
#include <QString>

class Connection;

namespace StartUse {
struct Flag {
    qint64 id = 0;  // the settings row; 0 where there is none
    int qybz = 0;   // 0 without a row
};
// Locks the settings row (the first) until the caller's transaction ends and reads its flag. False when the read
// failed (the connection says why).
bool lockFlag(Connection& c, Flag* flag);
// The start of use inside the caller's transaction: the row locked and its flag set to 1. False when a statement
// failed; `found` false, nothing written, where there is no settings row.
bool set(Connection& c, bool* found);

enum class Outcome { Started, NoRow, Failed };
// The start of use in a transaction of its own, Started only once it is committed; on Failed, `said` holds what the
// form shows (the engine's reason logged). A wait for an opening save in flight shows the program's wait notice.
Outcome start(QString* said);
}  // namespace StartUse
