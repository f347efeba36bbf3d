// Every report window that prints, as the form registry holds them, over a month of some sixty goods, partners and
// employees: each printout read back from its PDF over several pages, on A4 and on a custom paper of the page
// set-up, upright and turned, and with the company block of the system settings on. Every text lies inside the paper
// at a readable size and over no other, no date, period, amount, document number or code is cut, every page carries
// its number, the footer's captions and the company block whole, and the pages' subtotals add up to the grand total
// printed beside them.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>

#include "common/grid.h"
#include "core/context.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/paper.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "posting/cashvouchers.h"
#include "reportdocs.h"
#include "reports/reportform.h"
#include "support/formdriver.h"
#include "support/pdftext.h"

namespace {
const QDate kFrom(2026, 3, 1), kTo(2026, 3, 31);
const int kItems = 60;    // goods, suppliers, customers and employees: each report well over one A4 page
const int kFewItems = 3;  // each report on a page or two

// The page set-ups a printout is read back on: A4 as shipped, turned, and the custom paper of the system settings
// (24.1 × 9.3 cm) both ways.
struct PageSetup {
    const char* name;
    bool custom;
    bool landscape;
};
const PageSetup kSetups[] = {
    {"A4", false, false}, {"A4 landscape", false, true}, {"custom", true, false}, {"custom turned", true, true}};

// The texts a printout must carry whole: the cells of the printed columns that are numbers or dates, and those of
// document numbers and codes.
bool mustPrintWhole(const QString& text, const QString& key)
{
    static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    double v = 0;
    if (key.endsWith(QLatin1String("djh")) || key.endsWith(QLatin1String("bh")))
        return !text.isEmpty() && !text.contains(' ');  // not the label of a row of totals
    return date.match(text).hasMatch() || FlexGrid::parseNumber(text, &v);
}

// The company block as the system settings hold it with the print switch on: a long address, and a remark.
const QString kCompany = QStringLiteral(
    "单位名称：华东五金机电有限公司  联系电话：021-58881234  联系人：王经理  "
    "单位地址：上海市浦东新区张江高科技园区科苑路一千"
    "二百三十四弄五十六号七楼");
const QString kRemark =
    QStringLiteral("开户行：工商银行上海张江支行  账号：1001 2345 6789 0123 456  税号：91310115MA1K");

// Two words of a page over each other: their boxes meet beyond the half of their height that the glyphs fill.
bool overlap(const PdfText::Word& a, const PdfText::Word& b)
{
    const auto band = [](const PdfText::Word& w) {
        const double h = w.yMax - w.yMin;
        return std::pair{w.yMin + h / 4, w.yMax - h / 4};
    };
    const auto [at, ab] = band(a);
    const auto [bt, bb] = band(b);
    return at < bb && bt < ab && a.xMin < b.xMax - 0.5 && b.xMin < a.xMax - 0.5;
}

double amountOf(const QString& text, const QString& prefix)
{
    double v = 0;
    return parseReportNumber(text.mid(prefix.size()), &v) ? v : std::nan("");
}
}  // namespace

class PrintoutsTest : public ReportDocsTest {
protected:
    void SetUp() override
    {
        ReportDocsTest::SetUp();
        lc::dlrq = kTo;
        Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
        int error = 0;
        ASSERT_TRUE(Paper::addForm(QStringLiteral("自定义纸张"), 241000, 93000, &error)) << error;
    }

