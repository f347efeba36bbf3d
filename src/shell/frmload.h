#pragma once
// The login form: operator, password and business date; chooses the working database, fills the login
// context and opens the main window. (A second running copy is refused before it shows: Shell::start.)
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
    void cmdqd_Click();
    void cmdtc_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void refuse(const QString& text);
};
