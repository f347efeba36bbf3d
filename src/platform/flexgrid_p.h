#pragma once
// Inner parts of FlexGrid: the cell store (a table model) and the cell painter/editor (a delegate).
#include <QAbstractTableModel>
#include <QHash>
#include <QStyledItemDelegate>
#include <memory>
#include <vector>

#include "platform/flexgrid.h"

struct FlexCellStyle {
    QVariant mark;
    int bold = -1;  // -1: not set
    QColor fore;
    QColor back;
};

// The styles given to a row's cells (and to the row itself, under a key of its own): a few a row at most, so a short
// list, which costs one small allocation where a hash table cost kilobytes for each row given a style.
class FlexCellStyles {
public:
    const FlexCellStyle* find(int c) const
    {
        for (const auto& [key, style] : m_items)
            if (key == c) return &style;
        return nullptr;
    }
    FlexCellStyle& operator[](int c)
    {
        for (auto& [key, style] : m_items)
            if (key == c) return style;
        return m_items.emplace_back(c, FlexCellStyle{}).second;
    }
    void remove(int c)
    {
        removeIf([c](int key) { return key == c; });
    }
    template <typename Pred>
    void removeIf(Pred pred)
    {
        std::erase_if(m_items, [&](const auto& item) { return pred(item.first); });
    }

private:
    std::vector<std::pair<int, FlexCellStyle>> m_items;
};

class FlexRowStore;

// The texts of one row, packed into one string so that a row of many cells costs one allocation and no text
// header per cell: the number of cells, each cell's length (one character below 0x8000, two above), then the
// cells' characters one after another. A row may hold fewer cells than the grid has columns: the rest are empty.
class FlexRow {
public:
    std::unique_ptr<FlexCellStyles> styles;

    int count() const { return m_packed.isEmpty() ? 0 : m_packed.front().unicode(); }
    QString text(int c) const;
    void views(std::vector<QStringView>& cells) const;  // the texts in place, valid while the row is unchanged
    void setText(int c, const QString& text);          // the row grows to c + 1 cells when shorter
    void setText(int c, QStringView text, FlexRowStore& store);  // so, the row then kept in `store`
    void setTexts(const QStringList& cells, int max);  // the first `max` of them
    void truncate(int n);                              // keeps the first n cells
    void clear() { m_packed.clear(); }
    void setPacked(QString packed) { m_packed = std::move(packed); }  // a FlexRowBuilder's row
    const QString& packedText() const { return m_packed; }

    const FlexCellStyle* style(int c) const { return styles ? styles->find(c) : nullptr; }

private:
    std::vector<QStringView> views() const;
    void pack(const std::vector<QStringView>& cells, bool exact, FlexRowStore* store = nullptr);
    QString m_packed;
};

struct FlexColumn {
    QString key;
    int width = 960;  // twips
    int fitted = 0;   // twips its texts need (FlexGrid::fitTexts); 0: none
    bool hidden = false;
    int align = FlexGrid::flexAlignLeftCenter;
    int fixedAlign = FlexGrid::flexAlignCenterCenter;
    int dataType = FlexGrid::flexDTString;
    QString combo;
    QString format;
    bool merge = false;
};

// The packed rows of large fills, kept in blocks of 2 MB asked for as huge pages where the system gives them:
// taking fresh memory a small page at a time costs more than the fill's own work.
class FlexRowStore {
public:
    FlexRowStore() = default;
    FlexRowStore(const FlexRowStore&) = delete;
    FlexRowStore& operator=(const FlexRowStore&) = delete;
    ~FlexRowStore() { release(); }
    // A copy of `packed` held here (or, for a very long row, a string of its own); valid until release().
    QString keep(QStringView packed);
    void release();  // no row holds a kept copy any more

private:
    std::vector<char16_t*> m_blocks;
    size_t m_used = 0;  // characters of the last block in use
};

// Grid row r is model row r - 1; row 0 (the captions) is the horizontal header.
class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FlexGridModel(FlexGrid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Cells changed: one view update over the changed area for many changes, sent when control returns to the
    // event loop. The area is kept tight so that an open editor elsewhere keeps what the user typed.
    void noteChanged(int row1, int col1, int row2, int col2);
    void flush();
    void permuteRows(const std::vector<int>& order);  // order[i]: old data row index now at position i

    static Qt::Alignment toQt(int flexAlignment, bool isNumber);
    QVariant styleData(const FlexCellStyle* s, int role) const;  // font and text colour of a cell

    FlexGrid* m_grid;
    FlexRowStore m_store;                                   // of rows from FlexRowBuilder
    std::vector<FlexRow> m_rows = std::vector<FlexRow>(1);  // m_rows[0]: captions
    std::vector<FlexColumn> m_cols;
    int m_fixedCols = 1;
    bool m_pending = false;
    int m_top = 0, m_left = 0, m_bottom = 0, m_right = 0;  // changed area, grid rows
    bool m_redraw = true;
    std::function<bool()> m_feed;  // FlexGrid::setRowFeed
    quint64 m_feedSerial = 0;      // which feed is set, so that a feed replaced while it runs is kept
    QColor m_backColor;
    QColor m_backColorFixed;

    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveColumns;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;
};

// The blank inside either side of a cell that its text keeps clear of, as the style's own item keeps it.
inline constexpr int kCellTextMargin = 3;  // pixels

class FlexGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit FlexGridDelegate(FlexGrid* grid);
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    bool mergesWithPrevious(int row, int col) const;
    static void drawText(QPainter* p, const QStyleOptionViewItem& o, const QRect& area, const QString& text);
    FlexGrid* m_grid;
};
