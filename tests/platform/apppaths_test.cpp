#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/apppaths.h"

// The installation's folder (jxc.ini, data) may lie outside the program's build: run.sh names one in JXC_HOME.
TEST(AppPaths, InstallationFolderFromTheEnvironment)
{
    QTemporaryDir home;
    const QString before = AppPaths::appDir();
    qputenv("JXC_HOME", QFile::encodeName(home.path()));
    AppPaths::setAppDir({});
    EXPECT_EQ(AppPaths::appDir(), home.path());
    EXPECT_EQ(AppPaths::dataDir(), home.path() + "/data");
    EXPECT_EQ(AppPaths::iniPath(), home.path() + "/jxc.ini");
    qunsetenv("JXC_HOME");
    EXPECT_EQ(AppPaths::appDir(), QCoreApplication::applicationDirPath());
    AppPaths::setAppDir(before);
}
