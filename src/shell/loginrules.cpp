#include "shell/loginrules.h"

#include "core/context.h"
#include "core/db.h"

namespace LoginRules {
namespace {
QDate dateOf(const QVariant& v)
{
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

DbChoice mainFile(int year, bool setsYear)
{
    DbChoice c;
    c.accepted = true;
    c.dataName = QString::fromUtf8(lc::kMainFile);
    c.setsYear = setsYear;
    c.countYear = year;
    c.dqndbz = 1;
    return c;
}

DbChoice archive(const QString& name, int year)
{
    DbChoice c;
    c.accepted = true;
    c.dataName = name;
    c.setsYear = true;
    c.countYear = year;
    c.dqndbz = 0;
    return c;
}
}  // namespace

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
           !name.contains(':');
}

DbChoice chooseDatabase(const QDate& d)
{
    const QString acc = ConnStr_Account();
    // Years that could not be read are no years: the login is refused with the failure's words, never taken into
    // the open year's database for a date of a closed one.
    const auto failed = [] {
        DbChoice c;
        c.failure = ExecSQL_Report(QStringLiteral("login years"), QStringLiteral("无法读取年度信息，请稍后重试！"));
        return c;
    };
    RecordsetPtr rs = ExecSQLOn(acc, "SELECT min(date(BeginDate)) AS minDate FROM CountInfo");
    if (!rs) return failed();
    const QDate minDate = !rs->eof() ? dateOf(rs->value(0)) : QDate();
    if (!minDate.isValid()) return mainFile(0, false);
    if (d < minDate || d >= QDate(2199, 1, 1)) return DbChoice{};

    const QString iso = d.toString(Qt::ISODate);
    rs = ExecSQLOn(acc,
                   "SELECT \"year\", bz, BakDataName FROM CountInfo WHERE date(BeginDate)<=? AND date(EndDate)>=? "
                   "ORDER BY id LIMIT 1",
                   {iso, iso});
    if (!rs) return failed();
    if (!rs->eof()) {
        const int year = int(rs->integer("year"));
        if (!rs->isNull("bz") && rs->integer("bz") == 0) return mainFile(year, true);
        return archive(rs->str("BakDataName").trimmed(), year);
    }

    rs = ExecSQLOn(acc, "SELECT \"year\", EndDate FROM CountInfo ORDER BY id DESC LIMIT 1");
    if (!rs) return failed();
    if (rs->eof()) return mainFile(0, false);
    const QDate lastEnd = dateOf(rs->value("EndDate"));
    if (lastEnd.isValid() && d > lastEnd) return mainFile(int(rs->integer("year")), true);
    return archive(QStringLiteral("bak%1.mdb").arg(d.year(), 4, 10, QLatin1Char('0')), d.year());
}

}  // namespace LoginRules
