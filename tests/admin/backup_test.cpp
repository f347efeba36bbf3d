// Backup and restore through their dialogs, on real database files (or the server's databases).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <future>
#include <thread>

#include "admin/adminfixture.h"
#include "admin/backup.h"
#include "admin/commandrun.h"
#include "admin/filesteps.h"
#include "admin/restore.h"
#include "common/waitnotice.h"
#include "core/context.h"
#include "core/password.h"
#include "platform/apppaths.h"
#include "support/noticewatch.h"
#include "platform/clock.h"
#include "platform/filedialog.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "purchasing/cgregisters.h"
#include "purchasing/frmjxcgl_cgrkd.h"
#include "purchasing/purchasing.h"
#include "registerforms.h"
#include "registers/docregister.h"
#include "reports/reports.h"
#include "reports/stockreports.h"
#include "shell/frmdhjm.h"
#include "shell/frmload.h"
#include "shell/instancelock.h"
#include "shell/mdifrmmain.h"
#include "shell/shell.h"
#include "support/docformdriver.h"
#include "support/formdriver.h"
#include "support/oldershape.h"
#include "support/othersession.h"
#include "support/reportgrid.h"
#include "support/serverpath.h"
#include "support/serversetup.h"
#include "support/smalldisk.h"
#include "support/worker.h"

using namespace TestSupport;

namespace {
unsigned mode(const QString& path)
{
    struct stat sb;
    return ::stat(QFile::encodeName(path).constData(), &sb) == 0 ? sb.st_mode & 0777 : 0;
}

// A database of the embedded files at `path` under a key other than the installation's.
void madeUnderAnotherKey(const QString& path)
{
    const QString own = Settings::value(DbKey::kSetting).toString();
    Settings::setValue(DbKey::kSetting, "another9");
    DbKey::reset();
    ConnectionPtr c = Connection::create(ConnStr_FileAt(path));
    EXPECT_TRUE(c && c->exec("CREATE TABLE xtglb (id INTEGER)"));
    c.reset();
    Connection::closeIdle();
    Settings::setValue(DbKey::kSetting, own);
    DbKey::reset();
}

class BackupTest : public AdminTest {
protected:
    void TearDown() override
    {
        AdminTest::TearDown();
        DbKey::reset();  // a test may have given its folder another key
    }
    // Backs up into `folder` through the dialog; the path it shows.
    QString backUp(const QString& folder, std::initializer_list<int> answers = {})
    {
        QString path;
        onDialog<frmxtgl_sjbf>([&](frmxtgl_sjbf* d) {
            d->Dir_bf_Change(folder);
            path = d->txtpath->text();
            d->cmdqd->click();
        });
        command("xtgl_sjbf", answers);
        return path;
    }
    // Restores `path` through the dialog (chosen in its file dialog).
    void restore(const QString& path)
    {
        onDialog<frmxtgl_sjhf>([&](frmxtgl_sjhf* d) {
            if (!path.isEmpty()) {
                FileDialog::setNextFileName(path);
                d->cmdpath->click();
            }
            if (m_dialogs) m_dialogs();  // the dialogs the restore opens
            d->cmdhf->click();
            if (m_afterRestore) m_afterRestore(d);
        });
        command("xtgl_sjhf");
    }
    // Restores `path` giving the passwords it asks for in turn (one asked for beyond them is left unanswered): what
    // it asked.
    QStringList restoreGiving(const QString& path, const QStringList& passwords)
    {
        QStringList prompts;
        m_dialogs = [&] {
            for (const QString& given : passwords)
                onDialog<QInputDialog>([&prompts, given](QInputDialog* d) {
                    prompts << d->labelText();
                    EXPECT_EQ(d->textEchoMode(), QLineEdit::Password);
                    d->setTextValue(given);
                    d->accept();
                });
        };
        restore(path);
        m_dialogs = nullptr;
        return prompts;
    }
    // The program's start, as the user makes it, on to its login window; what it said.
    QStringList started()
    {
        m_db.reset();
        Connection::closeIdle();
        MsgBox::clearLog();
        EXPECT_TRUE(Shell::start());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmload*>(w)) w->close();
        InstanceLock::release();
        m_db = mainDb();
        return MsgBox::texts();
    }
    // 2026 closed, then `backup` restored from the next year and 2026 logged in again, open as the backup left it:
    // the content of the year's archive.
    QString closedThenRestored(const QString& backup)
    {
        command("xtgl_nzjz", {MsgBox::Yes});
        EXPECT_EQ(MsgBox::lastText(), "年终转结成功！") << MsgBox::texts().join('\n').toStdString();
        const QString archived = content(ConnStr_File("bak2026.mdb"));
        loginOn(QDate(2027, 1, 4));
        restore(backup);
        EXPECT_EQ(MsgBox::lastText(), "数据恢复成功,请重启本系统，以使设置生效！")
            << MsgBox::texts().join('\n').toStdString();
        loginOn(QDate(2026, 12, 31));
        EXPECT_EQ(lc::dqndbz, 1);
        return archived;
    }
    // A backup made (`backup`), then a receipt saved (`later`), 2026 closed and the backup restored: the archive alone
    // holds the receipt. The content of the archive.
    QString partOfTheYearRestored(QString* backup, Document* later)
    {
        *backup = backUp(m_folder.path());
        EXPECT_EQ(MsgBox::lastText(), "数据备份完毕！") << MsgBox::texts().join('\n').toStdString();
        *later = receipt({{m_g1, 1, 5}});
        EXPECT_TRUE(save(kPurchaseReceipt, *later, SaveMode::Add).ok());
        return closedThenRestored(*backup);
    }
    // `act` once at the renames' own step: the second one that finds the journal saying the works move (the first
    // syncs the journal's folder).
    static void atTheRenames(const std::function<void()>& act)
    {
        auto seen = std::make_shared<int>(0);
        Admin::FileSteps::setHook([seen, act] {
            QFile journal(AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal)));
            if (journal.open(QIODevice::ReadOnly) && journal.readAll().contains("\"moving\"") && ++*seen == 2) act();
        });
    }
    // The runs that put new databases in place of the shop's, as the user starts them, with the words their refusals
    // begin with: before a cause met on the way (nothing changed), and at the commit. The reverse close runs from the
    // year the close opens: `closes` takes the state there first.
    struct Replacing {
        const char* what;
        std::function<void()> run;
        QString unchanged, failed;
        bool closes = false;
    };
    std::vector<Replacing> replacing(const QString& backup, const QString& pcPair, const QString& password)
    {
        return {{"the close", [this] { command("xtgl_nzjz", {MsgBox::Yes}); }, "年终结转失败，数据没有改变：",
                 "年终结转失败："},
                {"the reverse close", [this] { command("xtgl_fjz", {MsgBox::Yes}); }, "反结转失败，数据没有改变：",
                 "反结转失败：", true},
                {"a server backup restored", [this, backup] { restore(backup); }, "数据恢复失败，现有数据没有改变：",
                 "数据恢复失败："},
                {"a single PC's pair restored", [this, pcPair, password] { restoreGiving(pcPair, {password}); },
                 "数据恢复失败，现有数据没有改变：", "数据恢复失败："}};
    }
    // Before a run that `closes`: the close done, and the login in the year it opens.
    void inTheYearTheCloseOpens()
    {
        command("xtgl_nzjz", {MsgBox::Yes});
        ASSERT_EQ(MsgBox::lastText(), "年终转结成功！") << MsgBox::texts().join('\n').toStdString();
        loginOn(QDate(2027, 1, 4));
    }
    std::function<void()> m_dialogs;
    std::function<void(frmxtgl_sjhf*)> m_afterRestore;  // the dialog once its restore has run
    QTemporaryDir m_folder;
};
}  // namespace

TEST_F(BackupTest, BackupThenRestoreBringsBackBothDatabases)
{
    Clock::setFixed(QDateTime(QDate(2027, 1, 2), QTime(9, 4, 7)));
    lc::dlrq = QDate(2008, 3, 5);
    // The dialog opens on the default folder, made when missing.
    QString shown;
    onDialog<frmxtgl_sjbf>([&](frmxtgl_sjbf* d) { shown = d->txtpath->text(); });
    command("xtgl_sjbf");
    EXPECT_EQ(shown, homeDir() + "/sybak/Quillondb20080305090407.BAK");
    EXPECT_TRUE(QDir(homeDir() + "/sybak").exists());

    const QString before = content(ConnStr_Main());
    const QString ops = operators();
    const QStringList yearsBefore = years();
    const QString path = backUp(m_folder.path());
    EXPECT_EQ(path, m_folder.path() + "/Quillondb20080305090407.BAK");
    ASSERT_EQ(MsgBox::lastText(), "数据备份完毕！") << MsgBox::texts().join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(path + "L"));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary file left
    for (const QString& f : {path, path + "L"}) EXPECT_EQ(mode(f), 0600u) << f.toStdString();

    // A second backup to the same name asks; No keeps the pair.
    const qint64 size = QFileInfo(path).size();
    backUp(m_folder.path(), {MsgBox::No});
    Clock::setFixed(QDateTime());
    EXPECT_EQ(MsgBox::texts(), QStringList{"此文件夹下已经有此文件，是否覆盖？"});

    // Everything changes after the backup; 恢复 brings back both databases, asking nothing.
    ASSERT_TRUE(db()->exec("DELETE FROM cgb_mx") && db()->exec("UPDATE wldwb SET qkje=99"));
    ASSERT_TRUE(accountDb()->exec("UPDATE czyb SET qx='0'") && accountDb()->exec("DELETE FROM CountInfo"));
    restore(path);
    ASSERT_EQ(MsgBox::texts(), QStringList{"数据恢复成功,请重启本系统，以使设置生效！"})
        << MsgBox::texts().join('\n').toStdString();
    EXPECT_EQ(content(ConnStr_Main()), before);
    EXPECT_EQ(operators(), ops);
    EXPECT_EQ(years(), yearsBefore);
    EXPECT_EQ(QFileInfo(path).size(), size);
    EXPECT_EQ(FileDialog::requests().last().start, homeDir() + "/sybak");
    for (const char* f : {lc::kMainFile, lc::kAccountFile}) {
        if (onServer()) break;
        EXPECT_EQ(mode(AppPaths::dataFile(f)), 0600u) << f;
    }
}

// A backup made before the year's first document, restored once the year is closed, shows the year open and
// without documents again: its close is refused, and the archive, the one copy of the year's documents, stays.
TEST_F(BackupTest, ACloseAfterTheRestoreOfAnEarlierBackupKeepsTheYearsArchive)
{
    for (const char* t :
         {"cgb_mx", "cgb", "xsb_mx", "xsb", "dhb_mx", "dhb", "jrjcb_mx", "jrjcb", "fkb", "skb", "qtszb"})
        ASSERT_TRUE(db()->exec("DELETE FROM " + QString(t))) << t;
    const QString backup = backUp(m_folder.path());
    ASSERT_EQ(MsgBox::lastText(), "数据备份完毕！") << MsgBox::texts().join('\n').toStdString();
    order(m_gys, {{m_g1, 1, 5}});
    const QString archived = closedThenRestored(backup);
    ASSERT_TRUE(archived.contains("dhb=1")) << archived.toStdString();
    const QString restored = content(ConnStr_Main());
    command("xtgl_nzjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::lastText(),
              archiveKeptText(1, rows(*Connection::open(ConnStr_File("bak2026.mdb")), "SELECT djh FROM dhb")));
    EXPECT_EQ(content(ConnStr_File("bak2026.mdb")), archived);
    EXPECT_EQ(content(ConnStr_Main()), restored);
}

// A backup of part of the year, restored once the year is closed, lacks a document the archive holds, the one copy of
// it: the close is refused in its words, and the archive, the live data and the windows stay as they were. So too
// once a document entered since the restore has taken the archived one's id under another number.
TEST_F(BackupTest, ACloseAfterTheRestoreOfABackupOfPartOfTheYearKeepsTheYearsArchive)
{
    QString backup;
    Document later;
    const QString archived = partOfTheYearRestored(&backup, &later);
    ASSERT_FALSE(HasFailure());
    RegisterForms();
    QPointer<MDIfrmmain> main = FormRegistry::instance<MDIfrmmain>();
    main->show();
    QMdiArea* area = FormRegistry::mdiArea();
    ASSERT_TRUE(FormRegistry::open(Reports::kStockValue));
    const auto windows = area->subWindowList();

    for (const bool enteredSince : {false, true}) {
        SCOPED_TRACE(enteredSince ? "a document entered since under the archived one's id" : "as restored");
        if (enteredSince) {
            Document d =
                document(kPurchaseReceipt, header(m_gys, m_ckA, m_bank, m_jbr, QDate(2026, 12, 30)), {{m_g2, 2, 3}});
            ASSERT_TRUE(save(kPurchaseReceipt, d, SaveMode::Add).ok());
            ASSERT_EQ(d.head.id, later.head.id);
            ASSERT_NE(d.head.autodjh, later.head.autodjh);
        }
        const QString live = content(ConnStr_Main());
        const QStringList yearsBefore = years();
        command("xtgl_nzjz", {MsgBox::Yes});
        EXPECT_EQ(MsgBox::texts(), (QStringList{"进行年终结转后，本年的数据将无法继续操作，只能查看！是否结转？",
                                                archiveKeptText(1, {later.head.djh})}));
        EXPECT_EQ(content(ConnStr_File("bak2026.mdb")), archived);
        EXPECT_EQ(content(ConnStr_Main()), live);
        EXPECT_EQ(years(), yearsBefore);
        ASSERT_TRUE(main && main->isVisible());
        EXPECT_EQ(area->subWindowList(), windows);
    }
}

