#include "admin/backup.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstdio>

#include "admin/backupfiles.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/clock.h"
#include "platform/msgbox.h"

namespace Admin {
namespace {
bool fail(QString* error, const QString& why)
{
    if (error) *error = why;
    return false;
}

// A server's database written by the server's tool, then read back into a scratch database and checked there.
bool dumpChecked(const QString& live, const QString& file, DbRole role, QString* error)
{
    if (!Db::dump(live, file, error)) return false;
    const QString scratch = ConnStr_File(workName(QFileInfo(Db::nameOf(live)).fileName(), QStringLiteral("check")));
    Db::drop(scratch);
    const bool ok = Db::load(file, scratch, error) && verifyDatabase(scratch, role, error);
    Connection::closeIdle();
    Db::drop(scratch);
    return ok;
}
}  // namespace

QString defaultBackupFolder()
{
    return QDir::home().filePath(QStringLiteral("sybak"));
}

bool backupTo(const QString& target, QString* error)
{
    const QFileInfo t(target);
    if (t.fileName().isEmpty() || !t.absoluteDir().exists())
        return fail(error, QStringLiteral("备份文件夹不存在：") + t.absolutePath());
    struct Part {
        QString live, file, tmp;
        DbRole role;
    };
    const QString pid = QString::number(QCoreApplication::applicationPid());
    Part parts[] = {
        {ConnStr_File(QString::fromUtf8(lc::kMainFile)), t.absoluteFilePath(), {}, DbRole::Business},
        {ConnStr_Account(), t.absoluteFilePath() + 'L', {}, DbRole::Operators},
    };
    for (Part& p : parts) p.tmp = t.absoluteDir().filePath('.' + QFileInfo(p.file).fileName() + '.' + pid + ".tmp");
    auto cleanUp = [&] {
        for (const Part& p : parts)
            for (const char* tail : {"", "-wal", "-shm", "-journal"}) QFile::remove(p.tmp + QLatin1String(tail));
    };
    cleanUp();
    Connection::closeIdle();
    for (const Part& p : parts) {
        // Copies made by the engine while the databases stay in use, never a byte copy of a live file.
        const bool ok = Db::isFile(p.live) ? verifiedCopy(p.live, ConnStr_Path(p.tmp), p.role, true, error)
                                           : dumpChecked(p.live, p.tmp, p.role, error);
        if (!ok) {
            cleanUp();
            return false;
        }
    }
    for (const Part& p : parts) {
        if (std::rename(QFile::encodeName(p.tmp).constData(), QFile::encodeName(p.file).constData()) != 0) {
            cleanUp();
            return fail(error, QStringLiteral("无法写入备份文件 ") + p.file);
        }
    }
    return true;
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
    auto* l = new QVBoxLayout(this);
    l->addWidget(frame);
    l->addLayout(buttons);
    setTabOrder(cmdqd, cmdqx);
    resize(460, 400);

    // Form_Load: the stamp of this opening (the business date and the clock time), the default folder.
    m_stamp = lc::dlrq.toString(QStringLiteral("yyyyMMdd")) + Clock::now().time().toString(QStringLiteral("HHmmss"));
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady()) Drive_bf->addItem(v.rootPath());
    const QString start = Admin::defaultBackupFolder();
    QDir().mkpath(start);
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
    if (!Admin::releaseDatabases()) return;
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
