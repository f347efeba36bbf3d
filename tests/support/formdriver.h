#pragma once
// Driving forms in tests: scripting the next modal dialog, and reading back a grid column or a query's rows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>
#include <QTreeWidgetItem>
#include <QVariantList>
#include <functional>

#include "core/db.h"
#include "platform/modal.h"

class FlexGrid;
class QLineEdit;
class QTabWidget;
class ActiveReport;
class ReportPreview;

namespace TestSupport {
// Drives the next dialog that opens, which must be a T.
template <class T>
void onDialog(std::function<void(T*)> script)
{
    Modal::push([script](QDialog* d) {
        auto* t = qobject_cast<T*>(d);
        ASSERT_TRUE(t) << "opened: " << d->metaObject()->className();
        script(t);
    });
}
// The paper whose name starts with `paper` chosen through the preview's "纸张选择", upright or turned, as the user
// chooses it.
void choosePaper(ReportPreview* preview, const QString& paper, bool landscape);
// The texts a report's printout shows in its page header and footer, as last built.
QStringList shownTexts(ActiveReport& report);
// Clicks the node of a category tree as the user does; the tree must then have it selected.
template <class Tree>
void clickNode(Tree* tree, const QString& key)
{
    QTreeWidgetItem* n = tree->node(key);
    ASSERT_TRUE(n) << key.toStdString();
    tree->ensureVisible(n);
    QCoreApplication::processEvents();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(n).center());
    ASSERT_EQ(tree->selectedKey(), key);
}
// The texts of the grid column whose key is `key` (the last such column) in the data rows, top to bottom.
QStringList column(const FlexGrid* g, const QString& key);
// The names a type-ahead list shows (its column 3), once the search that typing left waiting has run; "(hidden)"
// while the list does not show.
QStringList listed(const FlexGrid* dropDown);
// The keyboard put into a box as Tab or a click puts it there, its window active: the box's aids select its text.
void enterBox(QLineEdit* box);
// The object names of `names` in the order the focus chain of their window meets them, from the first of them
// round to it again: equal to `names` when the window keeps that tab order.
QStringList focusChain(QWidget* window, const QStringList& names);
// The object name of the control with the focus (of the control a part with the focus belongs to); "<none>".
QString focusedName();
// The controls Tab (Shift+Tab where `back`) reaches from `first` as the keyboard gives it (Screen::key), one for each
// press, by its object name (a part inside a control by the control's), until the focus is back on `first` or after
// `most` presses: what the clerk meets pressing Tab.
QStringList tabWalk(QWidget* first, int most = 40, bool back = false);
// The texts of that column too wide to show whole in its cells as the grid now lays it out (the cell's text
// margins kept): cut with "…".
QStringList cutTexts(const FlexGrid* g, const QString& key);
// Rows of a query, each as its fields joined with "|" (Null as "<null>").
QStringList rows(Connection& db, const QString& sql, const QVariantList& params = {});
// Clicks each tab of a shown form where the user would (through its window), with the focus outside the pages
// and in each field of each page, and expects the tab clicked to be the highlighted one and its page the only
// one showing.
void expectPagesInStep(QTabWidget* tabs);
}  // namespace TestSupport
