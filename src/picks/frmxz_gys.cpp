#include "picks/frmxz_gys.h"

#include <QEvent>
#include <QLineEdit>

#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "basedata/partnereditor.h"
#include "basedata/partnerkind.h"
#include "common/windowreads.h"
#include "picks/partnerpick.h"
#include "picks/pickkinds.h"
#include "platform/modal.h"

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
    PartnerPick::reset();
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
    const bool suppliers = m_dwlx == 1;
    QString key;
    if (!leafForNew(suppliers ? QStringLiteral("无法直接在顶级类别下添加供应商！")
                              : QStringLiteral("无法直接在顶级类别下添加客户！"),
                    &key))
        return;
    // The editor files the partners it creates under the category selected here, and may create several.
    WindowReads reads;
    std::unique_ptr<PartnerEditor> editor =
        PartnerEditor::make(suppliers ? PartnerKind::suppliers() : PartnerKind::customers(), this);
    editor->Editbz = QStringLiteral("NewAdd");
    editor->OpenerTree = TreeView1;
    editor->setWindowTitle(suppliers ? QStringLiteral("供应商_新增") : QStringLiteral("客户_新增"));
    editor->load();
    reads.run(editor.get());
    m_panel->fillCategory(key);
    txtgjz->setFocus();
}
