#pragma once
// Small pieces the base-data dialogs share.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QTabWidget;
class QLineEdit;
class QPushButton;
class QWidget;

namespace FormBits {
// A disabled box that only the program writes, on the tool-tip background.
void displayOnly(QLineEdit* box);
// The "*" beside a required field, in the highlight colour.
QLabel* requiredMark(QWidget* parent);
// A push button with an object name (Enter on it presses it, and it is nobody's default: WindowKeys).
QPushButton* button(QWidget* parent, const char* name, const QString& caption);
QLabel* label(QWidget* parent, const char* name, const QString& caption);
QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength = 50);
// A box followed closely by a narrow ">" button named `buttonName` (the chooser of a category or a file), in one
// widget; the button is returned through `pick`.
QWidget* pickRow(QWidget* parent, QLineEdit* box, const char* buttonName, QPushButton** pick);

// Whether an arrow key leaves a box: Up and Down always; Left only from the start of the box with nothing
// selected; Right from the end of its trimmed text or with all of it selected.
bool arrowLeaves(const QLineEdit* box, int key);
// Tab and Enter along `chain` from `current`: the next control that is enabled and a tab stop (`skip` never),
// bringing forward the page of `pages` it stands on. False when `current` is not in the chain or is hidden: Qt
// hands the focus on from a field whose page a tab click is hiding, and that is no Tab of the user's.
bool focusAlong(const QList<QWidget*>& chain, QWidget* current, bool next, QTabWidget* pages, QWidget* skip);
// Label captions from a list's grid layout: each label keyed by a ColsSign takes that row's ColName and "：";
// a Null caption leaves the label as it is; the later of two rows of one key wins.
void labelsFromLayout(const QString& listForm, const QHash<QString, QLabel*>& labels);
// The words for a stored record (`noun`: "单据", "期初记录") that stands while rows it is shown with are gone, as it
// opens ("无法显示") or at a save ("不能保存"): which rows, and that the record is not to be entered again, for
// entered again it would be stored twice.
QString rowsGoneWords(const QString& noun, const QStringList& rows, const QString& consequence);
}  // namespace FormBits
