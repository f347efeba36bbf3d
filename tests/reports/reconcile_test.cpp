// The money reports agree with the balances the postings keep. One small March posted through the real postings, in
// date order, with the balances noted before each day: opening balances, documents with discounts and money paid at
// once, vouchers from another account than their documents' (one settling an opening balance), a cleared debt, a
// retail sale, a fee, other income, a transfer, and documents after the month. For several periods the windows must
// show: on the payable and receivable summaries, rows that add up (opening + net − paid = closing) with the
// balances at both ends; on the account statement, each account's change equal to the change of its balance; on
// the open items, rows that add up to each partner's balance and to the total; in the profit, what was charged.
#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <functional>
#include <map>

#include "core/context.h"
#include "gridtext.h"
#include "opening/openingpost.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "posting/cashvouchers.h"
#include "posting/voucherdoc.h"
#include "reportdocs.h"
#include "reports/debtreports.h"
#include "reports/profitreports.h"
#include "reports/reports.h"

namespace {
// Partner and account balances by id.
struct Balances {
    std::map<qint64, double> partners, accounts;
};

double figure(const QString& text)
{
    return text.trimmed().remove(',').toDouble();
}
}  // namespace

class ReconcileTest : public ReportDocsTest {
protected:
    void SetUp() override
    {
        ReportDocsTest::SetUp();
        m_bolt = goods("螺栓", 1000);
        insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 1000)", {m_ckA, m_bolt});
        m_west = supplier("西北供应商");
        m_east = customer("华东客户");
        m_north = customer("华北客户");
        m_walkIn = qint64(num("SELECT id FROM wldwb WHERE dwbh = 'lskh'"));

        // The opening balances, entered on the first day: they stand before every period.
        lc::dlrq = QDate(2026, 3, 1);
        qint64 id = 0;
        ASSERT_TRUE(Opening::saveBalance(Opening::payables(), 0, m_gys, 1500, QString(), &id).ok());
        ASSERT_TRUE(Opening::saveBalance(Opening::receivables(), 0, m_east, 800, QString(), &id).ok());
        m_openingPayable = qint64(num("SELECT id FROM cgb WHERE djlx = 2"));
        m_openingReceivable = qint64(num("SELECT id FROM xsb WHERE djlx NOT IN (0, 1)"));

