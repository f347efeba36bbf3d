#include "basedata/categoryeditor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "basedata/categoryart.h"
#include "basedata/categorydata.h"
#include "basedata/categorydialog.h"
#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "core/db.h"
#include "common/formbits.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

using Category::DropOutcome;

namespace {
QString u(const char* s)
{
    return QString::fromUtf8(s);
}
const char* kTooDeep = "类别层已超出系统限制！";
const char* kIntoOwn = "父类别不允许拖动到子类别中去！";
}  // namespace

CategoryEditor::CategoryEditor(const CategoryKind& kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(kind.editorForm);
    setWindowTitle(QStringLiteral("类别编辑"));
    TreeView1 = new CategoryTree(this);
    TreeView1->setObjectName("TreeView1");
    IconImage1 = new QLabel(this);
    IconImage1->setObjectName("IconImage1");
    IconImage1->setPixmap(CategoryArt::dragCursor());
    IconImage1->hide();
    auto button = [this](const char* name, const char* caption) { return FormBits::button(this, name, u(caption)); };
    cmdxzlb = button("cmdxzlb", "新增类别(&A)");
    cmdxglb = button("cmdxglb", "修改类别(&E)");
    cmdsclb = button("cmdsclb", "删除类别(&D)");
    cmdsx = button("cmdsx", "刷新(&R)");
    cmdtc = button("cmdtc", "退出(&X)");

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdxzlb, cmdxglb, cmdsclb, cmdsx}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdtc);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(TreeView1, 1);
    layout->addLayout(buttons);
    resize(460, 480);

    TreeView1->viewport()->installEventFilter(this);
    connect(cmdxzlb, &QPushButton::clicked, this, &CategoryEditor::cmdxzlb_Click);
    connect(cmdxglb, &QPushButton::clicked, this, &CategoryEditor::cmdxglb_Click);
    connect(cmdsclb, &QPushButton::clicked, this, &CategoryEditor::cmdsclb_Click);
    connect(cmdsx, &QPushButton::clicked, this, &CategoryEditor::Treefz);
    connect(cmdtc, &QPushButton::clicked, this, &QDialog::reject);

    Treefz();
    // Without the family's edit right the tree can only be browsed; a closed year's archive takes no writes.
    if (!mayEdit())
        for (QPushButton* b : {cmdxzlb, cmdxglb, cmdsclb}) b->setEnabled(false);
}

CategoryEditor::~CategoryEditor()
{
    if (m_dragging) QApplication::restoreOverrideCursor();
}

bool CategoryEditor::mayEdit() const
{
    return lc::hasRight(m_kind.editRight) && lc::dqndbz != 0;
}

void CategoryEditor::Treefz()
{
    clearDrag();
    m_lastHover = nullptr;
    m_hovered = false;
    TreeView1->fill(m_kind, u(m_kind.editorRoot));
}

void CategoryEditor::cmdxzlb_Click()
{
    const QString key = TreeView1->selectedKey();
    if (key.isEmpty()) return;
    if (Category::refused(Category::hasItems(m_kind, key), u(m_kind.addRefused), this)) return;
    WindowReads reads;
    CategoryDialog dlg(m_kind, TreeView1, this);
    dlg.Editbz = QStringLiteral("Add");
    dlg.setWindowTitle(u(m_kind.addCaption));
    dlg.load();
    reads.run(&dlg);
    Treefz();
    if (QTreeWidgetItem* again = TreeView1->node(key)) TreeView1->select(again);
}

void CategoryEditor::cmdxglb_Click()
{
    if (!TreeView1->SelectedItem()) return;
    if (TreeView1->selectedKey() == QLatin1String(Category::kRootKey)) {
        MsgBox::info(QStringLiteral("无法修改顶级类别！"), this);
        return;
    }
    if (Category::refused(Category::holdsWalkIn(m_kind, TreeView1->selectedKey()),
                          QStringLiteral("此为系统定义类别，无法修改！"), this))
        return;
    WindowReads reads;
    CategoryDialog dlg(m_kind, TreeView1, this);
    dlg.Editbz = QStringLiteral("Edit");
    dlg.setWindowTitle(u(m_kind.editCaption));
    dlg.load();
    reads.run(&dlg);
}

void CategoryEditor::cmdsclb_Click()
{
    QTreeWidgetItem* node = TreeView1->SelectedItem();
    if (!node) return;
    const QString key = CategoryTree::key(node);
    if (key == QLatin1String(Category::kRootKey)) {
        MsgBox::info(QStringLiteral("不允许删除顶级类别！"), this);
        return;
    }
    if (Category::refused(Category::holdsWalkIn(m_kind, key), QStringLiteral("此为系统定义类别，无法删除！"), this) ||
        Category::refused(Category::hasDescendants(m_kind, key), QStringLiteral("该类别下有子类别，无法删除！"),
                          this) ||
        Category::refused(Category::hasItems(m_kind, key), u(m_kind.deleteRefused), this))
        return;
    if (MsgBox::show(u(m_kind.deleteConfirm), MsgBox::YesNo, MsgBox::Information, QString(), this) != MsgBox::Yes)
        return;
    QString error;
    if (!Category::remove(m_kind, key, &error)) {
        MsgBox::info(QStringLiteral("删除类别失败：") + error, this);
        return;
    }
    QTreeWidgetItem* parent = node->parent();
    TreeView1->removeNode(node);
    TreeView1->select(parent ? parent : TreeView1->node(QString::fromLatin1(Category::kRootKey)));
}

