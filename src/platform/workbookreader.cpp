#include "platform/workbookreader.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "platform/workbookreader_p.h"

namespace WorkbookReader {
namespace detail {

int pickSheet(const QStringList& names, const SheetPick& pick, QString* error)
{
    if (names.isEmpty()) {
        *error = kNoSheet;
        return -1;
    }
    if (!pick.name.isEmpty()) {
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(pick.name, Qt::CaseInsensitive) == 0) return i;
    } else if (pick.index >= 0 && pick.index < names.size()) {
        return pick.index;
    }
    *error = kSheetMissing;
    return -1;
}

QString generalNumber(double v)
{
    if (!std::isfinite(v)) return QString();
    if (v == 0) return QStringLiteral("0");
    const double a = std::fabs(v);
    QString s;
    if (a >= 1e-9 && a < 1e15) {
        // As many decimals as leave 15 significant digits, so that 0.1 + 0.2 reads 0.3.
        const int decimals = std::clamp(14 - int(std::floor(std::log10(a))), 0, 23);
        s = QString::number(v, 'f', decimals);
        if (s.contains(u'.')) {
            while (s.endsWith(u'0')) s.chop(1);
            if (s.endsWith(u'.')) s.chop(1);
        }
    } else {
        s = QString::number(v, 'E', 14);  // 1.50000000000000E+20 → 1.5E+20
        const qsizetype e = s.indexOf(u'E');
        QString mantissa = s.left(e);
        while (mantissa.endsWith(u'0')) mantissa.chop(1);
        if (mantissa.endsWith(u'.')) mantissa.chop(1);
        s = mantissa + s.mid(e);
    }
    return s == u"-0" ? QStringLiteral("0") : s;
}

QString serialDate(double serial, bool date1904, bool withDate, bool withTime)
{
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466) return QString();  // Excel shows ####
    qint64 seconds = qint64(std::llround(serial * 86400.0));
    qint64 days = seconds / 86400;
    seconds %= 86400;
    QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 31);
    if (!date1904 && days >= 60) --days;  // the 1900 system counts a 29 February that never was
    QString text;
    if (withDate) {
        if (!date1904 && days == 0) return QString();
        text = base.addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    }
    if (withTime) {
        if (!text.isEmpty()) text += u' ';
        text += QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("HH:mm:ss"));
    }
    return text;
}

bool setCell(Sheet* sheet, int row, int col, const QString& text)
{
    if (row < 1 || row > kMaxRows || col < 1 || col > kMaxCols) return false;
    if (text.isEmpty()) {
        const auto r = sheet->cells.find(row);
        if (r != sheet->cells.end() && r->remove(col) && r->isEmpty()) sheet->cells.erase(r);
        return true;
    }
    sheet->cells[row].insert(col, text);
    return true;
}

}  // namespace detail

namespace {
enum class Format { Unknown, Zip, Biff };

// Told apart by the first bytes: a zip package (.xlsx) or a compound document (.xls).
Format sniff(QFile& f)
{
    const QByteArray head = f.read(8);
    if (head.startsWith(QByteArray("PK\x03\x04", 4))) return Format::Zip;
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return Format::Biff;
    return Format::Unknown;
}

bool readPicked(const QString& path, const detail::SheetPick& pick, Sheet* sheet, QString* error)
{
    *sheet = Sheet();
    error->clear();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        *error = QStringLiteral("文件不存在");
        return false;
    }
    if (!info.isFile()) {  // also keeps a pipe or device from blocking the read
        *error = QStringLiteral("所选路径不是文件");
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("文件无法读取，可能正被其他程序使用或没有读取权限");
        return false;
    }
    const Format format = sniff(f);
    f.close();
    bool ok = false;
    if (format == Format::Zip) {
        ok = detail::readXlsx(path, pick, sheet, error);
    } else if (format == Format::Biff && info.size() > kMaxUnpackedBytes) {
        *error = tooLargeMessage();  // the .xls reader holds the whole file and its cells
    } else if (format == Format::Biff) {
        ok = detail::readXls(path, pick, sheet, error);
    } else {
        *error = detail::kNotWorkbook;
    }
    if (ok) {
        if (sheet->cells.isEmpty()) {
            *error = QStringLiteral("工作表中没有数据");
            ok = false;
        }
    }
    if (!ok) {
        if (error->isEmpty()) *error = detail::kNotWorkbook;
        *sheet = Sheet();
    }
    return ok;
}
}  // namespace

QString tooLargeMessage()
{
    return QStringLiteral("工作表太大，无法读取：最多读取%1行、%2列，文件解压后不超过%3MB。")
        .arg(kMaxRows)
        .arg(kMaxCols)
        .arg(kMaxUnpackedBytes >> 20);
}

int Sheet::lastRow() const
{
    return cells.isEmpty() ? 0 : cells.lastKey();
}

QString Sheet::cell(int row, int col) const
{
    const auto r = cells.constFind(row);
    return r == cells.constEnd() ? QString() : r->value(col);
}

bool read(const QString& path, Sheet* sheet, QString* error, int index)
{
    return readPicked(path, {index, QString()}, sheet, error);
}

bool read(const QString& path, const QString& name, Sheet* sheet, QString* error)
{
    if (name.isEmpty()) {
        *sheet = Sheet();
        *error = detail::kSheetMissing;
        return false;
    }
    return readPicked(path, {0, name}, sheet, error);
}

int columnNumber(const QString& letters)
{
    if (letters.isEmpty() || letters.size() > 3) return 0;
    int n = 0;
    for (const QChar ch : letters) {
        const char16_t u = ch.toUpper().unicode();
        if (u < u'A' || u > u'Z') return 0;
        n = n * 26 + (u - u'A' + 1);
    }
    return n <= kMaxCols ? n : 0;
}

}  // namespace WorkbookReader
