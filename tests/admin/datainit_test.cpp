// Data initialisation: every document and opening row gone, the running values at zero, the ticked base data
// removed, all in one transaction; the accounting years untouched.
#include <QCheckBox>
#include <QPointer>
#include <map>

#include "core/context.h"
#include "posting/steps.h"
#include "settingsfixture.h"
#include "shell/mdifrmmain.h"
#include "support/worker.h"
#include "support/workstation.h"

namespace {
// Another workstation's save of a unit, held open a moment (args: the data folder).
const bool kSaveAMoment = TestSupport::registerWorker("saveAMoment", [](const QStringList& args) {
    return TestSupport::holdOpen(args, [](Connection& c) {
        return c.exec("INSERT INTO fz_dwb (dwmc) VALUES ('另一工作站')") ? PostResult{} : Posting::failed(c);
    });
});

class DataInitTest : public AdminFormsTest {
protected:
    void SetUp() override
    {
        AdminFormsTest::SetUp();
        exec("INSERT INTO spxxb_lb (nkey, ntext) VALUES ('k1', '饮料')");
        exec("INSERT INTO spxxb (spbh, spmc, lbkey, dqsl, pjjj, pjsj) VALUES ('SP1', '可乐', 'k1', 5, 2.5, 3)");
        exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK1', '总仓')");
        exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (1, 1, 5)");
        exec("INSERT INTO wldwb_lb (dwlx, nkey, ntext) VALUES (1, 'g1', '本地'), (2, 'k2', '批发')");
        exec("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, qkje) VALUES (1, 'g1', 'GYS1', '甲厂', 100), "
             "(2, 'k2', 'KH1', '乙店', 40)");
        exec("UPDATE yhzhb SET yhye = 60");
        exec("INSERT INTO yhzhb (yhbh, yhmc, yhye) VALUES ('YH0002', '工行', 80)");
        exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG1', '张三')");
        exec("INSERT INTO fz_dwb (dwmc) VALUES ('箱')");
        exec("INSERT INTO fz_fyb (fymc) VALUES ('运费')");
        exec("INSERT INTO cgb (djh, djlx) VALUES ('CGRK-1', 1)");
        exec("INSERT INTO cgb_mx (cgbid, spid, sl) VALUES (1, 1, 5)");
        exec("INSERT INTO xsb (djh, djlx) VALUES ('XSCK-1', 1)");
        exec("INSERT INTO qckb (dwid, kxje) VALUES (1, 100)");
        exec("INSERT INTO qckcb (ckid, spid, qcsl) VALUES (1, 1, 5)");
        exec("INSERT INTO cqkb (djh) VALUES ('CQK-1')");
    }
    // What every run leaves and what the base-data boxes decide, as one text per table.
    QStringList state()
    {
        QStringList out;
        for (const char* sql :
             {"SELECT count(*) FROM cgb", "SELECT count(*) FROM cgb_mx", "SELECT count(*) FROM xsb",
              "SELECT count(*) FROM ckglb_mx", "SELECT count(*) FROM qckb", "SELECT count(*) FROM qckcb",
              "SELECT count(*) FROM cqkb", "SELECT spbh, dqsl, pjjj, pjsj FROM spxxb ORDER BY id",
              "SELECT count(*) FROM spxxb_lb", "SELECT count(*) FROM ckglb", "SELECT count(*) FROM fz_dwb",
              "SELECT count(*) FROM fz_fyb", "SELECT count(*) FROM ygxxb",
              "SELECT dwbh, qkje FROM wldwb ORDER BY id", "SELECT ntext FROM wldwb_lb ORDER BY id",
              "SELECT id, yhbh, yhmc, yhye FROM yhzhb ORDER BY id", "SELECT qybz FROM xtglb"})
            out << QString(sql).section(" FROM ", 1).section(' ', 0, 0) + ": " + rows(sql).join(", ");
        return out;
    }
    QStringList years() { return accountRows("SELECT id, \"year\", bz FROM CountInfo ORDER BY id"); }