// Keys drawn and lost since a backup of part of the year was restored tell nothing of the archive: a receipt the
// server refuses (its key drawn all the same), one rolled back once its header went in, and one saved under the id of
// the receipt the archive alone holds, then deleted from its register. Each time the close keeps the archive and
// names that receipt.
TEST_F(BackupTest, ACloseAfterARestoreKeepsTheArchiveHoweverKeysWereDrawnAndLostSince)
{
    RegisterForms();
    QString backup;
    Document later;
    const QString archived = partOfTheYearRestored(&backup, &later);
    ASSERT_FALSE(HasFailure());
    const QString refusal = archiveKeptText(1, {later.head.djh});
    std::unique_ptr<frmjxcgl_cgrkd> form;
    const auto saveAReceipt = [&] {
        frmjxcgl_cgrkd* f = openShown<frmjxcgl_cgrkd, &PartnerDocForm::docId>(form, "Add", 0);
        pickPartner(f, "华东");
        choose(f->cbockmc, "一号库");
        choose(f->cbojbr, "张三");
        choose(f->cboyhzh, "工商银行");
        addLine(f, "螺丝", "2", "5");
        f->txtsfje->setText("10");
        MsgBox::clearLog();
        f->cmdbc->click();
        return f->cgbid;
    };
    const struct {
        const char* what;
        const char* refusing;  // the table whose insert the server refuses; none: the receipt saved, then deleted
    } cases[] = {{"a receipt refused", "cgb"},
                 {"a receipt rolled back after its header", "cgb_mx"},
                 {"a receipt saved under the archived one's id and deleted", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restore(backup);
        ASSERT_EQ(MsgBox::lastText(), "数据恢复成功,请重启本系统，以使设置生效！");
        loginOn(QDate(2026, 12, 31));
        const qint64 receipts = count("cgb");
        if (c.refusing) {
            ASSERT_TRUE(failingTrigger(*db(), "refused", "BEFORE INSERT", c.refusing, "refused"));
            saveAReceipt();
            EXPECT_TRUE(toldInOwnWords(MsgBox::lastText(), DbFailure::kFailed, "refused"));
            ASSERT_EQ(count("cgb"), receipts);
            ASSERT_TRUE(dropTrigger(*db(), "refused", c.refusing));
        } else {
            ASSERT_EQ(saveAReceipt(), later.head.id) << MsgBox::texts().join('\n').toStdString();
            ASSERT_EQ(MsgBox::lastText(), "保存成功!");
            ASSERT_TRUE(FormRegistry::open(Purchasing::kReceiptRegister));
            DocRegister* reg = Registers::find(Purchasing::kReceiptRegister);
            ASSERT_TRUE(reg);
            const qsizetype row = column(reg->VSFlexGrid1, "djh").indexOf(form->txtdjh->text()) + 1;
            ASSERT_GT(row, 0);
            reg->VSFlexGrid1->Select(int(row), 0);
            MsgBox::pushAnswer(MsgBox::Yes);
            reg->cmdsc->click();
            ASSERT_EQ(MsgBox::lastText(), "删除成功!");
            ASSERT_EQ(count("cgb"), receipts);
            FormRegistry::closeAll();
        }
        form.reset();
        const QString live = content(ConnStr_Main());
        command("xtgl_nzjz", {MsgBox::Yes});
        EXPECT_EQ(MsgBox::texts(),
                  (QStringList{"进行年终结转后，本年的数据将无法继续操作，只能查看！是否结转？", refusal}));
        EXPECT_EQ(content(ConnStr_File("bak2026.mdb")), archived);
        EXPECT_EQ(rows(*Connection::open(ConnStr_File("bak2026.mdb")), "SELECT autodjh FROM cgb WHERE id = ?",
                       {later.head.id}),
                  QStringList{later.head.autodjh});
        EXPECT_EQ(content(ConnStr_Main()), live);
    }
}

// A backup of the whole year, restored once the year is closed, holds every document of the archive: the year closes
// again, its archive made anew of the data as restored, whatever keys were drawn and lost since (a receipt saved and
// deleted).
TEST_F(BackupTest, ACloseAfterTheRestoreOfAFullBackupReplacesTheArchive)
{
    const QString backup = backUp(m_folder.path());
    ASSERT_EQ(MsgBox::lastText(), "数据备份完毕！") << MsgBox::texts().join('\n').toStdString();
    const QString archived = closedThenRestored(backup);
    ASSERT_EQ(content(ConnStr_Main()), archived);
    Document passing = receipt({{m_g3, 1, 2}});
    ASSERT_TRUE(save(kPurchaseReceipt, passing, SaveMode::Add).ok());
    ASSERT_TRUE(remove(kPurchaseReceipt, passing.head.id).ok());
    const QString live = content(ConnStr_Main());
    command("xtgl_nzjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::texts(),
              (QStringList{"进行年终结转后，本年的数据将无法继续操作，只能查看！是否结转？", "年终转结成功！"}));
    EXPECT_EQ(content(ConnStr_File("bak2026.mdb")), live);
    EXPECT_EQ(years(), (QStringList{"2026|2026-01-01|2026-12-31|1|bak2026.mdb", "2027|2027-01-01|2199-01-01|0|"}));
}

// The data a reverse close brings back are its archive's: a backup made since carries that, so that once it is
// restored the year still closes over the archive, whatever was deleted meanwhile. Only over that archive: restored
// again over the archive the next close made, it leaves that one with the receipt it alone holds.
TEST_F(BackupTest, TheDataAReverseCloseBringsBackCloseOverItsArchiveAloneAfterARestore)
{
    inTheYearTheCloseOpens();
    command("xtgl_fjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), "反结转成功！") << MsgBox::texts().join('\n').toStdString();
    loginOn(QDate(2026, 12, 31));
    ASSERT_TRUE(remove(kSalesDelivery, db()->scalar("SELECT max(id) FROM xsb").toLongLong()).ok());
    const QString backup = backUp(m_folder.path());
    ASSERT_EQ(MsgBox::lastText(), "数据备份完毕！") << MsgBox::texts().join('\n').toStdString();
    restore(backup);
    ASSERT_EQ(MsgBox::lastText(), "数据恢复成功,请重启本系统，以使设置生效！");
    loginOn(QDate(2026, 12, 31));
    Document since = receipt({{m_g3, 1, 2}});
    ASSERT_TRUE(save(kPurchaseReceipt, since, SaveMode::Add).ok());
    const QString closing = content(ConnStr_Main());
    command("xtgl_nzjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), "年终转结成功！") << MsgBox::texts().join('\n').toStdString();
    EXPECT_EQ(content(ConnStr_File("bak2026.mdb")), closing);

    loginOn(QDate(2027, 1, 4));
    restore(backup);
    ASSERT_EQ(MsgBox::lastText(), "数据恢复成功,请重启本系统，以使设置生效！");
    loginOn(QDate(2026, 12, 31));
    const QString live = content(ConnStr_Main());
    command("xtgl_nzjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::lastText(), archiveKeptText(1, {since.head.djh}));
    EXPECT_EQ(content(ConnStr_File("bak2026.mdb")), closing);
    EXPECT_EQ(content(ConnStr_Main()), live);
}

// A backup onto a full disk says so and what to do, in the same words on both engines, and leaves nothing there:
// the backup's folder with no room at all or with some (a write cut short), and the data folder, where the command
// writes its journal first and, with room for that, the server's archive before it is sealed (the files name the
// database they could not open there).
TEST_F(BackupTest, ABackupOntoAFullDiskSaysSo)
{
    const struct {
        bool dataFolder;
        qint64 room;
    } cases[] = {{false, 0}, {false, 16 << 10}, {true, 0}, {true, 16 << 10}};
    const QString full = "磁盘空间已满，请腾出磁盘空间后再试";
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("data folder %1, room %2").arg(c.dataFolder).arg(c.room).toStdString());
        const QString folder = c.dataFolder ? AppPaths::dataDir() : m_folder.path();
        m_db.reset();  // so that no file the databases drop as they close gives room back
        Connection::closeIdle();
        const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        SmallDisk disk(folder);
        if (!disk.ready()) GTEST_SKIP() << disk.why().toStdString();
        disk.fill(c.room);
        backUp(m_folder.path());
        ASSERT_FALSE(MsgBox::log().isEmpty());
        EXPECT_EQ(MsgBox::log().last().title, "备份异常");
        if (c.dataFolder && c.room > 0 && !onServer())
            EXPECT_EQ(MsgBox::lastText(), "Quillondb_bzb.mdb：" + full);
        else
            EXPECT_EQ(MsgBox::lastText(), full);
        EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList());
        // Nothing of the command's own: the journal of the data folder neither (the open databases' logs aside).
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        left.removeIf([](const QString& f) { return f == ".filler" || f.endsWith("-wal") || f.endsWith("-shm"); });
        EXPECT_EQ(left, before);
        disk.empty();
        backUp(m_folder.path());
        EXPECT_EQ(MsgBox::lastText(), "数据备份完毕！");
        for (const QString& f : QDir(m_folder.path()).entryList(QDir::Files)) QFile::remove(m_folder.filePath(f));
    }
}

// A backup whose folder's disk stalls (here its file steps are held 3 s once the backup's files are in the folder)
// shows the program's wait notice meanwhile, rather than a frozen program, and ends as it would; so does a restore
// that reads its backup back (held once its work is in the data folder: on the files, where that reading has a file
// step).
TEST_F(BackupTest, ABackupWhoseDiskStallsShowsTheWaitNotice)
{
    const auto holdOnce = [](const std::function<bool()>& when) {
        auto held = std::make_shared<bool>(false);
        Admin::FileSteps::setHook([held, when] {
            if (*held || !when()) return;
            *held = true;
            QThread::msleep(3000);
        });
        return held;
    };
    std::shared_ptr<bool> held =
        holdOnce([&] { return !QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty(); });
    QString noticed;
    QString path;
    {
        NoticeWatch watch(&noticed, [] {});
        path = backUp(m_folder.path());
    }
    Admin::FileSteps::setHook({});
    EXPECT_TRUE(*held);
    EXPECT_EQ(noticed, "正在备份数据，请稍候...");
    EXPECT_EQ(MsgBox::lastText(), "数据备份完毕！");
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files).size(), 2);
    if (onServer()) return;

    held = holdOnce([] { return !QDir(AppPaths::dataDir()).entryList(QDir::Files).filter("restoring").isEmpty(); });
    noticed.clear();
    {
        NoticeWatch watch(&noticed, [] {});
        restore(path);
    }
    Admin::FileSteps::setHook({});
    EXPECT_TRUE(*held);
    EXPECT_EQ(noticed, "正在恢复数据，请稍候...");
    EXPECT_EQ(MsgBox::lastText(), "数据恢复成功,请重启本系统，以使设置生效！") << MsgBox::texts().join('\n').toStdString();
}

// Each refusal leaves the live pair untouched and every window open, found out before any closes: a file that is
// damaged or no backup at all is said to be so once, with no password asked for.
TEST_F(BackupTest, RestoreRefusesWhatIsNotACompleteReadablePair)
{
    RegisterForms();
    QPointer<MDIfrmmain> mainWindow = FormRegistry::instance<MDIfrmmain>();
    mainWindow->show();
    const auto windows = FormRegistry::mdiArea()->subWindowList().size();  // the navigation page
    ASSERT_GT(windows, 0);
    backUp(m_folder.path());
    ASSERT_EQ(MsgBox::lastText(), "数据备份完毕！");
    const QString good = QDir(m_folder.path()).entryList({"*.BAK"}).value(0);
    ASSERT_FALSE(good.isEmpty());
    const QString main = m_folder.filePath(good);
    ASSERT_TRUE(db()->exec("UPDATE wldwb SET qkje=7"));
    const QString live = content(ConnStr_Main());
    const QString ops = operators();

    auto pairFrom = [&](const QString& name, const QByteArray& mainBytes, const QByteArray& companionBytes) {
        const QString p = m_folder.filePath(name);
        QFile f(p), g(p + "L");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && g.open(QIODevice::WriteOnly));
        f.write(mainBytes);
        g.write(companionBytes);
        return p;
    };
    QFile mf(main), cf(main + "L");
    ASSERT_TRUE(mf.open(QIODevice::ReadOnly) && cf.open(QIODevice::ReadOnly));
    const QByteArray mainBytes = mf.readAll(), companionBytes = cf.readAll();
    auto damagedAt = [&](qsizetype from, const QByteArray& bytes = {}) {
        QByteArray d = bytes.isEmpty() ? mainBytes : bytes;
        for (qsizetype i = from; i < from + 4096 && i < d.size(); ++i) d[i] = 'x';
        return d;
    };
    // Of whole pages, as a database file is: text (notes saved under a backup's name) and zeros.
    const QByteArray text =
        QString("进销存的备份说明 notes of the backup, 2026-12-31\n").toUtf8().repeated(200).left(8192);
    const QByteArray zeros(8192, '\0');
    // A database of the embedded files under another key beside a companion of this installation's.
    const QString otherKey = m_folder.filePath("otherkey.BAK");
    madeUnderAnotherKey(otherKey);
    QFile(main + "L").copy(otherKey + "L");
    const QString noCompanion = m_folder.filePath("single.BAK");
    QFile(main).copy(noCompanion);

    const QString unusable = "数据恢复失败，现有数据没有改变：%1 已损坏，或者不是本系统的备份文件。";
    struct Case {
        const char* what;
        QString path;
        QString message;  // the refusal, or its start ending in "…"
    };
    const Case cases[] = {
        {"no file chosen", QString(), "请选择备份文件！"},
        {"missing file", m_folder.filePath("none.BAK"), "数据文件不存在！"},
        {"missing companion", noCompanion, "数据文件不全！"},
        {"not a database", pairFrom("text.BAK", "just some text", companionBytes), unusable.arg("text.BAK")},
        {"no database at all", pairFrom("zeros.BAK", QByteArray(8192, '\0'), companionBytes),
         unusable.arg("zeros.BAK")},
        // The server's sealed archive shows it once read through.
        {"cut short", pairFrom("short.BAK", mainBytes.left(mainBytes.size() - 100), companionBytes),
         onServer() ? "数据恢复失败，现有数据没有改变：short.BAK…" : unusable.arg("short.BAK")},
        {"damaged at its start", pairFrom("head.BAK", damagedAt(0), companionBytes), unusable.arg("head.BAK")},
        {"damaged within", pairFrom("damaged.BAK", damagedAt(mainBytes.size() / 2), companionBytes),
         "数据恢复失败，现有数据没有改变：damaged.BAK…"},
        {"companions swapped", pairFrom("swapped.BAK", companionBytes, mainBytes),
         "数据恢复失败，现有数据没有改变：swapped.BAK：不是本系统的业务数据库。"},
        {"another key for one file", otherKey, unusable.arg("otherkey.BAK")},
        // Neither file an encrypted database: no key could open them, none is asked for.
        {"a pair of text", pairFrom("notes.BAK", text, text), unusable.arg("notes.BAK")},
        {"a pair of zeros", pairFrom("blank.BAK", zeros, zeros), unusable.arg("blank.BAK")},
        {"a pair whose first pages were overwritten",
         pairFrom("overwritten.BAK", damagedAt(0), damagedAt(0, companionBytes)), unusable.arg("overwritten.BAK")},
        {"a companion of zeros", pairFrom("blankl.BAK", mainBytes, zeros), unusable.arg("blankl.BAKL")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Modal::clearLog();
        restore(c.path);
        if (c.message.endsWith("…")) {
            EXPECT_TRUE(MsgBox::lastText().startsWith(c.message.chopped(1))) << MsgBox::lastText().toStdString();
            EXPECT_TRUE(MsgBox::lastText().contains("已损坏")) << MsgBox::lastText().toStdString();
        } else if (c.message.startsWith("数据恢复失败，")) {
            EXPECT_EQ(MsgBox::lastText(), c.message);
        } else {
            EXPECT_EQ(MsgBox::texts(), QStringList{c.message});  // said alone
        }
        EXPECT_FALSE(MsgBox::lastText().contains("SQL")) << MsgBox::lastText().toStdString();
        EXPECT_EQ(std::count_if(Modal::log().begin(), Modal::log().end(),
                                [](const Modal::Record& r) { return r.objectName == "frmxtgl_sjhf_mm"; }),
                  0);
        EXPECT_EQ(content(ConnStr_Main()), live);
        EXPECT_EQ(operators(), ops);
        ASSERT_TRUE(mainWindow);
        EXPECT_EQ(FormRegistry::mdiArea()->subWindowList().size(), windows);
    }
}

