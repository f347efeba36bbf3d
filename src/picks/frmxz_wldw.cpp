#include "picks/frmxz_wldw.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "picks/partnerpick.h"
#include "picks/pickkinds.h"

frmxz_wldw::frmxz_wldw(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmxz_wldw");
    setWindowTitle(QStringLiteral("选择往来单位"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    m_gys = new PickPanel(PickKinds::partners(1, true), SSTab1);
    m_kh = new PickPanel(PickKinds::partners(2, true), SSTab1);
    SSTab1->addTab(m_gys, QStringLiteral(" 供 应 商 "));
    SSTab1->addTab(m_kh, QStringLiteral(" 客   户 "));
    (new QVBoxLayout(this))->addWidget(SSTab1);
    resize(920, 560);

    Frame1 = m_gys->Frame1;
    Frame2 = m_gys->Frame2;
    TreeView1 = m_gys->TreeView1;
    VSFlexGrid1 = m_gys->VSFlexGrid1;
    cmbcxtjgys = m_gys->cmbcxtj;
    txtgjzgys = m_gys->txtgjz;
    cmdcxgys = m_gys->cmdcx;
    cmdxsgys = m_gys->cmdxs;
    cmdxzgys = m_gys->cmdxz;
    cmdtc = m_gys->cmdtc;
    Frame4 = m_kh->Frame1;
    Frame3 = m_kh->Frame2;
    TreeView2 = m_kh->TreeView1;
    VSFlexGrid2 = m_kh->VSFlexGrid1;
    cmbcxtjkh = m_kh->cmbcxtj;
    txtgjzkh = m_kh->txtgjz;
    cmdcxkh = m_kh->cmdcx;
    cmdxskh = m_kh->cmdxs;
    cmdxzkh = m_kh->cmdxz;
    cmdtc2 = m_kh->cmdtc;

    for (PickPanel* p : {m_gys, m_kh}) {
        connect(p, &PickPanel::pickRequested, this, [this, p] { pick(p); });
        connect(p, &PickPanel::closeRequested, this, &QDialog::reject);
    }
    Form_Load();
}

void frmxz_wldw::Form_Load()
{
    SSTab1->setCurrentIndex(0);
    PartnerPick::reset();
    for (PickPanel* p : {m_gys, m_kh}) {
        p->load();
        p->fillAll();
    }
}

void frmxz_wldw::pick(const PickPanel* panel)
{
    if (PartnerPick::take(panel, false)) accept();
}

void frmxz_wldw::zcx_wgfz_gys(const QString& sql, const QVariantList& params)
{
    m_gys->fill(sql, params);
}

void frmxz_wldw::zcx_wgfz_kh(const QString& sql, const QVariantList& params)
{
    m_kh->fill(sql, params);
}

void frmxz_wldw::wldwlb_Treefz_gys()
{
    TreeView1->fill(CategoryKind::suppliers(), QStringLiteral("供应商类别"));
}

void frmxz_wldw::wldwlb_Treefz_kh()
{
    TreeView2->fill(CategoryKind::customers(), QStringLiteral("客户类别"));
}
