#pragma once
// Another workstation's work, as the concurrency tests and the benchmark of several workstations stage it: new
// receipts as their forms propose them, and a transaction held open so that this workstation meets its locks.
#include <QRandomGenerator>
#include <QStringList>
#include <functional>

#include "core/db.h"
#include "posting/document.h"

namespace TestSupport {
// The rows a generated receipt names, as another workstation finds them.
struct ReceiptRows {
    QList<qint64> goods;
    qint64 ck = 0, gys = 0, bank = 0, jbr = 0;
};
// A new receipt as its form proposes it (its number drawn when the form opened): `lines` lines of goods, quantities
// and prices drawn from `rng`, paid `sfje` now, a fee of 5 staged under this program's key and the fee series'
// number the fee dialog would propose.
Document stagedReceipt(Connection& c, const ReceiptRows& rows, QRandomGenerator& rng, int lines, double sfje);
// A worker standing for another workstation: logs in on the data folder args[0], runs `work` in a transaction,
// prints "done" once it has, and commits only a moment later, so that this workstation meets its locks, or once the
// test writes a line to it (or ends its input), so that the test sees the transaction open however busy the
// machine. 0 when it succeeded.
enum class Hold { Moment, UntilTold };
int holdOpen(const QStringList& args, const std::function<PostResult(Connection&)>& work, Hold hold = Hold::Moment);
// Such a worker with a save of its own, held until told: a row that shows once it has committed
// (heldSaveCommitted).
int saveHeldOpen(const QStringList& args);
bool heldSaveCommitted();
}  // namespace TestSupport
