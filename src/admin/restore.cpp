#include "admin/restore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "admin/backup.h"
#include "admin/backupfiles.h"
#include "admin/commandrun.h"
#include "admin/sealedfile.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

namespace Admin {

QString companionOf(const QString& path)
{
    const QFileInfo f(path);
    const QString want = f.fileName() + 'L';
    const QStringList names = f.absoluteDir().entryList(QDir::Files);
    for (const QString& n : names)
        if (n.compare(want, Qt::CaseInsensitive) == 0) return f.absoluteDir().filePath(n);
    return {};
}

namespace {
struct Part {
    QString file, name, work, plain;
    DbRole role;
    Brought brought;  // a backup of the embedded files brought onto the server
};

bool onServer()
{
    return !Db::isFile(ConnStr_File(QString::fromUtf8(lc::kMainFile)));
}
// A backup file of the embedded engine (a single PC's, on a server), rather than a server's archive.
bool ofTheFiles(const QString& file)
{
    return !onServer() || SealedFile::kindOf(file) == SealedFile::Kind::Other;
}

// One backup file read into its new database: a file of the embedded engine copied by the engine (which proves the
// key and, with another installation's key, writes it under this one's), or on a server brought across table by
// table; a server's archive (sealed, or of an older backup plain) read back by the server's tool.
bool readBack(Part& p, const QByteArray& keyHex, QString* error)
{
    if (ofTheFiles(p.file)) {
        if (!keyHex.isEmpty()) DbKey::useFileKey(p.file, keyHex);
        const bool ok = verifiedCopy(ConnStr_FileAt(p.file), p.work, p.role, false, error, &p.brought);
        if (!keyHex.isEmpty()) DbKey::forgetFileKey(p.file);
        return ok;
    }
    bool ok = false;
    switch (SealedFile::kindOf(p.file)) {
        case SealedFile::Kind::Sealed:
            ok = SealedFile::unseal(p.file, p.plain, keyHex.isEmpty() ? DbKey::rawKeyHex() : keyHex, error) &&
                 Db::load(p.plain, p.work, error);
            QFile::remove(p.plain);
            break;
        case SealedFile::Kind::ServerArchive:
            ok = Db::load(p.file, p.work, error);
            break;
        case SealedFile::Kind::Other:
            break;
    }
    return ok && verifyDatabase(p.work, p.role, error);
}
}  // namespace

bool restoreFrom(const QString& path, QString* error, const QByteArray& keyHex, const std::function<bool()>& release,
                 QString* brought)
{
    CommandRun run(QStringLiteral("系统恢复"));
    Part parts[] = {{path, QString::fromUtf8(lc::kMainFile), {}, {}, DbRole::Business},
                    {companionOf(path), QString::fromUtf8(lc::kAccountFile), {}, {}, DbRole::Operators}};
    for (Part& p : parts) {
        p.work = run.replaceDatabase(p.name, QStringLiteral("restoring"));
        if (!Db::isFile(p.work)) p.plain = run.scratchFile(p.name + QStringLiteral(".dump"));
    }
    if (!run.start(error)) return false;
    Connection::closeIdle();
    // Both databases made and checked before either live one is touched; the backup files are only read.
    for (Part& p : parts) {
        QString why;
        if (!readBack(p, keyHex, &why)) {
            // Said of the backup file, never of the work it was read into.
            const QString file = QFileInfo(p.file).fileName(), work = Db::nameOf(p.work) + QStringLiteral("：");
            if (why.startsWith(work)) why = why.mid(work.size());
            if (!why.contains(file)) why = file + QStringLiteral("：") + why;
            if (error) *error = why + QStringLiteral("，数据没有改变");
            return false;
        }
    }
    if (release && !release()) {
        if (error) error->clear();
        return false;
    }
    if (!run.commit(error)) return false;
    if (brought && parts[0].brought.tables > 0)
        *brought = QStringLiteral(
                       "这是单机（数据文件）的备份：其中的数据已全部转入数据库服务器，业务数据 %1 个表共 %2 行、"
                       "操作员数据 %3 个表共 %4 行，每个表都已逐行核对，与备份相同。")
                       .arg(parts[0].brought.tables)
                       .arg(parts[0].brought.rows)
                       .arg(parts[1].brought.tables)
                       .arg(parts[1].brought.rows);
    return true;
}

namespace {
// The smallest page of the embedded engine: a database file is made of whole pages.
constexpr qint64 kPage = 1024;

// Whether the file can be a backup file at all: an encrypted database file of whole pages (the embedded engine's,
// on a server too), or on a server its archive, sealed or plain.
bool backupShaped(const QString& file)
{
    if (!ofTheFiles(file)) return true;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 size = f.size();
    return size >= kPage && size % kPage == 0 && !f.read(16).startsWith("SQLite format 3");
}

bool opensWith(const QString& file, const QByteArray& keyHex)
{
    if (!ofTheFiles(file))
        return SealedFile::kindOf(file) != SealedFile::Kind::Sealed ||
               SealedFile::opensWith(file, keyHex.isEmpty() ? DbKey::rawKeyHex() : keyHex);
    if (!keyHex.isEmpty()) DbKey::useFileKey(file, keyHex);
    QString why;
    const bool ok = Connection::open(ConnStr_FileAt(file), &why) || why != QString::fromUtf8(kOpenNotADatabase);
    if (!keyHex.isEmpty()) DbKey::forgetFileKey(file);
    return ok;
}
}  // namespace

PairCheck checkPair(const QString& path, const QByteArray& keyHex, QString* unusable)
{
    const QString files[] = {path, companionOf(path)};
    for (const QString& f : files)
        if (!backupShaped(f)) {
            *unusable = f;
            return PairCheck::Unusable;
        }
    const bool main = opensWith(files[0], keyHex), companion = opensWith(files[1], keyHex);
    Connection::closeIdle();
    if (main == companion) return main ? PairCheck::Opens : PairCheck::OtherKey;
    *unusable = main ? files[1] : files[0];
    return PairCheck::Unusable;
}

QString backupDate(const QString& path)
{
    static const QRegularExpression stamp(QStringLiteral("^Quillondb(\\d{14})\\.BAK$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QFileInfo f(path);
    const QRegularExpressionMatch m = stamp.match(f.fileName());
    const QDateTime at =
        m.hasMatch() ? QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMddHHmmss")) : f.lastModified();
    return (at.isValid() ? at : f.lastModified()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace Admin

frmxtgl_sjhf::frmxtgl_sjhf(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmxtgl_sjhf");
    setWindowTitle(QStringLiteral("数据恢复"));
    auto* frame = new QGroupBox(QStringLiteral("备份位置"), this);
    txtpath = new QLineEdit(frame);
    txtpath->setObjectName("txtpath");
    txtpath->setReadOnly(true);
    txtpath->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    cmdpath = new QPushButton(QStringLiteral(">"), frame);
    cmdpath->setObjectName("cmdpath");
    cmdpath->setFixedWidth(32);
    auto* fl = new QHBoxLayout(frame);
    fl->addWidget(new QLabel(QStringLiteral("路 径"), frame));
    fl->addWidget(txtpath, 1);
    fl->addWidget(cmdpath);

    auto* warning = new QLabel(QStringLiteral("⚠ 强烈要求用户只有在数据或文件丢失等情况下使用恢复功能！"), this);
    warning->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
    cmdhf = new QPushButton(QStringLiteral("恢复(&H)"), this);
    cmdhf->setObjectName("cmdhf");
    cmdtc = new QPushButton(QStringLiteral("退出(&X)"), this);
    cmdtc->setObjectName("cmdtc");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdhf);
    buttons->addWidget(cmdtc);
    auto* l = new QVBoxLayout(this);
    l->addWidget(frame);
    l->addWidget(warning);
    l->addLayout(buttons);
    resize(480, 160);

    connect(cmdpath, &QPushButton::clicked, this, &frmxtgl_sjhf::cmdpath_Click);
    connect(cmdhf, &QPushButton::clicked, this, &frmxtgl_sjhf::cmdhf_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmxtgl_sjhf::cmdtc_Click);
}

void frmxtgl_sjhf::cmdpath_Click()
{
    const QString file = FileDialog::getOpenFileName(this, QStringLiteral("选择备份文件"),
                                                     QStringLiteral("Korvan进销存备份文件(*.bak)|*.bak"),
                                                     Admin::defaultBackupFolder());
    if (!file.isEmpty()) txtpath->setText(file);
}

void frmxtgl_sjhf::cmdhf_Click()
{
    const QString path = txtpath->text().trimmed();
    if (path.isEmpty()) return MsgBox::info(QStringLiteral("请选择备份文件！"), this);
    if (!QFileInfo(path).isFile()) return MsgBox::info(QStringLiteral("数据文件不存在！"), this);
    if (Admin::companionOf(path).isEmpty()) return MsgBox::info(QStringLiteral("数据文件不全！"), this);
    // Everything that can stop the restore is found out before any window closes.
    QString bad;
    const auto unusable = [&] {
        MsgBox::info(QStringLiteral("数据恢复失败，现有数据没有改变：%1 已损坏，或者不是本系统的备份文件。")
                         .arg(QFileInfo(bad).fileName()),
                     this);
    };
    Admin::PairCheck check = Admin::checkPair(path, {}, &bad);
    if (check == Admin::PairCheck::Unusable) return unusable();
    if (!MsgBox::askYesNo(QStringLiteral("确定要用 %1 的备份恢复数据吗？\n现有的业务数据和操作员数据（包括操作员、"
                                         "权限和会计年度）都将被这个备份替换，无法撤销。")
                              .arg(Admin::backupDate(path)),
                          MsgBox::Question, this))
        return;
    QByteArray key;  // the installation's
    for (QString prompt = QStringLiteral("这个备份不能用本机的数据库密码打开：它可能是另一台电脑或以前的安装做的。\n"
                                         "请输入做备份的那次安装的数据库密码（在它的设置文件 jxc.ini 的 %1中）：")
                              .arg(Admin::passwordEntry());
         check == Admin::PairCheck::OtherKey;
         prompt = QStringLiteral("这个密码也打不开备份文件，请重新输入做备份的那次安装的数据库密码：")) {
        const QString password = askPassword(prompt);
        if (password.isEmpty())
            return MsgBox::info(QStringLiteral("数据恢复失败，现有数据没有改变：备份文件不能用本机的数据库密码打开。"),
                                this);
        key = DbKey::fromPassword(password);
        check = Admin::checkPair(path, key, &bad);
        if (check == Admin::PairCheck::Unusable) return unusable();
    }
    QString why, brought;
    if (!Admin::restoreFrom(
            path, &why, key, [] { return Admin::releaseDatabases(QStringLiteral("系统恢复")); }, &brought)) {
        if (!why.isEmpty()) MsgBox::info(QStringLiteral("数据恢复失败：") + why, this);
        return;
    }
    if (!brought.isEmpty()) MsgBox::info(brought, this);
    MsgBox::info(QStringLiteral("数据恢复成功,请重启本系统，以使设置生效！"), this);
    // Only this dialog stays open: the program ends when the user closes it, its last window.
    Admin::closeMainWindow();
}

QString frmxtgl_sjhf::askPassword(const QString& prompt)
{
    QInputDialog dlg(this);
    dlg.setObjectName("frmxtgl_sjhf_mm");
    dlg.setWindowTitle(QStringLiteral("数据恢复"));
    dlg.setLabelText(prompt);
    dlg.setTextEchoMode(QLineEdit::Password);
    dlg.setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    if (Modal::run(&dlg) != QDialog::Accepted) return {};
    return dlg.textValue().trimmed();
}

void frmxtgl_sjhf::cmdtc_Click()
{
    reject();
}
