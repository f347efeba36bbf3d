// A server backup's sealed archive written onto a full disk and read back onto one: the full disk is said as such,
// however much of a write went in, and nothing half-written is left; a changed archive is still said to be damaged.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "admin/sealedfile.h"
#include "support/smalldisk.h"

using namespace Admin;

TEST(SealedFileTest, AFullDiskIsSaidAsSuchWritingAndReadingBack)
{
    const QString full = "磁盘空间已满，请腾出磁盘空间后再试";
    const QByteArray key(64, 'a');
    QTemporaryDir home;
    QByteArray content(2 << 20, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(content.data()), content.size() / 4);
    const QString plain = home.filePath("plain"), sealed = home.filePath("sealed");
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
    f.close();
    QString why;
    ASSERT_TRUE(SealedFile::seal(plain, sealed, key, &why)) << why.toStdString();

    const QString folder = home.filePath("small");
    SmallDisk disk(folder);
    if (!disk.ready()) GTEST_SKIP() << disk.why().toStdString();
    for (const qint64 room : {qint64(0), qint64(64 << 10)}) {
        SCOPED_TRACE(room);
        disk.fill(room);
        why.clear();
        EXPECT_FALSE(SealedFile::seal(plain, folder + "/sealed", key, &why));
        EXPECT_EQ(why, full);
        why.clear();
        EXPECT_FALSE(SealedFile::unseal(sealed, folder + "/plain", key, &why));
        EXPECT_EQ(why, full);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{".filler"});
        disk.empty();
    }
    ASSERT_TRUE(SealedFile::unseal(sealed, folder + "/plain", key, &why)) << why.toStdString();
    QFile back(folder + "/plain");
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_TRUE(back.readAll() == content);

    // A changed byte is damage, not a disk that cannot take it.
    QFile changed(sealed);
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite) && changed.seek(1000) && changed.write("x") == 1);
    changed.close();
    EXPECT_FALSE(SealedFile::unseal(sealed, home.filePath("again"), key, &why));
    EXPECT_EQ(why, "备份文件已损坏");
    EXPECT_FALSE(QFile::exists(home.filePath("again")));
}
