// The login form: operators, passwords in both stored forms, the choice of the working database by date.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "core/db.h"
#include "core/newdb.h"
#include "core/numbering.h"
#include "core/password.h"
#include "platform/apppaths.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "shell/frmload.h"
#include "shell/loginrules.h"
#include "shell/mdifrmmain.h"
#include "shellfixture.h"
#include "support/datekeys.h"
#include "support/heldkeys.h"
#include "support/oldershape.h"
#include "support/screen.h"
#include "support/smalldisk.h"
#include "support/worker.h"
#include "support/workstation.h"

namespace {
MDIfrmmain* mainWindow()
{
    return static_cast<MDIfrmmain*>(FormRegistry::find(typeid(MDIfrmmain)));
}

// Logs in on a fresh login form; true when the main window opened.
bool login(const QString& user, const QString& password, const QDate& date = QDate(2026, 12, 16))
{
    auto* f = new frmload;
    f->show();
    const int i = f->cboyhm->findText(user);
    if (i >= 0) f->cboyhm->setCurrentIndex(i);
    f->txtmm->setText(password);
    f->dtpdlrq->setDate(date);
    f->cmdqd->click();
    const bool ok = mainWindow() != nullptr;
    if (!ok) delete f;
    return ok;
}

// Another workstation logging in on the data folder args[0] through its login form; its upgrade of the lines, once it
// holds the database, says "held" and waits for a line on its input. Prints "main" once its main window is open.
int loginHeldInUpgrade(const QStringList& args)
{
    AppPaths::setAppDir(args.value(0));
    NewDbTest::setUpgradeHeld([] {
        std::printf("held\n");
        std::fflush(stdout);
        std::getchar();
    });
    const bool in = login("system", "");
    std::printf("%s\n", in ? "main" : qPrintable("refused: " + MsgBox::lastText()));
    std::fflush(stdout);
    return in ? 0 : 1;
}
const bool kHeldLogin = TestSupport::registerWorker("loginHeldInUpgrade", loginHeldInUpgrade);

// Lines of every kind of document, as an older version wrote them.
void addDocuments(Connection& c)
{
    const qint64 sp = c.scalar("SELECT MIN(id) FROM spxxb").toLongLong();
    const qint64 ck = c.scalar("SELECT MIN(id) FROM ckglb").toLongLong();
    for (const char* head : {"cgb", "xsb", "bsbyb", "jrjcb", "qtcrkb"}) {
        const QString h = QString::fromLatin1(head);
        const qint64 n = c.scalar("SELECT COUNT(*) FROM " + h).toLongLong();
        ASSERT_TRUE(c.exec("INSERT INTO " + h + " (djh, ywrq, ckid) VALUES (?, '2026-12-10', ?)",
                           {h + "-" + QString::number(n + 1), ck}));
        const qint64 id = c.scalar("SELECT MAX(id) FROM " + h).toLongLong();
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(c.exec("INSERT INTO " + h + "_mx (" + h + "id, spid, sl) VALUES (?, ?, ?)", {id, sp, i}));
    }
}

// The lines as they stand: count and quantities per table.
QString lineFigures(Connection& c)
{
    QString out;
    for (const TestSupport::LineTable& t : TestSupport::kLineTables)
        out += QString::fromLatin1(t.lines) + ' ' +
               c.scalar(QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(SUM(sl), 0) FROM ") + t.lines).toString() +
               '\n';
    return out;
}
}  // namespace

using LoginTest = ShellTest;

namespace {
const QString kBringingNotice = QStringLiteral("正在把数据库升级到本版本，只需一次，请稍候…");
const QString kWaitingNotice = QStringLiteral("数据库正被另一台电脑使用，正在等待…");

// The log's lines of failed statements and lost transactions, and of waits for a lock that ran out or were cut short.
qsizetype failuresLogged()
{
    qsizetype n = 0;
    for (const QString& line : TestSupport::logText().split('\n'))
        for (const char* s :
             {"sql failed", "rolled back by the engine", "lock timeout", "database is locked", "canceling"})
            if (line.contains(QLatin1String(s))) {
                ++n;
                break;
            }
    return n;
}
}  // namespace

TEST_F(LoginTest, ListsOperatorsInTableOrderAndProposesToday)
{
    addOperator("zhang", Mm_Encode("1"), rights({}));
    frmload f;
    ASSERT_EQ(f.cboyhm->count(), 2);
    EXPECT_EQ(f.cboyhm->itemText(0), "system");
    EXPECT_EQ(f.cboyhm->currentIndex(), 0);
    EXPECT_EQ(f.cboyhm->itemText(1), "zhang");
    EXPECT_FALSE(f.cboyhm->isEditable());
    EXPECT_EQ(f.dtpdlrq->date(), QDate(2026, 12, 16));
    EXPECT_EQ(f.txtmm->echoMode(), QLineEdit::Password);
}

TEST_F(LoginTest, PasswordsHashedAndLegacy)
{
    const QString legacy = Mm_Xor(QStringLiteral("wang") + "abc", Password::xorKey1(), Password::xorKey2());
    addOperator("wang", legacy, rights({5}));
    addOperator("li", Mm_Encode("pw1"), rights({1}));
    struct Case {
        const char* user;
        const char* password;
        bool ok;
    } cases[] = {
        {"system", "", true},   {"system", "x", false}, {"wang", "abc", true}, {"wang", "  abc ", true},
        {"wang", "abd", false}, {"li", "pw1", true},    {"li", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        MsgBox::clearLog();
        lc::reset();
        EXPECT_EQ(login(c.user, c.password), c.ok);
        if (c.ok) {
            EXPECT_EQ(lc::czyUser, c.user);
            EXPECT_TRUE(MsgBox::texts().isEmpty()) << MsgBox::texts().join("/").toStdString();
        } else {
            EXPECT_EQ(MsgBox::texts(), QStringList{"登录信息输入错误，请重新输入！"});
            EXPECT_TRUE(lc::czyUser.isEmpty());
        }
        FormRegistry::closeAll();
    }
}

TEST_F(LoginTest, WrongPasswordKeepsFormWithFocusInPassword)
{
    frmload f;
    f.show();
    f.txtmm->setText("nope");
    f.cmdqd->setFocus();
    f.cmdqd->click();
    f.cmdqd->click();
    EXPECT_EQ(MsgBox::texts().size(), 2);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.focusWidget(), f.txtmm);
    EXPECT_EQ(f.txtmm->text(), "nope");
}

// A wrong password refused in a real box answered with Enter held a moment, its repeats flagged or not: the box closes
// and nothing more, the keyboard back in 密码; Enter pressed there again after it was let go is a login again.
TEST_F(LoginTest, EnterOnTheRefusalClosesItAndNothingMore)
{
    addOperator("zhang", Mm_Encode("1"), rights({}));
    for (const auto how : {TestSupport::Repeats::Flagged, TestSupport::Repeats::Unflagged}) {
        SCOPED_TRACE(how == TestSupport::Repeats::Flagged ? "flagged" : "unflagged");
        frmload f;
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.cboyhm->setCurrentIndex(0);  // system, with zhang's password
        f.txtmm->setFocus();
        QTest::keyClicks(f.txtmm, "1");
        TestSupport::EnterAnswers answers;
        TestSupport::press(f.txtmm, Qt::Key_Return);
        EXPECT_EQ(answers.boxes(), 1);
        TestSupport::holdAndRelease(f.txtmm, Qt::Key_Return, 4, how);
        EXPECT_EQ(answers.boxes(), 1);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f, 1000));
        EXPECT_EQ(QApplication::focusWidget(), f.txtmm);
        EXPECT_EQ(mainWindow(), nullptr);