    // `items` of each, and a month of every kind of document over them; with `wideFigures` some lines with large
    // amounts, so that the widest figures meet the narrowest columns, else small amounts only.
    void seed(int items, bool wideFigures)
    {
        const qint64 in = insert("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('盘盈入库', 0)");
        const qint64 out = insert("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('领用出库', 1)");
        for (int a = 1; a <= 6; ++a) m_accounts.push_back(account(QStringLiteral("账户%1").arg(a), 100000));
        // The few goods carry codes of seventeen characters: wide enough to fold the goods purchase summary's records
        // onto two lines of A4, where its head texts no longer stand side by side.
        const QString code = wideFigures ? QStringLiteral("WJJC%1") : QStringLiteral("WJJC-2026-%1");
        for (int i = 0; i < items; ++i) {
            const QString n = QString::number(i + 1);
            // Every fifth name long enough to be cut in its column.
            const QString name = i % 5 == 0 ? QStringLiteral("不锈钢六角螺栓组合套装%1号").arg(n) : "商品" + n;
            m_goods.push_back(
                insert("INSERT INTO spxxb (lbkey, spbh, spmc, ggxh, spdw, dqsl, pjjj) "
                       "VALUES ('key0001', ?, ?, ?, '个', 1000, ?)",
                       {code.arg(i + 1, wideFigures ? 6 : 7, 10, QChar('0')), name, "M" + n, 10 + i}));
            for (const qint64 ck : {m_ckA, m_ckB})
                insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 500)", {ck, m_goods.back()});
            m_suppliers.push_back(supplier(QStringLiteral("华东供应商%1").arg(n)));
            m_customers.push_back(insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', ?, ?)",
                                         {"KH" + n, QStringLiteral("东方客户%1").arg(n)}));
            m_employees.push_back(insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES (?, ?)",
                                         {QStringLiteral("YG1%1").arg(i, 3, 10, QChar('0')), "员工" + n}));
        }
        for (int i = 0; i < items; ++i) {
            const QDate d = kFrom.addDays(i % 28);
            const qint64 g = m_goods[size_t(i)], g2 = m_goods[size_t((i + 7) % items)];
            const qint64 sup = m_suppliers[size_t(i)], cus = m_customers[size_t(i)], emp = m_employees[size_t(i)];
            const qint64 bank = m_accounts[size_t(i) % m_accounts.size()];
            // Prices at the cent, as the forms store them.
            const auto cents = [](double v) { return std::round(v * 100) / 100; };
            const double price = wideFigures && i % 9 == 0 ? 98765.43 : cents(10.25 + i * 3.17),
                         sale = cents(price * 1.25), qty = 10 + i;
            const auto partner = [&](const DocKind& k, qint64 dw, const std::vector<TestSupport::Line>& lines,
                                     double paidShare) {
                Document doc = TestSupport::document(k, TestSupport::header(dw, m_ckA, bank, emp, d), lines);
                doc.head.sfje = std::round(doc.head.hjje * paidShare * 100) / 100;
                doc.head.qkje = doc.head.yhhje - doc.head.sfje;
                const PostResult r = save(k, doc, SaveMode::Add);
                EXPECT_TRUE(r.ok()) << r.message.toStdString();
            };
            partner(kPurchaseReceipt, sup, {{g, qty, price}, {g2, 3, 0.57 + i}}, 0.5);
            partner(kSalesDelivery, cus, {{g, double(5 + i % 7), sale}, {g2, 1, 9.99}}, 0.3);
            if (i % 2 == 0) partner(kPurchaseReturn, sup, {{g, 2, price}}, 0);
            if (i % 3 == 0) partner(kSalesReturn, cus, {{g, 1, sale}}, 0);
            partner(kPurchaseOrder, sup, {{g, qty, price}, {g2, 5, 1.5}}, 0);
            partner(kSalesOrder, cus, {{g, qty, sale}}, 0);
            stockDoc(kLossOverage, m_ckA, d, {{"djlx", i % 2}}, {{g, 1.0 + i % 4, 0}});
            stockDoc(kTransfer, 0, d, {{"fhckid", m_ckA}, {"shckid", m_ckB}}, {{g, 2, 0}, {g2, 1, 0}});
            direct("qtcrkb", d, i % 2 ? m_ckA : m_ckB, {{"lxid", i % 2 ? in : out}, {"hjje", qty * price + 2.5}},
                   "qtcrkb_mx", "qtcrkbid", {{g, qty, price}, {g2, 1, 2.5}});
            direct("jrjcb", d, m_ckA, {{"djlx", 1 + i % 4}, {"dwid", i % 2 ? sup : cus}}, "jrjcb_mx", "jrjcbid",
                   {{g, 3, price}, {g2, 2, 4.75}});
            const qint64 cz = direct("czb", d, i % 2 ? m_ckA : m_ckB, {}, "czqb_mx", "czbid", {{g, 2, price}});
            lines("czhb_mx", "czbid", cz, {{g2, 1, price * 2}});
            OtherVoucher v;
            v.djh = v.autodjh = QStringLiteral("QTSZ-%1-%2").arg(d.toString("yyyy-MMdd")).arg(i + 1, 5, 10, QChar('0'));
            v.ywrq = d;
            v.jbrid = emp;
            v.yhzhid = bank;
            v.lines = {{QStringLiteral("房租收入"), QStringLiteral("收入"), price * 7},
                       {QStringLiteral("水电费"), QStringLiteral("支出"), -(1.05 + i)}};
            v.hjje = price * 7 - (1.05 + i);
            PostResult r = Posting::inTransaction(
                [&](Connection& c) { return CashVouchers::saveOther(c, v, SaveMode::Add, lc::dlrq); });
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
        }
        // The documents written here numbered as the forms number them: prefix, day and serial.
        const std::pair<const char*, const DocKind*> numbered[] = {{"qtcrkb", &kOtherInOut},
                                                                   {"jrjcb", &kLend},
                                                                   {"czb", &kAssembly},
                                                                   {"bsbyb", &kLossOverage},
                                                                   {"ckdbb", &kTransfer}};
        for (const auto& [table, kind] : numbered) {
            std::vector<std::pair<qint64, QString>> docs;
            for (RecordsetPtr rs = m_db->query(QStringLiteral("SELECT id, ywrq FROM %1 ORDER BY id").arg(table));
                 rs && !rs->eof(); rs->moveNext())
                docs.push_back({rs->integer(0), rs->str(1).left(10)});
            QHash<QString, int> serial;
            for (const auto& [id, day] : docs) {
                const QString number = kind->prefix + day.left(4) + '-' + day.mid(5, 2) + day.mid(8, 2) + '-' +
                                       QStringLiteral("%1").arg(++serial[day], 5, 10, QChar('0'));
                ASSERT_TRUE(m_db->exec(QStringLiteral("UPDATE %1 SET djh = ?, autodjh = ? WHERE id = ?").arg(table),
                                       {number, number, id}));
            }
        }
    }

    // The second of each named as long as its editor lets a name be (the goods item, partners and account 50
    // characters, the warehouse, employee and operator 20), in characters an em wide.
    static QString longName(int n) { return QStringLiteral("华东五金机电设备进出口贸易").repeated(5).left(n); }
    void longestNames()
    {
        ASSERT_TRUE(m_db->exec("UPDATE spxxb SET spmc = ? WHERE id = ?", {longName(50), m_goods[1]}));
        for (const qint64 id : {m_suppliers[1], m_customers[1]})
            ASSERT_TRUE(m_db->exec("UPDATE wldwb SET dwmc = ? WHERE id = ?", {longName(50), id}));
        ASSERT_TRUE(m_db->exec("UPDATE yhzhb SET yhmc = ? WHERE id = ?", {longName(50), m_accounts[1]}));
        ASSERT_TRUE(m_db->exec("UPDATE ckglb SET ckmc = ? WHERE id = ?", {longName(20), m_ckA}));
        ASSERT_TRUE(m_db->exec("UPDATE ygxxb SET ygmc = ? WHERE id = ?", {longName(20), m_employees[1]}));
        lc::czyXm = longName(20);
    }
    // Every filter of the window at its longest: the one partner and goods item of the longest names, as their
    // picks leave them, the employee and every list at its longest item.
    void chooseLongest(ReportForm* f)
    {
        const auto pick = [this](QRadioButton* one, QLineEdit* box, qint64 id) {
            one->click();
            box->setText(longName(50));
            box->setProperty("Tag", QString::number(id));
        };
        if (f->optonedw) {
            const bool customers = f->kind().partnerChoice.pick == ReportKind::PartnerPick::Customer;
            pick(f->optonedw, f->txtdwmc, customers ? m_customers[1] : m_suppliers[1]);
        }
        if (f->optonesp) pick(f->optonesp, f->txtspmc, m_goods[1]);
        if (f->optoneyg) f->optoneyg->click();
        for (QComboBox* c : f->findChildren<QComboBox*>()) {
            if (!c->isVisibleTo(f) || !c->isEnabled()) continue;
            // A transfer goes to another warehouse than the one it comes from.
            const QString taken = c == f->cboshck ? f->cbockmc->currentText() : QString();
            int longest = -1;
            for (int i = 0; i < c->count(); ++i)
                if (c->itemText(i) != taken && (longest < 0 || c->itemText(i).size() > c->itemText(longest).size()))
                    longest = i;
            c->setCurrentIndex(longest);
        }
    }

    // The report windows that print: every registered form that opens as a report window with its print button.
    QStringList printingWindows()
    {
        QStringList out;
        for (const QString& name : FormRegistry::registered()) {
            if (ReportForm* f = open(name); f && f->cmddy->isVisibleTo(f)) out << name;
            FormRegistry::closeAll();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        out.sort();
        return out;
    }
    ReportForm* open(const QString& name)
    {
        if (!FormRegistry::open(name)) return nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<ReportForm*>(w); f && f->objectName() == name) return f;
        return nullptr;
    }

    static void choosePaper(ReportPreview* pv, const PageSetup& s)
    {
        TestSupport::choosePaper(pv, s.custom ? QStringLiteral("自定义纸张") : QStringLiteral("A4"), s.landscape);
    }

    // What a printout must show on every page beside its rows.
    struct Expected {
        QSet<QString> whole;  // the texts printed whole somewhere
        QStringList heads;    // the title and the head texts, whole on every page
        QStringList footer;   // words on every page
        QStringList block;    // texts on every page, whole though they may take several lines
        int leastPages = 2;
    };
    void checkPrintout(const QString& what, const QString& pdf, const ActiveReport& r, const Expected& e);
    // Prints every printing window through its print button over March, on each of `setups`, and checks each
    // printout; `filters` sets the window's filters before its query, `each` runs in the preview before each export.
    void printEveryWindow(const std::vector<PageSetup>& setups, const Expected& more,
                          const std::function<void(const QString& window, const PageSetup&, ReportPreview*)>& each,
                          const std::function<void(ReportForm*)>& filters = nullptr);

    std::vector<qint64> m_goods, m_suppliers, m_customers, m_employees, m_accounts;
};

