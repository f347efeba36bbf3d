// Deleting the partner of the current row: refused for the walk-in customer, while a document, payment or
// opening balance names the partner, and while its balance is not settled; asked before anything is deleted.
// The tests run again inside the delete's transaction, so that a document saved meanwhile still blocks it.
#include "basedata/frmjbxx_partner.h"
#include "basedata/partnerkind.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"

namespace {
// Why the partner cannot be deleted, or nothing. A test that cannot run refuses with its failure's words.
QString refusal(Connection& c, const PartnerKind& k, qint64 id)
{
    RecordsetPtr row = c.query(QStringLiteral("SELECT dwbh, qkje FROM wldwb WHERE id = ?"), {id});
    if (!row) return DbFailure::report(QStringLiteral("partner delete test"), c);
    if (k.walkIn && !row->eof() && row->str("dwbh") == QLatin1String(kWalkInCode))
        return QStringLiteral("此为系统定义客户，无法删除！");
    const QString used = FirstUse(c, k.usage, id);
    if (!used.isEmpty()) return used;
    // A balance that no document explains any more would be lost with the row.
    if (!row->eof() && !IsZero(row->num("qkje"), lc::jews)) return k.text("该%1尚有欠款，无法删除！");
    return QString();
}
}  // namespace

void PartnerList::cmdscdw_Click()
{
    qint64 id = 0;
    if (!currentId(&id)) return;
    deleteRow(
        id, [this, id](Connection& c) { return refusal(c, m_partner, id); }, m_partner.text("确实要删除你选中的%1吗"),
        {{QStringLiteral("DELETE FROM wldwb WHERE id = ? AND dwlx = ?"), {id, m_partner.dwlx}}},
        QStringLiteral("删除失败："));
}
