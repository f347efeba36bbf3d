#include "support/pdftext.h"

#include <QProcess>
#include <QTemporaryDir>

namespace PdfText {

QStringList pages(const QString& pdfPath)
{
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdfPath, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'));
    if (!out.isEmpty() && out.last().trimmed().isEmpty()) out.removeLast();
    return out;
}

int pageCount(const QString& pdfPath)
{
    return int(pages(pdfPath).size());
}

QImage pageImage(const QString& pdfPath, int page, int dpi)
{
    QTemporaryDir dir;
    QProcess p;
    p.start("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page),
                         "-singlefile", pdfPath, dir.filePath("page")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QImage(dir.filePath("page.png"));
}

}  // namespace PdfText
