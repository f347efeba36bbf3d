#include <QFont>
#include <QLocale>
#include <QStringDecoder>
#include <algorithm>
#include <cstdlib>

#include <sys/mman.h>

#include "platform/flexgrid_p.h"

// ---------------------------------------------------------------- rows

namespace {
// The length at `p` of a packed header; moves p past it.
inline qsizetype readLength(const char16_t*& p)
{
    qsizetype n = *p++;
    if (n & 0x8000) n = ((n & 0x7FFF) << 16) | *p++;
    return n;
}

qsizetype headerSize(int n, const qsizetype* lengths)
{
    qsizetype size = 1;
    for (int i = 0; i < n; ++i) size += lengths[i] < 0x8000 ? 1 : 2;
    return size;
}

// Writes the header of n cells at `out`; the position after it.
char16_t* writeHeader(char16_t* out, int n, const qsizetype* lengths)
{
    *out++ = char16_t(n);
    for (int i = 0; i < n; ++i) {
        const qsizetype len = lengths[i];
        if (len < 0x8000) {
            *out++ = char16_t(len);
        } else {
            *out++ = char16_t(0x8000 | (len >> 16));
            *out++ = char16_t(len & 0xFFFF);
        }
    }
    return out;
}
}  // namespace

std::vector<QStringView> FlexRow::views() const
{
    std::vector<QStringView> cells;
    views(cells);
    return cells;
}

void FlexRow::views(std::vector<QStringView>& cells) const
{
    cells.clear();
    const int n = count();
    if (n == 0) return;
    cells.reserve(size_t(n));
    const char16_t* head = reinterpret_cast<const char16_t*>(m_packed.constData()) + 1;
    const char16_t* p = head;
    for (int i = 0; i < n; ++i) readLength(p);  // p: the first cell's characters
    for (int i = 0; i < n; ++i) {
        const qsizetype len = readLength(head);
        cells.emplace_back(p, len);
        p += len;
    }
}

QString FlexRow::text(int c) const
{
    const int n = count();
    if (c < 0 || c >= n) return QString();
    const char16_t* p = reinterpret_cast<const char16_t*>(m_packed.constData()) + 1;
    qsizetype before = 0, len = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype l = readLength(p);
        if (i < c) before += l;
        if (i == c) len = l;
    }
    return len ? QString(reinterpret_cast<const QChar*>(p + before), len) : QString();
}

void FlexRow::pack(const std::vector<QStringView>& cells, bool exact, FlexRowStore* store)
{
    if (cells.empty()) return m_packed.clear();
    std::vector<qsizetype> lengths;
    lengths.reserve(cells.size());
    qsizetype size = 0;
    for (QStringView v : cells) {
        lengths.push_back(v.size());
        size += v.size();
    }
    const int n = int(cells.size());
    size += headerSize(n, lengths.data());
    // Built aside first, since the cells may lie in the string being rewritten.
    thread_local std::vector<char16_t> scratch;
    scratch.resize(size_t(size));
    char16_t* out = writeHeader(scratch.data(), n, lengths.data());
    for (QStringView v : cells) out = std::copy(v.utf16(), v.utf16() + v.size(), out);
    // A fill packs each row once, to its size; cells written one by one reuse the row's room, which grows by
    // steps like any string.
    if (store)
        m_packed = store->keep(QStringView(scratch.data(), size));
    else if (exact)
        m_packed = QString(reinterpret_cast<const QChar*>(scratch.data()), size);
    else {
        m_packed.resize(size);
        std::copy(scratch.begin(), scratch.end(), reinterpret_cast<char16_t*>(m_packed.data()));
    }
}

void FlexRow::setText(int c, const QString& text)
{
    if (c < 0) return;
    std::vector<QStringView> cells = views();
    if (int(cells.size()) <= c) cells.resize(size_t(c) + 1);
    cells[size_t(c)] = text;
    pack(cells, false);
}

void FlexRow::setText(int c, QStringView text, FlexRowStore& store)
{
    if (c < 0) return;
    thread_local std::vector<QStringView> cells;
    views(cells);
    if (int(cells.size()) <= c) cells.resize(size_t(c) + 1);
    cells[size_t(c)] = text;
    pack(cells, true, &store);
}

void FlexRow::setTexts(const QStringList& cells, int max)
{
    std::vector<QStringView> v;
    const qsizetype n = std::min<qsizetype>(cells.size(), max);
    v.reserve(size_t(n));
    for (qsizetype i = 0; i < n; ++i) v.emplace_back(cells.at(i));
    pack(v, true);
}

void FlexRow::truncate(int n)
{
    if (count() <= n) return;
    std::vector<QStringView> cells = views();
    cells.resize(size_t(std::max(n, 0)));
    pack(cells, true);
}

// ---------------------------------------------------------------- store of filled rows

namespace {
constexpr size_t kBlockBytes = size_t(2) << 20;
constexpr size_t kBlockChars = kBlockBytes / sizeof(char16_t);
}  // namespace

