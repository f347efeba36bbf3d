#pragma once
// The rights dialog: one operator's rights string, family by family, a view and an edit box each.
#include <QDialog>
#include <QHash>

#include "platform/shownvalues.h"

class QCheckBox;
class QPushButton;
class QTabWidget;

class frmxtgl_czygl_qx : public QDialog {
    Q_OBJECT
public:
    explicit frmxtgl_czygl_qx(QWidget* parent = nullptr);
    qint64 czyid = 0;  // the operator whose rights are edited

    QTabWidget* SSTab1;
    QPushButton* cmdbc;
    QPushButton* cmdtc;
    QCheckBox* box(const QString& name) const { return m_boxes.value(name); }

    // The 48-character string to store over `stored`: the position of each box the administrator changed as it is
    // ticked, of each other box as stored, and "0" where no box is.
    QString rightsString(const QString& stored) const;

    void cmdbc_Click();
    void cmdtc_Click();

    // What the dialog shows, read once: before it is run (see WindowReads), or as it is first shown. False when the
    // rights could not be read (said, and the save off): the opener does not show it.
    bool load();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool Form_Load();
    QHash<QString, QCheckBox*> m_boxes;
    QHash<QCheckBox*, int> m_positions;
    bool m_loaded = false;
    bool m_read = false;
    ShownValues m_shown;  // the boxes as read
};
