#pragma once
// Long work of the screen thread's own (a database brought up at the login), run so that the windows keep painting.
#include <functional>

namespace Aside {
// Runs `work` on a thread of its own while this thread goes on with its events, and returns once it has ended. The
// work touches no widget: what it has to show it hands to this thread (QMetaObject::invokeMethod). The caller keeps
// the user from starting anything meanwhile.
void run(const std::function<void()>& work);
}  // namespace Aside
