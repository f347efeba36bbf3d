#include "support/pdftext.h"

#include <QProcess>
#include <QRegularExpression>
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

QList<Word> words(const QString& pdfPath, int page)
{
    QProcess p;
    p.start("pdftotext",
            {"-bbox", "-enc", "UTF-8", "-f", QString::number(page), "-l", QString::number(page), pdfPath, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> out;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                    m.captured(4).toDouble()});
    }
    return out;
}

}  // namespace PdfText
