#pragma once
// The sale-price pick dialog ("选择售价") and its purchase twin ("选择进价"): the preset, latest, member and
// wholesale price of one goods item, each in a box the user may overwrite; the figure of the chosen box goes
// back through xz_sj (xz_jj) and xzbz.
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmxz_sjjg : public QDialog {
    Q_OBJECT
public:
    explicit frmxz_sjjg(QWidget* parent = nullptr) : frmxz_sjjg(false, parent) {}

    qint64 spid = 0;  // in: the goods item, set before the dialog is shown
    int xzbz = 0;     // out: 1 once a price has been chosen

    QGroupBox* Frame1;
    QRadioButton *optyssj, *optzjsj, *opthysj, *optpfsj;
    QLineEdit *txtyssj, *txtzjsj, *txthysj, *txtpfsj;
    QPushButton* cmdxz;
    QPushButton* cmdtc;

    // The goods item's prices, once: by its opener before it shows, else as it shows. False, the failure said on the
    // opener, when they could not be read: the dialog is then not shown and offers no price.
    bool Form_Load();
    void cmdxz_Click();

protected:
    frmxz_sjjg(bool purchase, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void choose(int i);
    double& result() const;

    bool m_purchase;
    bool m_loaded = false;
    bool m_read = false;
    bool m_shown = false;
    QRadioButton* m_opt[4];
    QLineEdit* m_box[4];
};

class frmxz_jjjg : public frmxz_sjjg {
    Q_OBJECT
public:
    explicit frmxz_jjjg(QWidget* parent = nullptr) : frmxz_sjjg(true, parent) {}
    QRadioButton*& optysjj = optyssj;
    QRadioButton*& optzjjj = optzjsj;
    QRadioButton*& opthyjj = opthysj;
    QRadioButton*& optpfjj = optpfsj;
    QLineEdit*& txtysjj = txtyssj;
    QLineEdit*& txtzjjj = txtzjsj;
    QLineEdit*& txthyjj = txthysj;
    QLineEdit*& txtpfjj = txtpfsj;
};
