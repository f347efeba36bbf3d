#include <cmath>

#include "core/db.h"
#include "core/dbinternal.h"
#include "platform/log.h"

using namespace DbInternal;

int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Recordset::value(int i) const
{
    if (eof() || bof() || i < 0 || i >= m_names.size()) return QVariant();
    return m_rows[size_t(m_pos)][size_t(i)];
}
QVariant Recordset::value(const QString& name) const
{
    return value(fieldIndex(name));
}
QString Recordset::str(int i) const
{
    const QVariant v = value(i);
    return v.isNull() ? QString() : v.toString();
}
QString Recordset::str(const QString& name) const
{
    return str(fieldIndex(name));
}
double Recordset::num(int i) const
{
    const QVariant v = value(i);
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok ? d : 0;
}
double Recordset::num(const QString& name) const
{
    return num(fieldIndex(name));
}
qint64 Recordset::integer(const QString& name) const
{
    return qint64(std::llround(num(name)));
}
qint64 Recordset::integer(int i) const { return qint64(std::llround(num(i))); }

bool Recordset::moveFirst()
{
    m_afterDelete = false;
    if (!writePending()) {
        m_pos = 0;
        return false;
    }
    m_pos = 0;
    return !eof();
}
bool Recordset::moveNext()
{
    const bool ok = writePending();
    if (m_afterDelete)
        m_afterDelete = false;  // the row after a deleted one is already current
    else if (m_pos < int(m_rows.size()))
        ++m_pos;
    return ok && !eof();
}
bool Recordset::movePrevious()
{
    m_afterDelete = false;
    const bool ok = writePending();
    if (m_pos >= 0) --m_pos;
    return ok && !bof();
}
bool Recordset::moveLast()
{
    m_afterDelete = false;
    const bool ok = writePending();
    m_pos = int(m_rows.size()) - 1;
    if (m_rows.empty()) m_pos = 0;
    return ok && !eof();
}

bool Recordset::find(const QString& field, const QVariant& value)
{
    const int col = fieldIndex(field);
    if (col < 0) {
        m_error = QStringLiteral("没有此字段");
        return false;
    }
    if (!writePending()) return false;
    m_afterDelete = false;
    if (m_pos < 0) m_pos = 0;
    for (; m_pos < int(m_rows.size()); ++m_pos)
        if (sameValue(m_rows[size_t(m_pos)][size_t(col)], value)) return true;
    return false;
}

bool Recordset::find(const QString& criterion)
{
    const int eq = criterion.indexOf('=');
    if (eq < 0) {
        m_error = QStringLiteral("查找条件无效");
        return false;
    }
    const QString field = criterion.left(eq).trimmed();
    QString v = criterion.mid(eq + 1).trimmed();
    if (v.size() >= 2 && v.startsWith('\'') && v.endsWith('\'')) v = v.mid(1, v.size() - 2).replace("''", "'");
    return find(field, QVariant(v));
}

bool Recordset::setValue(int i, const QVariant& v)
{
    if (eof() || bof() || i < 0 || i >= m_names.size()) {
        m_error = QStringLiteral("当前没有记录");
        return false;
    }
    if (!m_editing) {
        m_before = m_rows[size_t(m_pos)];
        m_dirty.assign(size_t(m_names.size()), false);
        m_editing = true;
    }
    m_rows[size_t(m_pos)][size_t(i)] = v;
    m_dirty[size_t(i)] = true;
    return true;
}
bool Recordset::setValue(const QString& name, const QVariant& v)
{
    const int i = fieldIndex(name);
    if (i < 0) {
        m_error = QStringLiteral("没有此字段：") + name;
        return false;
    }
    return setValue(i, v);
}

bool Recordset::addNew()
{
    if (!writePending()) return false;
    if (!updatable()) {
        m_error = QStringLiteral("记录集不可更新");
        return false;
    }
    m_afterDelete = false;
    m_rows.emplace_back(size_t(m_names.size()));
    m_pos = int(m_rows.size()) - 1;
    m_before = m_rows.back();
    m_dirty.assign(size_t(m_names.size()), false);
    m_editing = true;
    m_adding = true;
    return true;
}

bool Recordset::cancelUpdate()
{
    if (!m_editing) return true;
    if (m_adding) {
        m_rows.erase(m_rows.begin() + m_pos);
        m_pos = qMin(m_pos, int(m_rows.size()));
    } else {
        m_rows[size_t(m_pos)] = m_before;
    }
    m_editing = m_adding = false;
    return true;
}

