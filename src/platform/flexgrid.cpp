#include "platform/flexgrid.h"

#include <QCollator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

#include "platform/flexgrid_p.h"

namespace {
constexpr int kDefaultWidth = 960;  // twips

// Every grid, for a command to hold what was chosen in each.
std::vector<FlexGrid*>& liveGrids()
{
    static std::vector<FlexGrid*> all;
    return all;
}

int vbShift(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Key codes as the forms compare them (13 Enter, 27 Esc, 38 Up, ...).
int vbKeyCode(const QKeyEvent* e)
{
    const int k = e->key();
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return (e->modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            return k < 0x100 ? k : 0;
    }
}

int vbKeyAscii(const QKeyEvent* e)
{
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 0;
        default:
            break;
    }
    const QString t = e->text();
    return t.isEmpty() ? 0 : t.at(0).unicode();
}

// A colour given as QColor, or as an OLE colour number (0x00BBGGRR, or 0x80000000 + a system colour index).
QColor toColor(const QVariant& v, const QPalette& pal)
{
    if (!v.isValid() || v.isNull()) return QColor();
    if (v.typeId() == QMetaType::QColor) return v.value<QColor>();
    if (v.typeId() == QMetaType::QString) return QColor(v.toString());
    const quint32 ole = quint32(v.toLongLong());
    if (ole & 0x80000000u) {
        switch (ole & 0xff) {
            case 5:
                return pal.base().color();
            case 8:
                return pal.text().color();
            case 15:
                return pal.button().color();
            default:
                return QColor();
        }
    }
    return QColor(int(ole & 0xff), int((ole >> 8) & 0xff), int((ole >> 16) & 0xff));
}
// A column's setting, or `fallback` for a column that does not exist.
template <class T>
T colValue(const FlexGridModel* m, int col, T FlexColumn::*field, T fallback)
{
    return col >= 0 && col < int(m->m_cols.size()) ? m->m_cols[size_t(col)].*field : fallback;
}

// Changes a column's setting; false (nothing changed) for a column that does not exist.
template <class T>
bool setColValue(FlexGridModel* m, int col, T FlexColumn::*field, const T& value)
{
    if (col < 0 || col >= int(m->m_cols.size())) return false;
    m->m_cols[size_t(col)].*field = value;
    return true;
}
}  // namespace

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent), m_model(new FlexGridModel(this)), m_delegate(new FlexGridDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setShowGrid(false);  // the delegate draws the lines (merged cells have none between them)
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);  // Tab moves on to the form's next control
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView* h = horizontalHeader();
    h->setHighlightSections(false);
    h->setSectionsClickable(true);
    h->setMinimumSectionSize(1);
    h->setDefaultSectionSize(twipsToPixels(kDefaultWidth));
    h->setSectionResizeMode(QHeaderView::Interactive);
    connect(h, &QHeaderView::sectionClicked, this, &FlexGrid::headerClicked);
    connect(h, &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        // A width the user drags is the column's own, wider or narrower than its texts.
        if (!m_syncing && size > 0 && c < Cols()) {
            FlexColumn& column = m_model->m_cols[size_t(c)];
            column.width = pixelsToTwips(size);
            column.fitted = 0;
        }
    });
    setCols(2);
    for (auto listed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, listed, this, [this] { ++m_listings; });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { ++m_listings; });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { ++m_listings; });
    liveGrids().push_back(this);
}

FlexGrid::~FlexGrid()
{
    std::erase(liveGrids(), this);
}

// ---------------------------------------------------------------- shape

int FlexGrid::Rows() const
{
    return int(m_model->m_rows.size());
}

void FlexGrid::setRows(int n)
{
    setRowFeed(nullptr);
    n = std::max(n, 1);
    const int cur = Rows();
    if (n > cur) {
        m_model->beginInsertRows(QModelIndex(), cur - 1, n - 2);
        m_model->m_rows.resize(size_t(n));
        m_model->endInsertRows();
    } else if (n < cur) {
        m_model->beginRemoveRows(QModelIndex(), n - 1, cur - 2);
        m_model->m_rows.resize(size_t(n));
        if (n == 1) m_model->m_store.release();
        m_model->endRemoveRows();
    }
}

