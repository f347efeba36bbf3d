#include "platform/modal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace Modal {
namespace {
bool g_test = false;
QList<Handler> g_handlers;
QList<Record> g_log;
int g_open = 0;  // boxes and dialogs open now

// A key still held as a modal window closes (the Enter that answered a box, held a moment) belongs to that window: its
// repeats and its release reach no other, or each repeat would act again on the window under it (Enter logging in
// again, its refusal shown again, and so on while it is held). Once released, it is the user's again.
class KeyTails : public QObject {
public:
    using QObject::QObject;
    // The keys held now become the closed window's.
    void ownHeld() { m_owned = m_held; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::ApplicationStateChange) {
            // While another program has the keyboard, keys are let go there: any held now may be let go unseen.
            if (static_cast<const QApplicationStateChangeEvent*>(e)->applicationState() != Qt::ApplicationActive)
                m_unsure = m_held;
            return false;
        }
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride) return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        // Modifiers are the user's to combine anew; the window under takes them as they come.
        if (const int code = k->key(); code == Qt::Key_Shift || code == Qt::Key_Control || code == Qt::Key_Alt ||
                                       code == Qt::Key_Meta || code == Qt::Key_AltGr)
            return false;
        const quint64 key = physicalKey(k);
        // X11 gives a repeat's release and press one time, but its plugin flags them only where the press is already
        // queued behind the release: on a busy machine they come unflagged. A key let go and pressed again comes later.
        const bool unflagged = t != QEvent::KeyRelease && !k->isAutoRepeat() && k->timestamp() &&
                               k->timestamp() == m_letGo.time && key == m_letGo.key;
        if (k->isAutoRepeat() || unflagged) {
            if (unflagged && m_letGo.owned) m_owned.insert(key);
            m_unsure.remove(key);                           // still held
            if (t == QEvent::KeyPress) m_held.insert(key);  // a key held since before this filter came
            return m_owned.contains(key);
        }
        if (t == QEvent::ShortcutOverride) return false;
        // Any other press is the user's: a new one, or the one that opened the window going on to the window's parents
        // once it has closed. Pressed again after the keyboard was away, a key was let go there.
        if (t == QEvent::KeyPress) {
            if (m_unsure.remove(key)) m_owned.remove(key);
            m_held.insert(key);
            return false;
        }
        m_held.remove(key);
        m_unsure.remove(key);
        m_letGo = {key, k->timestamp(), m_owned.remove(key)};
        return m_letGo.owned;
    }

private:
    // The key on the keyboard, where the platform says which (else its key code): X11 names a release by the
    // modifiers held as it comes, so "!" let go after Shift comes as "1".
    static quint64 physicalKey(const QKeyEvent* k)
    {
        if (const quint32 scan = k->nativeScanCode()) return quint64(1) << 32 | scan;
        return quint32(k->key());
    }

    QSet<quint64> m_held, m_owned, m_unsure;
    // The last release, and whether it was the closed window's. A time of 0 is none given (the offscreen platform).
    struct {
        quint64 key = 0, time = 0;
        bool owned = false;
    } m_letGo;
};

KeyTails* keyTails()
{
    static QPointer<KeyTails> tails;
    if (!tails && qApp) {
        tails = new KeyTails(qApp);
        qApp->installEventFilter(tails);
    }
    return tails;
}
}  // namespace

FocusReturn::FocusReturn(QWidget* parent)
{
    keyTails();  // from now on, what is held is known when the window closes
    ++g_open;
    m_window = QApplication::activeWindow();
    if (!m_window && parent) m_window = parent->window();
    if (m_window) m_focus = m_window->focusWidget();
}

namespace {
void giveBack(QWidget* window, QWidget* focus)
{
    if (!window || !window->isVisible()) return;
    // A modal window still open over another one keeps the keyboard.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) return;
    if (focus && focus->window() == window && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::ActiveWindowFocusReason);
    window->activateWindow();
}
}  // namespace

FocusReturn::~FocusReturn()
{
    if (KeyTails* tails = keyTails()) tails->ownHeld();
    --g_open;
    giveBack(m_window, m_focus);
    // The window system may take the activation away afterwards, as it handles the closed window's hiding: once
    // that is in, the window has it again unless another one has taken it, with the focus where the form has put
    // it since (a refusal's field).
    if (m_window)
        QTimer::singleShot(0, m_window, [window = m_window] {
            // Nor when another box or dialog has opened meanwhile: the keyboard is its own.
            if (!QApplication::activeWindow() && g_open == 0) giveBack(window, nullptr);
        });
}

int run(QDialog* dlg)
{
    if (!dlg) return QDialog::Rejected;
    const FocusReturn keep(dlg->parentWidget());
    if (!g_test) return dlg->exec();

    g_log.append({dlg->objectName(), QString::fromLatin1(dlg->metaObject()->className()), dlg->windowTitle()});
    QPointer<QDialog> guard(dlg);
    dlg->setResult(QDialog::Rejected);
    dlg->show();
    QCoreApplication::processEvents();
    if (!g_handlers.isEmpty() && guard && guard->isVisible()) {
        Handler h = g_handlers.takeFirst();
        h(dlg);
    }
    if (!guard) return QDialog::Rejected;
    if (guard->isVisible()) guard->reject();
    return guard->result();
}

void setTestMode(bool on) { g_test = on; }
bool testMode() { return g_test; }
void push(Handler h) { g_handlers.append(std::move(h)); }
int pending() { return int(g_handlers.size()); }
const QList<Record>& log() { return g_log; }
void clearLog()
{
    g_log.clear();
    g_handlers.clear();
}

}  // namespace Modal
