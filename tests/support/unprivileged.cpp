#include "support/unprivileged.h"

#include <sys/fsuid.h>
#include <unistd.h>
#include <QFile>

namespace {
const unsigned kNobody = 65534;
}

AsUnprivileged::AsUnprivileged()
{
    if (geteuid() != 0) return;
    setfsgid(kNobody);
    setfsuid(kNobody);  // drops the file capabilities of root for this thread
    m_switched = true;
}

AsUnprivileged::~AsUnprivileged()
{
    if (!m_switched) return;
    setfsuid(0);
    setfsgid(0);
}

namespace TestSupport {
void openToOthers(const QString& dir)
{
    QFile::setPermissions(dir, QFile::permissions(dir) | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                   QFileDevice::ReadOther | QFileDevice::ExeOther);
}
}  // namespace TestSupport
