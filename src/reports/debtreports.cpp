#include "reports/debtreports.h"

#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "common/rights.h"
#include "core/context.h"
#include "core/numfmt.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "registers/docregister.h"
#include "reports/reports.h"
#include "reports/reportsql.h"

namespace {
using C = ReportColumn;

using ReportSql::iso;

// What differs between the payable side and the receivable side.
struct Side {
    int dwlx;
    const char* docs;        // cgb, xsb
    const char* vouchers;    // fkb, skb
    const char* lines;       // fkb_mx, skb_mx
    const char* voucherKey;  // fkbid, skbid
    const char* docKey;      // cgbid, xsbid
    const char* partner;     // the word before the partner in the printout
    const char* allPartners;
    const char* onePartner;
    ReportKind::PartnerPick pick;
    // Summary keys: opening, documents, returns, net, paid.
    const char* opening;
    const char* bought;
    const char* returned;
    const char* net;
    const char* paid;
    // Voucher detail keys: voucher id, number, amount, settled document, settled amount.
    const char* vid;
    const char* vdjh;
    const char* vje;
    const char* vdoc;
    const char* vhx;
    // Open-items keys and kind texts.
    const char* openAmount;
    const char* delivered;
    const char* returnedText;
    const char* openingText;
};

const Side kPayable{.dwlx = 1,
                    .docs = "cgb",
                    .vouchers = "fkb",
                    .lines = "fkb_mx",
                    .voucherKey = "fkbid",
                    .docKey = "cgbid",
                    .partner = "供应商",
                    .allPartners = "全部供应商",
                    .onePartner = "供应商",
                    .pick = ReportKind::PartnerPick::Supplier,
                    .opening = "qcyf",
                    .bought = "cgje",
                    .returned = "ctje",
                    .net = "bqyf",
                    .paid = "bqfk",
                    .vid = "fkbid",
                    .vdjh = "fkdjh",
                    .vje = "zfkje",
                    .vdoc = "fkmxdjh",
                    .vhx = "fkje",
                    .openAmount = "yfje",
                    .delivered = "采购入库",
                    .returnedText = "采购退货",
                    .openingText = "期初应付款"};
const Side kReceivable{.dwlx = 2,
                       .docs = "xsb",
                       .vouchers = "skb",
                       .lines = "skb_mx",
                       .voucherKey = "skbid",
                       .docKey = "xsbid",
                       .partner = "客户",
                       .allPartners = "全部客户",
                       .onePartner = "客户",
                       .pick = ReportKind::PartnerPick::Customer,
                       .opening = "qcys",
                       .bought = "xsje",
                       .returned = "xtje",
                       .net = "bqys",
                       .paid = "bqsk",
                       .vid = "skbid",
                       .vdjh = "skdjh",
                       .vje = "zskje",
                       .vdoc = "skmxdjh",
                       .vhx = "skje",
                       .openAmount = "ysje",
                       .delivered = "销售出库",
                       .returnedText = "销售退货",
                       .openingText = "期初应收款"};

QString sql(const Side& s, QString text)
{
    return text.replace("{docs}", s.docs)
        .replace("{vouchers}", s.vouchers)
        .replace("{lines}", s.lines)
        .replace("{vkey}", s.voucherKey)
        .replace("{dkey}", s.docKey)
        .replace("{amount}", "COALESCE(h.yhhje, h.hjje)")
        .replace("{delivered}", QString::fromUtf8(s.delivered))
        .replace("{returned}", QString::fromUtf8(s.returnedText))
        .replace("{opening}", QString::fromUtf8(s.openingText));
}

// " AND <column> = ?" for the one partner picked; nothing for every partner.
QString partnerIs(const ReportForm& f, const QString& column, QVariantList* p)
{
    if (f.partnerId() == 0) return {};
    p->append(f.partnerId());
    return " AND " + column + " = ?";
}

bool allPartners(const ReportForm& f)
{
    return f.optalldw->isChecked();
}

void basics(ReportKind& k, const Side& s, const char* form, const char* caption, int cols)
{
    k.formName = form;
    k.caption = QString::fromUtf8(caption);
    k.cols = cols;
    k.warehouse = false;
    k.partnerChoice = {s.pick, QString::fromUtf8(s.allPartners), QString::fromUtf8(s.onePartner)};
}

// The partner line of the printout: every partner or the one named.
QString partnerLine(const ReportForm& f, const Side& s)
{
    return QString::fromUtf8(s.partner) + ":" +
           (allPartners(f) ? QString::fromUtf8(s.allPartners) : f.txtdwmc->text().trimmed());
}

// ---- the summaries ----

// Every partner with a document dated in the period, with the period's documents, returns and vouchers, and the
// balance at the period's end: the stored balance less every movement dated after it. A document moves the balance
// by its amount after discount, a voucher by its own amount (a save's paid-at-once voucher takes back what its
// document did not owe). Opening documents stand before every period, so they are part of its opening balance.
QString summary(const Side& s, const ReportForm& f, QVariantList* p)
{
    QVariantList filter;
    const QString partner = partnerIs(f, "w.id", &filter);
    const QString from = iso(f.fromDate()), end = ReportSql::dayAfter(f.toDate());
    *p << from << end << from << end << from << end << end << from << end << end << from;
    p->append(s.dwlx);
    *p += filter;
    return sql(s,
               "SELECT w.id AS dwid, w.dwbh, w.dwmc, d.bought, d.returned, COALESCE(v.paid, 0) AS paid, "
               "w.qkje - d.later + COALESCE(v.later, 0) AS closing FROM wldwb w INNER JOIN (SELECT h.dwid AS dwid, "
               "SUM(CASE WHEN h.djlx = 0 AND h.ywrq >= ? AND h.ywrq < ? THEN {amount} ELSE 0 END) AS bought, "
               "SUM(CASE WHEN h.djlx = 1 AND h.ywrq >= ? AND h.ywrq < ? THEN {amount} ELSE 0 END) AS returned, "
               "SUM(CASE WHEN h.ywrq >= ? AND h.ywrq < ? THEN 1 ELSE 0 END) AS inside, "
               "SUM(CASE WHEN h.ywrq < ? OR h.djlx NOT IN (0, 1) THEN 0 WHEN h.djlx = 1 THEN -{amount} "
               "ELSE {amount} END) AS later FROM {docs} h WHERE h.ywrq >= ? GROUP BY h.dwid) d ON d.dwid = w.id "
               "LEFT JOIN (SELECT x.dwid AS dwid, SUM(CASE WHEN x.ywrq < ? THEN x.fkje ELSE 0 END) AS paid, "
               "SUM(CASE WHEN x.ywrq >= ? THEN x.fkje ELSE 0 END) AS later FROM {vouchers} x WHERE x.ywrq >= ? "
               "GROUP BY x.dwid) v ON v.dwid = w.id WHERE d.inside > 0 AND w.dwlx = ?" +
                   partner + " ORDER BY " + ReportSql::codeKey("w.dwbh") + ", w.id");
}

ReportKind summaryKind(const Side& s, const char* form, const char* caption)
{
    ReportKind k;
    basics(k, s, form, caption, 10);
    k.sortRenumber = true;
    k.printAfterQuery();
    k.statement = [&s](const ReportForm& f, QVariantList* p) { return summary(s, f, p); };
    k.columns = {{"dwid"},
                 {"dwbh"},
                 {"dwmc"},
                 {"qkje", "closing", C::Amount},
                 {s.bought, "bought", C::Amount},
                 {s.returned, "returned", C::Amount},
                 {s.paid, "paid", C::Amount}};
    // The net figure and the opening balance from the shown figures, so that every row adds up as shown: opening
    // plus net less paid is the balance at the end.
    k.finish = [&s](ReportForm& f) {
        FlexGrid* g = f.VSFlexGrid1;
        const int net = f.col(s.net), opening = f.col(s.opening);
        for (int r = 1; r < g->Rows(); ++r) {
            const QString netText = ReportForm::amount(f.number(r, s.bought) - f.number(r, s.returned));
            if (net >= 0) g->setTextMatrix(r, net, netText);
            if (opening >= 0)
                g->setTextMatrix(r, opening,
                                 ReportForm::amount(f.number(r, "qkje") - ReadNum(netText) + f.number(r, s.paid)));
        }
    };
    k.rowNumbers = true;
    k.labelCol = 2;
    k.grandLabel = QStringLiteral("总合计：");
    k.grandBlank = false;
    k.grandWhenEmpty = false;
    k.sumKeys = {s.opening, s.bought, s.returned, s.net, s.paid, "qkje"};
    k.print = [&s](const ReportForm& f) {
        return PrintRequest::forReport(f.formName(), partnerLine(f, s), std::nullopt, iso(f.fromDate()),
                                       iso(f.toDate()));
    };
    return k;
}

// ---- the paid and received vouchers ----

// One row per allocation line of a voucher of the period, partner by partner, with the number of the document
// it settled. A voucher whose handler is gone is not listed; one without lines lists nothing but its total.
QString vouchersPaid(const Side& s, const ReportForm& f, QVariantList* p)
{
    QVariantList filter;
    const QString partner = partnerIs(f, "x.dwid", &filter);
    *p << s.dwlx << iso(f.fromDate()) << ReportSql::dayAfter(f.toDate());
    *p += filter;
    return sql(s, QString("SELECT w.id AS dwid, w.dwbh, w.dwmc, x.id AS vid, x.djh AS vdjh, x.ywrq, y.ygmc AS jbr, "
                          "x.fkje AS vje, d.djh AS vdoc, m.hxje AS vhx, m.id AS line FROM {vouchers} x "
                          "INNER JOIN wldwb w ON w.id = x.dwid INNER JOIN ygxxb y ON y.id = x.jbrid "
                          "LEFT JOIN {lines} m ON m.{vkey} = x.id LEFT JOIN {docs} d ON d.id = m.{dkey} "
                          "WHERE w.dwlx = ? AND x.ywrq >= ? AND x.ywrq < ?") +
                      partner + " ORDER BY " + ReportSql::codeKey("w.dwbh") + ", w.id, x.ywrq, x.id, m.id");
}

ReportKind vouchersKind(const Side& s, const char* form, const char* caption)
{
    ReportKind k;
    basics(k, s, form, caption, 11);
    k.sortable = false;
    k.mergeKeys = {"dwbh", "dwmc", s.vdjh};
    if (s.dwlx == 1) k.mergeKeys << s.vje;  // a payment's amount shows once; a receipt's stands on every line
    k.documentButton = true;
    k.dblClick = ReportKind::Always;
    k.settingsButton = false;
    k.statement = [&s](const ReportForm& f, QVariantList* p) { return vouchersPaid(s, f, p); };
    k.columns = {{"dwid"},         {"dwbh"},
                 {"dwmc"},         {s.vid, "vid"},
                 {s.vdjh, "vdjh"}, {"ywrq", "", C::Date},
                 {"jbr"},          {s.vje, "vje", C::Amount},
                 {s.vdoc, "vdoc"}, {s.vhx, "vhx", C::Amount}};
    k.labelKey = "dwbh";
    k.grandLabel = QStringLiteral("总合计：");
    k.grandBlank = false;
    k.grandWhenEmpty = false;
    k.sumKeys = {s.vhx};
    k.lineField = "line";
    // The settled amounts of a voucher add up to its amount, so their sum is also the vouchers' total. The
    // vouchers' amounts are bold down to it.
    k.afterTotals = [&s](ReportForm& f) {
        FlexGrid* g = f.VSFlexGrid1;
        const int r = g->Rows() - 1, from = f.col(s.vhx), to = f.col(s.vje);
        if (r < 1 || to < 0) return;
        if (from >= 0 && g->TextMatrix(r, f.col("dwbh")) == QStringLiteral("总合计："))
            g->setTextMatrix(r, to, g->TextMatrix(r, from));
        g->setCell(FlexGrid::cellBold, 1, to, true, r, to);
    };
    k.open = [&s](ReportForm& f, int row) {
        qint64 id = 0;
        if (f.rowId(row, s.vid, &id)) Reports::ckdj_Show(&f, s.vouchers, 0, id);
    };
    k.print = [&s](const ReportForm& f) {
        return PrintRequest::forReport(f.formName(), partnerLine(f, s), std::nullopt, iso(f.fromDate()),
                                       iso(f.toDate()));
    };
    return k;
}

// ---- the open documents ----

// Every document still open, the opening ones and those whose handler is gone included, largest partner balance
// first, a return's open amount negated; with every partner a last row with the listed partners' balances and the
// listed amounts, so that the total is that of the rows above it.
QString openItems(const Side& s, const ReportForm& f, QVariantList* p)
{
    QVariantList filter;
    const QString partner = partnerIs(f, "w.id", &filter);
    // Open means not zero at the amount decimals.
    const double half = 0.5 * std::pow(10.0, -lc::jews);
    const QString docs = sql(s, "FROM {docs} h INNER JOIN wldwb w ON w.id = h.dwid");
    const QString open = " WHERE w.dwlx = ? AND ABS(h.qkje) >= ?";
    const QString amount = "CASE WHEN h.djlx = 1 THEN -h.qkje ELSE h.qkje END";
    *p << s.dwlx << half;
    *p += filter;
    QString text =
        sql(s,
            "SELECT 0 AS grp, w.qkje AS balance, w.id AS dwid, w.dwbh, w.dwmc, w.qkje, h.id AS docid, "
            "CASE h.djlx WHEN 0 THEN '{delivered}' WHEN 1 THEN '{returned}' ELSE '{opening}' END AS djlx, h.djh, "
            "h.ywrq, y.ygmc AS jbr, ") +
        amount + " AS amount " + docs + " LEFT JOIN ygxxb y ON y.id = h.jbrid" + open + partner;
    if (allPartners(f)) {
        text +=
            " UNION ALL SELECT 1, 0, NULL, '总合计：', NULL, (SELECT COALESCE(SUM(w.qkje), 0) FROM wldwb w "
            "WHERE w.id IN (SELECT h.dwid " +
            docs + open + ")), NULL, NULL, NULL, NULL, NULL, COALESCE(SUM(" + amount + "), 0) " + docs + open;
        *p << s.dwlx << half << s.dwlx << half;
    }
    return text + " ORDER BY grp, balance DESC, dwid, docid";
}

ReportKind openItemsKind(const Side& s, const char* form, const char* caption)
{
    ReportKind k;
    basics(k, s, form, caption, 11);
    k.period = false;
    k.sortable = false;
    k.mergeKeys = {"dwbh", "dwmc", "qkje"};
    k.documentButton = true;
    k.dblClick = ReportKind::Always;
    k.settingsButton = false;
    k.statement = [&s](const ReportForm& f, QVariantList* p) { return openItems(s, f, p); };
    k.columns = {{"dwid"},
                 {"dwbh"},
                 {"dwmc"},
                 {"qkje", "", C::Amount},
                 {s.docKey, "docid"},
                 {"djlx"},
                 {"djh"},
                 {"ywrq", "", C::Date},
                 {"jbr"},
                 {s.openAmount, "amount", C::Amount}};
    k.rowNumbers = true;
    // The statement's total row, the last, in bold.
    k.finish = [](ReportForm& f) {
        FlexGrid* g = f.VSFlexGrid1;
        const int r = g->Rows() - 1, c = f.col("dwbh");
        if (r >= 1 && c >= 0 && g->TextMatrix(r, c) == QStringLiteral("总合计："))
            g->setCell(FlexGrid::cellBold, r, 1, true, r, g->Cols() - 1);
    };
    // The kind text names the form; an opening document has none, the total row no id: they open nothing.
    k.open = [&s](ReportForm& f, int row) {
        qint64 id = 0;
        const int kind = f.col("djlx");
        if (!f.rowId(row, s.docKey, &id) || kind < 0) return;
        const QString text = f.VSFlexGrid1->TextMatrix(row, kind);
        if (text == QString::fromUtf8(s.delivered)) Reports::ckdj_Show(&f, s.docs, 0, id);
        if (text == QString::fromUtf8(s.returnedText)) Reports::ckdj_Show(&f, s.docs, 1, id);
    };
    k.print = [&s](const ReportForm& f) {
        PrintRequest r = PrintRequest::forList(f.formName());
        r.heads[3] = partnerLine(f, s);
        r.keepHeads[5] = true;
        return r;
    };
    return k;
}
}  // namespace