        TestSupport::press(f.txtmm, Qt::Key_Return);
        EXPECT_EQ(answers.boxes(), 2);
        TestSupport::holdAndRelease(f.txtmm, Qt::Key_Return, 0);
    }
}

// "!" typed in 密码 with Shift let go first, its release named "1", and refused: held in 密码 afterwards, "!" comes
// with all its repeats. Only a key held as the box closed is the box's.
TEST_F(LoginTest, AKeyLetGoUnderAnotherNameKeepsItsRepeatsAfterTheRefusal)
{
    frmload f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.txtmm->setFocus();
    TestSupport::EnterAnswers answers;
    for (int box = 1; box <= 2; ++box) {
        TestSupport::typeExclam(f.txtmm, 0, box == 2);
        QTest::keyPress(f.txtmm, Qt::Key_Return);
        TestSupport::holdAndRelease(f.txtmm, Qt::Key_Return, 0);
        ASSERT_EQ(answers.boxes(), box);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 1000));
        ASSERT_EQ(QApplication::focusWidget(), f.txtmm);
    }
    TestSupport::typeExclam(f.txtmm, 3, false);
    EXPECT_TRUE(f.txtmm->text().endsWith("!!!!")) << f.txtmm->text().toStdString();
    EXPECT_EQ(mainWindow(), nullptr);
}

TEST_F(LoginTest, FillsContextAndOpensMainWindow)
{
    addOperator("zhao", Mm_Encode("k"), " " + rights({21, 48}) + " ");
    ASSERT_TRUE(mainDb()->exec("UPDATE xtglb SET qybz=1, jews=2, xsws=3"));
    auto* f = new frmload;
    QPointer<frmload> guard(f);
    f->show();
    f->cboyhm->setCurrentIndex(1);
    f->txtmm->setText("k");
    f->dtpdlrq->setDate(QDate(2026, 3, 5));
    QTest::keyClick(f->txtmm, Qt::Key_Return);  // Enter in the password box logs in
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(lc::czyUser, "zhao");
    EXPECT_EQ(lc::czyXm, "zhao名");
    EXPECT_EQ(lc::czyQx, rights({21, 48}));
    EXPECT_EQ(lc::dlrq, QDate(2026, 3, 5));
    EXPECT_EQ(lc::DataName, lc::kMainFile);
    EXPECT_EQ(lc::dqndbz, 1);
    EXPECT_EQ(lc::qybz, 1);
    EXPECT_EQ(lc::jews, 2);
    EXPECT_EQ(lc::xsws, 3);
    EXPECT_GT(lc::czyid, 1);
}

// Enter in the date moves to 确 定 without logging in; Enter there logs in, as Space and a click do.
TEST_F(LoginTest, EnterInDateMovesToOkAndEnterThereLogsIn)
{
    auto* f = new frmload;
    f->show();
    QTest::keyClick(f->dtpdlrq, Qt::Key_Return);
    EXPECT_EQ(f->focusWidget(), f->cmdqd);
    EXPECT_EQ(mainWindow(), nullptr);
    QTest::keyClick(f->cmdqd, Qt::Key_Return);
    ASSERT_TRUE(mainWindow());
    EXPECT_EQ(lc::czyUser, "system");
}

