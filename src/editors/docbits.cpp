#include "editors/docbits.h"

#include <QVariant>
#include <QWidget>

#include "core/numfmt.h"
#include "platform/flexgrid.h"

namespace DocBits {

QString tag(const QWidget* w)
{
    return w ? w->property("Tag").toString() : QString();
}

void setTag(QWidget* w, const QString& value)
{
    if (w) w->setProperty("Tag", value);
}

int keyCol(const FlexGrid* grid, const QString& key)
{
    for (int c = 0; c < grid->Cols(); ++c)
        if (grid->ColKey(c) == key) return c;
    return -1;
}

bool isNum(const QString& text, double* value)
{
    bool ok = false;
    const double v = ReadNum(text, &ok);
    if (value) *value = ok ? v : 0;
    return ok;
}

double num(const QString& text)
{
    double v = 0;
    isNum(text, &v);
    return v;
}

}  // namespace DocBits