frmbbcx_yfkbb_yfkhzb::frmbbcx_yfkbb_yfkhzb(QWidget* parent)
    : ReportForm(summaryKind(kPayable, Reports::kPayableSummary, "应付款汇总表"), parent)
{
}

frmbbcx_yskbb_yskhzb::frmbbcx_yskbb_yskhzb(QWidget* parent)
    : ReportForm(summaryKind(kReceivable, Reports::kReceivableSummary, "应收款汇总表"), parent)
{
}

frmbbcx_yfkbb_yfkmxb::frmbbcx_yfkbb_yfkmxb(QWidget* parent)
    : ReportForm(vouchersKind(kPayable, Reports::kPaymentsDetail, "已付款明细表"), parent)
{
}

frmbbcx_yskbb_yskmxb::frmbbcx_yskbb_yskmxb(QWidget* parent)
    : ReportForm(vouchersKind(kReceivable, Reports::kReceiptsDetail, "已收款明细表"), parent)
{
}

frmbbcx_yfkbb_yfkmxbb::frmbbcx_yfkbb_yfkmxbb(QWidget* parent)
    : ReportForm(openItemsKind(kPayable, Reports::kOpenPayables, "应付款明细表"), parent)
{
}

frmbbcx_yskbb_yskmxbb::frmbbcx_yskbb_yskmxbb(QWidget* parent)
    : ReportForm(openItemsKind(kReceivable, Reports::kOpenReceivables, "应收款明细表"), parent)
{
}