// A date typed whole over the box's text is the business date; an archive opened by it shows in the main window.
TEST_F(LoginTest, TypedDateHoldsAndAnOpenArchiveSaysSo)
{
    setCountInfo({{2026, QDate(2026, 1, 1), QDate(2026, 12, 31), 1, "bak2026.mdb"},
                  {2027, QDate(2027, 1, 1), QDate(2199, 1, 1), 0, ""}});
    copyMainTo("bak2026.mdb");
    const struct {
        const char* typed;
        QDate date;
        const char* dataName;
        const char* title;
        const char* status;
    } cases[] = {
        {"2027-01-02", QDate(2027, 1, 2), "Quillondb_bzb.mdb", "Korvan进销存管理－标准版", "业务日期：2027年1月2日"},
        {"20270315", QDate(2027, 3, 15), "Quillondb_bzb.mdb", "Korvan进销存管理－标准版", "业务日期：2027年3月15日"},
        {"2026-3-5", QDate(2026, 3, 5), "bak2026.mdb", "Korvan进销存管理－标准版 [已结转的2026年度数据]",
         "业务日期：2026年3月5日（已结转的2026年度数据）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        lc::reset();
        auto* f = new frmload;
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        f->dtpdlrq->setFocus();
        QTest::keyClick(f->dtpdlrq, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f->dtpdlrq, QString::fromUtf8(c.typed));
        QTest::keyClick(f->dtpdlrq, Qt::Key_Return);  // on to 确 定, the date as typed
        EXPECT_EQ(f->dtpdlrq->date(), c.date);
        QTest::keyClick(f->cmdqd, Qt::Key_Space);
        ASSERT_NE(mainWindow(), nullptr);
        EXPECT_EQ(lc::dlrq, c.date);
        EXPECT_EQ(lc::DataName, c.dataName);
        EXPECT_EQ(mainWindow()->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(mainWindow()->panel(2)->text(), QString::fromUtf8(c.status));
        FormRegistry::closeAll();
    }
}

// A year typed where a click put the cursor (the year's start), then a month after a click behind it: the business
// date, as the platform's picker takes them.
TEST_F(LoginTest, AYearTypedOverTheDatesYear)
{
    auto* f = new frmload;
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->dtpdlrq->setDate(QDate(2026, 12, 16));
    auto* edit = f->dtpdlrq->findChild<QLineEdit*>();
    const auto clickAt = [&](const QString& before) {
        QTest::mouseClick(edit, Qt::LeftButton, {},
                          QPoint(edit->contentsRect().left() + edit->textMargins().left() + 2 +
                                     edit->fontMetrics().horizontalAdvance(before),
                                 edit->height() / 2));
    };
    clickAt(QString());
    QTest::keyClicks(f->dtpdlrq, "2027");
    clickAt("2027-");
    QTest::keyClicks(f->dtpdlrq, "01");
    QTest::keyClick(f->dtpdlrq, Qt::Key_Return);
    QTest::keyClick(f->cmdqd, Qt::Key_Return);
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_EQ(lc::dlrq, QDate(2027, 1, 16));
}

// The login's date is what the keys typed into its box give, a correction as typed.
TEST_F(LoginTest, TheDateTypedIsTheLoginsDate)
{
    setCountInfo({});  // every date opens the business database
    for (const TestSupport::DateKeys& c : TestSupport::kDateKeys) {
        SCOPED_TRACE(c.what);
        auto* f = new frmload;
        ASSERT_TRUE(Screen::activate(f));
        f->dtpdlrq->setDate(c.from);
        f->dtpdlrq->setFocus();
        ASSERT_NO_FATAL_FAILURE(TestSupport::typeDate(f->dtpdlrq, QString::fromUtf8(c.keys)));
        Screen::key(f->dtpdlrq, Qt::Key_Return);
        f->cmdqd->setFocus();
        Screen::key(f->cmdqd, Qt::Key_Return);
        ASSERT_NE(mainWindow(), nullptr);
        EXPECT_EQ(lc::dlrq.toString(Qt::ISODate).toStdString(), c.expected().toString(Qt::ISODate).toStdString());
        FormRegistry::closeAll();
    }
}

// The same, logged in by 确 定's Alt+O without leaving the box: the login's date is the one the box shows.
TEST_F(LoginTest, LoggedInByItsKeyTheDateShownIsTheLoginsDate)
{
    setCountInfo({});
    for (const TestSupport::DateKeys& c : TestSupport::kDateThenCommand) {
        SCOPED_TRACE(c.what);
        auto* f = new frmload;
        ASSERT_NO_FATAL_FAILURE(TestSupport::typeThenPress(f->dtpdlrq, c, f->cmdqd));
        ASSERT_NE(mainWindow(), nullptr);
        EXPECT_EQ(lc::dlrq.toString(Qt::ISODate).toStdString(), c.expected().toString(Qt::ISODate).toStdString());
        FormRegistry::closeAll();
    }
}

TEST_F(LoginTest, SettingsRowMissingGivesDefaults)
{
    ASSERT_TRUE(mainDb()->exec("DELETE FROM xtglb"));
    ASSERT_TRUE(login("system", ""));
    EXPECT_EQ(lc::qybz, 0);
    EXPECT_EQ(lc::jews, 4);
    EXPECT_EQ(lc::xsws, 2);
}

TEST_F(LoginTest, DateChoosesDatabase)
{
    const QVariantList closed2023{2023, QDate(2023, 1, 1), QDate(2023, 12, 31), 1, "bak2023.mdb"};
    const QVariantList open2025{2025, QDate(2025, 1, 1), QDate(2199, 1, 1), 0, ""};
    copyMainTo("bak2023.mdb");
    copyMainTo("bak2024.mdb");
    struct Case {
        const char* what;
        QList<QVariantList> rows;
        QDate date;
        bool accepted;
        const char* dataName;
        int countYear;
        int dqndbz;
    } cases[] = {
        {"no rows, far future", {}, QDate(2199, 1, 1), true, "Quillondb_bzb.mdb", 0, 1},
        {"no rows, far past", {}, QDate(1990, 5, 5), true, "Quillondb_bzb.mdb", 0, 1},
        {"before the first year", {closed2023, open2025}, QDate(2022, 12, 31), false, "", 0, 0},
        {"first day", {closed2023, open2025}, QDate(2023, 1, 1), true, "bak2023.mdb", 2023, 0},
        {"last day of a closed year", {closed2023, open2025}, QDate(2023, 12, 31), true, "bak2023.mdb", 2023, 0},
        {"gap between years", {closed2023, open2025}, QDate(2024, 6, 1), true, "bak2024.mdb", 2024, 0},
        {"open year", {closed2023, open2025}, QDate(2025, 3, 1), true, "Quillondb_bzb.mdb", 2025, 1},
        {"last accepted day", {closed2023, open2025}, QDate(2198, 12, 31), true, "Quillondb_bzb.mdb", 2025, 1},
        {"2199 refused", {closed2023, open2025}, QDate(2199, 1, 1), false, "", 0, 0},
        {"after the last closed year", {closed2023}, QDate(2024, 2, 1), true, "Quillondb_bzb.mdb", 2023, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setCountInfo(c.rows);
        lc::reset();
        MsgBox::clearLog();
        EXPECT_EQ(login("system", "", c.date), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(lc::DataName, c.dataName);
            EXPECT_EQ(lc::CountYear, c.countYear);
            EXPECT_EQ(lc::dqndbz, c.dqndbz);
        } else {
            EXPECT_EQ(MsgBox::texts(), QStringList{LoginRules::kBadDate});
            EXPECT_EQ(lc::DataName, lc::kMainFile);
            EXPECT_EQ(lc::czyUser, "system");  // the operator is written before the date is tested
        }
        FormRegistry::closeAll();
    }
}

TEST_F(LoginTest, ArchiveThatDoesNotExistIsRefused)
{
    for (const char* name : {"bak2023.mdb", "../Account.mdb", ""}) {
        SCOPED_TRACE(name);
        setCountInfo({{2023, QDate(2023, 1, 1), QDate(2023, 12, 31), 1, name},
                      {2024, QDate(2024, 1, 1), QDate(2199, 1, 1), 0, ""}});
        MsgBox::clearLog();
        EXPECT_FALSE(login("system", "", QDate(2023, 5, 1)));
        ASSERT_EQ(MsgBox::texts().size(), 1);
        EXPECT_TRUE(MsgBox::lastText().contains("不存在"));
        EXPECT_EQ(lc::DataName, lc::kMainFile);
    }
    EXPECT_FALSE(QFile::exists(AppPaths::dataFile("bak2023.mdb")));
}

TEST_F(LoginTest, LegacyPasswordIsHashedAtTheFirstLogin)
{
    const QString legacy = Mm_Xor(QStringLiteral("wang") + "abc", Password::xorKey1(), Password::xorKey2());
    addOperator("wang", legacy, rights({5}));
    const auto stored = [this] {
        return accountDb()->scalar("SELECT password FROM czyb WHERE \"user\"='wang'").toString();
    };
    ASSERT_TRUE(login("wang", "abc"));
    FormRegistry::closeAll();
    EXPECT_TRUE(Password::isHashed(stored()));
    EXPECT_TRUE(Mm_Verify("wang", "abc", stored()));
    EXPECT_TRUE(login("wang", "abc"));  // and the hashed form lets the operator in
}

TEST_F(LoginTest, WorkingDatabaseThatDoesNotOpenSaysWhy)
{
    if (TestSupport::onServer()) GTEST_SKIP() << "a damaged file of the embedded engine";
    setCountInfo({{2023, QDate(2023, 1, 1), QDate(2023, 12, 31), 1, "bak2023.mdb"},
                  {2024, QDate(2024, 1, 1), QDate(2199, 1, 1), 0, ""}});
    QFile archive(AppPaths::dataFile("bak2023.mdb"));
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    archive.write(QByteArray(8192, 'x'));
    archive.close();
    EXPECT_FALSE(login("system", "", QDate(2023, 5, 1)));
    ASSERT_EQ(MsgBox::texts().size(), 1);
    EXPECT_TRUE(MsgBox::lastText().contains(QDir::toNativeSeparators(AppPaths::dataFile("bak2023.mdb"))));
    EXPECT_TRUE(MsgBox::lastText().contains("已损坏")) << MsgBox::lastText().toStdString();
    EXPECT_EQ(lc::DataName, lc::kMainFile);
}

// A server out of reach is said in the system's words; libpq's (socket path, host) go to the log.
TEST_F(LoginTest, AnUnreachableServerIsSaidInTheSystemsWords)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "a connection to a server";
    frmload f;
    f.show();
    Settings::setValue("Database/Port", 1);
    MsgBox::clearLog();
    f.cmdqd->click();
    Settings::setValue("Database/Port", QString());
    EXPECT_FALSE(mainWindow());
    ASSERT_EQ(MsgBox::texts().size(), 1);
    EXPECT_TRUE(TestSupport::toldInOwnWords(
        MsgBox::lastText(),
        QStringLiteral("无法打开服务器上的数据库 %1：无法连接数据库服务器，请检查网络、服务器是否运行和连接设置。")
            .arg(Db::nameOf(ConnStr_Account())),
        "database server connection failed"));
}

TEST_F(LoginTest, ScratchRowsOfEndedProgramsGoAtLogin)
{
    const QString mine = lc::sessionKey(), ended = "6f1c9e1e-5b7a-4a51-9c1d-3f0a8f1b2c3d";
    for (const QString& key : {mine, ended})
        ASSERT_TRUE(mainDb()->exec("INSERT INTO Temp_fjfy (sessionkey, dyautodjh, je) VALUES (?, 'CG1', 5)", {key}));
    ASSERT_TRUE(login("system", ""));
    EXPECT_EQ(mainDb()->scalar("SELECT group_concat(sessionkey) FROM Temp_fjfy").toString(), mine);
}

// A server database made by an earlier version holds the number's day indexes over the stand-in for SQLite's
// substr, which the numbering statement no longer names: the login makes them again, and a number drawn after it
// reads the day through its index.
TEST_F(LoginTest, DayIndexesOfAnEarlierVersionAreMadeAgainAtLogin)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "indexes of a server database";
    ConnectionPtr c = mainDb();
    ASSERT_TRUE(c->exec("DROP INDEX cgb_djh_day"));
    ASSERT_TRUE(c->exec("CREATE INDEX cgb_djh_day ON cgb (jxc_substr(djh, strpos(djh, '-')))"));
    ASSERT_TRUE(c->exec("INSERT INTO cgb (djh, autodjh) VALUES ('CGRK-2026-1216-00007', 'CGRK-2026-1216-00007')"));
    const auto definition = [&] {
        return c->scalar("SELECT indexdef FROM pg_indexes WHERE indexname = 'cgb_djh_day'").toString();
    };
    ASSERT_TRUE(definition().contains("jxc_substr"));
    ASSERT_TRUE(login("system", ""));
    EXPECT_FALSE(definition().contains("jxc_substr")) << definition().toStdString();
    EXPECT_TRUE(definition().contains(", 11)")) << definition().toStdString();  // day, length and serial
    EXPECT_EQ(SwTimeDJH("cgb", QDate(2026, 12, 16)), "2026-1216-00008");
    ASSERT_TRUE(c->exec("SET enable_seqscan = off"));
    const Connection::Query q = SwTimeDJH_Query("cgb", QDate(2026, 12, 16));
    RecordsetPtr plan = c->query("EXPLAIN " + q.sql);
    QString text;
    for (; plan && !plan->eof(); plan->moveNext()) text += plan->str(0) + '\n';
    EXPECT_TRUE(text.contains("cgb_djh_day")) << text.toStdString();
}

// A database of an earlier version that the login cannot bring up to the lines carrying their header's columns (here
// a column of that name already there) is not logged in on: said once, nothing changed; once it can, the login does.
TEST_F(LoginTest, ADatabaseThatCannotBeBroughtUpIsNotLoggedInOn)
{
    QString why;
    ASSERT_TRUE(TestSupport::makeOlderShape(*mainDb(), &why)) << why.toStdString();
    Connection::closeIdle();
    ASSERT_TRUE(mainDb()->exec("ALTER TABLE qtcrkb_mx ADD COLUMN h_lxid INTEGER"));
    Connection::closeIdle();
    MsgBox::clearLog();
    {
        frmload f;
        f.show();
        f.cmdqd->click();
        EXPECT_EQ(mainWindow(), nullptr);
        // The notice gone, the login answers again.
        EXPECT_FALSE(f.frameupgrade->isVisible());
        EXPECT_TRUE(f.txtmm->isEnabled() && f.cmdqd->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    ASSERT_EQ(MsgBox::texts().size(), 1) << MsgBox::texts().join('\n').toStdString();
    EXPECT_TRUE(MsgBox::lastText().startsWith("无法把数据库") && MsgBox::lastText().contains("数据未作修改"))
        << MsgBox::lastText().toStdString();
    Connection::closeIdle();
    EXPECT_FALSE(mainDb()->hasColumn("cgb_mx", "h_ywrq"));

    ASSERT_TRUE(TestSupport::makeOlderShape(*mainDb(), &why)) << why.toStdString();
    Connection::closeIdle();
    ASSERT_TRUE(login("system", ""));
    Connection::closeIdle();
    EXPECT_EQ(TestSupport::linesOutOfStep(*mainDb()), 0);
}

namespace {
// The business database as an earlier version left it, with lines of every kind of document; their figures in `before`.
void makeOlderWithLines(QString* before)
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    ASSERT_TRUE(c);
    addDocuments(*c);
    QString why;
    ASSERT_TRUE(TestSupport::makeOlderShape(*c, &why)) << why.toStdString();
    c.reset();
    Connection::closeIdle();
    c = Connection::open(ConnStr_Main());
    *before = lineFigures(*c);
    c.reset();
    Connection::closeIdle();
}

// Nothing brought up: the lines as an earlier version left them, their figures `before`.
void expectNotBroughtUp(const QString& before)
{
    Connection::closeIdle();
    ConnectionPtr c = Connection::open(ConnStr_Main());
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->hasColumn("cgb_mx", "h_ywrq"));
    EXPECT_EQ(lineFigures(*c), before);
    c.reset();
    Connection::closeIdle();
}
}  // namespace

// The login that brings a database up says so on its window before the first change and keeps the window answering
// (a close refused, the boxes off, the wait cursor) until it is done; then the main window opens, nothing left shown.
TEST_F(LoginTest, BringingADatabaseUpSaysSoWhileTheWindowAnswers)
{
    QString before;
    ASSERT_NO_FATAL_FAILURE(makeOlderWithLines(&before));
    auto* f = new frmload;
    f->show();
    struct {
        bool shown = false, boxesOff = false, waitCursor = false, stillOpen = false;
        QString text;
    } seen;
    // On the upgrade's thread, while it holds the database: asked of the window's thread, which must answer.
    NewDbTest::setUpgradeHeld([&] {
        QMetaObject::invokeMethod(
            f,
            [&] {
                seen.shown = f->frameupgrade->isVisible() && f->prgupgrade->isVisible();
                seen.text = f->lblupgrade->text();
                seen.boxesOff = !f->txtmm->isEnabled() && !f->cmdqd->isEnabled() && !f->cmdtc->isEnabled();
                seen.waitCursor =
                    QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
                f->close();
                seen.stillOpen = f->isVisible();
            },
            Qt::BlockingQueuedConnection);
    });
    f->cmdqd->click();
    NewDbTest::setUpgradeHeld(nullptr);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, kBringingNotice);
    EXPECT_TRUE(seen.boxesOff);
    EXPECT_TRUE(seen.waitCursor);
    EXPECT_TRUE(seen.stillOpen);
    ASSERT_NE(mainWindow(), nullptr) << MsgBox::texts().join('\n').toStdString();
    EXPECT_TRUE(MsgBox::texts().isEmpty()) << MsgBox::texts().join('\n').toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Connection::closeIdle();
    EXPECT_TRUE(mainDb()->hasColumn("cgb_mx", "h_ywrq"));
    EXPECT_EQ(TestSupport::linesOutOfStep(*mainDb()), 0);
    EXPECT_EQ(lineFigures(*mainDb()), before);

    // Brought up, the next login shows nothing of it.
    FormRegistry::closeAll();
    bool held = false;
    NewDbTest::setUpgradeHeld([&] { held = true; });
    f = new frmload;
    f->show();
    f->cmdqd->click();
    NewDbTest::setUpgradeHeld(nullptr);
    EXPECT_FALSE(held);
    EXPECT_NE(mainWindow(), nullptr);
}

