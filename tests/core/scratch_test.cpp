// Scratch rows of programs that ended are cleared; those of a running program, here or on another machine, stay.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <initializer_list>
#include <utility>

#include "core/context.h"
#include "core/scratch.h"
#include "support/fixture.h"

namespace {

// This process's key with parts replaced (0 machine name, 1 machine id, 2 boot, 3 process id, 4 start time).
QString keyWith(std::initializer_list<std::pair<int, QString>> changes)
{
    QStringList parts = lc::sessionKey().split('|');
    for (const auto& [part, value] : changes) parts[part] = value;
    return parts.join('|');
}

qint64 endedProcess()
{
    QProcess p;
    p.start("true", {});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

using ScratchTest = DataFolderTest;

}  // namespace

TEST_F(ScratchTest, RowsOfEndedProgramsOfThisMachineGo)
{
    loginAsAdmin();
    const qint64 ended = endedProcess();
    struct Case {
        const char* what;
        QString key;
        Scratch::Owner owner;
    } cases[] = {
        {"this program", lc::sessionKey(), Scratch::Owner::Running},
        {"ended program", keyWith({{3, QString::number(ended)}}), Scratch::Owner::Ended},
        {"process id given to a later process", keyWith({{4, "1"}}), Scratch::Owner::Ended},
        {"before this machine's last boot", keyWith({{2, "00000000-0000-0000-0000-000000000000"}}),
         Scratch::Owner::Ended},
        {"another machine's, its process id ended here", keyWith({{0, "till-2"}, {3, QString::number(ended)}}),
         Scratch::Owner::OtherMachine},
        {"another machine of the same name", keyWith({{1, "0123456789abcdef0123456789abcdef"}}),
         Scratch::Owner::OtherMachine},
        {"an earlier version's key", "6f1c9e1e-5b7a-4a51-9c1d-3f0a8f1b2c3d", Scratch::Owner::Ended},
    };
    ConnectionPtr db = mainDb();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Scratch::ownerOf(c.key), c.owner);
        ASSERT_TRUE(db->exec("INSERT INTO Temp_fjfy (sessionkey, dyautodjh, fymc, je) VALUES (?, 'CG1', ?, 5)",
                             {c.key, QString::fromUtf8(c.what)}));
        ASSERT_TRUE(db->exec("INSERT INTO temp_mx (sessionkey, spid) VALUES (?, 7)", {c.key}));
    }

    QString err;
    ASSERT_TRUE(Scratch::clearEnded(ConnStr_Main(), &err)) << err.toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int kept = c.owner == Scratch::Owner::Ended ? 0 : 1;
        EXPECT_EQ(db->scalar("SELECT count(*) FROM Temp_fjfy WHERE sessionkey=?", {c.key}).toInt(), kept);
        EXPECT_EQ(db->scalar("SELECT count(*) FROM temp_mx WHERE sessionkey=?", {c.key}).toInt(), kept);
    }
}
