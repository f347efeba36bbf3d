#pragma once
// Single instances of the non-modal child windows (lists, registers, reports). The main window gives its
// MDI area; opening a form that is open brings it to the front. A child closed by the user is gone, and the
// next opening makes it afresh. Modal dialogs are made per opening by their caller and run through Modal.
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <typeindex>

class QMdiArea;
class QMdiSubWindow;

namespace FormRegistry {

void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();

// The live instance of a form class, or null.
QWidget* find(std::type_index type);
void remember(std::type_index type, QWidget* w);

// Shows `w` without blocking: as a child of the MDI area when there is one (maximized when asked),
// else as a window of its own; brings it to the front when already shown.
void showChild(QWidget* w, bool maximized = true);

// Closes and deletes every remembered form (tests, and the main window as it closes).
void closeAll();

// Closes the child windows of the MDI area as the program does: each may still ask its own question and stay
// open; a window that the user closes only through its own button closes too (closingChildren() is true
// meanwhile). The captions of the windows that stayed open.
QStringList closeChildren();
bool closingChildren();
// The child windows of the MDI area that open by name (their object name registered), back to front.
QStringList openForms();
// Makes the child window of the MDI area named `formName` the active one, its first control taking the keyboard as
// where it opens; false where none is open.
bool activate(const QString& formName);

// Forms opened by name, for callers that must not link the form's library (registered by each library).
void registerFactory(const QString& formName, std::function<void()> open);
bool open(const QString& formName);  // false when no such form is registered
bool isRegistered(const QString& formName);
QStringList registered();  // every registered name

template <class T>
T* instance()
{
    if (QWidget* w = find(std::type_index(typeid(T)))) return static_cast<T*>(w);
    T* t = new T;
    t->setAttribute(Qt::WA_DeleteOnClose);
    remember(std::type_index(typeid(T)), t);
    return t;
}

// The usual way a menu command opens a list, register or report: the single instance, shown or raised.
template <class T>
T* show(bool maximized = true)
{
    T* t = instance<T>();
    showChild(t, maximized);
    return t;
}

}  // namespace FormRegistry
