// The cells of an .xls that freexl leaves out: the stored results of formulas and boolean or error cells.
// They are read straight from the BIFF8 workbook stream of the compound document.
#include <QFile>
#include <QtEndian>

#include "platform/workbookreader_p.h"

namespace WorkbookReader::detail {
namespace {
const quint32 kEndOfChain = 0xFFFFFFFE;
const quint32 kNoStream = 0xFFFFFFFF;

quint16 u16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// A compound document (the container of .xls files): sectors chained by an allocation table.
class CompoundFile {
public:
    bool open(const QByteArray& file)
    {
        m_file = file;
        if (file.size() < 512) return false;
        const int shift = u16(file, 0x1E), miniShift = u16(file, 0x20);
        if (shift < 7 || shift > 16 || miniShift < 2 || miniShift >= shift) return false;
        m_sectorSize = 1 << shift;
        m_miniSectorSize = 1 << miniShift;
        m_cutoff = u32(file, 0x38);
        if (!readFat(u32(file, 0x2C), u32(file, 0x44), u32(file, 0x48))) return false;
        QByteArray dir;
        if (!chain(u32(file, 0x30), m_fat, false, -1, &dir)) return false;
        for (qsizetype at = 0; at + 128 <= dir.size(); at += 128) {
            const int nameBytes = qMin<int>(u16(dir, at + 0x40), 64);
            Entry e;
            e.name =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + at), qMax(0, nameBytes / 2 - 1));
            e.type = quint8(dir[at + 0x42]);
            e.start = u32(dir, at + 0x74);
            e.size = u32(dir, at + 0x78);
            m_entries.append(e);
        }
        if (m_entries.isEmpty() || m_entries[0].type != 5) return false;
        QByteArray miniFatBytes;
        if (!chain(u32(file, 0x3C), m_fat, false, -1, &miniFatBytes)) return false;
        for (qsizetype at = 0; at + 4 <= miniFatBytes.size(); at += 4) m_miniFat.append(u32(miniFatBytes, at));
        return chain(m_entries[0].start, m_fat, false, m_entries[0].size, &m_miniStream);
    }

    // The stream of that name in the root storage; false when there is none or it cannot be followed.
    bool stream(const QString& name, QByteArray* out) const
    {
        for (const Entry& e : m_entries)
            if (e.type == 2 && e.name.compare(name, Qt::CaseInsensitive) == 0)
                return chain(e.start, e.size < m_cutoff ? m_miniFat : m_fat, e.size < m_cutoff, e.size, out);
        return false;
    }

private:
    struct Entry {
        QString name;
        int type = 0;
        quint32 start = kNoStream;
        quint32 size = 0;
    };

    bool readFat(quint32 fatSectors, quint32 difatStart, quint32 difatSectors)
    {
        QList<quint32> fatAt;
        for (int i = 0; i < 109; ++i) fatAt.append(u32(m_file, 0x4C + 4 * i));
        quint32 s = difatStart;
        for (quint32 n = 0; n < difatSectors && s < kEndOfChain; ++n) {
            const qsizetype at = sectorOffset(s);
            if (at < 0) return false;
            for (int i = 0; i < m_sectorSize / 4 - 1; ++i) fatAt.append(u32(m_file, at + 4 * i));
            s = u32(m_file, at + m_sectorSize - 4);
        }
        if (fatSectors > quint32(fatAt.size())) return false;
        for (quint32 i = 0; i < fatSectors; ++i) {
            const qsizetype at = sectorOffset(fatAt[i]);
            if (at < 0) return false;
            for (int j = 0; j < m_sectorSize / 4; ++j) m_fat.append(u32(m_file, at + 4 * j));
        }
        return true;
    }

    qsizetype sectorOffset(quint32 s) const
    {
        const qint64 at = (qint64(s) + 1) * m_sectorSize;
        return at + m_sectorSize <= m_file.size() ? qsizetype(at) : -1;
    }

    // Follows a chain of (mini) sectors; `size` < 0 reads to its end. A loop or a sector outside the file fails.
    bool chain(quint32 s, const QList<quint32>& table, bool mini, qint64 size, QByteArray* out) const
    {
        out->clear();
        const int unit = mini ? m_miniSectorSize : m_sectorSize;
        for (qsizetype steps = 0; s != kEndOfChain && (size < 0 || out->size() < size); ++steps) {
            if (s >= quint32(table.size()) || steps > table.size()) return false;
            if (mini) {
                const qint64 at = qint64(s) * unit;
                if (at + unit > m_miniStream.size()) return false;
                out->append(m_miniStream.constData() + at, unit);
            } else {
                const qsizetype at = sectorOffset(s);
                if (at < 0) return false;
                out->append(m_file.constData() + at, unit);
            }
            s = table[s];
        }
        if (size >= 0) {
            if (out->size() < size) return false;
            out->truncate(qsizetype(size));
        }
        return true;
    }

