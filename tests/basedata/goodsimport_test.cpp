// The goods import through the goods list: its checks, the column letters, and sheets with good rows, blank
// rows, repeated codes and words where numbers belong; all or nothing.
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "basedata/categorydata.h"
#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "basedata/frmjbxx_spgl_dr.h"
#include "basedata/frmjbxx_spgl_editsp.h"
#include "basedata/frmxz_lb.h"
#include "goodsfixture.h"
#include "platform/filedialog.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/workbookwriter.h"

namespace {
class GoodsImportTest : public GoodsTest {
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        catalogue();
        goods("key00020001", "ex1", "已有电视");
        m_list = openList();
        clickNode(m_list, "key00010002");
    }
    QString sheet(const std::vector<QStringList>& rows)
    {
        const QString path = m_files.filePath("goods.xlsx");
        QString error;
        EXPECT_TRUE(WorkbookWriter::writeXlsx(path, rows, false, &error)) << error.toStdString();
        return path;
    }
    // Opens the import from the list and runs `script` on it.
    void import(std::function<void(frmjbxx_spgl_dr*)> script)
    {
        Modal::push([script](QDialog* d) { script(static_cast<frmjbxx_spgl_dr*>(d)); });
        m_list->cmddr->click();
    }
    // Chooses the file and the category 纸 and names the columns.
    static void prepare(frmjbxx_spgl_dr* d, const QString& file, const QList<std::pair<QLineEdit*, QString>>& columns)
    {
        FileDialog::setNextFileName(file);
        d->cmdxzwj->click();
        Modal::push([](QDialog* p) {
            auto* pick = static_cast<frmxz_lb*>(p);
            pick->TreeView1->select(pick->TreeView1->node("key00010002"));
            pick->cmdxz->click();
        });
        d->cmdlb->click();
        for (const auto& [box, letters] : columns) box->setText(letters);
    }
    QTemporaryDir m_files;
    frmjbxx_spgl* m_list = nullptr;
};
}  // namespace

TEST_F(GoodsImportTest, ColumnLettersNameAColumnOnlyAsARunOfTheAlphabet)
{
    frmjbxx_spgl_dr d;
    const struct {
        const char* text;
        int column;
    } cases[] = {{"b", 2}, {"B", 2}, {"AB", 28}, {"ab", 28}, {"AA", 0}, {"A1", 0}, {" B", 0}, {"", 0}, {"BA", 0}};
    for (const auto& c : cases) {
        d.txtggxh->setText(c.text);
        EXPECT_EQ(frmjbxx_spgl_dr::namedColumn(d.txtggxh), c.column) << c.text;
    }
}

TEST_F(GoodsImportTest, ChecksComeBeforeAnythingIsRead)
{
    import([this](frmjbxx_spgl_dr* d) {
        EXPECT_EQ(d->windowTitle(), "商品数据导入");
    EXPECT_EQ(d->txtqsh->text(), "2");
    d->cmdqd->click();
    EXPECT_EQ(MsgBox::lastText(), "请正确选择导入的Excel文件！");
    FileDialog::setNextFileName(m_files.filePath("goods.XLS"));
    d->cmdxzwj->click();
    EXPECT_EQ(MsgBox::lastText(), "选择了非法文件，请重新选择！");
    EXPECT_EQ(d->txtwj->text(), "");
    FileDialog::setNextFileName(m_files.filePath("goods.xls"));
    d->cmdxzwj->click();
    d->cmdxzwj->click();  // cancelled: the file chosen before stays
    EXPECT_EQ(d->txtwj->text(), m_files.filePath("goods.xls"));
    for (const char* start : {"", "x", "0"}) {
        d->txtqsh->setText(start);
        d->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "请正确输入数据起始行！") << start;
    }
    d->txtqsh->setText("2");
    d->cmdqd->click();
    EXPECT_EQ(MsgBox::lastText(), "请选择商品类别！");
    EXPECT_TRUE(d->isVisible());
});
EXPECT_EQ(count("SELECT count(*) FROM spxxb"), 1);
}