int FlexGrid::Cols() const
{
    return int(m_model->m_cols.size());
}

void FlexGrid::setCols(int n)
{
    n = std::max(n, 0);
    const int cur = Cols();
    if (n > cur) {
        m_model->beginInsertColumns(QModelIndex(), cur, n - 1);
        m_model->m_cols.resize(size_t(n));
        if (cur == 0) m_model->m_cols[0].align = flexAlignCenterCenter;  // the row numbers
        m_model->endInsertColumns();
        for (int c = cur; c < n; ++c) applyColumn(c);
    } else if (n < cur) {
        m_model->beginRemoveColumns(QModelIndex(), n, cur - 1);
        m_model->m_cols.resize(size_t(n));
        for (FlexRow& r : m_model->m_rows) {
            r.truncate(n);
            if (r.styles) r.styles->removeIf([n](int key) { return key >= n; });
        }
        m_model->endRemoveColumns();
    }
}

int FlexGrid::FixedRows() const
{
    return 1;
}
int FlexGrid::FixedCols() const
{
    return m_model->m_fixedCols;
}

void FlexGrid::setFixedCols(int n)
{
    m_model->m_fixedCols = std::clamp(n, 0, 1);
    viewport()->update();
}

void FlexGrid::FixedCounts(int, int fixedCols)
{
    setFixedCols(fixedCols);
}

// ---------------------------------------------------------------- cells

bool FlexGrid::validCell(int row, int col) const
{
    return row >= 0 && row < Rows() && col >= 0 && col < Cols();
}

QModelIndex FlexGrid::indexOf(int row, int col) const
{
    return row >= 1 ? m_model->index(row - 1, col) : QModelIndex();
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    return validCell(row, col) ? m_model->m_rows[size_t(row)].text(col) : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (!validCell(row, col)) return;
    m_model->m_rows[size_t(row)].setText(col, text);
    if (row == 0)
        emit m_model->headerDataChanged(Qt::Horizontal, col, col);
    else
        m_model->noteChanged(row, col, row, col);
}

void FlexGrid::numberRows(int col)
{
    if (Rows() <= 1 || !validCell(1, col)) return;
    // Each row repacked once into the row store: a row made a string of its own cost a heap block per row.
    char16_t digits[24];
    std::vector<FlexRow>& rows = m_model->m_rows;
    for (size_t r = 1; r < rows.size(); ++r) {
        char16_t* end = digits + std::size(digits);
        char16_t* at = end;
        for (size_t n = r; n; n /= 10) *--at = char16_t(u'0' + n % 10);
        rows[r].setText(col, QStringView(at, end - at), m_model->m_store);
    }
    m_model->noteChanged(1, col, Rows() - 1, col);
}

QString FlexGrid::Text() const
{
    return TextMatrix(Row(), Col());
}
void FlexGrid::setText(const QString& text)
{
    setTextMatrix(Row(), Col(), text);
}

void FlexGrid::AddItem(const QString& tabbedText, int row)
{
    const int at = (row < 1 || row > Rows()) ? Rows() : row;
    FlexRow r;
    r.setTexts(tabbedText.split('\t'), Cols());
    m_model->beginInsertRows(QModelIndex(), at - 1, at - 1);
    m_model->m_rows.insert(m_model->m_rows.begin() + at, std::move(r));
    m_model->endInsertRows();
}

void FlexGrid::RemoveItem(int row)
{
    if (row < 1 || row >= Rows()) return;
    m_model->beginRemoveRows(QModelIndex(), row - 1, row - 1);
    m_model->m_rows.erase(m_model->m_rows.begin() + row);
    m_model->endRemoveRows();
}

