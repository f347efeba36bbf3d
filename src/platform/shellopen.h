#pragma once
// Opens a link or a file with the desktop's default handler. open() takes only http/https links and files
// inside the program's own folder (targets that come from data); anything else is refused. Tests record
// instead of launching.
#include <QString>
#include <QStringList>

namespace ShellOpen {
bool open(const QString& target);
bool isAllowed(const QString& target);
// Opens an existing local file that the user has just chosen (wherever it lies); false for anything else.
bool openUserFile(const QString& path);
void setTestMode(bool on);
const QStringList& opened();  // targets accepted in test mode (open and openUserFile)
void clearLog();
}  // namespace ShellOpen
