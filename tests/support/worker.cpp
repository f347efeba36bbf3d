#include "support/worker.h"

#include <QCoreApplication>
#include <QHash>

namespace TestSupport {
namespace {
QHash<QString, WorkerFn>& workers()
{
    static QHash<QString, WorkerFn> w;
    return w;
}
const QString kFlag = QStringLiteral("--worker=");
}  // namespace

bool registerWorker(const char* name, WorkerFn fn)
{
    workers().insert(QString::fromLatin1(name), fn);
    return true;
}

int runWorkerIfAsked(int argc, char** argv, bool* isWorker)
{
    *isWorker = argc > 1 && QString::fromLocal8Bit(argv[1]).startsWith(kFlag);
    if (!*isWorker) return 0;
    const WorkerFn fn = workers().value(QString::fromLocal8Bit(argv[1]).mid(kFlag.size()));
    if (!fn) return 127;
    QStringList args;
    for (int i = 2; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return fn(args);
}

std::unique_ptr<QProcess> startWorker(const QString& name, const QStringList& args, const QStringList& through)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList command = through + QStringList{QCoreApplication::applicationFilePath(), kFlag + name} + args;
    p->start(command.takeFirst(), command);
    return p;
}

bool ended(QProcess& worker)
{
    return worker.state() == QProcess::NotRunning || worker.waitForFinished(60000);
}
}  // namespace TestSupport
