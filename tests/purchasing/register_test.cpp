// The purchase registers through their windows: the period bar, the fill, rights, opening documents, layouts.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>

#include "common/frmgridset.h"
#include "common/rights.h"
#include "core/context.h"
#include "purchasing/cgregisters.h"
#include "purchasing/frmjxcgl_cgrkd.h"
#include "purchasing/purchasing.h"
#include "regfixture.h"
#include "shell/commands.h"
#include "support/datekeys.h"

namespace {
// Picks a month item as the user does.
void chooseMonth(DocRegister* r, const QString& item)
{
    r->cmbmonth->setCurrentText(item);
    r->cmbmonth_Click();
}
}  // namespace

TEST_F(RegisterTest, PeriodBarListsTheMonthTheYearOrARange)
{
    const qint64 march1 = receipt(QDate(2024, 3, 1), {{m_pen, 1, 1}});
    const qint64 march15 = receipt(QDate(2024, 3, 15), {{m_pen, 1, 1}});
    const qint64 march15b = receipt(QDate(2024, 3, 15), {{m_pen, 1, 1}});
    const qint64 may = receipt(QDate(2024, 5, 2), {{m_pen, 1, 1}});
    const qint64 lastYear = receipt(QDate(2023, 3, 20), {{m_pen, 1, 1}});
    Document ret = document(kPurchaseReturn, {{m_pen, 1, 1}}, QDate(2024, 3, 10));
    save(kPurchaseReturn, ret);
    exec(
        "INSERT INTO cgb (djh, autodjh, djlx, dwid, ywrq, jbrid, ckid, yhzhid, qkje) "
        "VALUES ('QCYF-1', 'QCYF-1', 2, ?, '2024-03-05', ?, ?, ?, 100)",
        {m_gys, m_jbr, m_ckA, m_bank});
    auto ids = [](const std::vector<qint64>& v) {
        QStringList s;
        for (qint64 id : v) s << QString::number(id);
        return s;
    };

    auto* r = openRegister<frmjxcgl_cgrkgl>();
    EXPECT_EQ(r->windowTitle(), "采购入库管理");
    EXPECT_TRUE(r->optmonth->isChecked());
    EXPECT_EQ(r->cmbmonth->currentText(), "三月");
    EXPECT_EQ(r->cmbmonth->property("Tag").toString(), "3");
    EXPECT_EQ(r->cmbmonth->count(), 13);
    EXPECT_EQ(r->dtpqsrq->date(), QDate(2024, 3, 15));
    EXPECT_FALSE(r->dtpqsrq->isEnabled());
    EXPECT_FALSE(r->dtpjzrq->isEnabled());
    // March of the business year, newest date first and within a date the higher system number first.
    EXPECT_EQ(column(r->VSFlexGrid1, "id"), ids({march15b, march15, march1}));
    EXPECT_EQ(column(r->VSFlexGrid1, "hh"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(r->VSFlexGrid1->Row(), 1);

    chooseMonth(r, "全部");
    EXPECT_EQ(r->cmbmonth->property("Tag").toString(), "0");
    EXPECT_EQ(column(r->VSFlexGrid1, "id"), ids({may, march15b, march15, march1, lastYear}));
    chooseMonth(r, "五月");
    EXPECT_EQ(column(r->VSFlexGrid1, "id"), ids({may}));

    r->optqz->click();
    EXPECT_FALSE(r->cmbmonth->isEnabled());
    EXPECT_TRUE(r->dtpqsrq->isEnabled());
    r->dtpqsrq->setDate(QDate(2024, 3, 1));  // each picker change queries at once; both ends count
    EXPECT_EQ(column(r->VSFlexGrid1, "id"), ids({march15b, march15, march1}));
    r->dtpjzrq->setDate(QDate(2024, 5, 2));
    EXPECT_EQ(column(r->VSFlexGrid1, "id"), ids({may, march15b, march15, march1}));
    r->dtpqsrq->setDate(QDate(2024, 5, 3));  // a range that ends before it starts lists nothing
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);

    // The return register lists only the return, whatever the period.
    auto* t = openRegister<frmjxcgl_cgthgl>();
    EXPECT_EQ(t->windowTitle(), "采购退货管理");
    EXPECT_EQ(t->cmdxz->text(), "新增退货单(&A)");
    EXPECT_EQ(column(t->VSFlexGrid1, "id"), ids({ret.head.id}));
    chooseMonth(t, "全部");
    EXPECT_EQ(column(t->VSFlexGrid1, "id"), ids({ret.head.id}));
}

// The period's end typed, corrected or pasted, then 刷新's Alt+R pressed without leaving the box: the list is that
// of the period the boxes show, the receipt of its last day listed and the next day's not.
TEST_F(RegisterTest, RefreshedByItsKeyTheListIsThatOfThePeriodShown)
{
    const auto tables = {&TestSupport::kDateThenCommand, &TestSupport::kDateKeys};
    std::map<QDate, qint64> dated;
    for (const auto* table : tables)
        for (const TestSupport::DateKeys& c : *table)
            for (const QDate& d : {c.expected(), c.expected().addDays(1)})
                if (!dated.count(d)) dated[d] = receipt(d, {{m_pen, 1, 1}});
    auto* r = openRegister<frmjxcgl_cgrkgl>();
    r->optqz->click();
    r->dtpqsrq->setDate(dated.begin()->first);
    for (const auto* table : tables)
        for (const TestSupport::DateKeys& c : *table) {
            SCOPED_TRACE(c.what);
            ASSERT_NO_FATAL_FAILURE(typeThenPress(r->dtpjzrq, c, r->cmdsx));
            QStringList listed;  // the newest first
            for (auto it = dated.rbegin(); it != dated.rend(); ++it)
                if (it->first <= c.expected()) listed << QString::number(it->second);
            EXPECT_EQ(column(r->VSFlexGrid1, "id"), listed);
        }
}

// A receipt chosen in the register, then a date of the period typed and 删除 or 修改 given by its key or a click
// without leaving the box, or a row double-clicked as it was shown: the command acts on the receipt chosen or
// pointed at, or, where the new list no longer shows it, on none.
TEST_F(RegisterTest, ACommandGivenWhileThePeriodIsTypedActsOnTheReceiptChosen)
{
    using TestSupport::RowAct;
    auto* r = openRegister<frmjxcgl_cgrkgl>();
    r->optqz->click();
    QDate first(2024, 1, 1);
    for (const bool removing : {true, false})
        for (const TestSupport::ChosenRowCase& c : TestSupport::kChosenRowCases) {
            if (removing && c.how == RowAct::DoubleClick) continue;  // a double-click opens the receipt
            SCOPED_TRACE(std::string(removing ? "删除: " : "修改: ") + c.what);
            std::map<int, qint64> byDay;
            for (int day : {4, 8, 12}) byDay[day] = receipt(first.addDays(day - 1), {{m_pen, 1, 1}});
            r->dtpqsrq->setDate(first);
            r->dtpjzrq->setDate(first.addDays(27));
            ASSERT_EQ(r->VSFlexGrid1->Rows(), 4);
            MsgBox::clearLog();
            Modal::clearLog();
            qint64 opened = 0;
            if (removing)
                MsgBox::pushAnswer(MsgBox::Yes);
            else
                onDialog<frmjxcgl_cgrkd>([&](frmjxcgl_cgrkd* d) {
                    opened = d->cgbid;
                    d->reject();
                });
            ASSERT_NO_FATAL_FAILURE(TestSupport::chooseTypeThenAct(r->VSFlexGrid1, "ywrq", r->dtpqsrq, r->dtpjzrq, c,
                                                                   removing ? r->cmdsc : r->cmdxg));
            const qint64 actedOn = c.actsOnDay ? byDay.at(c.actsOnDay) : 0;
            if (removing) {
                QStringList kept;
                for (const auto& [day, id] : byDay)
                    if (id != actedOn) kept << QString::number(id);
                EXPECT_EQ(rows("SELECT id FROM cgb WHERE id IN (?, ?, ?) ORDER BY id",
                               {byDay.at(4), byDay.at(8), byDay.at(12)}),
                          kept);
                const QStringList said = actedOn ? QStringList{"确认删除该采购记录吗？", "删除成功!"} : QStringList();
                EXPECT_EQ(MsgBox::texts(), said);
            } else {
                EXPECT_EQ(opened, actedOn);
            }
            MsgBox::clearLog();
            Modal::clearLog();
            first = first.addMonths(1);
        }
}

// While an administrator's maintenance holds the table a register reads, the server's statement timeout ends the
// register's wait: it says the server cancelled it, rather than showing an empty list, and reads again once that is
// over. On the files a register reads beside another's write.
TEST_F(RegisterTest, AQueryTheServerCancelsIsSaidAsSuch)
{
    const QStringList ids{QString::number(receipt(QDate(2024, 3, 1), {{m_pen, 1, 1}}))};
    auto* r = openRegister<frmjxcgl_cgrkgl>();
    ASSERT_EQ(column(r->VSFlexGrid1, "id"), ids);
    const bool server = TestSupport::onServer();
    ConnectionPtr maintenance = Connection::open(ConnStr_Main());
    ASSERT_TRUE(maintenance->begin());
    ASSERT_TRUE(!server || maintenance->exec("LOCK TABLE cgb IN ACCESS EXCLUSIVE MODE"));
    TestSupport::StatementTimeout timeout(TestSupport::StatementTimeout::Of::Database, "300ms");

    MsgBox::clearLog();
    r->cmdsx->click();
    if (server) {
        EXPECT_TRUE(TestSupport::toldInOwnWords(MsgBox::lastText(), DbFailure::kCancelled, "statement timeout"));
        EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
    } else {
        EXPECT_EQ(MsgBox::texts(), QStringList());
        EXPECT_EQ(column(r->VSFlexGrid1, "id"), ids);
    }
    maintenance->rollback();
    timeout.reset();
    MsgBox::clearLog();
    r->cmdsx->click();
    EXPECT_EQ(MsgBox::texts(), QStringList());
    EXPECT_EQ(column(r->VSFlexGrid1, "id"), ids);
}

TEST_F(RegisterTest, CellsShowAmountsDatesAndNulls)
{
    const qint64 id = receipt(QDate(2024, 3, 15), {{m_pen, 2, 617.25}}, 100);
    exec("UPDATE cgb SET bz = NULL, fjfy = 0 WHERE id = ?", {id});
    // A receipt whose warehouse is gone drops out of the inner joins.
    const qint64 gone = receipt(QDate(2024, 3, 15), {{m_pen, 1, 1}});
    exec("UPDATE cgb SET ckid = 999 WHERE id = ?", {gone});

    auto* r = openRegister<frmjxcgl_cgrkgl>();
    FlexGrid* g = r->VSFlexGrid1;
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(column(g, "hjje"), QStringList{"1,234.50"});
    EXPECT_EQ(column(g, "sfje"), QStringList{"100.00"});
    EXPECT_EQ(column(g, "qkje"), QStringList{"1,134.50"});
    EXPECT_EQ(column(g, "ywrq"), QStringList{"2024-03-15"});
    EXPECT_EQ(column(g, "dwmc"), QStringList{"华东供应商"});
    EXPECT_EQ(column(g, "jbr"), QStringList{"张三"});
    EXPECT_EQ(column(g, "ckmc"), QStringList{"一号库"});
    EXPECT_EQ(column(g, "yhzh"), QStringList{"工商银行"});
    EXPECT_EQ(column(g, "bz"), QStringList{""});
    EXPECT_TRUE(g->ColHidden(r->idnum));
    EXPECT_EQ(column(g, "id"), QStringList{QString::number(id)});

    lc::jews = 0;
    r->cmdsx->click();
    EXPECT_EQ(column(g, "hjje"), QStringList{"1,235."});

    r->cgbsql_wgfz("SELECT * FROM cgb WHERE nothing = ?", {1});  // a failing statement leaves the header row
    EXPECT_EQ(g->Rows(), 1);
}

TEST_F(RegisterTest, EditRightAndClosedYearGuardTheCommands)
{
    receipt(QDate(2024, 3, 15), {{m_pen, 1, 1}});
    int opened = 0;
    Registers::registerDocument("frmjxcgl_cgrkd", [&](QWidget*, const QString&, qint64) { return ++opened > 0; });
    TestSupport::setRight(Rights::PurchasesEdit, false);
    auto* r = openRegister<frmjxcgl_cgrkgl>();
    for (QPushButton* b : {r->cmdxz, r->cmdxg, r->cmdsc}) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QPushButton* b : {r->cmdcz, r->cmdsx, r->cmddc, r->cmddy, r->cmdgrid, r->cmdtc}) EXPECT_TRUE(b->isEnabled());
    emit r->VSFlexGrid1->DblClick();
    r->cmdxz_Click();
    r->cmdsc_Click();  // the handlers test the right themselves
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    FormRegistry::closeAll();

    lc::czyQx = QString(48, QLatin1Char('1'));
    lc::dqndbz = 0;  // a closed year's archive: documents open for viewing, nothing is deleted
    r = openRegister<frmjxcgl_cgrkgl>();
    EXPECT_TRUE(r->cmdxg->isEnabled());
    EXPECT_FALSE(r->cmdsc->isEnabled());
    r->cmdsc_Click();
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(num("SELECT count(*) FROM cgb"), 1);
}

