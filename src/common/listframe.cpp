#include "common/listframe.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/context.h"
#include "platform/datebox.h"
#include "platform/flexgrid.h"

namespace ListFrame {
QPushButton* button(QWidget* parent, const char* name, const QString& text, int widthTwips)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // As designed, or as wide as a longer caption needs: a caption is never cut.
    b->setFixedSize(std::max(px(widthTwips), b->sizeHint().width()), px(420));
    return b;
}

QDateEdit* datePicker(QWidget* parent, const char* name)
{
    auto* d = new DateBox(parent);
    d->setObjectName(name);
    d->setFixedSize(px(1695), px(300));
    return d;
}

QLabel* banner(QWidget* parent, const char* name, int widthTwips)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMaximumSize(px(widthTwips), px(750));
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    l->setScaledContents(true);
    return l;
}

void arrange(QWidget* w, QLabel* banner, QLabel* path, QLayout* right, QWidget* grid,
             std::initializer_list<QPushButton*> left, std::initializer_list<QPushButton*> rightButtons,
             int rightMarginTwips)
{
    auto* header = new QGridLayout;
    header->setContentsMargins(0, 0, 0, 0);
    if (banner) header->addWidget(banner, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    path->setContentsMargins(px(100), px(340), 0, 0);
    header->addWidget(path, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    header->addLayout(right, 0, 1, Qt::AlignRight | Qt::AlignTop);
    header->setColumnStretch(0, 1);
    auto* headerBox = new QWidget(w);
    headerBox->setLayout(header);
    headerBox->setFixedHeight(px(800));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(px(30));
    for (QPushButton* b : left)
        if (b) buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : rightButtons)
        if (b) buttons->addWidget(b);

    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(px(100), px(100), px(rightMarginTwips), px(180));
    layout->setSpacing(0);
    layout->addWidget(headerBox);
    layout->addWidget(grid, 1);
    layout->addSpacing(px(200));
    layout->addLayout(buttons);
}

void guardRecordButtons(QPushButton* add, QPushButton* modify, QPushButton* remove, int editRight)
{
    if (!lc::hasRight(editRight))
        for (QPushButton* b : {add, modify, remove}) b->setEnabled(false);
    if (lc::dqndbz == 0) remove->setEnabled(false);
}

void close(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->close();
    else
        w->close();
}
}  // namespace ListFrame
