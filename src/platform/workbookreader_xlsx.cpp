// .xlsx: a zip package of XML parts, found through the package's relationships.
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <cstring>
#include <pugixml.hpp>

#include "platform/workbookreader_p.h"

namespace WorkbookReader::detail {
namespace {
// Element and attribute names compared without their namespace prefix ("x:row" is "row").
bool named(const char* name, const char* local)
{
    const char* colon = std::strrchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, local) == 0;
}

pugi::xml_node child(const pugi::xml_node& parent, const char* local)
{
    for (pugi::xml_node n : parent.children())
        if (n.type() == pugi::node_element && named(n.name(), local)) return n;
    return {};
}

template <typename F>
void forChildren(const pugi::xml_node& parent, const char* local, F f)
{
    for (pugi::xml_node n : parent.children())
        if (n.type() == pugi::node_element && named(n.name(), local)) f(n);
}

pugi::xml_attribute attr(const pugi::xml_node& node, const char* local)
{
    for (pugi::xml_attribute a : node.attributes())
        if (named(a.name(), local)) return a;
    return {};
}

QString text(const pugi::xml_attribute& a)
{
    return QString::fromUtf8(a.value());
}

// The text of a string item: its <t>, or the <t> of its runs; phonetic runs are not shown.
QString stringItem(const pugi::xml_node& si)
{
    QString s;
    for (pugi::xml_node n : si.children()) {
        if (n.type() != pugi::node_element) continue;
        if (named(n.name(), "t")) {
            s += QString::fromUtf8(n.child_value());
        } else if (named(n.name(), "r")) {
            s += QString::fromUtf8(child(n, "t").child_value());
        }
    }
    return s;
}

class Package {
public:
    explicit Package(const QString& path)
    {
        int err = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    }
    ~Package()
    {
        if (m_zip) zip_discard(m_zip);
    }
    bool isOpen() const { return m_zip != nullptr; }
    bool tooLarge() const { return m_tooLarge; }

    // Loads a part as XML; false when it is missing, unreadable or not well-formed.
    bool load(const QString& name, pugi::xml_document* doc)
    {
        QByteArray bytes;
        if (!readPart(name, &bytes)) return false;
        const unsigned opts = pugi::parse_default | pugi::parse_ws_pcdata;
        return doc->load_buffer(bytes.constData(), size_t(bytes.size()), opts, pugi::encoding_utf8);
    }

private:
    bool readPart(const QString& name, QByteArray* out)
    {
        const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
        if (index < 0) return false;
        zip_file_t* f = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
        if (!f) return false;
        // Read in pieces, never trusting the size the directory claims.
        char buf[65536];
        zip_int64_t n = 0;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) {
            if (out->size() + n > kMaxUnpackedBytes) {
                m_tooLarge = true;
                n = -1;
                break;
            }
            out->append(buf, qsizetype(n));
        }
        zip_fclose(f);
        return n == 0;
    }

    zip_t* m_zip = nullptr;
    bool m_tooLarge = false;
};

// A relationship target resolved against the folder of the part that names it.
QString resolve(const QString& fromPart, const QString& target)
{
    if (target.startsWith(u'/')) return QDir::cleanPath(target.mid(1));
    const qsizetype slash = fromPart.lastIndexOf(u'/');
    return QDir::cleanPath(fromPart.left(slash + 1) + target);
}

QString relsOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

struct Relation {
    QString type;  // the last segment of the type ("officeDocument", "worksheet", "sharedStrings", ...)
    QString target;
};

QHash<QString, Relation> relations(Package& pkg, const QString& part)
{
    QHash<QString, Relation> rels;
    pugi::xml_document doc;
    if (!pkg.load(relsOf(part), &doc)) return rels;
    forChildren(child(doc, "Relationships"), "Relationship", [&](const pugi::xml_node& r) {
        if (text(attr(r, "TargetMode")) == u"External") return;
        const QString type = text(attr(r, "Type"));
        rels.insert(text(attr(r, "Id")),
                    {type.mid(type.lastIndexOf(u'/') + 1), resolve(part, text(attr(r, "Target")))});
    });
    return rels;
}

