// A print whose texts another program keeps from being written (on the files a write transaction it left open, on the
// server the rows of the texts locked): through a receipt's, a register's and a report window's 打印, the lock is
// said once, after one wait, shown with the wait notice where the server keeps the print waiting, and nothing is
// previewed, never with the texts another printout left; let go, the same print shows the window's own texts.
// Another workstation's print of the same form, before this one, while this one writes, or while its preview stands
// and is built again, never puts its texts on this one's printout.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "core/context.h"
#include "documents/partnerdoc.h"
#include "platform/apppaths.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "platform/reportpreview.h"
#include "purchasing/cgregisters.h"
#include "purchasing/purchasing.h"
#include "registerforms.h"
#include "reports/linereports.h"
#include "support/docformdriver.h"
#include "support/formdriver.h"
#include "support/heldbyanother.h"
#include "support/noticewatch.h"
#include "support/othersession.h"
#include "support/postingfixture.h"

using namespace TestSupport;

namespace {
class PrintHeldTest : public PostingTest {
public:
    void SetUp() override
    {
        PostingTest::SetUp();
        RegisterForms();
        m_g1 = goods("螺丝", 100, 5);
        m_west = supplier("西北供应商");
        Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
        // The lock's wait, long enough on the server for its notice to come.
        Settings::setValue("Database/BusyTimeoutMs", onServer() ? 3000 : 300);
        Connection::closeIdle();  // the server's sessions take the lock timeout from now on
        MsgBox::clearLog();
    }
    void TearDown() override
    {
        Printers::clearTestPrinters();
        FormRegistry::closeAll();
        PostingTest::TearDown();
    }

    // The receipt of `supplier`'s in register `r` opened by 修改, and `script` run on its form.
    void editReceipt(frmjxcgl_cgrkgl* r, const QString& supplier, const std::function<void(PartnerDocForm*)>& script)
    {
        const int dwmc = r->VSFlexGrid1->ColIndex("dwmc");
        for (int row = 1; row < r->VSFlexGrid1->Rows(); ++row)
            if (r->VSFlexGrid1->TextMatrix(row, dwmc) == supplier) r->VSFlexGrid1->Select(row, 0);
        bool opened = false;
        onDialog<PartnerDocForm>([&](PartnerDocForm* f) {
            opened = true;
            script(f);
            f->reject();
        });
        r->cmdxg->click();
        EXPECT_TRUE(opened) << supplier.toStdString();
    }

    // A stored receipt of `supplier`'s, numbered as the form numbers a new one.
    qint64 storedReceipt(qint64 supplier)
    {
        Document d = document(kPurchaseReceipt, header(supplier, m_ckA, m_bank, m_jbr, lc::dlrq), {{m_g1, 2, 10}});
        const PostResult r = save(kPurchaseReceipt, d, SaveMode::Add);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return d.head.id;
    }

    // Every text of the form's print rows.
    QStringList texts(const char* form)
    {
        return rows(*m_db, "SELECT obj, obj_name FROM reportset WHERE frmname = ? ORDER BY id", {form});
    }
    // The text of `obj` that the preview of `print`'s printout shows (the form's row as the preview opens); none
    // where no preview was shown.
    std::optional<QString> printed(QPushButton* print, const char* form, const char* obj)
    {
        std::optional<QString> shown;
        Modal::push([&](QDialog* d) {
            if (!qobject_cast<ReportPreview*>(d)) return;
            shown = rows(*m_db, "SELECT obj_name FROM reportset WHERE frmname = ? AND obj = ?", {form, obj}).value(0);
        });
        print->click();
        Modal::clearLog();  // the preview's script, where none was shown
        return shown;
    }

    // `print` clicked while another program holds the form's texts against writers, then once it has let go: the
    // second preview shows `own` in `obj`.
    void printHeld(QPushButton* print, const char* form, const char* obj, const QString& own)
    {
        const QStringList before = texts(form);
        MsgBox::clearLog();
        const qsizetype from = logText().size();
        auto held = std::make_unique<HeldByAnother>(QStringList{"reportset"}, HeldByAnother::Against::Writers);
        ASSERT_TRUE(held->held());
        QString noticed;
        std::optional<QString> shown;
        {
            const NoticeWatch watch(&noticed, [] {});
            shown = printed(print, form, obj);
        }
        EXPECT_EQ(shown, std::nullopt) << "previewed with " << shown->toStdString();
        EXPECT_EQ(MsgBox::texts(), QStringList{DbFailure::text(Connection::Failure::Busy)});
        EXPECT_EQ(lockWaits(from), 1);
        if (onServer()) {
            EXPECT_EQ(noticed, "正在等待数据库服务器的回应，请稍候...");
        }
        held.reset();
        EXPECT_EQ(texts(form), before);

        MsgBox::clearLog();
        EXPECT_EQ(printed(print, form, obj), own);
        EXPECT_EQ(MsgBox::texts(), QStringList());
    }

