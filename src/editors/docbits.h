#pragma once
// Small pieces of the document forms and their line editors: the Tag behind a box's name, columns found by
// their exact key, and the test whether a box's text counts as a number.
#include <QString>

class FlexGrid;
class QWidget;

namespace DocBits {
// The id (as text) behind the name a box or list shows.
QString tag(const QWidget* w);
void setTag(QWidget* w, const QString& value);
// The first column whose key is exactly `key` (case counts), or -1.
int keyCol(const FlexGrid* grid, const QString& key);
// A text counts as a number when it reads as one, grouping commas and blanks around it allowed; an empty text
// and a lone "-" do not.
bool isNum(const QString& text, double* value = nullptr);
// The number a text reads as, 0 when it does not count as one.
double num(const QString& text);
}  // namespace DocBits