QString FlexRowStore::keep(QStringView packed)
{
    const size_t n = size_t(packed.size());
    if (n == 0 || n > kBlockChars / 8) return packed.toString();
    if (m_blocks.empty() || m_used + n > kBlockChars) {
        void* block = std::aligned_alloc(kBlockBytes, kBlockBytes);
        if (!block) return packed.toString();
        madvise(block, kBlockBytes, MADV_HUGEPAGE);
        m_blocks.push_back(static_cast<char16_t*>(block));
        m_used = 0;
    }
    char16_t* at = m_blocks.back() + m_used;
    std::copy(packed.utf16(), packed.utf16() + n, at);
    m_used += n;
    return QString::fromRawData(reinterpret_cast<const QChar*>(at), qsizetype(n));
}

void FlexRowStore::release()
{
    for (char16_t* block : m_blocks) std::free(block);
    m_blocks.clear();
    m_used = 0;
}

// ---------------------------------------------------------------- rows built for appendRows

QChar* FlexRowBuilder::room(int col, qsizetype chars)
{
    if (col < 0) return nullptr;
    if (size_t(col) >= m_cells.size()) m_cells.resize(size_t(col) + 1);
    Cell& c = m_cells[size_t(col)];
    c.at = qsizetype(m_chars.size());
    c.size = chars;
    m_chars.resize(m_chars.size() + size_t(chars));
    return reinterpret_cast<QChar*>(m_chars.data() + c.at);
}

void FlexRowBuilder::setCell(int col, QStringView text)
{
    if (QChar* out = room(col, text.size())) std::copy(text.begin(), text.end(), out);
}

void FlexRowBuilder::setCellLatin1(int col, QLatin1String text)
{
    if (QChar* out = room(col, text.size()))
        for (char ch : text) *out++ = QLatin1Char(ch);
}

void FlexRowBuilder::setCellUtf8(int col, QByteArrayView utf8, qsizetype maxChars)
{
    QChar* out = room(col, utf8.size());  // a byte never makes more than one character
    if (!out) return;
    // Codes, numbers and dates are ASCII, names mostly characters of two or three bytes: those are decoded here,
    // where a decoder costs more than the copy. The rest (a mark of byte order at the start, which the decoder
    // drops, four-byte characters, broken or odd sequences) goes to the decoder from the first of them on.
    const auto* b = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype size = utf8.size();
    qsizetype i = 0, n = 0;
    const bool bomFirst = size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;
    while (i < size && !bomFirst) {
        const unsigned c = b[i];
        if (c < 0x80) {
            out[n++] = QChar(char16_t(c));
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF && i + 1 < size && (b[i + 1] & 0xC0) == 0x80) {
            out[n++] = QChar(char16_t(((c & 0x1F) << 6) | (b[i + 1] & 0x3F)));
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF && i + 2 < size && (b[i + 1] & 0xC0) == 0x80 && (b[i + 2] & 0xC0) == 0x80) {
            const unsigned u = ((c & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) | (b[i + 2] & 0x3F);
            // Not an overlong form or a surrogate.
            if (u < 0x800 || (u >= 0xD800 && u < 0xE000)) break;
            out[n++] = QChar(char16_t(u));
            i += 3;
        } else {
            break;
        }
    }
    if (i < size) {
        // A mark of byte order is dropped only at the text's start, as a decoder of the whole text drops it.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               i ? QStringDecoder::Flag::ConvertInitialBom : QStringDecoder::Flag::Default);
        n += decoder.appendToBuffer(out + n, utf8.sliced(i)) - (out + n);
    }
    if (maxChars >= 0 && n > maxChars) n = maxChars;
    Cell& c = m_cells[size_t(col)];
    c.size = n;
    m_chars.resize(size_t(c.at + n));
}

void FlexRowBuilder::endRow()
{
    int n = int(m_cells.size());
    while (n > 0 && m_cells[size_t(n - 1)].size <= 0) --n;  // empty cells at the end are not kept
    thread_local std::vector<qsizetype> lengths;
    thread_local std::vector<char16_t> ordered;
    lengths.resize(size_t(n));
    bool inOrder = true;
    qsizetype at = 0;
    for (int i = 0; i < n; ++i) {
        const Cell& c = m_cells[size_t(i)];
        lengths[size_t(i)] = std::max<qsizetype>(c.size, 0);
        if (c.size > 0 && c.at != at) inOrder = false;
        at += lengths[size_t(i)];
    }
    const char16_t* chars = m_chars.data();
    if (!inOrder || at != qsizetype(m_chars.size())) {  // cells set out of column order, or set twice
        ordered.clear();
        for (int i = 0; i < n; ++i) {
            const Cell& c = m_cells[size_t(i)];
            if (c.size > 0) ordered.insert(ordered.end(), m_chars.begin() + c.at, m_chars.begin() + c.at + c.size);
        }
        chars = ordered.data();
    }
    if (n > 0) {
        const size_t start = m_packed.size();
        m_packed.resize(start + size_t(headerSize(n, lengths.data()) + at));
        std::copy(chars, chars + at, writeHeader(m_packed.data() + start, n, lengths.data()));
    }
    m_ends.push_back(m_packed.size());
    m_chars.clear();
    m_cells.clear();
}

// ---------------------------------------------------------------- model

FlexGridModel::FlexGridModel(FlexGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size()) - 1;
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_cols.size());
}

