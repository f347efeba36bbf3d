#include "admin/adminfixture.h"

#include <QDir>
#include <QFileInfo>

#include "admin/backup.h"
#include "admin/yearclose.h"
#include "core/context.h"
#include "core/newdb.h"
#include "platform/apppaths.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "shell/adhooks.h"
#include "shell/commands.h"
#include "shell/loginrules.h"
#include "support/formdriver.h"

using namespace TestSupport;

void AdminTest::SetUp()
{
    PostingTest::SetUp();
    Admin::registerCloseForms();
    loginAsAdmin(QDate(2026, 12, 31));
    books();
}

void AdminTest::books()
{
    ConnectionPtr acc = accountDb();
    ASSERT_TRUE(acc->exec("DELETE FROM CountInfo"));
    ASSERT_TRUE(acc->exec("INSERT INTO CountInfo (\"year\", BeginDate, EndDate, bz, BakDataName) "
                          "VALUES (2026, '2026-01-01', '2199-01-01', 0, '')"));
    insert("UPDATE xtglb SET qybz=1");  // the system in use, as the login says
    m_customer = insert("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (2, 'KH0001', '东方商场')");
    m_g1 = goods("螺丝");
    m_g2 = goods("螺母");
    m_g3 = goods("垫片");
    // g1: 10 received at 5, 4 delivered; g2: 3 received into B then delivered; the supplier and the customer owe.
    Document in = receipt({{m_g1, 10, 5}}, 20);
    ASSERT_TRUE(save(kPurchaseReceipt, in, SaveMode::Add).ok());
    Document inB = document(kPurchaseReceipt, header(m_gys, m_ckB, m_bank, m_jbr, lc::dlrq), {{m_g2, 3, 2}}, 6);
    ASSERT_TRUE(save(kPurchaseReceipt, inB, SaveMode::Add).ok());
    Document out = document(kSalesDelivery, header(m_customer, m_ckA, m_bank, m_jbr, lc::dlrq), {{m_g1, 4, 9}}, 6);
    ASSERT_TRUE(save(kSalesDelivery, out, SaveMode::Add).ok());
    Document outB = document(kSalesDelivery, header(m_customer, m_ckB, m_bank, m_jbr, lc::dlrq), {{m_g2, 3, 4}}, 12);
    ASSERT_TRUE(save(kSalesDelivery, outB, SaveMode::Add).ok());
    order(m_gys, {{m_g1, 2, 5}});
    // Borrowed in 10 and given back 4 (g1); lent out 2 more on an opening row of 3 lent (g2); g3 borrowed 2, back 2.
    insert("INSERT INTO qcjhb (spid, sl, lx) VALUES (?, 3, 1)", {m_g2});
    const qint64 b = insert("INSERT INTO jrjcb (djh, autodjh, djlx, ywrq) VALUES ('JR-1', 'JR-1', 1, '2026-05-01')");
    const qint64 g = insert("INSERT INTO jrjcb (djh, autodjh, djlx, ywrq) VALUES ('JR-2', 'JR-2', 3, '2026-06-01')");
    const qint64 l = insert("INSERT INTO jrjcb (djh, autodjh, djlx, ywrq) VALUES ('JC-1', 'JC-1', 2, '2026-07-01')");
    for (const QVariantList& line : QList<QVariantList>{{b, m_g1, 10}, {g, m_g1, 4}, {l, m_g2, 2}, {b, m_g3, 2}, {g, m_g3, 2}})
        insert("INSERT INTO jrjcb_mx (jrjcbid, spid, sl) VALUES (?,?,?)", line);
}