// A PC that died with its settings file: the new installation has a key of its own, and the backup opens with
// the old installation's database password, asked for until it fits or the user gives up. The new installation
// keeps its key where an installation made before the key moved does ([Database] Password), and the prompt names
// that place.
TEST_F(BackupTest, ABackupOfAnotherInstallationRestoresWithItsPassword)
{
    const QString path = backUp(m_folder.path());
    ASSERT_EQ(MsgBox::lastText(), "数据备份完毕！");
    const QString backedUp = content(ConnStr_Main());
    const QString ops = operators();
    const QString oldPassword = Settings::value(DbKey::kSetting).toString();
    // The new installation: another key, its databases made (here: taken over) under it.
    ASSERT_TRUE(db()->exec("UPDATE wldwb SET qkje=5"));
    const QString live = content(ConnStr_Main());
    m_db.reset();
    Connection::closeIdle();
    const QByteArray oldKey = DbKey::rawKeyHex();
    Settings::setValue(DbKey::kSetting, QString());
    Settings::setValue("Database/Password", DbKey::newPasswordSetting());
    DbKey::reset();
    if (!onServer()) {
        for (const char* f : {lc::kMainFile, lc::kAccountFile}) {
            const QString file = AppPaths::dataFile(f);
            DbKey::useFileKey(file, oldKey);
            ASSERT_TRUE(Db::copy(ConnStr_Path(file), ConnStr_Path(file + ".new")));
            DbKey::forgetFileKey(file);
            ASSERT_TRUE(QFile::remove(file) && QFile::rename(file + ".new", file));
        }
    }
    ASSERT_EQ(content(ConnStr_Main()), live);

    // Given up: nothing changes.
    auto asked = [] {
        return std::count_if(Modal::log().begin(), Modal::log().end(),
                             [](const Modal::Record& r) { return r.objectName == "frmxtgl_sjhf_mm"; });
    };
    const auto askedBefore = asked();
    QStringList prompts = restoreGiving(path, {"wrong1234"});
    EXPECT_EQ(asked() - askedBefore, 2);  // the second left unanswered
    EXPECT_TRUE(prompts.value(0).contains("jxc.ini 的 [Database] 组的 Password 项")) << prompts.value(0).toStdString();
    EXPECT_EQ(MsgBox::lastText(), "数据恢复失败，现有数据没有改变：备份文件不能用本机的数据库密码打开。");
    EXPECT_EQ(content(ConnStr_Main()), live);

    // A wrong password asks again; the right one restores, and the databases then open with this installation's
    // key.
    prompts = restoreGiving(path, {"wrong1234", oldPassword});
    EXPECT_EQ(prompts.size(), 2);
    EXPECT_TRUE(prompts.value(1).startsWith("这个密码也打不开备份文件")) << prompts.value(1).toStdString();
    ASSERT_EQ(MsgBox::lastText(), "数据恢复成功,请重启本系统，以使设置生效！")
        << MsgBox::texts().join('\n').toStdString();
    DbKey::reset();
    EXPECT_EQ(content(ConnStr_Main()), backedUp);
    EXPECT_EQ(operators(), ops);
    EXPECT_TRUE(Connection::open(ConnStr_Account()));
}

namespace {
// Every row of every table of the business (or the database `business` names) and the operators database of the
// installation in `appDir`, in key order, each value as text (a real to its last digit), by table.
QMap<QString, QStringList> everyRow(const QString& appDir, const QStringList& tables,
                                    const QString& business = QString(lc::kMainFile))
{
    const QString here = AppPaths::appDir();
    Connection::closeIdle();
    AppPaths::setAppDir(appDir);
    DbKey::reset();
    QMap<QString, QStringList> out;
    for (const QString& t : tables) {
        const QString db = t.startsWith("account.") ? QString(lc::kAccountFile) : business;
        ConnectionPtr c = Connection::open(ConnStr_File(db));
        const QString name = t.section('.', -1);
        EXPECT_TRUE(c && c->forEachRow("SELECT * FROM " + name + " ORDER BY id", {}, [&](const RowReader& r) {
            QStringList row;
            for (int i = 0; i < r.fieldCount(); ++i) {
                const QVariant v = r.value(i);
                row << (v.isNull()                        ? "∅"
                        : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                          : v.toString());
            }
            out[t] << row.join('|');
        })) << t.toStdString();
    }
    Connection::closeIdle();
    AppPaths::setAppDir(here);
    DbKey::reset();
    return out;
}

// The tables of the single PC's databases, the operators' as "account.<name>".
QStringList tablesOf(const QString& appDir)
{
    const QString here = AppPaths::appDir();
    AppPaths::setAppDir(appDir);
    DbKey::reset();
    QStringList out;
    for (const char* db : {lc::kMainFile, lc::kAccountFile}) {
        ConnectionPtr c = Connection::open(ConnStr_File(db));
        for (const QString& t : rows(*c,
                                     "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                     "'sqlite!_%' ESCAPE '!' ORDER BY name"))
            out << (db == lc::kAccountFile ? "account." + t : t);
    }
    Connection::closeIdle();
    AppPaths::setAppDir(here);
    DbKey::reset();
    return out;
}
}  // namespace

// A shop that outgrows its one PC: the backup made there restores on this installation (a server's workstation, or
// another PC), its key asked for and asked again when wrong, and brings every row of every table as it was there:
// amounts to the last digit, texts of any characters (the server keeps no NUL in a text), no value, dates as
// stored, the operators; new rows never take a key the PC once gave. A damaged backup is said to be so once.
TEST_F(BackupTest, ASinglePcsBackupBringsEveryRowOfItsBooks)
{
    const QString password = DbKey::newPasswordSetting();
    const QString nul = QString::fromUtf8("a\0b", 3);
    const QStringList texts = {"单引号'与\"双引号\"",
                               "反斜杠\\ 100% _下划线_ [括号]",
                               "换行\n制表\t回车\r",
                               "表情😀 𠀀字",
                               "  前后空格  ",
                               "",
                               nul};
    const double amounts[] = {0.1 + 0.2, 1e-17, 123456789.12345679, -0.005, 1.0 / 3, 49.95, 1e300};
    qint64 gone = 0;
    const QString pair = singlePcBackup(password, [&](Connection& c) {
        for (int i = 0; i < texts.size(); ++i) {
            const double a = amounts[i % std::size(amounts)];
            EXPECT_TRUE(c.exec("INSERT INTO spxxb (spbh, spmc, bz, sxbj, xxbj, pjsj) VALUES (?,?,?,?,?,?)",
                               {i % 2 ? QVariant() : QVariant("SP" + QString::number(i)), texts[i], texts[i], a, -a,
                                i % 3 ? QVariant() : QVariant(a * 1e-3)}));
        }
        EXPECT_TRUE(c.exec("UPDATE xtglb SET syrq = '2026-03-05 09:04:07', dwmc = ?", {texts[2]}));
        EXPECT_TRUE(c.exec("INSERT INTO spxxb (spmc) VALUES ('删掉的货品')"));
        gone = c.lastInsertId();
        EXPECT_TRUE(c.exec("DELETE FROM spxxb WHERE id = ?", {gone}));
        EXPECT_TRUE(accountDb()->exec("INSERT INTO czyb (\"user\", password, xm, qx, bz) VALUES (?,?,?,?,?)",
                                      {"kuaiji", Mm_Encode("会计的密码"), "张会计", QString(48, '1'), texts[1]}));
    });
    const QStringList tables = tablesOf(singlePcDir());
    ASSERT_GT(tables.size(), 40);
    const QMap<QString, QStringList> there = everyRow(singlePcDir(), tables);

    ASSERT_TRUE(db()->exec("UPDATE wldwb SET qkje=5") && db()->exec("DELETE FROM cgb_mx"));
    const QString live = content(ConnStr_Main());
    // Damaged within: said once, after the password that opens its companion; at its start, where no key could open
    // it, before any password is asked for.
    QFile mf(pair);
    ASSERT_TRUE(mf.open(QIODevice::ReadOnly));
    const QByteArray bytes = mf.readAll();
    for (const qsizetype at : {bytes.size() / 2, qsizetype(0)}) {
        SCOPED_TRACE(at);
        const QString damaged = m_folder.filePath("damaged.BAK");
        QFile::remove(damaged);
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.left(at) + QByteArray(4096, 'x') + bytes.mid(at + 4096));
        f.close();
        QFile::remove(damaged + 'L');
        ASSERT_TRUE(QFile::copy(pair + 'L', damaged + 'L'));
        EXPECT_EQ(restoreGiving(damaged, {password}).size(), at == 0 ? 0 : 1);
        Modal::clearLog();  // a password not asked for is not given to the next restore
        ASSERT_FALSE(MsgBox::texts().isEmpty());
        EXPECT_EQ(MsgBox::texts().filter("damaged.BAK").size(), 1) << MsgBox::texts().join('\n').toStdString();
        EXPECT_TRUE(MsgBox::lastText().contains("damaged.BAK") && MsgBox::lastText().contains("已损坏"))
            << MsgBox::lastText().toStdString();
        EXPECT_EQ(content(ConnStr_Main()), live);
    }

    const QStringList prompts = restoreGiving(pair, {"wrong1234", password});
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_TRUE(prompts[1].startsWith("这个密码也打不开备份文件")) << prompts[1].toStdString();
    ASSERT_EQ(MsgBox::lastText(), "数据恢复成功,请重启本系统，以使设置生效！")
        << MsgBox::texts().join('\n').toStdString();
    if (onServer()) {
        const QStringList brought = MsgBox::texts().filter("已全部转入数据库服务器");
        ASSERT_EQ(brought.size(), 1) << MsgBox::texts().join('\n').toStdString();
        qint64 rowsThere = 0;
        for (const QString& t : tables) rowsThere += t.startsWith("account.") ? 0 : there.value(t).size();
        EXPECT_TRUE(brought[0].contains(QString("共 %1 行").arg(rowsThere))) << brought[0].toStdString();
    }
    DbKey::reset();
    QMap<QString, QStringList> here = everyRow(AppPaths::appDir(), tables);
    for (const QString& t : tables) {
        SCOPED_TRACE(t.toStdString());
        QStringList want = there.value(t);
        if (onServer()) want.replaceInStrings(nul, "ab");
        EXPECT_EQ(here.value(t), want);
    }
    // New rows go on after the keys the PC handed out, and a document posts on the books brought.
    m_db = mainDb();
    EXPECT_GT(insert("INSERT INTO spxxb (spmc) VALUES ('新货品')"), gone);
    Document in = receipt({{m_g1, 2, 5}});
    ASSERT_TRUE(save(kPurchaseReceipt, in, SaveMode::Add).ok());
    EXPECT_EQ(dqsl(m_g1), 6 + 2);
}

namespace {
// Logs in as the administrator through the login window on `date`; true when the main window opened.
bool logIn(const QDate& date)
{
    lc::reset();
    auto* f = new frmload;
    f->show();
    f->cboyhm->setCurrentIndex(f->cboyhm->findText(lc::kAdmin));
    f->dtpdlrq->setDate(date);
    f->cmdqd->click();
    const bool ok = FormRegistry::find(typeid(MDIfrmmain)) != nullptr;
    if (!ok) delete f;
    return ok;
}
}  // namespace

namespace {
// Cuts the server's connection of the next read of `table` in the database `connStr`, as when its session ends under
// the statement: the table is held locked until a session waits for it, which is then ended. Returns once the lock
// is held; the thread ends with the cut (or gives up after a minute).
std::thread cutTheReadOf(const QString& connStr, const QString& table)
{
    std::promise<void> held;
    std::future<void> locked = held.get_future();
    std::thread cutter([connStr, table, held = std::move(held)]() mutable {
        ConnectionPtr locker = Connection::open(connStr), admin = Connection::open("Database=postgres");
        const bool ok = locker && admin && locker->begin(Connection::Isolation::Rows) &&
                        locker->exec("LOCK TABLE " + table + " IN ACCESS EXCLUSIVE MODE");
        const qint64 self = ok ? locker->scalar("SELECT pg_backend_pid()").toLongLong() : 0;
        held.set_value();
        EXPECT_TRUE(ok);
        const QString endWaiting =
            "SELECT count(pg_terminate_backend(pid, 5000)) FROM pg_stat_activity WHERE datname = ? AND pid <> ? AND "
            "wait_event_type = 'Lock'";
        bool ended = false;
        QElapsedTimer waited;
        waited.start();
        while (ok && !ended && waited.elapsed() < 60000) {
            ended = admin->scalar(endWaiting, {Db::nameOf(connStr), self}).toInt() > 0;
            if (!ended) QThread::msleep(10);
        }
        EXPECT_TRUE(ended);
        locker.reset();  // its database dropped meanwhile, its transaction with it
        admin.reset();
        Connection::closeIdle();
    });
    locked.wait();
    return cutter;
}
}  // namespace

// A shop whose PC closed a year moves to the server with the year's archive put beside its backup: the restore
// brings it with the pair, in place of the server's archive of that year, every row as it was on the PC, and a login
// dated in that year opens it, read only, with its documents. Without it beside the backup, the move goes on and
// says that the year stayed on the PC; a damaged archive, one of the wrong kind or under another key is said once,
// with the advice to move it away, and nothing changes, as where the server is lost while it is read, said without
// that advice. A restore on the files leaves the data folder's archives as they are.
TEST_F(BackupTest, TheArchivesOfTheYearsAPcClosedComeWithItsBackup)
{
    RegisterForms();
    const QString password = DbKey::newPasswordSetting();
    const QString pair = singlePcBackup(password, {}, true);
    const QString pcArchive = singlePcDir() + "/data/bak2026.mdb",
                  beside = QFileInfo(pair).dir().filePath("bak2026.mdb");
    QStringList tables = tablesOf(singlePcDir());
    tables.removeIf([](const QString& t) { return t.startsWith("account."); });
    const QMap<QString, QStringList> archived = everyRow(singlePcDir(), tables, "bak2026.mdb");
    ASSERT_FALSE(archived.value("cgb").isEmpty());
    const auto restored = [&] { return MsgBox::lastText() == "数据恢复成功,请重启本系统，以使设置生效！"; };

    if (onServer()) {
        // Without the archive: the year is said to have stayed on the PC, and a login in it finds no archive.
        restoreGiving(pair, {password});
        ASSERT_TRUE(restored()) << MsgBox::texts().join('\n').toStdString();
        const QStringList said = MsgBox::texts().filter("已全部转入数据库服务器");
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].contains("2026年已结转的数据（bak2026.mdb）没有转入") && said[0].contains("原来的电脑上"))
            << said[0].toStdString();
        FormRegistry::closeAll();
        MsgBox::clearLog();
        EXPECT_FALSE(logIn(QDate(2026, 12, 15)));
        EXPECT_EQ(MsgBox::texts(), QStringList{"该登录日期所属年度的数据文件（bak2026.mdb）不存在，无法登录！"});
    }
    // An archive of that year already there, and the archive beside the backup.
    loginAsAdmin(QDate(2026, 12, 31));
    m_db.reset();
    Connection::closeIdle();
    ASSERT_TRUE(Db::copy(ConnStr_Main(), ConnStr_File("bak2026.mdb")));
    ASSERT_TRUE(
        Connection::open(ConnStr_File("bak2026.mdb"))->exec("INSERT INTO spxxb (spmc) VALUES ('服务器上原有的')"));
    const QString live = content(ConnStr_Main()), olderArchive = content(ConnStr_File("bak2026.mdb"));
    const QStringList yearsBefore = years();
    m_db = mainDb();

    if (onServer()) {
        QFile f(pcArchive);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const auto write = [&](const QByteArray& b) {
            QFile::remove(beside);
            QFile out(beside);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(b);
        };
        struct Case {
            const char* what;
            std::function<void()> made;
        } cases[] = {
            {"damaged within",
             [&] { write(bytes.left(bytes.size() / 2) + QByteArray(4096, 'x') + bytes.mid(bytes.size() / 2 + 4096)); }},
            {"an operators database",
             [&] {
                 QFile::remove(beside);
                 ASSERT_TRUE(QFile::copy(singlePcDir() + "/data/Account.mdb", beside));
             }},
            {"under another key",
             [&] {
                 QFile::remove(beside);
                 madeUnderAnotherKey(beside);
             }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            c.made();
            restoreGiving(pair, {password});
            EXPECT_EQ(MsgBox::texts().filter("bak2026.mdb").size(), 1) << MsgBox::texts().join('\n').toStdString();
            EXPECT_TRUE(MsgBox::lastText().startsWith("数据恢复失败，现有数据没有改变：") &&
                        MsgBox::lastText().contains("bak2026.mdb") &&
                        MsgBox::lastText().endsWith("请把它从备份文件所在的文件夹移走。"))
                << MsgBox::lastText().toStdString();
            EXPECT_EQ(content(ConnStr_Main()), live);
            EXPECT_EQ(content(ConnStr_File("bak2026.mdb")), olderArchive);
            EXPECT_EQ(years(), yearsBefore);
        }

        // The server lost while the archive is read, out of reach or its connection cut under a statement: that is
        // said, and that nothing changed, with no word of the archive, nor of moving it away. Where the run could
        // not clear what it made on the server, the next start does.
        const QString archiveWork =
            ConnStr_File(QString("bak2026_restoring%1.mdb").arg(QCoreApplication::applicationPid()));
        const struct {
            const char* what;
            bool outOfReach;
            QString cause;
        } lost[] = {{"out of reach", true, DbFailure::kUnreachable},
                    {"its connection cut", false, DbFailure::cause(Connection::Failure::Lost)}};
        for (const auto& l : lost) {
            SCOPED_TRACE(l.what);
            QFile::remove(beside);
            ASSERT_TRUE(QFile::copy(pcArchive, beside));
            bool cut = false;
            std::thread cutter;
            Admin::FileSteps::setHook([&] {
                if (cut || !Db::exists(archiveWork)) return;  // the archive's copy filled, to be read back
                cut = true;
                if (l.outOfReach)
                    serverStops();
                else
                    cutter = cutTheReadOf(archiveWork, "xtglb");
            });
            m_afterRestore = [&](frmxtgl_sjhf*) {
                if (l.outOfReach) serverStarts();
            };
            restoreGiving(pair, {password});
            if (cutter.joinable()) cutter.join();
            Admin::FileSteps::setHook({});
            m_afterRestore = nullptr;
            EXPECT_TRUE(cut);
            EXPECT_EQ(MsgBox::lastText(), QString("数据恢复失败，现有数据没有改变：%1。").arg(l.cause));
            EXPECT_EQ(MsgBox::texts().filter("移走"), QStringList());
            EXPECT_EQ(content(ConnStr_Main()), live);
            EXPECT_EQ(content(ConnStr_File("bak2026.mdb")), olderArchive);
            EXPECT_EQ(years(), yearsBefore);
            m_db.reset();
            QString told;
            ASSERT_TRUE(Admin::recoverAtStart(&told)) << told.toStdString();
            EXPECT_FALSE(Db::exists(archiveWork));
            m_db = mainDb();
        }
    }

    QFile::remove(beside);
    ASSERT_TRUE(QFile::copy(pcArchive, beside));
    restoreGiving(pair, {password});
    ASSERT_TRUE(restored()) << MsgBox::texts().join('\n').toStdString();
    if (!onServer()) {
        EXPECT_EQ(content(ConnStr_File("bak2026.mdb")), olderArchive);
        return;
    }
    const QStringList said = MsgBox::texts().filter("已全部转入数据库服务器");
    ASSERT_EQ(said.size(), 1);
    qint64 rowsThere = 0;
    for (const QStringList& r : archived) rowsThere += r.size();
    EXPECT_TRUE(
        said[0].contains(QString("2026年已结转的数据（bak2026.mdb）%1 个表共 %2 行").arg(tables.size()).arg(rowsThere)))
        << said[0].toStdString();
    EXPECT_FALSE(said[0].contains("没有转入")) << said[0].toStdString();
    const QMap<QString, QStringList> here = everyRow(AppPaths::appDir(), tables, "bak2026.mdb");
    for (const QString& t : tables) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(here.value(t), archived.value(t));
    }

    // A login dated in the closed year works on its archive, read only, and the register lists its receipts.
    FormRegistry::closeAll();
    MsgBox::clearLog();
    ASSERT_TRUE(logIn(QDate(2026, 12, 15))) << MsgBox::texts().join('\n').toStdString();
    EXPECT_EQ(lc::DataName, "bak2026.mdb");
    EXPECT_EQ(lc::dqndbz, 0);
    EXPECT_TRUE(FormRegistry::find(typeid(MDIfrmmain))->windowTitle().contains("已结转的2026年度数据"));
    auto* r = FormRegistry::show<frmjxcgl_cgrkgl>(false);
    ASSERT_TRUE(r);
    QStringList listed = column(r->VSFlexGrid1, "djh");
    listed.sort();
    const QStringList stored =
        rows(*Connection::open(ConnStr_File("bak2026.mdb")), "SELECT djh FROM cgb WHERE djlx=0 ORDER BY djh");
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(listed, stored);
}

