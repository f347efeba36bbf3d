#pragma once
// The file steps of the administration commands: every sync, rename and delete that decides what a crash
// leaves passes here. A test stops the process at the n-th of them (environment JXC_ADMIN_STOP_AT=n) to see
// what the next start makes of it; otherwise a step costs a counter.
#include <QByteArray>
#include <QString>
#include <functional>

namespace Admin::FileSteps {

// Counts a step and stops the process at once (SIGKILL) when it is the one the environment names.
void point();
// Tests: runs `hook` at each step before it is taken, as another program would act just then (empty: none).
void setHook(std::function<void()> hook);

bool syncFile(const QString& path);
bool syncDir(const QString& dir);
// rename(2): `to`, when it exists, is replaced in one step.
bool rename(const QString& from, const QString& to);
// link(2): a second name `to` (which must not exist) of the file `from` names.
bool link(const QString& from, const QString& to);
// Removes a file; true when it is gone (or was never there).
bool remove(const QString& path);
// Writes `bytes` so that `path` holds either its old content or all of the new: a temporary file beside it,
// synced, renamed over it, the folder synced.
bool writeWhole(const QString& path, const QByteArray& bytes);

// A file made for the owner alone (0600) and empty; false when it exists or cannot be made.
bool createPrivate(const QString& path);

}  // namespace Admin::FileSteps