    void run(const std::function<void(frmxtgl_sjcsh*)>& script)
    {
        onDialog<frmxtgl_sjcsh>([script](frmxtgl_sjcsh* d) {
            script(d);
            d->cmdqd->click();
        });
        FormRegistry::open(Admin::kDataInit);
    }
};
}  // namespace

TEST_F(DataInitTest, EveryBoxTickedEmptiesTheBusinessDataButTheWalkInCustomerAndCash)
{
    const QStringList yearsBefore = years();
    QPointer<MDIfrmmain> main = FormRegistry::instance<MDIfrmmain>();
    main->show();
    run([](frmxtgl_sjcsh* d) {
        EXPECT_EQ(d->Label1->text(), "注意：系统初始化后，系统将回到初始状态");
        EXPECT_FALSE(d->box("chkqcxx")->isEnabled());
        EXPECT_TRUE(d->box("chkspxx")->isChecked());
    });
    EXPECT_EQ(MsgBox::texts(),
              (QStringList{"数据初始化前请先备份数据！确定初始化吗？", "系统初始化完成！请重启本系统，以使设置生效！"}));
    EXPECT_EQ(state(), (QStringList{"cgb: 0", "cgb_mx: 0", "xsb: 0", "ckglb_mx: 0", "qckb: 0", "qckcb: 0",
                                    "cqkb: 0", "spxxb: ", "spxxb_lb: 0", "ckglb: 0", "fz_dwb: 0", "fz_fyb: 0",
                                    "ygxxb: 0", "wldwb: lskh|0", "wldwb_lb: 零散客户", "yhzhb: 1|YH0001|现金|0", "xtglb: 0"}));
    EXPECT_EQ(years(), yearsBefore);  // an emptied CountInfo would leave no year to close
    EXPECT_TRUE(!main || !main->isVisible());
}

TEST_F(DataInitTest, UntickedBaseDataStaysWithItsRunningValuesAtZero)
{
    run([](frmxtgl_sjcsh* d) {
        for (const char* name : {"chkspxx", "chkspdw", "chkckxx", "chkkh", "chkgys", "chkyhzh", "chkygxx", "chkfjfy"})
            d->box(name)->click();
        d->box("chkqcxx")->setChecked(false);
        d->box("chkkh")->click();  // ticking customers ticks the opening data too
        EXPECT_TRUE(d->box("chkqcxx")->isChecked());
        d->box("chkkh")->click();
    });
    EXPECT_EQ(state(), (QStringList{"cgb: 0", "cgb_mx: 0", "xsb: 0", "ckglb_mx: 0", "qckb: 0", "qckcb: 0",
                                    "cqkb: 0", "spxxb: SP1|0|0|0", "spxxb_lb: 1", "ckglb: 1", "fz_dwb: 1", "fz_fyb: 1",
                                    "ygxxb: 1", "wldwb: lskh|0, GYS1|0, KH1|0", "wldwb_lb: 零散客户, 本地, 批发",
                                    "yhzhb: 1|YH0001|现金|0, 2|YH0002|工行|0", "xtglb: 0"}));
}

TEST_F(DataInitTest, AFailureMidWayOrANoChangesNothing)
{
    const QStringList before = state();
    MsgBox::pushAnswer(MsgBox::No);
    run([](frmxtgl_sjcsh*) {});
    EXPECT_EQ(state(), before);

    ASSERT_TRUE(TestSupport::failingTrigger(*m_db, "no_wipe", "BEFORE DELETE", "ckglb", "refused"));
    MsgBox::clearLog();
    run([](frmxtgl_sjcsh* d) {
        EXPECT_TRUE(d->cmdqd->isEnabled());
        d->cmdqd->click();
        EXPECT_TRUE(d->cmdqd->isEnabled());
        EXPECT_TRUE(d->cmdtc->isEnabled());
        MsgBox::pushAnswer(MsgBox::No);  // the fixture's own click
    });
    EXPECT_EQ(MsgBox::texts().value(1), "数据初始化失败，数据未作修改！");
    EXPECT_EQ(state(), before);
}

