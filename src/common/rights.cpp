#include "common/rights.h"

#include "core/context.h"
#include "platform/msgbox.h"

namespace Rights {
static_assert(int(Administrator) == lc::kAdminPosition);

bool require(int position, QWidget* parent)
{
    if (lc::hasRight(position)) return true;
    MsgBox::info(position == Administrator ? QStringLiteral("无此功能权限！") : QStringLiteral("无此权限，请与管理员联系！"),
                 parent);
    return false;
}
}  // namespace Rights
