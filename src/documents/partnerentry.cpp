#include "documents/partnerentry.h"

#include <QLineEdit>

#include "basedata/basedata.h"
#include "core/db.h"
#include "editors/docbits.h"

namespace PartnerEntry {

DropDownKind dropDown(int dwlx)
{
    return {
        .layoutForm = dwlx == 2 ? Basedata::kCustomerList : Basedata::kSupplierList,
        .keys = {QStringLiteral("pysz"), QStringLiteral("dwbh"), QStringLiteral("dwmc")},
        .widths = {0, 1400, 1600, 2450},
        .select = QStringLiteral("SELECT id, pysz, dwbh, dwmc FROM wldwb"),
        .where = QStringLiteral("dwlx = ") + QString::number(dwlx),
        .searchCols = {QStringLiteral("dwmc"), QStringLiteral("dwbh"), QStringLiteral("pysz")},
    };
}

std::optional<Picks::Partner> pick(int dwlx, QWidget* parent)
{
    return dwlx == 2 ? Picks::pickCustomer(parent) : Picks::pickSupplier(parent);
}

bool onFile(int dwlx, const QLineEdit* box)
{
    bool ok = false;
    const qint64 id = DocBits::tag(box).trimmed().toLongLong(&ok);
    if (!ok) return false;
    RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT id FROM wldwb WHERE dwlx = ? AND dwmc = ? AND id = ?"),
                              {dwlx, box->text().trimmed(), id});
    return rs && !rs->eof();
}

}  // namespace PartnerEntry
