// The supplier and customer imports through their lists: the checks before anything is read, the column letters,
// and sheets with good rows, blank rows and rows the editor would refuse; all or nothing, with a report.
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "basedata/categorydata.h"
#include "basedata/categorykind.h"
#include "basedata/partnerimport.h"
#include "basedata/partnerkind.h"
#include "common/rights.h"
#include "core/context.h"
#include "partnerfixture.h"
#include "platform/filedialog.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/workbookwriter.h"

namespace {
class PartnerImportTest : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        categories();
        partner(2, "key00020001", "BJ000001", "北京商场");
        partner(1, "key00010001", "GY-9", "供应商的编号");
    }
    // An .xls name on a workbook the reader tells apart by its content.
    QString sheet(const std::vector<QStringList>& rows)
    {
        const QString path = m_files.filePath("partners.xls");
        QString error;
        EXPECT_TRUE(WorkbookWriter::writeXlsx(path, rows, false, &error)) << error.toStdString();
        return path;
    }
    // Opens the import from the list of `kind` and runs `script` on it.
    PartnerList* import(const PartnerKind& kind, std::function<void(PartnerImport*)> script)
    {
        PartnerList* l = openList(kind);
        onImport(std::move(script));
        l->cmddr->click();
        return l;
    }
    static void prepare(PartnerImport* d, const QString& file, const QString& category,
                        const QList<std::pair<QLineEdit*, QString>>& columns)
    {
        FileDialog::setNextFileName(file);
        d->cmdxzwj->click();
        onPick(category);
        d->cmdlb->click();
        for (const auto& [box, letter] : columns) box->setText(letter);
    }
    QTemporaryDir m_files;
};
}  // namespace

TEST_F(PartnerImportTest, ColumnBoxesNameOneLetterEach)
{
    frmjbxx_khgl_dr d;
    const struct {
        const char* text;
        int column;
    } cases[] = {{"b", 2}, {"B", 2}, {"z", 26}, {" ", 0}, {"1", 0}, {"-", 0}, {"", 0}, {"é", 0}};
    for (const auto& c : cases) {
        d.txtyb->setText(c.text);
        EXPECT_EQ(PartnerImport::namedColumn(d.txtyb), c.column) << c.text;
    }
    EXPECT_EQ(d.txtyb->maxLength(), 1);
}

TEST_F(PartnerImportTest, ChecksComeBeforeAnythingIsRead)
{
    import(PartnerKind::suppliers(), [this](PartnerImport* d) {
        EXPECT_EQ(d->windowTitle(), "供应商数据导入");
    EXPECT_EQ(d->txtqsh->text(), "2");
    d->txtqsh->setText("x");
    d->cmdqd->click();
    EXPECT_EQ(MsgBox::lastText(), "请正确选择导入的Excel文件！");
    for (const char* name : {"a.XLS", "a.xlsx"}) {
        FileDialog::setNextFileName(m_files.filePath(name));
        d->cmdxzwj->click();
        EXPECT_EQ(MsgBox::lastText(), "选择了非法文件，请重新选择！");
        EXPECT_EQ(d->txtwj->text(), "");
    }
    FileDialog::setNextFileName(m_files.filePath("a.xls"));
    d->cmdxzwj->click();
    for (const char* start : {"x", "", "0.4"}) {
        d->txtqsh->setText(start);
        d->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "请正确输入数据起始行！") << start;
    }
    d->txtqsh->setText("2");
    d->cmdqd->click();
    EXPECT_EQ(MsgBox::lastText(), "请选择供应商类别！");
    onPick(QString());
    d->cmdlb->click();  // cancelled: still no category
    EXPECT_EQ(d->txtlb->text(), "");
});
EXPECT_EQ(count("SELECT count(*) FROM wldwb"), 3);
}

