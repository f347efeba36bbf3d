#pragma once
// Shared pieces of the two workbook formats' readers.
#include <QString>

#include "platform/workbookreader.h"

namespace WorkbookReader::detail {

inline const char* const kNotWorkbook = "文件不是有效的Excel工作簿";
inline const char* const kProtected = "工作簿有密码保护，无法读取";
inline const char* const kNoSheet = "工作簿中没有工作表";
inline const char* const kSheetMissing = "工作簿中没有指定的工作表";

struct SheetPick {
    int index = 0;
    QString name;  // when not empty, chosen by name
};
// The position of the picked sheet among `names`, or -1 (with `error` set).
int pickSheet(const QStringList& names, const SheetPick& pick, QString* error);

QString generalNumber(double v);  // 12 → "12", 12.5 → "12.5", 15 significant digits
// A date serial as YYYY-MM-DD, HH:MM:SS or both; empty when it is no date Excel can show.
QString serialDate(double serial, bool date1904, bool withDate, bool withTime);
// Puts a cell text at a 1-based place; false when the place is beyond the largest sheet read.
bool setCell(Sheet* sheet, int row, int col, const QString& text);

bool readXlsx(const QString& path, const SheetPick& pick, Sheet* sheet, QString* error);
bool readXls(const QString& path, const SheetPick& pick, Sheet* sheet, QString* error);
// Adds the cells freexl leaves out (formula results, booleans, errors) of the named .xls sheet; false when
// the file's structure cannot be followed.
bool readXlsExtraCells(const QString& path, const QString& sheetName, Sheet* sheet);

}  // namespace WorkbookReader::detail
