// Backup and restore through their dialogs, on real database files (or the server's databases).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "admin/adminfixture.h"
#include "admin/backup.h"
#include "admin/restore.h"
#include "core/context.h"
#include "platform/apppaths.h"
#include "platform/clock.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "support/formdriver.h"

using namespace TestSupport;

namespace {
class BackupTest : public AdminTest {
protected:
    // The default folder lies in the home folder: one of the test's own.
    void SetUp() override
    {
        m_home = qgetenv("HOME");
        qputenv("HOME", m_homeDir.path().toUtf8());
        AdminTest::SetUp();
    }
    void TearDown() override
    {
        AdminTest::TearDown();
        qputenv("HOME", m_home);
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
            d->cmdhf->click();
        });
        command("xtgl_sjhf");
    }
    QString operators() { return rows(*accountDb(), "SELECT \"user\", password, qx FROM czyb ORDER BY id").join(';'); }
    QTemporaryDir m_folder, m_homeDir;
    QByteArray m_home;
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
    EXPECT_EQ(shown, m_homeDir.path() + "/sybak/Quillondb20080305090407.BAK");
    EXPECT_TRUE(QDir(m_homeDir.path() + "/sybak").exists());

    const QString before = content(ConnStr_Main());
    const QString ops = operators();
    const QStringList yearsBefore = years();
    const QString path = backUp(m_folder.path());
    EXPECT_EQ(path, m_folder.path() + "/Quillondb20080305090407.BAK");
    ASSERT_EQ(MsgBox::lastText(), "数据备份完毕！") << MsgBox::texts().join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(path + "L"));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary file left

    // A second backup to the same name asks; No keeps the pair.
    const qint64 size = QFileInfo(path).size();
    backUp(m_folder.path(), {MsgBox::No});
    Clock::setFixed(QDateTime());
    EXPECT_EQ(MsgBox::texts(), QStringList{"此文件夹下已经有此文件，是否覆盖？"});

    // Everything changes after the backup; the restore brings back both databases.
    ASSERT_TRUE(db()->exec("DELETE FROM cgb_mx") && db()->exec("UPDATE wldwb SET qkje=99"));
    ASSERT_TRUE(accountDb()->exec("UPDATE czyb SET qx='0'") && accountDb()->exec("DELETE FROM CountInfo"));
    restore(path);
    ASSERT_EQ(MsgBox::lastText(), "数据恢复成功,请重启本系统，以使设置生效！") << MsgBox::texts().join('\n').toStdString();
    EXPECT_EQ(content(ConnStr_Main()), before);
    EXPECT_EQ(operators(), ops);
    EXPECT_EQ(years(), yearsBefore);
    EXPECT_EQ(QFileInfo(path).size(), size);
    EXPECT_EQ(FileDialog::requests().last().start, m_homeDir.path() + "/sybak");
}

// Each refusal leaves the live pair untouched.
TEST_F(BackupTest, RestoreRefusesWhatIsNotACompleteReadablePair)
{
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
    QByteArray damaged = mainBytes;
    for (qsizetype i = damaged.size() / 2; i < damaged.size() / 2 + 4096 && i < damaged.size(); ++i) damaged[i] = 'x';
    // A database of this system's shape under another key (the embedded files only; the server has none).
    const QString otherKey = m_folder.filePath("otherkey.BAK");
    if (!onServer()) {
        const QString password = Settings::value(DbKey::kSetting).toString();
        Settings::setValue(DbKey::kSetting, "another9");
        DbKey::reset();
        ConnectionPtr c = Connection::create(ConnStr_Path(otherKey));
        EXPECT_TRUE(c && c->exec("CREATE TABLE xtglb (id INTEGER)"));
        c.reset();
        Settings::setValue(DbKey::kSetting, password);
        DbKey::reset();
        QFile(main + "L").copy(otherKey + "L");
    }
    const QString noCompanion = m_folder.filePath("single.BAK");
    QFile(main).copy(noCompanion);

    struct Case {
        const char* what;
        QString path;
        QString message;  // the refusal's start
    };
    const Case cases[] = {
        {"no file chosen", QString(), "请选择备份文件！"},
        {"missing file", m_folder.filePath("none.BAK"), "数据文件不存在！"},
        {"missing companion", noCompanion, "数据文件不全！"},
        {"not a database", pairFrom("text.BAK", "just some text", companionBytes), "数据恢复失败"},
        {"companions swapped", pairFrom("swapped.BAK", companionBytes, mainBytes), "数据恢复失败"},
        {"damaged", pairFrom("damaged.BAK", damaged, companionBytes), "数据恢复失败"},
        {"another key", otherKey, "数据恢复失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (onServer() && c.path == otherKey) continue;
        restore(c.path);
        EXPECT_TRUE(MsgBox::lastText().startsWith(c.message)) << MsgBox::lastText().toStdString();
        EXPECT_EQ(content(ConnStr_Main()), live);
        EXPECT_EQ(operators(), ops);
    }
}
