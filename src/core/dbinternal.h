#pragma once
// Pieces of the data layer shared by its source files; not for use outside it.
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace DbInternal {
// iif, len, left, right, mid, ucase, lcase, nz, format, jxc_rint and the aggregate jxc_amountsum on a new connection.
void registerFunctions(sqlite3* db);
// jxc_amountsum keeps the rest of each figure below its whole part in units of 1 / kAmountSumScale.
inline constexpr double kAmountSumScale = 1e10;
int bindValue(sqlite3_stmt* st, int i, const QVariant& v);
QVariant columnValue(sqlite3_stmt* st, int i);
// Equality as a search compares: texts without regard to case, numbers by value.
bool sameValue(const QVariant& a, const QVariant& b);
// `bytes` bytes from the system's secure random source as hex digits; empty when it fails.
QString randomHex(int bytes);
// Whether this thread's waits on the server are shown (a Db::WaitsShown lives on it).
bool waitsShown();
}  // namespace DbInternal