    // When another workstation's print of the form writes its texts, against this print's.
    enum class Beside {
        Before,   // committed before this print is clicked
        During,   // its rows locked and written as this print is clicked, committed while this print waits for them
        Between,  // committed after this print has written its texts, before its preview is built (the server's)
        Preview   // committed while this print's preview stands, which is then built again for another paper
    };
    static constexpr Beside kMoments[] = {Beside::Before, Beside::During, Beside::Between, Beside::Preview};
    using Texts = std::vector<std::pair<QString, QString>>;  // object, text

    // `print` clicked while another workstation prints the same form with `theirs`, at `when`: the preview shows `own`
    // and none of their texts, every time it is built, and nothing is said.
    void printBeside(QPushButton* print, const char* form, const QString& own, const Texts& theirs, Beside when)
    {
        // The files' reads wait for no writer: nothing holds the preview's read until another's commit.
        if (when == Beside::Between && !onServer()) return;
        SCOPED_TRACE(int(when));
        QString writes;
        for (const auto& [obj, text] : theirs)
            writes += QStringLiteral("UPDATE reportset SET obj_name = '%1' WHERE frmname = '%2' AND obj = '%3';")
                          .arg(text, QString::fromLatin1(form), obj);
        const auto held = [&](const QString& sql) {
            auto other = std::make_unique<HeldByAnother>(QStringList{"reportset"}, HeldByAnother::Against::Writers);
            EXPECT_TRUE(other->held() && other->write(sql));
            return other;
        };
        // The rows as an earlier printout left them, neither theirs nor ours.
        for (const auto& [obj, text] : theirs)
            ASSERT_TRUE(m_db->exec("UPDATE reportset SET obj_name = '' WHERE frmname = ? AND obj = ?", {form, obj}));
        // The lock's wait long enough for the other print to commit meanwhile.
        Settings::setValue("Database/BusyTimeoutMs", 30000);
        Connection::closeIdle();
        MsgBox::clearLog();
        if (when == Beside::Before) {
            EXPECT_TRUE(held(writes)->commit());
        }
        // During: theirs, committed as this print's wait is shown (the server's), or a moment after the click.
        // Between: a third holds the rows until their print, asked for once this print waits, has queued for the whole
        // table; the server hands it the table as this print commits, before the preview reads it.
        std::unique_ptr<HeldByAnother> other;
        if (when == Beside::During) other = held(writes);
        if (when == Beside::Between) other = held(QStringLiteral("SELECT 1"));
        std::optional<OtherSession> theirSession;
        std::thread committing;
        if (when == Beside::During && !onServer())
            committing = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                other->commit();
            });
        QString noticed;
        std::optional<NoticeWatch> watch;
        if (when == Beside::During && onServer()) watch.emplace(&noticed, [&] { EXPECT_TRUE(other->commit()); });
        if (when == Beside::Between)
            watch.emplace(&noticed, [&] {
                theirSession.emplace(ConnStr_Main(), QStringLiteral("jxc"));
                committing = std::thread([&] {
                    EXPECT_TRUE(theirSession->run("BEGIN; LOCK TABLE reportset IN ACCESS EXCLUSIVE MODE; " + writes +
                                                  "COMMIT"));
                });
                EXPECT_TRUE(other->write(
                    "DO $$ BEGIN WHILE NOT EXISTS (SELECT 1 FROM pg_locks WHERE relation = 'reportset'::regclass AND "
                    "mode = 'AccessExclusiveLock' AND NOT granted) LOOP PERFORM pg_sleep(0.01); END LOOP; END $$"));
                EXPECT_TRUE(other->commit());
            });
        std::vector<QStringList> builds;
        Modal::push([&](QDialog* d) {
            auto* pv = qobject_cast<ReportPreview*>(d);
            ASSERT_TRUE(pv);
            builds.push_back(shownTexts(*pv->report()));
            if (when != Beside::Preview) return;
            EXPECT_TRUE(held(writes)->commit());
            choosePaper(pv, QStringLiteral("A4"), false);
            builds.push_back(shownTexts(*pv->report()));
        });
        print->click();
        if (committing.joinable()) committing.join();
        watch.reset();
        Modal::clearLog();
        EXPECT_EQ(MsgBox::texts(), QStringList());
        ASSERT_EQ(builds.size(), when == Beside::Preview ? 2u : 1u) << "not previewed";
        for (const QStringList& shown : builds) {
            EXPECT_TRUE(shown.contains(own)) << shown.join('|').toStdString();
            for (const auto& [obj, text] : theirs) EXPECT_FALSE(shown.contains(text)) << text.toStdString();
        }
        if (when == Beside::Between) {
            // Theirs came after.
            EXPECT_EQ(rows(*m_db, "SELECT obj_name FROM reportset WHERE frmname = ? AND obj = ?",
                           {form, theirs.front().first}),
                      QStringList{theirs.front().second});
        }
        if (when == Beside::During && onServer()) {
            EXPECT_EQ(noticed, "正在等待数据库服务器的回应，请稍候...");
        }
    }

    qint64 m_g1 = 0, m_west = 0;
};

