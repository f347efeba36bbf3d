#pragma once
// The program's log: one line per event in "jxc.log" beside the program. Never given a secret.
#include <QString>

namespace Log {
void write(const QString& what);
QString path();
}  // namespace Log