TEST_F(PartnerImportTest, ImportsTheGoodRowsAndReportsTheRefusedOnes)
{
    const QString file = sheet({
        {"编号", "名称", "电话", "欠款"},
        {"KH-1", "天津商场", "022-1", "12.5"},
        {"", "", "", ""},                        // blank: skipped
        {"KH-2", "", "022-2", "1"},              // no name
        {"", "石家庄商场", "", ""},              // no code
        {"bj000001", "北京重名", "", ""},        // a customer has the code
        {"kh-1", "天津重复", "", ""},            // an earlier row has it
        {"LSKH", "假零散", "", ""},              // the walk-in customer's
        {"GY-9", "供应商编号的客户", "", "欠"},  // a supplier's code is free; a word is no balance
    });
    PartnerList* l = import(PartnerKind::customers(), [&](PartnerImport* d) {
        prepare(d, file, "key00020001",
                {{d->txtdwbh, "A"}, {d->txtdwmc, "b"}, {d->txtdh, "C"}, {d->txtqkje, "D"}, {d->txtbz, "9"}});
        d->cmdqd->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(MsgBox::lastText(),
              "导入完成！\n导入2行，拒绝5行。\n第4行：客户名称为空\n第5行：客户编号为空\n"
              "第6行：客户编号“bj000001”已存在\n第7行：客户编号“kh-1”已存在\n"
              "第8行：客户编号“LSKH”为零散客户所用");
    EXPECT_EQ(column("SELECT dwbh, dwmc, dh, qkje, lbkey, dwlx, "
                     "ifnull(bz, 'null'), ifnull(pysz, 'null') FROM wldwb WHERE id > 3 ORDER BY id"),
              (QStringList{"KH-1|天津商场|022-1|12.5|key00020001|2|null|null",
                           "GY-9|供应商编号的客户||0|key00020001|2|null|null"}));
    // The list shows the node selected in its tree, the root: every customer.
    EXPECT_EQ(cells(l->VSFlexGrid1, "dwbh"), (QStringList{"lskh", "BJ000001", "KH-1", "GY-9"}));
}

// The category picked for the rows, moved by another workstation before the import: nothing is filed under its old
// key; picked again where it stands, the rows go in.
TEST_F(PartnerImportTest, ACategoryMovedSincePickedImportsNothing)
{
    const QString file = sheet({{"KH-1", "天津商场"}});
    import(PartnerKind::customers(), [&](PartnerImport* d) {
        prepare(d, file, "key00020001", {{d->txtdwbh, "A"}, {d->txtdwmc, "B"}});
    d->txtqsh->setText("1");
    ASSERT_EQ(Category::move(CategoryKind::customers(), "key00020001", "key", {}).newKey, "key0003");
    d->cmdqd->click();
    EXPECT_EQ(MsgBox::lastText(), "该客户类别已被网络上其他用户修改或删除，请重新选择！\n没有导入任何客户。");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(count("SELECT count(*) FROM wldwb WHERE dwbh = 'KH-1'"), 0);
    onPick("key0003");
    d->cmdlb->click();
    d->cmdqd->click();
});
EXPECT_EQ(MsgBox::lastText(), "导入完成！\n导入1行，拒绝0行。");
EXPECT_EQ(str("SELECT lbkey FROM wldwb WHERE dwbh = 'KH-1'"), "key0003");
}

TEST_F(PartnerImportTest, SuppliersFromTheStartRowAndAllOrNothing)
{
    const QString file = sheet({{"S-1", "甲厂"}, {"S-2", "乙厂"}, {"S-3", "丙厂"}});
    import(PartnerKind::suppliers(), [&](PartnerImport* d) {
        prepare(d, file, "key0002", {{d->txtdwbh, "A"}, {d->txtdwmc, "B"}});
    d->txtqsh->setText("2.5");  // half-way goes to the even row
    d->cmdqd->click();
});
EXPECT_EQ(MsgBox::lastText(), "导入完成！\n导入2行，拒绝0行。");
EXPECT_EQ(column("SELECT dwbh FROM wldwb WHERE dwlx = 1 AND lbkey = 'key0002' ORDER BY id"),
          (QStringList{"S-2", "S-3"}));

breakWrites("wldwb");
    import(PartnerKind::suppliers(), [&](PartnerImport* d) {
        prepare(d, sheet({{"S-4", "丁厂"}}), "key0002", {{d->txtdwbh, "A"}, {d->txtdwmc, "B"}});
    d->txtqsh->setText("1");
    d->cmdqd->click();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->cmdqd->isEnabled());
    });
    EXPECT_TRUE(MsgBox::lastText().startsWith("导入失败（第1行）：")) << MsgBox::lastText().toStdString();
    EXPECT_TRUE(MsgBox::lastText().endsWith("没有导入任何供应商。"));
    }

    TEST_F(PartnerImportTest, WithoutTheEditRightTheFormCannotImport)
    {
        TestSupport::setRight(Rights::SuppliersEdit, false);
        frmjbxx_gysgl_dr d;
        EXPECT_FALSE(d.cmdqd->isEnabled());
        TestSupport::setRight(Rights::SuppliersEdit, true);
        lc::dqndbz = 0;
        frmjbxx_khgl_dr k;
        EXPECT_FALSE(k.cmdqd->isEnabled());
    }
