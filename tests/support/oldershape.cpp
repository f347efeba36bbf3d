#include "support/oldershape.h"

#include <QRegularExpression>

#include "core/db.h"
#include "core/dbdialect.h"
#include "core/schemascripts.h"

namespace TestSupport {
const LineTable kLineTables[8] = {{"cgb_mx", "cgbid", "cgb"},       {"xsb_mx", "xsbid", "xsb"},
                                  {"bsbyb_mx", "bsbybid", "bsbyb"}, {"ckdbb_mx", "ckdbbid", "ckdbb"},
                                  {"jrjcb_mx", "jrjcbid", "jrjcb"}, {"czqb_mx", "czbid", "czb"},
                                  {"czhb_mx", "czbid", "czb"},      {"qtcrkb_mx", "qtcrkbid", "qtcrkb"}};

namespace {
// The business scripts' statements of `table` as the version before made them: without the carried columns.
QStringList olderStatements(const QString& table)
{
    static const QRegularExpression carried(QStringLiteral(",\\s*h_\\w+ \\w+|h_\\w+, "));
    QStringList out;
    for (int i = 0; i < kSchemaScriptCount; ++i) {
        if (!QString::fromUtf8(kSchemaScripts[i].path).endsWith("/db/main.tables.sql")) continue;
        for (QString st : DbDialect::splitScript(QString::fromUtf8(kSchemaScripts[i].text))) {
            const QString s = st.simplified();
            if (s.startsWith("CREATE TABLE " + table + " (") ||
                (s.startsWith("CREATE INDEX ") && s.contains(" ON " + table + " (")))
                out << st.remove(carried);
        }
    }
    return out;
}
}  // namespace

bool makeOlderShape(Connection& c, QString* why)
{
    const auto run = [&](const QString& sql) {
        if (c.exec(sql)) return true;
        *why = sql + ": " + c.lastError();
        return false;
    };
    // On the server one trigger takes a line's insert and its move to another header.
    const auto dropTrigger = [&](const QString& name, const QString& table) {
        return run("DROP TRIGGER IF EXISTS " + name + (c.onServer() ? " ON " + table : QString()));
    };
    for (const LineTable& t : kLineTables)
        for (const char* name : {"_carry", "_moved"})
            if (!dropTrigger(t.lines + QString(name), t.lines)) return false;
    for (const char* head : {"cgb", "xsb", "bsbyb", "ckdbb", "jrjcb", "czb", "qtcrkb"})
        for (const char* event : {"_carry_insert", "_carry_update", "_carry_delete"})
            if (!dropTrigger(head + QString(event), head)) return false;
    for (const LineTable& t : kLineTables) {
        const QString lines = QString::fromLatin1(t.lines);
        QStringList kept = c.columns(lines);
        kept.removeIf([](const QString& col) { return col.startsWith("h_"); });
        const QStringList older = olderStatements(lines);
        if (older.size() < 2) {
            *why = lines + ": no older statements";
            return false;
        }
        for (const QString& st : older)
            if (st.simplified().startsWith("CREATE INDEX") && !run("DROP INDEX " + st.simplified().section(' ', 2, 2)))
                return false;
        if (!run("ALTER TABLE " + lines + " RENAME TO older_rows")) return false;
        for (const QString& st : older)
            if (!run(st)) return false;
        if (!run("INSERT INTO " + lines + " (" + kept.join(", ") + ") SELECT " + kept.join(", ") + " FROM older_rows") ||
            !run("DROP TABLE older_rows"))
            return false;
        if (!c.continueKeys(lines, c.scalar("SELECT COALESCE(MAX(id), 0) FROM " + lines).toLongLong())) {
            *why = lines + ": " + c.lastError();
            return false;
        }
    }
    return true;
}

qint64 linesOutOfStep(Connection& c)
{
    qint64 n = 0;
    for (const LineTable& t : kLineTables) {
        QStringList differs;
        for (const QString& col : c.columns(t.head))
            if (c.hasColumn(t.lines, "h_" + col))
                differs << QString("mx.h_%1 %2 h.%1").arg(col, c.onServer() ? "IS DISTINCT FROM" : "IS NOT");
        if (differs.isEmpty()) return -1;  // the table carries nothing: not of this shape
        n += c.scalar(QString("SELECT count(*) FROM %1 mx LEFT JOIN %2 h ON h.id = mx.%3 WHERE h.id IS NULL AND "
                              "mx.h_ywrq IS NOT NULL OR h.id IS NOT NULL AND (%4)")
                          .arg(t.lines, t.head, t.key, differs.join(" OR ")))
                 .toLongLong();
    }
    return n;
}
}  // namespace TestSupport
