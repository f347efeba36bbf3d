#pragma once
// The category panel of the goods, supplier and customer lists: the frame with the kind's tree (its root, its
// categories and the search node), the buttons that edit the categories and hide the panel, and the two bars
// beside it that hide and show it. Opening and closing a node is stored for everyone (nexpanded).
#include <QLabel>

struct CategoryKind;
class CategoryTree;
class QGroupBox;
class QPushButton;
class QTreeWidgetItem;

// A picture that acts as a button.
class PanelBar : public QLabel {
    Q_OBJECT
public:
    PanelBar(bool showArrow, QWidget* parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool m_showArrow;
};

class CategoryPanel : public QWidget {
    Q_OBJECT
public:
    CategoryPanel(const CategoryKind& kind, const QString& frameCaption, QWidget* parent = nullptr);

    QGroupBox* Frame1;
    CategoryTree* TreeView1;
    QPushButton* cmdxglb;
    QPushButton* cmdyclb;
    PanelBar* Image1;  // shown while the panel is hidden: shows it
    PanelBar* Image2;  // shown while the panel is visible: hides it

    // Rebuilds the tree: root, categories, the last category in view, the search node; the root selected.
    void Treefz();
    bool isSearchNode(const QString& key) const;
    bool panelShown() const;

    void Image1_Click();
    void Image2_Click();
    void cmdxglb_Click();

signals:
    // A node was clicked: the list shows the items filed under `key` and below it.
    void NodeClick(const QString& key);
    // The search node was double-clicked.
    void SearchRequested();
    // The panel was hidden or shown.
    void Toggled();

private:
    void TreeView1_DblClick(QTreeWidgetItem* node);
    const CategoryKind& m_kind;
};
