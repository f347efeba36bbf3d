// The same stored lines give the same rows in the same order and the same cents on both engines: goods without a
// code sort alike, and sums of quantities times prices and means of prices that end in a half cent show the same
// last cent whatever order the engine adds the lines in.
#include <QApplication>
#include <QDateEdit>
#include <QPushButton>

#include "core/context.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "reportdocs.h"
#include "reports/reportform.h"

namespace {
// The report window of a form name, opened as the menus open it, its period March 2026.
ReportForm* opened(const QString& name)
{
    EXPECT_TRUE(FormRegistry::open(name)) << name.toStdString();
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<ReportForm*>(w); f && f->objectName() == name) {
            f->dtpqsrq->setDate(QDate(2026, 3, 1));
            f->dtpjzrq->setDate(QDate(2026, 3, 31));
            return f;
        }
    return nullptr;
}
}  // namespace

class EnginesAgreeTest : public ReportDocsTest {
protected:
    void SetUp() override
    {
        ReportDocsTest::SetUp();
        lc::dlrq = QDate(2026, 3, 31);
        m_customer = qint64(num("SELECT id FROM wldwb WHERE dwlx = 2"));
        m_in = insert("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('盘盈入库', 0)");
    }

    // The same lines, dated 2026-03-10, in every kind of document the goods reports read.
    void everyKind(const std::vector<TestSupport::Line>& l)
    {
        const QDate d(2026, 3, 10);
        direct("cgb", d, m_ckA, {{"djlx", 0}, {"dwid", m_gys}}, "cgb_mx", "cgbid", l);
        direct("xsb", d, m_ckA, {{"djlx", 0}, {"dwid", m_customer}, {"hjje", 0}}, "xsb_mx", "xsbid", l);
        direct("jrjcb", d, m_ckA, {{"djlx", 1}, {"dwid", m_gys}}, "jrjcb_mx", "jrjcbid", l);
        direct("czb", d, m_ckA, {}, "czqb_mx", "czbid", l);
        direct("qtcrkb", d, m_ckA, {{"lxid", m_in}}, "qtcrkb_mx", "qtcrkbid", l);
        lines("dhb_mx", "dhbid",
              insert("INSERT INTO dhb (djh, djlx, dwid, ywrq, jbrid) VALUES (?, 0, ?, ?, ?)",
                     {"DHB" + QString::number(++m_number), m_gys, d.toString(Qt::ISODate), m_jbr}),
              l);
    }

    // The figure in the column keyed `key` of the first row of a goods item (0: of the standing supplier) that a
    // report window shows after a query.
    struct Figure {
        const char* form;
        qint64 goods;
        const char* key;
        const char* shown;
    };
    void expectShown(const Figure& c)
    {
        SCOPED_TRACE(std::string(c.form) + " " + c.key);
        ReportForm* f = opened(c.form);
        ASSERT_TRUE(f);
        f->cmdcx->click();
        ASSERT_TRUE(f->lastQueryOk());
        const QString name = c.goods == 0 ? QStringLiteral("华东供应商")
                                          : m_db->scalar("SELECT spmc FROM spxxb WHERE id = ?", {c.goods}).toString();
        const int at = f->col(c.goods == 0 ? "dwmc" : "spmc"), figure = f->col(c.key);
        ASSERT_GE(at, 0);
        ASSERT_GE(figure, 0);
        QString shown;
        for (int r = 1; r < f->VSFlexGrid1->Rows() && shown.isEmpty(); ++r)
            if (f->VSFlexGrid1->TextMatrix(r, at) == name) shown = f->VSFlexGrid1->TextMatrix(r, figure);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
    }

    qint64 m_customer = 0, m_in = 0;
};