// Two workstations log in at once on a database of an earlier version: one brings it up, the other waits for it past
// its busy timeout, saying so, then finds it brought up and logs in; brought up once, its lines as they were. Where
// the first is killed in its upgrade, the second brings the database up itself.
TEST_F(LoginTest, ASecondWorkstationWaitsForTheFirstOnesUpgrade)
{
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "the first killed" : "the first goes on");
        QString before;
        ASSERT_NO_FATAL_FAILURE(makeOlderWithLines(&before));
        const qsizetype upgrades = TestSupport::logText().count("lines given their headers' date, kind and warehouse");
        const qsizetype failed = failuresLogged();
        const qsizetype waits = TestSupport::logText().count("upgrade of the lines waits");
        auto other = TestSupport::startWorker("loginHeldInUpgrade", {dir()});
        QByteArray said;
        while (!said.contains("held\n") && other->waitForReadyRead(120000)) said += other->readAllStandardOutput();
        ASSERT_TRUE(said.contains("held")) << said.toStdString();

        Settings::setValue("Database/BusyTimeoutMs", 200);
        auto* f = new frmload;
        f->show();
        QStringList notices;
        const auto noted = [&] {
            if (f->frameupgrade->isVisible() && (notices.isEmpty() || notices.last() != f->lblupgrade->text()))
                notices << f->lblupgrade->text();
        };
        bool toldOther = false;
        QTimer watch;
        // While this login waits: once it has said that it waits for the other, the other goes on (or is killed).
        QObject::connect(&watch, &QTimer::timeout, [&] {
            noted();
            if (!toldOther && !notices.isEmpty() && notices.last() == kWaitingNotice) {
                toldOther = true;
                killed ? other->kill() : void(other->write("\n"));
            }
        });
        watch.start(20);
        // Where this login brings the database up itself, what it says then.
        NewDbTest::setUpgradeHeld([&] { QMetaObject::invokeMethod(f, noted, Qt::BlockingQueuedConnection); });
        f->cmdqd->click();
        NewDbTest::setUpgradeHeld(nullptr);
        watch.stop();
        other->closeWriteChannel();  // a login that did not wait lets the other go on too
        Settings::setValue("Database/BusyTimeoutMs", 5000);
        // It may have ended while this login waited, its events taken.
        ASSERT_TRUE(other->state() == QProcess::NotRunning || other->waitForFinished(120000));
        said += other->readAllStandardOutput();
        if (killed) {
            EXPECT_EQ(other->exitStatus(), QProcess::CrashExit);
        } else {
            EXPECT_TRUE(said.endsWith("main\n")) << said.toStdString();
            EXPECT_EQ(other->exitCode(), 0);
        }
        ASSERT_NE(mainWindow(), nullptr) << MsgBox::texts().join('\n').toStdString();
        EXPECT_TRUE(MsgBox::texts().isEmpty()) << MsgBox::texts().join('\n').toStdString();
        EXPECT_TRUE(toldOther);
        // The other killed, this one takes the upgrade over and says so again.
        QStringList told{kBringingNotice, kWaitingNotice};
        if (killed) told << kBringingNotice;
        EXPECT_EQ(notices, told);
        EXPECT_EQ(TestSupport::logText().count("lines given their headers' date, kind and warehouse"), upgrades + 1)
            << TestSupport::logText().toStdString();
        // Its tries ran out many times: the wait is logged once (with its cause), and no try as a failure.
        EXPECT_EQ(TestSupport::logText().count("upgrade of the lines waits"), waits + 1);
        EXPECT_EQ(failuresLogged(), failed + 1) << TestSupport::logText().toStdString();
        Connection::closeIdle();
        EXPECT_EQ(TestSupport::linesOutOfStep(*mainDb()), 0);
        EXPECT_EQ(lineFigures(*mainDb()), before);
        FormRegistry::closeAll();
        Connection::closeIdle();
    }
}

