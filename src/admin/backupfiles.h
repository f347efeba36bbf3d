#pragma once
// The databases as a whole: copies that are checked before anything relies on them (commandrun.h puts them in
// place). The same calls serve the files of the embedded engine and the server's databases.
#include <QString>
#include <QStringList>

class QWidget;

namespace Admin {
struct Outcome;

// A closed year's archive is a business database as the year-end close found it: the same tables, said of as an
// archive.
enum class DbRole { Business, Operators, Archive };

// Opens the database (with the installation's key), runs the engine's integrity check and finds the tables of
// its role. False with the reason.
bool verifyDatabase(const QString& connStr, DbRole role, QString* error);
// The same of the database file held open by `fd` (the very file, named `name` in what it says), with the engine's
// quick check.
bool verifyHeld(int fd, const QString& name, DbRole role, QString* error);
// True when each document table holds as many rows in `copy` as in `live`.
bool sameDocuments(const QString& live, const QString& copy, QString* error);
// What a copy brought from a database of the embedded files onto the server: its tables and their rows.
struct Brought {
    int tables = 0;
    qint64 rows = 0;
};
// A verified copy of a live database under `to` (none there before), compacted when `compact` says so. From a file
// of the embedded engine onto the server, `to` is the database a new installation makes for the role, holding every
// row of every table of `from` under its keys, compared value for value with it; `brought` then says what it holds,
// and `refused`, after a failure, whether it was that of `from` itself (it does not open under its key, is damaged,
// is no database of the role or of this program, or holds what the server does not keep as it is) rather than of the
// way to the server or of its disk.
bool verifiedCopy(const QString& from, const QString& to, DbRole role, bool compact, QString* error,
                  Brought* brought = nullptr, bool* refused = nullptr);
// Closes the child windows of the main window (each may ask its own question) and the connections kept idle.
// False when one stayed open: `command` is not run, and endUnsucceeded says which stayed, once the run has let go of
// its locks.
bool releaseDatabases(const QString& command);
// After a command that changed nothing: the windows its release closed open again, as they are opened by name.
void bringBackWindows();
// Ends the work of this login: the main window closes without its exit question.
void closeMainWindow();
// A command that did not succeed: its message told (over `parent`), or where it is silent the windows that stopped it,
// then the work of this login
// ended where the run is left to the next start, and otherwise the windows its release closed back.
void endUnsucceeded(const Outcome& r, QWidget* parent = nullptr);

}  // namespace Admin
