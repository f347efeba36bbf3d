#pragma once
// The login form: operator, password and business date; chooses the working database, fills the login
// context and opens the main window. (A second running copy is refused before it shows: Shell::start.)
#include <QWidget>
#include <functional>

#include "core/db.h"

class QComboBox;
class QLineEdit;
class QDateEdit;
class QPushButton;
class QFrame;
class QLabel;
class QProgressBar;

class frmload : public QWidget {
    Q_OBJECT
public:
    explicit frmload(QWidget* parent = nullptr);

    QComboBox* cboyhm;
    QLineEdit* txtmm;
    QDateEdit* dtpdlrq;
    QPushButton* cmdqd;
    QPushButton* cmdtc;
    // Over the boxes while the login brings the database up to this version.
    QFrame* frameupgrade;
    QLabel* lblupgrade;
    QProgressBar* prgupgrade;

    void Form_Load();
    void cmdqd_Click();
    void cmdtc_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void logIn();
    void say(const QString& text);
    void refuse(const QString& text);
    bool bringUp(const QString& connStr, QString* why);
    // A connection to the server the login makes, or the rest of a statement's wait for its answer, aside
    // (Db::ConnectsAside).
    void connectAside(const std::function<void()>& work, Db::ConnectsAside::Step step);
    // What the login does with the database before it logs in: nothing, connecting to the server (or waiting for a
    // statement's answer), bringing the database up, waiting for it (or asking for it): a connection and a wait can be
    // left.
    enum class Stage { None, Connecting, Bringing, Waiting };
    void setStage(Stage stage);
    // Bringing: no key, click or close starts anything. Connecting, Waiting: 退 出 and the close box leave the login.
    Stage m_stage = Stage::None;
    std::function<void()> m_leave;            // ends the wait (NewDb::Upgrading::leavable)
    Db::ConnectsAside* m_connects = nullptr;  // while the login's work runs
    bool m_cursor = false;                    // the stage shows its pointer
    bool m_left = false;                      // the user left the login while it connected or waited
};
