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

QString BasedataTest::str(const QString& sql, const QVariantList& params)
{
    const QVariant v = m_db->scalar(sql, params);
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

int BasedataTest::count(const QString& sql, const QVariantList& params)
{
    return m_db->scalar(sql, params).toInt();
}

QStringList BasedataTest::column(const QString& sql, const QVariantList& params)
{
    QStringList out;
    RecordsetPtr rs = m_db->query(sql, params);
    for (; rs && !rs->eof(); rs->moveNext()) out << rs->str(0);
    return out;
}

void BasedataTest::breakWrites(const QString& table)
{
    for (const char* op : {"INSERT", "UPDATE", "DELETE"})
        ASSERT_TRUE(m_db->exec(QStringLiteral("CREATE TRIGGER broken_%1_%2 BEFORE %2 ON %1 BEGIN "
                                              "SELECT RAISE(ABORT, 'disk I/O error'); END")
                                   .arg(table, QString::fromLatin1(op))));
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
