#pragma once
// The year-end close and the reverse close: commands of the main window's menu, open to the administrator.
#include <QString>
#include <functional>

namespace Admin {
inline constexpr char kYearClose[] = "xtgl_nzjz";
inline constexpr char kReverseClose[] = "xtgl_fjz";

// Registers the close, the reverse close and the backup and restore dialogs by name.
void registerCloseForms();

// How a run ended. `silent`: stopped without a message, nothing changed.
struct Outcome {
    bool ok = false;
    bool silent = false;
    QString message;  // the refusal or failure; on success the message of a step that failed afterwards
};

// The close for the logged-in administrator (login context), without the confirmation; the child windows must
// be closed. `step` is told the name of each step as it begins (the benchmark times them).
Outcome closeYear(const std::function<void(const char*)>& step = {});
// The reverse close of the latest close, without the confirmation.
Outcome reverseClose();

// The menu commands: the administrator test, the confirmation, the run, its message, and on success the end
// of this login (the main window closes).
void xtgl_nzjz_Click();
void xtgl_fjz_Click();

}  // namespace Admin
