#pragma once
// The vouchers a goods document's save makes beside its postings: the fee voucher of its extra fees (qtszb,
// paid from the cash account) and the cash-settlement voucher of its paid-now amount (fkb for purchase
// documents, skb for sales documents). Vouchers the system made carry sys 1; a reversal removes only those.
// Like the steps, these run through the caller's connection inside the caller's transaction.
#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

#include "posting/steps.h"

// The payment or receipt voucher tables and how their allocation lines name a document.
struct VoucherKind {
    const char* table;      // "fkb"
    const char* lineTable;  // "fkb_mx"
    const char* parentKey;  // "fkbid": the voucher a line belongs to
    const char* docKey;     // "cgbid": the document a line settles
    const char* prefix;     // "FKD-"
};
extern const VoucherKind kPaymentVoucher;  // supplier payments: fkb / fkb_mx, "FKD-"
extern const VoucherKind kReceiptVoucher;  // customer receipts: skb / skb_mx, "SKD-"

// A fee line this program staged for a document (Temp_fjfy).
struct StagedFee {
    QString djh, autodjh;  // the fee voucher's numbers the fee dialog gave it
    QVariant fymc, szlx;
    double je = 0;  // expenses negative
};
// The fee lines staged under the key, in the order staged; none for an empty key.
PostResult stagedFees(Connection& c, const QString& stagedKey, std::vector<StagedFee>* out);
// F of the lines: expenses minus incomes.
double feeTotal(const std::vector<StagedFee>& fees);

struct FeeVoucher {
    QString stagedKey;  // dyautodjh under which this program staged the fee lines (Temp_fjfy)
    QString dydjh;      // the document's number and system number
    QString dyautodjh;
    QDate ywrq;
    qint64 jbrid = 0;
    QString zdr;
    qint64 cashId = 0;
    QString bz;
    QDate numberDate;  // day of a fresh "QTSZ-" number when the staged number is taken meanwhile
};
// Makes the fee voucher (sys 1) from the fee lines this program staged for the document, with hjje -F of those
// lines, and takes F from the cash account (skipped when that account is gone). Without staged lines it does
// nothing at all.
PostResult fjfy_Post(Connection& c, const FeeVoucher& v);
// Gives back to its account what each system fee voucher of the document took, and deletes those vouchers.
// A voucher a user entered (sys 0) is left alone.
PostResult fjfy_Reverse(Connection& c, const QString& dyautodjh);

struct Settlement {
    qint64 docId = 0;
    qint64 dwid = 0;
    qint64 yhzhid = 0;
    qint64 jbrid = 0;
    QString zdr;
    QString bz;
    QDate ywrq;
    QDate numberDate;   // day of the number drawn here
    double amount = 0;  // fkje and the line's hxje
    double wfje = 0;    // unpaid before
    QVariant yfje;      // paid before; not written when invalid
    int sys = 1;
};
// Writes one voucher with its number drawn now, inside the transaction, and one allocation line. Moves no
// balance. The new voucher's id goes to *voucherId when given.
PostResult xkjs_Post(Connection& c, const VoucherKind& k, const Settlement& s, qint64* voucherId = nullptr);
// Deletes the system vouchers (sys 1) that settle the document, with all their lines.
PostResult xkjs_Reverse(Connection& c, const VoucherKind& k, qint64 docId);
// Whether a voucher entered by a user (sys 0, clear-debt vouchers included) settles the document.
PostResult settledByUser(Connection& c, const VoucherKind& k, qint64 docId, bool* settled);