// A backup made by the version before, whose lines do not carry their header's date, kind and warehouse: restored on
// the files or moved onto a server, the lines carry them after the next login, each its own header's.
TEST_F(BackupTest, ABackupFromBeforeTheLinesCarriedTheirHeaderComesUpToThem)
{
    RegisterForms();
    const QString password = DbKey::newPasswordSetting();
    const QString pair = singlePcBackup(password, [](Connection& c) {
        QString why;
        ASSERT_TRUE(TestSupport::makeOlderShape(c, &why)) << why.toStdString();
    });
    restoreGiving(pair, {password});
    ASSERT_EQ(MsgBox::lastText(), "数据恢复成功,请重启本系统，以使设置生效！")
        << MsgBox::texts().join('\n').toStdString();
    FormRegistry::closeAll();
    MsgBox::clearLog();
    m_db.reset();
    Connection::closeIdle();
    ASSERT_TRUE(logIn(QDate(2026, 12, 31))) << MsgBox::texts().join('\n').toStdString();
    Connection::closeIdle();
    m_db = mainDb();
    EXPECT_EQ(TestSupport::linesOutOfStep(*m_db), 0);
    EXPECT_EQ(count("cgb_mx", "h_ywrq = ? AND h_djlx = 0", {lc::dlrq.toString(Qt::ISODate)}), 2);
    EXPECT_EQ(count("jrjcb_mx", "h_ywrq IS NULL"), 0);
}

// The dialog says where the password that opens a backup elsewhere is kept, in this installation's settings file
// as it is (one made before the key moved keeps it under [Database]), and never the password.
TEST_F(BackupTest, TheBackupDialogSaysWhereThePasswordIsKept)
{
    const QString password = Settings::value(DbKey::kSetting).toString();
    for (const char* key : {DbKey::kSetting, "Database/Password"}) {
        SCOPED_TRACE(key);
        Settings::setValue(DbKey::kSetting, QString());
        Settings::setValue(key, password);
        QString text;
        onDialog<frmxtgl_sjbf>([&](frmxtgl_sjbf* d) { text = d->lblkey->text(); });
        command("xtgl_sjbf");
        const QString group = QString(key).section('/', 0, 0);
        EXPECT_TRUE(
            text.contains(QDir::toNativeSeparators(AppPaths::iniPath()) + " 的 [" + group + "] 组的 Password 项"))
            << text.toStdString();
        EXPECT_FALSE(text.contains(password));
    }
}

namespace {
// A child window that refuses every close, as one with a question answered No does.
class Stubborn : public QWidget {
protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};
}  // namespace

// With windows open: the backup leaves them open; the restore closes them, a report window too, and says which
// window stayed open when one does, changing nothing then. A restore done closes the main window and leaves its own
// dialog open, the only window shown, until the user closes it: the program then ends.
TEST_F(BackupTest, RestoreClosesTheWindowsOrSaysWhichStayOpen)
{
    RegisterForms();
    QPointer<MDIfrmmain> main = FormRegistry::instance<MDIfrmmain>();
    main->show();
    QMdiArea* area = FormRegistry::mdiArea();
    const auto open = area->subWindowList().size();  // the navigation page
    ASSERT_TRUE(FormRegistry::open(Reports::kStockValue));
    ASSERT_EQ(area->subWindowList().size(), open + 1);

    const QString path = backUp(m_folder.path());
    ASSERT_EQ(MsgBox::lastText(), "数据备份完毕！");
    EXPECT_EQ(area->subWindowList().size(), open + 1);

    ASSERT_TRUE(db()->exec("UPDATE wldwb SET qkje=5"));
    const QString live = content(ConnStr_Main());
    auto* stubborn = new Stubborn;
    stubborn->setWindowTitle("未保存的窗口");
    area->addSubWindow(stubborn)->show();
    // Said once the run has let go of its locks: its journal gone.
    bool said = false, saidWhileRunning = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w);
                box && box->isVisible() && box->text().contains("未保存的窗口")) {
                said = true;
                saidWhileRunning =
                    saidWhileRunning || QFileInfo::exists(AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal)));
            }
    });
    look.start(0);
    MsgBox::setTestWindows(true);
    restore(path);
    MsgBox::setTestWindows(false);
    look.stop();
    EXPECT_TRUE(MsgBox::lastText().contains("未保存的窗口")) << MsgBox::lastText().toStdString();
    EXPECT_TRUE(said);
    EXPECT_FALSE(saidWhileRunning);
    EXPECT_EQ(content(ConnStr_Main()), live);
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->isVisible());

    delete stubborn->parentWidget();
    ASSERT_TRUE(FormRegistry::open(Reports::kStockValue));
    bool lastClosed = false;
    QStringList shown;
    bool endedBeforeClosed = false;
    m_afterRestore = [&](frmxtgl_sjhf* d) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) shown << w->objectName();
        endedBeforeClosed = lastClosed;
        d->cmdtc->click();
    };
    QObject watch;  // the program ends when its last window closes
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &watch, [&] { lastClosed = true; });
    // Run from the program's event loop, which ends with the last window, or is ended by the guard.
    bool ended = true;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        ended = false;
        QCoreApplication::quit();
    });
    guard.start(180000);  // a restore on a loaded machine takes its time; the guard only ends a program that hangs
    QTimer::singleShot(0, [&] { restore(path); });
    QCoreApplication::exec();
    EXPECT_EQ(MsgBox::lastText(), "数据恢复成功,请重启本系统，以使设置生效！");
    EXPECT_NE(content(ConnStr_Main()), live);
    EXPECT_TRUE(!main || !main->isVisible());
    EXPECT_EQ(shown, QStringList{"frmxtgl_sjhf"});
    EXPECT_FALSE(endedBeforeClosed);
    EXPECT_TRUE(lastClosed);
    EXPECT_TRUE(ended);
}