TEST_F(GoodsImportTest, ImportsGoodRowsSkipsBlankOnesAndRefusesCodesTakenAlready)
{
    const QString file = sheet({{"编号", "名称", "单位", "售价", "进价", "上限"},
                                {"A001", "铅笔", "支", "1.5", "1", "100"},
                                {},
                                {"A002", "钢笔", " 支 ", "abc", " 2.5 ", ""},
                                {"a001", "又一支铅笔", "支", "1", "1", "1"},
                                {"EX1", "电视机", "台", "1", "1", "1"},
                                {"", "无编号", "个", "", "", ""},
                                {"", "", "", "", "", ""}});
    import([&](frmjbxx_spgl_dr* d) {
        prepare(d, file,
                {{d->txtspbh, "A"}, {d->txtspmc, "b"}, {d->txtspdw, "C"}, {d->txtyssj, "D"}, {d->txtysjj, "E"},
                 {d->txtsxbj, "F"}, {d->txtpysz, "Z"}});
    EXPECT_EQ(d->txtlb->text(), "纸");
    d->cmdqd->click();
    EXPECT_FALSE(d->isVisible());
});
EXPECT_EQ(MsgBox::lastText(),
          "导入完成！\n导入3行，拒绝2行。\n第5行：商品编号“a001”已存在\n第6行：商品编号“EX1”已存在");
EXPECT_EQ(column("SELECT lbkey, spbh, spmc, pysz, spdw, sxbj FROM spxxb "
                 "WHERE lbkey = 'key00010002' ORDER BY id"),
          (QStringList{"key00010002|A001|铅笔|QB|支|100", "key00010002|A002|钢笔|GB|支|0",
                       "key00010002|Z000001|无编号|WBH|个|0"}));
EXPECT_EQ(column("SELECT yssj, ysjj, pfsj FROM spxxb_jg j JOIN spxxb s ON s.id = j.spid "
                 "WHERE s.lbkey = 'key00010002' ORDER BY s.id"),
          (QStringList{"1.5|1|0", "0|2.5|0", "0|0|0"}));
EXPECT_EQ(cells(m_list->VSFlexGrid1, "spmc"), (QStringList{"铅笔", "钢笔", "无编号"}));
}

TEST_F(GoodsImportTest, ReadsExcel97Workbooks)
{
    import([](frmjbxx_spgl_dr* d) {
        prepare(d, QStringLiteral(JXC_TEST_DATA "/goods.xls"),
                {{d->txtspbh, "A"}, {d->txtspmc, "B"}, {d->txtspdw, "B"}, {d->txthysj, "C"}});
    d->cmdqd->click();
});
EXPECT_EQ(MsgBox::lastText(), "导入完成！\n导入4行，拒绝0行。");
EXPECT_EQ(column("SELECT spbh, spmc, hysj FROM spxxb JOIN spxxb_jg ON spxxb.id = spxxb_jg.spid "
                 "WHERE lbkey = 'key00010002' ORDER BY spxxb.id"),
          (QStringList{"001|铅笔|12", "002|钢笔|12.5", "0.3|6901234567890|-3", "36|001铅笔|0"}));
}

TEST_F(GoodsImportTest, AFailedImportStoresNothing)
{
    const QString file = sheet({{"编号", "名称", "单位"}, {"A001", "铅笔", "支"}, {"A002", "钢笔", "支"}});
    breakWrites("spxxb_jg");
    import([&](frmjbxx_spgl_dr* d) {
        prepare(d, file, {{d->txtspbh, "A"}, {d->txtspmc, "B"}, {d->txtspdw, "C"}});
    d->cmdqd->click();
    EXPECT_TRUE(MsgBox::lastText().startsWith("导入失败（第2行）：")) << MsgBox::lastText().toStdString();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->cmdqd->isEnabled());
    EXPECT_TRUE(d->cmdtc->isEnabled());
});
EXPECT_EQ(count("SELECT count(*) FROM spxxb"), 1);
}

