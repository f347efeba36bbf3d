// Pinyin initials while typing, and reading a large goods sheet for an import.
// Goals: 100,000 names' initials under 1 s (a name's while typing well under a ms); a sheet of 20,000 goods read
// under 2 s.
#include <xlsxwriter.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "benchkit.h"
#include "core/pinyin.h"
#include "platform/workbookreader.h"

namespace {
constexpr double kPinyinGoalMs = 1000, kSheetGoalMs = 2000;
}

int main()
{
    const QStringList names = {"可口可乐330ml", "华为手机Mate60", "A4纸(白色)500张", "東北大米5kg", "說話請讀號"};
    BenchKit::CpuTimer t;
    qsizetype chars = 0;
    for (int i = 0; i < 100000; ++i) chars += GetPysz(names[i % names.size()]).size();
    const double pinyin = t.ms();
    std::printf("GetPysz: 100000 names (%lld characters) in %.0f ms (goal: under %.0f ms, %s)\n", qlonglong(chars),
                pinyin, kPinyinGoalMs, BenchKit::verdict(pinyin < kPinyinGoalMs));

    QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath("goods.xlsx"));
    const int rows = 20000, cols = 12;
    lxw_workbook* wb = workbook_new(file.constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (c % 2) {
                worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), r * 1.25 + c, nullptr);
            } else {
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), QString("商品%1-%2").arg(r).arg(c).toUtf8(),
                                       nullptr);
            }
        }
    workbook_close(wb);
    t.restart();
    WorkbookReader::Sheet sheet;
    QString error;
    const bool ok = WorkbookReader::read(QString::fromLocal8Bit(file), &sheet, &error);
    const double read = t.ms();
    std::printf("WorkbookReader: %d x %d cells of .xlsx in %.0f ms, %s (goal: under %.0f ms, %s)\n", rows, cols, read,
                ok ? "ok" : qPrintable(error), kSheetGoalMs, BenchKit::verdict(ok && read < kSheetGoalMs));
    return BenchKit::status(ok);
}
