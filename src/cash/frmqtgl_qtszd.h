#pragma once
// The income and expense voucher: header, lines of item, direction and signed amount kept in the grid by the
// line editor, the total, handler and maker; saved with the posting to its account. A fee voucher of a goods
// document opens with saving disabled.
#include "documents/docform.h"
#include "documents/fjfy.h"

class IdCombo;
class QComboBox;
class QDateEdit;

class frmqtgl_qtszd : public DocForm {
    Q_OBJECT
public:
    explicit frmqtgl_qtszd(QWidget* parent = nullptr);

    qint64 qtszbid = 0;
    qint64 qtszbVer = 0;  // its version when it was read: a save refuses a voucher saved elsewhere since

    QLineEdit* txtdjh;  // its Tag: the system number
    QDateEdit* dtpdqrq;
    QComboBox* cboyhzh;
    QLineEdit* txtdydjh;  // its Tag: the goods document's system number
    QLineEdit* txtbz;
    QComboBox* cbojbr;
    QLineEdit* txtzdr;

    // False when a stored voucher is gone (after saying so).
    bool Form_Load();
    void cmdbc_Click();
    void cmddy_Click();

private:
    bool loadStored();
    bool checks();

    IdCombo* m_yhzh;
    IdCombo* m_jbr;
};

class frmqtgl_qtszd_edit : public frmjxcgl_fjfy_edit {
    Q_OBJECT
public:
    frmqtgl_qtszd_edit(FlexGrid* grid, QWidget* parent = nullptr);
};
