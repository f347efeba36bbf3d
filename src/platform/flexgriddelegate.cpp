#include <QApplication>
#include <QComboBox>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPainter>

#include "platform/flexgrid_p.h"

FlexGridDelegate::FlexGridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

bool FlexGridDelegate::mergesWithPrevious(int row, int col) const
{
    const auto& rows = m_grid->m_model->m_rows;
    if (row <= 1 || row >= int(rows.size())) return false;
    const QString t = rows[size_t(row)].text(col);
    return !t.isEmpty() && t == rows[size_t(row) - 1].text(col);
}

// A cell's text in `area`, within the style's margins, cut as a single cell is: a number too long for its column ends
// in "…" rather than mid-character.
void FlexGridDelegate::drawText(QPainter* p, const QStyleOptionViewItem& o, const QRect& area, const QString& text)
{
    const QPalette::ColorGroup cg = !(o.state & QStyle::State_Enabled) ? QPalette::Disabled
                                    : (o.state & QStyle::State_Active) ? QPalette::Normal
                                                                       : QPalette::Inactive;
    p->setFont(o.font);
    p->setPen(o.palette.color(cg, (o.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    const QRect box = area.adjusted(kCellTextMargin, 0, -kCellTextMargin, 0);
    p->drawText(box, int(o.displayAlignment), QFontMetrics(o.font).elidedText(text, o.textElideMode, box.width()));
}

void FlexGridDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const FlexGridModel* m = m_grid->m_model;
    const int row = index.row() + 1;
    const int col = index.column();
    const bool check = m_grid->isCheckColumn(col);
    const bool merging = m_grid->mergeMode() && m->m_cols[size_t(col)].merge;
    // A merged run is drawn over its visible part only, so that its text stays in sight while scrolling.
    int first = row, last = row;
    if (merging) {
        const int top = m_grid->TopRow();
        const int lastVisible = m_grid->rowAt(m_grid->viewport()->height() - 1);
        const int bottom = lastVisible < 0 ? m_grid->Rows() - 1 : lastVisible + 1;
        while (first > top && mergesWithPrevious(first, col)) --first;
        while (last < bottom && mergesWithPrevious(last + 1, col)) ++last;
    }
    const QWidget* w = option.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    if (!check && first == last && !(o.state & QStyle::State_HasFocus) &&
        !(o.features & (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText |
                        QStyleOptionViewItem::HasCheckIndicator))) {
        // A plain cell: its panel as the style draws it, its text laid out once (the style's item lays it out
        // several times over to place it, which made painting a full window of cells cost as much as a fill).
        p->save();
        p->setClipRect(o.rect);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, w);
        if (!o.text.isEmpty()) drawText(p, o, o.rect, o.text);
        p->restore();
    } else {
        const QString text = o.text;
        const Qt::CheckState state = o.checkState;
        o.text.clear();
        o.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        if (first != last) {
            // A merged run is one cell: highlighted as a whole while one of its rows is selected, so that its text
            // is never half on the highlight and half beside it.
            bool selected = false;
            for (int r = first; r <= last && !selected; ++r)
                selected = m_grid->selectionModel()->isSelected(m_grid->indexOf(r, col));
            o.state.setFlag(QStyle::State_Selected, selected);
            o.state &= ~QStyle::State_HasFocus;
        }
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        if (check) {
            QStyleOptionViewItem c(o);
            const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &o, w),
                             style->pixelMetric(QStyle::PM_IndicatorHeight, &o, w));
            c.rect = QStyle::alignedRect(
                o.direction, (o.displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, size, o.rect);
            c.state &= ~QStyle::State_HasFocus;
            c.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
            style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &c, p, w);
        } else {
            const QRect run =
                m_grid->visualRect(m_grid->indexOf(first, col)).united(m_grid->visualRect(m_grid->indexOf(last, col)));
            p->save();
            p->setClipRect(o.rect);
            drawText(p, o, run, text);
            p->restore();
        }
    }
    // Grid lines are drawn here so that merged cells show no line between them.
    p->save();
    p->setPen(QColor(QRgb(style->styleHint(QStyle::SH_Table_GridLineColor, &option, w))));
    const QRect r = option.rect;
    p->drawLine(r.topRight(), r.bottomRight());
    if (!(merging && mergesWithPrevious(row + 1, col))) p->drawLine(r.bottomLeft(), r.bottomRight());
    p->restore();
}

QWidget* FlexGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const int row = index.row() + 1;
    const int col = index.column();
    if (m_grid->isCheckColumn(col)) return nullptr;
    bool cancel = false;
    emit m_grid->BeforeEdit(row, col, &cancel);
    if (cancel) return nullptr;
    const QString list = m_grid->ColComboList(col);
    if (list.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
    // "a|b|c" offers a fixed choice; a leading "|" lets the user type other text as well.
    auto* combo = new QComboBox(parent);
    combo->setEditable(list.startsWith('|'));
    combo->addItems(list.split('|', Qt::SkipEmptyParts));
    connect(combo, &QComboBox::activated, this, [this, combo] {
        emit const_cast<FlexGridDelegate*>(this)->commitData(combo);
        emit const_cast<FlexGridDelegate*>(this)->closeEditor(combo);
    });
    return combo;
}

void FlexGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QString text = index.data(Qt::EditRole).toString();
        const int i = combo->findText(text);
        if (i >= 0)
            combo->setCurrentIndex(i);
        else if (combo->isEditable())
            combo->setEditText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void FlexGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else
        text = editor->metaObject()->userProperty().read(editor).toString();
    m_grid->commitEdit(index.row() + 1, index.column(), text);
}

bool FlexGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (!m_grid->isCheckColumn(index.column())) return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() != Qt::LeftButton || !option.rect.contains(me->position().toPoint())) return false;
    if (m_grid->Editable() != FlexGrid::flexEDKbdMouse) return false;
    m_grid->toggleCheck(index.row() + 1, index.column());
    return true;
}
