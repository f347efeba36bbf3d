#pragma once
// Reading a printout back: the text of a PDF file's pages (pdftotext, layout kept), and a page as an image.
#include <QImage>
#include <QString>
#include <QStringList>

namespace PdfText {
// One text per page; empty when the file cannot be read.
QStringList pages(const QString& pdfPath);
int pageCount(const QString& pdfPath);
// Page `page` (1-based) rendered at `dpi` (pdftoppm).
QImage pageImage(const QString& pdfPath, int page, int dpi = 72);

// A word of a page as pdftotext finds it (characters set closely together), its box in points from the
// sheet's top left.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};
QList<Word> words(const QString& pdfPath, int page);
// Every page's size (points) and words, read in one pass.
struct Page {
    double width = 0, height = 0;
    QList<Word> words;
};
QList<Page> layout(const QString& pdfPath);
}  // namespace PdfText
