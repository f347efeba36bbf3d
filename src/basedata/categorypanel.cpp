#include "basedata/categorypanel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "basedata/categoryart.h"
#include "basedata/categorydata.h"
#include "basedata/categoryeditor.h"
#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "common/formbits.h"

PanelBar::PanelBar(bool showArrow, QWidget* parent) : QLabel(parent), m_showArrow(showArrow)
{
    setFixedWidth(7);
    setCursor(Qt::PointingHandCursor);
    setToolTip(showArrow ? QStringLiteral("显示类别") : QStringLiteral("隐藏类别"));
}

void PanelBar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) emit clicked();
}

void PanelBar::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    setPixmap(CategoryArt::panelBar(m_showArrow, height()));
}

CategoryPanel::CategoryPanel(const CategoryKind& kind, const QString& frameCaption, QWidget* parent)
    : QWidget(parent), m_kind(kind)
{
    Frame1 = new QGroupBox(frameCaption, this);
    Frame1->setObjectName("Frame1");
    Frame1->setFixedWidth(191);  // 2865 twips
    TreeView1 = new CategoryTree(Frame1);
    TreeView1->setObjectName("TreeView1");
    cmdxglb = FormBits::button(Frame1, "cmdxglb", QStringLiteral("编辑类别(&D)"));
    cmdyclb = FormBits::button(Frame1, "cmdyclb", QStringLiteral("隐藏类别(&H)"));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    buttons->addWidget(cmdxglb);
    buttons->addWidget(cmdyclb);
    auto* frame = new QVBoxLayout(Frame1);
    frame->setContentsMargins(6, 6, 6, 6);
    frame->addWidget(TreeView1, 1);
    frame->addLayout(buttons);

    Image1 = new PanelBar(true, this);
    Image1->setObjectName("Image1");
    Image2 = new PanelBar(false, this);
    Image2->setObjectName("Image2");
    auto* bar1 = new QVBoxLayout;
    bar1->addStretch(1);
    bar1->addWidget(Image1, 3);
    bar1->addStretch(1);
    auto* bar2 = new QVBoxLayout;
    bar2->addStretch(1);
    bar2->addWidget(Image2, 3);
    bar2->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar1);
    layout->addWidget(Frame1);
    layout->addSpacing(2);
    layout->addLayout(bar2);
    Image1->hide();  // the panel starts visible

    connect(TreeView1, &CategoryTree::NodeClick, this,
            [this](QTreeWidgetItem* node) { emit NodeClick(CategoryTree::key(node)); });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, &CategoryPanel::TreeView1_DblClick);
    connect(TreeView1, &CategoryTree::Expand, this,
            [this](QTreeWidgetItem* n) { Category::setExpanded(m_kind, CategoryTree::key(n), true); });
    connect(TreeView1, &CategoryTree::Collapse, this,
            [this](QTreeWidgetItem* n) { Category::setExpanded(m_kind, CategoryTree::key(n), false); });
    connect(cmdxglb, &QPushButton::clicked, this, &CategoryPanel::cmdxglb_Click);
    connect(cmdyclb, &QPushButton::clicked, this, &CategoryPanel::Image2_Click);
    connect(Image1, &PanelBar::clicked, this, &CategoryPanel::Image1_Click);
    connect(Image2, &PanelBar::clicked, this, &CategoryPanel::Image2_Click);
}

void CategoryPanel::Treefz()
{
    TreeView1->fill(m_kind, QString::fromUtf8(m_kind.rootText));
    QTreeWidgetItem* search = TreeView1->addNode(QString(), QString::fromLatin1(Category::kSearchKey),
                                                 QString::fromUtf8(m_kind.searchText), 4, 3);
    if (search && m_kind.searchFirst) TreeView1->insertTopLevelItem(0, TreeView1->takeTopLevelItem(1));
    TreeView1->select(TreeView1->node(QString::fromLatin1(Category::kRootKey)));
}

bool CategoryPanel::isSearchNode(const QString& key) const
{
    return key == QLatin1String(Category::kSearchKey);
}

bool CategoryPanel::panelShown() const
{
    return !Image1->isVisibleTo(this);
}

void CategoryPanel::TreeView1_DblClick(QTreeWidgetItem* node)
{
    if (!isSearchNode(CategoryTree::key(node))) return;
    TreeView1->select(node);
    emit SearchRequested();
}

void CategoryPanel::cmdxglb_Click()
{
    Category_Edit(m_kind, window());
    Treefz();
}

void CategoryPanel::Image2_Click()
{
    Image2->hide();
    Image1->show();
    Frame1->hide();
    emit Toggled();
}

void CategoryPanel::Image1_Click()
{
    Image1->hide();
    Image2->show();
    Frame1->show();
    emit Toggled();
}