    QByteArray m_file, m_miniStream;
    int m_sectorSize = 512, m_miniSectorSize = 64;
    quint32 m_cutoff = 4096;
    QList<quint32> m_fat, m_miniFat;
    QList<Entry> m_entries;
};

struct Record {
    quint16 id = 0;
    QByteArray data;
};

// The records of a stream from an offset on; false when a record runs past the end.
class Records {
public:
    Records(const QByteArray& stream, qsizetype from) : m_s(&stream), m_at(from) {}
    bool next(Record* r)
    {
        if (m_at < 0 || m_at + 4 > m_s->size()) return false;
        r->id = u16(*m_s, m_at);
        const quint16 len = u16(*m_s, m_at + 2);
        if (m_at + 4 + len > m_s->size()) return false;
        r->data = m_s->mid(m_at + 4, len);
        m_at += 4 + len;
        return true;
    }

private:
    const QByteArray* m_s;
    qsizetype m_at;
};

// Characters of an unicode string, 8-bit or 16-bit as its flag byte says; each continuation has its own flag.
QString biffString(const QList<QByteArray>& parts, qsizetype at, int chars)
{
    QString s;
    for (int p = 0; p < parts.size() && s.size() < chars; ++p) {
        const QByteArray& d = parts[p];
        if (at >= d.size()) break;
        const bool wide = d[at] & 1;
        for (++at; s.size() < chars && at + (wide ? 2 : 1) <= d.size(); at += wide ? 2 : 1)
            s += wide ? QChar(u16(d, at)) : QChar(uchar(d[at]));
        at = 0;
    }
    return s;
}

QString errorText(quint8 code)
{
    static const struct {
        quint8 code;
        const char* text;
    } kErrors[] = {{0x00, "#NULL!"}, {0x07, "#DIV/0!"}, {0x0F, "#VALUE!"}, {0x17, "#REF!"},
                   {0x1D, "#NAME?"}, {0x24, "#NUM!"},   {0x2A, "#N/A"}};
    for (const auto& e : kErrors)
        if (e.code == code) return QString::fromLatin1(e.text);
    return QStringLiteral("#N/A");
}

QString boolText(quint8 v)
{
    return v ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// The sheet's offset in the stream, from the globals' sheet list; -1 when it is not listed.
qsizetype sheetOffset(const QByteArray& stream, const QString& sheetName)
{
    Records recs(stream, 0);
    Record r;
    while (recs.next(&r) && r.id != 0x000A) {
        if (r.id != 0x0085 || r.data.size() < 8) continue;
        const QString name = biffString({r.data}, 7, quint8(r.data[6]));
        if (name == sheetName) return u32(r.data, 0);
    }
    return -1;
}
}  // namespace

bool readXlsExtraCells(const QString& path, const QString& sheetName, Sheet* sheet)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxUnpackedBytes) return false;
    CompoundFile cf;
    QByteArray stream;
    if (!cf.open(f.readAll())) return false;
    if (!cf.stream(QStringLiteral("Workbook"), &stream)) return true;  // an older BIFF: freexl's cells only
    if (stream.size() < 8 || u16(stream, 0) != 0x0809 || u16(stream, 4) != 0x0600) return true;
    Records recs(stream, sheetOffset(stream, sheetName));
    Record r;
    int depth = 0;
    int pendingRow = -1, pendingCol = -1;  // a formula whose text follows in a STRING record
    while (recs.next(&r)) {
        const QByteArray& d = r.data;
        if (r.id == 0x0809) ++depth;
        if (r.id == 0x000A && --depth <= 0) return true;
        if (depth != 1) continue;  // charts embedded in the sheet
        if (r.id == 0x0006 && d.size() >= 20) {
            const int row = u16(d, 0) + 1, col = u16(d, 2) + 1;
            QString text;
            if (u16(d, 12) != 0xFFFF) {
                text = generalNumber(qFromLittleEndian<double>(d.constData() + 6));
            } else if (d[6] == 0) {
                pendingRow = row;
                pendingCol = col;
            } else if (d[6] == 1) {
                text = boolText(quint8(d[8]));
            } else if (d[6] == 2) {
                text = errorText(quint8(d[8]));
            }
            if (!setCell(sheet, row, col, text)) return false;
        } else if (r.id == 0x0207 && pendingRow > 0 && d.size() >= 3) {
            QList<QByteArray> parts{d};
            Record c;
            Records peek = recs;
            while (peek.next(&c) && c.id == 0x003C) {
                parts.append(c.data);
                recs = peek;
            }
            if (!setCell(sheet, pendingRow, pendingCol, biffString(parts, 2, u16(d, 0)))) return false;
            pendingRow = -1;
        } else if (r.id == 0x0205 && d.size() >= 8) {
            const QString text = d[7] ? errorText(quint8(d[6])) : boolText(quint8(d[6]));
            if (!setCell(sheet, u16(d, 0) + 1, u16(d, 2) + 1, text)) return false;
        }
    }
    return false;  // the sheet never ended
}

}  // namespace WorkbookReader::detail
