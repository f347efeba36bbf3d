#include "admin/backup.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "admin/backupfiles.h"
#include "admin/commandrun.h"
#include "admin/filesteps.h"
#include "admin/sealedfile.h"
#include "common/waitnotice.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/apppaths.h"
#include "platform/clock.h"
#include "platform/msgbox.h"

namespace Admin {
namespace {
bool fail(QString* error, const QString& why)
{
    if (error) *error = why;
    return false;
}

// One database of the pair: on a server its archive, checked by reading it back into a scratch database, then
// sealed with the installation's key; on the embedded engine a compacted, checked copy under the same key.
struct Part {
    QString name, file, live, work, plain, scratch;
    DbRole role;
};

bool write(const Part& p, QString* error)
{
    if (Db::isFile(p.live)) return verifiedCopy(p.live, ConnStr_Path(p.work), p.role, true, error);
    bool ok = (FileSteps::createPrivate(p.plain) || fail(error, QStringLiteral("无法建立文件 ") + p.plain)) &&
              Db::dump(p.live, p.plain, error) && Db::load(p.plain, p.scratch, error) &&
              verifyDatabase(p.scratch, p.role, error);
    Connection::closeIdle();
    dropWork(p.scratch);
    ok = ok && SealedFile::seal(p.plain, p.work, DbKey::rawKeyHex(), error);
    QFile::remove(p.plain);
    return ok;
}
}  // namespace

QString defaultBackupFolder()
{
    return QDir::home().filePath(QStringLiteral("sybak"));
}

QString passwordEntry()
{
    const QString key = DbKey::settingKey();
    return QStringLiteral("[%1] 组的 %2 项").arg(key.section('/', 0, 0), key.section('/', 1));
}

bool backupTo(const QString& target, QString* error)
{
    const QFileInfo t(target);
    if (t.fileName().isEmpty() || !t.absoluteDir().exists())
        return fail(error, QStringLiteral("备份文件夹不存在：") + t.absolutePath());
    CommandRun run(QStringLiteral("数据备份"));
    Part parts[] = {
        {QString::fromUtf8(lc::kMainFile), t.absoluteFilePath(), {}, {}, {}, {}, DbRole::Business},
        {QString::fromUtf8(lc::kAccountFile), t.absoluteFilePath() + 'L', {}, {}, {}, {}, DbRole::Operators}};
    for (Part& p : parts) {
        // Both new files complete and checked before either takes its name.
        p.live = ConnStr_File(p.name);
        p.work = run.replaceFile(p.file);
        if (Db::isFile(p.live)) continue;
        p.plain = run.scratchFile(p.name + QStringLiteral(".dump"));
        p.scratch = run.scratchDatabase(p.name, QStringLiteral("verifying"));
    }
    if (!run.start(error)) return false;
    Connection::closeIdle();
    // The copies, their files and the renames wait on a disk (one that stalls) and on the server: aside, under the
    // wait notice once they take a moment, the windows painting.
    bool ok = false;
    WaitNotice::runShown(
        [&] {
            for (const Part& p : parts)
                if (!write(p, error)) return;
            ok = run.commit(error);
        },
        QStringLiteral("正在备份数据，请稍候"), Db::kAnswerMomentMs);
    return ok;
}

}  // namespace Admin