void FlexGrid::appendRows(const std::vector<QStringList>& rows)
{
    if (rows.empty()) return;
    const int first = Rows();
    const int cols = Cols();
    m_model->beginInsertRows(QModelIndex(), first - 1, first - 1 + int(rows.size()) - 1);
    std::vector<FlexRow>& to = m_model->m_rows;
    // Grown geometrically, so that a grid fed page by page does not move its rows at every page.
    if (to.size() + rows.size() > to.capacity()) to.reserve(std::max(to.size() + rows.size(), to.capacity() * 2));
    for (const QStringList& cells : rows) {
        FlexRow r;
        r.setTexts(cells, cols);
        to.push_back(std::move(r));
    }
    m_model->endInsertRows();
}

void FlexGrid::rebuildRows(const std::vector<int>& order, const std::vector<QStringList>& fresh)
{
    setRowFeed(nullptr);
    const int cols = Cols();
    std::vector<FlexRow>& from = m_model->m_rows;
    std::vector<FlexRow> to;
    to.reserve(order.size() + 1);
    m_model->beginResetModel();
    to.push_back(std::move(from[0]));
    for (const int e : order) {
        FlexRow r;
        if (e >= 1 && size_t(e) < from.size()) {
            r.setPacked(from[size_t(e)].packedText());  // its text stays where it is kept
        } else if (e < 0 && size_t(-1 - e) < fresh.size()) {
            r.setTexts(fresh[size_t(-1 - e)], cols);
        }
        to.push_back(std::move(r));
    }
    from.swap(to);
    m_model->endResetModel();
}

void FlexGrid::appendRows(FlexRowBuilder& rows)
{
    if (rows.m_ends.empty()) return;
    const int first = Rows();
    const int cols = Cols();
    m_model->beginInsertRows(QModelIndex(), first - 1, first - 1 + int(rows.m_ends.size()) - 1);
    std::vector<FlexRow>& to = m_model->m_rows;
    const size_t n = to.size() + rows.m_ends.size();
    if (n > to.capacity()) to.reserve(std::max(n, to.capacity() * 2));
    size_t start = 0;
    for (const size_t end : rows.m_ends) {
        FlexRow r;
        r.setPacked(m_model->m_store.keep(QStringView(rows.m_packed.data() + start, qsizetype(end - start))));
        r.truncate(cols);
        to.push_back(std::move(r));
        start = end;
    }
    rows.m_packed.clear();
    rows.m_ends.clear();
    m_model->endInsertRows();
}

void FlexGrid::setRowFeed(std::function<bool()> more)
{
    ++m_model->m_feedSerial;
    m_model->m_feed = std::move(more);
}

bool FlexGrid::hasRowFeed() const
{
    return bool(m_model->m_feed);
}

void FlexGrid::fetchAll()
{
    while (m_model->canFetchMore(QModelIndex())) m_model->fetchMore(QModelIndex());
}

void FlexGrid::Clear()
{
    for (size_t r = 1; r < m_model->m_rows.size(); ++r) {
        m_model->m_rows[r].clear();
        m_model->m_rows[r].styles.reset();
    }
    m_model->noteChanged(1, 0, Rows() - 1, Cols() - 1);
}

// ---------------------------------------------------------------- columns

QString FlexGrid::ColKey(int col) const
{
    return colValue(m_model, col, &FlexColumn::key, QString());
}
void FlexGrid::setColKey(int col, const QString& key)
{
    setColValue(m_model, col, &FlexColumn::key, key);
}

