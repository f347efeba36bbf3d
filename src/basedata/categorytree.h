#pragma once
// The tree control of every category tree (lists, tree editors, pick dialogs): nodes found by key, pictures
// by number from the category picture list (the second one while selected), a drop highlight, and the one
// fill that builds a tree of a kind from its table.
#include <QHash>
#include <QSet>
#include <QTreeWidget>

struct CategoryKind;

class CategoryTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CategoryTree(QWidget* parent = nullptr);

    // Empties the tree, adds the root (key "key", pictures 5 and 6), then one node per category row of the kind in
    // key order under the node of its parent key (a row whose parent is missing, whose key is taken or shorter
    // than four characters is left out), each open or closed as its nexpanded says. The last node added is
    // brought into view and the root selected. A failing query leaves the root alone.
    void fill(const CategoryKind& kind, const QString& rootText);

    void clearNodes();
    // Adds a node as the last child of `parentKey` (top level when it is empty); null when the parent is
    // missing or the key is already a node's.
    QTreeWidgetItem* addNode(const QString& parentKey, const QString& key, const QString& text, int image,
                             int selectedImage);
    QTreeWidgetItem* node(const QString& key) const;
    void removeNode(QTreeWidgetItem* item);  // with its descendants
    // Gives every node of the subtree of `item` the key newTop + the rest of its old key after oldTop.
    void rekey(QTreeWidgetItem* item, const QString& oldTop, const QString& newTop);
    static QString key(const QTreeWidgetItem* item);
    QSet<QString> keys() const { return QSet<QString>(m_nodes.keyBegin(), m_nodes.keyEnd()); }

    QTreeWidgetItem* SelectedItem() const { return currentItem(); }
    QString selectedKey() const { return key(currentItem()); }
    QString selectedText() const { return currentItem() ? currentItem()->text(0) : QString(); }
    void select(QTreeWidgetItem* item);
    // Opens the ancestors of `item` and scrolls it into view.
    void ensureVisible(QTreeWidgetItem* item);

    QTreeWidgetItem* DropHighlight() const { return m_drop; }
    void setDropHighlight(QTreeWidgetItem* item);

    // True while fill() runs: opening and closing nodes then is the program's, not the user's.
    bool filling() const { return m_filling; }

signals:
    void NodeClick(QTreeWidgetItem* node);
    void Expand(QTreeWidgetItem* node);
    void Collapse(QTreeWidgetItem* node);

private:
    QHash<QString, QTreeWidgetItem*> m_nodes;
    QTreeWidgetItem* m_drop = nullptr;
    bool m_filling = false;
};
