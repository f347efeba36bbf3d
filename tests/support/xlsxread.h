#pragma once
// Reads back the first sheet of an .xlsx file written by the program (tests only).
#include <QMap>
#include <QString>

namespace TestSupport {
struct SheetCells {
    bool ok = false;
    QMap<QString, QString> text;  // "B2" -> text of every cell present
    QMap<QString, int> style;     // "B2" -> style index
    QMap<QString, bool> number;   // "B2" -> the cell holds a number (a date is one), not text
    QMap<QString, QString> format;  // "B2" -> its number format ("General" when it has none)
    bool shrinkStyle = false;     // the styles hold a shrink-to-fit alignment
};
SheetCells readXlsx(const QString& path);
}  // namespace TestSupport