        day(3, [&] { m_receipt = doc(kPurchaseReceipt, m_gys, m_bank, 30, 10, 100, 292.5); });
        day(5, [&] {
            Document d = document(kSalesDelivery, m_east, m_bank, 50, 10, 200, 480);
            stage(d.head.autodjh, "运费", "支出", -15);  // its fee voucher takes 15 from cash
            ASSERT_TRUE(save(kSalesDelivery, d, SaveMode::Add).ok());
            m_delivery = d.head.id;
        });
        day(8, [&] { m_return = doc(kPurchaseReturn, m_gys, m_bank, 4, 10, 10); });
        day(10, [&] { doc(kSalesReturn, m_east, m_cash, 5, 10, 20); });
        // From cash, settling the bank-paid receipt and part of the opening payable.
        day(12, [&] { voucher(kSupplierPayment, m_gys, m_cash, {{m_receipt, 150}, {m_openingPayable, 100}}); });
        day(15, [&] { voucher(kCustomerReceipt, m_east, m_cash, {{m_delivery, 100}, {m_openingReceivable, 300}}); });
        day(18, [&] { doc(kRetailSale, m_walkIn, m_cash, 2, 10.5, 20, 20); });  // 21.00 charged 20.00
        day(20, [&] {
            const PostResult r = Posting::inTransaction([&](Connection& c) {
                return clearDebt(c, kPurchaseReturn, m_return, 30, m_jbr, QString(),
                                 {.numberDate = QDate(2026, 3, 20), .cashId = m_cash});
            });
            ASSERT_TRUE(r.ok()) << r.message.toStdString();
        });
        day(22, [&] {
            OtherVoucher v{.djh = "QT1", .ywrq = lc::dlrq, .jbrid = m_jbr, .yhzhid = m_bank, .hjje = 70};
            v.lines = {{"房租收入", "收入", 100}, {"水电费", "支出", -30}};
            ASSERT_TRUE(Posting::inTransaction([&](Connection& c) {
                            return CashVouchers::saveOther(c, v, SaveMode::Add, lc::dlrq);
                        }).ok());
        });
        day(25, [&] {
            DepositVoucher v{
                .djh = "CQ1", .ywrq = lc::dlrq, .zczhid = m_cash, .zrzhid = m_bank, .je = 50, .jbrid = m_jbr};
            ASSERT_TRUE(Posting::inTransaction([&](Connection& c) {
                            return CashVouchers::saveDeposit(c, v, SaveMode::Add, lc::dlrq);
                        }).ok());
        });
        day(26, [&] { m_westReceipt = doc(kPurchaseReceipt, m_west, m_bank, 8, 10, 0); });
        day(28, [&] { voucher(kSupplierPayment, m_west, m_bank, {{m_westReceipt, 30}}); });
        day(31, [&] { doc(kSalesDelivery, m_north, m_bank, 3, 10, 0); });
        // After the month: a receipt left open, and a payment from the bank for the March receipt.
        day(33, [&] { doc(kPurchaseReceipt, m_gys, m_bank, 10, 10, 0); });
        day(34, [&] { voucher(kSupplierPayment, m_gys, m_bank, {{m_receipt, 42.5}}); });
        lc::dlrq = QDate(2026, 4, 3);
    }

    qint64 customer(const QString& name)
    {
        return insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', ?, ?)", {"KH" + name, name});
    }
    Balances now()
    {
        Balances b;
        RecordsetPtr rs = m_db->query("SELECT id, qkje FROM wldwb");
        for (; rs && !rs->eof(); rs->moveNext()) b.partners[rs->integer(0)] = rs->num(1);
        rs = m_db->query("SELECT id, yhye FROM yhzhb");
        for (; rs && !rs->eof(); rs->moveNext()) b.accounts[rs->integer(0)] = rs->num(1);
        return b;
    }
    // The postings of a day of March (past 31: of April), after noting the balances they start from.
    void day(int d, const std::function<void()>& post)
    {
        lc::dlrq = QDate(2026, 3, 1).addDays(d - 1);
        m_before[lc::dlrq] = now();
        post();
    }
    // The balances at the start of a day: before the postings of the first posting day from it on.
    Balances startOf(const QDate& d)
    {
        auto it = m_before.lower_bound(d);
        return it == m_before.end() ? now() : it->second;
    }
    Document document(const DocKind& k, qint64 dwid, qint64 account, double sl, double dj, double paid,
                      double discounted = -1)
    {
        return TestSupport::document(k, TestSupport::header(dwid, m_ckA, account, m_jbr, lc::dlrq), {{m_bolt, sl, dj}},
                                     paid, discounted);
    }
    qint64 doc(const DocKind& k, qint64 dwid, qint64 account, double sl, double dj, double paid, double discounted = -1)
    {
        Document d = document(k, dwid, account, sl, dj, paid, discounted);
        const PostResult r = save(k, d, SaveMode::Add);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return d.head.id;
    }
    void voucher(const VoucherDocKind& k, qint64 dwid, qint64 account,
                 const std::vector<std::pair<qint64, double>>& settled)
    {
        Voucher v{.djh = "V" + QString::number(++m_number),
                  .dwid = dwid,
                  .yhzhid = account,
                  .jbrid = m_jbr,
                  .ywrq = lc::dlrq};
        v.autodjh = v.djh;
        for (const auto& [id, je] : settled) {
            v.lines.push_back({id, {}, {}, je});
            v.amount += je;
        }
        const PostResult r = Posting::inTransaction([&](Connection& c) { return saveVoucher(c, k, v, SaveMode::Add); });
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
    }

    ReportForm* run(const char* form, const QDate& from = {}, const QDate& to = {})
    {
        FormRegistry::open(form);
        ReportForm* f = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* r = qobject_cast<ReportForm*>(w); r && r->objectName() == form) f = r;
        EXPECT_TRUE(f);
        if (!f) return nullptr;
        if (from.isValid()) f->dtpqsrq->setDate(from);
        if (to.isValid()) f->dtpjzrq->setDate(to);
        f->cmdcx->click();
        EXPECT_TRUE(f->lastQueryOk());
        return f;
    }
    QString cell(ReportForm* f, int r, const QString& key) { return f->VSFlexGrid1->TextMatrix(r, f->col(key)); }
    static QString amount(double v) { return ReportForm::amount(v); }

    qint64 m_bolt = 0, m_west = 0, m_east = 0, m_north = 0, m_walkIn = 0;
    qint64 m_openingPayable = 0, m_openingReceivable = 0, m_receipt = 0, m_delivery = 0, m_return = 0,
           m_westReceipt = 0;
    std::map<QDate, Balances> m_before;
};

