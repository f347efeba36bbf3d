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
// synced, renamed over it, the folder synced. `full`, where given, tells a failure for want of room on the disk.
bool writeWhole(const QString& path, const QByteArray& bytes, bool* full = nullptr);

// A file made for the owner alone (0600) and empty; false when it exists or cannot be made.
bool createPrivate(const QString& path);

// A file made new for its owner alone (0600) and written from its start. A write the system cut short is carried on
// until the whole is written or a write fails; one that failed for want of room on the disk (ENOSPC, EDQUOT, EFBIG)
// is a full disk, however much of it had gone in.
class NewFile {
public:
    explicit NewFile(const QString& path);  // isOpen() false when it exists or cannot be made
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // False when the file did not open, a write failed, or the close did.
    bool close();
    bool full() const { return m_full; }

private:
    int m_fd = -1;
    bool m_failed = false, m_full = false;
};

}  // namespace Admin::FileSteps
