#pragma once
#include <QtGlobal>

class QString;
class QWidget;

// Sales screens: orders, deliveries, returns, their registers.
namespace Sales {
// Form names: of the menus (FormRegistry), of the documents the registers open (Registers::registerDocument), and
// of their layout and print rows.
inline constexpr char kDelivery[] = "frmjxcgl_xsckd";
inline constexpr char kReturn[] = "frmjxcgl_xsthd";
inline constexpr char kDeliveryRegister[] = "frmjxcgl_xsckgl";
inline constexpr char kReturnRegister[] = "frmjxcgl_xsthgl";
inline constexpr char kOrderPicker[] = "frmjxcgl_xsckd_xzdhd";
inline constexpr char kReceipt[] = "frmjxcgl_skd";
inline constexpr char kReceiptLine[] = "frmjxcgl_skd_edit";
inline constexpr char kReceiptRegister[] = "frmjxcgl_skdgl";
inline constexpr char kRetail[] = "frmjxcgl_lsckd";
inline constexpr char kRetailRegister[] = "frmjxcgl_lsckgl";
inline constexpr char kOrder[] = "frmjxcgl_xsdhd";
inline constexpr char kOrderRegister[] = "frmjxcgl_xsdhgl";

void registerForms();       // the registers, the delivery, the return, the receipt voucher, the retail sale, the orders
void registerOrderForms();  // the sales order form and its register

// Opens the sales delivery modally ("Add" with id 0, or "Edit" with the xsb id).
bool openDelivery(QWidget* parent, const QString& editbz, qint64 xsbid);
// Opens the sales return modally ("Add" with id 0, or "Edit" or "View" with the xsb id).
bool openReturn(QWidget* parent, const QString& editbz, qint64 xsbid);
// Opens the sales order modally ("Add" with id 0, or "Edit" or "View" with the dhb id).
bool openOrder(QWidget* parent, const QString& editbz, qint64 dhbid);
// Refills the sales delivery register if it is open (the delivery calls it after a save).
void refreshDeliveryRegister();
// Refills the registers that list retail sales, if open (the retail sale calls it after a save).
void refreshRetailRegister();
// Shows a stored sales document for viewing (a delivery or retail sale, djlx 0; a return, 1); other kinds show
// nothing.
void viewDocument(QWidget* parent, int djlx, qint64 xsbid);
}  // namespace Sales
