#include "platform/commandwatch.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/datebox.h"
#include "platform/flexgrid.h"

namespace {
QList<DateBox*>& boxes()
{
    static QList<DateBox*> all;
    return all;
}

QWidget* windowOf(const QObject* o)
{
    for (; o; o = o->parent())
        if (o->isWidgetType()) return static_cast<const QWidget*>(o)->window();
    return nullptr;
}

// What acts when pressed: a button (a radio button's choice lists again), a menu, a grid's rows. A press elsewhere
// (into another box) only takes the focus, as Tab does.
bool commands(const QObject* o)
{
    for (; o && !(o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()); o = o->parent())
        if (qobject_cast<const QAbstractButton*>(o) || qobject_cast<const QMenuBar*>(o) ||
            qobject_cast<const QMenu*>(o) || qobject_cast<const FlexGrid*>(o))
            return true;
    return qobject_cast<const QMenu*>(o) != nullptr;
}

// The box's own parts: its text, its arrows, its calendar (a window of its own).
bool inside(const QObject* o, const DateBox* box)
{
    for (; o; o = o->parent())
        if (o == box) return true;
    return false;
}

class Watch : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        const bool press = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick;
        const bool command = t == QEvent::Shortcut || press;
        const bool dragged = t == QEvent::MouseMove && static_cast<QMouseEvent*>(e)->buttons() != Qt::NoButton;
        // The window system gives a mouse event to the window first (a double-click's second press only to it), then
        // to the widget under the pointer: it is judged there, where it lands.
        if (o->isWindowType() && (press || dragged || t == QEvent::MouseButtonRelease)) return false;
        if (t == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason) {
            // A click takes the focus from a box before the click itself comes: the box reads its text as it is left,
            // and the click is judged once it comes.
            auto* box = qobject_cast<DateBox*>(o);
            if (box && box->hasTyped() && !m_held) {
                hold(box->window(), box->writesDate());
                if (!m_written) m_unwritten << box;
                endUnpressed();
            }
            return false;
        }
        // The press that took the focus comes in the loop the focus left in; one in a loop the reading runs is another.
        const bool awaited = press && m_pressAwaited && QThread::currentThread()->loopLevel() == m_level;
        if (m_held && !awaited) {
            // A command or a click that comes while what a box's reading set off lists a window again (a report's
            // query waits in a loop of its own) would act on rows half listed: it is refused, and so is the command
            // being read for. Another window (a message box the listing shows) is the user's.
            if (windowOf(o) != m_window) return false;
            // The rest of the click that took the focus (its release, a double-click's second click) comes meanwhile
            // where the listing takes longer than the hand: it is kept, and follows that click once it is judged.
            if (m_pressAwaited && !m_refused &&
                (t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick || dragged)) {
                m_rest.push_back({o, std::unique_ptr<QEvent>(e->clone())});
                return true;
            }
            if (command || t == QEvent::MouseButtonRelease) m_refused = true;
            return command || t == QEvent::MouseButtonRelease || dragged;
        }
        if (t == QEvent::MouseButtonPress) m_refusedClick = nullptr;
        // The rest of a click refused: its release, and a double click's second press and release.
        if (m_refusedClick && windowOf(o) == m_refusedClick &&
            (t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick || dragged))
            return true;
        if (!command) return false;
        if (!m_held) {
            // What a box's reading sets off may close other boxes' windows.
            QList<QPointer<DateBox>> typed;
            for (DateBox* box : boxes())
                if (box->hasTyped() && (t == QEvent::Shortcut || !inside(o, box))) typed << box;
            if (typed.isEmpty()) return false;
            hold(typed.first()->window(), true);
            m_pressAwaited = false;
            for (const QPointer<DateBox>& box : typed)
                if (box && !box->readTyped()) {
                    m_written = false;
                    m_unwritten << box;
                }
        }
        const QPoint at = press ? static_cast<QMouseEvent*>(e)->position().toPoint() : QPoint();
        const QPointer<QWidget> window = m_window;
        std::vector<Rest> rest = std::move(m_rest);
        const bool refused = end(press ? o : nullptr, at, true);
        if (refused && press) m_refusedClick = window;
        // Posted, the rest comes after the press this returns to.
        if (!refused)
            for (Rest& r : rest)
                if (r.to) QCoreApplication::postEvent(r.to, r.event.release());
        return refused;
    }

private:
    void hold(QWidget* window, bool written)
    {
        m_held = std::make_unique<FlexGrid::ChoicesHeld>();
        ++m_serial;
        m_window = window;
        m_written = written;
        m_unwritten.clear();
        m_refused = false;
        m_rest.clear();
        m_pressAwaited = true;
        m_level = QThread::currentThread()->loopLevel();
    }
    // A focus that the mouse took without a click (the wheel) ends the hold once the box's reading is over: not in a
    // loop that the reading runs.
    void endUnpressed()
    {
        QTimer::singleShot(0, this, [this, serial = m_serial] {
            if (!m_held || !m_pressAwaited || serial != m_serial) return;
            if (QThread::currentThread()->loopLevel() > m_level) return endUnpressed();
            end();
        });
    }
    // The lists settled; whether the command or the click is refused: its date box's text wrote no date, something
    // came while its reading listed again, or the click lands on a row that the listing gave another row.
    bool end(const QObject* pressed = nullptr, QPoint at = {}, bool command = false)
    {
        m_rest.clear();
        if (!m_held) return false;
        const std::unique_ptr<FlexGrid::ChoicesHeld> held = std::move(m_held);
        held->settle();
        // A command refused for a box's text of no date: the box has the keyboard again (a click took it), the date
        // before selected whole, to be written again.
        if (command && !m_written && (!pressed || commands(pressed)))
            for (const QPointer<DateBox>& box : std::as_const(m_unwritten))
                if (box) box->takeAgain();
        return (!m_written && (!pressed || commands(pressed))) || m_refused ||
               (pressed && held->pointsElsewhere(pressed, at));
    }

    std::unique_ptr<FlexGrid::ChoicesHeld> m_held;  // while a box's reading may list windows again
    QPointer<QWidget> m_window;                     // the box's
    bool m_written = true;                          // the texts read wrote dates
    QList<QPointer<DateBox>> m_unwritten;           // the boxes whose texts wrote no date
    bool m_refused = false;                         // something came while reading
    bool m_pressAwaited = false;                    // the reading began as a click took the focus
    quint64 m_serial = 0;                           // of the hold
    int m_level = 0;                                // the event loop it began in
    QPointer<QWidget> m_refusedClick;               // the window of a click refused, until the next press
    struct Rest {
        QPointer<QObject> to;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Rest> m_rest;  // of the click awaited, come while reading
};
}  // namespace

namespace CommandWatch {
void watch(DateBox* box)
{
    static Watch* watch = nullptr;
    if (!watch && QCoreApplication::instance()) {
        watch = new Watch;
        watch->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watch);
    }
    boxes().append(box);
}

void forget(DateBox* box)
{
    boxes().removeOne(box);
}
}  // namespace CommandWatch