int FlexGrid::ColIndex(const QString& key) const
{
    if (key.isEmpty()) return -1;
    for (int c = 0; c < Cols(); ++c)
        if (m_model->m_cols[size_t(c)].key.compare(key, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

void FlexGrid::applyColumn(int col)
{
    const FlexColumn& c = m_model->m_cols[size_t(col)];
    m_syncing = true;
    const bool hide = c.hidden || c.width == 0;
    if (!hide) horizontalHeader()->resizeSection(col, twipsToPixels(ColWidth(col)));
    setColumnHidden(col, hide);
    m_syncing = false;
}

int FlexGrid::ColWidth(int col) const
{
    if (ColHidden(col)) return 0;
    const int w = colValue(m_model, col, &FlexColumn::width, 0);
    if (w == 0) return 0;
    return std::max(w < 0 ? kDefaultWidth : w, colValue(m_model, col, &FlexColumn::fitted, 0));
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (setColValue(m_model, col, &FlexColumn::width, twips)) applyColumn(col);
}

bool FlexGrid::ColHidden(int col) const
{
    return colValue(m_model, col, &FlexColumn::hidden, false);
}

void FlexGrid::setColHidden(int col, bool hidden)
{
    if (setColValue(m_model, col, &FlexColumn::hidden, hidden)) applyColumn(col);
}

int FlexGrid::ColAlignment(int col) const
{
    return colValue(m_model, col, &FlexColumn::align, int(flexAlignLeftCenter));
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    if (setColValue(m_model, col, &FlexColumn::align, alignment)) viewport()->update();
}

int FlexGrid::FixedAlignment(int col) const
{
    return colValue(m_model, col, &FlexColumn::fixedAlign, int(flexAlignCenterCenter));
}

void FlexGrid::setFixedAlignment(int col, int alignment)
{
    if (setColValue(m_model, col, &FlexColumn::fixedAlign, alignment))
        emit m_model->headerDataChanged(Qt::Horizontal, col, col);
}

int FlexGrid::ColDataType(int col) const
{
    return colValue(m_model, col, &FlexColumn::dataType, int(flexDTString));
}

void FlexGrid::setColDataType(int col, int type)
{
    if (setColValue(m_model, col, &FlexColumn::dataType, type)) viewport()->update();
}

bool FlexGrid::isCheckColumn(int col) const
{
    return col >= FixedCols() && ColDataType(col) == flexDTBoolean;
}

QString FlexGrid::ColComboList(int col) const
{
    return colValue(m_model, col, &FlexColumn::combo, QString());
}
void FlexGrid::setColComboList(int col, const QString& list)
{
    setColValue(m_model, col, &FlexColumn::combo, list);
}
QString FlexGrid::ColFormat(int col) const
{
    return colValue(m_model, col, &FlexColumn::format, QString());
}
void FlexGrid::setColFormat(int col, const QString& fmt)
{
    setColValue(m_model, col, &FlexColumn::format, fmt);
}
bool FlexGrid::MergeCol(int col) const
{
    return colValue(m_model, col, &FlexColumn::merge, false);
}

void FlexGrid::setMergeCol(int col, bool merge)
{
    if (setColValue(m_model, col, &FlexColumn::merge, merge)) viewport()->update();
}

// ---------------------------------------------------------------- behaviour

int FlexGrid::Editable() const
{
    return m_editable;
}

void FlexGrid::setEditable(int mode)
{
    m_editable = std::clamp(mode, int(flexEDNone), int(flexEDKbdMouse));
    EditTriggers t = NoEditTriggers;
    if (m_editable >= flexEDKbd) t |= EditKeyPressed | AnyKeyPressed;
    if (m_editable == flexEDKbdMouse) t |= DoubleClicked | SelectedClicked;
    setEditTriggers(t);
    // Lists highlight the whole row; editable grids the cell being worked on.
    setSelectionBehavior(m_editable == flexEDNone ? SelectRows : SelectItems);
}

int FlexGrid::SortMode() const
{
    return m_sortMode;
}
void FlexGrid::setSortMode(int mode)
{
    m_sortMode = mode;
}
int FlexGrid::MergeCells() const
{
    return m_mergeCells;
}

void FlexGrid::setMergeCells(int mode)
{
    m_mergeCells = mode;
    viewport()->update();
}

void FlexGrid::headerClicked(int col)
{
    switch (m_sortMode) {
        case flexSortNone:
            return;
        case flexSortGenericAscending:
            Sort(col, true);
            return;
        case flexSortGenericDescending:
            Sort(col, false);
            return;
        default:
            Sort(col, col == m_sortCol ? !m_sortAscending : true);
            return;
    }
}

void FlexGrid::Sort(int col, bool ascending)
{
    if (col < 0 || col >= Cols()) return;
    fetchAll();
    const int n = Rows() - 1;
    // Empty cells first, then numbers by value, then other texts in the collation of the user's language.
    std::vector<int> kind(size_t(n), 0);
    std::vector<double> num(size_t(n), 0);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(n));
    QCollator collator;
    for (int i = 0; i < n; ++i) {
        const QString t = m_model->m_rows[size_t(i) + 1].text(col);
        if (t.trimmed().isEmpty())
            kind[size_t(i)] = 0;
        else if (parseNumber(t, &num[size_t(i)]))
            kind[size_t(i)] = 1;
        else
            kind[size_t(i)] = 2;
        keys.push_back(collator.sortKey(kind[size_t(i)] == 2 ? t : QString()));
    }
    const auto less = [&](int a, int b) {
        if (kind[size_t(a)] != kind[size_t(b)]) return kind[size_t(a)] < kind[size_t(b)];
        if (kind[size_t(a)] == 1) return num[size_t(a)] < num[size_t(b)];
        if (kind[size_t(a)] == 2) return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
        return false;
    };
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[size_t(i)] = i;
    if (ascending)
        std::stable_sort(order.begin(), order.end(), less);
    else
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(b, a); });
    m_model->permuteRows(order);
    m_sortCol = col;
    m_sortAscending = ascending;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(col, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    emit AfterSort(col, ascending ? flexSortGenericAscending : flexSortGenericDescending);
}

// ---------------------------------------------------------------- current cell

int FlexGrid::Row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : -1;
}

