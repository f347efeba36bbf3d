#pragma once
// Long work of the screen thread's own (a database brought up at the login), run so that the windows keep painting.
#include <functional>

namespace Aside {
// Whether the user's input is taken while the work runs, or waits until it has ended, as it would while this thread
// did the work itself (in the middle of a command, whose windows must not start anything meanwhile).
enum class Input { Taken, Held };
// Runs `work` on a thread of its own while this thread goes on with its events, and returns once it has ended. The
// work touches no widget: what it has to show it hands to this thread (QMetaObject::invokeMethod). Where the input
// is taken, the caller keeps the user from starting anything meanwhile.
void run(const std::function<void()>& work, Input input = Input::Taken);
}  // namespace Aside
