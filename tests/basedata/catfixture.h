#pragma once
// Base-data tests: a logged-in data folder with helpers that store categories and goods directly.
#include <QTreeWidgetItem>

#include "support/fixture.h"

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class BasedataTest : public DataFolderTest {
protected:
    void SetUp() override;

    void category(const QString& key, const QString& name, const QString& prefix = QString(), bool open = false,
                  int dwlx = 0);
    // A goods item with its price row; returns its id.
    int goods(const QString& lbkey, const QString& code, const QString& name, double dqsl = 0);
    QString str(const QString& sql, const QVariantList& params = {});
    int count(const QString& sql, const QVariantList& params = {});
    QStringList column(const QString& sql, const QVariantList& params = {});
    // Makes every later write to `table` fail, as a locked or broken file would.
    void breakWrites(const QString& table);

    ConnectionPtr m_db;
};

// The texts of a tree's nodes, depth first, each indented by two blanks per level and followed by its key.
QString treeText(class QTreeWidget* tree);