int FlexGrid::Col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : m_col;
}

void FlexGrid::setCurrent(int row, int col)
{
    if (col >= 0 && col < Cols()) m_col = col;
    if (row < 1 || row >= Rows() || m_col >= Cols()) {
        selectionModel()->clear();
        return;
    }
    setCurrentIndex(indexOf(row, m_col));
}

void FlexGrid::setRow(int row)
{
    setCurrent(row, Col());
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= Cols()) return;
    m_col = col;
    if (Row() >= 1) setCurrent(Row(), col);
}

void FlexGrid::Select(int row, int col)
{
    setCurrent(row, col);
}

QStringList FlexGrid::rowTexts(int row) const
{
    QStringList texts;
    for (int c = FixedCols(); c < Cols(); ++c) texts << TextMatrix(row, c);
    return texts;
}

int FlexGrid::findRow(const QStringList& texts) const
{
    for (int r = 1; r < Rows(); ++r)
        if (rowTexts(r) == texts) return r;
    return -1;
}

int FlexGrid::rowShownAt(QPoint at) const
{
    const int r = rowAt(at.y());
    return r >= 0 ? r + 1 : -1;
}

struct FlexGrid::ChoicesHeld::Held {
    QPointer<FlexGrid> grid;
    quint64 listings;
    bool chosen;
    QStringList texts;  // of the row chosen
    struct Shown {
        int top, bottom;  // in the viewport
        QStringList texts;
    };
    std::vector<Shown> shown;
    bool relisted = false;
};

FlexGrid::ChoicesHeld::ChoicesHeld()
{
    for (FlexGrid* g : liveGrids()) {
        const int row = g->Row();
        Held h{g, g->m_listings, row >= 1, row >= 1 ? g->rowTexts(row) : QStringList(), {}};
        if (g->isVisible() && g->Rows() > 1) {
            const int first = g->rowAt(0), last = g->rowAt(g->viewport()->height() - 1);
            for (int r = first < 0 ? 0 : first; r >= 0 && r <= (last < 0 ? g->Rows() - 2 : last); ++r)
                if (!g->isRowHidden(r))
                    h.shown.push_back(
                        {g->rowViewportPosition(r), g->rowViewportPosition(r) + g->rowHeight(r), g->rowTexts(r + 1)});
        }
        m_held.push_back(std::move(h));
    }
}

FlexGrid::ChoicesHeld::~ChoicesHeld() = default;

void FlexGrid::ChoicesHeld::settle()
{
    for (Held& h : m_held) {
        FlexGrid* g = h.grid;
        if (!g || g->m_listings == h.listings) continue;
        h.relisted = true;
        const int row = h.chosen ? g->findRow(h.texts) : -1;
        g->setCurrent(row, g->Col());
        if (row >= 1) g->ShowCell(row, g->Col());
        emit g->AfterRelist();
    }
}

