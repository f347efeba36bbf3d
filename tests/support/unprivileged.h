#pragma once
// Files as an unprivileged user sees them, for tests of folders and files the program cannot write. Root ignores
// permissions, so while a test runs as root, the calling thread's file-system identity is "nobody" for the scope.
#include <QString>

class AsUnprivileged {
public:
    AsUnprivileged();
    ~AsUnprivileged();
    AsUnprivileged(const AsUnprivileged&) = delete;
    AsUnprivileged& operator=(const AsUnprivileged&) = delete;

private:
    bool m_switched = false;
};

namespace TestSupport {
// Lets others pass through `dir` (a temporary folder is its owner's only), so that "nobody" reaches what it holds.
void openToOthers(const QString& dir);
}  // namespace TestSupport
