#include "basedata/frmxz_lb.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "basedata/categorydata.h"
#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "common/formbits.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "platform/msgbox.h"

frmxz_lb::frmxz_lb(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmxz_lb");
    setWindowTitle(QStringLiteral("类别选择"));
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    TreeView1 = new CategoryTree(Frame1);
    TreeView1->setObjectName("TreeView1");
    (new QVBoxLayout(Frame1))->addWidget(TreeView1);
    cmdxz = FormBits::button(this, "cmdxz", QStringLiteral("选择(&C)"));
    cmdtc = FormBits::button(this, "cmdtc", QStringLiteral("退出(&X)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdxz);
    buttons->addWidget(cmdtc);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);
    resize(300, 420);

    TreeView1->installEventFilter(this);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, &frmxz_lb::cmdxz_Click);
    connect(cmdxz, &QPushButton::clicked, this, &frmxz_lb::cmdxz_Click);
    connect(cmdtc, &QPushButton::clicked, this, &QDialog::reject);
}

void frmxz_lb::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Load();
}

void frmxz_lb::Form_Load()
{
    if (m_loaded) return;
    m_loaded = true;
    if (bz == QLatin1String("sp"))
        splb_Treefz();
    else if (bz == QLatin1String("gys"))
        gyslb_Treefz();
    else if (bz == QLatin1String("kh"))
        khlb_Treefz();
}

void frmxz_lb::splb_Treefz()
{
    TreeView1->fill(CategoryKind::goods(), QStringLiteral("商品类别"));
}
void frmxz_lb::gyslb_Treefz()
{
    TreeView1->fill(CategoryKind::suppliers(), QStringLiteral("供应商类别"));
}
void frmxz_lb::khlb_Treefz()
{
    TreeView1->fill(CategoryKind::customers(), QStringLiteral("客户类别"));
}

bool frmxz_lb::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == TreeView1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            cmdxz_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmxz_lb::cmdxz_Click()
{
    const CategoryKind* kind = CategoryKind::byBz(bz);
    if (!kind || !TreeView1->SelectedItem()) return;
    const QString key = TreeView1->selectedKey();
    if (Category::refused(Category::hasDescendants(*kind, key), QString::fromUtf8(kind->pickRefused), this)) return;
    lc::xz_lbkey = key;
    lc::xz_lbmc = TreeView1->selectedText();
    accept();
}

bool Category_Pick(const CategoryKind& kind, QWidget* parent)
{
    lc::xz_lbkey.clear();
    WindowReads::runModal<frmxz_lb>(parent, [&kind](frmxz_lb& dlg) {
        dlg.bz = QString::fromLatin1(kind.bz);
        dlg.setWindowTitle(QString::fromUtf8(kind.pickCaption));
        dlg.Form_Load();
        return true;
    });
    return !lc::xz_lbkey.isEmpty();
}
