// Installations that share one database server, each under its prefix: the start's sweep and the commands of one
// keep to its own databases, those of the longest prefix too, whose works take the longest names the server allows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>

#include "admin/adminfixture.h"
#include "admin/backup.h"
#include "admin/restore.h"
#include "core/context.h"
#include "platform/apppaths.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "shell/frmload.h"
#include "shell/instancelock.h"
#include "shell/shell.h"
#include "support/formdriver.h"

using namespace TestSupport;

namespace {
class InstallationsTest : public AdminTest {
protected:
    void SetUp() override
    {
        if (!onServer()) GTEST_SKIP() << "the names of the server's databases";
        AdminTest::SetUp();
    }
    void TearDown() override
    {
        if (onServer()) AdminTest::TearDown();
    }
    // The server's databases of the installation in `folder`, without those of a longer prefix that starts like
    // its own; the business database's content and the operators.
    QString state(const QString& folder, const QString& longer = {})
    {
        const QString was = AppPaths::appDir();
        AppPaths::setAppDir(folder);
        const QString prefix = Settings::value("Database/Prefix").toString() + '_';
        QStringList out;
        ConnectionPtr c = Connection::open("Database=postgres");
        for (const QString& name : rows(*c, "SELECT datname FROM pg_database ORDER BY 1"))
            if (name.startsWith(prefix) && (longer.isEmpty() || !name.startsWith(longer + '_')))
                out << name.mid(prefix.size());
        c.reset();
        out << content(ConnStr_Main()) << operators();
        Connection::closeIdle();
        AppPaths::setAppDir(was);
        return out.join('\n');
    }
    // The program started on `folder`, the year backed up, closed and restored there as the user does it.
    void startCloseAndRestore(const QString& folder, const QString& longer)
    {
        AppPaths::setAppDir(folder);
        m_db.reset();
        MsgBox::clearLog();
        ASSERT_TRUE(Shell::start()) << MsgBox::texts().join('\n').toStdString();
        EXPECT_TRUE(MsgBox::texts().isEmpty()) << MsgBox::texts().join('\n').toStdString();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmload*>(w)) w->close();
        InstanceLock::release();
        const QString open = state(folder, longer);
        EXPECT_TRUE(open.startsWith("account\nquillondb_bzb\ncgb=")) << open.toStdString();

        QDir().mkpath(folder + "/sybak");
        QString pair;
        onDialog<frmxtgl_sjbf>([&](frmxtgl_sjbf* d) {
            d->Dir_bf_Change(folder + "/sybak");
            pair = d->txtpath->text();
            d->cmdqd->click();
        });
        command("xtgl_sjbf");
        EXPECT_EQ(MsgBox::lastText(), "数据备份完毕！") << MsgBox::texts().join('\n').toStdString();
        EXPECT_EQ(state(folder, longer), open);

        command("xtgl_nzjz", {MsgBox::Yes});
        EXPECT_EQ(MsgBox::lastText(), "年终转结成功！") << MsgBox::texts().join('\n').toStdString();
        EXPECT_TRUE(state(folder, longer).startsWith("account\nbak2026\nquillondb_bzb\ncgb="));
        EXPECT_NE(state(folder, longer), open);

        onDialog<frmxtgl_sjhf>([&](frmxtgl_sjhf* d) {
            FileDialog::setNextFileName(pair);
            d->cmdpath->click();
            d->cmdhf->click();
        });
        command("xtgl_sjhf");
        EXPECT_EQ(MsgBox::lastText(), "数据恢复成功,请重启本系统，以使设置生效！")
            << MsgBox::texts().join('\n').toStdString();
        QString restored = open;
        EXPECT_EQ(state(folder, longer), restored.replace("account\n", "account\nbak2026\n"));
        m_db.reset();
    }
};
}  // namespace

// A prefix that starts like another's names (a, a_quillondb_bzb_…) and the longest one there can be: a stopped run's
// work is swept by its own installation's start only, and neither's commands drop, replace or leave anything of
// the other's.
TEST_F(InstallationsTest, NeitherTheSweepNorTheCommandsOfOnePrefixReachAnothers)
{
    const QString a = Settings::value("Database/Prefix").toString();
    const QString b = (a + "_quillondb_bzb_").leftJustified(ServerNames::kLongestPrefix, 'x');
    ASSERT_EQ(b.size(), 32);
    const QString aDir = AppPaths::appDir(), bDir = dir() + "/b";
    m_db.reset();
    Connection::closeIdle();
    const QStringList files{lc::kMainFile, lc::kAccountFile};
    QStringList from;
    for (const QString& f : files) from << ConnStr_File(f);
    QDir().mkpath(bDir + "/data");
    ASSERT_TRUE(QFile::copy(aDir + "/jxc.ini", bDir + "/jxc.ini"));
    AppPaths::setAppDir(bDir);
    Settings::setValue("Database/Prefix", b);
    for (int i = 0; i < files.size(); ++i) ASSERT_TRUE(Db::copy(from[i], ConnStr_File(files[i])));
    ASSERT_TRUE(Connection::open(ConnStr_Account())->exec("UPDATE czyb SET xm='B'"));
    // What a run stopped on each left: a work of the business database.
    for (const QString& folder : {aDir, bDir}) {
        AppPaths::setAppDir(folder);
        Connection::closeIdle();
        ASSERT_TRUE(Db::copy(ConnStr_Account(), ConnStr_File("Quillondb_bzb_closing4321.mdb")));
    }
    Connection::closeIdle();
    const QString bBefore = state(bDir);
    ASSERT_TRUE(bBefore.startsWith("account\nquillondb_bzb\nquillondb_bzb_closing4321\n")) << bBefore.toStdString();

    startCloseAndRestore(aDir, b);
    EXPECT_EQ(state(bDir), bBefore);
    const QString aAfter = state(aDir, b);
    startCloseAndRestore(bDir, {});
    EXPECT_EQ(state(aDir, b), aAfter);
    AppPaths::setAppDir(aDir);
}
