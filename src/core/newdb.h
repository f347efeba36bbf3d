#pragma once
// Making the database files of a new installation with the contents it ships: every table of every
// folder, the grid layouts and print texts, the settings row, the operator "system", the open year.
#include <QDate>
#include <QString>

#include "core/db.h"

namespace NewDb {

enum class Kind { Main, Account, Ad };

// Runs every embedded script of the kind ("tables" scripts first) on a connection.
bool RunScripts(Connection& c, Kind kind, QString* error);

// Creates one database file; fails when it exists already. `today` gives the open year of the operators file.
bool CreateFile(const QString& fullPath, Kind kind, const QDate& today, QString* error);

// Makes whatever of the four files is missing in the data folder. A folder that holds the business database
// but not the operators database (or the reverse) is left alone and reported: it is not a new installation.
bool EnsureDataFolder(QString* error);

// Gives the installation a database password when it has none yet (a new installation only).
void EnsurePasswordSetting();

}  // namespace NewDb