// A number format shows a date or a time when its code holds date or time letters outside quotes, escapes
// and brackets; the built-in ones are those of the date and time ids.
struct DateStyle {
    bool date = false;
    bool time = false;
};

DateStyle dateStyleOf(int id, const QString& code)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 58)) return {true, false};
    if (id == 22) return {true, true};
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47)) return {false, true};
    DateStyle s;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (quoted) {
            quoted = c != u'"';
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            ++bracket;
        } else if (c == u']') {
            bracket = std::max(0, bracket - 1);
        } else if (c == u';') {
            break;  // the first section decides
        } else if (!bracket) {
            if (c == u'y' || c == u'd') s.date = true;
            if (c == u'h' || c == u's') s.time = true;
            if (c == u'm' && !s.time) s.date = true;
        }
    }
    if (s.time && !code.contains(u'y', Qt::CaseInsensitive) && !code.contains(u'd', Qt::CaseInsensitive))
        s.date = false;  // "h:mm" and "mm:ss" are times alone
    return s;
}

QList<DateStyle> cellStyles(Package& pkg, const QString& stylesPart)
{
    QList<DateStyle> styles;
    pugi::xml_document doc;
    if (stylesPart.isEmpty() || !pkg.load(stylesPart, &doc)) return styles;
    const pugi::xml_node root = child(doc, "styleSheet");
    QHash<int, QString> codes;
    forChildren(child(root, "numFmts"), "numFmt", [&](const pugi::xml_node& f) {
        codes.insert(attr(f, "numFmtId").as_int(), text(attr(f, "formatCode")));
    });
    forChildren(child(root, "cellXfs"), "xf", [&](const pugi::xml_node& xf) {
        const int id = attr(xf, "numFmtId").as_int();
        styles.append(dateStyleOf(id, codes.value(id)));
    });
    return styles;
}

// The column and row of a reference such as "AB12"; false when it is not one.
bool parseRef(const QString& ref, int* col, int* row)
{
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter()) ++i;
    bool ok = false;
    *col = columnNumber(ref.left(i));
    *row = ref.mid(i).toInt(&ok);
    return *col > 0 && ok && *row > 0;
}

struct SheetContext {
    QStringList shared;
    QList<DateStyle> styles;
    bool date1904 = false;
};

// One cell's text as the user sees it; false when the cell is corrupt.
bool cellText(const pugi::xml_node& c, const SheetContext& ctx, QString* out)
{
    const QString type = text(attr(c, "t"));
    const pugi::xml_node v = child(c, "v");
    const QString value = QString::fromUtf8(v.child_value());
    if (!v && type != u"inlineStr") {
        out->clear();  // a cell that is only formatted, or a formula never calculated
    } else if (type == u"s") {
        bool ok = false;
        const int i = value.trimmed().toInt(&ok);
        if (!ok || i < 0 || i >= ctx.shared.size()) return false;
        *out = ctx.shared[i];
    } else if (type == u"inlineStr") {
        *out = stringItem(child(c, "is"));
    } else if (type == u"b") {
        *out = value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (type == u"str" || type == u"e" || type == u"d") {
        *out = value;
    } else {
        bool ok = false;
        const double d = value.trimmed().toDouble(&ok);
        if (!ok) return false;
        const int s = attr(c, "s").as_int(-1);
        const DateStyle style = s >= 0 && s < ctx.styles.size() ? ctx.styles[s] : DateStyle();
        *out = style.date || style.time ? serialDate(d, ctx.date1904, style.date, style.time) : QString();
        if (out->isEmpty()) *out = generalNumber(d);
    }
    return true;
}

enum class Cells { Read, Corrupt, TooLarge };

// The sheet's stated extent ("A1:XFD100000"), when it states one past the limits, refuses it at once.
bool dimensionTooLarge(const pugi::xml_node& worksheet)
{
    const QString ref = text(attr(child(worksheet, "dimension"), "ref"));
    const QString last = ref.mid(ref.indexOf(u':') + 1);
    qsizetype i = 0;
    while (i < last.size() && last[i].isLetter()) ++i;
    bool ok = false;
    const qint64 row = last.mid(i).toLongLong(&ok);
    return (ok && row > kMaxRows) || (i > 0 && columnNumber(last.left(i)) == 0);
}

Cells readCells(const pugi::xml_node& sheetData, const SheetContext& ctx, Sheet* sheet)
{
    int row = 0;
    Cells result = Cells::Read;
    forChildren(sheetData, "row", [&](const pugi::xml_node& r) {
        if (result != Cells::Read) return;
        row = attr(r, "r") ? attr(r, "r").as_int() : row + 1;
        int col = 0;
        forChildren(r, "c", [&](const pugi::xml_node& c) {
            if (result != Cells::Read) return;
            int at = row;  // a cell's own reference decides its place
            bool placed = true;
            if (attr(c, "r"))
                placed = parseRef(text(attr(c, "r")), &col, &at);
            else
                ++col;
            QString value;
            if (!placed || !cellText(c, ctx, &value))
                result = Cells::Corrupt;
            else if (!setCell(sheet, at, col, value))
                result = Cells::TooLarge;
        });
    });
    return result;
}
}  // namespace

