// A line report's export holds its dates as dates, so that a spreadsheet sorts and filters by them: the total row's
// label in the date column stays text beside them.
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/filedialog.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "reportdocs.h"
#include "reports/linereports.h"
#include "support/xlsxread.h"

namespace {
// The spreadsheet's name of a cell: column c (from 0), row r (from 1).
QString cellName(int c, int r)
{
    return QChar(QLatin1Char(char('A' + c))) + QString::number(r);
}

class ExportDatesTest : public ReportDocsTest {
protected:
    void SetUp() override
    {
        ReportDocsTest::SetUp();
        lc::dlrq = QDate(2026, 3, 15);
        m_kh = insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', 'KH1', '东方商行')");
        m_goods = goods("螺丝");
    }

    // The report window queried over March and exported; the sheet read back, its columns by caption.
    TestSupport::SheetCells exported(ReportForm* f, QHash<QString, int>* columnOf)
    {
        f->show();
        f->dtpjzrq->setDate(QDate(2026, 3, 31));
        f->cmdcx->click();
        const QString file = QDir(m_tmp.path()).filePath(f->formName() + ".xlsx");
        FileDialog::setNextFileName(file);
        MsgBox::pushAnswer(MsgBox::No);
        f->cmddc->click();
        const TestSupport::SheetCells sheet = TestSupport::readXlsx(file);
        for (int c = 0; c < 26; ++c)
            if (sheet.text.contains(cellName(c, 1))) columnOf->insert(sheet.text.value(cellName(c, 1)), c);
        return sheet;
    }

    QTemporaryDir m_tmp;
    qint64 m_kh = 0, m_goods = 0;
};
}  // namespace

// The purchase and the sales lines: each document's date a date in the sheet's date format, the label a text.
TEST_F(ExportDatesTest, TheDateColumnHoldsDates)
{
    const struct {
        const char* table;
        std::function<ReportForm*()> open;
    } cases[] = {
        {"xsb", [] { return FormRegistry::instance<frmbbcx_xsbb_xsmxb>(); }},
        {"cgb", [] { return FormRegistry::instance<frmbbcx_cgbb_cgmxb>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        const qint64 partner = table == "xsb" ? m_kh : m_gys;
        for (const QDate& d : {QDate(2026, 3, 2), QDate(2026, 3, 10)})
            direct(table, d, m_ckA, {{"dwid", partner}, {"djlx", 0}, {"autodjh", d.toString("yyyyMMdd")}},
                   table + "_mx", table + "id", {{m_goods, 2, 5}});
        ReportForm* f = c.open();
        QHash<QString, int> col;
        const TestSupport::SheetCells sheet = exported(f, &col);
        ASSERT_TRUE(sheet.ok);
        const FlexGrid* g = f->VSFlexGrid1;
        const int date = col.value(g->TextMatrix(0, f->col("ywrq")), -1);
        ASSERT_GE(date, 0);
        ASSERT_EQ(g->Rows(), 4);  // two lines and the total
        // Days since 1899-12-30, as a spreadsheet counts them.
        const QDate epoch(1899, 12, 30);
        for (int r : {1, 2}) {
            const QString cell = cellName(date, r + 1);
            const QDate shown = QDate::fromString(g->TextMatrix(r, f->col("ywrq")), Qt::ISODate);
            ASSERT_TRUE(shown.isValid()) << cell.toStdString();
            EXPECT_TRUE(sheet.number.value(cell)) << cell.toStdString();
            EXPECT_EQ(sheet.format.value(cell), "yyyy-mm-dd") << cell.toStdString();
            EXPECT_EQ(sheet.text.value(cell).toLongLong(), epoch.daysTo(shown)) << cell.toStdString();
        }
        const QString label = cellName(date, 4);
        EXPECT_FALSE(sheet.number.value(label));
        EXPECT_EQ(sheet.text.value(label), "总合计：");
        FormRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
