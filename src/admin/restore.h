#pragma once
// Restore of a backup pair over the business and operators databases: both read into new databases and checked
// before either live one is replaced; then both are replaced as one step (commandrun.h). A backup made by another
// installation opens with that installation's database password; a single PC's backup restores on a server too.
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <functional>

#include "admin/commandrun.h"

class QLineEdit;
class QPushButton;

namespace Admin {
inline constexpr char kRestore[] = "frmxtgl_sjhf";

// Puts the pair `path` and its companion in place of the live databases, read with the raw key `keyHex` (empty:
// the installation's). `release` runs once both are read and checked, before the live ones are replaced: false
// stops the restore there, silent. Refused or failed, the message says what became of the live databases (as they
// were, unless the commit says otherwise). A single PC's backup (the embedded files) restored on a server is brought
// into the server's databases table by table and compared row by row, with the archive of each year its operators
// database names as closed where the user has put that archive (`bakYYYY.mdb`, under the pair's key) beside it:
// each takes the place of the server's archive of its year in the same run. `brought` then says what came, and which
// closed years stayed on the PC.
Outcome restoreFrom(const QString& path, const QByteArray& keyHex = {}, const std::function<bool()>& release = {},
                    QString* brought = nullptr);
// How the pair opens with the raw key `keyHex` (empty: the installation's). A backup made elsewhere has both files
// under that installation's key; a file of the pair that does not open when the other does, or that has not the
// shape of a backup file at all (the embedded engine's: whole pages, the first reading as random bytes, as no file
// of zeros or text does), is damaged or no backup of this system, and no key is asked for it. So is an archive that
// comes with a single PC's pair on a server but does not open under the pair's key (`unusable` then names it,
// neither file of the pair).
enum class PairCheck { Opens, OtherKey, Unusable };
PairCheck checkPair(const QString& path, const QByteArray& keyHex, QString* unusable);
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

private:
    // The database password of the installation that made the backup; empty when the user gave none.
    QString askPassword(const QString& prompt);
};
