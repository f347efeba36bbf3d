#include "admin/restore.h"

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
#include "common/waitnotice.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/windowkeys.h"

namespace Admin {

namespace {
// The file named `name` in the folder of `path`, letter case aside (the very name first); empty when there is none.
QString beside(const QString& path, const QString& name)
{
    const QDir folder = QFileInfo(path).absoluteDir();
    if (QFileInfo(folder.filePath(name)).isFile()) return folder.filePath(name);
    for (const QString& n : folder.entryList(QDir::Files))
        if (n.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(n);
    return {};
}
}  // namespace

QString companionOf(const QString& path)
{
    return beside(path, QFileInfo(path).fileName() + 'L');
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
// A single PC's pair restored on a server brings the archives of the years that PC closed; a restore on the files
// leaves the data folder's archives as they are.
bool bringsArchives(const QString& path)
{
    return onServer() && ofTheFiles(path);
}

// What a closed year's archive beside the backup that cannot come asks of the user.
const QString kWithoutTheYear = QStringLiteral("要不带这一年的数据恢复，请把它从备份文件所在的文件夹移走。");

// A year the backup's operators database records as closed, with the archive the close named for it, and that
// archive's file beside the backup where the user put it there (empty otherwise).
struct ClosedYear {
    int year = 0;
    QString name, file;
};

// The closed years of the pair `path` (its companion read with the raw key `keyHex`, empty: the installation's),
// oldest first. Only a name the close gives is looked for beside the backup: any other stays on the PC. False with
// the reason when the companion does not read as an operators database.
bool closedYears(const QString& path, const QByteArray& keyHex, QList<ClosedYear>* out, QString* error)
{
    static const QRegularExpression archive(QStringLiteral("^bak\\d{4}\\.mdb$"));
    const QString companion = companionOf(path);
    if (!keyHex.isEmpty()) DbKey::useFileKey(companion, keyHex);
    bool ok = false;
    {
        ConnectionPtr c = Connection::open(ConnStr_FileAt(companion), error);
        RecordsetPtr rs = c ? c->query("SELECT \"year\", bz, BakDataName FROM CountInfo ORDER BY id") : nullptr;
        if (c && !rs && error) *error = DbFailure::cause(QStringLiteral("accounting years"), *c);
        for (ok = bool(rs); rs && !rs->eof(); rs->moveNext()) {
            // As the login reads a row: closed unless its state says open.
            const QString name = rs->str(2).trimmed();
            if ((!rs->isNull("bz") && rs->integer(1) == 0) || name.isEmpty()) continue;
            if (std::any_of(out->begin(), out->end(), [&](const ClosedYear& y) { return y.name == name; })) continue;
            out->append({int(rs->integer(0)), name, archive.match(name).hasMatch() ? beside(path, name) : QString()});
        }
    }
    Connection::closeIdle();
    if (!keyHex.isEmpty()) DbKey::forgetFileKey(companion);
    return ok;
}

// What came of a single PC's backup, for the user: the rows of each database, and the closed years whose archive
// stayed on the PC.
QString broughtText(const std::vector<Part>& parts, const QList<ClosedYear>& years)
{
    QStringList came{
        QStringLiteral("业务数据 %1 个表共 %2 行").arg(parts[0].brought.tables).arg(parts[0].brought.rows),
        QStringLiteral("操作员数据 %1 个表共 %2 行").arg(parts[1].brought.tables).arg(parts[1].brought.rows)};
    for (size_t i = 2; i < parts.size(); ++i)
        for (const ClosedYear& y : years)
            if (y.file == parts[i].file)
                came << QStringLiteral("%1年已结转的数据（%2）%3 个表共 %4 行")
                            .arg(y.year)
                            .arg(y.name)
                            .arg(parts[i].brought.tables)
                            .arg(parts[i].brought.rows);
    QString text =
        QStringLiteral(
            "这是单机（数据文件）的备份：其中的数据已全部转入数据库服务器，%1，每个表都已逐行核对，与备份相同。")
            .arg(came.join(QStringLiteral("、")));
    QStringList stayed, names;
    for (const ClosedYear& y : years)
        if (y.file.isEmpty()) {
            stayed << QString::number(y.year);
            names << y.name;
        }
    if (!stayed.isEmpty())
        text += QStringLiteral(
                    "\n%1年已结转的数据（%2）没有转入：备份文件所在的文件夹中没有%3，这些数据仍只在原来的电脑上，"
                    "服务器上不能用这%4的日期登录。在服务器上开始录入之前，可以把%3从那台电脑的 data 文件夹复制到"
                    "备份文件旁边，再恢复一次。")
                    .arg(stayed.join(QStringLiteral("、")), names.join(QStringLiteral("、")),
                         names.size() == 1 ? QStringLiteral("这个文件") : QStringLiteral("这些文件"),
                         names.size() == 1 ? QStringLiteral("一年") : QStringLiteral("些年"));
    return text;
}

// One backup file read into its new database: a file of the embedded engine copied by the engine (which proves the
// key and, with another installation's key, writes it under this one's), or on a server brought across table by
// table; a server's archive (sealed, or of an older backup plain) read back by the server's tool. A closed year's
// archive is always a file of the embedded engine: `refused` says whether it failed for what it is.
bool readBack(Part& p, const QByteArray& keyHex, QString* error, bool* refused)
{
    if (p.role == DbRole::Archive || ofTheFiles(p.file)) {
        if (!keyHex.isEmpty()) DbKey::useFileKey(p.file, keyHex);
        const bool ok = verifiedCopy(ConnStr_FileAt(p.file), p.work, p.role, false, error, &p.brought, refused);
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

Outcome restoreFrom(const QString& path, const QByteArray& keyHex, const std::function<bool()>& release,
                    QString* brought)
{
    const auto refused = [](const QString& why) -> Outcome {
        return {false, false, QStringLiteral("数据恢复失败，现有数据没有改变：") + DbFailure::sentence(why)};
    };
    CommandRun run(QStringLiteral("系统恢复"));
    std::vector<Part> parts = {{path, QString::fromUtf8(lc::kMainFile), {}, {}, DbRole::Business, {}},
                               {companionOf(path), QString::fromUtf8(lc::kAccountFile), {}, {}, DbRole::Operators, {}}};
    // The archives beside a single PC's pair come in the same run, each in place of the server's of its year.
    QList<ClosedYear> years;
    if (bringsArchives(path)) {
        QString why;
        if (!closedYears(path, keyHex, &years, &why))
            return refused(QFileInfo(parts[1].file).fileName() + QStringLiteral("：") + why);
        for (const ClosedYear& y : years)
            if (!y.file.isEmpty()) parts.push_back({y.file, y.name, {}, {}, DbRole::Archive, {}});
    }
    for (Part& p : parts) {
        p.work = run.replaceDatabase(p.name, QStringLiteral("restoring"));
        if (!Db::isFile(p.work) && p.role != DbRole::Archive)
            p.plain = run.scratchFile(p.name + QStringLiteral(".dump"));
    }
    if (QString why; !run.start(&why)) return refused(why);
    Connection::closeIdle();
    // Both databases made and checked before either live one is touched; the backup files are only read, aside under
    // the wait notice once they take a moment (a disk that stalls, a server slow over the load).
    for (Part& p : parts) {
        QString why;
        bool ofNoUse = false, read = false;
        WaitNotice::runShown([&] { read = readBack(p, keyHex, &why, &ofNoUse); }, QStringLiteral("正在恢复数据，请稍候"),
                             Db::kAnswerMomentMs);
        if (!read) {
            // Said of the backup file, never of the work it was read into; and not of the file at all where the
            // server, the network or a disk stopped it.
            const QString file = QFileInfo(p.file).fileName(), work = Db::nameOf(p.work) + QStringLiteral("：");
            if (why.startsWith(work)) why = why.mid(work.size());
            if (!why.contains(file) && !DbFailure::outside(why)) why = file + QStringLiteral("：") + why;
            // Moving an archive away is the way on only where it is itself of no use; a lost connection or a full
            // disk is not the archive's.
            return refused(p.role == DbRole::Archive && ofNoUse ? DbFailure::sentence(why) + kWithoutTheYear : why);
        }
    }
    if (release && !release()) return {false, true, {}};
    // The commit says itself what became of the live databases.
    if (QString why; !run.commit(&why)) return run.failure(QStringLiteral("数据恢复失败："), why);
    if (brought && parts[0].brought.tables > 0) *brought = broughtText(parts, years);
    return {true, false, {}};
}

namespace {
// The smallest page of the embedded engine: a database file is made of whole pages.
constexpr qint64 kPage = 1024;

// Whether `page` reads as random bytes, as every page of an encrypted database file does: each byte value about as
// often as another. The count test's sum over the 256 values is near 255 for such a page (a million random pages
// stayed below 400) and far above 1024 for zeros, a repeated pattern, text in any script or a page of a database that
// is not encrypted: no key opens such a file.
bool readsAsRandom(const QByteArray& page)
{
    int counts[256] = {};
    for (const char b : page) ++counts[uchar(b)];
    const double expected = double(page.size()) / 256;
    double sum = 0;
    for (const int n : counts) sum += (n - expected) * (n - expected) / expected;
    return sum < 1024;
}

// Whether the file can be a backup file at all: an encrypted database file of whole pages (the embedded engine's,
// on a server too: `embedded`), or on a server its archive, sealed or plain.
bool backupShaped(const QString& file, bool embedded)
{
    if (!embedded) return true;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 size = f.size();
    if (size < kPage || size % kPage != 0) return false;
    const QByteArray first = f.read(kPage);
    return first.size() == kPage && readsAsRandom(first);
}

bool opensWith(const QString& file, const QByteArray& keyHex, bool embedded)
{
    if (!embedded)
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
    unusable->clear();
    const QString files[] = {path, companionOf(path)};
    for (const QString& f : files)
        if (!backupShaped(f, ofTheFiles(f))) {
            *unusable = f;
            return PairCheck::Unusable;
        }
    const bool main = opensWith(files[0], keyHex, ofTheFiles(files[0]));
    const bool companion = opensWith(files[1], keyHex, ofTheFiles(files[1]));
    Connection::closeIdle();
    if (main != companion) {
        *unusable = main ? files[1] : files[0];
        return PairCheck::Unusable;
    }
    if (!main) return PairCheck::OtherKey;
    // The archives that come with the pair open under its key.
    QList<ClosedYear> years;
    QString why;
    if (bringsArchives(path) && !closedYears(path, keyHex, &years, &why)) {
        *unusable = files[1];
        return PairCheck::Unusable;
    }
    for (const ClosedYear& y : years)
        if (!y.file.isEmpty() && (!backupShaped(y.file, true) || !opensWith(y.file, keyHex, true))) {
            *unusable = y.file;
            break;
        }
    Connection::closeIdle();
    return unusable->isEmpty() ? PairCheck::Opens : PairCheck::Unusable;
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
    const QString file =
        FileDialog::getOpenFileName(this, QStringLiteral("选择备份文件"),
                                    QStringLiteral("Korvan进销存备份文件(*.bak)|*.bak"), Admin::defaultBackupFolder());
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
        const bool archive = bad != path && bad != Admin::companionOf(path);
        const QString file = QFileInfo(bad).fileName();
        MsgBox::info(
            archive
                ? QStringLiteral("数据恢复失败，现有数据没有改变：%1 已损坏，或者不是本系统年终结转保存的年度数据。")
                          .arg(file) +
                      Admin::kWithoutTheYear
                : QStringLiteral("数据恢复失败，现有数据没有改变：%1 已损坏，或者不是本系统的备份文件。").arg(file),
            this);
    };
    Admin::PairCheck check = Admin::checkPair(path, {}, &bad);
    if (check == Admin::PairCheck::Unusable) return unusable();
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
    QString brought;
    const Admin::Outcome r = Admin::restoreFrom(
        path, key, [] { return Admin::releaseDatabases(QStringLiteral("系统恢复")); }, &brought);
    if (!r.ok) return Admin::endUnsucceeded(r, this);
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
    WindowKeys::platformDialog(&dlg);  // an input box: 确定 its default button, Escape its 取消
    if (Modal::run(&dlg) != QDialog::Accepted) return {};
    return dlg.textValue().trimmed();
}

void frmxtgl_sjhf::cmdtc_Click()
{
    reject();
}
