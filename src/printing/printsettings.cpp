#include "printing/printsettings.h"

#include <cmath>

#include "core/db.h"

bool fitsInt16(long long v)
{
    return v >= -32768 && v <= 32767;
}
bool fitsInt32(long long v)
{
    return v >= -2147483648LL && v <= 2147483647LL;
}

namespace {

bool readShort(const Recordset& rs, const char* column, short& out)
{
    const QVariant v = rs.value(QString::fromLatin1(column));
    if (v.isNull()) return false;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    const long long n = std::llround(d);
    if (!fitsInt16(n)) return false;
    out = short(n);
    return true;
}

bool readBool(const Recordset& rs, const char* column, bool& out)
{
    const QVariant v = rs.value(QString::fromLatin1(column));
    if (v.isNull()) return false;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return false;
    out = d != 0;
    return true;
}

bool readText(const Recordset& rs, const char* column, QString& out)
{
    const QVariant v = rs.value(QString::fromLatin1(column));
    if (v.isNull()) return false;
    out = v.toString();
    return true;
}

bool readRow(const Recordset& rs, printsettings& s)
{
    return readText(rs, "obj", s.obj) && readText(rs, "obj_name", s.obj_Name) && readBool(rs, "visble", s.Visible) &&
           readShort(rs, "Left", s.Left) && readShort(rs, "top", s.Top) && readShort(rs, "Height", s.Height) &&
           readShort(rs, "Width", s.Width) && readShort(rs, "Font_Size", s.Font_Size) &&
           readText(rs, "Font_Name", s.Font_Name) && readBool(rs, "Font_Bold", s.Font_Bold) &&
           readBool(rs, "Font_WordWrap", s.Font_WordWrap) && readShort(rs, "VerticalAlignment", s.VerticalAlignment) &&
           readShort(rs, "Alignment", s.Alignment) && readShort(rs, "x1", s.x1) && readShort(rs, "x2", s.x2) &&
           readShort(rs, "y1", s.y1) && readShort(rs, "y2", s.y2) && readShort(rs, "Lineweight", s.Lineweight) &&
           readShort(rs, "LineStyle", s.LineStyle);
}

}  // namespace

LayoutLoad PrintLayout_Load(const QString& formName, PrintLayout& rows, const PrintTexts& own)
{
    rows = PrintLayout{};
    // In the order the rows were added, on both engines: the row at position 1 gives the company block its font.
    RecordsetPtr rs = ExecSQL(QStringLiteral("select * from reportset where frmname = ? order by id"), {formName});
    if (!rs) return LayoutLoad::Failed;
    if (rs->eof()) return LayoutLoad::NoRows;
    for (size_t i = 0; !rs->eof(); ++i, rs->moveNext()) {
        if (i >= rows.size() || !readRow(*rs, rows[i])) return LayoutLoad::Failed;
        if (const auto it = own.find(rows[i].obj); it != own.end()) rows[i].obj_Name = *it;
    }
    return LayoutLoad::Loaded;
}
