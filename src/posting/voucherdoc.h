#pragma once
// Payment and receipt vouchers entered by a user (sys 0): a voucher that allocates one amount paid to (or received
// from) a partner over the partner's documents. Saved, loaded and deleted here, inside the caller's transaction;
// posted by voucher_Post, the rules every voucher of the tables follows. The supplier payment and the customer
// receipt are one design configured by side.
#include <QString>
#include <vector>

#include "posting/document.h"

struct VoucherDocKind {
    const VoucherKind* voucher;
    // Tested by every save inside its transaction, before anything is written: partner, handler, account.
    std::vector<DocReference> references;
    QString unequal;       // the lines' settled amounts do not add up to the voucher's amount
    QString systemEdit;    // changing a voucher the system made
    QString systemDelete;  // deleting one
};
extern const VoucherDocKind kSupplierPayment;  // fkb / fkb_mx over cgb
extern const VoucherDocKind kCustomerReceipt;  // skb / skb_mx over xsb

// The stored voucher with every stored value and its lines in stored order, and its version (each save of it counts
// one up). DocumentMissing when it is gone.
PostResult loadVoucher(Connection& c, const VoucherKind& k, qint64 id, Voucher* v, qint64* ver = nullptr);
// Whether the lines' settled amounts add up to the voucher's amount, at the amount decimals.
bool linesMatch(const Voucher& v);
// The whole save after the form's field checks: for a stored voucher the test that it is still there, unchanged
// since its version `ver` was read ("该单据已被网络其他用户修改！"; ver < 0: not tested) and entered by a user, then
// the references, each settled document still open by what its form listed (VoucherLine::listedOpen), the reversal
// of what it stored, the number (a new voucher's system number drawn afresh when another voucher took it meanwhile),
// the header, the lines with a settled amount and their postings. In Add mode v.id receives the new id. Locks as
// saveDocument does: the number series, the stored voucher, the documents it settles, the partner, the account.
PostResult saveVoucher(Connection& c, const VoucherDocKind& k, Voucher& v, SaveMode mode,
                       const QDate& numberDate = lc::dlrq, qint64 ver = -1);
// The register's delete: a voucher entered by a user is taken back from its stored values and removed.
PostResult deleteVoucher(Connection& c, const VoucherDocKind& k, qint64 id);