// Goods without a code, Null or empty, come before those with one in every window that lists goods by their code,
// on both engines (the files put a Null first, the server last), then the others by their code without regard to case
// (a1 before B1): the goods of the code order, as each window lists them, whatever its layout merges or totals
// between them.
TEST_F(EnginesAgreeTest, GoodsWithoutACodeComeFirst)
{
    const qint64 a1 = goods("甲", 5), none = goods("无码", 5), empty = goods("空码", 5), b1 = goods("乙", 5);
    ASSERT_TRUE(m_db->exec("UPDATE spxxb SET spbh = 'a1' WHERE id = ?", {a1}));
    ASSERT_TRUE(m_db->exec("UPDATE spxxb SET spbh = NULL WHERE id = ?", {none}));
    ASSERT_TRUE(m_db->exec("UPDATE spxxb SET spbh = '' WHERE id = ?", {empty}));
    ASSERT_TRUE(m_db->exec("UPDATE spxxb SET spbh = 'B1' WHERE id = ?", {b1}));
    everyKind({{b1, 1, 2}, {a1, 1, 2}, {empty, 1, 2}, {none, 1, 2}});
    const qint64 transfer = insert("INSERT INTO ckdbb (djh, ywrq, fhckid, shckid, jbrid) VALUES ('DB1', ?, ?, ?, ?)",
                                   {"2026-03-10", m_ckA, m_ckB, m_jbr});
    for (qint64 spid : {b1, a1, empty, none})
        insert("INSERT INTO ckdbb_mx (ckdbbid, spid, sl) VALUES (?, ?, 1)", {transfer, spid});
    const QStringList ours = {"无码", "空码", "甲", "乙"};
    for (const char* form :
         {"frmbbcx_kcbdbb_kcbdhzb", "frmbbcx_kcbdbb_kcbdmxb", "frmbbcx_kcjetj", "frmbbcx_crkbb_crkhzb",
          "frmbbcx_ckdbbb_ckdbhzb", "frmbbcx_jrjcbb_jrjchzb", "frmbbcx_spczbb_spczhzb", "frmbbcx_cgdhbb_spdhhzb",
          "frmbbcx_cgdhbb_gysdhhzb", "frmbbcx_cgbb_spcghzb", "frmbbcx_cgbb_gysghhzb", "frmbbcx_cgbb_ygcghzb",
          "frmbbcx_cgbb_spcgph", "frmbbcx_xslrtj"}) {
        SCOPED_TRACE(form);
        ReportForm* f = opened(form);
        ASSERT_TRUE(f);
        f->cmdcx->click();
        ASSERT_TRUE(f->lastQueryOk());
        const FlexGrid* g = f->VSFlexGrid1;
        const int name = f->col("spmc");
        ASSERT_GE(name, 0);
        QStringList listed;
        for (int r = 1; r < g->Rows(); ++r) {
            const QString text = g->TextMatrix(r, name);
            if (ours.contains(text) && (listed.isEmpty() || listed.last() != text)) listed << text;
        }
        EXPECT_EQ(listed, ours);
    }
}

