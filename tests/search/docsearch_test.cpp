// The document search dialog over the purchase receipt register: the field list, the statement it builds
// (keyword, columns, period, order), the keys of the window, and every register's query.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/context.h"
#include "platform/modal.h"
#include "search/docsearch.h"
#include "search/frmjxcgl_search.h"
#include "search/layoutsearch.h"
#include "support/catalogue.h"
#include "support/fixture.h"

namespace {
const char* kForm = "frmjxcgl_cgrkgl";

class DocSearchTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        loginAsAdmin(QDate(2026, 12, 16));
        m_db = mainDb();
        Catalogue::category(*m_db, 1, "key0001", "华东");
        const int dw = Catalogue::partner(*m_db, 1, "key0001", {"G001", "上海纸业", "SHZY"});
        ASSERT_TRUE(m_db->exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('Y1', '小王')"));
        const qint64 yg = m_db->lastInsertId();
        ASSERT_TRUE(m_db->exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('C1', '总仓')"));
        const qint64 ck = m_db->lastInsertId();
        const struct {
            const char *djh, *autodjh;
            int djlx;
            const char *ywrq, *bz;
        } docs[] = {{"CG-1", "A001", 0, "2026-03-05", "O'Brien"}, {"CG-2", "A002", 0, "2026-03-05", "普通"},
                    {"CG-3", "A003", 0, "2026-12-01", nullptr},   {"CG-4", "A004", 0, "2025-03-10", nullptr},
                    {"TH-1", "A005", 1, "2026-03-06", "O'Brien"}, {"QC-1", "A006", 2, "2026-03-06", "O'Brien"}};
        for (const auto& d : docs)
            ASSERT_TRUE(
                m_db->exec("INSERT INTO cgb (djh, autodjh, djlx, dwid, ywrq, jbrid, ckid, yhzhid, hjje, bz, zdr) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 1, 500, ?, 'system')",
                           {d.djh, d.autodjh, d.djlx, dw, d.ywrq, yg, ck, d.bz ? QVariant(d.bz) : QVariant()}));
        // The register's layout: the amount and date are never searched, the warehouse is hidden by the user,
        // the id is not available, and one row names something that is no column.
        const struct {
            const char *sign, *field;
            const char* caption;
            int vis, visible;
        } cols[] = {{"hh", "hh", "序号", 1, 1},
                    {"djh", "cgb.djh", "单据编号", 1, 1},
                    {"ywrq", "cgb.ywrq", "业务日期", 1, 1},
                    {"dwmc", "wldwb.dwmc", "供应商", 1, 1},
                    {"hjje", "cgb.hjje", "合计金额", 1, 1},
                    {"bz", "bz", "备注", 1, 1},
                    {"ckmc", "ckglb.ckmc", "仓库", 0, 1},
                    {"id", "cgb.id", "ID", 1, 0},
                    {"zdr", "zdr) OR (1=1", "制单人", 1, 1}};
        ASSERT_TRUE(m_db->exec("DELETE FROM GridSet WHERE FormName = ?", {kForm}));  // the shipped layout
        int n = 0;
        for (const auto& c : cols)
            ASSERT_TRUE(
                m_db->exec("INSERT INTO GridSet (FormName, GridName, ColsSign, FieldName, Cols, ColName, "
                           "ColWidth, Vis, Visible) VALUES (?, 'VSFlexGrid1', ?, ?, ?, ?, 1000, ?, ?)",
                           {kForm, c.sign, c.field, n++, c.caption, c.vis, c.visible}));
    }

    // The document numbers a search finds, as the register's fill would list them; "-" when nothing was run.
    QString search(const QString& field, const QString& keyword, const Search::Period& period = {})
    {
        Search::RegisterLink link;
        link.sourceForm = kForm;
        link.period = [period] { return period; };
        QString sql;
        QVariantList params;
        if (!Search::documentStatement(link, field, keyword, &sql, &params)) return "-";
        return numbers(sql, params);
    }
    QString numbers(const QString& sql, const QVariantList& params)
    {
        RecordsetPtr rs = m_db->query(sql, params);
        if (!rs) return "error: " + m_db->lastError();
        QStringList out;
        for (; !rs->eof(); rs->moveNext()) out << rs->str("djh");
        return out.join(' ');
    }
    static Search::Period range(const QDate& from, const QDate& to)
    {
        Search::Period p;
        p.month = false;
        p.from = from;
        p.to = to;
        return p;
    }

    ConnectionPtr m_db;
};
}  // namespace

TEST_F(DocSearchTest, KeywordInOneColumnOrInEverySearchableOneNewestFirst)
{
    const struct {
        const char *field, *keyword, *found;
    } cases[] = {
        {"全部", "O'Brien", "CG-1"},               // an apostrophe is plain text; returns are never found
        {"全部", "  cg-", "CG-3 CG-2 CG-1 CG-4"},  // blanks trimmed, case ignored, newest first
        {"全部", "500", ""},                       // the amount is left out
        {"全部", "2026-03", ""},                   // so is the date
        {"全部", "", "CG-3 CG-2 CG-1 CG-4"},
        {"备注", "", "CG-2 CG-1"},  // a Null never matches
        {"供应商", "纸业", "CG-3 CG-2 CG-1 CG-4"},
        {"仓库", "总仓", "-"},                        // hidden by the user: nothing is run
        {"ID", "1", "-"},                             // not available
        {"制单人", "", ""},                           // no column: finds nothing, runs nothing of its text
        {"单据编号", "CG-_", "CG-3 CG-2 CG-1 CG-4"},  // wildcards typed keep their meaning
    };
    for (const auto& c : cases) EXPECT_EQ(search(c.field, c.keyword), c.found) << c.field << " " << c.keyword;

    EXPECT_EQ(Search::registerQuery("frmjxcgl_cgthgl")->fixed, "cgb.djlx = 1");
    Search::RegisterLink returns;
    returns.sourceForm = "frmjxcgl_cgthgl";
    QString sql;
    QVariantList params;
    // The returns register's shipped layout lists returns only.
    ASSERT_TRUE(Search::documentStatement(returns, "全部", "", &sql, &params));
    EXPECT_EQ(numbers(sql, params), "TH-1");
    returns.sourceForm = "frmjxcgl_nosuch";
    EXPECT_FALSE(Search::documentStatement(returns, "全部", "", &sql, &params));
}

