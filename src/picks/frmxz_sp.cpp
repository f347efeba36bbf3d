#include "picks/frmxz_sp.h"

#include <QPushButton>

#include "basedata/categorydata.h"
#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "basedata/frmjbxx_spgl_editsp.h"
#include "common/waitnotice.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "core/db.h"
#include "picks/pickkinds.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

frmxz_sp::frmxz_sp(QWidget* parent) : PickDialog(PickKinds::goods(), "frmxz_sp", QStringLiteral("商品选择"), parent)
{
    cmdxzsp = m_panel->cmdadd;
    framewait = m_panel->framewait;
    lblwait = framewait->lblwait;
    timerwait = framewait->timerwait;
    // 显示全部 lists every item and selects the root without filtering by it.
    connect(cmdxs, &QPushButton::clicked, this, [this] { TreeView1->select(TreeView1->node(Category::kRootKey)); });
    Form_Load();
}

void frmxz_sp::Form_Load()
{
    m_panel->load();
    lc::xz_spid = QStringLiteral("0");
    lc::xz_spmc.clear();
    // An item without prices, unit or model (ggxh) must not carry the previous pick's.
    lc::xz_sj = 0;
    lc::xz_jj = 0;
    lc::xz_spdw.clear();
    lc::xz_ggxh.clear();
}

void frmxz_sp::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_activated) return;
    m_activated = true;
    m_panel->fillAll();
}

void frmxz_sp::zcx_spxxbsql_wgfz(const QString& sql, const QVariantList& params)
{
    m_panel->fill(sql, params);
}

void frmxz_sp::splb_Treefz()
{
    TreeView1->fill(CategoryKind::goods(), QStringLiteral("商品类别"));
}

void frmxz_sp::cmdxz_Click()
{
    if (!m_panel->hasRows()) return;
    const std::pair<const char*, QString*> outputs[] = {{"spmc", &lc::xz_spmc}, {"spbh", &lc::xz_spbh},
                                                        {"id", &lc::xz_spid},   {"spdw", &lc::xz_spdw},
                                                        {"ggxh", &lc::xz_ggxh}, {"sslb", &lc::xz_lbmc}};
    for (const auto& [key, var] : outputs) m_panel->cell(QString::fromLatin1(key), var);
    RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT spxxb_jg.* FROM spxxb INNER JOIN spxxb_jg ON spxxb.id = "
                                             "spxxb_jg.spid WHERE spxxb_jg.spid = ?"),
                              {lc::xz_spid.toLongLong()});
    // Prices that could not be read are no prices: nothing is chosen, and the clerk told why.
    if (!rs) return MsgBox::info(ExecSQL_Report(QStringLiteral("goods pick")), this);
    if (!rs->eof()) {
        if (!rs->isNull("yssj")) lc::xz_sj = rs->num("yssj");
        if (!rs->isNull("ysjj")) lc::xz_jj = rs->num("ysjj");
    }
    accept();
}

void frmxz_sp::cmdxzsp_Click()
{
    QString key;
    if (!leafForNew(QStringLiteral("无法直接在顶级类别下添加商品！"), &key)) return;
    WindowReads reads;
    frmjbxx_spgl_editsp editor(this);
    editor.Editbz = QStringLiteral("NewAdd");
    editor.OpenerTree = TreeView1;
    editor.setWindowTitle(QStringLiteral("商品_新增"));
    editor.load();
    reads.run(&editor);
    m_panel->fillCategory(key);
}
