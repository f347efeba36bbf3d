#pragma once
#include <QtGlobal>

class QString;
class QWidget;

// Purchasing screens: receipts, registers, extra fees, orders, returns, payments.
namespace Purchasing {
// Form names: of the menus (FormRegistry), of the documents the registers open (Registers::registerDocument), and
// of their layout and print rows.
inline constexpr char kReceipt[] = "frmjxcgl_cgrkd";
inline constexpr char kReturn[] = "frmjxcgl_cgthd";
inline constexpr char kReceiptRegister[] = "frmjxcgl_cgrkgl";
inline constexpr char kReturnRegister[] = "frmjxcgl_cgthgl";
inline constexpr char kOrderPicker[] = "frmjxcgl_cgrkd_xzdhd";
inline constexpr char kOrder[] = "frmjxcgl_cgdhd";
inline constexpr char kOrderRegister[] = "frmjxcgl_cgdhgl";
inline constexpr char kPayment[] = "frmjxcgl_fkd";
inline constexpr char kPaymentLine[] = "frmjxcgl_fkd_edit";
inline constexpr char kPaymentRegister[] = "frmjxcgl_fkdgl";

void registerForms();          // all of the below
void registerReceiptForms();   // purchase receipt form and its order picker
void registerRegisterForms();  // purchase registers
void registerOrderForms();     // purchase order form and register
void registerPaymentForms();   // supplier payment voucher and its register

// Between the receipt form and its register, which are built apart:
// opens the purchase receipt modally ("Add" with id 0, "Edit" or "View" with the cgb id); false when it cannot open.
bool openReceipt(QWidget* parent, const QString& editbz, qint64 cgbid);
// Shows a stored purchase document for viewing: its save and clear-debt commands disabled.
void viewDocument(QWidget* parent, int djlx, qint64 cgbid);
// Opens the supplier payment voucher modally ("Add" with id 0, or "Edit" with the fkb id).
bool openPayment(QWidget* parent, const QString& editbz, qint64 fkbid);
// Refills the purchase receipt register if it is open (the receipt calls it after a save).
void refreshReceiptRegister();
// The purchase return ("Add" with id 0, or "Edit" with the cgb id), modally.
bool openReturn(QWidget* parent, const QString& editbz, qint64 cgbid);
// The purchase order ("Add" with id 0, or "Edit" with the dhb id), modally.
bool openOrder(QWidget* parent, const QString& editbz, qint64 dhbid);
}  // namespace Purchasing
