#pragma once
// The page setup dialog of the generic grid report: the printout's title and its font, which footer texts,
// the page number and the grid lines print, and which grid columns print and how wide (with the factory
// values behind "恢复默认"). Made per showing; its three public variables outlive it.
#include <QDialog>

#include "core/db.h"
#include "platform/shownvalues.h"

class FlexGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmymsz : public QDialog {
    Q_OBJECT
public:
    explicit frmymsz(QWidget* parent = nullptr);

    static inline QString FormName;  // the printing form (reportset frmname, GridSet FormName)
    static inline QString GridName;  // the printed grid (GridSet GridName)
    static inline bool bz = false;   // the last showing ended with "确定(&O)"

    QLineEdit* txtbtnr;
    QComboBox* cmbztmc;
    QComboBox* cmbztdx;
    QCheckBox* chkct;
    QCheckBox* chkjbr;
    QCheckBox* chkzdr;
    QCheckBox* chkdwqz;
    QCheckBox* chkym;
    QCheckBox* chkwgx;
    QCheckBox* chkywx2;
    FlexGrid* VSFlexGrid1;
    QCheckBox* Check5;
    QPushButton* Command1;
    QPushButton* Command2;

    // Whether the stored settings were read whole; otherwise the failure's kind and words, and 确定 is off, since it
    // would store what was not read.
    bool readWhole() const { return m_failureWords.isEmpty(); }
    Connection::Failure failureKind() const { return m_failureKind; }
    QString failureWords() const { return m_failureWords; }

private:
    void readFailed();
    Connection::Failure m_failureKind = Connection::Failure::None;
    QString m_failureWords;
    void Form_Load();
    void Check5_Click();
    void Command1_Click();
    void Command2_Click();
    void VSFlexGrid1_BeforeEdit(int row, int col, bool* cancel);
    // Appends one grid row per listed GridSet row, with the working or the factory print values.
    void listColumns(bool factory);
    ShownValues m_shown;  // the title, the switches and the columns as last read: a save writes only what changed
};