// The category picked for the rows, moved by another workstation before the import: nothing is filed under its old
// key.
TEST_F(GoodsImportTest, ACategoryMovedSincePickedImportsNothing)
{
    const QString file = sheet({{"编号", "名称", "单位"}, {"A001", "铅笔", "支"}});
    const int before = count("SELECT count(*) FROM spxxb");
    import([&](frmjbxx_spgl_dr* d) {
        prepare(d, file, {{d->txtspbh, "A"}, {d->txtspmc, "B"}, {d->txtspdw, "C"}});
    ASSERT_EQ(Category::move(CategoryKind::goods(), "key00010002", "key", {}).newKey, "key0003");
    d->cmdqd->click();
    EXPECT_EQ(MsgBox::lastText(), "该商品类别已被网络上其他用户修改或删除，请重新选择！\n没有导入任何商品。");
    EXPECT_TRUE(d->isVisible());
});
EXPECT_EQ(count("SELECT count(*) FROM spxxb"), before);
}

// Codes proposed for rows without one take the category's prefix: where it cannot be read, nothing is imported and the
// failure is said, never codes without the prefix.
TEST_F(GoodsImportTest, AnImportWhoseCategoryPrefixCannotBeReadStoresNothing)
{
    const QString file = sheet({{"编号", "名称", "单位"}, {"", "铅笔", "支"}});
    const int before = count("SELECT count(*) FROM spxxb");
    import([&](frmjbxx_spgl_dr* d) {
        prepare(d, file, {{d->txtspbh, "A"}, {d->txtspmc, "B"}, {d->txtspdw, "C"}});
    DbTest::failReads("SELECT pysz FROM spxxb_lb", Connection::Failure::Busy);
    d->cmdqd->click();
    DbTest::clearReadFaults();
    EXPECT_EQ(MsgBox::lastText(), QStringLiteral("导入失败：") + DbFailure::kBusy);
    EXPECT_TRUE(d->isVisible());
});
EXPECT_EQ(count("SELECT count(*) FROM spxxb"), before);
}

// No imported item is one the goods editor then refuses to save: a row without a name or a unit is refused, a row
// without a code gets the next code of the category that no goods item bears, and a figure past the bound of
// numbers is not taken.
TEST_F(GoodsImportTest, RowsTheEditorWouldRefuseAreRefusedAndMissingCodesProposed)
{
    goods("key00010001", "Z000002", "别类的纸");
    const QString file = sheet({{"编号", "名称", "单位", "售价"},
                                {"", "白纸", "张", "99999999999999999999"},
                                {"", "", "张", "1"},
                                {"A9", "无单位", "", "1"},
                                {"", "彩纸", "张", "2"}});
    import([&](frmjbxx_spgl_dr* d) {
        prepare(d, file, {{d->txtspbh, "A"}, {d->txtspmc, "B"}, {d->txtspdw, "C"}, {d->txtyssj, "D"}});
    d->cmdqd->click();
});
EXPECT_EQ(MsgBox::lastText(), "导入完成！\n导入2行，拒绝2行。\n第3行：商品名称为空\n第4行：商品单位为空");
EXPECT_EQ(column("SELECT spbh, spmc, yssj FROM spxxb JOIN spxxb_jg ON spxxb.id = spxxb_jg.spid "
                 "WHERE lbkey = 'key00010002' ORDER BY spxxb.id"),
          (QStringList{"Z000001|白纸|0", "Z000003|彩纸|2"}));

m_list->VSFlexGrid1->Select(1, 1);
onEditor([](frmjbxx_spgl_editsp* e) { e->cmdqd->click(); });
m_list->cmdxgsp->click();
EXPECT_EQ(MsgBox::lastText(), "修改成功！");
}
