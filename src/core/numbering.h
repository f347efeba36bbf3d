#pragma once
// Document numbers and codes. A document number is its kind's prefix followed by SwTimeDJH: "YYYY-MMDD-NNNNN",
// the business date and a serial per table and day that all prefixes of the table share. Codes of
// warehouses, employees and bank accounts are a prefix and the first free serial (bh_Next).
//
// Both read through `conn` when given, so that a save draws its number inside its own transaction, and
// through a connection of their own to the working database otherwise. A failure gives an empty text and the
// reason in `error`; never a number that may be taken.
#include <QDate>
#include <QString>

#include "core/db.h"

// The next "YYYY-MMDD-NNNNN" of `table` (which has the columns djh and autodjh) for `date`. The serial follows
// the highest of that day's numbers that have the full form (letters, "-YYYY-MMDD-", five or more digits) in
// either column; numbers edited into another form and numbers of other days play no part.
QString SwTimeDJH(const QString& table, const QDate& date, Connection* conn = nullptr, QString* error = nullptr);
// The same in two halves, for a save that reads the day's numbers together with other rows: the query of that day's
// highest numbers of `table` (the program's own table), then the next number from what it read. On the rare day
// whose highest numbers were edited out of the plain form, the rest are read through `c`; empty if that fails.
Connection::Query SwTimeDJH_Query(const QString& table, const QDate& date);
QString SwTimeDJH_Next(Recordset& candidates, const QDate& date, Connection& c, const QString& table);
// The next number drawn by the statement that stores it, for a save that holds the number series: a query of one row,
// `prefix` and the next "YYYY-MMDD-NNNNN" of `table` for `date` (a valid date), or Null where the day's highest number
// is not in the plain form that decides the next. Where SwTimeDJH_Plain said so of the same day, it is the number
// SwTimeDJH_Next gives.
QString SwTimeDJH_Sql(const QString& table, const QString& prefix, const QDate& date);
// Whether the day's highest numbers read by SwTimeDJH_Query leave the next number to SwTimeDJH_Sql: there are none, or
// the highest is a full number that is followed by the next serial.
bool SwTimeDJH_Plain(Recordset& candidates, const QDate& date);

// Whether a row of `table` holds `number` as its shown or its system number: one row per column that does. Each
// column is searched through its own index (an OR under LIMIT 1 lets the server scan the whole table).
Connection::Query NumberTaken_Query(const QString& table, const QString& number);

// The first code prefix + serial (at least `digits` digits, leading zeros) that no row of `table` holds in
// `column`, letter case aside: gaps are filled, and past the width the serial simply grows (CK10000).
QString bh_Next(const QString& table, const QString& column, const QString& prefix, int digits,
                Connection* conn = nullptr, QString* error = nullptr);
