#include "catfixture.h"

#include <QTreeWidget>

void BasedataTest::SetUp()
{
    DataFolderTest::SetUp();
    loginAsAdmin();
    m_db = mainDb();
    ASSERT_TRUE(m_db);
}

void BasedataTest::category(const QString& key, const QString& name, const QString& prefix, bool open, int dwlx)
{
    if (dwlx) {
        ASSERT_TRUE(m_db->exec("INSERT INTO wldwb_lb (dwlx, nkey, ntext, pysz, nexpanded) VALUES (?, ?, ?, ?, ?)",
                               {dwlx, key, name, prefix, open ? 1 : 0}));
    } else {
        ASSERT_TRUE(m_db->exec("INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) VALUES (?, ?, ?, ?)",
                               {key, name, prefix, open ? 1 : 0}));
    }
}

int BasedataTest::goods(const QString& lbkey, const QString& code, const QString& name, double dqsl)
{
    EXPECT_TRUE(m_db->exec("INSERT INTO spxxb (lbkey, spbh, spmc, pysz, spdw, dqsl) VALUES (?, ?, ?, 'X', '个', ?)",
                           {lbkey, code, name, dqsl}));
    const int id = int(m_db->lastInsertId());
    EXPECT_TRUE(m_db->exec("INSERT INTO spxxb_jg (spid, ysjj, yssj) VALUES (?, 1, 2)", {id}));
    return id;
}

// The fields of a row joined by "|", as the program would show them (a number without trailing zeros).
static QString joined(const Recordset& rs)
{
    QStringList f;
    for (int i = 0; i < rs.fieldCount(); ++i) f << rs.str(i);
    return f.join('|');
}

QString BasedataTest::str(const QString& sql, const QVariantList& params)
{
    RecordsetPtr rs = m_db->query(sql, params);
    if (!rs || rs->eof() || (rs->fieldCount() == 1 && rs->isNull(rs->fieldName(0)))) return QStringLiteral("<null>");
    return joined(*rs);
}

int BasedataTest::count(const QString& sql, const QVariantList& params)
{
    return m_db->scalar(sql, params).toInt();
}

QStringList BasedataTest::column(const QString& sql, const QVariantList& params)
{
    QStringList out;
    RecordsetPtr rs = m_db->query(sql, params);
    for (; rs && !rs->eof(); rs->moveNext()) out << joined(*rs);
    return out;
}

void BasedataTest::breakWrites(const QString& table)
{
    for (const char* op : {"INSERT", "UPDATE", "DELETE"})
        ASSERT_TRUE(TestSupport::failingTrigger(*m_db, QStringLiteral("broken_%1_%2").arg(table, QLatin1String(op)),
                                                QStringLiteral("BEFORE ") + QLatin1String(op), table,
                                                "disk I/O error"));
}

QString treeText(QTreeWidget* tree)
{
    QStringList lines;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* n, int depth) {
        lines << QString(depth * 2, ' ') + n->text(0) + ' ' + n->data(0, Qt::UserRole).toString();
        for (int i = 0; i < n->childCount(); ++i) walk(n->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), 0);
    return lines.join('\n');
}
