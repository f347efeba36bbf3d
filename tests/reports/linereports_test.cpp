// The purchase and sales line reports, the partner and employee line reports and their summaries, on a small
// month of documents: the grids as text, their totals and signs, and what the windows do.
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>

#include "common/frmgridset.h"
#include "core/context.h"
#include "documents/partnerdoc.h"
#include "picks/frmxz_gys.h"
#include "platform/filedialog.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "purchasing/frmjxcgl_cgrkd.h"
#include "purchasing/frmjxcgl_cgthd.h"
#include "purchasing/purchasing.h"
#include "registers/docregister.h"
#include "reports/linereports.h"
#include "reports/reports.h"
#include "sales/frmjxcgl_xsckd.h"
#include "sales/frmjxcgl_xsthd.h"
#include "sales/sales.h"
#include "support/formdriver.h"
#include "support/pdftext.h"
#include "support/postingfixture.h"
#include "support/xlsxread.h"

namespace {
// The shown cells of each data row joined by "|", "*" after a bold row.
QString gridText(const FlexGrid* g)
{
    QStringList lines;
    for (int r = 1; r < g->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->Cols(); ++c)
            if (!g->ColHidden(c)) cells << g->TextMatrix(r, c);
        lines << cells.join('|') + (g->Cell(FlexGrid::cellBold, r, 2).toBool() ? "*" : "");
    }
    return lines.join('\n');
}

int rowOf(const FlexGrid* g, const QString& key, const QString& text)
{
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, g->ColIndex(key)) == text) return r;
    return -1;
}
}  // namespace

class LineReportTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        lc::xsws = 2;
        lc::jews = 2;
        lc::dlrq = QDate(2026, 3, 15);
        Reports::registerForms();
        m_g1 =
            insert("INSERT INTO spxxb (lbkey, spbh, spmc, ggxh, spdw) VALUES ('key0001', 'A01', '螺丝', 'M6', '个')");
        m_g2 =
            insert("INSERT INTO spxxb (lbkey, spbh, spmc, ggxh, spdw) VALUES ('key0001', 'A02', '螺母', 'M6', '个')");
        m_g3 = insert("INSERT INTO spxxb (lbkey, spbh, spmc, ggxh, spdw) VALUES ('key0001', 'A03', '垫片', '', '片')");
        m_gys2 = supplier("华南供应商");
        m_kh1 = insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', 'KH1', '东方商行')");
        m_kh2 = insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', 'KH2', '西方商行')");
        m_walkIn = m_db->scalar("SELECT id FROM wldwb WHERE dwbh = 'lskh'").toLongLong();
        m_yg2 = insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0002', '李四')");
        // March, and a document on either side of it; an opening payable without lines or warehouse.
        m_p1 = doc("cgb", "CG-0301", 0, m_gys, m_ckA, m_jbr, "2026-03-01", {{m_g1, 10, 2.5}, {m_g2, 4, 1}});
        m_p2 = doc("cgb", "CG-0310", 0, m_gys2, m_ckB, m_yg2, "2026-03-10", {{m_g1, 2, 3}});
        m_p3 = doc("cgb", "TH-0312", 1, m_gys, m_ckA, m_jbr, "2026-03-12", {{m_g1, 3, 2.5}});
        doc("cgb", "CG-0401", 0, m_gys, m_ckA, m_jbr, "2026-04-01", {{m_g1, 9, 2}});
        // A supplier with nothing but an opening payable, a customer whose one delivery lost its warehouse.
        const qint64 gys3 = supplier("华北供应商");
        doc("cgb", "QC-0305", 2, gys3, 0, m_yg2, "2026-03-05", {});
        const qint64 kh3 =
            insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', 'KH3', '北方商行')");
        doc("xsb", "XS-0306", 0, kh3, 99, m_jbr, "2026-03-06", {{m_g2, 1, 2}});
        m_s1 = doc("xsb", "XS-0302", 0, m_kh1, m_ckA, m_jbr, "2026-03-02", {{m_g1, 5, 4}, {m_g3, 2, 1.5}});
        m_s2 = doc("xsb", "LS-0303", 0, m_walkIn, m_ckA, m_yg2, "2026-03-03", {{m_g2, 1, 2}}, 1);
        m_s3 = doc("xsb", "XT-0311", 1, m_kh1, m_ckA, m_jbr, "2026-03-11", {{m_g1, 1, 4}});
        doc("xsb", "XS-0228", 0, m_kh2, m_ckB, m_jbr, "2026-02-28", {{m_g1, 1, 4}});
        m_s5 = doc("xsb", "XS-0320", 0, m_kh2, m_ckB, m_yg2, "2026-03-20", {{m_g3, 3, 1.5}});
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PostingTest::TearDown();
    }
    // A document written directly, with its total.
    qint64 doc(const QString& table, const QString& djh, int djlx, qint64 dw, qint64 ck, qint64 jbr,
               const QString& ywrq, const std::vector<TestSupport::Line>& lines, int sfls = 0)
    {
        double total = 0;
        for (const TestSupport::Line& l : lines) total += l.sl * l.dj;
        const QString retail = table == "xsb" ? ", sfls" : "";
        QVariantList params{djh, djh, djlx, dw, ywrq, jbr, ck, total};
        if (table == "xsb") params << sfls;
        const qint64 id =
            insert("INSERT INTO " + table + " (djh, autodjh, djlx, dwid, ywrq, jbrid, zdr, ckid, hjje" + retail +
                       ") VALUES (?, ?, ?, ?, ?, ?, '王会计', ?, ?" + (table == "xsb" ? ", ?" : "") + ")",
                   params);
        for (const TestSupport::Line& l : lines)
            insert("INSERT INTO " + table + "_mx (" + table + "id, spid, sl, dj) VALUES (?, ?, ?, ?)",
                   {id, l.spid, l.sl, l.dj});
        return id;
    }

