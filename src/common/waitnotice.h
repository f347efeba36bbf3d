#pragma once
// The notice "数据载入中，请稍后..." that stands over a grid while a fill runs, its points counting up and
// starting again every 300 ms.
#include <QFrame>

class QLabel;
class QTimer;

class WaitNotice : public QFrame {
    Q_OBJECT
public:
    explicit WaitNotice(QWidget* over);

    QLabel* lblwait;
    QTimer* timerwait;

    void begin();  // shown on top, the timer running
    void end();
    void timerwait_Timer();
};
