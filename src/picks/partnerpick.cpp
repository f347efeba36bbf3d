#include "picks/partnerpick.h"

#include "core/context.h"
#include "picks/pickpanel.h"

namespace PartnerPick {
void reset()
{
    lc::xz_dwmc.clear();
}

bool take(const PickPanel* panel, bool contact)
{
    if (!panel->hasRows()) return false;
    QString id;
    panel->cell(QStringLiteral("dwmc"), &lc::xz_dwmc);
    if (panel->cell(QStringLiteral("id"), &id)) lc::xz_dwid = id.toLongLong();
    if (contact) {
        panel->cell(QStringLiteral("lxr"), &lc::xz_lxr);
        panel->cell(QStringLiteral("lxrsj"), &lc::xz_lxrsj);
        panel->cell(QStringLiteral("jhdz"), &lc::xz_jhdz);
    }
    return true;
}
}  // namespace PartnerPick
