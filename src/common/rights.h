#pragma once
// The operator's rights where a command runs.
class QWidget;

namespace Rights {
// Whether the logged-in operator holds the rights position; says "无此权限，请与管理员联系！" over `parent` when not.
bool require(int position, QWidget* parent = nullptr);
}  // namespace Rights
