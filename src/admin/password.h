#pragma once
// The logged-in operator changes the own password.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace Admin {
inline constexpr char kPasswordChange[] = "frmxtgl_mmxg";
}

class frmxtgl_mmxg : public QDialog {
    Q_OBJECT
public:
    explicit frmxtgl_mmxg(QWidget* parent = nullptr);

    QLineEdit* txtyhm;
    QLineEdit* txtymm;
    QLineEdit* txtxmm;
    QLineEdit* txtxmmcf;
    QPushButton* cmdxg;
    QPushButton* cmdtc;

    void cmdxg_Click();
    void cmdtc_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
