#pragma once
// Number display, reading and comparison. Amounts show `jews` decimals and quantities `xsws` decimals of the
// login context, in the pattern "#,##0." followed by that many "0" (so 0 decimals keep the trailing point).
// Rounding works on the shortest decimal text of a double and takes half-way values away from zero, as a
// clerk expects: 2.345 rounds to 2.35 although the binary value lies just below it.
#include <QString>

// "#,##0." followed by `decimals` zeros.
QString NumPattern(int decimals);
QString Pattern_Je();  // amounts, prices, money
QString Pattern_Sl();  // quantities

// 1234.5 with 2 decimals gives "1,234.50"; with 0 decimals "1,235.". A value that rounds to zero has no sign.
QString FormatNum(double v, int decimals);
QString Fmt_Je(double v);
QString Fmt_Sl(double v);
// A pattern of "#", "0", "," and "." (as the grids and reports name them): "#,##0.00", "0.000", "#,##0.",
// "0.0#". Text before or after the digits is kept as it stands.
QString FormatPattern(double v, const QString& pattern);
// Plain rounded text without grouping: "-1234.50" (the decimal point is left out with 0 decimals).
QString DecimalText(double v, int decimals);

// The one bound of every number the program takes from a user or a file, and of every product and sum made
// from them (line amounts, totals, stock, cost, balances): finite, and of magnitude below 10^12. Money of that
// size keeps its cents exact in a double.
inline constexpr double kNumBound = 1e12;
bool InBound(double v);

// Reads a number as the forms and the grid totals do: blanks around it, a sign, thousands separators ","
// and a decimal point "." ("1,234.50", "-4", "1,234.", ".5", "1e3"). ok is false (and 0 returned) otherwise,
// and also for a number outside the bound ("1e308", "99999999999999999999").
double ReadNum(const QString& text, bool* ok = nullptr);
// A text written as a number whose value lies outside the bound: refused by ReadNum although it is a number.
bool OutOfBound(const QString& text);

// Comparisons after rounding to the stored decimals: 0.1 + 0.2 equals 0.3, and 1e-17 is zero.
double RoundTo(double v, int decimals);
bool IsZero(double v, int decimals);
bool SameValue(double a, double b, int decimals);
int CompareNum(double a, double b, int decimals);  // -1, 0 or 1