namespace Reports {
void registerDebtReports()
{
    FormRegistry::registerFactory(kPayableSummary, [] {
        if (Registers::mayView(Rights::DebtReports)) FormRegistry::show<frmbbcx_yfkbb_yfkhzb>();
    });
    FormRegistry::registerFactory(kReceivableSummary, [] {
        if (Registers::mayView(Rights::DebtReports)) FormRegistry::show<frmbbcx_yskbb_yskhzb>();
    });
    FormRegistry::registerFactory(kPaymentsDetail, [] {
        if (Registers::mayView(Rights::DebtReports)) FormRegistry::show<frmbbcx_yfkbb_yfkmxb>();
    });
    FormRegistry::registerFactory(kReceiptsDetail, [] {
        if (Registers::mayView(Rights::DebtReports)) FormRegistry::show<frmbbcx_yskbb_yskmxb>();
    });
    FormRegistry::registerFactory(kOpenPayables, [] {
        if (Registers::mayView(Rights::DebtReports)) FormRegistry::show<frmbbcx_yfkbb_yfkmxbb>();
    });
    FormRegistry::registerFactory(kOpenReceivables, [] {
        if (Registers::mayView(Rights::DebtReports)) FormRegistry::show<frmbbcx_yskbb_yskmxbb>();
    });
}
}  // namespace Reports
