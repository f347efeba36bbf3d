#include "platform/workbookwriter.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace WorkbookWriter {
namespace {
constexpr size_t kMaxRows = 1048576;
constexpr int kMaxCols = 16384;
constexpr int kMaxText = 32767;  // characters in one cell

bool fail(QString* error, const QString& message)
{
    if (error) *error = message;
    return false;
}

bool checkTarget(const QString& path, QString* error)
{
    if (path.trimmed().isEmpty()) return fail(error, QStringLiteral("没有指定文件名。"));
    const QFileInfo fi(path);
    if (fi.isDir()) return fail(error, QStringLiteral("“%1”是一个文件夹。").arg(path));
    if (!fi.absoluteDir().exists()) return fail(error, QStringLiteral("文件夹“%1”不存在。").arg(fi.absolutePath()));
    if (fi.exists() && !fi.isWritable()) return fail(error, QStringLiteral("文件“%1”只读或正被占用。").arg(path));
    return true;
}
}  // namespace

bool writeXlsx(const QString& path, const std::vector<QStringList>& rows, bool shrinkToFit, QString* error)
{
    if (!checkTarget(path, error)) return false;
    // Limits of a sheet are checked first, so that a file the user chose to replace is not half written.
    if (rows.size() > kMaxRows) return fail(error, QStringLiteral("行数超过工作表能容纳的%1行。").arg(kMaxRows));
    for (const QStringList& cells : rows) {
        if (cells.size() > kMaxCols) return fail(error, QStringLiteral("列数超过工作表能容纳的%1列。").arg(kMaxCols));
        for (const QString& t : cells)
            if (t.size() > kMaxText) return fail(error, QStringLiteral("单元格文字超过%1个字符。").arg(kMaxText));
    }
    const QByteArray file = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    lxw_workbook* book = workbook_new(file.constData());
    if (!book) return fail(error, QStringLiteral("无法创建工作簿。"));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* format = nullptr;
    if (shrinkToFit) {
        format = workbook_add_format(book);
        format_set_shrink(format);
    }
    lxw_error err = sheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (size_t r = 0; r < rows.size() && err == LXW_NO_ERROR; ++r) {
        const QStringList& cells = rows[r];
        for (int c = 0; c < cells.size() && err == LXW_NO_ERROR; ++c) {
            if (cells[c].isEmpty()) {
                if (format) err = worksheet_write_blank(sheet, lxw_row_t(r), lxw_col_t(c), format);
            } else {
                err = worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cells[c].toUtf8().constData(), format);
            }
        }
    }
    const lxw_error closed = workbook_close(book);  // the file is written here
    if (err == LXW_NO_ERROR) err = closed;
    if (err != LXW_NO_ERROR)
        return fail(error, QStringLiteral("无法写入文件“%1”：%2").arg(path, QString::fromUtf8(lxw_strerror(err))));
    return true;
}

bool writeTabText(const QString& path, const std::vector<QStringList>& rows, QString* error)
{
    if (!checkTarget(path, error)) return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("无法写入文件“%1”：%2").arg(path, f.errorString()));
    for (const QStringList& cells : rows) {
        QStringList line;
        line.reserve(cells.size());
        for (QString t : cells) line << t.replace('\t', ' ').replace('\r', ' ').replace('\n', ' ');
        f.write(line.join('\t').toUtf8());
        f.write("\n");
    }
    if (!f.commit()) return fail(error, QStringLiteral("无法写入文件“%1”：%2").arg(path, f.errorString()));
    return true;
}
}  // namespace WorkbookWriter
