#include "shellfixture.h"

#include <QCoreApplication>
#include <QFile>

#include "platform/apppaths.h"
#include "platform/formregistry.h"
#include "shell/adhooks.h"
#include "shell/commands.h"
#include "shell/instancelock.h"
#include "shell/mdifrmmain.h"
#include "shell/shell.h"

void ShellTest::SetUp()
{
    DataFolderTest::SetUp();
    AdHooks::clear();
    for (const Commands::Command& c : Commands::all()) {
        const QString form = QString::fromUtf8(c.form);
        if (!form.isEmpty()) FormRegistry::registerFactory(form, [this, form] { ++m_opened[form]; });
    }
    FormRegistry::registerFactory("frmjbxx_spgl", [this] {
        ++m_opened["frmjbxx_spgl"];
        FormRegistry::show<FakeList>();
    });
    Shell::registerForms();
    FakeList::loads = 0;
}

void ShellTest::TearDown()
{
    FormRegistry::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InstanceLock::release();
    AdHooks::clear();
    DataFolderTest::TearDown();
}

QString ShellTest::rights(std::initializer_list<int> positions)
{
    QString qx(48, QLatin1Char('0'));
    for (int p : positions) qx[p - 1] = QLatin1Char('1');
    return qx;
}

void ShellTest::addOperator(const QString& user, const QString& storedPassword, const QString& qx)
{
    ASSERT_TRUE(accountDb()->exec("INSERT INTO czyb (\"user\", password, xm, qx) VALUES (?,?,?,?)",
                                  {user, storedPassword, user + "名", qx}));
}

void ShellTest::setCountInfo(const QList<QVariantList>& rows)
{
    ConnectionPtr c = accountDb();
    ASSERT_TRUE(c->exec("DELETE FROM CountInfo"));
    for (const QVariantList& r : rows)
        ASSERT_TRUE(
            c->exec("INSERT INTO CountInfo (\"year\", BeginDate, EndDate, bz, BakDataName) VALUES (?,?,?,?,?)", r));
}

void ShellTest::copyMainTo(const QString& fileName)
{
    QString err;
    ASSERT_TRUE(Db::copy(ConnStr_File(QString::fromUtf8(lc::kMainFile)), ConnStr_File(fileName), &err))
        << err.toStdString();
}

MDIfrmmain* ShellTest::openMain()
{
    auto* w = FormRegistry::instance<MDIfrmmain>();
    w->show();
    return w;
}
