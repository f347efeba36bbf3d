#include "picks/frmxz_gys.h"

#include <QEvent>
#include <QLineEdit>

#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "picks/partnerpick.h"
#include "picks/pickkinds.h"
#include "picks/picks.h"

frmxz_gys::frmxz_gys(int dwlx, QWidget* parent)
    : PickDialog(PickKinds::partners(dwlx, false), dwlx == 1 ? "frmxz_gys" : "frmxz_kh",
                 dwlx == 1 ? QStringLiteral("选择供应商") : QStringLiteral("选择客户"), parent),
      m_dwlx(dwlx)
{
    cmdxzdw = m_panel->cmdadd;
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
    const CategoryKind& kind = *m_panel->kind().category;
    TreeView1->fill(kind, QString::fromUtf8(kind.rootText));
}

void frmxz_gys::cmdxz_Click()
{
    if (PartnerPick::take(m_panel, true)) accept();
}

void frmxz_gys::cmdxzdw_Click()
{
    QString key;
    if (!leafForNew(m_dwlx == 1 ? QStringLiteral("无法直接在顶级类别下添加供应商！")
                                : QStringLiteral("无法直接在顶级类别下添加客户！"),
                    &key) ||
        !Picks::newPartnerEditor)
        return;
    Picks::newPartnerEditor(this, m_dwlx, TreeView1);
    m_panel->fillCategory(key);
    txtgjz->setFocus();
}
