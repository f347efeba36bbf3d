#include "common/rights.h"

#include "core/context.h"
#include "platform/msgbox.h"

namespace Rights {
bool require(int position, QWidget* parent)
{
    if (lc::hasRight(position)) return true;
    MsgBox::info(QStringLiteral("无此权限，请与管理员联系！"), parent);
    return false;
}
}  // namespace Rights