namespace {
const bool kSavingHeld = TestSupport::registerWorker("savingHeld", TestSupport::saveHeldOpen);
}  // namespace

// A login that waits for the database in use, whoever holds it (another workstation's save left open; on the server
// a read of the lines left open too), says so and can be left at once by 退 出 or the close box: the try under way is
// cut short and rolled back, nothing is changed, nothing logged as failed, and the holder's work goes on untouched.
TEST_F(LoginTest, AWaitForTheDatabaseInUseCanBeLeftAtOnce)
{
    const struct {
        const char* what;
        bool reader;    // a read of the lines (else a save) held open
        bool closeBox;  // left by the close box (else 退 出)
    } cases[] = {
        {"a save held open, left by 退出", false, false},
        {"a save held open, left by the close box", false, true},
        {"a read of the lines held open, left by 退出", true, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // On the files a read holds nothing the upgrade waits for.
        if (k.reader && !TestSupport::onServer()) continue;
        QString before;
        ASSERT_NO_FATAL_FAILURE(makeOlderWithLines(&before));
        std::unique_ptr<QProcess> other;
        std::vector<ConnectionPtr> reader;
        if (k.reader) {
            reader = Connection::openReaders(ConnStr_Main(), 1);
            ASSERT_EQ(reader.size(), 1u);
            ASSERT_TRUE(reader[0]->query("SELECT count(*) FROM cgb_mx"));
        } else {
            other = TestSupport::startWorker("savingHeld", {dir()});
            QByteArray said;
            while (!said.contains("done\n") && other->waitForReadyRead(120000)) said += other->readAllStandardOutput();
            ASSERT_TRUE(said.contains("done")) << said.toStdString();
        }
        const qsizetype failedBefore = failuresLogged();
        Settings::setValue("Database/BusyTimeoutMs", 600000);  // only leaving ends this wait
        MsgBox::clearLog();
        auto* f = new frmload;
        const QPointer<frmload> alive(f);
        f->show();
        bool left = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (left || !f->frameupgrade->isVisible() || f->lblupgrade->text() != kWaitingNotice) return;
            left = true;
            EXPECT_FALSE(f->txtmm->isEnabled() || f->cboyhm->isEnabled() || f->dtpdlrq->isEnabled() ||
                         f->cmdqd->isEnabled());
            EXPECT_TRUE(f->cmdtc->isEnabled());
            k.closeBox ? void(f->close()) : f->cmdtc->click();
        });
        watch.start(20);
        QElapsedTimer took;
        took.start();
        f->cmdqd->click();  // back once the login has ended
        watch.stop();
        Settings::setValue("Database/BusyTimeoutMs", 5000);
        EXPECT_TRUE(left);
        EXPECT_LT(took.elapsed(), 120000);  // far below the wait of a try
        EXPECT_TRUE(!alive || !alive->isVisible());
        EXPECT_EQ(mainWindow(), nullptr);
        EXPECT_TRUE(MsgBox::texts().isEmpty()) << MsgBox::texts().join('\n').toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(failuresLogged(), failedBefore) << TestSupport::logText().toStdString();
        // The holder goes on as if nothing had happened.
        if (other) {
            other->write("\n");
            other->closeWriteChannel();
            ASSERT_TRUE(other->waitForFinished(120000));
            EXPECT_EQ(other->exitCode(), 0);
            EXPECT_TRUE(TestSupport::heldSaveCommitted());
            ExecSQL("DELETE FROM ygxxb WHERE ygbh = 'YG9999'");
            ASSERT_TRUE(ExecSQL_Ok());
        } else {
            EXPECT_TRUE(reader[0]->query("SELECT count(*) FROM cgb_mx"));
            reader.clear();
        }
        expectNotBroughtUp(before);
    }
    // Let go, the database is brought up at the next login.
    ASSERT_TRUE(login("system", ""));
}

