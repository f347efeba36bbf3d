#include "support/formdriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include "platform/flexgrid.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "support/screen.h"

namespace TestSupport {
void choosePaper(ReportPreview* preview, const QString& paper, bool landscape)
{
    onDialog<QDialog>([paper, landscape](QDialog* d) {
        auto* box = d->findChild<QComboBox*>("cboPaper");
        ASSERT_TRUE(box);
        const int i = box->findText(paper, Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << paper.toStdString();
        box->setCurrentIndex(i);
        d->findChild<QRadioButton*>(landscape ? "optLandscape" : "optPortrait")->setChecked(true);
        d->accept();
    });
    preview->clickTool(preview->report()->Toolbar.position(QStringLiteral("纸张选择")));
}

QStringList shownTexts(ActiveReport& report)
{
    QStringList texts;
    for (ReportSection* s : {&report.PageHeader(), &report.PageFooter()})
        for (int i = 0; i < s->count(); ++i)
            if (s->at(i).isText()) texts << s->at(i).shownText();
    return texts;
}

QStringList column(const FlexGrid* g, const QString& key)
{
    QStringList out;
    int c = -1;
    for (int i = 0; i < g->Cols(); ++i)
        if (g->ColKey(i) == key) c = i;
    if (c < 0) return {"<no column " + key + ">"};
    for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
    return out;
}

QStringList listed(const FlexGrid* dropDown)
{
    QCoreApplication::processEvents();
    if (!dropDown->isVisible()) return {"(hidden)"};
    QStringList out;
    for (int r = 1; r < dropDown->Rows(); ++r) out << dropDown->TextMatrix(r, 3);
    return out;
}

void enterBox(QLineEdit* box)
{
    QWidget* window = box->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    if (box->hasFocus()) box->clearFocus();
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();  // the aids select once the focus has arrived
}

QStringList focusChain(QWidget* window, const QStringList& names)
{
    QWidget* first = names.isEmpty() ? nullptr : window->findChild<QWidget*>(names.first());
    if (!first) return {"<no " + names.value(0) + ">"};
    QStringList out;
    QWidget* w = first;
    do {
        if (names.contains(w->objectName()) && !out.contains(w->objectName())) out << w->objectName();
        w = w->nextInFocusChain();
    } while (w && w != first);
    return out;
}

QString focusedName()
{
    QWidget* w = QApplication::focusWidget();
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))) w = w->parentWidget();
    return w ? w->objectName() : QStringLiteral("<none>");
}

QStringList tabWalk(QWidget* first, int most, bool back)
{
    if (!Screen::activate(first->window())) return {"<window not active>"};
    first->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    if (focusedName() != first->objectName()) return {"<no focus on " + first->objectName() + ">"};
    QStringList out;
    for (int i = 0; i < most; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return out << QStringLiteral("<none>");
        Screen::key(focus, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
        const QString now = focusedName();
        if (now == first->objectName()) break;
        out << now;
    }
    return out;
}

QStringList cutTexts(const FlexGrid* g, const QString& key)
{
    const int c = g->ColIndex(key);
    if (c < 0) return {"<no column " + key + ">"};
    // The item view's text margin on either side of a cell.
    const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    QStringList cut;
    for (int r = 1; r < g->Rows(); ++r) {
        const QString text = g->TextMatrix(r, c);
        // As the cell shows it: what the grid's "…" would shorten, and what a rounded width hides.
        const int room = g->columnWidth(c) - margins;
        if (g->fontMetrics().horizontalAdvance(text) > room ||
            g->fontMetrics().elidedText(text, Qt::ElideRight, room) != text)
            cut << text;
    }
    return cut;
}

QStringList rows(Connection& db, const QString& sql, const QVariantList& params)
{
    QStringList out;
    RecordsetPtr rs = db.query(sql, params);
    if (!rs) return {"<failed: " + db.lastError() + ">"};
    for (; !rs->eof(); rs->moveNext()) {
        QStringList f;
        for (int i = 0; i < rs->fieldCount(); ++i) f << (rs->value(i).isNull() ? "<null>" : rs->str(i));
        out << f.join('|');
    }
    return out;
}
void expectPagesInStep(QTabWidget* tabs)
{
    QWidget* form = tabs->window();
    QTabBar* bar = tabs->tabBar();
    const int n = tabs->count();
    const auto click = [&](int i) {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, bar->mapTo(form, bar->tabRect(i).center()));
        QCoreApplication::processEvents();
    };
    const auto inStep = [&](int i, const QString& from) {
        const std::string trace = "tab " + std::to_string(i) + " clicked from " + from.toStdString();
        EXPECT_EQ(bar->currentIndex(), i) << trace;
        EXPECT_EQ(tabs->currentIndex(), i) << trace;
        for (int p = 0; p < n; ++p) EXPECT_EQ(tabs->widget(p)->isVisible(), p == i) << trace << ", page " << p;
    };
    // From the field above the tabs, and from each field of each page, as a user who was typing there.
    for (int i = n - 1; i >= 0; --i) {
        click(i);
        inStep(i, "outside the pages");
    }
    for (int from = 0; from < n; ++from) {
        QWidget* page = tabs->widget(from);
        for (QWidget* field : page->findChildren<QWidget*>()) {
            if (!(field->focusPolicy() & Qt::ClickFocus) || !field->isEnabled() || !field->isVisibleTo(page)) continue;
            for (int to = 0; to < n; ++to) {
                if (to == from) continue;
                click(from);
                field->setFocus(Qt::MouseFocusReason);
                QWidget* focus = QApplication::focusWidget();
                ASSERT_TRUE(focus && page->isAncestorOf(focus)) << field->objectName().toStdString();
                click(to);
                inStep(to, focus->objectName());
            }
        }
    }
}
}  // namespace TestSupport