void PrintoutsTest::checkPrintout(const QString& what, const QString& pdf, const ActiveReport& r, const Expected& e)
{
    SCOPED_TRACE(what.toStdString());
    const QList<PdfText::Page> pages = PdfText::layout(pdf);
    const QStringList texts = PdfText::pages(pdf);
    ASSERT_EQ(pages.size(), r.pageCount());
    ASSERT_EQ(texts.size(), r.pageCount());
    ASSERT_GE(pages.size(), e.leastPages) << "several pages";
    // On the paper and no further into a margin than half of it (what a printer leaves unprinted at its edges); no
    // type smaller than the smallest readable. pdftotext boxes a word at its font's full height, some 1.44 em in the
    // CJK faces the printouts use.
    const double left = r.PageSettings.LeftMargin / 40, right = r.PageSettings.RightMargin / 40,
                 top = r.PageSettings.TopMargin / 40, bottom = r.PageSettings.BottomMargin / 40;
    const double leastBox = ActiveReport::kLeastPoints * 1.4;
    QSet<QString> printed;
    // A printout with an amount column prints its subtotal and the grand total on every page.
    const bool amounts = r.Fields.contains(QStringLiteral("hj"));
    double subtotals = 0, total = std::nan("");
    int failures = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const PdfText::Page& page = pages[p];
        int sums = 0;
        QStringList words;
        for (const PdfText::Word& w : page.words) {
            words << w.text;
            printed.insert(w.text);
            const bool inside =
                w.xMin >= left && w.xMax <= page.width - right && w.yMin >= top && w.yMax <= page.height - bottom;
            const bool readable = w.yMax - w.yMin >= leastBox;
            const bool filled = w.text.startsWith(QLatin1String("##"));
            if ((!inside || !readable || filled) && failures++ < 5)
                ADD_FAILURE() << "page " << p + 1 << " " << w.text.toStdString() << " at " << w.xMin << "," << w.yMin
                              << "-" << w.xMax << "," << w.yMax << " on " << page.width << "x" << page.height;
            if (w.text.startsWith(QStringLiteral("小计："))) {
                subtotals += amountOf(w.text, QStringLiteral("小计："));
                ++sums;
            }
            if (w.text.startsWith(QStringLiteral("总计："))) {
                const double t = amountOf(w.text, QStringLiteral("总计："));
                EXPECT_TRUE(std::isnan(total) || t == total) << "one grand total on every page";
                total = t;
                ++sums;
            }
        }
        // No text over another: the words in the order of their tops, each against those that begin above its end.
        QList<PdfText::Word> byTop = page.words;
        std::sort(byTop.begin(), byTop.end(), [](const auto& a, const auto& b) { return a.yMin < b.yMin; });
        for (qsizetype i = 0; i < byTop.size(); ++i)
            for (qsizetype j = i + 1; j < byTop.size() && byTop[j].yMin < byTop[i].yMax; ++j)
                if (overlap(byTop[i], byTop[j]) && failures++ < 5)
                    ADD_FAILURE() << "page " << p + 1 << " " << byTop[i].text.toStdString() << " over "
                                  << byTop[j].text.toStdString();
        EXPECT_EQ(sums, amounts ? 2 : 0) << "subtotal and grand total on page " << p + 1;
        const QString text = words.join(' ');
        EXPECT_TRUE(
            text.contains(QRegularExpression(QStringLiteral("\\b%1\\s*/\\s*%2\\b").arg(p + 1).arg(pages.size()))))
            << "page number on page " << p + 1 << ": " << text.right(200).toStdString();
        for (const QString& f : e.footer) EXPECT_TRUE(words.contains(f)) << f.toStdString() << " on page " << p + 1;
        // A block that wraps reads on in the next line: the page's text without its blanks holds it without its own.
        const QString flat = QString(texts[p]).remove(QRegularExpression(QStringLiteral("\\s")));
        for (const QString& h : e.heads)
            EXPECT_TRUE(flat.contains(QString(h).remove(' '))) << "head " << h.toStdString() << " on page " << p + 1;
        for (const QString& b : e.block)
            EXPECT_TRUE(flat.contains(QString(b).remove(' '))) << b.toStdString() << " on page " << p + 1;
    }
    if (amounts) {
        EXPECT_NEAR(subtotals, total, 0.005) << "subtotals against 总计";
    }
    QStringList cut;
    for (const QString& t : e.whole)
        if (!printed.contains(t)) cut << t;
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cut or missing, e.g. " << cut.mid(0, 5).join(" | ").toStdString();
}

