#pragma once
// A pick dialog of one picker (goods, suppliers, customers): the picker's controls under their own names, the
// pick and the new-record button left to the dialog.
#include <QDialog>

#include "picks/pickpanel.h"

class PickDialog : public QDialog {
    Q_OBJECT
public:
    PickPanel* m_panel;
    QGroupBox* Frame1;
    CategoryTree* TreeView1;
    QGroupBox* Frame2;
    FlexGrid* VSFlexGrid1;
    QLabel* Label1;
    QComboBox* cmbcxtj;
    QLineEdit* txtgjz;
    QPushButton* cmdcx;
    QPushButton* cmdxs;
    QPushButton* cmdxz;
    QPushButton* cmdtc;

    virtual void cmdxz_Click() = 0;

protected:
    PickDialog(PickKind kind, const char* name, const QString& caption, QWidget* parent);
    virtual void newRecord() = 0;
    // The key of the selected category when a new record may be filed under it. Refused with `rootRefusal` for
    // the root, and for a category with sub-categories (or when that cannot be told).
    bool leafForNew(const QString& rootRefusal, QString* key);
};
