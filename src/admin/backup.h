#pragma once
// Backup of the business and operators databases into a pair of files: the main file and its companion, named
// like it with "L" appended. On the embedded engine each file is a compacted, checked copy of its database
// (encrypted with the same key); on a server, the server's archive of it, checked by reading it back and sealed
// with the installation's key. Either opens elsewhere with this installation's database password.
#include <QDialog>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace Admin {
inline constexpr char kBackup[] = "frmxtgl_sjbf";

// The folder the backup dialog starts in: "sybak" in the user's home folder.
QString defaultBackupFolder();
// Where in its settings file this installation keeps the database password a backup opens with, as the dialogs
// name it: "[FileKey] 组的 Password 项" (installations made before: [Database]).
QString passwordEntry();
// Writes the pair `target` and `target` + "L"; files of those names are replaced only once both new ones are
// complete and checked. False with the reason.
bool backupTo(const QString& target, QString* error);
}  // namespace Admin

class frmxtgl_sjbf : public QDialog {
    Q_OBJECT
public:
    explicit frmxtgl_sjbf(QWidget* parent = nullptr);

    QLineEdit* txtpath;
    QComboBox* Drive_bf;
    QTreeView* Dir_bf;
    QLabel* lblkey;  // where the database password a restore elsewhere needs is kept
    QPushButton* cmdqd;
    QPushButton* cmdqx;

    void Drive_bf_Change();
    void Dir_bf_Change(const QString& folder);
    void cmdqd_Click();
    void cmdqx_Click();

private:
    QString m_stamp;
    QFileSystemModel* m_dirs;
};
