// .xls: the BIFF workbook stream of a compound document, read through freexl.
#include <freexl.h>

#include <QFile>

#include "platform/workbookreader_p.h"

namespace WorkbookReader::detail {
namespace {
class XlsFile {
public:
    explicit XlsFile(const QString& path) { m_rc = freexl_open(QFile::encodeName(path).constData(), &m_handle); }
    ~XlsFile()
    {
        if (m_handle) freexl_close(m_handle);  // also after a failed open, which may hold memory
    }
    bool isOpen() const { return m_rc == FREEXL_OK; }
    const void* handle() const { return m_handle; }

private:
    const void* m_handle = nullptr;
    int m_rc = FREEXL_UNKNOWN;
};

QString cellText(const FreeXL_CellValue& v)
{
    switch (v.type) {
        case FREEXL_CELL_INT:
            return QString::number(v.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return generalNumber(v.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            return QString::fromUtf8(v.value.text_value);
        default:
            return QString();
    }
}
}  // namespace

bool readXls(const QString& path, const SheetPick& pick, Sheet* sheet, QString* error)
{
    XlsFile xls(path);
    const void* h = xls.handle();
    unsigned info = 0;
    if (!xls.isOpen()) {
        *error = kNotWorkbook;
        return false;
    }
    if (freexl_get_info(h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        *error = kProtected;
        return false;
    }
    QStringList names;
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK) info = 0;
    for (unsigned i = 0; i < info && i < 65535; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(h, (unsigned short)i, &name) != FREEXL_OK) break;
        names.append(QString::fromUtf8(name ? name : ""));
    }
    const int at = pickSheet(names, pick, error);
    if (at < 0) return false;

    unsigned rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(h, (unsigned short)at) != FREEXL_OK ||
        freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK) {
        *error = kNotWorkbook;
        return false;
    }
    if (rows > unsigned(kMaxRows) || cols > kMaxCols) {
        *error = tooLargeMessage();
        return false;
    }
    sheet->name = names[at];
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) {
                *error = kNotWorkbook;
                return false;
            }
            if (v.type != FREEXL_CELL_NULL) setCell(sheet, int(r) + 1, c + 1, cellText(v));
        }
    if (!readXlsExtraCells(path, names[at], sheet)) {
        *error = kNotWorkbook;
        return false;
    }
    return true;
}

}  // namespace WorkbookReader::detail
