#include "core/newdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include "core/context.h"
#include "core/password.h"
#include "core/schemascripts.h"
#include "platform/apppaths.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace NewDb {
namespace {

// Every box of the rights editor ticked; positions without a box hold "0", as the editor would save them.
const char* kAdminRights = "111111001111110000001111000011111100000011100111";

const char* kindName(Kind k)
{
    switch (k) {
        case Kind::Main:
            return "main";
        case Kind::Account:
            return "account";
        case Kind::Ad:
            return "ad";
    }
    return "";
}

bool runPass(Connection& c, Kind kind, const char* pass, QString* error)
{
    const QString suffix = QStringLiteral("/db/%1.%2.sql").arg(QLatin1String(kindName(kind)), QLatin1String(pass));
    for (int i = 0; i < kSchemaScriptCount; ++i) {
        const QString path = QString::fromUtf8(kSchemaScripts[i].path);
        if (!path.endsWith(suffix)) continue;
        if (!c.exec(QString::fromUtf8(kSchemaScripts[i].text))) {
            if (error) *error = path + ": " + c.lastError();
            return false;
        }
    }
    return true;
}

}  // namespace

bool RunScripts(Connection& c, Kind kind, QString* error)
{
    return runPass(c, kind, "tables", error) && runPass(c, kind, "data", error) && runPass(c, kind, "finish", error);
}

bool CreateFile(const QString& fullPath, Kind kind, const QDate& today, QString* error)
{
    // Made under a name of this program's own, so that two workstations making it at once do not meet.
    const QString tmp = QStringLiteral("%1.%2.new").arg(fullPath).arg(QCoreApplication::applicationPid());
    const QString made = ConnStr_Path(tmp), target = ConnStr_Path(fullPath);
    if (Db::exists(target)) {
        if (error) *error = QStringLiteral("文件已存在");
        return false;
    }
    Db::drop(made);
    {
        ConnectionPtr c = Connection::create(made, error);
        if (!c) return false;
        bool ok = c->begin() && RunScripts(*c, kind, error);
        if (ok && kind == Kind::Account) {
            // The administrator with the empty initial password and every right; the open year.
            ok = c->exec("INSERT INTO czyb (\"user\", password, xm, qx, bz) VALUES (?,?,?,?,?)",
                         {QString::fromUtf8(lc::kAdmin), Mm_Encode(QString()), QStringLiteral("系统管理员"),
                          QString::fromLatin1(kAdminRights), QString()}) &&
                 c->exec("INSERT INTO CountInfo (\"year\", BeginDate, EndDate, bz, BakDataName) VALUES (?,?,?,0,'')",
                         {today.year(), QDate(today.year(), 1, 1), QDate(2199, 1, 1)});
            if (!ok && error) *error = c->lastError();
        }
        if (ok) ok = c->commit();
        if (!ok) {
            c.reset();
            Db::drop(made);
            return false;
        }
    }  // closing the only connection of a file checkpoints it and removes its journal
    QFile::remove(tmp + "-wal");
    QFile::remove(tmp + "-shm");
    // Appears under its real name only when complete, so a failed set-up never leaves half a database.
    if (!Db::rename(made, target, error)) {
        Db::drop(made);
        return Db::exists(target);  // another workstation made it meanwhile
    }
    return true;
}

void EnsurePasswordSetting()
{
    if (!Settings::value("Database/Password").toString().isEmpty()) return;
    // Two lower-case letters and seven digits, drawn for this installation.
    auto* rng = QRandomGenerator::system();
    QString pw;
    for (int i = 0; i < 2; ++i) pw += QChar('a' + rng->bounded(26));
    for (int i = 0; i < 7; ++i) pw += QChar('0' + rng->bounded(10));
    Settings::setValue("Database/Password", pw);
    DbKey::reset();
}

bool EnsureDataFolder(QString* error)
{
    QDir().mkpath(AppPaths::dataDir());
    const QString mainPath = AppPaths::dataFile(QString::fromUtf8(lc::kMainFile));
    const QString accPath = AppPaths::dataFile(QString::fromUtf8(lc::kAccountFile));
    const bool hasMain = Db::exists(ConnStr_Path(mainPath)), hasAcc = Db::exists(ConnStr_Path(accPath));
    if (hasMain != hasAcc) {
        if (error)
            *error = QStringLiteral("数据文件不完整：缺少 ") + Db::nameOf(ConnStr_Path(hasMain ? accPath : mainPath));
        return false;
    }
    // The advertisement databases are each workstation's own files: they come with a new installation, and a
    // workstation that joins the shared databases on a server makes its own. Later only their download
    // replaces them.
    const char* const ads[] = {"Korvan_jxc0.mdb", "Korvan_jxc1.mdb"};
    bool noAds = true;
    for (const char* ad : ads) noAds = noAds && !Db::exists(ConnStr_File(QString::fromUtf8(ad)));
    if (!hasMain || noAds) EnsurePasswordSetting();
    const QDate today = Clock::today();
    if (!hasMain) {
        if (!CreateFile(mainPath, Kind::Main, today, error)) return false;
        if (!CreateFile(accPath, Kind::Account, today, error)) {
            Db::drop(ConnStr_Path(mainPath));
            return false;
        }
    }
    if (!hasMain || noAds) {
        for (const char* ad : ads) {
            const QString p = AppPaths::dataFile(QString::fromUtf8(ad));
            if (!Db::exists(ConnStr_Path(p)) && !CreateFile(p, Kind::Ad, today, error)) return false;
        }
    }
    if (!hasMain) Log::write("new data folder made");
    return true;
}

}  // namespace NewDb