bool FlexGrid::ChoicesHeld::pointsElsewhere(const QObject* pressed, QPoint at) const
{
    for (const Held& h : m_held) {
        if (!h.relisted || !h.grid || h.grid->viewport() != pressed) continue;
        const QStringList* before = nullptr;
        for (const Held::Shown& s : h.shown)
            if (at.y() >= s.top && at.y() < s.bottom) before = &s.texts;
        const int now = h.grid->rowShownAt(at);
        if ((before != nullptr) != (now >= 1)) return true;
        if (before && h.grid->rowTexts(now) != *before) return true;
    }
    return false;
}

int FlexGrid::TopRow() const
{
    const int r = rowAt(0);
    return r < 0 ? 1 : r + 1;
}

void FlexGrid::ShowCell(int row, int col)
{
    const QModelIndex i = indexOf(row, col);
    if (i.isValid()) scrollTo(i);
}

// ---------------------------------------------------------------- cell settings

QVariant FlexGrid::Cell(CellSetting what, int row1, int col1, int, int) const
{
    if (!validCell(row1, col1)) return QVariant();
    const FlexCellStyle* s = m_model->m_rows[size_t(row1)].style(col1);
    switch (what) {
        case cellMark:
            return s ? s->mark : QVariant();
        case cellBold:
            return s && s->bold > 0;
        case cellForeColor:
            return s ? s->fore : QColor();
        case cellBackColor:
            return s ? s->back : QColor();
    }
    return QVariant();
}

void FlexGrid::setCell(CellSetting what, int row1, int col1, const QVariant& value, int row2, int col2)
{
    if (row2 < 0) row2 = row1;
    if (col2 < 0) col2 = col1;
    const int r1 = std::max(std::min(row1, row2), 0), r2 = std::min(std::max(row1, row2), Rows() - 1);
    const int c1 = std::max(std::min(col1, col2), 0), c2 = std::min(std::max(col1, col2), Cols() - 1);
    const QColor color = (what == cellForeColor || what == cellBackColor) ? toColor(value, palette()) : QColor();
    for (int r = r1; r <= r2; ++r) {
        FlexRow& row = m_model->m_rows[size_t(r)];
        if (!row.styles) row.styles = std::make_unique<FlexCellStyles>();
        for (int c = c1; c <= c2; ++c) {
            FlexCellStyle& s = (*row.styles)[c];
            switch (what) {
                case cellMark:
                    s.mark = value;
                    break;
                case cellBold:
                    s.bold = value.toBool() ? 1 : 0;
                    break;
                case cellForeColor:
                    s.fore = color;
                    break;
                case cellBackColor:
                    s.back = color;
                    break;
            }
        }
    }
    if (r1 == 0 && c1 <= c2) emit m_model->headerDataChanged(Qt::Horizontal, c1, c2);
    if (r2 >= 1) m_model->noteChanged(std::max(r1, 1), c1, r2, c2);
}

// ---------------------------------------------------------------- rows of totals

namespace {
constexpr int kRowSettings = -1;  // the style entry of a row's own settings, beside its cells'
}  // namespace

bool FlexGrid::IsSubtotal(int row) const
{
    return RowOutlineLevel(row) >= 0;
}

int FlexGrid::RowOutlineLevel(int row) const
{
    if (row < 1 || row >= Rows()) return -1;
    const FlexCellStyle* s = m_model->m_rows[size_t(row)].style(kRowSettings);
    return s && s->mark.isValid() ? s->mark.toInt() : -1;
}

void FlexGrid::setIsSubtotal(int row, bool on, int level)
{
    if (row < 1 || row >= Rows()) return;
    FlexRow& r = m_model->m_rows[size_t(row)];
    if (!on) {
        if (r.styles) r.styles->remove(kRowSettings);
        return;
    }
    if (!r.styles) r.styles = std::make_unique<FlexCellStyles>();
    (*r.styles)[kRowSettings].mark = std::max(0, level);
}

// ---------------------------------------------------------------- editing

