// Opening the goods editor: units, stock grid, label captions from the goods list's layout, and the item or
// the new item's category with a proposed code.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "basedata/categorydata.h"
#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "basedata/frmjbxx_spgl_editsp.h"
#include "common/combofill.h"
#include "common/formbits.h"
#include "common/grid.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"

namespace {
const char* kNewUnit = "添加新单位...";
const char* kTag = "Tag";
}  // namespace

void frmjbxx_spgl_editsp::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    load();
}

void frmjbxx_spgl_editsp::load()
{
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
    txtspmc->setFocus(Qt::OtherFocusReason);
}

QString frmjbxx_spgl_editsp::lbKey() const
{
    return txtlb->property(kTag).toString();
}

void frmjbxx_spgl_editsp::setLb(const QString& name, const QString& key)
{
    txtlb->setText(name);
    txtlb->setProperty(kTag, key);
}

void frmjbxx_spgl_editsp::fillUnits()
{
    Combo_Fill(cmbspdw, QStringLiteral("dwmc"), QStringLiteral("fz_dwb"));
    cmbspdw->addItem(QString::fromUtf8(kNewUnit));
}

void frmjbxx_spgl_editsp::Form_Load()
{
    // In a closed year's archive the editor only shows.
    if (lc::dqndbz == 0) cmdqd->setEnabled(false);
    fillUnits();
    cmbspdw->setCurrentIndex(-1);
    cmbspdw->setEditText(QString());

    FlexGrid* g = VSFlexGrid1;
    Grid_Init(g, 1, 4);
    const struct {
        const char* caption;
        int width;
        int align;
    } cols[] = {{"id", 0, FlexGrid::flexAlignCenterCenter},
                {"仓库编号", 2000, FlexGrid::flexAlignLeftCenter},
                {"仓库名称", 2000, FlexGrid::flexAlignRightCenter},
                {"库存数量", 2000, FlexGrid::flexAlignRightCenter}};
    for (int c = 0; c < 4; ++c) {
        g->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
        g->setColAlignment(c, cols[c].align);
        g->setColWidth(c, cols[c].width);
        g->setColHidden(c, cols[c].width == 0);
        g->setTextMatrix(0, c, QString::fromUtf8(cols[c].caption));
    }

    loadLabels();
    if (Editbz == QLatin1String("Add") || Editbz == QLatin1String("NewAdd")) {
        if (OpenerTree && OpenerTree->SelectedItem()) {
            setLb(OpenerTree->selectedText(), OpenerTree->selectedKey());
            spbh_Next();
        }
    } else if (Editbz == QLatin1String("Edit")) {
        loadItem();
    }
    SSTab1->setCurrentIndex(0);
}

// Fifteen labels take their captions from the goods list's column layout.
void frmjbxx_spgl_editsp::loadLabels()
{
    const QHash<QString, QLabel*> labels = {{"sslb", lbllb},   {"spmc", lblspmc}, {"spbh", lblspbh}, {"pysz", lblpysz},
                                            {"spdw", lbldw},   {"tm", lbltm},     {"sb", lblsb},     {"bz", lblbz},
                                            {"ggxh", lblggxh}, {"sxbj", lblsxbj}, {"xxbj", lblxxbj}, {"fjsx1", Label1},
                                            {"fjsx2", Label2}, {"fjsx3", Label3}, {"fjsx4", Label4}};
    FormBits::labelsFromLayout(QStringLiteral("frmjbxx_spgl"), labels);
}

