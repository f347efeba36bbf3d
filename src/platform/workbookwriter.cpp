#include "platform/workbookwriter.h"

#include <xlsxwriter.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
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

// A number as the grids show one: a sign, digits grouped by "," or not, a point with or without decimals. A
// leading zero before another digit marks a code ("0012"), and past 15 digits a number would lose some.
bool readNumber(const QString& text, double* value)
{
    static const QRegularExpression shape(QStringLiteral("^[-+]?(\\d{1,3}(,\\d{3})+|\\d*)(\\.\\d*)?$"));
    const QString t = text.trimmed();
    if (!shape.match(t).hasMatch()) return false;
    const qsizetype first = t.startsWith('-') || t.startsWith('+') ? 1 : 0;
    if (t.size() > first + 1 && t[first] == '0' && t[first + 1].isDigit()) return false;
    int significant = 0;
    for (qsizetype i = first; i < t.size(); ++i)
        if (t[i].isDigit() && (significant > 0 || t[i] != '0')) ++significant;
    if (significant > 15) return false;
    bool ok = false;
    *value = QString(t).remove(',').toDouble(&ok);
    return ok;
}

// The pattern a column's number texts show: grouping when one of them is grouped, the most decimals any has,
// and the bare point of a pattern without decimals ("12.").
QString shownFormat(const std::vector<QString>& texts)
{
    bool grouped = false, point = false;
    qsizetype decimals = 0;
    for (const QString& text : texts) {
        const QString t = text.trimmed();
        grouped = grouped || t.contains(',');
        const qsizetype at = t.indexOf('.');
        if (at < 0) continue;
        point = true;
        decimals = std::max(decimals, t.size() - at - 1);
    }
    QString f = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        f += '.' + QString(decimals, '0');
    else if (point)
        f += '.';
    return f;
}

// "2024-03-15" or "2024-03-15 09:30[:00]", a real date the sheet can hold; `format` gets the matching pattern.
bool readDate(const QString& text, lxw_datetime* dt, QString* format)
{
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?: (\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch()) return false;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!d.isValid() || !t.isValid() || d.year() < 1900) return false;
    *dt = lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())};
    *format = m.capturedLength(6)   ? QStringLiteral("yyyy-mm-dd hh:mm:ss")
              : m.capturedLength(4) ? QStringLiteral("yyyy-mm-dd hh:mm")
                                    : QStringLiteral("yyyy-mm-dd");
    return true;
}

// What a column below the caption row holds besides dates and text: numbers, in a format.
struct Typed {
    bool numbers = false;
    QString format;
};

std::vector<Typed> typeColumns(const std::vector<QStringList>& rows, const std::vector<Column>& columns)
{
    qsizetype width = 0;
    for (const QStringList& cells : rows) width = std::max(width, cells.size());
    std::vector<Typed> out(static_cast<size_t>(width));
    for (qsizetype c = 0; c < width; ++c) {
        const Column given = size_t(c) < columns.size() ? columns[size_t(c)] : Column{};
        std::vector<QString> numbers;
        for (size_t r = 1; r < rows.size() && given.numbers; ++r) {
            const QString t = rows[r].value(c);
            double v = 0;
            if (!t.isEmpty() && readNumber(t, &v)) numbers.push_back(t);
        }
        Typed& typed = out[size_t(c)];
        typed.numbers = given.numbers;
        typed.format = given.format.isEmpty() ? shownFormat(numbers) : given.format;
    }
    return out;
}
}  // namespace

bool writeXlsx(const QString& path, const std::vector<QStringList>& rows, bool shrinkToFit, QString* error,
               const std::vector<Column>& columns)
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
    // One format per number pattern, each shrinking too when asked; null: the sheet's default.
    QHash<QString, lxw_format*> formats;
    const auto formatOf = [&](const QString& numFormat) -> lxw_format* {
        auto it = formats.find(numFormat);
        if (it != formats.end()) return *it;
        lxw_format* f = nullptr;
        if (shrinkToFit || !numFormat.isEmpty()) {
            f = workbook_add_format(book);
            if (shrinkToFit) format_set_shrink(f);
            if (!numFormat.isEmpty()) format_set_num_format(f, numFormat.toUtf8().constData());
        }
        return *formats.insert(numFormat, f);
    };
    lxw_format* const plain = formatOf(QString());
    const std::vector<Typed> typed = columns.empty() ? std::vector<Typed>{} : typeColumns(rows, columns);
    lxw_error err = sheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (size_t r = 0; r < rows.size() && err == LXW_NO_ERROR; ++r) {
        const QStringList& cells = rows[r];
        for (int c = 0; c < cells.size() && err == LXW_NO_ERROR; ++c) {
            const lxw_row_t row = lxw_row_t(r);
            const lxw_col_t col = lxw_col_t(c);
            const QString& text = cells[c];
            if (text.isEmpty()) {
                if (plain) err = worksheet_write_blank(sheet, row, col, plain);
                continue;
            }
            if (r > 0 && size_t(c) < typed.size()) {
                const Typed& t = typed[size_t(c)];
                lxw_datetime dt;
                QString dateFormat;
                double v = 0;
                // Each cell by what it holds: a total's label in a date column stays text beside the dates.
                if (readDate(text, &dt, &dateFormat)) {
                    err = worksheet_write_datetime(sheet, row, col, &dt, formatOf(dateFormat));
                    continue;
                }
                if (t.numbers && readNumber(text, &v)) {
                    err = worksheet_write_number(sheet, row, col, v, formatOf(t.format));
                    continue;
                }
            }
            err = worksheet_write_string(sheet, row, col, text.toUtf8().constData(), plain);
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