// Receipt A (华东供应商) opened by 修改 and printed, then receipt B (西北供应商) printed under the lock: never previewed
// under A's header.
TEST_F(PrintHeldTest, AReceiptPrintedUnderAnothersLockSaysItAndShowsNothing)
{
    storedReceipt(m_gys);
    storedReceipt(m_west);
    auto* r = FormRegistry::show<frmjxcgl_cgrkgl>(false);
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 3);
    editReceipt(r, QStringLiteral("华东供应商"), [&](PartnerDocForm* f) {
        EXPECT_EQ(printed(f->cmddy, Purchasing::kReceipt, "PageHeader_field1"), "供应商:华东供应商");
    });
    editReceipt(r, QStringLiteral("西北供应商"), [&](PartnerDocForm* f) {
        printHeld(f->cmddy, Purchasing::kReceipt, "PageHeader_field1", QStringLiteral("供应商:西北供应商"));
    });
}

// Every other printout goes the same way: a register printed by month, then by a range; a report window printed for
// one warehouse, then for all.
TEST_F(PrintHeldTest, ARegisterOrReportPrintedUnderAnothersLockSaysItAndShowsNothing)
{
    storedReceipt(m_gys);
    auto* r = FormRegistry::show<frmjxcgl_cgrkgl>(false);
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 2);
    EXPECT_EQ(printed(r->cmddy, Purchasing::kReceiptRegister, "PageHeader_field6"), "日期：十二月");
    r->optqz->click();
    r->dtpqsrq->setDate(QDate(2026, 12, 1));
    r->dtpjzrq->setDate(QDate(2026, 12, 31));
    printHeld(r->cmddy, Purchasing::kReceiptRegister, "PageHeader_field6",
              QStringLiteral("日期：2026-12-01至2026-12-31"));

    auto* d = FormRegistry::show<frmbbcx_cgbb_cgmxb>(false);
    d->cbockmc->setCurrentIndex(d->cbockmc->findText(QStringLiteral("一号库")));
    d->cmdcx->click();
    ASSERT_GT(d->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(printed(d->cmddy, Reports::kPurchaseDetail, "PageHeader_field4"), "仓库名称:一号库");
    d->cbockmc->setCurrentIndex(0);
    printHeld(d->cmddy, Reports::kPurchaseDetail, "PageHeader_field4", QStringLiteral("仓库名称:全部仓库"));
}

// Receipt A (华东供应商) opened by 修改 and printed while another workstation prints receipt B of 西北供应商.
TEST_F(PrintHeldTest, AReceiptPrintedBesideAnothersPrintShowsItsOwnTexts)
{
    storedReceipt(m_gys);
    auto* r = FormRegistry::show<frmjxcgl_cgrkgl>(false);
    const Texts theirs = {{"PageHeader_field1", QStringLiteral("供应商:西北供应商")},
                          {"PageHeader_field3", QStringLiteral("单据号:CGRK-B")}};
    for (const Beside when : kMoments)
        editReceipt(r, QStringLiteral("华东供应商"), [&](PartnerDocForm* f) {
            printBeside(f->cmddy, Purchasing::kReceipt, QStringLiteral("供应商:华东供应商"), theirs, when);
        });
}

// A register printed by month, and a report window for one warehouse, while another workstation prints another
// range, another warehouse.
TEST_F(PrintHeldTest, ARegisterOrReportPrintedBesideAnothersPrintShowsItsOwnTexts)
{
    storedReceipt(m_gys);
    auto* r = FormRegistry::show<frmjxcgl_cgrkgl>(false);
    ASSERT_EQ(r->VSFlexGrid1->Rows(), 2);
    for (const Beside when : kMoments)
        printBeside(r->cmddy, Purchasing::kReceiptRegister, QStringLiteral("日期：十二月"),
                    {{"PageHeader_field6", QStringLiteral("日期：2026-01-01至2026-01-31")}}, when);

    auto* d = FormRegistry::show<frmbbcx_cgbb_cgmxb>(false);
    d->cbockmc->setCurrentIndex(d->cbockmc->findText(QStringLiteral("一号库")));
    d->cmdcx->click();
    ASSERT_GT(d->VSFlexGrid1->Rows(), 1);
    for (const Beside when : kMoments)
        printBeside(d->cmddy, Reports::kPurchaseDetail, QStringLiteral("仓库名称:一号库"),
                    {{"PageHeader_field4", QStringLiteral("仓库名称:二号库")}}, when);
}
}  // namespace
