#include <QFontMetricsF>
#include <QHash>
#include <cmath>
#include <optional>

#include "platform/flexgrid_p.h"

namespace {
// The widths of a font's characters, each laid out once. A text's width is all but the sum of its characters' (a
// face's kerning narrows a pair by a fraction of a pixel), so that adding them up costs a look-up a character where
// laying out each text of a large report would cost more than its fill.
class Advances {
public:
    explicit Advances(const QFont& font) : m_metrics(font)
    {
        for (char16_t u = 0; u < kAscii; ++u) m_ascii[u] = units(m_metrics.horizontalAdvance(QChar(u)));
    }

    qreal sum(QStringView text)
    {
        // Codes and numbers are plain letters and digits: added up in a loop of their own, which keeps to registers.
        qint64 sum = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u >= kAscii) return others(text);
            sum += m_ascii[u];
        }
        return qreal(sum) / kUnit;
    }
    // As the cell lays it out.
    qreal laidOut(QStringView text) const { return m_metrics.horizontalAdvance(text.toString()); }

private:
    static constexpr char16_t kAscii = 128;
    static constexpr int kUnit = 64;  // the widths are kept in 64ths of a pixel, as the fonts give them
    static qint64 units(qreal px) { return qRound64(px * kUnit); }

    qreal others(QStringView text)
    {
        qint64 sum = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u < kAscii) {
                sum += m_ascii[u];
                continue;
            }
            // Characters that lay out only with their neighbours: the text as a whole.
            if (QChar::isSurrogate(u) || QChar::isMark(u)) return laidOut(text);
            auto it = m_other.constFind(u);
            if (it == m_other.cend()) it = m_other.insert(u, units(m_metrics.horizontalAdvance(QChar(u))));
            sum += *it;
        }
        return qreal(sum) / kUnit;
    }

    QFontMetricsF m_metrics;
    qint64 m_ascii[kAscii];
    QHash<char16_t, qint64> m_other;
};

// Texts within a pixel of the widest sum that are laid out whole, at most.
constexpr size_t kLaidOut = 8;
}  // namespace

void FlexGrid::fitTexts(const std::vector<int>& cols)
{
    // The columns measured, each with the widest sum of its texts so far and the texts within a pixel of it.
    struct Measured {
        int col;
        qreal widest = 0;
        std::vector<std::pair<QStringView, bool>> widestTexts;  // bold or not
        // The text of the row above, not measured again: the lines of a document repeat its number.
        QStringView above;
    };
    std::vector<Measured> measured;
    for (const int c : cols)
        if (c >= 0 && c < Cols() && !m_model->m_cols[size_t(c)].hidden && m_model->m_cols[size_t(c)].width != 0)
            measured.push_back({c});
    Advances plain(font());
    std::optional<Advances> bold;  // rows of totals
    const auto advances = [&](bool b) -> Advances& {
        if (!b) return plain;
        if (!bold) {
            QFont f = font();
            f.setBold(true);
            bold.emplace(f);
        }
        return *bold;
    };
    const std::vector<FlexRow>& rows = m_model->m_rows;
    std::vector<QStringView> cells;
    for (size_t r = 1; r < rows.size() && !measured.empty(); ++r) {
        rows[r].views(cells);
        for (Measured& m : measured) {
            if (size_t(m.col) >= cells.size()) continue;
            const QStringView text = cells[size_t(m.col)];
            const FlexCellStyle* s = rows[r].style(m.col);
            const bool b = s && s->bold > 0;
            if (text.isEmpty() || (!b && text == m.above)) continue;
            if (!b) m.above = text;
            const qreal w = advances(b).sum(text);
            if (w > m.widest + 1) {
                m.widest = w;
                m.widestTexts.clear();
            }
            if (w + 1 >= m.widest && m.widestTexts.size() < kLaidOut) m.widestTexts.emplace_back(text, b);
        }
    }
    std::vector<int> need(size_t(Cols()), 0);
    for (const Measured& m : measured) {
        if (m.widest <= 0) continue;
        qreal laid = m.widest;
        for (const auto& [text, b] : m.widestTexts) laid = std::max(laid, advances(b).laidOut(text));
        need[size_t(m.col)] = pixelsToTwips(int(std::ceil(laid)) + 2 * kCellTextMargin);
    }
    for (int c = 0; c < Cols(); ++c) {
        FlexColumn& column = m_model->m_cols[size_t(c)];
        if (column.fitted == need[size_t(c)]) continue;
        column.fitted = need[size_t(c)];
        applyColumn(c);
    }
}
