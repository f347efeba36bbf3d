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
}  // namespace PdfText
