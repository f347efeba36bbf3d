#pragma once
// Opens a link or a file with the desktop's default handler. open() takes only http/https links and files
// inside the program's own folder (targets that come from data); anything else is refused. Tests record
// instead of launching.
#include <QString>
#include <QStringList>

namespace ShellOpen {
bool open(const QString& target);
bool isAllowed(const QString& target);
// Opens an existing local file that the user has just chosen (wherever it lies); false for anything else, and
// when the desktop has no program for the file's type.
bool openUserFile(const QString& path);
// Whether the desktop names a program for the file's type; true when it cannot be asked.
bool hasProgramFor(const QString& path);
void setTestMode(bool on);
void setTestNoProgram(bool none);  // test mode: openUserFile finds no program
const QStringList& opened();  // targets accepted in test mode (open and openUserFile)
void clearLog();
}  // namespace ShellOpen
