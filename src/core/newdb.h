#pragma once
// Making the database files of a new installation with the contents it ships (every table of every folder, the
// grid layouts and print texts, the settings row, the operator "system", the open year), and telling at start
// why an installation's files cannot be worked on.
#include <QDate>
#include <QString>
#include <functional>

#include "core/db.h"

namespace NewDb {

enum class Kind { Main, Account, Ad };

// Runs every embedded script of the kind ("tables" scripts first) on a connection.
bool RunScripts(Connection& c, Kind kind, QString* error);

// Creates one database file; fails when it exists already. `today` gives the open year of the operators file.
bool CreateFile(const QString& fullPath, Kind kind, const QDate& today, QString* error);

// Makes whatever of the data folder's files is missing. The database password is stored (and read back from
// jxc.ini) before any file is made. A new set is made in a folder of its own and then moved in, so that an
// interrupted start leaves either nothing or a set the next start finishes. A folder holding the business
// database but not the operators database (or the reverse) is made anew when the file present holds nothing
// the new set would not; otherwise it is left alone and reported.
bool EnsureDataFolder(QString* error);

// Gives the installation a database password when it has none yet; false, naming jxc.ini, when it could not be
// stored.
bool EnsurePasswordSetting(QString* error);

// Whether the program can work on its data folder: jxc.ini holds the database password, the folder can be
// written, and the business and operators databases open with the password and hold the program's tables.
// False with a message naming the file and the reason (never the password).
bool CheckDataFolder(QString* error);

// A business database on a server made by an earlier version holds the document numbers' day indexes over a
// stand-in for SQLite's substr, which the numbering statement no longer names: they are made again as the
// database's scripts make them today, in one transaction. True when there was nothing to do or it was done.
bool UpdateDayIndexes(const QString& connStr, QString* error);

// What a login is told while UpdateLineHeaders brings a database up, and where its long steps run.
struct Upgrading {
    enum class Stage {
        Starting,  // asking for the database, most often had at once (not had within half a second: Waiting)
        Waiting,   // another holds the database (a save left open, a read of the lines, its own upgrade): waited for
        Bringing,  // this workstation brings the database up: one transaction that goes on to its end
    };
    // On the calling thread, as a stage begins (again, where a workstation that waited brings the database up
    // itself); never where the database needs nothing.
    std::function<void(Stage)> stage;
    // Steps done of all, on the thread the steps run on.
    std::function<void(int done, int of)> progress;
    // Runs a long step and returns when it has ended; unset, on the calling thread. The step touches no widget.
    std::function<void(const std::function<void()>& step)> aside;
    // Given, on the calling thread, the call that leaves the upgrade (before the first stage; null once it has
    // ended). Called from the calling thread's events while `aside` runs, it ends the try under way at once, rolled
    // back, and UpdateLineHeaders returns false with the failure Cancelled: nothing is changed.
    std::function<void(const std::function<void()>& leave)> leavable;
};

// A business database (a year's, or a closed year's archive) made before its lines carried their header's date,
// kind and warehouse is brought up to them in one transaction: the columns added and filled, the lines' goods
// indexes made again over them, the triggers that keep them in step. Another connection's hold on what it changes
// is waited for, however long, holding nothing between tries; what another workstation did meanwhile is then found
// done. True when there was nothing to do or it was done; otherwise the database is as it was, `error` the engine's
// reason and `failure` its kind.
bool UpdateLineHeaders(const QString& connStr, QString* error, const Upgrading& how = {},
                       Connection::Failure* failure = nullptr);

// Why a database file of the data folder cannot be worked on, as a message naming the file; empty when it opens
// and holds the program's tables.
QString OpenProblem(const QString& fileName);

}  // namespace NewDb

namespace NewDbTest {
// Runs `held` (null: nothing) in every upgrade of the lines once it holds the whole database, before it changes
// anything, on the thread the upgrade runs on: a test holds the upgrade there, as a large database would.
void setUpgradeHeld(std::function<void()> held);
// The same, given the upgrade's connection (a test runs a statement in its transaction).
void setUpgradeHeldOn(std::function<void(Connection&)> held);
}  // namespace NewDbTest