frmxtgl_sjbf::frmxtgl_sjbf(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmxtgl_sjbf");
    setWindowTitle(QStringLiteral("数据备份"));
    auto* frame = new QGroupBox(QStringLiteral("备份路径"), this);
    txtpath = new QLineEdit(frame);
    txtpath->setObjectName("txtpath");
    txtpath->setReadOnly(true);
    txtpath->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    Drive_bf = new QComboBox(frame);
    Drive_bf->setObjectName("Drive_bf");
    Dir_bf = new QTreeView(frame);
    Dir_bf->setObjectName("Dir_bf");
    m_dirs = new QFileSystemModel(this);
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dirs->setRootPath(QDir::rootPath());
    Dir_bf->setModel(m_dirs);
    for (int c = 1; c < m_dirs->columnCount(); ++c) Dir_bf->hideColumn(c);
    Dir_bf->header()->hide();
    Dir_bf->setMinimumHeight(220);
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(txtpath);
    fl->addWidget(Drive_bf);
    fl->addWidget(Dir_bf);

    cmdqd = new QPushButton(QStringLiteral("备份(&B)"), this);
    cmdqd->setObjectName("cmdqd");
    cmdqx = new QPushButton(QStringLiteral("退出(&X)"), this);
    cmdqx->setObjectName("cmdqx");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdqx);
    // The backup is encrypted with this installation's key: where it must be restored without it, the database
    // password of this installation opens it.
    lblkey = new QLabel(QStringLiteral("备份文件用本机的数据库密码加密。在另一台电脑上或重新安装本系统后恢复时，"
                                       "需要输入这个密码：它保存在设置文件 %1 的 %2中，"
                                       "请把这个设置文件另外妥善保存。")
                            .arg(QDir::toNativeSeparators(AppPaths::iniPath()), Admin::passwordEntry()),
                        this);
    lblkey->setObjectName("lblkey");
    lblkey->setWordWrap(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(frame);
    l->addWidget(lblkey);
    l->addLayout(buttons);
    setTabOrder(cmdqd, cmdqx);
    resize(460, 460);

    // Form_Load: the stamp of this opening (the business date and the clock time), the default folder.
    m_stamp = lc::dlrq.toString(QStringLiteral("yyyyMMdd")) + Clock::now().time().toString(QStringLiteral("HHmmss"));
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady()) Drive_bf->addItem(v.rootPath());
    const QString start = Admin::defaultBackupFolder();
    AppPaths::makePrivateFolder(start);
    const QString root = QStorageInfo(start).rootPath();
    Drive_bf->setCurrentIndex(std::max(0, Drive_bf->findText(root)));
    Dir_bf_Change(QDir(start).exists() ? start : QDir::homePath());

    connect(Drive_bf, &QComboBox::activated, this, [this] { Drive_bf_Change(); });
    connect(Dir_bf, &QTreeView::clicked, this, [this](const QModelIndex& i) { Dir_bf_Change(m_dirs->filePath(i)); });
    connect(cmdqd, &QPushButton::clicked, this, &frmxtgl_sjbf::cmdqd_Click);
    connect(cmdqx, &QPushButton::clicked, this, &frmxtgl_sjbf::cmdqx_Click);
}

void frmxtgl_sjbf::Drive_bf_Change()
{
    const QString root = Drive_bf->currentText();
    if (!QDir(root).isReadable()) {
        MsgBox::show(root + QStringLiteral(" 无法读取，或磁盘损坏！请重新选择！"), MsgBox::OK, MsgBox::Information,
                     QStringLiteral("警告"), this);
        Drive_bf->setCurrentIndex(std::max(0, Drive_bf->findText(QDir::rootPath())));
        Dir_bf_Change(QDir::rootPath());
        return;
    }
    Dir_bf_Change(root);
}

void frmxtgl_sjbf::Dir_bf_Change(const QString& folder)
{
    const QModelIndex i = m_dirs->index(folder);
    if (i.isValid()) {
        Dir_bf->setCurrentIndex(i);
        Dir_bf->scrollTo(i);
    }
    txtpath->setText(QDir(folder).filePath(QStringLiteral("Quillondb") + m_stamp + QStringLiteral(".BAK")));
}

void frmxtgl_sjbf::cmdqd_Click()
{
    const QString target = txtpath->text().trimmed();
    if ((QFileInfo::exists(target) || QFileInfo::exists(target + 'L')) &&
        !MsgBox::askYesNo(QStringLiteral("此文件夹下已经有此文件，是否覆盖？"), MsgBox::Question, this))
        return;
    QString why;
    // The copies are made while the databases stay in use: every window may stay open.
    if (!Admin::backupTo(target, &why)) {
        MsgBox::show(why, MsgBox::OK, MsgBox::Information, QStringLiteral("备份异常"), this);
        return;
    }
    MsgBox::info(QStringLiteral("数据备份完毕！"), this);
}

void frmxtgl_sjbf::cmdqx_Click()
{
    reject();
}
