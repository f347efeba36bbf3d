#include "support/fixture.h"

#include <QDir>
#include <QFile>

#include "core/context.h"
#include "core/newdb.h"
#include "platform/apppaths.h"
#include "platform/clock.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/shellopen.h"

namespace TestSupport {
namespace {
QTemporaryDir* templateDir()
{
    static QTemporaryDir* dir = [] {
        auto* d = new QTemporaryDir;
        AppPaths::setAppDir(d->path());
        Settings::setValue("Database/Password", "ts1234567");
        DbKey::reset();
        QString err;
        if (!NewDb::EnsureDataFolder(&err)) qFatal("cannot make the template data folder: %s", qPrintable(err));
        return d;
    }();
    return dir;
}
}  // namespace

void makeDataFolder(const QString& appDir)
{
    QTemporaryDir* t = templateDir();
    QDir().mkpath(appDir + "/data");
    QFile::copy(t->path() + "/jxc.ini", appDir + "/jxc.ini");
    const QStringList files = QDir(t->path() + "/data").entryList(QDir::Files);
    for (const QString& f : files) QFile::copy(t->path() + "/data/" + f, appDir + "/data/" + f);
    AppPaths::setAppDir(appDir);
}

void loginAsAdmin(const QDate& businessDate)
{
    lc::DataName = QString::fromUtf8(lc::kMainFile);
    lc::czyid = 1;
    lc::czyUser = QString::fromUtf8(lc::kAdmin);
    lc::czyXm = QStringLiteral("系统管理员");
    lc::czyQx = QString(48, QLatin1Char('1'));
    lc::dlrq = businessDate;
    lc::CountYear = businessDate.year();
    lc::dqndbz = 1;
    lc::qybz = 1;
    lc::jews = 4;
    lc::xsws = 2;
}

void setRight(int position, bool granted)
{
    if (lc::czyQx.size() < position) lc::czyQx = lc::czyQx.leftJustified(position, QLatin1Char('0'));
    lc::czyQx[position - 1] = QLatin1Char(granted ? '1' : '0');
}

void clearSeams()
{
    MsgBox::clearLog();
    Modal::clearLog();
    FileDialog::clearLog();
    ShellOpen::clearLog();
}
}  // namespace TestSupport

void DataFolderTest::SetUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    TestSupport::makeDataFolder(m_dir->path());
    TestSupport::clearSeams();
    lc::reset();
    Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
}

void DataFolderTest::TearDown()
{
    Clock::setFixed(QDateTime());
    TestSupport::clearSeams();
    lc::reset();
}

void DataFolderTest::loginAsAdmin(const QDate& businessDate)
{
    TestSupport::loginAsAdmin(businessDate);
}

ConnectionPtr DataFolderTest::mainDb()
{
    return Connection::open(ConnStr_Main());
}
ConnectionPtr DataFolderTest::accountDb()
{
    return Connection::open(ConnStr_Account());
}
