#pragma once
// The login form: operator, password and business date; chooses the working database, fills the login
// context and opens the main window. Refuses a second running copy of the program.
#include <QWidget>

class QComboBox;
class QLineEdit;
class QDateEdit;
class QPushButton;

class frmload : public QWidget {
    Q_OBJECT
public:
    explicit frmload(QWidget* parent = nullptr);

    QComboBox* cboyhm;
    QLineEdit* txtmm;
    QDateEdit* dtpdlrq;
    QPushButton* cmdqd;
    QPushButton* cmdtc;

    void Form_Load();
    void Form_Activate();  // refuses a second running copy
    void cmdqd_Click();
    void cmdtc_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool m_refused = false;
};