// ---- moving a category by drag and drop ----

bool CategoryEditor::draggable(const QTreeWidgetItem* node) const
{
    return node && node->text(0) != u(m_kind.editorRoot) && node->text(0) != u(m_kind.dragSearch);
}

void CategoryEditor::clearDrag()
{
    m_dragged = nullptr;
    TreeView1->setDropHighlight(nullptr);
}

void CategoryEditor::endDrag()
{
    if (!m_dragging) return;
    m_dragging = false;
    QApplication::restoreOverrideCursor();
}

void CategoryEditor::TreeView1_MouseDown(Qt::MouseButtons, const QPoint& pos)
{
    m_dragged = TreeView1->itemAt(pos);
}

void CategoryEditor::TreeView1_MouseMove(Qt::MouseButtons button, const QPoint& pos)
{
    if (m_dragging) {
        TreeView1_DragOver(pos);
        return;
    }
    if (button != Qt::LeftButton || !m_dragged || !mayEdit()) return;
    TreeView1->select(m_dragged);
    m_dragging = true;
    QApplication::setOverrideCursor(QCursor(IconImage1->pixmap(), 0, 0));
    TreeView1_DragOver(pos);
}

void CategoryEditor::TreeView1_DragOver(const QPoint& pos)
{
    if (!m_dragged) {
        TreeView1->setDropHighlight(nullptr);
        return;
    }
    if (!draggable(m_dragged)) {  // the root and the search node never move
        clearDrag();
        return;
    }
    QTreeWidgetItem* over = TreeView1->itemAt(pos);
    if (m_hovered && over == m_lastHover) return;
    m_lastHover = over;
    m_hovered = true;
    if (!over)
        TreeView1->setDropHighlight(m_dragged);
    else
        TreeView1->setDropHighlight(over->text(0) != m_dragged->text(0) ? over : nullptr);
}

void CategoryEditor::TreeView1_DragDrop(const QPoint&)
{
    QTreeWidgetItem* target = TreeView1->DropHighlight();
    if (!m_dragged || !target) return;
    const QString from = CategoryTree::key(m_dragged);
    const QString to = CategoryTree::key(target);
    const DropOutcome check = Category::checkDrop(m_kind, from, to);
    if (check != DropOutcome::Ok) {
        clearDrag();
        MsgBox::info(check == DropOutcome::TooDeep  ? u(kTooDeep)
                     : check == DropOutcome::Failed ? ExecSQL_Report(QStringLiteral("category move check"))
                                                    : u(m_kind.dragRefused),
                     this);
        return;
    }
    if (target->text(0) == m_dragged->text(0)) return;
    if (Category::inSubtree(to, from)) {
        TreeView1->setDropHighlight(m_dragged);
        MsgBox::info(u(kIntoOwn), this);
        return;
    }
    if (target->text(0) == u(m_kind.dragSearch)) {
        TreeView1->setDropHighlight(nullptr);
        return;
    }

    // The database first; the tree follows what was stored.
    const Category::MoveResult r = Category::move(m_kind, from, to, TreeView1->keys());
    QTreeWidgetItem* moved = m_dragged;
    clearDrag();
    if (r.outcome != DropOutcome::Ok) {
        Treefz();
        switch (r.outcome) {
            case DropOutcome::TooDeep:
                MsgBox::info(u(kTooDeep), this);
                break;
            case DropOutcome::TargetHasItems:
                MsgBox::info(u(m_kind.dragRefused), this);
                break;
            case DropOutcome::IntoOwnSubtree:
                MsgBox::info(u(kIntoOwn), this);
                break;
            case DropOutcome::Full:
                MsgBox::info(Category::fullMessage(), this);
                break;
            case DropOutcome::Gone:
                MsgBox::info(QStringLiteral("类别已被网络上其他用户修改或删除，拖动失败！"), this);
                break;
            default:
                MsgBox::info(QStringLiteral("移动类别失败：") + r.error, this);
                break;
        }
        return;
    }
    if (QTreeWidgetItem* old = moved->parent()) old->removeChild(moved);
    target->addChild(moved);
    TreeView1->rekey(moved, from, r.newKey);
    TreeView1->ensureVisible(moved);
    TreeView1->select(moved);
}

bool CategoryEditor::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != TreeView1->viewport()) return QDialog::eventFilter(watched, e);
    switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            TreeView1_MouseDown(m->buttons(), m->position().toPoint());
            break;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            TreeView1_MouseMove(m->buttons(), m->position().toPoint());
            if (m_dragging) return true;  // the view must not move its selection along
            break;
        }
        case QEvent::MouseButtonRelease: {
            if (!m_dragging) break;
            auto* m = static_cast<QMouseEvent*>(e);
            endDrag();
            if (TreeView1->viewport()->rect().contains(m->position().toPoint()))
                TreeView1_DragDrop(m->position().toPoint());
            return true;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, e);
}

void Category_Edit(const CategoryKind& kind, QWidget* parent)
{
    CategoryEditor editor(kind, parent);
    Modal::run(&editor);
}
