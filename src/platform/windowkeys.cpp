#include "platform/windowkeys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace WindowKeys {
namespace {
const char* kKept = "jxc_keptButtons";
const char* kPlatform = "jxc_platformDialog";
const char* kGiven = "jxc_escapeGiven";

// What Escape does in the widget it is given to: a child of that widget, so that it goes with it.
class Given : public QObject {
public:
    Given(QWidget* w, std::function<void()> action) : QObject(w), m_action(std::move(action))
    {
        setObjectName(QString::fromLatin1(kGiven));
    }
    void run() const
    {
        if (m_action) m_action();
    }

private:
    std::function<void()> m_action;
};

// Found by its name: a class without a meta-object of its own would take any child for one.
Given* given(const QWidget* w)
{
    return dynamic_cast<Given*>(w->findChild<QObject*>(QString::fromLatin1(kGiven), Qt::FindDirectChildrenOnly));
}

// A window that a platform dialog opens of its own (the file dialog's question whether to replace a file) is the
// platform's too: its keys are Qt's, its default button and its Escape. One of ours over it (a message box) keeps its
// own rules.
bool platformsOwn(const QWidget* w)
{
    const QWidget* window = w->window();
    if (window->property(kKept).isValid()) return false;
    for (const QWidget* owner = window->parentWidget(); owner; owner = owner->window()->parentWidget())
        if (owner->window()->property(kPlatform).toBool()) return true;
    return false;
}

bool kept(const QWidget* w)
{
    return w->window()->property(kKept).toBool() || platformsOwn(w);
}

// Where the platform would turn Escape into a close: a dialog (a child window of the main window's area too), or any
// window but a popup, whose own Escape (a menu's, a combo's list's) is its control's.
bool closesOnEscape(const QWidget* w)
{
    if (qobject_cast<const QDialog*>(w)) return true;
    return w->isWindow() && w->windowType() != Qt::Popup;
}

bool isEnter(const QKeyEvent* k)
{
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

// A button that is nobody's default, of a window whose buttons are not kept.
void plain(QPushButton* b)
{
    if (kept(b)) return;
    b->setAutoDefault(false);
    b->setDefault(false);
}

class Rule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        switch (e->type()) {
            case QEvent::KeyPress: {
                auto* k = static_cast<QKeyEvent*>(e);
                if (k->key() == Qt::Key_Escape) return escape(w, k);
                if (isEnter(k)) return enter(w, k);
                return false;
            }
            case QEvent::Polish:
                // Before the dialog shows: Qt makes its first auto-default button the default then.
                if (auto* b = qobject_cast<QPushButton*>(w)) plain(b);
                return false;
            case QEvent::Show:
                // After its children's: a button box makes its accepting button the default as it shows.
                if (w->isWindow() && !kept(w))
                    for (QPushButton* b : w->findChildren<QPushButton*>())
                        if (b->window() == w) plain(b);
                return false;
            default:
                return false;
        }
    }

private:
    static bool escape(QWidget* w, QKeyEvent* k)
    {
        if (const Given* g = given(w)) {
            k->accept();
            g->run();
            return true;
        }
        if (!closesOnEscape(w) || platformsOwn(w)) return false;
        k->accept();
        return true;
    }

    static bool enter(QWidget* w, QKeyEvent* k)
    {
        auto* b = qobject_cast<QPushButton*>(w);
        if (!b || kept(b) || !b->isEnabled() || !b->isVisible()) return false;
        k->accept();
        b->click();
        return true;
    }
};
}  // namespace

void install()
{
    static QPointer<Rule> rule;
    if (rule || !qApp) return;
    rule = new Rule(qApp);
    qApp->installEventFilter(rule);
}

void giveEscape(QWidget* w, std::function<void()> action)
{
    delete given(w);
    new Given(w, std::move(action));
}

void keepButtons(QWidget* window)
{
    window->setProperty(kKept, true);
    // Buttons already polished were made plain before their window was known to keep them.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->window() == window) b->setAutoDefault(true);
}

void platformDialog(QDialog* dialog)
{
    dialog->setProperty(kPlatform, true);
    keepButtons(dialog);
    giveEscape(dialog, [d = QPointer<QDialog>(dialog)] {
        if (d) d->reject();
    });
}

}  // namespace WindowKeys
