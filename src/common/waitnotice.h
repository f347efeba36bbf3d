#pragma once
// The notice "数据载入中，请稍后..." that stands over a grid while a fill runs, its points counting up and
// starting again every 300 ms (the reports' "正在查询,请稍后..." counts to three). The same notice stands alone in
// the middle of the screen while the program waits for the database server.
#include <QFrame>
#include <functional>
#include <memory>

#include "core/db.h"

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
    void say(const QString& text);  // the text in place of the one shown, its points counting anew

    // A notice of its own in the middle of the screen, begun: shown on top, the keyboard left where it is.
    static std::unique_ptr<WaitNotice> standing(const QString& text);
    // How the program shows a wait on the database server that lasts (Db::setShowWait), set at the start: on the
    // screen thread the rest of the wait runs aside (Aside::run), the user's input held, under a standing notice of
    // what it waits for: the server's answer ("正在等待数据库服务器的回应，请稍候"), a lock and whose sessions hold
    // it, sessions on a database to drop that the program may not end. On another thread it is waited out there.
    static void showServerWaits();
    // `work` run aside (Aside::run), the user's input held, under a standing notice of `text` once it has taken
    // `quietMs` (the start's connections and statements, a backup's copies and files); off the screen thread, where
    // it is.
    static void runShown(const std::function<void()>& work, const QString& text, int quietMs);
    // What a step of a connection made aside waits for (Db::ConnectsAside), without the points.
    static QString waitingFor(Db::ConnectsAside::Step step);

private:
    QString m_text;
    int m_maxPoints;
};
