#pragma once
// Opens a link or a file with the desktop's default handler. Only http/https links and files inside the
// program's own folder are opened; anything else is refused. Tests record instead of launching.
#include <QString>
#include <QStringList>

namespace ShellOpen {
bool open(const QString& target);
bool isAllowed(const QString& target);
void setTestMode(bool on);
const QStringList& opened();  // targets accepted in test mode
void clearLog();
}  // namespace ShellOpen