// What a server's administrator set on a shop's databases (who may connect, a chain of grant options listed out of
// order among it, the owner, a comment, settings of the database and of a role in it) stays with them through every
// command that puts new ones in their place: the year-end close, whose archive takes the business database's, the
// reverse close, the restore of a server backup, and that of a single PC's pair with a closed year's archive, which
// takes the place of the server's archive of that year and keeps what that one had.
TEST_F(BackupTest, WhatTheServersAdministratorSetStaysWithTheShopsDatabases)
{
    if (!onServer()) GTEST_SKIP() << "a database server's set-up";
    RegisterForms();
    const QString password = DbKey::newPasswordSetting();
    const QString pair = singlePcBackup(password, {}, true);
    ASSERT_TRUE(QFile::copy(singlePcDir() + "/data/bak2026.mdb", QFileInfo(pair).dir().filePath("bak2026.mdb")));
    ServerSetUp shop;
    shop.set(ConnStr_Main());
    shop.set(ConnStr_Account());
    shop.chain(ConnStr_Main());
    const QString business = shop.of(ConnStr_Main()), operators = shop.of(ConnStr_Account());
    ASSERT_TRUE(business.contains(shop.owner()) && business.contains("work_mem=8MB")) << business.toStdString();
    const QString archive = ConnStr_File("bak2026.mdb");
    const auto kept = [&](const char* after, const QString& archived) {
        SCOPED_TRACE(after);
        EXPECT_EQ(shop.of(ConnStr_Main()).toStdString(), business.toStdString());
        EXPECT_EQ(shop.of(ConnStr_Account()).toStdString(), operators.toStdString());
        EXPECT_EQ(shop.of(archive).toStdString(), archived.toStdString());
        for (const QString& db : {ConnStr_Main(), ConnStr_Account(), archive}) {
            EXPECT_TRUE(shop.connects(shop.clerk(), db)) << db.toStdString();
            EXPECT_FALSE(shop.connects(shop.outsider(), db)) << db.toStdString();
        }
        for (const QString& db : {ConnStr_Main(), archive})
            EXPECT_TRUE(shop.connects(shop.link(3), db)) << db.toStdString();
    };

    loginAsAdmin(QDate(2026, 12, 31));
    command("xtgl_nzjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), "年终转结成功！") << MsgBox::texts().join('\n').toStdString();
    kept("the close", business);

    loginOn(QDate(2027, 1, 4));
    command("xtgl_fjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), "反结转成功！") << MsgBox::texts().join('\n').toStdString();
    kept("the reverse close", business);

    loginAsAdmin(QDate(2026, 12, 31));
    const QString backup = backUp(m_folder.path());
    ASSERT_EQ(MsgBox::lastText(), "数据备份完毕！") << MsgBox::texts().join('\n').toStdString();
    restore(backup);
    ASSERT_EQ(MsgBox::lastText(), "数据恢复成功,请重启本系统，以使设置生效！")
        << MsgBox::texts().join('\n').toStdString();
    kept("a server backup restored", business);

    // The server's archive of the year, set apart by a comment of its own, keeps it when the PC's takes its place.
    ASSERT_TRUE(shop.comment(archive, "2026年的账"));
    const QString ownArchive = shop.of(archive);
    ASSERT_NE(ownArchive, business);
    FormRegistry::closeAll();
    restoreGiving(pair, {password});
    ASSERT_EQ(MsgBox::lastText(), "数据恢复成功,请重启本系统，以使设置生效！")
        << MsgBox::texts().join('\n').toStdString();
    ASSERT_EQ(MsgBox::texts().filter("2026年已结转的数据（bak2026.mdb）").size(), 1)
        << MsgBox::texts().join('\n').toStdString();
    kept("a single PC's pair restored", ownArchive);
}

// Where the program's role may not set on a new database what the administrator set on the one it replaces, or the
// set-up holds what no new database can be given (a grant whose grantor holds the option no more), the close and the
// restore are refused before anything changes, and say why and every right the administrator is to give.
TEST_F(BackupTest, ACommandThatCannotKeepTheServersSetUpChangesNothing)
{
    if (!onServer()) GTEST_SKIP() << "a database server's set-up";
    const QString backup = backUp(m_folder.path());
    ASSERT_EQ(MsgBox::lastText(), "数据备份完毕！") << MsgBox::texts().join('\n').toStdString();
    const auto lacking = [](const ServerSetUp& shop, const QStringList& rights) {
        return QStringLiteral("不能照样设给替换它的新数据库：本系统连接服务器所用的用户 ") + shop.program() +
               QStringLiteral(" 无权这样设定。请管理员执行 ") + rights.join(QStringLiteral("、")) +
               (rights.size() > 1 ? QStringLiteral(" 给该用户这些权限") : QStringLiteral(" 给该用户这项权限")) +
               QStringLiteral("，或者去掉这项设定后再试。");
    };
    const struct {
        const char* what;
        ServerSetUp::Rights rights;
        std::function<void(ServerSetUp&)> arrange;  // beyond set()
        // The refusal after "数据库服务器的管理员为 <the business database> 设定的".
        std::function<QString(const ServerSetUp&)> said;
    } cases[] = {
        {"the program's role not a member of the owner",
         {false, true},
         nullptr,
         [&](const ServerSetUp& shop) {
             return QStringLiteral("所有者 ") + shop.owner() + ' ' +
                    lacking(shop, {"GRANT \"" + shop.owner() + "\" TO " + shop.program()});
         }},
        {"another role's setting",
         {true, false},
         nullptr,
         [&](const ServerSetUp& shop) {
             return QStringLiteral("用户 ") + shop.clerk() + QStringLiteral(" 的参数 search_path ") +
                    lacking(shop, {"ALTER ROLE " + shop.program() + " CREATEROLE"});
         }},
        {"a setting only a superuser may set",
         {},
         [](ServerSetUp& shop) {
             shop.asTests("ALTER DATABASE " + Db::nameOf(ConnStr_Main()) + " SET log_min_duration_statement = 2000");
         },
         [&](const ServerSetUp& shop) {
             return QStringLiteral("参数 log_min_duration_statement ") +
                    lacking(shop, {"GRANT SET ON PARAMETER log_min_duration_statement TO " + shop.program()});
         }},
        // Each grant is given as its grantor, whose part the program's role takes as a member: all it lacks at once.
        {"a chain of grants by roles the program's role is not a member of",
         {},
         [](ServerSetUp& shop) {
             shop.chain(ConnStr_Main());
             shop.asTests("REVOKE " + shop.link(1) + ", " + shop.link(2) + " FROM " + shop.program());
         },
         [&](const ServerSetUp& shop) {
             return QStringLiteral("访问权限") + lacking(shop, {"GRANT " + shop.link(1) + " TO " + shop.program(),
                                                                "GRANT " + shop.link(2) + " TO " + shop.program()});
         }},
        {"a grant whose grantor holds the option no more",
         {},
         [](ServerSetUp& shop) {
             shop.chain(ConnStr_Main());
             shop.strandChain();
         },
         [&](const ServerSetUp& shop) {
             const QString c4 = shop.link(4);
             return QStringLiteral("访问权限不能照样设给替换它的新数据库：用户 ") + c4 +
                    QStringLiteral(" 授出的 CONNECT 权限没有了依据：") + c4 +
                    QStringLiteral(
                        " 已经没有转授这项权限的权利（WITH GRANT OPTION）。请管理员执行 GRANT CONNECT ON "
                        "DATABASE ") +
                    Db::nameOf(ConnStr_Main()) + " TO " + c4 +
                    QStringLiteral(" WITH GRANT OPTION 恢复这项权利，或者收回 ") + c4 +
                    QStringLiteral(" 授出的这项权限后再试。");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ServerSetUp shop(c.rights);
        shop.set(ConnStr_Main());
        shop.set(ConnStr_Account());
        if (c.arrange) c.arrange(shop);
        const QString setUp = shop.of(ConnStr_Main()) + shop.of(ConnStr_Account());
        const QString before = content(ConnStr_Main());
        const QStringList yearsBefore = years();
        const QString refusal = QStringLiteral("数据库服务器的管理员为 ") + Db::nameOf(ConnStr_Main()) +
                                QStringLiteral(" 设定的") + c.said(shop);
        const auto unchanged = [&] {
            EXPECT_EQ(content(ConnStr_Main()), before);
            EXPECT_EQ(years(), yearsBefore);
            EXPECT_FALSE(archiveExists(2026));
            EXPECT_EQ(shop.of(ConnStr_Main()) + shop.of(ConnStr_Account()), setUp);
            EXPECT_TRUE(logText().contains("set-up of")) << logText().toStdString();
        };

        loginAsAdmin(QDate(2026, 12, 31));
        command("xtgl_nzjz", {MsgBox::Yes});
        EXPECT_EQ(MsgBox::lastText().toStdString(),
                  (QStringLiteral("年终结转失败，数据没有改变：") + refusal).toStdString());
        unchanged();

        restore(backup);
        EXPECT_EQ(MsgBox::lastText().toStdString(),
                  (QStringLiteral("数据恢复失败，现有数据没有改变：") + refusal).toStdString())
            << MsgBox::lastText().toStdString();
        unchanged();
        FormRegistry::closeAll();
    }
}

// A set-up the program's role may keep, a superuser's, is refused for what the server met meanwhile, said as such: a
// lock on the database that an administrator's open transaction holds past the lock timeout, a role dropped once the
// set-up was read. Nothing changes.
TEST_F(BackupTest, ASetUpRefusedForAnotherCauseSaysTheServersCause)
{
    if (!onServer()) GTEST_SKIP() << "a database server's set-up";
    const QString tests = db()->scalar("SELECT current_user").toString();  // the administrator's, below
    ServerSetUp::Rights superuser;
    superuser.superuser = true;
    ServerSetUp shop(superuser);
    shop.set(ConnStr_Main());
    shop.set(ConnStr_Account());
    const QString name = Db::nameOf(ConnStr_Main()), gone = Settings::value("Database/Prefix").toString() + "_gone";
    ASSERT_TRUE(shop.asTests("CREATE ROLE " + gone + " NOLOGIN; ALTER ROLE " + gone + " IN DATABASE " + name +
                             " SET work_mem = '4MB'"));
    const QString before = content(ConnStr_Main()), setUp = shop.of(ConnStr_Account());
    const QString refused = "年终结转失败，数据没有改变：数据库服务器的管理员为 " + name + " 设定的";
    loginAsAdmin(QDate(2026, 12, 31));

    // An administrator's transaction holds the database's lock, as a comment of its own does, past the lock timeout.
    Settings::setValue("Database/BusyTimeoutMs", 300);
    OtherSession administrator(QStringLiteral("Database=postgres"), "psql");
    ASSERT_TRUE(administrator.run("BEGIN; COMMENT ON DATABASE " + name + " IS '另一个注释'"));
    command("xtgl_nzjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::lastText().toStdString(),
              (refused + "注释不能照样设给替换它的新数据库：数据库 " + name +
               " 正被其他连接锁定（数据库服务器本机上用户 " + tests + " 的 psql），请等它放开后再试。")
                  .toStdString());
    ASSERT_TRUE(administrator.run("ROLLBACK"));

    // It drops a role with a setting in the database while the run waits for that lock, and lets go.
    Settings::setValue("Database/BusyTimeoutMs", 60000);
    ASSERT_TRUE(administrator.run("BEGIN; COMMENT ON DATABASE " + name + " IS '另一个注释'"));
    std::atomic<bool> done = false;
    std::thread dropping([&] {
        ConnectionPtr watch = Connection::open(QStringLiteral("Database=postgres"));
        const QString waiting =
            "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND "
            "query LIKE 'COMMENT ON DATABASE%'";
        while (!done && watch && watch->scalar(waiting).toInt() == 0) QThread::msleep(10);
        EXPECT_TRUE(administrator.run("DROP ROLE " + gone + "; COMMIT"));
    });
    command("xtgl_nzjz", {MsgBox::Yes});
    done = true;
    dropping.join();
    EXPECT_EQ(MsgBox::lastText().toStdString(),
              (refused + "用户 " + gone + " 的参数 work_mem 不能照样设给替换它的新数据库：用户 " + gone +
               " 已不存在，请再试。")
                  .toStdString());

    EXPECT_EQ(content(ConnStr_Main()), before);
    EXPECT_FALSE(archiveExists(2026));
    EXPECT_EQ(shop.of(ConnStr_Account()), setUp);
    shop.asTests("DROP ROLE IF EXISTS " + gone);
}

// A command refused at its start (another command running; on a server, a set-up the program's role may not keep, a
// session on a database it copies whole) leaves every window as it was: the navigation page, its menu item ticked, and
// a report window; one that fails with nothing changed once its windows closed brings them back.
TEST_F(BackupTest, ACommandRefusedAtItsStartLeavesTheWindowsOpen)
{
    const QString backup = backUp(m_folder.path());
    ASSERT_EQ(MsgBox::lastText(), "数据备份完毕！");
    command("xtgl_nzjz", {MsgBox::Yes});
    ASSERT_EQ(MsgBox::lastText(), "年终转结成功！") << MsgBox::texts().join('\n').toStdString();
    loginOn(QDate(2027, 12, 31));  // both the close of 2027 and the reverse close of 2026 start from here
    RegisterForms();
    QPointer<MDIfrmmain> main = FormRegistry::instance<MDIfrmmain>();
    main->show();
    QMdiArea* area = FormRegistry::mdiArea();
    ASSERT_TRUE(FormRegistry::open(Reports::kStockValue));
    const auto windows = [&] {
        QStringList out;
        for (QMdiSubWindow* s : area->subWindowList())
            out << s->objectName() + '/' + (s->widget() ? s->widget()->objectName() : QString());
        return out;
    };
    const QStringList open = windows();
    ASSERT_EQ(open.size(), 2) << open.join(' ').toStdString();
    QAction* page = main->findChild<QAction*>("xtgl_dhjm");
    ASSERT_TRUE(page && page->isChecked());
    const QString data = content(ConnStr_Main());
    const QStringList yearsBefore = years();
    const QString tests = onServer() ? db()->scalar("SELECT current_user").toString() : QString();

    const struct {
        const char* what;
        bool serverOnly;
        std::function<std::shared_ptr<void>()> refusing;
        QString said;
        const char* only = nullptr;  // the one command it refuses
    } refusals[] = {
        {"another command running", false,
         [] {
             const int fd = ::open(QFile::encodeName(AppPaths::dataDir()).constData(), O_RDONLY | O_DIRECTORY);
             EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
             return std::shared_ptr<void>(nullptr, [fd](void*) { ::close(fd); });
         },
         "另一个程序正在进行年终结转、反结转、数据备份或系统恢复，请稍后再试。"},
        // Another workstation's command holds the server's lock of the commands, or held it as it went from the
        // network.
        {"another workstation's command running", true, [] { return Db::holdCommandLock(ConnStr_Account()); },
         QStringLiteral("另一台电脑正在进行年终结转、反结转、数据备份或系统恢复，请稍后再试；") + DbFailure::kVanished +
             "。"},
        {"a set-up the program's role may not keep", true,
         [] {
             auto shop = std::make_shared<ServerSetUp>(ServerSetUp::Rights{false, true});
             shop->set(ConnStr_Main());
             shop->set(ConnStr_Account());
             return std::shared_ptr<void>(shop);
         },
         "不能照样设给替换它的新数据库"},
        // Another workstation reads the closed year: the reverse close copies that year's archive whole.
        {"a session on the archive the reverse close copies", true,
         [] { return std::make_shared<OtherSession>(ConnStr_File("bak2026.mdb"), "jxc"); },
         "数据库 " + Db::nameOf(ConnStr_File("bak2026.mdb")) + " 正被其他连接使用（数据库服务器本机上用户 " + tests +
             " 的 jxc）",
         "xtgl_fjz"},
        // The rollover fails once the archive is made.
        {"a failure once the windows closed", false,
         [] {
             EXPECT_TRUE(failingTrigger(*Connection::open(ConnStr_Main()), "no_close", "BEFORE INSERT", "qckcb", "no"));
             return std::shared_ptr<void>(nullptr, [](void*) {
                 EXPECT_TRUE(dropTrigger(*Connection::open(ConnStr_Main()), "no_close", "qckcb"));
                 Connection::closeIdle();
             });
         },
         "数据库操作失败，原因已记入日志", "xtgl_nzjz"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        if (r.serverOnly && !onServer()) continue;
        const std::shared_ptr<void> refusing = r.refusing();
        for (const auto& [run, refused] :
             {std::pair<const char*, const char*>{"xtgl_nzjz", "年终结转失败，数据没有改变："},
              {"xtgl_fjz", "反结转失败，数据没有改变："},
              {"xtgl_sjhf", "数据恢复失败，现有数据没有改变："}}) {
            SCOPED_TRACE(run);
            if (r.only && QLatin1String(run) != QLatin1String(r.only)) continue;
            if (QLatin1String(run) == "xtgl_sjhf")
                restore(backup);
            else
                command(run, {MsgBox::Yes});
            EXPECT_TRUE(MsgBox::lastText().startsWith(refused) && MsgBox::lastText().contains(r.said))
                << MsgBox::lastText().toStdString();
            ASSERT_TRUE(main);
            EXPECT_TRUE(main->isVisible());
            EXPECT_EQ(windows(), open);
            EXPECT_TRUE(main->navigationPage() && main->navigationPage()->isVisible());
            EXPECT_TRUE(page->isChecked());
            EXPECT_EQ(content(ConnStr_Main()), data);
            EXPECT_EQ(years(), yearsBefore);
            EXPECT_FALSE(archiveExists(2027));
        }
    }
}

// On a server, a session of another program (a psql, another workstation) on a database the close or the restore
// replaces refuses it before anything is made, naming the database, the session's role and where it comes from where
// the server says it, and telling only what applies: to close the other programs, and to quit this program on this
// PC, where its session comes from the same machine, or on the others too, where the server hides its address from
// the program's role; one that connects while a restore runs refuses it at its renames. Nothing changes, and no work
// database stays.
TEST_F(BackupTest, ACommandMeetingAnotherSessionOnTheServerSaysWhoseItIsAndChangesNothing)
{
    if (!onServer()) GTEST_SKIP() << "sessions on a database server";
    const QString backup = backUp(m_folder.path());
    ASSERT_EQ(MsgBox::lastText(), "数据备份完毕！");
    ASSERT_TRUE(db()->exec("UPDATE wldwb SET qkje=7"));
    const QString data = content(ConnStr_Main());
    const QStringList yearsBefore = years();
    const QString prefix = Settings::value("Database/Prefix").toString();
    const QStringList databases = serverDatabasesOf(prefix);
    const QString tests = db()->scalar("SELECT current_user").toString();
    const QString closeOthers = "关闭连接着这个数据库的其他程序", quitHere = "退出这台电脑上另外打开的本系统";
    // Where this program's session may be another workstation's, which may have gone from the network, the server ends
    // it by itself.
    const auto inUse = [](const QString& connStr, const QString& from, const QString& advice) {
        return "数据库 " + Db::nameOf(connStr) + " 正被其他连接使用（" + from + "）：请先" + advice + "，再重试" +
               (advice.contains("其他电脑上的本系统") ? QStringLiteral("；") + DbFailure::kVanished : QString());
    };
    const auto unchanged = [&] {
        EXPECT_EQ(content(ConnStr_Main()), data);
        EXPECT_EQ(years(), yearsBefore);
        EXPECT_FALSE(archiveExists(2026));
        EXPECT_EQ(serverDatabasesOf(prefix), databases);
    };
    const auto refuses = [&](const QString& target, const QString& from, const QString& advice) {
        command("xtgl_nzjz", {MsgBox::Yes});
        EXPECT_EQ(MsgBox::lastText(), "年终结转失败，数据没有改变：" + inUse(target, from, advice) + "。");
        unchanged();
        restore(backup);
        EXPECT_EQ(MsgBox::lastText(), "数据恢复失败，现有数据没有改变：" + inUse(target, from, advice) + "。");
        unchanged();
    };
    for (const QString& target : {ConnStr_Main(), ConnStr_Account()}) {
        SCOPED_TRACE(target.toStdString());
        OtherSession psql(target, "psql");
        ASSERT_TRUE(psql.connected());
        refuses(target, "数据库服务器本机上用户 " + tests + " 的 psql", closeOthers);
    }
    {
        // Sessions the server hides from the program's role: this program's may be on any PC.
        ServerSetUp shop;
        const QString clerks = "用户 " + shop.clerk();
        auto psql = std::make_unique<OtherSession>(ConnStr_Main(), "psql", shop.clerk());
        ASSERT_TRUE(psql->connected());
        refuses(ConnStr_Main(), clerks + " 的 psql", closeOthers);
        {
            OtherSession here(ConnStr_Main(), "jxc");
            refuses(ConnStr_Main(), "数据库服务器本机上用户 " + tests + " 的 jxc、" + clerks + " 的 psql",
                    quitHere + "，并" + closeOthers);
        }
        psql.reset();
        OtherSession hidden(ConnStr_Main(), "jxc", shop.clerk());
        refuses(ConnStr_Main(), clerks + " 的 jxc", "退出这台电脑上另外打开的和其他电脑上的本系统");
    }

    // Another workstation's program that logs in while the backup is read back.
    std::unique_ptr<OtherSession> workstation;
    Admin::FileSteps::setHook([&] {
        QFile journal(AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal)));
        if (!workstation && journal.open(QIODevice::ReadOnly) && journal.readAll().contains("\"moving\""))
            workstation = std::make_unique<OtherSession>(ConnStr_Main(), "jxc");
    });
    restore(backup);
    Admin::FileSteps::setHook({});
    ASSERT_TRUE(workstation && workstation->connected());
    EXPECT_EQ(MsgBox::lastText(), "数据恢复失败：" +
                                      inUse(ConnStr_Main(), "数据库服务器本机上用户 " + tests + " 的 jxc", quitHere) +
                                      "，数据没有改变。");
    unchanged();
}

namespace {
// What stops a run on a server at its renames, just before them: the server lost (back once the run has said so), or
// an administrator holding the comments of the server's databases, which the renames' transaction sets and their
// drops delete, past the lock timeout (let go of once the run has said so).
struct AtTheRenames {
    const char* what;
    bool lost;
};
void PrintTo(const AtTheRenames& a, std::ostream* os)
{
    *os << a.what;
}

class StoppedAtTheRenamesTest : public BackupTest, public ::testing::WithParamInterface<AtTheRenames> {};
}  // namespace

// A close, a reverse close, or a restore (of a server backup, and of a single PC's pair with the archive of the year it
// closed) stopped at its renames says that nothing changed, and so it stays after the next start: the documents saved
// after it are all kept, no work database is left, and the start says nothing of the run.
TEST_P(StoppedAtTheRenamesTest, WhatIsSavedAfterARunThatChangedNothingIsKeptByTheNextStart)
{
    if (!onServer()) GTEST_SKIP() << "the server's renames";
    const AtTheRenames& at = GetParam();
    const QString password = DbKey::newPasswordSetting();
    const QString pcPair = singlePcBackup(password, {}, true);
    ASSERT_TRUE(QFile::copy(singlePcDir() + "/data/bak2026.mdb", QFileInfo(pcPair).dir().filePath("bak2026.mdb")));
    const QString backup = backUp(m_folder.path());
    ASSERT_EQ(MsgBox::lastText(), "数据备份完毕！");
    OtherSession administrator(QStringLiteral("Database=postgres"), "psql");
    ASSERT_TRUE(administrator.run("COMMENT ON DATABASE " + SqlIdent(Db::nameOf(ConnStr_Main())) + " IS '店里的账'"));
    if (!at.lost) Settings::setValue("Database/BusyTimeoutMs", 300);
    const QString prefix = Settings::value("Database/Prefix").toString();
    const QString journal = AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal));

    for (const Replacing& r : replacing(backup, pcPair, password)) {
        SCOPED_TRACE(r.what);
        if (r.closes) {
            ASSERT_NO_FATAL_FAILURE(inTheYearTheCloseOpens());
        }
        const QStringList databases = serverDatabasesOf(prefix);
        const QString before = content(ConnStr_Main());
        atTheRenames([&] {
            if (at.lost)
                serverStops();
            else  // a catalogue every database of the server shares: the test runs alone (SERIAL)
                EXPECT_TRUE(administrator.run("BEGIN; LOCK TABLE pg_shdescription IN SHARE MODE"));
        });
        r.run();
        Admin::FileSteps::setHook({});
        if (at.lost)
            serverStarts();
        else
            EXPECT_TRUE(administrator.run("ROLLBACK"));
        EXPECT_TRUE(MsgBox::lastText().startsWith(r.failed) && MsgBox::lastText().endsWith("，数据没有改变。"))
            << MsgBox::lastText().toStdString();
        if (at.lost) {
            EXPECT_EQ(MsgBox::lastText(), r.failed + DbFailure::kUnreachable + "，数据没有改变。");
        } else {
            // The server's cause, what it locked and whose, not a right the program's role lacks.
            EXPECT_TRUE(MsgBox::lastText().contains("数据库服务器的系统表 pg_shdescription 正被其他连接锁定（") &&
                        MsgBox::lastText().contains(" 的 psql），请等它放开后再试") &&
                        !MsgBox::lastText().contains("无权"))
                << MsgBox::lastText().toStdString();
        }
        EXPECT_EQ(content(ConnStr_Main()), before);

        for (int n = 0; n < 3; ++n) {
            Document saved = receipt({{m_g1, 1, 5}});
            ASSERT_TRUE(save(kPurchaseReceipt, saved, SaveMode::Add).ok());
        }
        const QString saved = content(ConnStr_Main());
        ASSERT_NE(saved, before);
        EXPECT_EQ(started(), QStringList());
        EXPECT_EQ(content(ConnStr_Main()), saved);
        EXPECT_EQ(serverDatabasesOf(prefix), databases);
        EXPECT_FALSE(QFileInfo::exists(journal));
    }
}

INSTANTIATE_TEST_SUITE_P(Server, StoppedAtTheRenamesTest,
                         ::testing::Values(AtTheRenames{"the server lost", true},
                                           AtTheRenames{"a lock timed out", false}),
                         [](const ::testing::TestParamInfo<AtTheRenames>& i) {
                             return std::string(i.param.lost ? "lost" : "locked");
                         });

// A close refused with the server lost at its renames, whose drops could not reach it either, runs again once the
// server is back, before any start: what the refused run left goes first, and only the new run's databases stay.
TEST_F(BackupTest, ARunThatChangedNothingRunsAgainBeforeTheNextStart)
{
    if (!onServer()) GTEST_SKIP() << "the server's renames";
    const QString prefix = Settings::value("Database/Prefix").toString();
    QStringList closed = serverDatabasesOf(prefix) + QStringList{Db::nameOf(ConnStr_File("bak2026.mdb"))};
    closed.sort();
    atTheRenames([] { serverStops(); });
    command("xtgl_nzjz", {MsgBox::Yes});
    Admin::FileSteps::setHook({});
    serverStarts();
    ASSERT_EQ(MsgBox::lastText(), QString("年终结转失败：") + DbFailure::kUnreachable + "，数据没有改变。");
    ASSERT_TRUE(QFileInfo::exists(AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal))));

    command("xtgl_nzjz", {MsgBox::Yes});
    EXPECT_EQ(MsgBox::lastText(), "年终转结成功！") << MsgBox::texts().join('\n').toStdString();
    EXPECT_EQ(serverDatabasesOf(prefix), closed);
    EXPECT_FALSE(QFileInfo::exists(AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal))));
}

