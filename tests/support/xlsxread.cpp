#include "support/xlsxread.h"

#include <zip.h>

#include <QFile>
#include <pugixml.hpp>

namespace TestSupport {
namespace {
QByteArray entry(zip_t* z, const char* name)
{
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) != 0) return QByteArray();
    zip_file_t* f = zip_fopen(z, name, 0);
    if (!f) return QByteArray();
    QByteArray data(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t n = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    return n == zip_int64_t(st.size) ? data : QByteArray();
}

QString textOf(const pugi::xml_node& n)
{
    QString out;
    for (const pugi::xpath_node& t : n.select_nodes(".//t")) out += QString::fromUtf8(t.node().child_value());
    return out;
}
}  // namespace

SheetCells readXlsx(const QString& path)
{
    SheetCells out;
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z) return out;
    const QByteArray sheetXml = entry(z, "xl/worksheets/sheet1.xml");
    const QByteArray sharedXml = entry(z, "xl/sharedStrings.xml");
    const QByteArray stylesXml = entry(z, "xl/styles.xml");
    zip_close(z);

    pugi::xml_document shared, sheet, styles;
    QStringList strings;
    if (!sharedXml.isEmpty() && shared.load_buffer(sharedXml.constData(), size_t(sharedXml.size())))
        for (pugi::xml_node si : shared.child("sst").children("si")) strings << textOf(si);
    // Number formats by style index: the sheet's own, or the built-in ones a writer refers to by number.
    QStringList formats;
    if (!stylesXml.isEmpty() && styles.load_buffer(stylesXml.constData(), size_t(stylesXml.size()))) {
        out.shrinkStyle = !styles.select_nodes("//alignment[@shrinkToFit='1']").empty();
        const QMap<int, QString> builtIn{{0, "General"},  {1, "0"},         {2, "0.00"},          {3, "#,##0"},
                                         {4, "#,##0.00"}, {14, "m/d/yyyy"}, {22, "m/d/yyyy h:mm"}};
        QMap<int, QString> own;
        for (pugi::xml_node f : styles.child("styleSheet").child("numFmts").children("numFmt"))
            own.insert(f.attribute("numFmtId").as_int(), QString::fromUtf8(f.attribute("formatCode").value()));
        for (pugi::xml_node xf : styles.child("styleSheet").child("cellXfs").children("xf")) {
            const int id = xf.attribute("numFmtId").as_int(0);
            formats << own.value(id, builtIn.value(id, QStringLiteral("?%1").arg(id)));
        }
    }
    if (!sheet.load_buffer(sheetXml.constData(), size_t(sheetXml.size()))) return out;
    for (pugi::xpath_node c : sheet.select_nodes("/worksheet/sheetData/row/c")) {
        const QString ref = QString::fromUtf8(c.node().attribute("r").value());
        const QString type = QString::fromUtf8(c.node().attribute("t").value());
        QString value;
        if (type == "s")
            value = strings.value(c.node().child("v").text().as_int(-1));
        else if (type == "inlineStr")
            value = textOf(c.node().child("is"));
        else
            value = QString::fromUtf8(c.node().child("v").child_value());
        out.text.insert(ref, value);
        const int style = c.node().attribute("s").as_int(0);
        out.style.insert(ref, style);
        out.number.insert(ref, type.isEmpty() || type == "n");
        out.format.insert(ref, formats.value(style, QStringLiteral("General")));
    }
    out.ok = true;
    return out;
}
}  // namespace TestSupport
