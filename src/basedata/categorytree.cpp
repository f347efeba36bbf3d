#include "basedata/categorytree.h"

#include <QHeaderView>

#include "basedata/categoryart.h"
#include "basedata/categorydata.h"
#include "basedata/categorykind.h"
#include "core/db.h"

namespace {
constexpr int kKeyRole = Qt::UserRole;

QIcon nodeIcon(int image, int selectedImage)
{
    static QHash<int, QIcon> cache;
    const int id = image * 10 + selectedImage;
    auto it = cache.find(id);
    if (it != cache.end()) return *it;
    QIcon icon(CategoryArt::picture(image));
    icon.addPixmap(CategoryArt::picture(selectedImage), QIcon::Selected);
    return *cache.insert(id, icon);
}

bool yes(const QVariant& v)
{
    return !v.isNull() && v.toDouble() != 0;
}
}  // namespace

CategoryTree::CategoryTree(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setIconSize(QSize(20, 20));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { emit NodeClick(item); });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!m_filling) emit Expand(item);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!m_filling) emit Collapse(item);
    });
}

void CategoryTree::clearNodes()
{
    m_drop = nullptr;
    m_nodes.clear();
    clear();
}

QTreeWidgetItem* CategoryTree::addNode(const QString& parentKey, const QString& key, const QString& text, int image,
                                       int selectedImage)
{
    if (m_nodes.contains(key)) return nullptr;
    QTreeWidgetItem* parent = nullptr;
    if (!parentKey.isEmpty()) {
        parent = m_nodes.value(parentKey);
        if (!parent) return nullptr;
    }
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, kKeyRole, key);
    item->setIcon(0, nodeIcon(image, selectedImage));
    m_nodes.insert(key, item);
    return item;
}

QTreeWidgetItem* CategoryTree::node(const QString& key) const
{
    return m_nodes.value(key);
}

QString CategoryTree::key(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kKeyRole).toString() : QString();
}

void CategoryTree::removeNode(QTreeWidgetItem* item)
{
    if (!item) return;
    QList<QTreeWidgetItem*> stack{item};
    while (!stack.isEmpty()) {
        QTreeWidgetItem* n = stack.takeLast();
        m_nodes.remove(key(n));
        if (n == m_drop) m_drop = nullptr;
        for (int i = 0; i < n->childCount(); ++i) stack << n->child(i);
    }
    delete item;
}

void CategoryTree::rekey(QTreeWidgetItem* item, const QString& oldTop, const QString& newTop)
{
    QList<QTreeWidgetItem*> stack{item};
    while (!stack.isEmpty()) {
        QTreeWidgetItem* n = stack.takeLast();
        const QString old = key(n);
        if (old.startsWith(oldTop)) {
            const QString renamed = newTop + old.mid(oldTop.length());
            m_nodes.remove(old);
            m_nodes.insert(renamed, n);
            n->setData(0, kKeyRole, renamed);
        }
        for (int i = 0; i < n->childCount(); ++i) stack << n->child(i);
    }
}

void CategoryTree::select(QTreeWidgetItem* item)
{
    if (!item) return;
    setCurrentItem(item);
    item->setSelected(true);
}

void CategoryTree::ensureVisible(QTreeWidgetItem* item)
{
    if (!item) return;
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
    scrollToItem(item);
}

void CategoryTree::setDropHighlight(QTreeWidgetItem* item)
{
    if (m_drop == item) return;
    if (m_drop) m_drop->setData(0, Qt::BackgroundRole, QVariant());
    m_drop = item;
    if (m_drop) {
        m_drop->setData(0, Qt::BackgroundRole, palette().color(QPalette::Highlight).lighter(150));
    }
}

void CategoryTree::fill(const CategoryKind& kind, const QString& rootText)
{
    m_filling = true;
    setUpdatesEnabled(false);
    clearNodes();
    QTreeWidgetItem* root = addNode(QString(), QString::fromLatin1(Category::kRootKey), rootText, 5, 6);
    QTreeWidgetItem* last = root;
    // Open states are applied once every node is there: a node without children yet cannot be opened.
    QList<QPair<QTreeWidgetItem*, bool>> states;
    if (RecordsetPtr rs = Category::rows(kind)) {
        for (; !rs->eof(); rs->moveNext()) {
            const QString key = rs->str("nkey");
            if (key.length() < 4) continue;
            QTreeWidgetItem* n = addNode(Category::parentKey(key), key, rs->str("ntext"), 2, 1);
            if (!n) continue;
            states.append({n, yes(rs->value("nexpanded"))});
            last = n;
        }
    }
    for (const auto& [n, open] : states) n->setExpanded(open);
    ensureVisible(last);
    select(root);
    setUpdatesEnabled(true);
    m_filling = false;
}
