#pragma once
// The grid layout dialog "表格设置": order, captions, widths, alignments and shown flags of the columns of
// one grid of one form (its GridSet rows). Tells its caller through xg whether it saved.
#include <QDialog>

#include "platform/shownvalues.h"

class FlexGrid;
class QCheckBox;
class QPushButton;

class frmGridSet : public QDialog {
    Q_OBJECT
public:
    explicit frmGridSet(QWidget* parent = nullptr);

    // Set by the caller before the dialog is shown.
    QString FormName;
    QString GridName;
    // 1 when the layout was saved, 0 when left with cmdtc; the close box leaves the caller's value.
    int xg = 0;

    FlexGrid* VSFlexGrid1;
    QPushButton* cmdsy;
    QPushButton* cmdxy;
    QCheckBox* chkhfmr;
    QPushButton* cmdqd;
    QPushButton* cmdtc;

    // What the dialog shows, read once: before it is run (see WindowReads), or as it is first shown.
    void load();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void fillRows(bool factory, bool byPosition);
    void moveRow(int from, int to);
    bool checkWidths();
    bool save(QString* error);
    void cmdsy_Click();
    void cmdxy_Click();
    void chkhfmr_Click();
    void cmdqd_Click();
    void cmdtc_Click();

    bool m_loaded = false;
    ShownValues m_shown;  // the rows as last listed from the current layout: a save writes only the cells changed
};

// Runs the layout dialog modally for a form's grid; true when the user saved a new layout. `fixedOrder` (the
// reports) leaves the column order as it is: the move buttons are off.
bool GridSet_Edit(QWidget* parent, const QString& formName, const QString& gridName, bool fixedOrder = false);