void FlexGrid::EditCell()
{
    const QModelIndex i = currentIndex();
    if (m_editable == flexEDNone || !i.isValid()) return;
    QAbstractItemView::edit(i);
}

QString FlexGrid::EditText() const
{
    return m_editText;
}

bool FlexGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (m_editable == flexEDNone) return false;
    // A change still to be announced would otherwise reset the new editor to the stored text.
    m_model->flush();
    return QTableView::edit(index, trigger, event);
}

bool FlexGrid::commitEdit(int row, int col, const QString& text)
{
    if (row < 1 || !validCell(row, col)) return false;
    QPointer<FlexGrid> self(this);
    m_editText = text;
    bool cancel = false;
    emit ValidateEdit(row, col, &cancel);
    if (!self || cancel || !validCell(row, col)) return false;
    setTextMatrix(row, col, text);
    emit AfterEdit(row, col);
    return true;
}

bool FlexGrid::toggleCheck(int row, int col)
{
    if (row < 1 || !validCell(row, col)) return false;
    QPointer<FlexGrid> self(this);
    bool cancel = false;
    emit BeforeEdit(row, col, &cancel);
    if (!self || cancel) return false;
    return commitEdit(row, col, isChecked(TextMatrix(row, col)) ? "0" : "-1");
}

// ---------------------------------------------------------------- batch updates and look

bool FlexGrid::Redraw() const
{
    return m_model->m_redraw;
}

void FlexGrid::setRedraw(bool on)
{
    m_model->m_redraw = on;
    viewport()->setUpdatesEnabled(on);
    // The whole control waits, its scroll bars too: a large fill moved them at every batch it appended, and each of
    // their repaints cost more than appending the batch. Enabled again, they repaint as they then stand.
    verticalScrollBar()->setUpdatesEnabled(on);
    horizontalScrollBar()->setUpdatesEnabled(on);
    if (on) {
        m_model->flush();
        viewport()->update();
    }
}

QColor FlexGrid::BackColor() const
{
    return m_model->m_backColor;
}

void FlexGrid::setBackColor(const QColor& c)
{
    m_model->m_backColor = c;
    applyLook();
}

QColor FlexGrid::BackColorFixed() const
{
    return m_model->m_backColorFixed;
}

void FlexGrid::setBackColorFixed(const QColor& c)
{
    m_model->m_backColorFixed = c;
    applyLook();
}

void FlexGrid::applyLook()
{
    const QColor fixed = m_model->m_backColorFixed;
    if (fixed.isValid()) {
        const QColor line = QColor(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, nullptr, this)));
        horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; border: none; "
                                                         "border-right: 1px solid %2; border-bottom: 1px solid %2; "
                                                         "padding: 2px; }")
                                              .arg(fixed.name(), line.name()));
    } else {
        horizontalHeader()->setStyleSheet(QString());
    }
    viewport()->update();
}

bool FlexGrid::parseNumber(const QString& text, double* value)
{
    const QString t = text.trimmed();
    const QLocale loc;
    const QString dec = loc.decimalPoint();
    const QString grp = loc.groupSeparator();
    QByteArray plain;
    plain.reserve(t.size());
    int i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) plain += char(t[i++].unicode());
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch >= '0' && ch <= '9') {
            plain += char(ch.unicode());
            digits = true;
        } else if (!point && (ch == dec || (dec == "." && ch == '.'))) {
            plain += '.';
            point = true;
        } else if (!point && digits && (ch == grp || (dec == "." && ch == ','))) {
            continue;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (ok && value) *value = v;
    return ok;
}