bool Recordset::update()
{
    return writePending();
}

// The new row holds what the table made of it (its key, default values, stored types), so that a later change
// of the same row passes the optimistic check.
void Recordset::rereadInserted(qint64 id)
{
    QStringList cols;
    for (const QString& o : m_origin)
        if (!o.isEmpty()) cols << SqlIdent(o);
    if (cols.isEmpty() || id == 0) return;
    const QString key = m_key.isEmpty() ? QStringLiteral("rowid") : SqlIdent(m_key);
    RecordsetPtr back =
        m_conn->query("SELECT " + cols.join(',') + " FROM " + SqlIdent(m_table) + " WHERE " + key + "=?", {id});
    if (!back || back->eof()) return;
    auto& row = m_rows[size_t(m_pos)];
    int k = 0;
    for (int i = 0; i < m_names.size(); ++i)
        if (!m_origin[i].isEmpty()) row[size_t(i)] = back->value(k++);
}

// The condition that finds a row by every value it had when read (appended to `vals`): a row changed or
// deleted meanwhile by another connection matches nothing. Without the key, the first row that matches.
QString Recordset::rowMatch(const std::vector<QVariant>& row, QVariantList* vals) const
{
    QStringList where;
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_origin[i].isEmpty()) continue;
        where << SqlIdent(m_origin[i]) + " IS ?";
        *vals << row[size_t(i)];
    }
    if (m_keyCol >= 0) return where.join(" AND ");
    const QString t = SqlIdent(m_table);
    return "rowid=(SELECT rowid FROM " + t + " WHERE " + where.join(" AND ") + " LIMIT 1)";
}

// Writes the row being edited or added. An update matches the row by its key and by every value it had when
// read, so that a change made meanwhile by another connection is refused instead of overwritten.
bool Recordset::writePending()
{
    if (!m_editing) return true;
    m_error.clear();
    if (!updatable()) {
        m_error = QStringLiteral("记录集不可更新");
        cancelUpdate();
        return false;
    }
    auto& row = m_rows[size_t(m_pos)];
    const QString t = SqlIdent(m_table);
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < m_names.size(); ++i)
        if (m_dirty[size_t(i)] && !m_origin[i].isEmpty()) {
            cols << SqlIdent(m_origin[i]);
            vals << row[size_t(i)];
        }
    Connection& c = *m_conn;
    if (m_adding) {
        QString sql = cols.isEmpty() ? "INSERT INTO " + t + " DEFAULT VALUES"
                                     : "INSERT INTO " + t + " (" + cols.join(',') + ") VALUES (" +
                                           QStringList(QList<QString>(cols.size(), "?")).join(',') + ")";
        if (!c.exec(sql, vals)) {
            m_error = c.lastError();
            cancelUpdate();
            return false;
        }
        rereadInserted(c.lastInsertId());
        m_editing = m_adding = false;
        return true;
    }
    if (cols.isEmpty()) {
        m_editing = false;
        return true;
    }
    const QString sql = "UPDATE " + t + " SET " + cols.join("=?,") + "=? WHERE " + rowMatch(m_before, &vals);
    if (!c.exec(sql, vals)) {
        m_error = c.lastError();
        cancelUpdate();
        return false;
    }
    if (c.changes() == 0) {
        m_error = QStringLiteral("记录已被其他用户修改或删除");
        Log::write("recordset update refused: row of " + m_table + " changed meanwhile");
        cancelUpdate();
        return false;
    }
    m_editing = false;
    return true;
}

bool Recordset::del()
{
    if (eof() || bof()) {
        m_error = QStringLiteral("当前没有记录");
        return false;
    }
    if (m_editing && m_adding) return cancelUpdate();
    if (m_editing) cancelUpdate();
    if (!updatable()) {
        m_error = QStringLiteral("记录集不可更新");
        return false;
    }
    QVariantList vals;
    const QString sql = "DELETE FROM " + SqlIdent(m_table) + " WHERE " + rowMatch(m_rows[size_t(m_pos)], &vals);
    Connection& c = *m_conn;
    if (!c.exec(sql, vals)) {
        m_error = c.lastError();
        return false;
    }
    if (c.changes() == 0) {
        m_error = QStringLiteral("记录已被其他用户修改或删除");
        return false;
    }
    // The row leaves the recordset; as on the platform, the next move goes to the row that followed it.
    m_rows.erase(m_rows.begin() + m_pos);
    m_afterDelete = true;
    return true;
}