TEST_F(RegisterTest, MenuOpensTheRegistersUnderTheViewRight)
{
    EXPECT_TRUE(Commands::runCommand("jxcgl_cgrkd"));
    EXPECT_TRUE(Registers::find("frmjxcgl_cgrkgl"));
    EXPECT_TRUE(Commands::runCommand("jxcgl_cgthd"));
    EXPECT_TRUE(Registers::find("frmjxcgl_cgthgl"));
    FormRegistry::closeAll();
    TestSupport::setRight(Rights::PurchasesView, false);
    EXPECT_FALSE(FormRegistry::open("frmjxcgl_cgrkgl") && Registers::find("frmjxcgl_cgrkgl"));
    EXPECT_EQ(MsgBox::texts(), QStringList{"无此权限，请与管理员联系！"});
}

// Two numbers of one day read whole beyond the layout's width; the system number the layout hides stays hidden.
TEST_F(RegisterTest, DocumentNumbersReadWhole)
{
    const QString first = QStringLiteral("CGRK-20240315-0000000001"),
                  second = QStringLiteral("CGRK-20240315-0000000002");
    exec("UPDATE cgb SET djh = ?, autodjh = ? WHERE id = ?",
         {first, first, receipt(QDate(2024, 3, 15), {{m_pen, 1, 1}})});
    exec("UPDATE cgb SET djh = ?, autodjh = ? WHERE id = ?",
         {second, second, receipt(QDate(2024, 3, 15), {{m_pen, 1, 1}})});
    auto* r = openRegister<frmjxcgl_cgrkgl>();
    FlexGrid* g = r->VSFlexGrid1;
    const int djh = g->ColIndex("djh");
    ASSERT_GT(g->fontMetrics().horizontalAdvance(first), px(2500) - 6);  // the layout's width cuts them
    EXPECT_EQ(column(g, "djh"), (QStringList{second, first}));
    EXPECT_EQ(TestSupport::cutTexts(g, "djh"), QStringList());
    EXPECT_GT(g->ColWidth(djh), 2500);
    EXPECT_TRUE(g->ColHidden(r->autodjhnum));
    EXPECT_EQ(g->ColWidth(r->autodjhnum), 0);
    EXPECT_EQ(num("SELECT ColWidth FROM GridSet WHERE FormName = 'frmjxcgl_cgrkgl' AND ColsSign = 'djh'"), 2500);
    chooseMonth(r, "五月");
    EXPECT_EQ(g->ColWidth(djh), 2500);
}