// A refusal names the cause the program knows, where waiting would not mend it: a full disk, the data folder's or the
// server's.
TEST_F(LoginTest, AnUpgradeThatMeetsAFullDiskSaysSo)
{
    QString before;
    ASSERT_NO_FATAL_FAILURE(makeOlderWithLines(&before));
    // Lines enough that writing them again takes room the server's tables have not kept free.
    ASSERT_TRUE(
        mainDb()->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO cgb_mx (cgbid, spid, sl) SELECT (SELECT MIN(id) FROM cgb), (SELECT MIN(id) FROM "
                       "spxxb), i FROM n"));
    Connection::closeIdle();
    before = lineFigures(*mainDb());
    Connection::closeIdle();
    QStringList lines;
    for (const TestSupport::LineTable& t : TestSupport::kLineTables) lines << QString::fromLatin1(t.lines);
    const QString name = Db::nameOf(ConnStr_Main());
    {
        DataDisk data(dir(), lines);
        if (!data.ready()) GTEST_SKIP() << data.why().toStdString();
        auto* f = new frmload;
        f->show();
        // Opened before the disk fills, as by a workstation at work: only what the upgrade writes meets it.
        ConnectionPtr open = mainDb();
        data.disk().fill();
        f->cmdqd->click();
        data.disk().empty();
        open.reset();
        EXPECT_EQ(mainWindow(), nullptr);
        ASSERT_EQ(MsgBox::texts().size(), 1) << MsgBox::texts().join('\n').toStdString();
        EXPECT_EQ(MsgBox::lastText().toStdString(),
                  QStringLiteral("无法把数据库 %1 升级到本版本，数据未作修改：磁盘空间已满，请腾出磁盘空间后再试。")
                      .arg(name)
                      .toStdString());
        delete f;
        Connection::closeIdle();
    }
    expectNotBroughtUp(before);
    ASSERT_TRUE(login("system", ""));
}

