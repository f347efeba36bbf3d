#pragma once
// The login form: operator, password and business date; chooses the working database, fills the login
// context and opens the main window. (A second running copy is refused before it shows: Shell::start.)
#include <QWidget>
#include <functional>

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
    void refuse(const QString& text);
    bool bringUp(const QString& connStr, QString* why);
    // What the login does with the database before it logs in: nothing, bringing it up, waiting for it (or asking
    // for it): only a wait can be left.
    enum class Stage { None, Bringing, Waiting };
    void setStage(Stage stage);
    // Bringing: no key, click or close starts anything. Waiting: 退 出 and the close box leave the login.
    Stage m_stage = Stage::None;
    std::function<void()> m_leave;  // ends the wait (NewDb::Upgrading::leavable)
    bool m_left = false;            // the user left the login while it waited
};