// New and modify open the register's document with the current row's id, wherever the layout puts the id.
TEST_F(RegisterTest, OpensTheCurrentRowsDocumentAfterALayoutChange)
{
    const qint64 a = receipt(QDate(2024, 3, 1), {{m_pen, 1, 1}});
    const qint64 b = receipt(QDate(2024, 3, 2), {{m_pen, 1, 1}});
    QStringList asked;
    Registers::registerDocument("frmjxcgl_cgrkd", [&](QWidget*, const QString& editbz, qint64 id) {
        asked << editbz + " " + QString::number(id);
        return true;
    });
    auto* r = openRegister<frmjxcgl_cgrkgl>();
    r->cmdxz->click();
    r->VSFlexGrid1->Select(2, 3);
    r->cmdxg->click();
    emit r->VSFlexGrid1->DblClick();
    EXPECT_EQ(asked, (QStringList{"Add 0", "Edit " + QString::number(a), "Edit " + QString::number(a)}));

    chooseMonth(r, "五月");  // no data row: modify does nothing
    asked.clear();
    r->cmdxg->click();
    EXPECT_TRUE(asked.isEmpty());

    onDialog<frmGridSet>([](frmGridSet* d) {
        d->VSFlexGrid1->Select(1, 0);  // the id row, at position 1, one place down
        d->cmdxy->click();
        d->cmdqd->click();
    });
    r->cmdgrid->click();
    EXPECT_EQ(r->idnum, 2);
    EXPECT_EQ(r->autodjhnum, 3);
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);  // refreshed for the period still chosen
    chooseMonth(r, "三月");
    r->VSFlexGrid1->Select(1, 0);
    r->cmdxg->click();
    EXPECT_EQ(asked, QStringList{"Edit " + QString::number(b)});
    // The return register keeps its own layout.
    EXPECT_EQ(openRegister<frmjxcgl_cgthgl>()->idnum, 1);
}