// A server whose administrator set a statement timeout shorter than the upgrade's statements still has its database
// brought up: the upgrade, one transaction, runs free of it.
TEST_F(LoginTest, AServersStatementTimeoutDoesNotStopTheUpgrade)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "a server's setting";
    QString before;
    ASSERT_NO_FATAL_FAILURE(makeOlderWithLines(&before));
    using TestSupport::StatementTimeout;
    auto timeout = std::make_unique<StatementTimeout>(StatementTimeout::Of::Database, "1s");
    // A statement of the upgrade that outlasts it, as the lines of a year do.
    bool slept = false;
    NewDbTest::setUpgradeHeldOn(
        [&](Connection& c) { slept = c.scalar("SELECT count(*) FROM (SELECT pg_sleep(1.5)) s").toInt() == 1; });
    const bool in = login("system", "");
    NewDbTest::setUpgradeHeld(nullptr);
    timeout.reset();
    EXPECT_TRUE(slept);
    ASSERT_TRUE(in) << MsgBox::texts().join('\n').toStdString();
    Connection::closeIdle();
    EXPECT_TRUE(mainDb()->hasColumn("cgb_mx", "h_ywrq"));
    EXPECT_EQ(TestSupport::linesOutOfStep(*mainDb()), 0);
    EXPECT_EQ(lineFigures(*mainDb()), before);
    // The everyday statements keep the administrator's timeout.
    Connection::closeIdle();
    timeout = std::make_unique<StatementTimeout>(StatementTimeout::Of::Database, "1s");
    ConnectionPtr c = mainDb();
    EXPECT_FALSE(c->query("SELECT pg_sleep(1.5)"));
    EXPECT_EQ(c->lastFailure(), Connection::Failure::Cancelled);
    c.reset();
    timeout.reset();
}