// Where the answer to the renames' COMMIT is lost, the close says neither that nothing changed nor that it is done, and
// the login ends. The next start finishes the run where the server made the renames and undoes it where it did not,
// keeping what another workstation saved meanwhile, and leaves no work database.
TEST_F(BackupTest, ARunWhoseRenamesWentUnansweredIsSettledByTheNextStartAsTheServerShows)
{
    if (!onServer()) GTEST_SKIP() << "the server's renames";
    RegisterForms();
    const QString prefix = Settings::value("Database/Prefix").toString();
    const QStringList databases = serverDatabasesOf(prefix);
    QStringList withTheArchive = databases + QStringList{Db::nameOf(ConnStr_File("bak2026.mdb"))};
    withTheArchive.sort();
    const QStringList open = years();
    const struct {
        const char* what;
        DbTest::CommitDrop drop;
        const char* told;
        QStringList years, databases;
    } cases[] = {
        {"not made", DbTest::CommitDrop::BeforeCommit, "现已撤销", open, databases},
        {"made",
         DbTest::CommitDrop::AfterCommit,
         "现已做完",
         {"2026|2026-01-01|2026-12-31|1|bak2026.mdb", "2027|2027-01-01|2199-01-01|0|"},
         withTheArchive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<MDIfrmmain> main = FormRegistry::instance<MDIfrmmain>();
        main->show();
        DbTest::dropNextRenames(c.drop);
        command("xtgl_nzjz", {MsgBox::Yes});
        EXPECT_EQ(MsgBox::lastText(),
                  "“年终结转”的最后一步中与数据库服务器的连接中断，无法确认它是否已经做完。请在连接恢复后重新启动本"
                  "系统：启动时将按服务器上的情况把它做完或撤销。");
        EXPECT_TRUE(!main || !main->isVisible());
        // Another workstation saves into the business database the server holds.
        Document saved = receipt({{m_g1, 1, 5}});
        ASSERT_TRUE(save(kPurchaseReceipt, saved, SaveMode::Add).ok());
        const QString kept = content(ConnStr_Main());
        const QStringList told = started();
        ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
        EXPECT_TRUE(told[0].contains(c.told)) << told[0].toStdString();
        EXPECT_EQ(content(ConnStr_Main()), kept);
        EXPECT_EQ(years(), c.years);
        EXPECT_EQ(serverDatabasesOf(prefix), c.databases);
    }
}

namespace {
// A run whose renames' COMMIT lost its answer: which command, and whether the server had the COMMIT. `earlier`: its
// journal is then of the shape the version before wrote (no identities, no cause); `swept`: another workstation starts
// before this PC does.
struct Unanswered {
    const char* what;
    const char* command;  // as the user knows it
    bool pcPair;          // a restore of a single PC's pair
    bool made;
    bool earlier = false, swept = true;
};
void PrintTo(const Unanswered& u, std::ostream* os)
{
    *os << u.what << (u.made ? ", made" : ", not made") << (u.earlier ? ", an earlier journal" : "")
        << (u.swept ? ", swept" : "");
}

class UnansweredThenAnotherStartTest : public BackupTest, public ::testing::WithParamInterface<Unanswered> {
protected:
    // The goods item a restore brings back under its name, and the years: what tells the runs' two outcomes apart.
    QString state()
    {
        return years().join(',') + '/' + db()->scalar("SELECT spmc FROM spxxb WHERE id = ?", {m_g3}).toString();
    }
};
}  // namespace

// The answer to the renames' COMMIT of a close, a reverse close, or a restore (of a server backup, and of a single PC's
// pair with the archive of the year it closed) is lost, after the server committed, or before it had the COMMIT.
// Another workstation then saves and starts: its start drops every work and aside database of the installation. This
// PC's start then says what the server holds, in words that name the connection lost as the cause, and every save is
// kept: a run made is said done, one not made undone. A journal of the version before (a close's, a restore's) tells
// the two apart by the works and asides alone: swept, it says that it cannot know, and changes nothing; not swept, a
// run made is done and one not made undone.
TEST_P(UnansweredThenAnotherStartTest, ThisPcsStartSaysWhatTheServerHoldsAndKeepsEverySave)
{
    if (!onServer()) GTEST_SKIP() << "the server's renames";
    const Unanswered& u = GetParam();
    const QString command = QString::fromUtf8(u.command);
    const QStringList open = years();
    const QStringList closed{"2026|2026-01-01|2026-12-31|1|bak2026.mdb", "2027|2027-01-01|2199-01-01|0|"};
    std::function<void()> run;
    QStringList madeYears = open;
    if (command == "年终结转") {
        run = [&] { this->command("xtgl_nzjz", {MsgBox::Yes}); };
        madeYears = closed;
    } else if (command == "反结转") {
        this->command("xtgl_nzjz", {MsgBox::Yes});
        ASSERT_EQ(MsgBox::lastText(), "年终转结成功！") << MsgBox::texts().join('\n').toStdString();
        loginOn(QDate(2027, 1, 4));
        run = [&] { this->command("xtgl_fjz", {MsgBox::Yes}); };
    } else if (!u.pcPair) {
        const QString backup = backUp(m_folder.path());
        ASSERT_EQ(MsgBox::lastText(), "数据备份完毕！");
        run = [this, backup] { restore(backup); };
    } else {
        const QString password = DbKey::newPasswordSetting();
        const QString pcPair = singlePcBackup(password, {}, true);
        ASSERT_TRUE(QFile::copy(singlePcDir() + "/data/bak2026.mdb", QFileInfo(pcPair).dir().filePath("bak2026.mdb")));
        run = [this, pcPair, password] { restoreGiving(pcPair, {password}); };
        madeYears = closed;
    }
    // What a restore brings back under its own name is changed after its backup.
    const QString name = db()->scalar("SELECT spmc FROM spxxb WHERE id = ?", {m_g3}).toString();
    ASSERT_TRUE(db()->exec("UPDATE spxxb SET spmc = '改过的垫片' WHERE id = ?", {m_g3}));
    const QString before = state();
    // The close keeps the goods as they are; the reverse close and the restores bring back what they were.
    const QString made = madeYears.join(',') + '/' + (command == "年终结转" ? QString("改过的垫片") : name);
    ASSERT_NE(before, made);
    const QString prefix = Settings::value("Database/Prefix").toString();
    // Another workstation: a data folder of its own, on the same server.
    const QString other = dir() + "/other";
    QDir().mkpath(other + "/data");
    ASSERT_TRUE(QFile::copy(AppPaths::iniPath(), other + "/jxc.ini"));

    DbTest::dropNextRenames(u.made ? DbTest::CommitDrop::AfterCommit : DbTest::CommitDrop::BeforeCommit);
    run();
    ASSERT_EQ(MsgBox::lastText(), "“" + command +
                                      "”的最后一步中与数据库服务器的连接中断，无法确认它是否已经做完。请在连接恢复后"
                                      "重新启动本系统：启动时将按服务器上的情况把它做完或撤销。");
    m_db = mainDb();
    EXPECT_EQ(state(), u.made ? made : before);
    for (int n = 0; n < 3; ++n) {
        Document saved = receipt({{m_g1, 1, 5}});
        ASSERT_TRUE(save(kPurchaseReceipt, saved, SaveMode::Add).ok());
    }
    const QString kept = content(ConnStr_Main());
    m_db.reset();
    Connection::closeIdle();
    if (u.earlier) {
        QFile journal(AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal)));
        ASSERT_TRUE(journal.open(QIODevice::ReadWrite));
        QJsonObject o = QJsonDocument::fromJson(journal.readAll()).object();
        ASSERT_TRUE(o.contains("identities"));
        o.remove("identities");
        o.remove("cause");
        journal.resize(0);
        journal.write(QJsonDocument(o).toJson());
    }
    static const QRegularExpression work("_(archive|closing|reopening|restoring|aside)\\d+$");
    if (u.swept) {
        auto start = startWorker("start-recovery", {other});
        ASSERT_TRUE(start->waitForFinished(120000));
        EXPECT_EQ(start->exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(start->readAllStandardOutput()), QString());
        EXPECT_TRUE(serverDatabasesOf(prefix).filter(work).isEmpty())
            << serverDatabasesOf(prefix).join(' ').toStdString();
    }

    const QStringList told = started();
    const QString lost = u.earlier ? QString() : "（与数据库服务器的连接中断）";
    EXPECT_EQ(told, QStringList{u.earlier && u.swept ? "上次的“" + command +
                                                           "”在最后一步中断了。此后它在数据库服务器上留下的工作副本"
                                                           "已被清除，无法知道它是否做完过：数据是服务器上现在的状态，"
                                                           "本系统没有改动它，请核对数据是否完整。"
                                : u.made ? "上次的“" + command + "”在最后一步中断了" + lost + "，现已做完：数据是“" +
                                               command + "”之后的状态。"
                                         : "上次的“" + command + "”没有做完就中断了" + lost + "，现已撤销：数据保持“" +
                                               command + "”之前的状态。"});
    EXPECT_EQ(content(ConnStr_Main()), kept);
    EXPECT_EQ(state(), u.made ? made : before);
    EXPECT_TRUE(serverDatabasesOf(prefix).filter(work).isEmpty()) << serverDatabasesOf(prefix).join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal))));
}

