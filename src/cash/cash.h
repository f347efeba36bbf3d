#pragma once
#include <QtGlobal>

class QString;
class QWidget;

// Money screens: other income and expense vouchers, deposits, withdrawals and transfers, and their registers.
namespace Cash {
inline constexpr char kOtherVoucher[] = "frmqtgl_qtszd";
inline constexpr char kOtherVoucherLine[] = "frmqtgl_qtszd_edit";
inline constexpr char kOtherRegister[] = "frmqtgl_qtszgl";
inline constexpr char kDeposit[] = "frmqtgl_cqkd";
inline constexpr char kDepositRegister[] = "frmqtgl_cqkgl";

void registerForms();

// Opens a voucher modally: "Add" with id 0, "Edit" with the stored id, or "View" (stored, never saved: for
// reports). False when a stored voucher is gone (after saying so).
bool openOtherVoucher(QWidget* parent, const QString& editbz, qint64 qtszbid);
bool openDeposit(QWidget* parent, const QString& editbz, qint64 cqkbid);
}  // namespace Cash
