#include "basedata/categorydata.h"

#include "basedata/categorykind.h"
#include "core/pinyin.h"
#include "core/sqllike.h"
#include "platform/msgbox.h"

namespace Category {
namespace {

QString table(const CategoryKind& k)
{
    return QString::fromLatin1(k.table);
}
QString items(const CategoryKind& k)
{
    return QString::fromLatin1(k.itemTable);
}

// The condition that keeps partner rows to the kind (supplier and customer trees share one key space), last in
// a WHERE clause, and the parameters of a statement with the kind's dwlx after the others.
QString ofKind(const CategoryKind& k)
{
    return k.dwlx ? QStringLiteral(" AND dwlx = ?") : QString();
}
QVariantList withKind(const CategoryKind& k, QVariantList params)
{
    if (k.dwlx) params << k.dwlx;
    return params;
}

RecordsetPtr query(Connection* conn, const QString& sql, const QVariantList& params)
{
    return conn ? conn->query(sql, params) : ExecSQL(sql, params);
}

Probe probe(Connection* conn, const QString& sql, const QVariantList& params)
{
    RecordsetPtr rs = query(conn, sql, params);
    if (!rs) return Probe::Failed;
    return rs->eof() ? Probe::No : Probe::Yes;
}

Probe taken(const CategoryKind& k, const char* column, const QString& value, const QString& exceptKey)
{
    QString sql = "SELECT 1 FROM " + table(k) + " WHERE " + column + " = ?";
    QVariantList p{value};
    if (!exceptKey.isNull()) {
        sql += QStringLiteral(" AND nkey <> ?");
        p << exceptKey;
    }
    return probe(nullptr, sql + ofKind(k) + " LIMIT 1", withKind(k, p));
}

}  // namespace

bool refused(Probe p, const QString& words, QWidget* window)
{
    if (p == Probe::No) return false;
    MsgBox::info(p == Probe::Yes ? words : ExecSQL_Report(QStringLiteral("category check")), window);
    return true;
}

QString parentKey(const QString& key)
{
    return key.left(key.length() - 4).trimmed();
}

QString childKey(const QString& parent, int number)
{
    return parent + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

bool inSubtree(const QString& key, const QString& top)
{
    return key.startsWith(top);
}

RecordsetPtr rows(const CategoryKind& k)
{
    const QString where = k.dwlx ? QStringLiteral(" WHERE dwlx = ?") : QString();
    return ExecSQL("SELECT nkey, ntext, pysz, nexpanded FROM " + table(k) + where + " ORDER BY nkey", withKind(k, {}));
}

Probe hasDescendants(const CategoryKind& k, const QString& key)
{
    const QString sql =
        "SELECT 1 FROM " + table(k) + " WHERE " + SqlLike::like("nkey") + " AND nkey <> ?" + ofKind(k) + " LIMIT 1";
    return probe(nullptr, sql, withKind(k, {SqlLike::startsWith(key), key}));
}

Probe hasItems(const CategoryKind& k, const QString& key)
{
    const QString sql = "SELECT 1 FROM " + items(k) + " WHERE lbkey = ?" + ofKind(k) + " LIMIT 1";
    return probe(nullptr, sql, withKind(k, {key}));
}

Probe exists(const CategoryKind& k, const QString& key)
{
    return probe(nullptr, "SELECT 1 FROM " + table(k) + " WHERE nkey = ?" + ofKind(k), withKind(k, {key}));
}

Probe nameTaken(const CategoryKind& k, const QString& name, const QString& exceptKey)
{
    return taken(k, "ntext", name, exceptKey);
}

Probe prefixTaken(const CategoryKind& k, const QString& prefix, const QString& exceptKey)
{
    return taken(k, "pysz", prefix, exceptKey);
}

Probe holdsWalkIn(const CategoryKind& k, const QString& key)
{
    if (k.dwlx != 2) return Probe::No;
    return probe(nullptr, QStringLiteral("SELECT 1 FROM wldwb WHERE dwlx = 2 AND dwbh = 'lskh' AND lbkey = ? LIMIT 1"),
                 {key});
}

Filing filing(const CategoryKind& k, Connection& conn, const QString& key, const QString& name)
{
    RecordsetPtr rs = conn.query("SELECT ntext FROM " + table(k) + " WHERE nkey = ?" + ofKind(k), withKind(k, {key}));
    if (!rs) return Filing::Failed;
    if (rs->eof()) return Filing::Gone;
    return rs->str(0).trimmed() == name.trimmed() ? Filing::AsShown : Filing::Changed;
}

QString changedMeanwhile(const CategoryKind& k)
{
    return "该" + QString::fromUtf8(k.rootText) + "已被网络上其他用户修改或删除，请重新选择！";
}

bool prefixOf(const CategoryKind& k, const QString& key, QVariant* prefix)
{
    *prefix = QVariant();
    RecordsetPtr rs = ExecSQL("SELECT pysz FROM " + table(k) + " WHERE nkey = ?" + ofKind(k), withKind(k, {key}));
    if (!rs) return false;
    if (!rs->eof()) *prefix = rs->value(0);
    return true;
}

QString proposePrefix(const CategoryKind& k, const QString& name)
{
    QString p = GetPysz(name.trimmed());
    while (taken(k, "pysz", p, QString()) == Probe::Yes) p += '*';
    return p;
}

QString nextItemCode(const CategoryKind& k, const QString& key)
{
    RecordsetPtr cat = ExecSQL("SELECT pysz FROM " + table(k) + " WHERE nkey = ?" + ofKind(k), withKind(k, {key}));
    if (!cat || cat->eof()) return QString();
    const QString prefix = cat->str(0);
    const QString column = QString::fromLatin1(k.codeColumn);
    RecordsetPtr rs =
        ExecSQL("SELECT " + column + " FROM " + items(k) + " WHERE lbkey = ?" + ofKind(k), withKind(k, {key}));
    if (!rs) return QString();
    QSet<QString> used;
    for (; !rs->eof(); rs->moveNext()) used.insert(rs->str(0).toLower());
    qint64 from = 1;
    return firstFreeCode(prefix, used, &from);
}

QString firstFreeCode(const QString& prefix, const QSet<QString>& used, qint64* from)
{
    for (qint64& n = *from;; ++n) {
        const QString code = prefix + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
        if (!used.contains(code.toLower())) return code;
    }
}

QString fullMessage()
{
    return QStringLiteral("该类别下的子类别已达9999个，无法再添加！");
}

KeyOutcome newChildKey(const CategoryKind& k, const QString& parent, const QSet<QString>& taken, QString* key,
                       Connection* conn, const QString& own)
{
    if (parent.length() + 4 > kMaxKeyLength) return KeyOutcome::TooDeep;
    // One read of the parent's children in the table; other workstations may have added some since the tree
    // was filled.
    RecordsetPtr rs = query(
        conn, "SELECT nkey FROM " + table(k) + " WHERE " + SqlLike::like("nkey") + " AND length(nkey) = ?" + ofKind(k),
        withKind(k, {SqlLike::startsWith(parent), parent.length() + 4}));
    if (!rs) return KeyOutcome::Failed;
    QSet<QString> stored;
    for (; !rs->eof(); rs->moveNext()) stored.insert(rs->str(0));
    for (int n = 1; n <= kMaxChildNumber; ++n) {
        const QString candidate = childKey(parent, n);
        if (candidate != own && (taken.contains(candidate) || stored.contains(candidate))) continue;
        *key = candidate;
        return KeyOutcome::Ok;
    }
    return KeyOutcome::Full;
}

bool insert(const CategoryKind& k, const QString& key, const QString& name, const QString& prefix, QString* error)
{
    QVariantList p{key, name, prefix};
    QString sql = "INSERT INTO " + table(k) + " (nkey, ntext, pysz) VALUES (?, ?, ?)";
    if (k.dwlx != 0) {
        sql = "INSERT INTO " + table(k) + " (nkey, ntext, pysz, dwlx) VALUES (?, ?, ?, ?)";
        p << k.dwlx;
    }
    ExecSQL(sql, p);
    if (ExecSQL_Ok()) return true;
    if (error) *error = ExecSQL_Report(table(k) + " insert", DbFailure::kUnchanged);
    return false;
}

bool update(const CategoryKind& k, const QString& key, const QString& name, const QString& prefix, QString* error)
{
    QStringList sets;
    QVariantList params;
    for (const auto& [column, value] : {std::pair{"ntext", name}, std::pair{"pysz", prefix}}) {
        if (value.isNull()) continue;
        sets << QString::fromLatin1(column) + " = ?";
        params << value;
    }
    if (sets.isEmpty()) return true;
    ExecSQL("UPDATE " + table(k) + " SET " + sets.join(", ") + " WHERE nkey = ?" + ofKind(k),
            withKind(k, params << key));
    if (ExecSQL_Ok() && ExecSQL_Changes() == 1) return true;
    if (error)
        *error = ExecSQL_Ok() ? QStringLiteral("该类别已不存在。")
                              : ExecSQL_Report(table(k) + " update", DbFailure::kUnchanged);
    return false;
}

bool remove(const CategoryKind& k, const QString& key, QString* error)
{
    // One statement tests and deletes, so that a sub-category or an item filed since the question keeps it; in a
    // save's transaction, so that on the server it waits for a save in flight that files an item under it.
    const QString sql = "DELETE FROM " + table(k) + " WHERE nkey = ?" + ofKind(k) + " AND NOT EXISTS (SELECT 1 FROM " +
                        table(k) + " WHERE " + SqlLike::like("nkey") + " AND nkey <> ?" + ofKind(k) +
                        ") AND NOT EXISTS (SELECT 1 FROM " + items(k) + " WHERE lbkey = ?" + ofKind(k) + ")";
    QVariantList params = withKind(k, {key});
    params += withKind(k, {SqlLike::startsWith(key), key});
    params += withKind(k, {key});
    const QString where = table(k) + " delete";
    QString said;
    ConnectionPtr c = DbFailure::begun(ConnStr_Main(), where, &said, DbFailure::kUnchanged);
    if (!c) {
        if (error) *error = said;
        return false;
    }
    const bool ran = c->exec(sql, params);
    const bool one = ran && c->changes() == 1;
    if (one && c->commit()) return true;
    if (error && (!ran || one)) *error = DbFailure::report(where, *c, DbFailure::kUnchanged);
    c->rollback();
    if (!error || !ran || one) return false;
    if (hasDescendants(k, key) != Probe::No)
        *error = QStringLiteral("该类别下有子类别，无法删除！");
    else if (hasItems(k, key) != Probe::No)
        *error = QString::fromUtf8(k.deleteRefused);
    else
        *error = QStringLiteral("该类别已不存在。");
    return false;
}

bool setExpanded(const CategoryKind& k, const QString& key, bool open)
{
    ExecSQL("UPDATE " + table(k) + " SET nexpanded = ? WHERE nkey = ?" + ofKind(k), withKind(k, {open ? 1 : 0, key}));
    return ExecSQL_Ok();
}

DropOutcome checkDrop(const CategoryKind& k, const QString& dragged, const QString& target, Connection* conn)
{
    RecordsetPtr rs =
        query(conn, "SELECT max(length(nkey)) FROM " + table(k) + " WHERE " + SqlLike::like("nkey") + ofKind(k),
              withKind(k, {SqlLike::startsWith(dragged)}));
    if (!rs) return DropOutcome::Failed;
    if (rs->eof()) return DropOutcome::TooDeep;
    const int longest = int(rs->num(0));
    if (target.length() + 4 + longest - dragged.length() > kMaxKeyLength) return DropOutcome::TooDeep;
    const Probe full =
        probe(conn, "SELECT 1 FROM " + items(k) + " WHERE lbkey = ?" + ofKind(k) + " LIMIT 1", withKind(k, {target}));
    return full == Probe::No ? DropOutcome::Ok : full == Probe::Yes ? DropOutcome::TargetHasItems : DropOutcome::Failed;
}

MoveResult move(const CategoryKind& k, const QString& dragged, const QString& target, const QSet<QString>& treeKeys)
{
    MoveResult r;
    const QString where = table(k) + " move";
    ConnectionPtr c = DbFailure::begun(ConnStr_Main(), where, &r.error, DbFailure::kUnchanged);
    if (!c) return r;
    auto fail = [&](DropOutcome o) {
        r.outcome = o;
        if (o == DropOutcome::Failed) r.error = DbFailure::report(where, *c, DbFailure::kUnchanged);
        c->rollback();
        return r;
    };
    if (inSubtree(target, dragged)) return fail(DropOutcome::IntoOwnSubtree);
    const QString row = "SELECT 1 FROM " + table(k) + " WHERE nkey = ?" + ofKind(k);
    bool ok = false;
    const QVariant own = c->scalar(row, withKind(k, {dragged}), &ok);
    if (!ok) return fail(DropOutcome::Failed);
    if (own.isNull()) return fail(DropOutcome::Gone);
    if (target != QLatin1String(kRootKey)) {
        const QVariant there = c->scalar(row, withKind(k, {target}), &ok);
        if (!ok) return fail(DropOutcome::Failed);
        if (there.isNull()) return fail(DropOutcome::Gone);
    }
    const DropOutcome check = checkDrop(k, dragged, target, c.get());
    if (check != DropOutcome::Ok) return fail(check);

    QSet<QString> taken = treeKeys;
    const KeyOutcome key = newChildKey(k, target, taken, &r.newKey, c.get(), dragged);
    if (key == KeyOutcome::Full) return fail(DropOutcome::Full);
    if (key == KeyOutcome::TooDeep) return fail(DropOutcome::TooDeep);
    if (key != KeyOutcome::Ok) return fail(DropOutcome::Failed);
    if (r.newKey == dragged) {  // dropped on its own parent with no lower number free: nothing to rewrite
        c->rollback();
        r.outcome = DropOutcome::Ok;
        return r;
    }

    const int cut = int(dragged.length()) + 1;
    const QVariantList rekey = withKind(k, {r.newKey, cut, SqlLike::startsWith(dragged)});
    const QString cats =
        "UPDATE " + table(k) + " SET nkey = ? || substr(nkey, ?) WHERE " + SqlLike::like("nkey") + ofKind(k);
    if (!c->exec(cats, rekey)) return fail(DropOutcome::Failed);
    const QString its =
        "UPDATE " + items(k) + " SET lbkey = ? || substr(lbkey, ?) WHERE " + SqlLike::like("lbkey") + ofKind(k);
    if (!c->exec(its, rekey)) return fail(DropOutcome::Failed);
    if (!c->commit()) return fail(DropOutcome::Failed);
    r.outcome = DropOutcome::Ok;
    return r;
}

}  // namespace Category
