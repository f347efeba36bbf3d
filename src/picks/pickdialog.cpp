#include "picks/pickdialog.h"

#include <QVBoxLayout>

#include "basedata/categorydata.h"
#include "basedata/categorytree.h"
#include "platform/msgbox.h"

PickDialog::PickDialog(PickKind kind, const char* name, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    m_panel = new PickPanel(std::move(kind), this);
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
    cmdtc = m_panel->cmdtc;
    (new QVBoxLayout(this))->addWidget(m_panel);
    resize(900, 520);

    connect(m_panel, &PickPanel::pickRequested, this, [this] { cmdxz_Click(); });
    connect(m_panel, &PickPanel::addRequested, this, [this] { newRecord(); });
    connect(m_panel, &PickPanel::closeRequested, this, &QDialog::reject);
}

bool PickDialog::leafForNew(const QString& rootRefusal, QString* key)
{
    *key = TreeView1->selectedKey();
    if (!TreeView1->SelectedItem() || *key == QLatin1String(Category::kRootKey)) {
        MsgBox::info(rootRefusal, this);
        return false;
    }
    return !Category::refused(Category::hasDescendants(*m_panel->kind().category, *key),
                              QStringLiteral("此类别下已有类别，无法添加！"), this);
}
