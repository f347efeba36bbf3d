#include "printfixture.h"

#include "core/db.h"
#include "core/schemascripts.h"
#include "platform/printers.h"

void PrintTest::SetUp()
{
    DataFolderTest::SetUp();
    loginAsAdmin();
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
}

void PrintTest::TearDown()
{
    m_grid.reset();
    Printers::clearTestPrinters();
    DataFolderTest::TearDown();
}

void PrintTest::addForm(const QString& form, const QString& title, const QString& heads)
{
    ConnectionPtr c = mainDb();
    ASSERT_TRUE(c);
    auto script = [&](const char* name) {
        for (int i = 0; i < kSchemaScriptCount; ++i) {
            if (QString::fromUtf8(kSchemaScripts[i].path).endsWith(QLatin1String(name))) {
                ASSERT_TRUE(c->exec(QString::fromUtf8(kSchemaScripts[i].text))) << c->lastError().toStdString();
            }
        }
    };
    // As a folder's data script lists its form while a new database is made.
    script("printing/db/main.tables.sql");
    ASSERT_TRUE(c->exec("INSERT INTO reportset_forms (frmname, title, heads) VALUES (?,?,?)", {form, title, heads}))
        << c->lastError().toStdString();
    script("printing/db/main.finish.sql");
}

void PrintTest::setRow(const QString& form, const QString& obj, const QVariantMap& values)
{
    ConnectionPtr c = mainDb();
    for (auto it = values.begin(); it != values.end(); ++it) {
        ASSERT_TRUE(c->hasColumn("reportset", it.key()));
        ASSERT_TRUE(c->exec("UPDATE reportset SET " + SqlIdent(it.key()) + " = ? WHERE frmname = ? AND obj = ?",
                            {it.value(), form, obj}));
        ASSERT_EQ(c->changes(), 1) << obj.toStdString();
    }
}

void PrintTest::storeInOrder(const QString& form, const QString& orderBy)
{
    const QString columns = QStringLiteral(
        "obj, obj_name, visble, \"Left\", top, Width, Height, Font_Name, Font_Size, Font_Bold, Font_WordWrap, "
        "Alignment, VerticalAlignment, x1, y1, x2, y2, Lineweight, LineStyle");
    ConnectionPtr c = mainDb();
    ASSERT_TRUE(c->exec("UPDATE reportset SET frmname = 'frmtest_moving' WHERE frmname = ?", {form}));
    ASSERT_TRUE(c->exec("INSERT INTO reportset (id, frmname, " + columns +
                            ") SELECT id + (SELECT max(id) FROM reportset), ?, " + columns +
                            " FROM reportset WHERE frmname = 'frmtest_moving' ORDER BY " + orderBy,
                        {form}))
        << c->lastError().toStdString();
    ASSERT_TRUE(c->exec("DELETE FROM reportset WHERE frmname = 'frmtest_moving'"));
}

void PrintTest::addColumns(const std::vector<TestColumn>& cols, int col0Width)
{
    ConnectionPtr c = mainDb();
    const QString sql =
        "INSERT INTO GridSet (FormName, GridName, ColsSign, Cols, ColName, ColWidth, Alignment, Vis, Visible, "
        "PrintSign, PrintWidth, PrintSign_Sys, PrintWidth_Sys) VALUES (?,?,?,?,?,1000,1,?,?,?,?,?,?)";
    ASSERT_TRUE(
        c->exec(sql, {kForm, kGrid, "xh", 0, QStringLiteral("序号"), 1, 1, col0Width > 0 ? 1 : 0, col0Width, 0, 500}));
    for (size_t i = 0; i < cols.size(); ++i) {
        const TestColumn& t = cols[i];
        ASSERT_TRUE(c->exec(sql, {kForm, kGrid, t.key, int(i + 1), t.caption, t.visible ? 1 : 0, t.visible ? 1 : 0,
                                  t.printSign ? 1 : 0, t.printWidth, 1, 1100}));
    }
}

FlexGrid* PrintTest::makeGrid(const std::vector<TestColumn>& cols, int rows,
                              const std::function<QString(int, int)>& cell)
{
    m_grid = std::make_unique<FlexGrid>();
    FlexGrid* g = m_grid.get();
    g->setCols(int(cols.size()) + 1);
    g->setRows(1);
    for (size_t i = 0; i < cols.size(); ++i) {
        const int c = int(i + 1);
        g->setTextMatrix(0, c, cols[i].caption);
        g->setColKey(c, cols[i].key);
        g->setColAlignment(c, cols[i].alignment);
    }
    std::vector<QStringList> data;
    for (int r = 1; r <= rows; ++r) {
        QStringList line{QString::number(r)};
        for (int c = 1; c <= int(cols.size()); ++c) line << cell(r, c);
        data.push_back(line);
    }
    g->appendRows(data);
    return g;
}

QString PrintTest::reportsetText(const QString& form, const QString& obj)
{
    RecordsetPtr rs = ExecSQL("select obj_name from reportset where frmname = ? and obj = ?", {form, obj});
    return rs && !rs->eof() ? rs->str("obj_name") : QStringLiteral("<none>");
}
