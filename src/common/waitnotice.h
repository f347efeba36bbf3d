#pragma once
// The notice "数据载入中，请稍后..." that stands over a grid while a fill runs, its points counting up and
// starting again every 300 ms (the reports' "正在查询,请稍后..." counts to three).
#include <QFrame>

class QLabel;
class QTimer;

class WaitNotice : public QFrame {
    Q_OBJECT
public:
    explicit WaitNotice(QWidget* over, const QString& text = QStringLiteral("数据载入中，请稍后"), int maxPoints = 5);

    QLabel* lblwait;
    QTimer* timerwait;

    void begin();  // shown on top, the timer running
    void end();
    void timerwait_Timer();

private:
    QString m_text;
    int m_maxPoints;
};
