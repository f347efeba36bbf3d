#pragma once
// Goods, partners and their categories stored directly, for the tests of the screens that pick or search them.
#include <QStringList>
#include <QVariantList>

#include "core/db.h"

class FlexGrid;

namespace Catalogue {
// A goods category (dwlx 0) or a supplier (1) or customer (2) category.
void category(Connection& db, int dwlx, const QString& key, const QString& name);
// A goods item; `prices` (yssj, zjsj, hysj, pfsj, ysjj, zjjj, hyjj, pfjj), when given, make its price row.
int goods(Connection& db, const QString& lbkey, const QString& code, const QString& name, const QString& pysz,
          const QVariantList& prices = {});
struct Partner {
    QString code, name, pysz, lxr, lxrsj, jhdz;
};
int partner(Connection& db, int dwlx, const QString& lbkey, const Partner& p);
// The texts of the data rows under a column key.
QStringList cells(const FlexGrid* grid, const QString& key);
}  // namespace Catalogue
