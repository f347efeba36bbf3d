#pragma once
// The vouchers beside a goods document's postings: the fee voucher of its extra fees (qtszb, paid from the cash
// account) and the cash-settlement voucher of its paid-now amount (fkb for purchase documents, skb for sales
// documents), which its save makes (sys 1; a reversal removes only those). Payment and receipt vouchers of every
// origin are written and posted by the same two steps below. Like the steps, these run through the caller's
// connection inside the caller's transaction.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "posting/ledger.h"
#include "posting/steps.h"

// The payment or receipt voucher tables, how their allocation lines name a document, and which way a voucher
// moves the documents' open amounts and the account's balance.
struct VoucherKind {
    const char* table;      // "fkb"
    const char* lineTable;  // "fkb_mx"
    const char* parentKey;  // "fkbid": the voucher a line belongs to
    const char* docKey;     // "cgbid": the document a line settles
    const char* prefix;     // "FKD-"
    const char* docTable;   // "cgb": the documents the lines settle
    int returnType;         // djlx of a return, whose amounts the lines carry negated
    int accountSign;        // the voucher's amount onto its account: -1 paid out, +1 received

    // A statement with {t}, {l}, {p} and {d} replaced by the kind's table, line table and key columns.
    QString sql(const char* pattern) const;
};
extern const VoucherKind kPaymentVoucher;  // supplier payments: fkb / fkb_mx, "FKD-"
extern const VoucherKind kReceiptVoucher;  // customer receipts: skb / skb_mx, "SKD-"

// A fee line this program staged for a document (Temp_fjfy).
struct StagedFee {
    QString djh, autodjh;  // the fee voucher's numbers the fee dialog gave it
    QVariant fymc, szlx;
    double je = 0;  // expenses negative
};
// The fee lines staged under the key, in the order staged, read with other rows; none for an empty key (-1).
int readStagedFees(Posting::Reads& reads, const QString& stagedKey);
std::vector<StagedFee> takeStagedFees(const Posting::Reads& reads, int at);
// F of the lines: expenses minus incomes, in the lines' own decimals.
double feeTotal(const std::vector<StagedFee>& fees);
// A payment or receipt voucher: its header and one line per document it settles. Under the sign rule a line on a
// return carries the amounts negated, so that the lines' settled amounts add up to the voucher's amount.
struct VoucherLine {
    qint64 docId = 0;
    QVariant yfje;    // paid on the document before the voucher; not written when invalid
    QVariant wfje;    // open on the document before the voucher; not written when invalid
    double hxje = 0;  // settled by the voucher
    // The document's open amount (its qkje as stored) when the form listed it, from which the clerk placed the
    // amount: a save refuses the line when the document has another now. Not tested when unset.
    std::optional<double> listedOpen;
};
struct Voucher {
    qint64 id = 0;
    QString djh;
    QString autodjh;
    qint64 dwid = 0;
    qint64 yhzhid = 0;  // 0: no account
    qint64 jbrid = 0;
    QDate ywrq;
    QString zdr;
    QString bz;
    double amount = 0;  // fkje
    int sys = 0;
    std::vector<VoucherLine> lines;
};
enum class SaveMode { Add, Edit };
// Writes the header (Add: a new row; Edit: the row v.id, its system number and sys kept) and appends the lines,
// which find their voucher by its number. Posts nothing. All of it is queued (Connection::queue); with `idNow` a new
// voucher's row is written at once, for its id in v.id.
PostResult voucher_Write(Connection& c, const VoucherKind& k, Voucher& v, SaveMode mode, bool idNow);
// The documents the lines settle, locked, read with other rows: their kinds (djlx) by id, and where asked their
// open amounts (qkje) as the lock found them.
int readSettled(Posting::Reads& reads, const VoucherKind& k, const QList<qint64>& docIds);
QHash<qint64, int> takeSettled(const Posting::Reads& reads, int at, QHash<qint64, double>* open = nullptr);
// Posts the voucher (sign +1) or takes back what it posted (sign -1): each line's settled amount onto its
// document's paid amount and off its open amount (the other way for a return, whose lines are negated), the
// voucher's amount off the partner's balance and onto the account by the kind's sign. Forward, a document or an
// account that is gone refuses the posting (DocumentMissing, AccountMissing); a partner that is gone is passed
// over. In reverse every row that is gone is passed over. The documents' amounts are queued (`documents` false:
// only the balances, run again on balances read anew); `settled` holds their kinds (readSettled).
PostResult voucher_Post(Connection& c, Posting::Ledger& l, const VoucherKind& k, const Voucher& v, int sign,
                        const QHash<qint64, int>& settled, bool documents = true);

// Whether a voucher entered by a user (sys 0, clear-debt vouchers included) settles the document.
PostResult settledByUser(Connection& c, const VoucherKind& k, qint64 docId, bool* settled);
int readSettledByUser(Posting::Reads& reads, const VoucherKind& k, qint64 docId);
// The system vouchers (sys 1) that settle the document, by id.
int readSystemVouchers(Posting::Reads& reads, const VoucherKind& k, qint64 docId);
