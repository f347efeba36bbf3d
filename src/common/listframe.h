#pragma once
// The frame shared by the list windows and the document registers: a header strip (the banner with the menu path
// over its lower part, and the window's own controls packed against the right edge), the grid, and a bottom bar
// of buttons (the record buttons from the left edge, the others against the right edge).
#include <QString>
#include <initializer_list>

class QDateEdit;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

namespace ListFrame {
// A bar button of the standard height (420 twips).
QPushButton* button(QWidget* parent, const char* name, const QString& text, int widthTwips);
// A period picker of the bar: "yyyy-MM-dd" with a calendar.
QDateEdit* datePicker(QWidget* parent, const char* name);
// The banner picture at the top left; a narrow window clips it.
QLabel* banner(QWidget* parent, const char* name, int widthTwips);
// Lays out `w`: header strip (`banner` may be null), grid, bottom bar; null buttons are skipped.
void arrange(QWidget* w, QLabel* banner, QLabel* path, QLayout* right, QWidget* grid,
             std::initializer_list<QPushButton*> left, std::initializer_list<QPushButton*> rightButtons,
             int rightMarginTwips);
// The operator's edit right (rights position `editRight`) enables add, modify and delete; a closed year's
// archive takes no deletes, its records opening for viewing only.
void guardRecordButtons(QPushButton* add, QPushButton* modify, QPushButton* remove, int editRight);
// Closes the window, or the MDI frame that holds it.
void close(QWidget* w);
}  // namespace ListFrame
