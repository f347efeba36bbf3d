#pragma once
// Today's date and the time of day. Tests may fix them.
#include <QDate>
#include <QDateTime>

namespace Clock {
QDate today();
QDateTime now();
void setFixed(const QDateTime& when);  // an invalid value returns to the system clock
}  // namespace Clock
