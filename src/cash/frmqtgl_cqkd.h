#pragma once
// The deposit and withdrawal voucher: money out of one account (or none) into another (or none), saved with the
// posting to both balances. A document form without lines.
#include "documents/docform.h"

class IdCombo;
class QComboBox;
class QDateEdit;

class frmqtgl_cqkd : public DocForm {
    Q_OBJECT
public:
    explicit frmqtgl_cqkd(QWidget* parent = nullptr);

    qint64 cqkbid = 0;

    QDateEdit* dtpdqrq;
    QLineEdit* txtdjh;  // its Tag: the system number
    QComboBox* cbozczh;
    QLineEdit* txtje;
    QComboBox* cbozrzh;
    QComboBox* cbojbr;
    QLineEdit* txtzdr;
    QLineEdit* txtbz;

    // False when a stored voucher is gone (after saying so).
    bool Form_Load();
    void cmdbc_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool checks();

    IdCombo* m_zczh;
    IdCombo* m_zrzh;
    IdCombo* m_jbr;
};