TEST_F(DocSearchTest, ThePeriodOfTheRegister)
{
    Search::Period march;
    march.monthTag = 3;
    EXPECT_EQ(search("全部", "", march), "CG-2 CG-1");  // March of the business date's year only
    EXPECT_EQ(search("全部", "", Search::Period()), "CG-3 CG-2 CG-1 CG-4");
    EXPECT_EQ(search("全部", "", range(QDate(2026, 3, 5), QDate(2026, 3, 5))), "CG-2 CG-1");
    EXPECT_EQ(search("全部", "", range(QDate(2026, 3, 6), QDate(2026, 12, 1))), "CG-3");
    EXPECT_EQ(search("全部", "", range(QDate(2026, 12, 1), QDate(2026, 3, 1))), "");
    // Up to the last day the date box allows, and from its first.
    EXPECT_EQ(search("全部", "", range(QDate(2026, 3, 6), QDate(9999, 12, 31))), "CG-3");
    EXPECT_EQ(search("全部", "", range(QDate(1753, 1, 1), QDate(9999, 12, 31))), "CG-3 CG-2 CG-1 CG-4");
    lc::dlrq = QDate(2025, 1, 2);
    EXPECT_EQ(search("全部", "", march), "CG-4");
}

TEST_F(DocSearchTest, TheDialogOffersTheShownColumnsAndRefillsTheRegisterUntilClosed)
{
    QStringList filled;
    Search::RegisterLink link;
    link.sourceForm = kForm;
    link.fill = [&](const QString& sql, const QVariantList& params) { filled << numbers(sql, params); };
    Modal::push([&](QDialog* dlg) {
        auto* d = qobject_cast<frmjxcgl_search*>(dlg);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), "采购入库查询");
        EXPECT_EQ(d->SourceForm, kForm);
        QStringList items;
        for (int i = 0; i < d->cmbcxtj->count(); ++i) items << d->cmbcxtj->itemText(i);
        EXPECT_EQ(items, (QStringList{"单据编号", "供应商", "备注", "制单人", "全部"}));
        EXPECT_EQ(d->cmbcxtj->currentText(), "全部");
        EXPECT_EQ(d->txtgjz->text(), "");
        EXPECT_EQ(d->focusWidget(), d->txtgjz);
        EXPECT_EQ(d->txtgjz->maxLength(), 50);

        d->txtgjz->setText("O'Brien");
        QTest::keyClick(d->txtgjz, Qt::Key_Return);  // Enter searches
        d->cmbcxtj->setCurrentText("单据编号");
        QTest::keyClick(d->cmbcxtj, Qt::Key_Return);  // Enter in the field list only moves on
        QTest::keyClick(d, Qt::Key_Escape);           // Esc is nobody's
        d->txtgjz->setText("CG-3");
        d->cmdcx->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->txtgjz->text(), "CG-3");
        d->cmdtc->click();
        EXPECT_FALSE(d->isVisible());
    });
    Search::openDocumentSearch(nullptr, "采购入库查询", link);
    EXPECT_EQ(filled, (QStringList{"CG-1", "CG-3"}));
}

TEST_F(DocSearchTest, EveryRegisterQueryRunsAndNamesOnlyItsTablesColumns)
{
    const QStringList names = Search::registerNames();
    EXPECT_EQ(names.size(), 16);
    for (const QString& name : names) {
        const Search::RegisterQuery* q = Search::registerQuery(name);
        ASSERT_TRUE(q);
        const QString sql = q->head() + "1=1 ORDER BY " + q->docTable + ".ywrq DESC, " + q->docTable + ".autodjh DESC";
        EXPECT_TRUE(m_db->query(sql)) << name.toStdString() << ": " << m_db->lastError().toStdString();
        EXPECT_TRUE(q->offered.contains("hh") && q->searched.contains("ywrq")) << name.toStdString();
    }
    EXPECT_EQ(search("全部", "", {}), "CG-3 CG-2 CG-1 CG-4");  // the receipt register's head lists receipts only

    const Search::FieldScope transfers(Search::registerQuery("frmjxcgl_ckdbgl")->tables);
    EXPECT_EQ(transfers.resolve("ckglb_1.ckmc"), "\"ckglb_1\".\"ckmc\"");
    EXPECT_EQ(transfers.resolve("djh"), "\"ckdbb\".\"djh\"");  // a bare name is the document's own
    EXPECT_EQ(transfers.resolve("ckglb_2.ckmc"), "");
    EXPECT_EQ(transfers.resolve("ygxxb.nosuch"), "");
    EXPECT_EQ(transfers.resolve("djh; DELETE FROM ckdbb"), "");
    EXPECT_EQ(Search::registerQuery("frmjxcgl_lsckgl")->offered.contains("dwmc"), true);
    EXPECT_EQ(Search::registerQuery("frmjxcgl_lsckgl")->searched.contains("dwmc"), false);
}
