#pragma once
// Data initialisation: the business database emptied of documents and opening data, the running values set to
// zero and the base data of the ticked kinds removed, all in one transaction.
#include <QDialog>
#include <QHash>

class QCheckBox;
class QLabel;
class QPushButton;

namespace Admin {
inline constexpr char kDataInit[] = "frmxtgl_sjcsh";
}

class frmxtgl_sjcsh : public QDialog {
    Q_OBJECT
public:
    explicit frmxtgl_sjcsh(QWidget* parent = nullptr);

    QCheckBox* box(const QString& name) const { return m_boxes.value(name); }
    QLabel* Label1;
    QPushButton* cmdqd;
    QPushButton* cmdtc;

    void cmdqd_Click();
    void cmdtc_Click();

private:
    // The statements of one run, in order, for the boxes as ticked.
    QStringList statements() const;
    QHash<QString, QCheckBox*> m_boxes;
};
