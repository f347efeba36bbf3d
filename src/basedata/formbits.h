#pragma once
// Small pieces the base-data dialogs share.
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace FormBits {
// A disabled box that only the program writes, on the tool-tip background.
void displayOnly(QLineEdit* box);
// The "*" beside a required field, in the highlight colour.
QLabel* requiredMark(QWidget* parent);
// A push button with an object name that Enter on it presses and that is nobody's default button.
QPushButton* button(QWidget* parent, const char* name, const QString& caption);
QLabel* label(QWidget* parent, const char* name, const QString& caption);
QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength = 50);
}  // namespace FormBits