INSTANTIATE_TEST_SUITE_P(Server, UnansweredThenAnotherStartTest, ::testing::ValuesIn([] {
                             std::vector<Unanswered> all;
                             for (const bool made : {true, false}) {
                                 for (const Unanswered& u : {Unanswered{"close", "年终结转", false, made},
                                                             Unanswered{"reverseClose", "反结转", false, made},
                                                             Unanswered{"serverBackup", "系统恢复", false, made},
                                                             Unanswered{"singlePcPair", "系统恢复", true, made}})
                                     all.push_back(u);
                                 for (const bool swept : {true, false})
                                     for (const Unanswered& u :
                                          {Unanswered{"close", "年终结转", false, made, true, swept},
                                           Unanswered{"serverBackup", "系统恢复", false, made, true, swept}})
                                         all.push_back(u);
                             }
                             return all;
                         }()),
                         [](const ::testing::TestParamInfo<Unanswered>& i) {
                             return std::string(i.param.what) + (i.param.made ? "Made" : "NotMade") +
                                    (i.param.earlier ? "EarlierJournal" : "") +
                                    (i.param.earlier && !i.param.swept ? "NotSwept" : "");
                         });

// Where the server's databases were replaced by another command after a close's renames lost their answer (another
// workstation started, then restored), this PC's start says that it cannot know whether the close was made, leaves
// the databases as they are, and keeps every save.
TEST_F(BackupTest, ARunWhoseDatabasesWereReplacedSinceIsSaidAsSuchAndTouchesNothing)
{
    if (!onServer()) GTEST_SKIP() << "the server's renames";
    const QString prefix = Settings::value("Database/Prefix").toString();
    const QString other = dir() + "/other";
    QDir().mkpath(other + "/data");
    ASSERT_TRUE(QFile::copy(AppPaths::iniPath(), other + "/jxc.ini"));
    DbTest::dropNextRenames(DbTest::CommitDrop::AfterCommit);
    command("xtgl_nzjz", {MsgBox::Yes});
    ASSERT_TRUE(MsgBox::lastText().contains("无法确认它是否已经做完")) << MsgBox::lastText().toStdString();
    m_db.reset();
    Connection::closeIdle();
    auto start = startWorker("start-recovery", {other});
    ASSERT_TRUE(start->waitForFinished(120000));
    ASSERT_EQ(start->exitCode(), 0);
    // The other workstation's command puts a database of its own in the business database's place.
    const QString main = ConnStr_Main(), copy = ConnStr_File("Quillondb_bzb_copy.mdb"),
                  old = ConnStr_File("Quillondb_bzb_old.mdb");
    ASSERT_TRUE(Db::copy(main, copy));
    ASSERT_TRUE(Db::renameTogether({{main, old}, {copy, main}}));
    ASSERT_TRUE(Db::drop(old));
    m_db = mainDb();
    Document saved = receipt({{m_g1, 1, 5}});
    ASSERT_TRUE(save(kPurchaseReceipt, saved, SaveMode::Add).ok());
    const QString kept = content(ConnStr_Main());
    const QStringList yearsKept = years();
    const QStringList databases = serverDatabasesOf(prefix);

    EXPECT_EQ(started(),
              QStringList{"上次的“年终结转”在最后一步中断了（与数据库服务器的连接中断）。此后数据库服务器上的这些"
                          "数据库已被别的操作替换，无法知道它是否做完过：数据是服务器上现在的状态，本系统没有"
                          "改动它，请核对数据是否完整。"});
    EXPECT_EQ(content(ConnStr_Main()), kept);
    EXPECT_EQ(years(), yearsKept);
    EXPECT_EQ(serverDatabasesOf(prefix), databases);
    EXPECT_FALSE(QFileInfo::exists(AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal))));
}

