#include "platform/aside.h"

#include <QEventLoop>
#include <QMetaObject>
#include <thread>

namespace Aside {

void run(const std::function<void()>& work, Input input)
{
    QEventLoop loop;
    std::thread worker([&] {
        work();
        // Queued to the loop's thread: a quit before exec() has begun still ends it.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(input == Input::Held ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    // The loop also ends early when the program quits; the work is still waited for.
    worker.join();
}

}  // namespace Aside
