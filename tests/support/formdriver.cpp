#include "support/formdriver.h"

#include "platform/flexgrid.h"

namespace TestSupport {
QStringList column(const FlexGrid* g, const QString& key)
{
    QStringList out;
    int c = -1;
    for (int i = 0; i < g->Cols(); ++i)
        if (g->ColKey(i) == key) c = i;
    if (c < 0) return {"<no column " + key + ">"};
    for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
    return out;
}

QStringList rows(Connection& db, const QString& sql, const QVariantList& params)
{
    QStringList out;
    RecordsetPtr rs = db.query(sql, params);
    if (!rs) return {"<failed: " + db.lastError() + ">"};
    for (; !rs->eof(); rs->moveNext()) {
        QStringList f;
        for (int i = 0; i < rs->fieldCount(); ++i) f << (rs->value(i).isNull() ? "<null>" : rs->str(i));
        out << f.join('|');
    }
    return out;
}
}  // namespace TestSupport