void PrintoutsTest::printEveryWindow(
    const std::vector<PageSetup>& setups, const Expected& more,
    const std::function<void(const QString& window, const PageSetup&, ReportPreview*)>& each,
    const std::function<void(ReportForm*)>& filters)
{
    const QStringList windows = printingWindows();
    EXPECT_EQ(windows.size(), 48) << windows.join(' ').toStdString();  // the report forms of the layout table
    QTemporaryDir tmp;
    for (const QString& name : windows) {
        SCOPED_TRACE(name.toStdString());
        ReportForm* f = open(name);
        ASSERT_TRUE(f);
        f->dtpqsrq->setDate(kFrom);
        f->dtpjzrq->setDate(kTo);
        if (filters) filters(f);
        f->cmdcx->click();
        ASSERT_TRUE(f->lastQueryOk());
        FlexGrid* g = f->VSFlexGrid1;
        // What the printout must carry whole: the number, date, document number and code cells of the printed
        // columns.
        Expected e = more;
        RecordsetPtr cols =
            ExecSQL("SELECT Cols FROM GridSet WHERE FormName = ? AND PrintSign <> 0 AND Cols > 0", {name});
        for (; cols && !cols->eof(); cols->moveNext()) {
            const int c = int(cols->integer("Cols"));
            for (int row = 1; row < g->Rows() && c < g->Cols(); ++row)
                if (mustPrintWhole(g->TextMatrix(row, c), g->ColKey(c))) e.whole.insert(g->TextMatrix(row, c));
        }
        int pdfs = 0;
        TestSupport::onDialog<ReportPreview>([&](ReportPreview* pv) {
            ActiveReport* r = pv->report();
            for (const PageSetup& s : setups) {
                choosePaper(pv, s);
                if (each) each(name, s, pv);
                const QString pdf = tmp.filePath(QStringLiteral("%1-%2.pdf").arg(name).arg(pdfs++));
                ASSERT_TRUE(r->exportPdf(pdf));
                e.heads.clear();
                for (RecordsetPtr head = ExecSQL("SELECT obj_name FROM reportset WHERE frmname = ? AND visble <> 0 "
                                                 "AND (obj = 'PageHeader_bt' OR obj LIKE 'PageHeader_field_')",
                                                 {name});
                     head && !head->eof(); head->moveNext())
                    if (!head->str("obj_name").trimmed().isEmpty()) e.heads << head->str("obj_name");
                checkPrintout(name + " " + s.name, pdf, *r, e);
            }
            choosePaper(pv, kSetups[0]);
        });
        f->cmddy->click();
        EXPECT_EQ(pdfs, int(setups.size())) << MsgBox::texts().join('|').toStdString();
        if (Modal::pending() > 0) Modal::clearLog();  // no preview: its script is not the next window's
        FormRegistry::closeAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PrintoutsTest, EveryReportWindowPrintsWholeOnItsPaper)
{
    seed(kItems, true);
    printEveryWindow(std::vector<PageSetup>(std::begin(kSetups), std::end(kSetups)), {}, nullptr);
}

// With the company block on and a long address, on A4 upright and on the custom paper turned: the columns set the
// scale, the block as the captions of the footer print whole and readable, and the maker is named on every page.
// 往来账目统计表 prints at full size on two pages of A4, on both engines.
TEST_F(PrintoutsTest, WithTheCompanyBlockEveryWindowPrintsReadableAndWhole)
{
    seed(kItems, true);
    ASSERT_TRUE(m_db->exec("UPDATE xtglb SET sfdy = 1, dwmc = ?, lxrdh = ?, lxr = ?, dwdz = ?, bz = ?",
                           {QStringLiteral("华东五金机电有限公司"), "021-58881234", QStringLiteral("王经理"),
                            kCompany.mid(kCompany.indexOf(QStringLiteral("上海"))), kRemark}));
    Expected e;
    e.footer = QStringList{"制单人：" + lc::czyXm, QStringLiteral("经办人"), QStringLiteral("收货单位(签字)")};
    e.block = QStringList{kCompany, kRemark};
    printEveryWindow({kSetups[0], kSetups[3]}, e, [this](const QString& window, const PageSetup& s, ReportPreview* pv) {
        // The same window without the block prints at the same scale.
        ActiveReport* r = pv->report();
        const double scale = r->printScale();
        ASSERT_TRUE(m_db->exec("UPDATE xtglb SET sfdy = 0"));
        choosePaper(pv, s);
        EXPECT_EQ(r->printScale(), scale) << s.name;
        ASSERT_TRUE(m_db->exec("UPDATE xtglb SET sfdy = 1"));
        choosePaper(pv, s);
        if (window == QLatin1String("frmbbcx_wlzmtjb") && !s.custom) {
            EXPECT_EQ(r->printScale(), 1);
            EXPECT_EQ(r->pageCount(), 2);
        }
    });
}

// Over a few lines of small amounts, as a shop's first weeks print, the columns print as narrow as their layouts set
// them: every window prints its title and head texts whole on each paper, none over another, with its filters as it
// opens (the period, 全部) and with each at its longest, the names as long as their editors take, the maker's too.
TEST_F(PrintoutsTest, OverFewLinesEveryWindowPrintsItsHeadWhole)
{
    seed(kFewItems, false);
    longestNames();
    Expected e;
    e.leastPages = 1;
    e.block = QStringList{"制单人：" + lc::czyXm};
    const std::vector<PageSetup> setups(std::begin(kSetups), std::end(kSetups));
    {
        SCOPED_TRACE("as the windows open");
        printEveryWindow(setups, e, nullptr);
    }
    SCOPED_TRACE("the longest filters");
    printEveryWindow(setups, e, nullptr, [this](ReportForm* f) { chooseLongest(f); });
}