// On a server whose administrator cuts statements off sooner than a wait for another workstation's save ends, the
// initialisation, which takes the whole database, waits for that save all the same, as its deletes run on over a
// year's documents: it completes.
TEST_F(DataInitTest, CompletesUnderTheServersStatementTimeout)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "a database server's statement timeout";
    auto other = TestSupport::startWorker("saveAMoment", {dir()});
    ASSERT_TRUE(other->waitForReadyRead(60000));  // its save open
    TestSupport::StatementTimeout timeout(TestSupport::StatementTimeout::Of::Database, "300ms");
    run([](frmxtgl_sjcsh*) {});
    EXPECT_EQ(MsgBox::lastText(), "系统初始化完成！请重启本系统，以使设置生效！");
    ASSERT_TRUE(TestSupport::ended(*other));
    EXPECT_EQ(other->exitCode(), 0);
    EXPECT_EQ(state().mid(0, 3), (QStringList{"cgb: 0", "cgb_mx: 0", "xsb: 0"}));
    EXPECT_EQ(state().value(10), "fz_dwb: 0");  // the other's, saved before the initialisation went on
}

TEST_F(DataInitTest, AClosedYearsArchiveIsNotInitialised)
{
    lc::dqndbz = 0;
    run([](frmxtgl_sjcsh* d) { EXPECT_FALSE(d->cmdqd->isEnabled()); });
    EXPECT_EQ(MsgBox::texts(), QStringList());
    lc::dqndbz = 1;
}

namespace {
// One base-data box ticked alone: what it removes, as the lines of state() that differ from a run with none.
struct BoxCase {
    const char* box;
    std::map<int, QString> removed;
};
class DataInitBoxTest : public DataInitTest, public ::testing::WithParamInterface<BoxCase> {};

const QStringList kNoBaseData = {"spxxb: SP1|0|0|0",
                                 "spxxb_lb: 1",
                                 "ckglb: 1",
                                 "fz_dwb: 1",
                                 "fz_fyb: 1",
                                 "ygxxb: 1",
                                 "wldwb: lskh|0, GYS1|0, KH1|0",
                                 "wldwb_lb: 零散客户, 本地, 批发",
                                 "yhzhb: 1|YH0001|现金|0, 2|YH0002|工行|0"};
}  // namespace

TEST_P(DataInitBoxTest, EachBaseDataBoxRemovesItsOwnKind)
{
    const BoxCase& c = GetParam();
    run([&c](frmxtgl_sjcsh* d) {
        for (const char* name : {"chkspxx", "chkspdw", "chkckxx", "chkkh", "chkgys", "chkyhzh", "chkygxx", "chkfjfy"})
            d->box(name)->setChecked(name == QString(c.box));
    });
    QStringList expected = kNoBaseData;
    for (const auto& [line, text] : c.removed) expected[line] = text;
    EXPECT_EQ(state().mid(7, 9), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, DataInitBoxTest,
    ::testing::Values(BoxCase{"chkspxx", {{0, "spxxb: "}, {1, "spxxb_lb: 0"}}}, BoxCase{"chkspdw", {{3, "fz_dwb: 0"}}},
                      BoxCase{"chkckxx", {{2, "ckglb: 0"}}},
                      BoxCase{"chkgys", {{6, "wldwb: lskh|0, KH1|0"}, {7, "wldwb_lb: 零散客户, 批发"}}},
                      BoxCase{"chkkh", {{6, "wldwb: lskh|0, GYS1|0"}, {7, "wldwb_lb: 零散客户, 本地"}}},
                      BoxCase{"chkfjfy", {{4, "fz_fyb: 0"}}}, BoxCase{"chkyhzh", {{8, "yhzhb: 1|YH0001|现金|0"}}},
                      BoxCase{"chkygxx", {{5, "ygxxb: 0"}}}),
    [](const ::testing::TestParamInfo<BoxCase>& i) { return std::string(i.param.box); });