const std::pair<QDate, QDate> kPeriods[] = {{QDate(2026, 3, 1), QDate(2026, 3, 31)},
                                            {QDate(2026, 3, 6), QDate(2026, 3, 20)},
                                            {QDate(2026, 3, 8), QDate(2026, 3, 10)},
                                            {QDate(2026, 3, 1), QDate(2026, 4, 30)},
                                            {QDate(2026, 3, 15), QDate(2026, 4, 2)}};

// Each row: the opening balance is the partner's balance at the period's start, the closing one its balance at the
// end (the stored balance when nothing is dated later), and opening + net − paid = closing as shown; the total row
// adds up alike.
TEST_F(ReconcileTest, SummaryRowsAddUpToTheBalances)
{
    const struct {
        const char* form;
        const char *opening, *bought, *returned, *net, *paid;
    } sides[] = {{Reports::kPayableSummary, "qcyf", "cgje", "ctje", "bqyf", "bqfk"},
                 {Reports::kReceivableSummary, "qcys", "xsje", "xtje", "bqys", "bqsk"}};
    for (const auto& [from, to] : kPeriods) {
        const Balances start = startOf(from), end = startOf(to.addDays(1));
        for (const auto& s : sides) {
            const std::string where = std::string(s.form) + " " + from.toString(Qt::ISODate).toStdString() + "/" +
                                      to.toString(Qt::ISODate).toStdString();
            ReportForm* f = run(s.form, from, to);
            ASSERT_TRUE(f);
            const int n = f->VSFlexGrid1->Rows();
            ASSERT_GT(n, 2) << where;
            for (int r = 1; r < n; ++r) {
                const double opening = figure(cell(f, r, s.opening)), closing = figure(cell(f, r, "qkje"));
                EXPECT_EQ(cell(f, r, s.net), amount(figure(cell(f, r, s.bought)) - figure(cell(f, r, s.returned))))
                    << where;
                EXPECT_EQ(amount(opening + figure(cell(f, r, s.net)) - figure(cell(f, r, s.paid))), cell(f, r, "qkje"))
                    << where << " row " << r;
                if (r == n - 1) break;  // the total
                const qint64 dwid = cell(f, r, "dwid").toLongLong();
                EXPECT_EQ(amount(opening), amount(start.partners.at(dwid))) << where << " opening of " << dwid;
                EXPECT_EQ(amount(closing), amount(end.partners.at(dwid))) << where << " closing of " << dwid;
            }
        }
    }
    // The month of the opening balances: they open it, and the March documents, payments and the stored balance
    // of a partner without later movements close it.
    ReportForm* f = run(Reports::kReceivableSummary, QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(cell(f, 1, "dwmc"), "华东客户");
    EXPECT_EQ(cell(f, 1, "qcys"), "800.00");
    EXPECT_EQ(cell(f, 1, "xsje"), "480.00");  // after its discount
    EXPECT_EQ(cell(f, 1, "qkje"), amount(qkje(m_east)));
}

// Each account's total over a period is the change of its balance; the grand total that of all accounts.
TEST_F(ReconcileTest, AccountTotalsAreTheBalanceChanges)
{
    for (const auto& [from, to] : kPeriods) {
        const Balances start = startOf(from), end = startOf(to.addDays(1));
        const std::string where =
            from.toString(Qt::ISODate).toStdString() + "/" + to.toString(Qt::ISODate).toStdString();
        ReportForm* f = run(Reports::kAccountStatement, from, to);
        ASSERT_TRUE(f);
        FlexGrid* g = f->VSFlexGrid1;
        double all = 0;
        int accounts = 0;
        for (int r = 1; r < g->Rows(); ++r) {
            if (cell(f, r, "yhbh") != "合计：") continue;
            const QString code = cell(f, r - 7, "yhbh");
            const qint64 id = qint64(num("SELECT id FROM yhzhb WHERE yhbh = ?", {code}));
            const double change = end.accounts.at(id) - start.accounts.at(id);
            double kinds = 0;
            for (int k = r - 7; k < r; ++k) kinds += figure(cell(f, k, "je"));
            EXPECT_EQ(cell(f, r, "je"), amount(change)) << where << " " << code.toStdString();
            EXPECT_EQ(amount(kinds), amount(change)) << where << " " << code.toStdString();
            all += change;
            ++accounts;
        }
        EXPECT_EQ(accounts, 2);
        EXPECT_EQ(cell(f, g->Rows() - 1, "je"), amount(all)) << where;
    }
    // The payment from cash for a bank-paid receipt counts on cash, on its own day.
    ReportForm* f = run(Reports::kAccountStatement, QDate(2026, 3, 12), QDate(2026, 3, 15));
    EXPECT_EQ(ReportText::grid(f->VSFlexGrid1).section('\n', 0, 2),
              "1|YH0001|现金|采购入库|-250.00\n2|^|^|采购退货|0.00\n3|^|^|销售出库|400.00");
}

// The open documents, opening balances included, add up to each partner's balance and to the total.
TEST_F(ReconcileTest, OpenItemsAddUpToTheBalances)
{
    for (const char* form : {Reports::kOpenPayables, Reports::kOpenReceivables}) {
        ReportForm* f = run(form);
        ASSERT_TRUE(f);
        const bool payable = QString(form) == Reports::kOpenPayables;
        const QString amountKey = payable ? "yfje" : "ysje";
        const int n = f->VSFlexGrid1->Rows();
        std::map<qint64, double> listed;
        double sum = 0, balances = 0;
        for (int r = 1; r + 1 < n; ++r) {
            const qint64 dwid = cell(f, r, "dwid").toLongLong();
            if (!listed.count(dwid)) balances += qkje(dwid);
            listed[dwid] += figure(cell(f, r, amountKey));
            sum += figure(cell(f, r, amountKey));
        }
        for (const auto& [dwid, open] : listed) EXPECT_EQ(amount(open), amount(qkje(dwid))) << form << " " << dwid;
        EXPECT_EQ(cell(f, n - 1, "dwbh"), "总合计：");
        EXPECT_EQ(cell(f, n - 1, amountKey), amount(sum)) << form;
        EXPECT_EQ(cell(f, n - 1, "qkje"), amount(balances)) << form;
        EXPECT_EQ(amount(sum), amount(num("SELECT SUM(qkje) FROM wldwb WHERE dwlx = ?", {payable ? 1 : 2}))) << form;
    }
}

// Revenue is what was charged: the delivery's discount and the retail sale's rounding down are in it.
TEST_F(ReconcileTest, ProfitCountsWhatWasCharged)
{
    ReportForm* f = run(Reports::kSalesProfit, QDate(2026, 3, 1), QDate(2026, 3, 30));
    ASSERT_TRUE(f);
    const double charged =
        num("SELECT SUM(CASE WHEN djlx = 1 THEN -yhhje ELSE yhhje END) FROM xsb "
            "WHERE djlx IN (0, 1) AND ywrq >= '2026-03-01' AND ywrq < '2026-03-31'");
    EXPECT_EQ(cell(f, 1, "xcje"), "500.00");  // 480 of 500 delivered, 20 of 21 retail
    EXPECT_EQ(cell(f, 1, "xtje"), "50.00");
    EXPECT_EQ(amount(figure(cell(f, 1, "xcje")) - figure(cell(f, 1, "xtje"))), amount(charged));
    EXPECT_EQ(cell(f, 2, "spbh"), "合计：");
    EXPECT_EQ(cell(f, 2, "pjjj"), "");  // no total of prices
}