Qt::Alignment FlexGridModel::toQt(int a, bool isNumber)
{
    if (a < 0 || a > 8) a = isNumber ? FlexGrid::flexAlignRightCenter : FlexGrid::flexAlignLeftCenter;
    static const Qt::Alignment h[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment v[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[a / 3] | v[a % 3];
}

QVariant FlexGridModel::styleData(const FlexCellStyle* s, int role) const
{
    if (!s) return QVariant();
    if (role == Qt::FontRole && s->bold >= 0) {
        QFont f = m_grid->font();
        f.setBold(s->bold > 0);
        return f;
    }
    if (role == Qt::ForegroundRole && s->fore.isValid()) return s->fore;
    return QVariant();
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return QVariant();
    const FlexRow& row = m_rows[size_t(index.row()) + 1];
    const int c = index.column();
    const FlexColumn& col = m_cols[size_t(c)];
    const bool fixed = c < m_fixedCols;
    const bool check = !fixed && col.dataType == FlexGrid::flexDTBoolean;
    switch (role) {
        case Qt::DisplayRole:
            if (check) return QVariant();
            return row.text(c);
        case Qt::EditRole:
            return row.text(c);
        case Qt::CheckStateRole:
            if (!check) return QVariant();
            return FlexGrid::isChecked(row.text(c)) ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole: {
            double v;
            const bool number = col.align == 9 && FlexGrid::parseNumber(row.text(c), &v);
            return QVariant::fromValue(toQt(col.align, number));
        }
        case Qt::FontRole:
        case Qt::ForegroundRole:
            return styleData(row.style(c), role);
        case Qt::BackgroundRole:
            if (const FlexCellStyle* s = row.style(c); s && s->back.isValid()) return s->back;
            if (fixed) return m_backColorFixed.isValid() ? m_backColorFixed : m_grid->palette().button().color();
            return m_backColor.isValid() ? QVariant(m_backColor) : QVariant();
        default:
            return QVariant();
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_cols.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const FlexRow& captions = m_rows[0];
    switch (role) {
        case Qt::DisplayRole:
            return captions.text(section);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(toQt(m_cols[size_t(section)].fixedAlign, false));
        case Qt::FontRole:
        case Qt::ForegroundRole:
            return styleData(captions.style(section), role);
        default:
            return QVariant();
    }
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.column() < m_fixedCols) return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Check boxes are toggled by the delegate, never through an editor.
    if (m_grid->Editable() != FlexGrid::flexEDNone &&
        m_cols[size_t(index.column())].dataType != FlexGrid::flexDTBoolean)
        f |= Qt::ItemIsEditable;
    return f;
}

bool FlexGridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && bool(m_feed);
}

void FlexGridModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !m_feed) return;
    const quint64 serial = m_feedSerial;
    const std::function<bool()> feed = m_feed;  // the feed may end or replace itself
    if (!feed() && serial == m_feedSerial) m_feed = nullptr;
}

void FlexGridModel::noteChanged(int row1, int col1, int row2, int col2)
{
    if (m_pending) {
        m_top = std::min(m_top, row1);
        m_left = std::min(m_left, col1);
        m_bottom = std::max(m_bottom, row2);
        m_right = std::max(m_right, col2);
        return;
    }
    m_pending = true;
    m_top = row1;
    m_left = col1;
    m_bottom = row2;
    m_right = col2;
    if (m_redraw) QMetaObject::invokeMethod(this, &FlexGridModel::flush, Qt::QueuedConnection);
}

void FlexGridModel::flush()
{
    if (!m_pending || !m_redraw) return;
    m_pending = false;
    // Rows or columns may have gone since the change was noted.
    const int top = std::max(m_top, 1) - 1, bottom = std::min(m_bottom, rowCount()) - 1;
    const int left = std::max(m_left, 0), right = std::min(m_right, columnCount() - 1);
    if (top <= bottom && left <= right) emit dataChanged(index(top, left), index(bottom, right));
}

void FlexGridModel::permuteRows(const std::vector<int>& order)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newPos(order.size());
    for (size_t i = 0; i < order.size(); ++i) newPos[size_t(order[i])] = int(i);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& idx : before) after << index(newPos[size_t(idx.row())], idx.column());
    changePersistentIndexList(before, after);

    std::vector<FlexRow> sorted;
    sorted.reserve(m_rows.size());
    sorted.push_back(std::move(m_rows[0]));
    for (int old : order) sorted.push_back(std::move(m_rows[size_t(old) + 1]));
    m_rows.swap(sorted);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
