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

namespace {
// pdftotext's page boxes and word boxes, page by page; pages from..to (0: all).
QList<Page> bboxPages(const QString& pdfPath, int from, int to)
{
    QStringList args{"-bbox", "-enc", "UTF-8"};
    if (from > 0) args << "-f" << QString::number(from) << "-l" << QString::number(to);
    QProcess p;
    p.start("pdftotext", args << pdfPath << "-");
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                       "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Page> out;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            out.append({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
            continue;
        }
        if (out.isEmpty()) continue;
        QString text = m.captured(7);
        text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
        text.replace("&amp;", "&");
        out.last().words.append({text, m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5).toDouble(),
                                 m.captured(6).toDouble()});
    }
    return out;
}
}  // namespace

QList<Word> words(const QString& pdfPath, int page)
{
    const QList<Page> pages = bboxPages(pdfPath, page, page);
    return pages.isEmpty() ? QList<Word>() : pages.first().words;
}

QList<Page> layout(const QString& pdfPath)
{
    return bboxPages(pdfPath, 0, 0);
}

}  // namespace PdfText
