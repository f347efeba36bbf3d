#include "platform/paper.h"

#include <QDir>
#include <QPrinterInfo>
#include <QSettings>
#include <cmath>

#include "platform/apppaths.h"
#include "platform/msgbox.h"
#include "platform/printers.h"

namespace {

struct CodeEntry {
    short code;
    QPageSize::PageSizeId id;
};

// Windows paper codes of the papers the program offers.
const CodeEntry kCodes[] = {
    {9, QPageSize::A4},
    {8, QPageSize::A3},
    {11, QPageSize::A5},
    {70, QPageSize::A6},
    {66, QPageSize::A2},
    {42, QPageSize::B4},
    {12, QPageSize::JisB4},
    {13, QPageSize::JisB5},
    {88, QPageSize::JisB6},
    {93, QPageSize::Prc16K},
    {94, QPageSize::Prc32K},
    {95, QPageSize::Prc32KBig},
    {1, QPageSize::Letter},
    {5, QPageSize::Legal},
    {7, QPageSize::Executive},
    {3, QPageSize::Tabloid},
    {4, QPageSize::Ledger},
    {6, QPageSize::Statement},
    {14, QPageSize::Folio},
    {15, QPageSize::Quarto},
    {18, QPageSize::Note},
    {20, QPageSize::Envelope10},
    {27, QPageSize::EnvelopeDL},
    {28, QPageSize::EnvelopeC5},
    {30, QPageSize::EnvelopeC4},
    {31, QPageSize::EnvelopeC6},
    {34, QPageSize::EnvelopeB5},
    {37, QPageSize::EnvelopeMonarch},
    {96, QPageSize::EnvelopePrc1},
    {97, QPageSize::EnvelopePrc2},
    {98, QPageSize::EnvelopePrc3},
    {99, QPageSize::EnvelopePrc4},
    {100, QPageSize::EnvelopePrc5},
    {101, QPageSize::EnvelopePrc6},
    {102, QPageSize::EnvelopePrc7},
    {103, QPageSize::EnvelopePrc8},
    {104, QPageSize::EnvelopePrc9},
    {105, QPageSize::EnvelopePrc10},
};

const short kFirstCustomCode = 257;

QString formsFile()
{
    return QDir(AppPaths::appDir()).filePath("paperforms.ini");
}

PaperForm tableForm(const CodeEntry& e)
{
    const QSizeF mm = QPageSize::size(e.id, QPageSize::Millimeter);
    return {QPageSize::name(e.id), int(std::lround(mm.width() * 1000)), int(std::lround(mm.height() * 1000)), e.code,
            false};
}

bool writeForms(const QList<PaperForm>& forms)
{
    QSettings s(formsFile(), QSettings::IniFormat);
    s.remove("Forms");
    s.beginWriteArray("Forms", int(forms.size()));
    for (int i = 0; i < forms.size(); ++i) {
        s.setArrayIndex(i);
        s.setValue("name", forms[i].name);
        s.setValue("width", forms[i].width);
        s.setValue("height", forms[i].height);
        s.setValue("code", int(forms[i].code));
    }
    s.endArray();
    s.sync();
    return s.status() == QSettings::NoError;
}

}  // namespace

namespace Paper {

QList<PaperForm> customForms()
{
    QList<PaperForm> out;
    QSettings s(formsFile(), QSettings::IniFormat);
    const int n = s.beginReadArray("Forms");
    for (int i = 0; i < n; ++i) {
        s.setArrayIndex(i);
        out.append({s.value("name").toString(), s.value("width").toInt(), s.value("height").toInt(),
                    short(s.value("code").toInt()), true});
    }
    s.endArray();
    return out;
}

QList<PaperForm> forms(const QString& printer)
{
    QList<PaperForm> out;
    QList<QPageSize> supported;
    if (!Printers::isPdfPrinter(printer)) supported = QPrinterInfo::printerInfo(printer).supportedPageSizes();
    for (const CodeEntry& e : kCodes) {
        bool ok = supported.isEmpty();
        for (const QPageSize& ps : supported) ok = ok || ps.id() == e.id;
        if (ok) out.append(tableForm(e));
    }
    out.append(customForms());
    return out;
}

QPageSize pageSize(short code)
{
    for (const CodeEntry& e : kCodes)
        if (e.code == code) return QPageSize(e.id);
    for (const PaperForm& f : customForms())
        if (f.code == code)
            return QPageSize(QSizeF(f.width / 1000.0, f.height / 1000.0), QPageSize::Millimeter, f.name,
                             QPageSize::ExactMatch);
    return QPageSize(QPageSize::A4);
}

short codeOf(QPageSize::PageSizeId id)
{
    for (const CodeEntry& e : kCodes)
        if (e.id == id) return e.code;
    return 0;
}

bool addForm(const QString& name, int width, int height, int* error)
{
    QList<PaperForm> list = customForms();
    short code = kFirstCustomCode;
    for (const PaperForm& f : list) {
        if (f.name == name) {
            if (error) *error = 80;
            return false;
        }
        code = std::max<short>(code, short(f.code + 1));
    }
    list.append({name, width, height, code, true});
    if (!writeForms(list)) {
        if (error) *error = 5;
        return false;
    }
    return true;
}

bool deleteForm(const QString& name)
{
    QList<PaperForm> list = customForms();
    const qsizetype before = list.size();
    list.removeIf([&](const PaperForm& f) { return f.name == name; });
    return list.size() != before && writeForms(list);
}

}  // namespace Paper

QString Paper_Find(const QString& printer, int width, int height, QString& name)
{
    name.clear();
    for (const PaperForm& f : Paper::forms(printer)) {
        if (f.width == width && f.height == height) {
            name = f.name;
            break;
        }
    }
    return name;
}

QString Paper_Add(double widthCm, double heightCm, const QString& name)
{
    if (Printers::count() == 0) {
        MsgBox::info(QStringLiteral("系统未安装打印机"));
        return QString();
    }
    const QString printer = Printers::defaultName();
    if (printer.isEmpty()) return QString();
    // Centimetres to thousandths of a millimetre, a half to the even neighbour.
    const double w = std::nearbyint(widthCm * 10000), h = std::nearbyint(heightCm * 10000);
    if (!(std::fabs(w) <= 2147483647.0 && std::fabs(h) <= 2147483647.0)) return QString();
    QString found;
    if (!Paper_Find(printer, int(w), int(h), found).isEmpty()) {
        MsgBox::info(QStringLiteral("添加的页面尺寸已存在，名称为：") + found.trimmed());
        return QString();
    }
    int error = 0;
    if (Paper::addForm(name, int(w), int(h), &error)) return name;
    if (error == 5)
        MsgBox::show(QStringLiteral("You   do   not   have   permissions   to   add   a   form   to   ") + printer,
                     MsgBox::OK, MsgBox::Exclamation, QStringLiteral("Access   Denied! "));
    else
        MsgBox::info(QStringLiteral("新添加的页面名称已存在，请重新输入！"));
    return QStringLiteral("none ");
}
