#pragma once
// The posting steps of goods documents: stock per warehouse, total stock and moving-average cost, order
// fulfilment, latest prices, partner and account balances. Each runs through the caller's connection inside the
// transaction the caller has begun; none begins, commits or rolls back, and none shows a message. A failure comes
// back as a PostResult whose message the form may show as it stands; the caller then rolls back.
//
// A stock, cost or balance that would leave the bound of numbers (InBound) is refused with the message of the
// figure that caused it ("请正确填写数量！" or "请正确填写金额") and nothing is written.
//
// Quantities are compared with zero after rounding to the quantity decimals (lc::xsws) and amounts to the amount
// decimals (lc::jews); what is stored is the value as computed. Signs are the caller's: a positive quantity goes
// into stock, a positive amount onto a balance.
#include <QString>
#include <functional>

#include "core/db.h"

enum class PostStatus {
    Ok,
    GoodsMissing,      // a goods row a forward posting needs is gone
    PartnerMissing,    // the document's supplier or customer row is gone
    AccountMissing,    // an account row is gone (callers mostly skip the posting)
    ReferenceMissing,  // a row the document's header names (handler, warehouse, account) is gone
    DocumentMissing,   // the stored document is gone (deleted by another workstation)
    DocumentChanged,   // the stored document was saved by another workstation after this one read it
    AlreadyPaid,       // a voucher entered by a user settles the document
    Fulfilled,         // goods were received or delivered against an order's lines
    SystemMade,        // a voucher the system made (sys 1) is changed or deleted only with its document
    DuplicateNumber,   // another document of the table carries the number
    NothingOwed,       // clearing a debt of zero
    DebtChanged,       // the debt changed since the user confirmed clearing it
    OutOfBound,        // a stock, cost or balance would leave the bound of numbers (InBound)
    Refused,           // the stored row may not be changed here (a voucher the system made); message says why
    // Failures of the database, whose message holds the engine's reason, for the log only (Posting::userMessage):
    Failed,          // a statement failed
    Busy,            // another workstation's lock was held past the wait
    Disconnected,    // the server could not be reached, or the connection broke; nothing was stored
    OutcomeUnknown,  // the connection broke while the server had the COMMIT, and whether it committed is not known
    DiskFull,        // no room on the disk of the database for what the save wrote; nothing was stored
    Damaged,         // the database file is damaged
    Cancelled,       // the server cancelled a statement (its statement timeout, an administrator); nothing was stored
    NoSlot,          // the server had no free connection for the save; nothing was stored
};

struct PostResult {
    PostStatus status = PostStatus::Ok;
    QString message;
    bool ok() const { return status == PostStatus::Ok; }
    // A failure of the database rather than a refusal of the system's own: its message is the engine's.
    bool engineFailure() const
    {
        return status == PostStatus::Failed || status == PostStatus::Busy || status == PostStatus::Disconnected ||
               status == PostStatus::OutcomeUnknown || status == PostStatus::DiskFull ||
               status == PostStatus::Damaged || status == PostStatus::Cancelled || status == PostStatus::NoSlot;
    }
};

namespace Posting {
PostResult failed(Connection& c);  // the connection's last failure (Failed, Busy, Disconnected, ...) and reason
// What a form shows of a failed save, delete or clearing: a refusal's own message; for a failure of the database
// the system's words by its kind (`failed`, or "操作失败，数据未作修改！", for a failed statement), the engine's
// reason logged under `where`.
QString userMessage(const PostResult& r, const QString& where, const QString& failed = QString());
// A connection to the business database that could not be opened (`why`), by its kind (DbFailure::openFailure).
PostResult notOpened(const QString& why);
// The kind of the database's failure `r` tells (Error for a failed statement, None for no failure of the database).
Connection::Failure failureOf(const PostResult& r);
// A save, delete or clearing posts to several tables, so it runs only inside the caller's transaction.
PostResult needTransaction(Connection& c);
// Runs `work` in one transaction on a connection of its own to the business database and commits when it
// succeeds; otherwise rolls back and gives the failure (a failed open, begin or commit included). Success is
// given only for a stored transaction: a COMMIT whose answer the connection's break kept away is settled on a new
// connection (Ok, or Disconnected when the server had not committed), and is OutcomeUnknown only when the server
// cannot be asked; a form then keeps the user from saving the same document again.
PostResult inTransaction(const std::function<PostResult(Connection&)>& work);
// The same for work whose last reads go with the commit (Connection::commit with them): `work` names them in `reads`,
// and `read` has their rows once the transaction is stored.
PostResult inTransaction(const std::function<PostResult(Connection&, std::vector<Connection::Query>* reads)>& work,
                         const std::function<void(const std::vector<RecordsetPtr>& rows)>& read);
QString partnerGone();  // "该往来单位已经删除！": a partner a posting moves is gone
int qtyDecimals();      // lc::xsws
int amountDecimals();   // lc::jews
}  // namespace Posting

// Stock of a goods item in a warehouse: kcsl += q. The row is made at the first movement and never removed.
PostResult kcsl_Post(Connection& c, qint64 ckid, qint64 spid, double q);
// Moving-average cost of q units worth a, computed from the total stock before the movement:
// pjjj := (pjjj * dqsl + a) / (dqsl + q), below zero too; kept as it is when dqsl + q comes to zero. Where that
// average is no number within the bound, a receipt (q > 0) sets it to its own price a / q and a movement out keeps
// it. Runs before dqsl_Post.
PostResult pjjj_Post(Connection& c, qint64 spid, double q, double a);
// Total stock of a goods item: dqsl += q, stored as exactly 0 when the sum comes to zero. May go negative.
PostResult dqsl_Post(Connection& c, qint64 spid, double q);
// Both on one read of the goods row, cost first: the goods step of a line that carries a cost.
PostResult goods_Post(Connection& c, qint64 spid, double q, double a, bool cost);
// Opening stock's goods step: as goods_Post with a cost, except that a total coming to zero also sets the cost to 0.
PostResult goods_PostOpening(Connection& c, qint64 spid, double q, double a);

// Received (delivered) quantity of an order's lines of one goods item. q > 0 fills their open quantities in id
// order and puts what is left on the last line; q < 0 takes back from the last line towards the first, the
// first taking what is left. So taking back what was received restores the lines exactly. No line: nothing.
PostResult shsl_Post(Connection& c, qint64 dhbid, qint64 spid, double q);
// Completion flag of an order: 1 exactly when no line has sl greater than shsl. A missing order: nothing.
PostResult wcbz_Post(Connection& c, qint64 dhbid);
// Latest purchase ("zjjj") or sale ("zjsj") price of a goods item; the price row is made when missing.
PostResult zjjg_Post(Connection& c, qint64 spid, double price, const QString& column);
// Balance of a partner: qkje += amount. PartnerMissing when the row is gone.
PostResult qkje_Post(Connection& c, qint64 dwid, double amount);
// Balance of a bank or cash account: yhye += amount. AccountMissing when the row is gone.
PostResult yhye_Post(Connection& c, qint64 yhzhid, double amount);
