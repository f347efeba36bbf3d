#pragma once
// The year-end close and the reverse close: commands of the main window's menu, open to the administrator.
#include <QString>
#include <functional>

#include "admin/commandrun.h"

namespace Admin {
inline constexpr char kYearClose[] = "xtgl_nzjz";
inline constexpr char kReverseClose[] = "xtgl_fjz";

// Registers the close, the reverse close and the backup and restore dialogs by name.
void registerCloseForms();

// The close for the logged-in administrator (login context), without the confirmation. `step` is told the name of
// each step as it begins (the benchmark times them). `release` closes the child windows once the run has started
// (as the restore's, restore.h), before the live databases are read: a refusal found before then leaves them open,
// and false from it stops the close, silent, with nothing changed.
Outcome closeYear(const std::function<void(const char*)>& step = {}, const std::function<bool()>& release = {});
// The reverse close of the latest close, without the confirmation; `release` as the close's.
Outcome reverseClose(const std::function<bool()>& release = {});

// The menu commands: the administrator test, the confirmation, the run, its message, and on success the end
// of this login (the main window closes).
void xtgl_nzjz_Click();
void xtgl_fjz_Click();

}  // namespace Admin