void frmjbxx_spgl_editsp::loadItem()
{
    RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT spxxb_lb.nkey, spxxb_lb.ntext, spxxb.* FROM spxxb INNER JOIN "
                                             "spxxb_lb ON spxxb.lbkey = spxxb_lb.nkey WHERE spxxb.id = ?"),
                              {spid});
    // A read that failed is no deletion, and its empty boxes are no goods item to store.
    if (!rs) {
        cmdqd->setEnabled(false);
        return WindowReads::readFailed(parentWidget(), QStringLiteral("spxxb load"));
    }
    if (rs->eof()) {
        MsgBox::info(QStringLiteral("该商品已被网络上其他用户删除！"), this);
        return;
    }
    auto show = [&rs](QLineEdit* box, const char* column) {
        if (!rs->isNull(column)) box->setText(rs->str(column));
    };
    spver = rs->integer("ver");
    show(txtspbh, "spbh");
    show(txtspmc, "spmc");  // before the initials, so that the stored initials are the ones shown
    setLb(rs->str("ntext"), rs->str("lbkey"));
    show(txtpysz, "pysz");
    if (!rs->isNull("spdw")) cmbspdw->setEditText(rs->str("spdw"));
    show(txtggxh, "ggxh");
    show(txttm, "tm");
    show(txtsb, "sb");
    show(txtbz, "bz");
    if (!rs->isNull("dqsl")) txtzsl->setText(Fmt_Sl(rs->num("dqsl")));
    if (!rs->isNull("sxbj")) txtsxbj->setText(Fmt_Sl(rs->num("sxbj")));
    if (!rs->isNull("xxbj")) txtxxbj->setText(Fmt_Sl(rs->num("xxbj")));
    show(Text1, "fjsx1");
    show(Text2, "fjsx2");
    show(Text3, "fjsx3");
    show(Text4, "fjsx4");

    RecordsetPtr jg = ExecSQL(QStringLiteral("SELECT * FROM spxxb_jg WHERE spid = ?"), {spid});
    if (!jg) {
        cmdqd->setEnabled(false);
        WindowReads::readFailed(parentWidget(), QStringLiteral("spxxb_jg load"));
    } else if (!jg->eof()) {
        const std::pair<QLineEdit*, const char*> prices[] = {{txtysjj, "ysjj"}, {txtpfjj, "pfjj"}, {txthyjj, "hyjj"},
                                                             {txtzjjj, "zjjj"}, {txtyssj, "yssj"}, {txtpfsj, "pfsj"},
                                                             {txthysj, "hysj"}, {txtzjsj, "zjsj"}};
        for (const auto& [box, column] : prices)
            if (!jg->isNull(column)) box->setText(Fmt_Je(jg->num(column)));
    }
    // As loaded, so that a save writes only what the user changed.
    const QWidget* loaded[] = {txtlb, txtspmc, txtspbh, txtggxh, txtpysz, cmbspdw, txttm,
                               txtsb, txtbz,   txtsxbj, txtxxbj, Text1,   Text2,   Text3,
                               Text4, txtyssj, txtpfsj, txthysj, txtysjj, txtpfjj, txthyjj};
    for (const QWidget* box : loaded) m_shown.remember(box);
    zcx_kcslwgfz();
}

void frmjbxx_spgl_editsp::zcx_kcslwgfz()
{
    FlexGrid* g = VSFlexGrid1;
    g->setRows(1);
    RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT ckglb.ckbh, ckglb.ckmc, ckglb_mx.ckid, ckglb_mx.kcsl FROM ckglb "
                                             "INNER JOIN ckglb_mx ON ckglb.id = ckglb_mx.ckid WHERE spid = ? "
                                             "ORDER BY ckglb_mx.id"),
                              {spid});
    // No stock read is no stock held.
    if (!rs) return WindowReads::readFailed(WindowReads::sayingOn(this), QStringLiteral("goods stock"));
    std::vector<QStringList> rows;
    for (; !rs->eof(); rs->moveNext())
        rows.push_back({rs->str("ckid"), rs->str("ckbh"), rs->str("ckmc"),
                        rs->isNull("kcsl") ? QString() : Fmt_Sl(rs->num("kcsl"))});
    g->appendRows(rows);
    if (!rows.empty()) g->Select(1, 0);
}

void frmjbxx_spgl_editsp::spbh_Next()
{
    const QString code = Category::nextItemCode(CategoryKind::goods(), lbKey());
    if (!code.isNull())
        txtspbh->setText(code);
    else if (!ExecSQL_Ok())
        WindowReads::readFailed(WindowReads::sayingOn(this), QStringLiteral("spxxb code"));
}
