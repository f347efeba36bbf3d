// Pinyin initials while typing, and reading a large goods sheet for an import.
#include <xlsxwriter.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "core/pinyin.h"
#include "platform/workbookreader.h"

int main()
{
    const QStringList names = {"可口可乐330ml", "华为手机Mate60", "A4纸(白色)500张", "東北大米5kg", "說話請讀號"};
    QElapsedTimer t;
    t.start();
    qsizetype chars = 0;
    for (int i = 0; i < 100000; ++i) chars += GetPysz(names[i % names.size()]).size();
    std::printf("GetPysz: 100000 names (%lld characters) in %lld ms\n", qlonglong(chars), qlonglong(t.elapsed()));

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
    std::printf("WorkbookReader: %d x %d cells of .xlsx in %lld ms (%s)\n", rows, cols, qlonglong(t.elapsed()),
                ok ? "ok" : qPrintable(error));
    return ok ? 0 : 1;
}
