#include "platform/formregistry.h"

#include <QApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <map>

namespace FormRegistry {
namespace {
QPointer<QMdiArea> g_area;
bool g_closingChildren = false;
std::map<std::type_index, QPointer<QWidget>>& forms()
{
    static std::map<std::type_index, QPointer<QWidget>> m;
    return m;
}
QHash<QString, std::function<void()>>& factories()
{
    static QHash<QString, std::function<void()>> f;
    return f;
}

// An activated subwindow hands the focus to the first widget of its chain that takes the focus at all, hidden or
// not: a window whose first control is a filter it hides (the warehouse of a report without one) got no focus, so
// that its shortcuts were dead and Tab went on in another window. The first control the user can reach takes it.
void focusInside(QMdiSubWindow* sub, QWidget* w)
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus && sub->isAncestorOf(focus)) return;
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if (w->isAncestorOf(n) && n->isVisible() && n->isEnabled() && (n->focusPolicy() & Qt::TabFocus)) {
            n->setFocus(Qt::TabFocusReason);
            return;
        }
    sub->setFocus(Qt::OtherFocusReason);
}
}  // namespace

void setMdiArea(QMdiArea* area)
{
    g_area = area;
}
QMdiArea* mdiArea()
{
    return g_area;
}

QWidget* find(std::type_index type)
{
    auto it = forms().find(type);
    if (it == forms().end() || it->second.isNull()) return nullptr;
    return it->second.data();
}

void remember(std::type_index type, QWidget* w)
{
    forms()[type] = w;
}

void showChild(QWidget* w, bool maximized)
{
    if (g_area) {
        QMdiSubWindow* sub = nullptr;
        for (QMdiSubWindow* s : g_area->subWindowList())
            if (s->widget() == w) sub = s;
        if (!sub) {
            sub = g_area->addSubWindow(w);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->setWindowIcon(w->windowIcon());
        }
        if (maximized)
            sub->showMaximized();
        else
            sub->show();
        w->show();
        g_area->setActiveSubWindow(sub);
        sub->raise();
        focusInside(sub, w);
        return;
    }
    if (maximized)
        w->showMaximized();
    else
        w->show();
    w->raise();
    w->activateWindow();
}

void closeAll()
{
    for (auto& [type, w] : forms()) {
        if (w.isNull()) continue;
        QWidget* top =
            w->parentWidget() && qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w.data();
        delete top;
    }
    forms().clear();
}

QStringList closeChildren()
{
    QStringList stayed;
    if (!g_area) return stayed;
    g_closingChildren = true;
    g_area->closeAllSubWindows();
    g_closingChildren = false;
    for (QMdiSubWindow* s : g_area->subWindowList())
        stayed << (s->widget() ? s->widget()->windowTitle() : s->windowTitle());
    return stayed;
}

bool closingChildren()
{
    return g_closingChildren;
}

QStringList openForms()
{
    QStringList names;
    for (QMdiSubWindow* s : g_area ? g_area->subWindowList(QMdiArea::StackingOrder) : QList<QMdiSubWindow*>())
        if (s->widget() && isRegistered(s->widget()->objectName())) names << s->widget()->objectName();
    return names;
}

bool activate(const QString& formName)
{
    for (QMdiSubWindow* s : g_area ? g_area->subWindowList() : QList<QMdiSubWindow*>()) {
        if (!s->widget() || s->widget()->objectName() != formName) continue;
        g_area->setActiveSubWindow(s);
        s->raise();
        focusInside(s, s->widget());
        return true;
    }
    return false;
}

void registerFactory(const QString& formName, std::function<void()> open)
{
    factories().insert(formName, std::move(open));
}
bool open(const QString& formName)
{
    auto it = factories().find(formName);
    if (it == factories().end()) return false;
    (*it)();
    return true;
}
bool isRegistered(const QString& formName)
{
    return factories().contains(formName);
}
QStringList registered()
{
    return factories().keys();
}

}  // namespace FormRegistry
