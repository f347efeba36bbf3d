#pragma once
// Real message boxes answered as a user does with the keyboard, and a key held down as the window system repeats it.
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
// A key held down on the widget that has the keyboard (else `fallback`): `repeats` repeats, then let go.
void holdAndRelease(QWidget* fallback, int key, int repeats);
}  // namespace TestSupport