public:
    template <class T>
    T* open()
    {
        auto* f = FormRegistry::instance<T>();
        f->show();
        f->dtpjzrq->setDate(QDate(2026, 3, 31));
        return f;
    }
    qint64 m_g1 = 0, m_g2 = 0, m_g3 = 0, m_gys2 = 0, m_kh1 = 0, m_kh2 = 0, m_walkIn = 0, m_yg2 = 0;
    qint64 m_p1 = 0, m_p2 = 0, m_p3 = 0, m_s1 = 0, m_s2 = 0, m_s3 = 0, m_s5 = 0;
};

namespace {
// One report with its filters set, and its grid as text.
struct Case {
    const char* name;
    std::function<ReportForm*(LineReportTest*)> open;
    std::function<void(ReportForm*)> filters;
    const char* grid;
};
}  // namespace

namespace {
template <class T>
ReportForm* form(LineReportTest* t)
{
    return t->open<T>();
}

void kind(ReportForm* f, const QString& text)
{
    f->cbodjlx->setCurrentIndex(f->cbodjlx->findText(text));
}

void warehouse(ReportForm* f, const QString& name)
{
    f->cbockmc->setCurrentIndex(f->cbockmc->findText(name));
}

void pick(QRadioButton* one, QLineEdit* box, const QString& name, qint64 id)
{
    one->click();
    box->setText(name);
    box->setProperty("Tag", QString::number(id));
}

void employee(ReportForm* f, const QString& name)
{
    f->optoneyg->click();
    f->cboygmc->setCurrentIndex(f->cboygmc->findText(name));
}

void emptyPeriod(ReportForm* f)
{
    f->dtpqsrq->setDate(QDate(2026, 5, 1));
    f->dtpjzrq->setDate(QDate(2026, 5, 31));
}
}  // namespace

