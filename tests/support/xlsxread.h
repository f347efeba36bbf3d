#pragma once
// Reads back the first sheet of an .xlsx file written by the program (tests only).
#include <QMap>
#include <QString>

namespace TestSupport {
struct SheetCells {
    bool ok = false;
    QMap<QString, QString> text;  // "B2" -> text of every cell present
    QMap<QString, int> style;     // "B2" -> style index
    bool shrinkStyle = false;     // the styles hold a shrink-to-fit alignment
};
SheetCells readXlsx(const QString& path);
}  // namespace TestSupport
