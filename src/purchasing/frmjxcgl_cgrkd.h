#pragma once
// The purchase receipt "采购入库单": a supplier's goods received into a warehouse, paid in part or in full, with
// extra fees paid in cash. Entered, shown, changed, cleared and printed here; saved through the posting library.
#include "documents/docform.h"
#include "platform/shownvalues.h"

class DropDown;
class IdCombo;
class QComboBox;
class QDateEdit;
struct Document;

class frmjxcgl_cgrkd : public DocForm {
    Q_OBJECT
public:
    explicit frmjxcgl_cgrkd(QWidget* parent = nullptr);

    qint64 cgbid = 0;  // the stored receipt ("Edit"); a save in "Add" puts the new id here
    qint64 cgbver = 0;  // its version when it was read: a save refuses a receipt saved elsewhere since

    QLineEdit* txtfjfy;
    QPushButton* cmdfjfy;
    QLineEdit* txtdwmc;
    QPushButton* cmddwmc;
    QDateEdit* dtpdqrq;
    QLineEdit* txtdjh;
    QComboBox* cbockmc;
    QComboBox* cboyhzh;
    QComboBox* cbojbr;
    QLineEdit* txtbz;
    QLineEdit* txtzdr;
    FlexGrid* VSFlexGrid2;  // the supplier drop-down
    QPushButton* cmdyrdhd;
    QPushButton* cmdqz;

    void Form_Load();
    void cmdbc_Click();
    void cmdqz_Click();
    void cmdyrdhd_Click();
    void cmdfjfy_Click();
    void cmddwmc_Click();
    void cmddy_Click();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void loadStored();
    void stageFees();
    bool checks();
    bool amountsInBound() const;
    Document document() const;
    bool supplierOnFile() const;
    void chooseHandler(qint64 id);

    IdCombo* m_ck;
    IdCombo* m_yhzh;
    IdCombo* m_jbr;
    DropDown* m_drop;
    ShownValues m_shown;  // "Edit": the header amounts as stored
};