// Each report's grid for its filters: the purchase and sales twins side by side.
TEST_F(LineReportTest, Golden)
{
    const qint64 g1 = m_g1, gys = m_gys, kh1 = m_kh1;
    const auto none = [](ReportForm*) {};
    const std::vector<Case> cases = {
        {"purchase detail, receipts", form<frmbbcx_cgbb_cgmxb>, none,
         "|CG-0310|2026-03-10|采购入库|二号库|A01|螺丝|M6|个|2.00|3.00|6.00|6.00\n"
         "|CG-0301|2026-03-01|采购入库|一号库|A01|螺丝|M6|个|10.00|2.50|25.00|29.00\n"
         "|CG-0301|2026-03-01|采购入库|一号库|A02|螺母|M6|个|4.00|1.00|4.00|29.00\n"
         "||总合计：|||||||||35.00|35.00*"},
        {"purchase detail, all kinds", form<frmbbcx_cgbb_cgmxb>, [](ReportForm* f) { kind(f, "全部"); },
         "|CG-0310|2026-03-10|采购入库|二号库|A01|螺丝|M6|个|2.00|3.00|6.00|6.00\n"
         "|CG-0301|2026-03-01|采购入库|一号库|A01|螺丝|M6|个|10.00|2.50|25.00|29.00\n"
         "|CG-0301|2026-03-01|采购入库|一号库|A02|螺母|M6|个|4.00|1.00|4.00|29.00\n"
         "|TH-0312|2026-03-12|采购退货|一号库|A01|螺丝|M6|个|-3.00|2.50|-7.50|-7.50\n"
         "||总合计：|||||||||27.50|27.50*"},
        {"purchase detail, one warehouse", form<frmbbcx_cgbb_cgmxb>,
         [](ReportForm* f) {
             kind(f, "全部");
             warehouse(f, "二号库");
         },

         "|CG-0310|2026-03-10|采购入库|二号库|A01|螺丝|M6|个|2.00|3.00|6.00|6.00\n"
         "||总合计：|||||||||6.00|6.00*"},
        {"purchase detail, empty", form<frmbbcx_cgbb_cgmxb>, emptyPeriod, ""},
        {"sales detail, deliveries", form<frmbbcx_xsbb_xsmxb>, none,
         "|XS-0320|2026-03-20|销售出库|二号库|A03|垫片||片|3.00|1.50|4.50|4.50\n"
         "|XS-0302|2026-03-02|销售出库|一号库|A01|螺丝|M6|个|5.00|4.00|20.00|23.00\n"
         "|XS-0302|2026-03-02|销售出库|一号库|A03|垫片||片|2.00|1.50|3.00|23.00\n"
         "|LS-0303|2026-03-03|销售出库|一号库|A02|螺母|M6|个|1.00|2.00|2.00|2.00\n"
         "||总合计：|||||||||29.50|29.50*"},
        {"sales detail, returns", form<frmbbcx_xsbb_xsmxb>, [](ReportForm* f) { kind(f, "销售退货"); },
         "|XT-0311|2026-03-11|销售退货|一号库|A01|螺丝|M6|个|-1.00|4.00|-4.00|-4.00\n"
         "||总合计：|||||||||-4.00|-4.00*"},
        {"goods purchases", form<frmbbcx_cgbb_spcghzb>, none,
         "|A01|螺丝|M6|个|华东供应商|CG-0301|2026-03-01|采购入库|一号库|10.00|2.50|25.00\n"
         "|A01|螺丝|M6|个|华南供应商|CG-0310|2026-03-10|采购入库|二号库|2.00|3.00|6.00\n"
         "|A01|螺丝|M6|个|华东供应商|TH-0312|2026-03-12|采购退货|一号库|-3.00|2.50|-7.50\n"
         "|合 计:|||||||||9.00||23.50*\n"
         "|A02|螺母|M6|个|华东供应商|CG-0301|2026-03-01|采购入库|一号库|4.00|1.00|4.00\n"
         "|合 计:|||||||||4.00||4.00*\n"
         "||||||||||||\n"
         "|总 合 计:|||||||||13.00||27.50*"},
        {"goods purchases, returns", form<frmbbcx_cgbb_spcghzb>, [](ReportForm* f) { kind(f, "采购退货"); },
         "|A01|螺丝|M6|个|华东供应商|TH-0312|2026-03-12|采购退货|一号库|-3.00|2.50|-7.50\n"
         "|合 计:|||||||||-3.00||-7.50*\n"
         "||||||||||||\n"
         "|总 合 计:|||||||||-3.00||-7.50*"},
        {"goods purchases, empty", form<frmbbcx_cgbb_spcghzb>, emptyPeriod,
         "||||||||||||\n"
         "|总 合 计:|||||||||0.00||0.00*"},
        {"goods sales", form<frmbbcx_xsbb_spxshzb>, none,
         "|A01|螺丝|M6|个|东方商行|XS-0302|2026-03-02|销售出库|一号库|5.00|4.00|20.00\n"
         "|A01|螺丝|M6|个|东方商行|XT-0311|2026-03-11|销售退货|一号库|-1.00|4.00|-4.00\n"
         "|合 计:|||||||||4.00||16.00*\n"
         "|A02|螺母|M6|个|零散客户|LS-0303|2026-03-03|销售出库|一号库|1.00|2.00|2.00\n"
         "|合 计:|||||||||1.00||2.00*\n"
         "|A03|垫片||片|东方商行|XS-0302|2026-03-02|销售出库|一号库|2.00|1.50|3.00\n"
         "|A03|垫片||片|西方商行|XS-0320|2026-03-20|销售出库|二号库|3.00|1.50|4.50\n"
         "|合 计:|||||||||5.00||7.50*\n"
         "||||||||||||\n"
         "|总 合 计:|||||||||10.00||25.50*"},
        {"goods sales, one item", form<frmbbcx_xsbb_spxshzb>,
         [g1](ReportForm* f) { pick(f->optonesp, f->txtspmc, "螺丝", g1); },
         "|A01|螺丝|M6|个|东方商行|XS-0302|2026-03-02|销售出库|一号库|5.00|4.00|20.00\n"
         "|A01|螺丝|M6|个|东方商行|XT-0311|2026-03-11|销售退货|一号库|-1.00|4.00|-4.00\n"
         "|合 计:|||||||||4.00||16.00*\n"
         "||||||||||||\n"
         "|总 合 计:|||||||||4.00||16.00*"},
        {"supplier lines", form<frmbbcx_cgbb_gysghmxb>, none,
         "|GYS华东供应商|华东供应商|2026-03-01|CG-0301|采购入库|一号库|A01|螺丝|M6|个|10.00|2.50|25.00\n"
         "|GYS华东供应商|华东供应商|2026-03-01|CG-0301|采购入库|一号库|A02|螺母|M6|个|4.00|1.00|4.00\n"
         "|GYS华东供应商|华东供应商|2026-03-12|TH-0312|采购退货|一号库|A01|螺丝|M6|个|-3.00|2.50|-7.50\n"
         "|合 计:||||||||||||21.50*\n"
         "|GYS华南供应商|华南供应商|2026-03-10|CG-0310|采购入库|二号库|A01|螺丝|M6|个|2.00|3.00|6.00\n"
         "|合 计:||||||||||||6.00*\n"
         "|||||||||||||\n"
         "|总 合 计:||||||||||||27.50*"},
        {"supplier lines, one supplier", form<frmbbcx_cgbb_gysghmxb>,
         [gys](ReportForm* f) { pick(f->optonedw, f->txtdwmc, "华东供应商", gys); },
         "|GYS华东供应商|华东供应商|2026-03-01|CG-0301|采购入库|一号库|A01|螺丝|M6|个|10.00|2.50|25.00\n"
         "|GYS华东供应商|华东供应商|2026-03-01|CG-0301|采购入库|一号库|A02|螺母|M6|个|4.00|1.00|4.00\n"
         "|GYS华东供应商|华东供应商|2026-03-12|TH-0312|采购退货|一号库|A01|螺丝|M6|个|-3.00|2.50|-7.50\n"
         "|合 计:||||||||||||21.50*\n"
         "|||||||||||||\n"
         "|总 合 计:||||||||||||21.50*"},
        {"supplier lines, empty", form<frmbbcx_cgbb_gysghmxb>, emptyPeriod, ""},
        {"customer lines", form<frmbbcx_xsbb_khxsmxb>, none,
         "|KH1|东方商行|2026-03-02|XS-0302|销售出库|一号库|A01|螺丝|M6|个|5.00|4.00|20.00\n"
         "|KH1|东方商行|2026-03-02|XS-0302|销售出库|一号库|A03|垫片||片|2.00|1.50|3.00\n"
         "|KH1|东方商行|2026-03-11|XT-0311|销售退货|一号库|A01|螺丝|M6|个|-1.00|4.00|-4.00\n"
         "|合 计:||||||||||||19.00*\n"
         "|KH2|西方商行|2026-03-20|XS-0320|销售出库|二号库|A03|垫片||片|3.00|1.50|4.50\n"
         "|合 计:||||||||||||4.50*\n"
         "|合 计:||||||||||||0.00*\n"
         "|lskh|零散客户|2026-03-03|LS-0303|销售出库|一号库|A02|螺母|M6|个|1.00|2.00|2.00\n"
         "|合 计:||||||||||||2.00*\n"
         "|||||||||||||\n"
         "|总 合 计:||||||||||||25.50*"},
        {"customer lines, one warehouse", form<frmbbcx_xsbb_khxsmxb>, [](ReportForm* f) { warehouse(f, "二号库"); },
         "|KH2|西方商行|2026-03-20|XS-0320|销售出库|二号库|A03|垫片||片|3.00|1.50|4.50\n"
         "|合 计:||||||||||||4.50*\n"
         "|||||||||||||\n"
         "|总 合 计:||||||||||||4.50*"},
        {"employee purchases", form<frmbbcx_cgbb_ygcgmxb>, none,
         "|YG0001|张三|2026-03-01|CG-0301|GYS华东供应商|华东供应商|采购入库|一号库|A01|螺丝|M6|个|10.00|2.50|25.00\n"
         "|YG0001|张三|2026-03-01|CG-0301|GYS华东供应商|华东供应商|采购入库|一号库|A02|螺母|M6|个|4.00|1.00|4.00\n"
         "|YG0001|张三|2026-03-12|TH-0312|GYS华东供应商|华东供应商|采购退货|一号库|A01|螺丝|M6|个|-3.00|2.50|-7.50\n"
         "|合 计:||||||||||||||21.50*\n"
         "|YG0002|李四|2026-03-10|CG-0310|GYS华南供应商|华南供应商|采购入库|二号库|A01|螺丝|M6|个|2.00|3.00|6.00\n"
         "|合 计:||||||||||||||6.00*\n"
         "|||||||||||||||\n"
         "|总 合 计:||||||||||||||27.50*"},
        {"employee sales, one employee", form<frmbbcx_xsbb_ygxsmxb>, [](ReportForm* f) { employee(f, "李四"); },
         "|YG0002|李四|2026-03-03|LS-0303|lskh|零散客户|销售出库|一号库|A02|螺母|M6|个|1.00|2.00|2.00\n"
         "|YG0002|李四|2026-03-20|XS-0320|KH2|西方商行|销售出库|二号库|A03|垫片||片|3.00|1.50|4.50\n"
         "|合 计:||||||||||||||6.50*\n"
         "|||||||||||||||\n"
         "|总 合 计:||||||||||||||6.50*"},
        {"employee sales, returns", form<frmbbcx_xsbb_ygxsmxb>, [](ReportForm* f) { kind(f, "销售退货"); },
         "|YG0001|张三|2026-03-11|XT-0311|KH1|东方商行|销售退货|一号库|A01|螺丝|M6|个|-1.00|4.00|-4.00\n"
         "|合 计:||||||||||||||-4.00*\n"
         "|||||||||||||||\n"
         "|总 合 计:||||||||||||||-4.00*"},
        {"supplier summary", form<frmbbcx_cgbb_gysghhzb>, none,
         "|GYS华东供应商|华东供应商|A01|螺丝|M6|个|采购入库|10.00|2.50|25.00\n"
         "|GYS华东供应商|华东供应商|A01|螺丝|M6|个|采购退货|-3.00|2.50|-7.50\n"
         "|GYS华东供应商|华东供应商|A02|螺母|M6|个|采购入库|4.00|1.00|4.00\n"
         "|GYS华东供应商|华东供应商|A02|螺母|M6|个|采购退货|0.00|0.00|0.00\n"
         "|合 计:|||||||11.00||21.50*\n"
         "|合 计:|||||||0.00||0.00*\n"
         "|GYS华南供应商|华南供应商|A01|螺丝|M6|个|采购入库|2.00|3.00|6.00\n"
         "|GYS华南供应商|华南供应商|A01|螺丝|M6|个|采购退货|0.00|0.00|0.00\n"
         "|合 计:|||||||2.00||6.00*\n"
         "||||||||||\n"
         "|总 合 计:|||||||13.00||27.50*"},
        {"customer summary, one customer", form<frmbbcx_xsbb_khxshzb>,
         [kh1](ReportForm* f) { pick(f->optonedw, f->txtdwmc, "东方商行", kh1); },
         "|KH1|东方商行|A01|螺丝|M6|个|销售出库|5.00|4.00|20.00\n"
         "|KH1|东方商行|A01|螺丝|M6|个|销售退货|-1.00|4.00|-4.00\n"
         "|KH1|东方商行|A03|垫片||片|销售出库|2.00|1.50|3.00\n"
         "|KH1|东方商行|A03|垫片||片|销售退货|0.00|0.00|0.00\n"
         "|合 计:|||||||6.00||19.00*\n"
         "||||||||||\n"
         "|总 合 计:|||||||6.00||19.00*"},
        {"customer summary", form<frmbbcx_xsbb_khxshzb>, none,
         "|KH1|东方商行|A01|螺丝|M6|个|销售出库|5.00|4.00|20.00\n"
         "|KH1|东方商行|A01|螺丝|M6|个|销售退货|-1.00|4.00|-4.00\n"
         "|KH1|东方商行|A03|垫片||片|销售出库|2.00|1.50|3.00\n"
         "|KH1|东方商行|A03|垫片||片|销售退货|0.00|0.00|0.00\n"
         "|合 计:|||||||6.00||19.00*\n"
         "|KH2|西方商行|A03|垫片||片|销售出库|3.00|1.50|4.50\n"
         "|KH2|西方商行|A03|垫片||片|销售退货|0.00|0.00|0.00\n"
         "|合 计:|||||||3.00||4.50*\n"
         "|KH3|北方商行|A02|螺母|M6|个|销售出库|1.00|2.00|2.00\n"
         "|KH3|北方商行|A02|螺母|M6|个|销售退货|0.00|0.00|0.00\n"
         "|合 计:|||||||1.00||2.00*\n"
         "|lskh|零散客户|A02|螺母|M6|个|销售出库|1.00|2.00|2.00\n"
         "|lskh|零散客户|A02|螺母|M6|个|销售退货|0.00|0.00|0.00\n"
         "|合 计:|||||||1.00||2.00*\n"
         "||||||||||\n"
         "|总 合 计:|||||||11.00||27.50*"},
        {"employee purchase summary", form<frmbbcx_cgbb_ygcghzb>, none,
         "|YG0001|张三|A01|螺丝|M6|个|采购入库|10.00|2.50|25.00\n"
         "|YG0001|张三|A01|螺丝|M6|个|采购退货|-3.00|2.50|-7.50\n"
         "|YG0001|张三|A02|螺母|M6|个|采购入库|4.00|1.00|4.00\n"
         "|YG0001|张三|A02|螺母|M6|个|采购退货|0.00|0.00|0.00\n"
         "|合 计:|||||||||21.50*\n"
         "|YG0002|李四|A01|螺丝|M6|个|采购入库|2.00|3.00|6.00\n"
         "|YG0002|李四|A01|螺丝|M6|个|采购退货|0.00|0.00|0.00\n"
         "|合 计:|||||||||6.00*\n"
         "||||||||||\n"
         "|总 合 计:|||||||||27.50*"},
        {"employee sales summary", form<frmbbcx_xsbb_ygxshzb>, none,
         "|YG0001|张三|A01|螺丝|M6|个|销售出库|5.00|4.00|20.00\n"
         "|YG0001|张三|A01|螺丝|M6|个|销售退货|-1.00|4.00|-4.00\n"
         "|YG0001|张三|A02|螺母|M6|个|销售出库|1.00|2.00|2.00\n"
         "|YG0001|张三|A02|螺母|M6|个|销售退货|0.00|0.00|0.00\n"
         "|YG0001|张三|A03|垫片||片|销售出库|2.00|1.50|3.00\n"
         "|YG0001|张三|A03|垫片||片|销售退货|0.00|0.00|0.00\n"
         "|合 计:|||||||||21.00*\n"
         "|YG0002|李四|A02|螺母|M6|个|销售出库|1.00|2.00|2.00\n"
         "|YG0002|李四|A02|螺母|M6|个|销售退货|0.00|0.00|0.00\n"
         "|YG0002|李四|A03|垫片||片|销售出库|3.00|1.50|4.50\n"
         "|YG0002|李四|A03|垫片||片|销售退货|0.00|0.00|0.00\n"
         "|合 计:|||||||||6.50*\n"
         "||||||||||\n"
         "|总 合 计:|||||||||27.50*"},
        {"employee sales summary, empty", form<frmbbcx_xsbb_ygxshzb>, emptyPeriod, ""},
    };
    for (const Case& c : cases) {
        ReportForm* f = c.open(this);
        c.filters(f);
        f->cmdcx->click();
        EXPECT_TRUE(f->lastQueryOk()) << c.name;
        EXPECT_EQ(gridText(f->VSFlexGrid1), QString::fromUtf8(c.grid)) << c.name;
        FormRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Totals from the shown cells in the detail reports, from the exact values elsewhere; returns negative; with no
// decimals a number ends in its point.
TEST_F(LineReportTest, Rounding)
{
    doc("cgb", "CG-0501", 0, m_gys, m_ckA, m_jbr, "2026-05-02", {{m_g1, 1, 0.004}, {m_g1, 1, 0.004}});
    doc("cgb", "CG-0502", 0, m_gys, m_ckA, m_jbr, "2026-05-03", {{m_g1, 1, 1.4}, {m_g2, 1, 1.4}});
    doc("cgb", "TH-0503", 1, m_gys, m_ckA, m_jbr, "2026-05-04", {{m_g2, 2, 5}});
    const struct {
        const char* name;
        std::function<ReportForm*(LineReportTest*)> open;
        int jews, xsws;
        const char* key;
        QStringList column;
    } cases[] = {
        {"detail, shown cells",
         form<frmbbcx_cgbb_cgmxb>,
         2,
         2,
         "je",
         {"1.40", "1.40", "0.00", "0.00", "-10.00", "-7.20"}},
        {"detail, no decimals", form<frmbbcx_cgbb_cgmxb>, 0, 0, "je", {"1.", "1.", "0.", "0.", "-10.", "-8."}},
        {"detail, document total", form<frmbbcx_cgbb_cgmxb>, 0, 0, "hjje", {"3.", "3.", "0.", "0.", "-10.", "-8."}},
        {"goods, exact values",
         form<frmbbcx_cgbb_spcghzb>,
         2,
         2,
         "je",
         {"0.00", "0.00", "1.40", "1.41", "1.40", "-10.00", "-8.60", "", "-7.19"}},
        {"goods quantities, no decimals",
         form<frmbbcx_cgbb_spcghzb>,
         0,
         0,
         "sl",
         {"1.", "1.", "1.", "3.", "1.", "-2.", "-1.", "", "2."}},
        {"supplier lines, exact values",
         form<frmbbcx_cgbb_gysghmxb>,
         4,
         2,
         "je",
         {"0.0040", "0.0040", "1.4000", "1.4000", "-10.0000", "-7.1920", "", "-7.1920"}},
        {"supplier summary, no decimals",
         form<frmbbcx_cgbb_gysghhzb>,
         0,
         0,
         "hjje",
         {"1.", "0.", "1.", "-10.", "-7.", "", "-7."}},
        {"supplier summary prices",
         form<frmbbcx_cgbb_gysghhzb>,
         2,
         2,
         "pjdj",
         {"0.47", "0.00", "1.40", "5.00", "", "", ""}},
    };
    for (const auto& c : cases) {
        lc::jews = c.jews;
        lc::xsws = c.xsws;
        ReportForm* f = c.open(this);
        f->dtpqsrq->setDate(QDate(2026, 5, 1));
        f->dtpjzrq->setDate(QDate(2026, 5, 31));
        if (f->cbodjlx) kind(f, "全部");
        f->cmdcx->click();
        QStringList column;
        for (int r = 1; r < f->VSFlexGrid1->Rows(); ++r) column << f->VSFlexGrid1->TextMatrix(r, f->col(c.key));
        EXPECT_EQ(column, c.column) << c.name;
        FormRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The one-partner option without a partner does nothing; a pick through the customer pick narrows the report; a
// pick left without a choice keeps the earlier one; "全部客户" forgets it.
TEST_F(LineReportTest, PartnerChoice)
{
    auto* f = open<frmbbcx_xsbb_khxsmxb>();
    EXPECT_EQ(f->cbodjlx->currentText(), "全部");
    EXPECT_FALSE(f->cmddwmc->isEnabled());
    EXPECT_FALSE(f->txtdwmc->isEnabled());
    f->cmdcx->click();
    const QString all = gridText(f->VSFlexGrid1);
    f->optonedw->click();
    EXPECT_TRUE(f->cmddwmc->isEnabled());
    f->cmdcx->click();
    EXPECT_EQ(gridText(f->VSFlexGrid1), all);
    TestSupport::onDialog<frmxz_kh>([](frmxz_kh* d) {
        const FlexGrid* g = d->VSFlexGrid1;
        d->VSFlexGrid1->Select(rowOf(g, "dwmc", "西方商行"), 1);
        d->cmdxz->click();
    });
    f->cmddwmc->click();
    EXPECT_EQ(f->txtdwmc->text(), "西方商行");
    EXPECT_EQ(f->txtdwmc->property("Tag").toString(), QString::number(m_kh2));
    TestSupport::onDialog<frmxz_kh>([](frmxz_kh* d) { d->reject(); });
    f->cmddwmc->click();
    EXPECT_EQ(f->txtdwmc->text(), "西方商行");
    f->cmdcx->click();
    EXPECT_TRUE(gridText(f->VSFlexGrid1).startsWith("|KH2|西方商行|"));
    EXPECT_FALSE(gridText(f->VSFlexGrid1).contains("东方商行"));
    f->optalldw->click();
    EXPECT_EQ(f->txtdwmc->text(), "");
    EXPECT_EQ(f->txtdwmc->property("Tag").toString(), "");
    EXPECT_FALSE(f->cmddwmc->isEnabled());
    f->optonedw->click();
    EXPECT_EQ(f->txtdwmc->text(), "");
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    EXPECT_EQ(Modal::pending(), 0);
}

// An employee whose lines all name goods no longer there keeps a zero subtotal; one whose documents have no lines
// is not listed.
TEST_F(LineReportTest, EmployeeWithoutListableLines)
{
    const qint64 yg3 = insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0003', '王五')");
    const qint64 yg4 = insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0004', '赵六')");
    doc("cgb", "CG-0308", 0, m_gys, m_ckA, yg3, "2026-03-08", {{99999, 1, 1}});
    doc("cgb", "CG-0309", 0, m_gys, m_ckA, yg4, "2026-03-09", {});
    auto* f = open<frmbbcx_cgbb_ygcgmxb>();
    f->cmdcx->click();
    // 王五's zero subtotal follows 李四's; the lines themselves are those of the golden employee purchases.
    const QString grid = gridText(f->VSFlexGrid1);
    EXPECT_TRUE(grid.endsWith(
        "|YG0002|李四|2026-03-10|CG-0310|GYS华南供应商|华南供应商|采购入库|二号库|A01|螺丝|M6|个|2.00|3.00|6.00\n"
        "|合 计:||||||||||||||6.00*\n"
        "|合 计:||||||||||||||0.00*\n"
        "|||||||||||||||\n"
        "|总 合 计:||||||||||||||27.50*"))
        << grid.toStdString();
    EXPECT_FALSE(grid.contains("YG0004"));
    // The summary takes the employees of any document: both come with a zero subtotal after 李四's.
    auto* sum = open<frmbbcx_cgbb_ygcghzb>();
    sum->cmdcx->click();
    const QString summary = gridText(sum->VSFlexGrid1);
    EXPECT_TRUE(summary.endsWith("|YG0002|李四|A01|螺丝|M6|个|采购退货|0.00|0.00|0.00\n"
                                 "|合 计:|||||||||6.00*\n"
                                 "|合 计:|||||||||0.00*\n"
                                 "|合 计:|||||||||0.00*\n"
                                 "||||||||||\n"
                                 "|总 合 计:|||||||||27.50*"))
        << summary.toStdString();
}

// The employee list holds every employee and none is chosen at first; the chosen employee survives switching the
// options; the one-employee option without an employee does nothing.
TEST_F(LineReportTest, EmployeeChoice)
{
    auto* f = open<frmbbcx_cgbb_ygcghzb>();
    EXPECT_FALSE(f->cboygmc->isEnabled());
    EXPECT_EQ(f->cboygmc->count(), 2);
    EXPECT_EQ(f->cboygmc->currentIndex(), -1);
    f->cmdcx->click();
    const QString all = gridText(f->VSFlexGrid1);
    f->optoneyg->click();
    EXPECT_TRUE(f->cboygmc->isEnabled());
    f->cmdcx->click();
    EXPECT_EQ(gridText(f->VSFlexGrid1), all);
    f->cboygmc->setCurrentIndex(f->cboygmc->findText("李四"));
    f->optallyg->click();
    EXPECT_FALSE(f->cboygmc->isEnabled());
    EXPECT_EQ(f->cboygmc->currentText(), "李四");
    f->cmdcx->click();
    EXPECT_EQ(gridText(f->VSFlexGrid1), all);
    f->optoneyg->click();
    EXPECT_EQ(f->cboygmc->currentText(), "李四");
    f->cmdcx->click();
    EXPECT_FALSE(gridText(f->VSFlexGrid1).contains("张三"));
    EXPECT_TRUE(gridText(f->VSFlexGrid1).contains("李四"));
}

// A line opens its document in its own form by its kind text, a retail sale in the delivery form; a subtotal,
// the empty row and the grand total open nothing; a return opens read-only.
TEST_F(LineReportTest, OpensTheLinesDocuments)
{
    QStringList opened;
    for (const char* form : {Purchasing::kReceipt, Purchasing::kReturn, Sales::kDelivery, Sales::kReturn})
        Registers::registerDocument(form, [&opened, form](QWidget*, const QString& editbz, qint64 id) {
            opened << QString("%1 %2 %3").arg(form, editbz).arg(id);
            return true;
        });
    auto* s = open<frmbbcx_xsbb_spxshzb>();
    s->cmdcx->click();
    FlexGrid* g = s->VSFlexGrid1;
    for (int r = 1; r < g->Rows(); ++r) {
        g->setRow(r);
        emit g->DblClick();
    }
    EXPECT_EQ(opened,
              QStringList({QString("frmjxcgl_xsckd View %1").arg(m_s1), QString("frmjxcgl_xsthd View %1").arg(m_s3),
                           QString("frmjxcgl_xsckd View %1").arg(m_s2), QString("frmjxcgl_xsckd View %1").arg(m_s1),
                           QString("frmjxcgl_xsckd View %1").arg(m_s5)}));
    opened.clear();
    auto* p = open<frmbbcx_cgbb_ygcgmxb>();
    p->cmdcx->click();
    for (const char* djh : {"CG-0301", "TH-0312", "CG-0310"}) {
        p->VSFlexGrid1->setRow(rowOf(p->VSFlexGrid1, "djh", djh));
        p->cmddj->click();
    }
    EXPECT_EQ(opened,
              QStringList({QString("frmjxcgl_cgrkd View %1").arg(m_p1), QString("frmjxcgl_cgthd View %1").arg(m_p3),
                           QString("frmjxcgl_cgrkd View %1").arg(m_p2)}));

    Purchasing::registerForms();
    auto* d = open<frmbbcx_cgbb_cgmxb>();
    kind(d, "采购退货");
    d->cmdcx->click();
    d->VSFlexGrid1->setRow(1);
    TestSupport::onDialog<frmjxcgl_cgthd>([&](frmjxcgl_cgthd* t) {
        EXPECT_EQ(t->docId, m_p3);
        EXPECT_FALSE(t->cmdbc->isEnabled());
        EXPECT_FALSE(t->cmdbgsz->isEnabled());
        EXPECT_FALSE(t->cmdqz->isEnabled());
        EXPECT_TRUE(t->cmddy->isEnabled());
        t->reject();
    });
    d->cmddj->click();
    EXPECT_EQ(Modal::pending(), 0);
    d->VSFlexGrid1->setRow(2);  // the total row
    d->cmddj->click();
    EXPECT_EQ(Modal::pending(), 0);
}

// A saved layout applies and runs the query again; leaving the dialog changes nothing.
TEST_F(LineReportTest, LayoutSettingsRunTheQueryAgain)
{
    auto* f = open<frmbbcx_cgbb_gysghhzb>();
    f->cmdcx->click();
    const QString before = gridText(f->VSFlexGrid1);
    doc("cgb", "CG-0313", 0, m_gys2, m_ckB, m_yg2, "2026-03-13", {{m_g3, 1, 1}});
    TestSupport::onDialog<frmGridSet>([](frmGridSet* d) {
        EXPECT_FALSE(d->cmdsy->isEnabled());
        EXPECT_FALSE(d->cmdxy->isEnabled());
        d->cmdtc->click();
    });
    f->cmdsz->click();
    EXPECT_EQ(gridText(f->VSFlexGrid1), before);
    TestSupport::onDialog<frmGridSet>([](frmGridSet* d) {
        FlexGrid* g = d->VSFlexGrid1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 6) == "hjsl") g->setTextMatrix(r, 2, "件数");
        d->cmdqd->click();
    });
    f->cmdsz->click();
    EXPECT_EQ(f->VSFlexGrid1->TextMatrix(0, f->col("hjsl")), "件数");
    EXPECT_TRUE(gridText(f->VSFlexGrid1).contains("垫片"));
    EXPECT_EQ(Modal::pending(), 0);
}

// Two documents of one day and a long goods code read whole, however narrow the layout; a name stays as the layout
// cuts it. The layout keeps its own widths: a wider one the user sets stays, a hidden column stays hidden, and a
// period whose numbers fit shows the layout's width again.
TEST_F(LineReportTest, DocumentNumbersAndCodesReadWhole)
{
    const QString code = QStringLiteral("XHLJ-MQTJ-2500-0001");
    const qint64 g = insert("INSERT INTO spxxb (lbkey, spbh, spmc, ggxh, spdw) VALUES ('key0001', ?, ?, '', '个')",
                            {code, QStringLiteral("不锈钢内六角圆柱头螺钉配平垫弹垫套装")});
    doc("xsb", "XSCK-2026-1210-00001", 0, m_kh1, m_ckA, m_jbr, "2026-03-14", {{g, 1, 2}});
    doc("xsb", "XSCK-2026-1210-00002", 0, m_kh2, m_ckA, m_jbr, "2026-03-14", {{g, 2, 2}});
    const auto layoutWidth = [this](const char* key) {
        return m_db
            ->scalar("SELECT ColWidth FROM GridSet WHERE FormName = 'frmbbcx_xsbb_xsmxb' AND ColsSign = ?",
                     {QString::fromLatin1(key)})
            .toInt();
    };
    ASSERT_EQ(layoutWidth("djh"), 2000);
    auto* f = open<frmbbcx_xsbb_xsmxb>();
    FlexGrid* grid = f->VSFlexGrid1;
    ASSERT_GT(grid->fontMetrics().horizontalAdvance("XSCK-2026-1210-00001"), px(2000) - 6);  // the layout cuts it

    f->cmdcx->click();
    ASSERT_GE(rowOf(grid, "djh", "XSCK-2026-1210-00002"), 1);
    EXPECT_EQ(TestSupport::cutTexts(grid, "djh"), QStringList());
    EXPECT_EQ(TestSupport::cutTexts(grid, "spbh"), QStringList());
    EXPECT_GT(grid->ColWidth(f->col("djh")), 2000);
    EXPECT_EQ(grid->ColWidth(f->col("spmc")), layoutWidth("spmc"));
    EXPECT_EQ(TestSupport::cutTexts(grid, "spmc").size(), 2);

    // The layout dialog shows and keeps the user's own width, not the one shown.
    TestSupport::onDialog<frmGridSet>([](frmGridSet* d) {
        FlexGrid* rows = d->VSFlexGrid1;
        for (int r = 1; r < rows->Rows(); ++r)
            if (rows->TextMatrix(r, 6) == "djh") {
                EXPECT_EQ(rows->TextMatrix(r, 3), "2000");
            }
        d->cmdqd->click();
    });
    f->cmdsz->click();
    EXPECT_EQ(layoutWidth("djh"), 2000);
    EXPECT_EQ(TestSupport::cutTexts(grid, "djh"), QStringList());

    const auto setLayout = [&](const QString& width, const QString& shown) {
        TestSupport::onDialog<frmGridSet>([=](frmGridSet* d) {
            FlexGrid* rows = d->VSFlexGrid1;
            for (int r = 1; r < rows->Rows(); ++r)
                if (rows->TextMatrix(r, 6) == "djh") {
                    rows->setTextMatrix(r, 3, width);
                    rows->setTextMatrix(r, 5, shown);
                }
            d->cmdqd->click();
        });
        f->cmdsz->click();
    };
    setLayout("4000", "-1");
    EXPECT_EQ(grid->ColWidth(f->col("djh")), 4000);
    setLayout("2000", "0");
    EXPECT_TRUE(grid->ColHidden(f->col("djh")));
    EXPECT_EQ(grid->ColWidth(f->col("djh")), 0);
    setLayout("2000", "-1");
    f->dtpjzrq->setDate(QDate(2026, 3, 13));
    f->cmdcx->click();
    ASSERT_GE(rowOf(grid, "djh", "XS-0302"), 1);
    EXPECT_EQ(grid->ColWidth(f->col("djh")), 2000);
    EXPECT_EQ(Modal::pending(), 0);
}

// A statement that fails says so and leaves an empty grid.
TEST_F(LineReportTest, FailedQuerySaysSo)
{
    auto* f = open<frmbbcx_cgbb_spcghzb>();
    f->cmdcx->click();
    ASSERT_GT(f->VSFlexGrid1->Rows(), 3);
    ASSERT_TRUE(m_db->exec("ALTER TABLE wldwb RENAME TO wldwb_gone"));
    f->cmdcx->click();
    EXPECT_FALSE(f->lastQueryOk());
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(MsgBox::texts(), QStringList({"查询失败，请稍后重试！"}));
    EXPECT_TRUE(f->cmdcx->isEnabled());
    ASSERT_TRUE(m_db->exec("ALTER TABLE wldwb_gone RENAME TO wldwb"));
}

// Each window prints its own filter texts; a PDF and an export read back.
TEST_F(LineReportTest, PrintAndExport)
{
    QTemporaryDir tmp;
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    const qint64 gys = m_gys;
    const struct {
        std::function<ReportForm*(LineReportTest*)> open;
        std::function<void(ReportForm*)> filters;
        const char *field4, *field5;
    } cases[] = {
        {form<frmbbcx_cgbb_cgmxb>, [](ReportForm* f) { warehouse(f, "一号库"); }, "仓库名称:一号库", "字段5"},
        {form<frmbbcx_xsbb_xsmxb>, [](ReportForm*) {}, "仓库名称:全部仓库", "字段5"},
        {form<frmbbcx_cgbb_spcghzb>, [](ReportForm*) {}, "商品:全部商品", "单据类型:全部"},
        {form<frmbbcx_xsbb_spxshzb>, [](ReportForm* f) { kind(f, "销售退货"); }, "商品:全部商品", "单据类型:销售退货"},
        {form<frmbbcx_cgbb_gysghmxb>, [gys](ReportForm* f) { pick(f->optonedw, f->txtdwmc, " 华东供应商 ", gys); },
         "供应商:华东供应商", "字段5"},
        {form<frmbbcx_xsbb_khxsmxb>, [](ReportForm*) {}, "客户:全部客户", "字段5"},
        {form<frmbbcx_cgbb_ygcgmxb>, [](ReportForm* f) { employee(f, "张三"); }, "员工:张三", "字段5"},
        {form<frmbbcx_xsbb_ygxsmxb>, [](ReportForm*) {}, "员工:全部员工", "字段5"},
        {form<frmbbcx_cgbb_gysghhzb>, [](ReportForm*) {}, "供应商:全部供应商", "字段5"},
        {form<frmbbcx_cgbb_ygcghzb>, [](ReportForm*) {}, "员工:全部员工", "字段5"},
        {form<frmbbcx_xsbb_khxshzb>, [](ReportForm*) {}, "客户:全部客户", "字段5"},
        {form<frmbbcx_xsbb_ygxshzb>, [](ReportForm* f) { employee(f, "李四"); }, "员工:李四", "字段5"},
    };
    for (const auto& c : cases) {
        ReportForm* f = c.open(this);
        f->cmdcx->click();
        c.filters(f);  // the texts follow the filters as they stand when printing
        TestSupport::onDialog<ReportPreview>([](ReportPreview* pv) { pv->reject(); });
        f->cmddy->click();
        auto head = [&](const char* obj) {
            return m_db->scalar("SELECT obj_name FROM reportset WHERE frmname = ? AND obj = ?", {f->formName(), obj})
                .toString();
        };
        EXPECT_EQ(head("PageHeader_field4"), QString::fromUtf8(c.field4)) << f->formName().toStdString();
        EXPECT_EQ(head("PageHeader_field5"), QString::fromUtf8(c.field5)) << f->formName().toStdString();
        EXPECT_EQ(head("PageHeader_field6"), "业务日期:2026-03-01至2026-03-31") << f->formName().toStdString();
        EXPECT_EQ(Modal::pending(), 0);
        FormRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    auto* f = open<frmbbcx_xsbb_ygxshzb>();
    employee(f, "李四");
    f->cmdcx->click();
    const QString pdf = tmp.filePath("ygxshzb.pdf");
    TestSupport::onDialog<ReportPreview>([pdf](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
    f->cmddy->click();
    const QStringList pages = PdfText::pages(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const char* text : {"员工销售汇总表", "员工:李四", "销售出库", "总 合 计:", "制单人："})
        EXPECT_TRUE(pages[0].contains(text)) << text;

    const QString file = QDir(tmp.path()).filePath("ygxshzb.xlsx");
    FileDialog::setNextFileName(file);
    MsgBox::pushAnswer(MsgBox::No);
    f->cmddc->click();
    const TestSupport::SheetCells s = TestSupport::readXlsx(file);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.text.value("B1"), "员工编号");  // the employee id is hidden
    EXPECT_EQ(s.text.value("B2"), "YG0002");
}
