#pragma once
// The program's wait notice (WaitNotice) as a test sees it come while the program waits: standing alone on the screen,
// as a command's or a save's wait on the database server shows it.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

class WaitNotice;

namespace TestSupport {
// The program's wait notice that stands on the screen, or none.
WaitNotice* standingNotice();

// Watches, while it lives, for the program's wait notice standing on the screen: its text once seen, when `seen` runs
// (once, the notice still up).
class NoticeWatch {
public:
    NoticeWatch(QString* noticed, const std::function<void()>& seen);

private:
    QTimer m_timer;
};

// A key a clerk types while the program's wait notice stands for the wait meant: typed once a notice is up while
// `meant` holds (a loaded machine shows notices for shorter waits before it), without waiting for the program, and once
// the window system's events after it have come to the program (it has had the key, or holds it) with that same notice
// still up, `check` runs, from the program's own loop. A real screen only (Screen::typeUnwaited); offscreen nothing is
// typed and `check` never runs.
class KeyWhileWaiting {
public:
    KeyWhileWaiting(const QString& text, const std::function<bool()>& meant, const std::function<void()>& check);
    bool checked() const { return m_checked; }

private:
    QTimer m_timer;
    QPointer<QWidget> m_typedUnder;
    bool m_typed = false, m_checked = false;
};
}  // namespace TestSupport