bool readXlsx(const QString& path, const SheetPick& pick, Sheet* sheet, QString* error)
{
    Package pkg(path);
    if (!pkg.isOpen()) {
        *error = kNotWorkbook;
        return false;
    }
    const auto fail = [&](const char* message) {
        *error = pkg.tooLarge() ? tooLargeMessage() : QString::fromUtf8(message);
        return false;
    };
    QString bookPart;
    for (const Relation& r : relations(pkg, QString()))
        if (r.type == u"officeDocument") bookPart = r.target;
    if (bookPart.isEmpty()) bookPart = QStringLiteral("xl/workbook.xml");  // where every maker puts it
    pugi::xml_document book;
    if (bookPart.isEmpty() || !pkg.load(bookPart, &book)) return fail(kNotWorkbook);
    const pugi::xml_node workbook = child(book, "workbook");
    if (!workbook) return fail(kNotWorkbook);

    const QHash<QString, Relation> rels = relations(pkg, bookPart);
    QStringList names, parts;
    forChildren(child(workbook, "sheets"), "sheet", [&](const pugi::xml_node& s) {
        names.append(text(attr(s, "name")));
        parts.append(rels.value(text(attr(s, "id"))).target);
    });
    const int at = pickSheet(names, pick, error);
    if (at < 0) return false;

    SheetContext ctx;
    const QString pr = text(attr(child(workbook, "workbookPr"), "date1904"));
    ctx.date1904 = pr == u"1" || pr.compare(u"true", Qt::CaseInsensitive) == 0;
    for (const Relation& r : rels) {
        if (r.type == u"sharedStrings") {
            pugi::xml_document doc;
            if (!pkg.load(r.target, &doc)) return fail(kNotWorkbook);
            forChildren(child(doc, "sst"), "si", [&](const pugi::xml_node& si) { ctx.shared.append(stringItem(si)); });
        } else if (r.type == u"styles") {
            ctx.styles = cellStyles(pkg, r.target);
        }
    }
    pugi::xml_document doc;
    if (parts[at].isEmpty() || !pkg.load(parts[at], &doc)) return fail(kNotWorkbook);
    const pugi::xml_node worksheet = child(doc, "worksheet");
    if (!worksheet) return fail(kNotWorkbook);  // a chart sheet holds no cells
    if (dimensionTooLarge(worksheet)) {
        *error = tooLargeMessage();
        return false;
    }
    sheet->name = names[at];
    switch (readCells(child(worksheet, "sheetData"), ctx, sheet)) {
        case Cells::Read:
            return true;
        case Cells::Corrupt:
            return fail(kNotWorkbook);
        case Cells::TooLarge:
            *error = tooLargeMessage();
            return false;
    }
    return false;
}

}  // namespace WorkbookReader::detail
