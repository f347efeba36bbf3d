#pragma once
// The login form: operator, password and business date; chooses the working database, fills the login
// context and opens the main window. (A second running copy is refused before it shows: Shell::start.)
#include <QWidget>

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
    void setBusy(bool busy);
    bool m_busy = false;  // bringing the database up: no key, click or close starts anything
};