// A close that changed nothing (the connection to the server lost at a commit; a statement of the rollover refused)
// opens again the windows it closed as the clerk left them: a register on the month the clerk chose, listing its
// rows; a report window with the warehouse and the period set, listing the rows it showed; and the window active.
TEST_F(BackupTest, TheWindowsACommandThatChangedNothingClosedComeBackAsTheyWere)
{
    RegisterForms();
    QPointer<MDIfrmmain> main = FormRegistry::instance<MDIfrmmain>();
    main->show();
    QMdiArea* area = FormRegistry::mdiArea();
    Document march =
        document(kPurchaseReceipt, header(m_gys, m_ckA, m_bank, m_jbr, QDate(2026, 3, 5)), {{m_g3, 2, 7}}, 14);
    ASSERT_TRUE(save(kPurchaseReceipt, march, SaveMode::Add).ok());
    const auto choose = [](QComboBox* box, const QString& text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    };
    const auto active = [&] {
        QMdiSubWindow* s = area->activeSubWindow();
        return s && s->widget() ? s->widget()->objectName() : QString();
    };
    struct Stop {
        const char* what;
        bool onTheFiles;
        std::function<void()> arm, disarm;
        QString said;
    };
    const Stop stops[] = {
        {"the connection to the server lost at a commit", false,
         [] { DbTest::dropNextCommit(DbTest::CommitDrop::BeforeCommit); },
         [] { DbTest::dropNextCommit(DbTest::CommitDrop::None); }, DbFailure::cause(Connection::Failure::Lost)},
        {"a statement of the rollover refused", true,
         [this] { ASSERT_TRUE(failingTrigger(*db(), "no_close", "BEFORE INSERT", "qckcb", "refused")); },
         [this] { ASSERT_TRUE(dropTrigger(*db(), "no_close", "qckcb")); }, "数据库操作失败"},
    };
    for (const Stop& stop : stops) {
        if (!stop.onTheFiles && !onServer()) continue;
        SCOPED_TRACE(stop.what);
        // The report window, opened first, then the register, which the clerk makes active again last.
        ASSERT_TRUE(FormRegistry::open(Reports::kMovementSummary));
        auto* report = FormRegistry::instance<frmbbcx_kcbdbb_kcbdhzb>();
        choose(report->cbockmc, "二号库");
        report->dtpqsrq->setDate(QDate(2026, 1, 1));
        report->dtpjzrq->setDate(QDate(2026, 12, 31));
        report->cmdcx->click();
        const QString reported = reportGridText(report->VSFlexGrid1);
        ASSERT_FALSE(reported.isEmpty());
        ASSERT_TRUE(FormRegistry::open(Purchasing::kReceiptRegister));
        DocRegister* reg = Registers::find(Purchasing::kReceiptRegister);
        ASSERT_TRUE(reg);
        const QStringList december = column(reg->VSFlexGrid1, "djh");
        choose(reg->cmbmonth, "三月");
        const QStringList listed = column(reg->VSFlexGrid1, "djh");
        ASSERT_EQ(listed.size(), 1);
        ASSERT_NE(listed, december);
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(report->parentWidget()));
        ASSERT_EQ(active(), Reports::kMovementSummary);
        const QStringList open = FormRegistry::openForms();

        stop.arm();
        command("xtgl_nzjz", {MsgBox::Yes});
        stop.disarm();
        EXPECT_TRUE(MsgBox::lastText().startsWith("年终结转失败，数据没有改变：" + stop.said))
            << MsgBox::lastText().toStdString();
        ASSERT_TRUE(main && main->isVisible());
        QStringList reopened = FormRegistry::openForms(), before = open;
        reopened.sort();
        before.sort();
        EXPECT_EQ(reopened, before);
        EXPECT_EQ(active(), Reports::kMovementSummary);
        reg = Registers::find(Purchasing::kReceiptRegister);
        ASSERT_TRUE(reg);
        EXPECT_TRUE(reg->optmonth->isChecked());
        EXPECT_EQ(reg->cmbmonth->currentText(), "三月");
        EXPECT_EQ(reg->monthTag(), 3);
        EXPECT_EQ(column(reg->VSFlexGrid1, "djh"), listed);
        report = FormRegistry::instance<frmbbcx_kcbdbb_kcbdhzb>();
        EXPECT_EQ(report->cbockmc->currentText(), "二号库");
        EXPECT_EQ(report->dtpqsrq->date(), QDate(2026, 1, 1));
        EXPECT_EQ(report->dtpjzrq->date(), QDate(2026, 12, 31));
        QElapsedTimer waited;
        waited.start();
        while (!report->listed() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(reportGridText(report->VSFlexGrid1), reported);
        FormRegistry::closeChildren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A close, or a restore, that waits for a lock another session holds (a psql's transaction left open) shows the
// program's wait notice meanwhile, naming what is locked and whose session holds it, with no question box up; once
// the lock timeout ends the wait, the notice is gone and the refusal names the lock, nothing changed.
TEST_F(BackupTest, ACommandThatWaitsForALockShowsTheWaitNotice)
{
    if (!onServer()) GTEST_SKIP() << "the server's locks";
    const QString backup = backUp(m_folder.path());
    ASSERT_EQ(MsgBox::lastText(), "数据备份完毕！");
    const QString tests = db()->scalar("SELECT current_user").toString();
    const QString name = Db::nameOf(ConnStr_Main());
    const QString locked = "数据库 " + name + " 正被其他连接锁定（数据库服务器本机上用户 " + tests + " 的 psql）";
    MsgBox::setTestWindows(true);  // the question opens and closes as a window
    const std::unique_ptr<void, void (*)(void*)> windows(&m_folder, [](void*) { MsgBox::setTestWindows(false); });
    for (const Replacing& r : replacing(backup, {}, {})) {
        if (QLatin1String(r.what) != "the close" && QLatin1String(r.what) != "a server backup restored") continue;
        SCOPED_TRACE(r.what);
        const QString before = content(ConnStr_Main());
        // What stands on the screen while the command runs, once the notice is up.
        QStringList notices;
        int boxesWithTheNotice = 0;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            QStringList shown;
            bool box = false;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* n = qobject_cast<WaitNotice*>(w)) shown << n->lblwait->text();
                box = box || qobject_cast<QMessageBox*>(w);
            }
            if (shown.isEmpty()) return;
            notices << shown;
            if (box) ++boxesWithTheNotice;
        });
        look.start(20);
        {
            OtherSession administrator(QStringLiteral("Database=postgres"), "psql");
            ASSERT_TRUE(administrator.run("BEGIN; COMMENT ON DATABASE " + SqlIdent(name) + " IS '管理员的注释'"));
            r.run();
        }
        look.stop();
        // On a loaded machine a statement before the lock may wait past the moment too, shown as a wait for the
        // server's answer: the lock's notice follows.
        ASSERT_FALSE(notices.isEmpty());
        EXPECT_TRUE(std::any_of(notices.cbegin(), notices.cend(),
                                [&](const QString& n) { return n.startsWith(locked + "，正在等它放开"); }))
            << notices.join('\n').toStdString();
        EXPECT_EQ(boxesWithTheNotice, 0);
        for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<WaitNotice*>(w) && w->isVisible());
        EXPECT_EQ(MsgBox::lastText(), (QLatin1String(r.what) == "the close" ? r.unchanged : r.failed) + locked +
                                          "，请等它放开后再试" +
                                          (QLatin1String(r.what) == "the close" ? "。" : "，数据没有改变。"));
        EXPECT_EQ(content(ConnStr_Main()), before);
    }
}

// A backup that meets another session's lock on a table it copies (a psql's LOCK TABLE … IN ACCESS EXCLUSIVE MODE left
// open: on a business table, or on an operators' one once the business database is copied) says the lock as the
// other commands do once the lock timeout has ended its wait, and leaves no backup file, no half of a pair and no
// database of its own on the server.
TEST_F(BackupTest, ABackupThatMeetsAnotherSessionsLockSaysIt)
{
    if (!onServer()) GTEST_SKIP() << "the server's locks";
    const QString tests = db()->scalar("SELECT current_user").toString();
    const QString prefix = Settings::value("Database/Prefix").toString();
    const QStringList databases = serverDatabasesOf(prefix);
    const int timeout = Settings::value("Database/BusyTimeoutMs", 5000).toInt();
    for (const auto& [connStr, table] : {std::pair{ConnStr_Main(), "cgb"}, {ConnStr_Account(), "czyb"}}) {
        SCOPED_TRACE(table);
        OtherSession psql(connStr, "psql");
        ASSERT_TRUE(psql.run(QStringLiteral("BEGIN; LOCK TABLE ") + table + " IN ACCESS EXCLUSIVE MODE"));
        // A backup that waits as long as the lock stands is let go after a minute, to fail here rather than hang.
        std::atomic<bool> done = false;
        std::thread ending([&] {
            QElapsedTimer waited;
            waited.start();
            while (!done && waited.elapsed() < 60000) QThread::msleep(20);
            psql.end();
        });
        QElapsedTimer took;
        took.start();
        backUp(m_folder.path());
        const qint64 ms = took.elapsed();
        done = true;
        ending.join();
        EXPECT_EQ(MsgBox::lastText().toStdString(), ("数据库服务器上的数据 正被其他连接锁定（数据库服务器本机上用户 " +
                                                     tests + " 的 psql），请等它放开后再试")
                                                        .toStdString());
        EXPECT_GE(ms, timeout);
        EXPECT_LT(ms, timeout + 15000);
        EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
        EXPECT_EQ(serverDatabasesOf(prefix), databases);
    }
}

// A close stopped at its renames whose journal can neither say that nothing changed nor go (a folder has taken the
// name its new text is written under) says what the next start does with it: on a server, where the renames did not
// commit, it undoes the close, keeping what was saved meanwhile; on the files, where the journal says the works move,
// it finishes it.
TEST_F(BackupTest, ARunWhoseJournalCanNeitherBeRewrittenNorRemovedSaysWhatTheNextStartDoes)
{
    const QString journal = AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal));
    // On the files, the business database cannot be kept under its second name either: the renames fail there.
    const QString kept =
        AppPaths::dataFile("Quillondb_bzb_aside" + QString::number(QCoreApplication::applicationPid()) + ".mdb");
    const QStringList open = years();
    atTheRenames([&] {
        for (const QString& taken : {journal + ".tmp", kept}) QDir().mkpath(taken + "/held");
        if (onServer()) serverStops();
    });
    command("xtgl_nzjz", {MsgBox::Yes});
    Admin::FileSteps::setHook({});
    if (onServer()) serverStarts();
    for (const QString& taken : {journal + ".tmp", kept}) QDir(taken).removeRecursively();
    EXPECT_TRUE(MsgBox::lastText().startsWith("“年终结转”没有做完：") &&
                MsgBox::lastText().endsWith(onServer() ? "。请重新启动本系统，启动时将把它撤销。"
                                                       : "。请重新启动本系统，启动时将把它做完。"))
        << MsgBox::lastText().toStdString();
    ASSERT_TRUE(QFileInfo::exists(journal));
    m_db = mainDb();
    if (onServer()) {
        Document saved = receipt({{m_g1, 1, 5}});
        ASSERT_TRUE(save(kPurchaseReceipt, saved, SaveMode::Add).ok());
    }
    const QString data = content(ConnStr_Main());

    EXPECT_EQ(started(),
              QStringList{onServer() ? "上次的“年终结转”没有做完就中断了，现已撤销：数据保持“年终结转”之前的状态。"
                                     : "上次的“年终结转”在最后一步中断了，现已做完：数据是“年终结转”之后的状态。"});
    // On the files the business database as it was is the year's archive.
    EXPECT_EQ(content(onServer() ? ConnStr_Main() : ConnStr_File("bak2026.mdb")), data);
    const QStringList closed{"2026|2026-01-01|2026-12-31|1|bak2026.mdb", "2027|2027-01-01|2199-01-01|0|"};
    EXPECT_EQ(years(), onServer() ? open : closed);
    EXPECT_FALSE(QFileInfo::exists(journal));
}

// A close, a reverse close, or a restore (of a server backup, and of a single PC's pair) that the server stops says why
// in words of the server, never of a work database or of the backup's file, and that nothing changed; the main window
// has its windows back (the navigation page, its menu item ticked, and a report window), and the next start says
// nothing and leaves no work database. Stopped by the way to the server lost under a statement (the copy of a
// database, the check of a work, the load or copy of the backup's companion), at the commands' lock or at the renames,
// and by another session holding a database the run copies or renames past the lock timeout.
TEST_F(BackupTest, ACommandTheServerStopsSaysWhyAndLeavesTheWindowsAsTheyWere)
{
    if (!onServer()) GTEST_SKIP() << "the server's way and locks";
    RegisterForms();
    const QString password = DbKey::newPasswordSetting();
    const QString pcPair = singlePcBackup(password);
    const QString backup = backUp(m_folder.path());
    ASSERT_EQ(MsgBox::lastText(), "数据备份完毕！");
    const QString prefix = Settings::value("Database/Prefix").toString();
    const QString journal = AppPaths::dataFile(QString::fromUtf8(lc::kCommandJournal));
    const QString tests = db()->scalar("SELECT current_user").toString();
    const QString lost = DbFailure::cause(Connection::Failure::Lost);
    const auto locked = [&](const QString& connStr) {
        return "数据库 " + Db::nameOf(connStr) + " 正被其他连接锁定（数据库服务器本机上用户 " + tests +
               " 的 psql），请等它放开后再试";
    };

    QPointer<MDIfrmmain> main;
    const auto windows = [&] {
        QStringList out;
        for (QMdiSubWindow* s : FormRegistry::mdiArea()->subWindowList())
            if (s->isVisible()) out << (s->widget() ? s->widget()->objectName() : QString());
        out.sort();
        return out;
    };
    // The statements' words the way is lost at: the archive's copy and the check of its work; the check of a work; the
    // load, or the copy, of the backup's companion.
    const QMap<QString, QList<QByteArray>> under{{"the close", {"TEMPLATE", "spxxb"}},
                                                 {"the reverse close", {"czyb"}},
                                                 {"a server backup restored", {"czyb"}},
                                                 {"a single PC's pair restored", {"czyb"}}};
    // The database another session holds, commenting it in a transaction left open: one the run copies (the close's
    // business database, the reverse close's archive), or that the restore renames.
    struct Held {
        QString connStr;
        bool atTheRenames = false;
    };
    const QMap<QString, Held> held{{"the close", {ConnStr_Main()}},
                                   {"the reverse close", {ConnStr_File("bak2026.mdb")}},
                                   {"a server backup restored", {ConnStr_Main(), true}},
                                   {"a single PC's pair restored", {ConnStr_Main(), true}}};
    for (const Replacing& r : replacing(backup, pcPair, password)) {
        SCOPED_TRACE(r.what);
        if (r.closes) {
            ASSERT_NO_FATAL_FAILURE(inTheYearTheCloseOpens());
        }
        const QStringList databases = serverDatabasesOf(prefix);
        const QString before = content(ConnStr_Main());
        const QStringList yearsBefore = years();
        struct Stop {
            QByteArray cut;  // empty: a lock
            QString said;
        };
        const Held lockedOne = held.value(QLatin1String(r.what));
        // At the commands' lock, the run's start.
        std::vector<Stop> stops{{"pg_advisory_lock", r.unchanged + DbFailure::kUnreachable + "。"}};
        for (const QByteArray& cut : under.value(QLatin1String(r.what)))
            stops.push_back({cut, r.unchanged + lost + "。"});
        stops.push_back({"RENAME TO", r.failed + lost + "，数据没有改变。"});
        stops.push_back({{},
                         lockedOne.atTheRenames ? r.failed + locked(lockedOne.connStr) + "，数据没有改变。"
                                                : r.unchanged + locked(lockedOne.connStr) + "。"});
        for (const Stop& stop : stops) {
            SCOPED_TRACE(stop.cut.isEmpty() ? "locked" : stop.cut.constData());
            if (!main || !main->isVisible()) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the one the close closed
                main = FormRegistry::instance<MDIfrmmain>();
                main->show();
            }
            ASSERT_TRUE(FormRegistry::open(Reports::kStockValue));
            const QStringList open = windows();
            ASSERT_EQ(open, QStringList({"frmbbcx_kcjetj", "frmdhjm"}));
            {
                ServerPath path;
                ASSERT_TRUE(path.listening());
                std::unique_ptr<OtherSession> administrator;
                const QVariant busy = Settings::value("Database/BusyTimeoutMs");
                if (stop.cut.isEmpty()) {
                    Settings::setValue("Database/BusyTimeoutMs", 300);
                    administrator = std::make_unique<OtherSession>(QStringLiteral("Database=postgres"), "psql");
                    ASSERT_TRUE(administrator->run("BEGIN; COMMENT ON DATABASE " +
                                                   SqlIdent(Db::nameOf(lockedOne.connStr)) + " IS '管理员的注释'"));
                } else {
                    path.cutAt(stop.cut);
                }
                r.run();
                EXPECT_EQ(path.isCut(), !stop.cut.isEmpty());
                Settings::setValue("Database/BusyTimeoutMs", busy.isValid() ? busy : QVariant(5000));
            }
            EXPECT_EQ(MsgBox::lastText(), stop.said);
            ASSERT_TRUE(main && main->isVisible());
            EXPECT_EQ(windows(), open);
            EXPECT_TRUE(main->item("xtgl_dhjm")->isChecked());
            EXPECT_EQ(content(ConnStr_Main()), before);
            EXPECT_EQ(years(), yearsBefore);

            EXPECT_EQ(started(), QStringList());
            EXPECT_EQ(serverDatabasesOf(prefix), databases);
            EXPECT_FALSE(QFileInfo::exists(journal));
        }
    }
}
