#pragma once
// Papers of a printer, numbered by the Windows paper codes that page settings store (9 A4, 8 A3, 11 A5, ...),
// and the custom paper forms the program keeps itself: named sizes in thousandths of a millimetre, offered on
// every printer beside its own papers and numbered from 257 up.
#include <QList>
#include <QPageSize>
#include <QString>

struct PaperForm {
    QString name;
    int width = 0;   // 0.001 mm
    int height = 0;  // 0.001 mm
    short code = 0;
    bool custom = false;
};

namespace Paper {

// The printer's own papers (those of the code table it supports), then the custom forms.
QList<PaperForm> forms(const QString& printer);
QList<PaperForm> customForms();
// The page size of a paper code; an unknown code gives A4.
QPageSize pageSize(short code);
// The code of a page size of the table, 0 when it has none.
short codeOf(QPageSize::PageSizeId id);

// Adds a custom form; false with a platform error code: 5 the forms file cannot be written, 80 the name exists.
bool addForm(const QString& name, int width, int height, int* error);
// Deletes the custom form of that name; false when there is none.
bool deleteForm(const QString& name);

}  // namespace Paper

// Adds a custom form of `widthCm` × `heightCm` under `name` unless the default printer has a paper of exactly
// that size. Gives the name when added; "" without a printer or when the size exists (the message names the
// paper); "none " when the form could not be added (the message says why).
QString Paper_Add(double widthCm, double heightCm, const QString& name);
// The first paper of the printer of exactly width × height (0.001 mm); empties `name` first and sets it.
QString Paper_Find(const QString& printer, int width, int height, QString& name);
