#pragma once
// A test program can start itself again as a worker process, standing for another workstation: run as
// `<program> --worker=<name> <args...>`, it runs the function registered under that name instead of its tests.
#include <QProcess>
#include <QStringList>
#include <memory>
#include <vector>

namespace TestSupport {
using WorkerFn = int (*)(const QStringList& args);
// Registers a worker at start-up (a namespace-scope `static const bool x = registerWorker(...)`).
bool registerWorker(const char* name, WorkerFn fn);
// In the test entry: runs the worker the command line names and sets *isWorker; otherwise does nothing.
int runWorkerIfAsked(int argc, char** argv, bool* isWorker);
// Starts a worker of this program; the process inherits the environment (the engine and the server). `through`, where
// given, is the command that runs it (`ip netns exec <host>`: on a host of the test's own).
std::unique_ptr<QProcess> startWorker(const QString& name, const QStringList& args, const QStringList& through = {});
// Whether a worker has ended, by now or within a minute. A wait of the program's on the server that it shows runs the
// events meanwhile, and among them the worker's end (for which QProcess::waitForFinished is false).
bool ended(QProcess& worker);
}  // namespace TestSupport