// A document's save refreshes its open register for the period still chosen there.
TEST_F(RegisterTest, SavedDocumentRefreshesItsRegister)
{
    Purchasing::refreshReceiptRegister();  // no register open: nothing happens
    auto* r = openRegister<frmjxcgl_cgrkgl>();
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
    const qint64 id = receipt(QDate(2024, 3, 15), {{m_pen, 1, 1}});
    receipt(QDate(2024, 4, 1), {{m_pen, 1, 1}});  // outside the period: saved, not listed
    Purchasing::refreshReceiptRegister();
    EXPECT_EQ(column(r->VSFlexGrid1, "id"), QStringList{QString::number(id)});
}

TEST_F(RegisterTest, SearchRefillsTheRegisterWithinItsPeriod)
{
    receipt(QDate(2024, 3, 1), {{m_pen, 1, 1}});
    const qint64 march15 = receipt(QDate(2024, 3, 15), {{m_pen, 1, 1}});
    receipt(QDate(2023, 3, 15), {{m_pen, 1, 1}});
    auto* r = openRegister<frmjxcgl_cgrkgl>();
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 3);
    onDialog<QDialog>([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "采购入库查询");
        auto* field = d->findChild<QComboBox*>("cmbcxtj");
        auto* keyword = d->findChild<QLineEdit*>("txtgjz");
        ASSERT_TRUE(field && keyword);
        field->setCurrentText("单据编号");
        keyword->setText("0315");
        d->findChild<QPushButton*>("cmdcx")->click();
        // March of the business year only: last year's receipt of the same day is not found.
        EXPECT_EQ(column(r->VSFlexGrid1, "id"), QStringList{QString::number(march15)});
        EXPECT_EQ(column(r->VSFlexGrid1, "dwmc"), QStringList{"华东供应商"});
        EXPECT_EQ(column(r->VSFlexGrid1, "hh"), QStringList{"1"});
        chooseMonth(r, "全部");  // the period is read at every search
        d->findChild<QPushButton*>("cmdcx")->click();
        EXPECT_EQ(r->VSFlexGrid1->Rows(), 3);
        d->findChild<QPushButton*>("cmdtc")->click();
    });
    r->cmdcz->click();
}

