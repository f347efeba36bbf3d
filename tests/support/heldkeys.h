#pragma once
// Real message boxes answered as a user does with the keyboard, and keys held down as the window system repeats them.
#include <QTimer>

class QWidget;

namespace TestSupport {
// While it lives, message boxes open for real (the seam's test mode off), and each box shown is answered with Enter:
// the Enter that opened it let go, then Enter pressed on it (and held: not let go).
class EnterAnswers {
public:
    EnterAnswers();
    ~EnterAnswers();
    int boxes() const { return m_boxes; }

private:
    QTimer m_timer;
    int m_boxes = 0;
};
// Each sent to the widget that has the keyboard (else `fallback`), as X11 sends them, with its time. A key held down:
// `repeats` repeats, and then let go. X11's plugin flags a repeat only where its press is already queued behind its
// release: on a busy machine they come as a release and a press like any other, of one time.
enum class Repeats { Flagged, Unflagged };
void holdAndRelease(QWidget* fallback, int key, int repeats, Repeats how = Repeats::Flagged);
void repeat(QWidget* fallback, int key, int repeats, Repeats how = Repeats::Flagged);  // not let go
void press(QWidget* fallback, int key);  // pressed anew: 300 ms after the key sent before
// "!" typed as Shift+1 on a PC keyboard (with its scan code) and held for `repeats` repeats; let go after Shift when
// `shiftFirst`, when X11 names its release by the modifiers held then: "1".
void typeExclam(QWidget* fallback, int repeats, bool shiftFirst);
void pressExclam(QWidget* fallback);  // not let go
// Another program's window takes the keyboard a moment, then `window` has it again: keys let go meanwhile were let go
// there, and reach no window of ours.
void keyboardAway(QWidget* window);
}  // namespace TestSupport