// Partners and employees without a code, and warehouses without a name, Null or empty, come first in every window
// that lists them by it, on both engines, then the others by it without regard to case (a1 before B2): the rows of
// our partners, employees or warehouses as each window lists them, whatever it merges or totals between them.
TEST_F(EnginesAgreeTest, PartnersEmployeesAndWarehousesWithoutACodeComeFirst)
{
    const QDate d(2026, 3, 10);
    const QString day = d.toString(Qt::ISODate);
    const QVariant none;
    const QVariantList codes = {"B2", none, "", "a1"};
    const QStringList names = {"乙", "无码", "空码", "甲"}, ours = {"无码", "空码", "甲", "乙"};
    const qint64 item = goods("调拨件", 50);
    QList<qint64> suppliers, employees, warehouses;
    for (int i = 0; i < 4; ++i) {
        suppliers << insert("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (1, ?, ?)", {codes[i], names[i]});
        employees << insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES (?, ?)", {codes[i], names[i] + "员工"});
        // Names alone tell warehouses apart: the two without one show alike.
        warehouses << insert("INSERT INTO ckglb (ckbh, ckmc) VALUES (?, ?)",
                             {"CK" + QString::number(i), i == 0   ? QVariant("B库")
                                                         : i == 3 ? QVariant("a库")
                                                                  : codes[i]});
    }
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i);
        const qint64 doc =
            insert("INSERT INTO cgb (djh, djlx, dwid, ywrq, jbrid, ckid, hjje, qkje) VALUES (?, 0, ?, ?, ?, ?, 2, 2)",
                   {"CG" + n, suppliers[i], day, employees[i], m_ckA});
        lines("cgb_mx", "cgbid", doc, {{item, 1, 2}});
        lines("dhb_mx", "dhbid",
              insert("INSERT INTO dhb (djh, djlx, dwid, ywrq, jbrid) VALUES (?, 0, ?, ?, ?)",
                     {"DH" + n, suppliers[i], day, employees[i]}),
              {{item, 1, 2}});
        const qint64 paid = insert("INSERT INTO fkb (djh, dwid, ywrq, fkje, jbrid) VALUES (?, ?, ?, 1, ?)",
                                   {"FK" + n, suppliers[i], day, employees[i]});
        insert("INSERT INTO fkb_mx (fkbid, cgbid, hxje) VALUES (?, ?, 1)", {paid, doc});
        direct("jrjcb", d, m_ckA, {{"djlx", 1}, {"dwid", suppliers[i]}}, "jrjcb_mx", "jrjcbid", {{item, 1, 2}});
        const qint64 moved = insert("INSERT INTO ckdbb (djh, ywrq, fhckid, shckid, jbrid) VALUES (?, ?, ?, ?, ?)",
                                    {"DB" + n, day, warehouses[i], m_ckB, m_jbr});
        insert("INSERT INTO ckdbb_mx (ckdbbid, spid, sl) VALUES (?, ?, 1)", {moved, item});
        direct("czb", d, warehouses[i], {}, "czqb_mx", "czbid", {{item, 1, 2}});
    }
    const struct {
        const char* form;
        const char* key;
        QStringList listed;
    } cases[] = {
        {"frmbbcx_cgbb_gysghmxb", "dwmc", ours},
        {"frmbbcx_cgbb_gysghhzb", "dwmc", ours},
        {"frmbbcx_cgbb_gysghph", "dwmc", ours},
        {"frmbbcx_cgdhbb_gysdhhzb", "dwmc", ours},
        {"frmbbcx_cgdhbb_gysdhmxb", "dwmc", ours},
        {"frmbbcx_yfkbb_yfkhzb", "dwmc", ours},
        {"frmbbcx_yfkbb_yfkmxb", "dwmc", ours},
        {"frmbbcx_jrjcbb_jrjchzb", "dwmc", ours},
        {"frmbbcx_cgbb_ygcgmxb", "ygmc", {}},
        {"frmbbcx_cgbb_ygcghzb", "ygmc", {}},
        {"frmbbcx_cgbb_ygcgph", "ygmc", {}},
        {"frmbbcx_ckdbbb_ckdbhzb", "chck", {"", "", "a库", "B库"}},
        {"frmbbcx_spczbb_spczhzb", "ckmc", {"", "", "a库", "B库"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        QStringList want = c.listed;
        if (want.isEmpty())
            for (const QString& n : ours) want << n + "员工";
        ReportForm* f = opened(c.form);
        ASSERT_TRUE(f);
        f->cmdcx->click();
        ASSERT_TRUE(f->lastQueryOk());
        const FlexGrid* g = f->VSFlexGrid1;
        const int at = f->col(c.key), goodsName = f->col("spmc");
        ASSERT_GE(at, 0);
        // Warehouses by the rows of our goods item; the others by their names, once each run.
        const bool byGoods = QString::fromLatin1(c.key) != "dwmc" && QString::fromLatin1(c.key) != "ygmc";
        QStringList listed;
        for (int r = 1; r < g->Rows(); ++r) {
            const QString text = g->TextMatrix(r, at);
            if (byGoods ? goodsName >= 0 && g->TextMatrix(r, goodsName) == "调拨件"
                        : want.contains(text) && (listed.isEmpty() || listed.last() != text))
                listed << text;
        }
        EXPECT_EQ(listed, want);
    }
}

// Three lines whose amounts add up to 325.785 and four prices whose mean is 56.145: added in doubles, in whatever
// order, the sum lands just below the half cent and showed 325.78 and 56.14, or the other side on another engine.
// One window of each family that sums a quantity times a price or takes the mean of the prices shows the half cent
// rounded up, as the exact sum is, on both engines.
TEST_F(EnginesAgreeTest, HalfCentSumsShowTheSameCent)
{
    const qint64 sum = goods("合计"), mean = goods("均价");
    everyKind({{sum, 5.51, 55.57}, {sum, 3.41, 3.08}, {sum, 6.27, 1.45}});
    everyKind({{mean, 1, 86.82}, {mean, 1, 4.37}, {mean, 1, 76.08}, {mean, 1, 57.31}});
    const Figure cases[] = {
        {"frmbbcx_cgbb_gysghhzb", sum, "hjje", "325.79"},   {"frmbbcx_cgbb_gysghhzb", mean, "pjdj", "56.15"},
        {"frmbbcx_xsbb_ygxshzb", sum, "hjje", "325.79"},    {"frmbbcx_cgbb_spcgph", sum, "crje", "325.79"},
        {"frmbbcx_cgbb_gysghph", 0, "cgje", "550.37"},      {"frmbbcx_cgdhbb_gysdhhzb", sum, "hjje", "325.79"},
        {"frmbbcx_cgdhbb_gysdhhzb", mean, "pjdj", "56.15"}, {"frmbbcx_xslrtj", sum, "xcje", "325.79"},
        {"frmbbcx_jrjcbb_jrjchzb", sum, "hjje", "325.79"},  {"frmbbcx_jrjcbb_jrjchzb", mean, "pjdj", "56.15"},
        {"frmbbcx_spczbb_spczhzb", sum, "je", "325.79"},    {"frmbbcx_spczbb_spczhzb", mean, "dj", "56.15"},
    };
    for (const Figure& c : cases) expectShown(c);
}

// With four quantity decimals, 0.0001 at 49.95 comes to 0.004995, which shows 0.00 as the exact figure does: a sum
// keeps the decimals far below a cent, so that only the display rounds it, once. A sum of a million and more keeps
// its half cent too.
TEST_F(EnginesAgreeTest, FourQuantityDecimalsKeepTheirFigureBelowTheCent)
{
    lc::xsws = 4;
    const qint64 tiny = goods("微量"), large = goods("大额");
    everyKind({{tiny, 0.0001, 49.95}});
    everyKind({{large, 1, 1000000}, {large, 5.51, 55.57}, {large, 3.41, 3.08}, {large, 6.27, 1.45}});
    const std::pair<const char*, const char*> sums[] = {
        {"frmbbcx_cgbb_gysghhzb", "hjje"},   {"frmbbcx_xsbb_ygxshzb", "hjje"}, {"frmbbcx_cgbb_spcgph", "crje"},
        {"frmbbcx_cgdhbb_gysdhhzb", "hjje"}, {"frmbbcx_xslrtj", "xcje"},       {"frmbbcx_jrjcbb_jrjchzb", "hjje"},
        {"frmbbcx_spczbb_spczhzb", "je"},
    };
    for (const auto& [form, key] : sums) {
        expectShown({form, tiny, key, "0.00"});
        expectShown({form, large, key, "1,000,325.79"});
    }
}
