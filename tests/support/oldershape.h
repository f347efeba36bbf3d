#pragma once
// A business database as the version before made it: its line tables without their header's carried columns, with
// their rows, and no trigger to carry them.
#include <QString>
#include <QStringList>

class Connection;

namespace TestSupport {
struct LineTable {
    const char *lines, *key, *head;
};
extern const LineTable kLineTables[8];

// False, with what failed in `why`, where a statement did not run. The connection's cached columns are then stale on
// the server: open a new one to look at the tables.
bool makeOlderShape(Connection& c, QString* why);
// Lines whose carried columns are not their header's (or not Null where the header is missing).
qint64 linesOutOfStep(Connection& c);
}  // namespace TestSupport