QString AdminTest::singlePcBackup(const QString& password, const std::function<void(Connection&)>& more,
                                  bool closesTheYear)
{
    const QString here = AppPaths::appDir();
    m_db.reset();
    Connection::closeIdle();
    AppPaths::setAppDir(singlePcDir());
    Settings::setValue(DbKey::kSetting, password);
    DbKey::reset();
    QString why;
    EXPECT_TRUE(NewDb::EnsureDataFolder(&why)) << why.toStdString();
    m_db = mainDb();
    baseData();
    books();
    if (more) more(*m_db);
    if (closesTheYear) {
        loginOn(QDate(2026, 12, 31));
        command("xtgl_nzjz", {MsgBox::Yes});
        EXPECT_EQ(MsgBox::lastText(), "年终转结成功！") << MsgBox::texts().join('\n').toStdString();
        EXPECT_TRUE(archiveExists(2026));
    }
    m_db.reset();
    const QString pair = singlePcDir() + "/sybak/Quillondb20261231120000.BAK";
    QDir().mkpath(QFileInfo(pair).absolutePath());
    EXPECT_TRUE(Admin::backupTo(pair, &why)) << why.toStdString();
    Connection::closeIdle();
    AppPaths::setAppDir(here);
    DbKey::reset();
    m_db = mainDb();
    return pair;
}

void AdminTest::TearDown()
{
    FormRegistry::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AdHooks::clear();  // set when a test registered every form
    PostingTest::TearDown();
}

void AdminTest::command(const char* item, std::initializer_list<int> answers)
{
    m_db.reset();
    Connection::closeIdle();
    MsgBox::clearLog();
    for (int a : answers) MsgBox::pushAnswer(MsgBox::Answer(a));
    Commands::runCommand(QString::fromLatin1(item));
    m_db = mainDb();
}

ConnectionPtr AdminTest::db()
{
    return m_db;
}

QString AdminTest::content(const QString& connStr)
{
    ConnectionPtr c = Connection::open(connStr);
    if (!c) return QStringLiteral("cannot open");
    QStringList out;
    for (const char* t : {"cgb", "cgb_mx", "xsb", "xsb_mx", "dhb", "dhb_mx", "fkb", "skb", "qtszb", "jrjcb",
                          "jrjcb_mx", "qckb", "qckcb", "qcjhb", "ckglb_mx"})
        out << QString::fromLatin1(t) + '=' + c->scalar("SELECT count(*) FROM " + QString::fromLatin1(t)).toString();
    out << "qybz=" + c->scalar("SELECT qybz FROM xtglb").toString();
    out << TestSupport::balances(*c);
    return out.join('\n');
}

QStringList AdminTest::years()
{
    QStringList out;
    RecordsetPtr rs = accountDb()->query("SELECT \"year\", BeginDate, EndDate, bz, BakDataName FROM CountInfo ORDER BY id");
    for (; rs && !rs->eof(); rs->moveNext())
        out << QStringList{rs->str(0), rs->str(1).left(10), rs->str(2).left(10), rs->str(3), rs->str(4)}.join('|');
    return out;
}

bool AdminTest::archiveExists(int year)
{
    return Db::exists(ConnStr_File(QStringLiteral("bak%1.mdb").arg(year)));
}

QString AdminTest::archiveKeptText(int count, const QStringList& numbers)
{
    return QString(
               "年终结转没有进行，数据没有改变：2026年已结转的数据（bak2026.mdb）中有 %1 张单据（%2%3）是当前数据中没有"
               "的，结转会覆盖这唯一的一份。请先恢复含有这些单据的备份，再进行年终结转。")
        .arg(count)
        .arg(numbers.join("、"), count > numbers.size() ? "等" : "");
}

QString AdminTest::operators()
{
    return rows(*accountDb(), "SELECT \"user\", password, qx FROM czyb ORDER BY id").join(';');
}

void loginOn(const QDate& date)
{
    const LoginRules::DbChoice c = LoginRules::chooseDatabase(date);
    ASSERT_TRUE(c.accepted);
    loginAsAdmin(date);
    lc::DataName = c.dataName;
    lc::CountYear = c.countYear;
    lc::dqndbz = c.dqndbz;
    lc::qybz = Connection::open(ConnStr_Main())->scalar("SELECT qybz FROM xtglb").toInt();
}
