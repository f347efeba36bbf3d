#include "support/catalogue.h"

#include <gtest/gtest.h>

#include "support/formdriver.h"

namespace Catalogue {
void category(Connection& db, int dwlx, const QString& key, const QString& name)
{
    const bool ok =
        dwlx ? db.exec("INSERT INTO wldwb_lb (dwlx, nkey, ntext, nexpanded) VALUES (?, ?, ?, 1)", {dwlx, key, name})
             : db.exec("INSERT INTO spxxb_lb (nkey, ntext, nexpanded) VALUES (?, ?, 1)", {key, name});
    EXPECT_TRUE(ok) << db.lastError().toStdString();
}

int goods(Connection& db, const QString& lbkey, const QString& code, const QString& name, const QString& pysz,
          const QVariantList& prices)
{
    EXPECT_TRUE(db.exec("INSERT INTO spxxb (lbkey, spbh, spmc, pysz, spdw, ggxh, dqsl) VALUES (?, ?, ?, ?, '支', ?, 5)",
                        {lbkey, code, name, pysz, name + "规格"}));
    const int id = int(db.lastInsertId());
    if (!prices.isEmpty()) {
        QVariantList v = prices;
        v.prepend(id);
        EXPECT_TRUE(
            db.exec("INSERT INTO spxxb_jg (spid, yssj, zjsj, hysj, pfsj, ysjj, zjjj, hyjj, pfjj) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    v));
    }
    return id;
}

int partner(Connection& db, int dwlx, const QString& lbkey, const Partner& p)
{
    EXPECT_TRUE(
        db.exec("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, pysz, lxr, lxrsj, jhdz) VALUES (?, ?, ?, ?, ?, ?, "
                "?, ?)",
                {dwlx, lbkey, p.code, p.name, p.pysz, p.lxr, p.lxrsj, p.jhdz}));
    return int(db.lastInsertId());
}

QStringList cells(const FlexGrid* grid, const QString& key)
{
    return TestSupport::column(grid, key);
}
}  // namespace Catalogue
