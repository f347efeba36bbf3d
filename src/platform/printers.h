#pragma once
// The printers the program can print on: the system's printers (CUPS) and a PDF printer of the program's own,
// which is always there, so that preview and printing to a PDF file work on a machine without printers.
#include <QString>
#include <QStringList>

namespace Printers {

QString pdfPrinterName();  // "打印到 PDF 文件"
bool isPdfPrinter(const QString& name);
QStringList names();  // the system's printers, then the PDF printer
int count();
// The default printer's device name: the system's default, else the PDF printer; empty when there is none.
QString defaultName();

// Tests replace the list (an empty list: no printer at all can be had) and return to the real one.
void setTestPrinters(const QStringList& names, const QString& defaultName);
void clearTestPrinters();

}  // namespace Printers
