#include "admin/restore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/backup.h"
#include "admin/backupfiles.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/filedialog.h"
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

bool restoreFrom(const QString& path, QString* error)
{
    const QString companion = companionOf(path);
    struct Part {
        QString file, live, work, safety;
        DbRole role;
    };
    Part parts[] = {
        {path, ConnStr_File(QString::fromUtf8(lc::kMainFile)), {}, {}, DbRole::Business},
        {companion, ConnStr_Account(), {}, {}, DbRole::Operators},
    };
    for (Part& p : parts) {
        const QString name = Db::nameOf(p.live);
        p.work = ConnStr_File(workName(name, QStringLiteral("restored")));
        p.safety = ConnStr_File(workName(name, QStringLiteral("before")));
    }
    auto dropWork = [&] {
        Connection::closeIdle();
        for (const Part& p : parts) Db::drop(p.work);
    };
    // Both databases made and checked beside the live ones before either is touched.
    for (const Part& p : parts) {
        Db::drop(p.work);
        bool ok;
        if (Db::isFile(p.live)) {
            // The copy proves the key and is checked, so the backup file itself is only read.
            ok = verifiedCopy(ConnStr_Path(p.file), p.work, p.role, false, error);
        } else {
            ok = Db::load(p.file, p.work, error) && verifyDatabase(p.work, p.role, error);
        }
        if (!ok) {
            if (error) *error = QFileInfo(p.file).fileName() + QStringLiteral("：") + *error;
            dropWork();
            return false;
        }
    }
    Connection::closeIdle();
    if (!swapIn(parts[0].work, parts[0].live, parts[0].safety, error)) {
        dropWork();
        return false;
    }
    if (!swapIn(parts[1].work, parts[1].live, parts[1].safety, error)) {
        QString ignored;
        putBack(parts[0].safety, parts[0].live, &ignored);
        dropWork();
        return false;
    }
    for (const Part& p : parts) Db::drop(p.safety);
    return true;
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
    if (!Admin::releaseDatabases()) return;
    QString why;
    if (!Admin::restoreFrom(path, &why))
        return MsgBox::info(QStringLiteral("数据恢复失败，现有数据没有改变：") + why, this);
    MsgBox::info(QStringLiteral("数据恢复成功,请重启本系统，以使设置生效！"), this);
    Admin::closeMainWindow();
}

void frmxtgl_sjhf::cmdtc_Click()
{
    reject();
}
