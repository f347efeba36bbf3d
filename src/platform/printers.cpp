#include "platform/printers.h"

#include <QPrinterInfo>
#include <optional>

namespace Printers {
namespace {
struct TestList {
    QStringList names;
    QString def;
};
std::optional<TestList> g_test;
}  // namespace

QString pdfPrinterName()
{
    return QStringLiteral("打印到 PDF 文件");
}
bool isPdfPrinter(const QString& name)
{
    return name == pdfPrinterName();
}

QStringList names()
{
    if (g_test) return g_test->names;
    QStringList out = QPrinterInfo::availablePrinterNames();
    out << pdfPrinterName();
    return out;
}

int count()
{
    return int(names().size());
}

QString defaultName()
{
    if (g_test) return g_test->def;
    const QString def = QPrinterInfo::defaultPrinterName();
    return def.isEmpty() ? pdfPrinterName() : def;
}

void setTestPrinters(const QStringList& list, const QString& def)
{
    g_test = TestList{list, def};
}
void clearTestPrinters()
{
    g_test.reset();
}

}  // namespace Printers