// A register opened while the server is out of reach says so once, in the words of the start, and neither lists nor
// opens anything; once the server is back, 刷新 brings its captions and rows, and a new document opens whole.
TEST_F(RegisterTest, AServerOutOfReachIsSaidOnceAndTheRegisterComesBackWhole)
{
    if (!TestSupport::onServer()) GTEST_SKIP() << "a database server";
    const QString unreachable = DbFailure::sentence(QString::fromUtf8(DbFailure::kUnreachable));
    const qint64 id = receipt(QDate(2024, 3, 1), {{m_pen, 1, 1}});
    const QStringList layout =
        rows("SELECT Cols, ColName FROM GridSet WHERE FormName = ? AND GridName = ? ORDER BY Cols",
             {"frmjxcgl_cgrkgl", "VSFlexGrid1"});
    ASSERT_FALSE(layout.isEmpty());
    m_db.reset();
    auto captions = [](FlexGrid* g, const QStringList& of) {
        QStringList shown;
        for (const QString& row : of) {
            const int c = row.section('|', 0, 0).toInt();
            shown << QString::number(c) + '|' + g->TextMatrix(0, c);
        }
        return shown;
    };

    TestSupport::serverStops();
    auto* r = openRegister<frmjxcgl_cgrkgl>();
    EXPECT_EQ(MsgBox::texts(), QStringList{unreachable});
    EXPECT_NE(captions(r->VSFlexGrid1, layout), layout);
    EXPECT_EQ(r->VSFlexGrid1->Rows(), 1);
    for (QPushButton* b : {r->cmdsx, r->cmdxz}) {  // each command says it once again
        MsgBox::clearLog();
        b->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{unreachable}) << b->objectName().toStdString();
    }
    EXPECT_TRUE(Modal::log().isEmpty());  // the document form did not open empty

    TestSupport::serverStarts();
    MsgBox::clearLog();
    r->cmdsx->click();
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(captions(r->VSFlexGrid1, layout), layout);
    EXPECT_EQ(column(r->VSFlexGrid1, "id"), QStringList{QString::number(id)});
    bool opened = false;
    onDialog<frmjxcgl_cgrkd>([&](frmjxcgl_cgrkd* d) {
        opened = true;
        EXPECT_FALSE(d->txtdjh->text().isEmpty());
        EXPECT_FALSE(d->VSFlexGrid1->TextMatrix(0, 1).isEmpty());
        EXPECT_GE(d->cboyhzh->count(), 2);
        EXPECT_TRUE(MsgBox::texts().isEmpty());
        MsgBox::pushAnswer(MsgBox::Yes);  // leaving the new document unsaved
        d->reject();
    });
    r->cmdxz->click();
    EXPECT_TRUE(opened);
}
