#pragma once
// Restore of a backup pair over the business and operators databases: both files checked first, the live pair
// kept until both new databases are in place, and put back on any failure.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace Admin {
inline constexpr char kRestore[] = "frmxtgl_sjhf";

// Puts the pair `path` and its companion in place of the live databases. False with the reason; the live
// databases are then as they were.
bool restoreFrom(const QString& path, QString* error);
// The companion of a main backup file ("L" appended; letter case aside), or empty when there is none.
QString companionOf(const QString& path);
}  // namespace Admin

class frmxtgl_sjhf : public QDialog {
    Q_OBJECT
public:
    explicit frmxtgl_sjhf(QWidget* parent = nullptr);

    QLineEdit* txtpath;
    QPushButton* cmdpath;
    QPushButton* cmdhf;
    QPushButton* cmdtc;

    void cmdpath_Click();
    void cmdhf_Click();
    void cmdtc_Click();
};
