#pragma once
// Opening balances as stored: a partner's opening payable or receivable with its line-less opening document and
// its share of the partner's balance, opening stock with its stock and cost postings, and opening quantities of
// goods borrowed in and lent out. Each save and delete is one transaction on a connection of its own, and tests
// first, inside it, that opening data may still change: not a closed year's archive, the operator's opening edit
// right, and the settings row still in the opening phase as stored now, read under the row's lock before any other
// row is locked (another workstation may have put the system into use since this one logged in, or be putting it
// into use: core/startuse.h). Nothing here shows a message; a refusal comes back as the message the form shows.
#include <QString>

#include "posting/steps.h"

class Connection;

namespace Opening {

// What differs between opening payables and opening receivables.
struct BalanceKind {
    int djlx;               // qckb.djlx: 0 payable, 1 receivable
    const char* docTable;   // "cgb" or "xsb": the opening document's table
    const char* prefix;     // "QCYF-"
    int docDjlx;            // djlx of the opening document: 2 or 3
    const char* docBz;      // "期初应付款"
    const char* duplicate;  // a second balance for the partner
};
const BalanceKind& payables();
const BalanceKind& receivables();

// Whether opening data may change now, read through the save's connection; the settings row stays locked until its
// transaction ends.
PostResult mayChange(Connection& c);

// What an opening editor says of a save that failed: the refusal's message, or a failure of the database in the
// system's words (the engine's logged). `unknown` tells whether the connection's break left the outcome unknown.
// Always false.
bool saveRefused(const PostResult& r, QString* refusal, bool* unknown);

// Adds (oldId 0) or replaces the opening balance of partner `dwid`: a change takes back the old row, its document
// and its share of the old partner's balance, then writes all three anew (new ids, a number drawn now).
PostResult saveBalance(const BalanceKind& k, qint64 oldId, qint64 dwid, double amount, const QString& bz,
                       qint64* newId);
// The save inside the caller's transaction.
PostResult storeBalance(Connection& c, const BalanceKind& k, qint64 oldId, qint64 dwid, double amount,
                        const QString& bz, qint64* newId);
PostResult deleteBalance(const BalanceKind& k, qint64 id);
// The delete inside the caller's transaction.
PostResult removeBalance(Connection& c, const BalanceKind& k, qint64 id);

struct StockEntry {
    qint64 ckid = 0, spid = 0;
    double qcsl = 0, qcdj = 0;
    double qcje = 0;  // the amount posted to the cost
};
// Adds (oldId 0) or replaces an opening stock entry; a change first takes back exactly what the old entry posted.
PostResult saveStock(qint64 oldId, const StockEntry& e, qint64* newId);
PostResult deleteStock(qint64 id);

struct Loan {
    qint64 spid = 0;
    double sl = 0;
    int lx = 0;  // 0 borrowed in ("借入"), 1 lent out ("借出")
    QString bz;
};
QString loanTypeText(int lx);
// Adds (oldId 0) or changes a row; one row per goods item and type either way. A change is refused when the row was
// changed elsewhere since `oldVer` was read ("该单据已被网络其他用户修改！").
PostResult saveLoan(qint64 oldId, qint64 oldVer, const Loan& l, qint64* newId);
PostResult deleteLoan(qint64 id);

}  // namespace Opening