// The server gone while the login waits for the database in use: said as a lost connection, nothing changed, and the
// login answers again; back, the next login brings the database up.
TEST_F(LoginTest, AWaitWhoseServerGoesAwaySaysSo)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "a server's connections";
    QString before;
    ASSERT_NO_FATAL_FAILURE(makeOlderWithLines(&before));
    std::vector<ConnectionPtr> reader = Connection::openReaders(ConnStr_Main(), 1);
    ASSERT_EQ(reader.size(), 1u);
    ASSERT_TRUE(reader[0]->query("SELECT count(*) FROM cgb_mx"));
    const QString name = Db::nameOf(ConnStr_Main());
    MsgBox::clearLog();
    frmload f;
    f.show();
    bool stopped = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (stopped || !f.frameupgrade->isVisible() || f.lblupgrade->text() != kWaitingNotice) return;
        stopped = true;
        TestSupport::serverStops();
    });
    watch.start(20);
    f.cmdqd->click();
    watch.stop();
    TestSupport::serverStarts();
    reader.clear();
    EXPECT_TRUE(stopped);
    EXPECT_EQ(mainWindow(), nullptr);
    ASSERT_EQ(MsgBox::texts().size(), 1) << MsgBox::texts().join('\n').toStdString();
    EXPECT_EQ(MsgBox::lastText().toStdString(),
              QStringLiteral("无法把数据库 %1 升级到本版本，数据未作修改：与数据库服务器的连接失败，请检查网络后再试。")
                  .arg(name)
                  .toStdString());
    EXPECT_FALSE(f.frameupgrade->isVisible());
    EXPECT_TRUE(f.txtmm->isEnabled() && f.cmdqd->isEnabled());
    expectNotBroughtUp(before);
    ASSERT_TRUE(login("system", ""));
}

// The upgrade's commit whose answer the server's connection kept away may have brought the database up: the refusal
// says that it is not known, not that nothing changed, and the next login finds the database brought up.
TEST_F(LoginTest, AnUpgradeWhoseCommitWentUnansweredSaysItIsNotKnown)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "a server's connection";
    QString before;
    ASSERT_NO_FATAL_FAILURE(makeOlderWithLines(&before));
    const QString name = Db::nameOf(ConnStr_Main());
    MsgBox::clearLog();
    DbTest::dropNextCommit(DbTest::CommitDrop::AfterCommitUnsettled);
    frmload f;
    f.show();
    f.cmdqd->click();
    DbTest::dropNextCommit(DbTest::CommitDrop::None);
    EXPECT_EQ(mainWindow(), nullptr);
    ASSERT_EQ(MsgBox::texts().size(), 1) << MsgBox::texts().join('\n').toStdString();
    EXPECT_EQ(MsgBox::lastText().toStdString(),
              QStringLiteral("数据库 %1 升级到本版本时与数据库服务器的连接中断，无法确认升级是否已完成。请在连接恢复后"
                             "重新登录！")
                  .arg(name)
                  .toStdString());
    ASSERT_TRUE(login("system", ""));
    Connection::closeIdle();
    EXPECT_TRUE(mainDb()->hasColumn("cgb_mx", "h_ywrq"));
    EXPECT_EQ(lineFigures(*mainDb()), before);
}
