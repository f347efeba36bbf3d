#include "picks/frmxz_gys.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "basedata/categorydata.h"
#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "core/context.h"
#include "picks/partnerpick.h"
#include "picks/pickkinds.h"
#include "picks/picks.h"
#include "platform/msgbox.h"

frmxz_gys::frmxz_gys(int dwlx, QWidget* parent) : QDialog(parent), m_dwlx(dwlx)
{
    const bool suppliers = dwlx == 1;
    setObjectName(suppliers ? "frmxz_gys" : "frmxz_kh");
    setWindowTitle(suppliers ? QStringLiteral("选择供应商") : QStringLiteral("选择客户"));
    m_panel = new PickPanel(PickKinds::partners(dwlx, false), this);
    Frame1 = m_panel->Frame1;
    TreeView1 = m_panel->TreeView1;
    Frame2 = m_panel->Frame2;
    VSFlexGrid1 = m_panel->VSFlexGrid1;
    Label1 = m_panel->Label1;
    cmbcxtj = m_panel->cmbcxtj;
    txtgjz = m_panel->txtgjz;
    cmdcx = m_panel->cmdcx;
    cmdxs = m_panel->cmdxs;
    cmdxz = m_panel->cmdxz;
    cmdxzdw = m_panel->cmdadd;
    cmdtc = m_panel->cmdtc;
    (new QVBoxLayout(this))->addWidget(m_panel);
    resize(900, 520);

    connect(m_panel, &PickPanel::pickRequested, this, &frmxz_gys::cmdxz_Click);
    connect(m_panel, &PickPanel::addRequested, this, &frmxz_gys::cmdxzdw_Click);
    connect(m_panel, &PickPanel::closeRequested, this, &QDialog::reject);
    Form_Load();
}

void frmxz_gys::Form_Load()
{
    m_panel->load();
    PartnerPick::reset(true);
    m_panel->fillAll();
}

void frmxz_gys::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    txtgjz->setFocus();
}

bool frmxz_gys::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) txtgjz->setFocus();
    return QDialog::event(e);
}

void frmxz_gys::zcx_wgfz(const QString& sql, const QVariantList& params)
{
    m_panel->fill(sql, params);
}

void frmxz_gys::wldwlb_Treefz()
{
    const CategoryKind& kind = m_dwlx == 1 ? CategoryKind::suppliers() : CategoryKind::customers();
    TreeView1->fill(kind, QString::fromUtf8(kind.rootText));
}

void frmxz_gys::cmdxz_Click()
{
    if (PartnerPick::take(m_panel, true)) accept();
}

void frmxz_gys::cmdxzdw_Click()
{
    const bool suppliers = m_dwlx == 1;
    const QString key = TreeView1->selectedKey();
    if (!TreeView1->SelectedItem() || key == QLatin1String(Category::kRootKey)) {
        MsgBox::info(suppliers ? QStringLiteral("无法直接在顶级类别下添加供应商！")
                               : QStringLiteral("无法直接在顶级类别下添加客户！"),
                     this);
        return;
    }
    const CategoryKind& kind = suppliers ? CategoryKind::suppliers() : CategoryKind::customers();
    if (Category::hasDescendants(kind, key) != Category::Probe::No) {
        MsgBox::info(QStringLiteral("此类别下已有类别，无法添加！"), this);
        return;
    }
    if (!Picks::newPartnerEditor) return;
    Picks::newPartnerEditor(this, m_dwlx, TreeView1);
    m_panel->fillCategory(key);
    txtgjz->setFocus();
}