bool FlexGrid::isChecked(const QString& text)
{
    double v = 0;
    if (parseNumber(text, &v)) return v != 0;
    return text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------- events

void FlexGrid::keyPressEvent(QKeyEvent* e)
{
    QPointer<FlexGrid> self(this);
    int code = vbKeyCode(e);
    if (code) {
        emit KeyDown(&code, vbShift(e->modifiers()));
        if (!self) return;
        if (code == 0) return e->accept();
    }
    const int original = vbKeyAscii(e);
    int ascii = original;
    if (ascii) {
        emit KeyPress(&ascii);
        if (!self) return;
        if (ascii == 0) return e->accept();
    }
    const QModelIndex cur = currentIndex();
    const bool editing = state() == EditingState;
    if (!editing && cur.isValid() && e->key() == Qt::Key_Space && isCheckColumn(cur.column()) &&
        m_editable != flexEDNone) {
        toggleCheck(rowOf(cur), cur.column());
        return e->accept();
    }
    // Enter belongs to the grid: it starts editing an editable cell, and neither it nor the Enter that ends
    // an edit reaches a dialog's default button.
    if (ascii == 13) {
        if (!editing && cur.isValid() && m_editable != flexEDNone && !isCheckColumn(cur.column()))
            QAbstractItemView::edit(cur);
        return e->accept();
    }
    if (ascii != original && ascii > 0) {
        QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(QChar(ascii)), e->isAutoRepeat());
        QTableView::keyPressEvent(&changed);
        e->setAccepted(changed.isAccepted());
        return;
    }
    QTableView::keyPressEvent(e);
}

void FlexGrid::keyReleaseEvent(QKeyEvent* e)
{
    QPointer<FlexGrid> self(this);
    int code = vbKeyCode(e);
    if (code) {
        emit KeyUp(&code, vbShift(e->modifiers()));
        if (!self) return;
        if (code == 0) return e->accept();
    }
    QTableView::keyReleaseEvent(e);
}

void FlexGrid::keyboardSearch(const QString&)
{
    // Typing in a list does not jump to rows; forms handle KeyPress themselves.
}

void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    m_afterDblClick = false;
    QTableView::mousePressEvent(e);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e)
{
    QPointer<FlexGrid> self(this);
    QTableView::mouseReleaseEvent(e);
    if (!self) return;
    int button = 0;
    switch (e->button()) {
        case Qt::LeftButton:
            button = 1;
            break;
        case Qt::RightButton:
            button = 2;
            break;
        case Qt::MiddleButton:
            button = 4;
            break;
        default:
            break;
    }
    const QPoint p = viewport()->mapTo(this, e->position().toPoint());
    emit MouseUp(button, vbShift(e->modifiers()), pixelsToTwips(p.x()), pixelsToTwips(p.y()));
    // The release that ends a double click is no further click.
    if (self && e->button() == Qt::LeftButton && !m_afterDblClick) emit Click();
    if (self) m_afterDblClick = false;
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QPointer<FlexGrid> self(this);
    QTableView::mouseDoubleClickEvent(e);
    if (!self || e->button() != Qt::LeftButton) return;
    m_afterDblClick = true;
    emit DblClick();
}

bool FlexGrid::mergeMode() const
{
    return m_mergeCells >= flexMergeFree && m_mergeCells <= flexMergeRestrictAll;
}

bool FlexGrid::merging() const
{
    return mergeMode() &&
           std::any_of(m_model->m_cols.begin(), m_model->m_cols.end(), [](const FlexColumn& c) { return c.merge; });
}

// A merged run is drawn as one cell over its rows in sight: a new selection or a scroll redraws the runs whole,
// not only the rows that changed or came into sight.
void FlexGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (merging()) viewport()->update();
}

void FlexGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dy != 0 && merging()) viewport()->update();
}

// A list whose current cell lies in a hidden column (its id, selected by a form) still moves by rows on Up and
// Down; the view alone does not move from a hidden cell.
QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex cur = currentIndex();
    if (!cur.isValid() || !isColumnHidden(cur.column()) || (action != MoveUp && action != MoveDown))
        return QTableView::moveCursor(action, modifiers);
    const int step = action == MoveUp ? -1 : 1;
    for (int r = cur.row() + step; r >= 0 && r < m_model->rowCount(); r += step)
        if (!isRowHidden(r)) return m_model->index(r, cur.column());
    return cur;
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid()) m_col = current.column();
    if (!current.isValid() || current == previous) return;
    QPointer<FlexGrid> self(this);
    emit EnterCell();
    if (self) emit RowColChange();
}
