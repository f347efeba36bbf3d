#pragma once
// The category tree editor ("类别编辑") of goods, supplier or customer categories (frmjbxx_spgllb,
// frmjbxx_gysgllb, frmjbxx_khgllb): adds, renames and deletes categories through the category dialog and moves
// a category with its subtree by dragging it onto its new parent.
#include <QDialog>

struct CategoryKind;
class CategoryTree;
class QLabel;
class QPushButton;
class QTreeWidgetItem;

class CategoryEditor : public QDialog {
    Q_OBJECT
public:
    explicit CategoryEditor(const CategoryKind& kind, QWidget* parent = nullptr);
    ~CategoryEditor() override;

    CategoryTree* TreeView1;
    QLabel* IconImage1;  // the drag cursor
    QPushButton* cmdxzlb;
    QPushButton* cmdxglb;
    QPushButton* cmdsclb;
    QPushButton* cmdsx;
    QPushButton* cmdtc;

    // The fill method: the tree of the kind from the database, root selected.
    void Treefz();
    void splb_Treefz() { Treefz(); }
    void dwlb_Treefz() { Treefz(); }

    // The tree's mouse events as the drag and drop reads them (viewport coordinates).
    void TreeView1_MouseDown(Qt::MouseButtons button, const QPoint& pos);
    void TreeView1_MouseMove(Qt::MouseButtons button, const QPoint& pos);
    void TreeView1_DragOver(const QPoint& pos);
    void TreeView1_DragDrop(const QPoint& pos);
    QTreeWidgetItem* draggedNode() const { return m_dragged; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void cmdxzlb_Click();
    void cmdxglb_Click();
    void cmdsclb_Click();
    void endDrag();
    void clearDrag();
    bool mayEdit() const;
    bool draggable(const QTreeWidgetItem* node) const;

    const CategoryKind& m_kind;
    QTreeWidgetItem* m_dragged = nullptr;
    QTreeWidgetItem* m_lastHover = nullptr;
    bool m_hovered = false;  // m_lastHover holds a value from a drag-over event
    bool m_dragging = false;
};

// Shows the tree editor of a kind modally.
void Category_Edit(const CategoryKind& kind, QWidget* parent);
