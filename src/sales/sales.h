#pragma once
#include <QtGlobal>

class QString;
class QWidget;

// Sales screens: deliveries, returns, their registers.
namespace Sales {
// Form names: of the menus (FormRegistry), of the documents the registers open (Registers::registerDocument), and
// of their layout and print rows.
inline constexpr char kDelivery[] = "frmjxcgl_xsckd";
inline constexpr char kReturn[] = "frmjxcgl_xsthd";  // not built yet
inline constexpr char kDeliveryRegister[] = "frmjxcgl_xsckgl";
inline constexpr char kReturnRegister[] = "frmjxcgl_xsthgl";
inline constexpr char kOrderPicker[] = "frmjxcgl_xsckd_xzdhd";

void registerForms();  // the registers and the delivery

// Opens the sales delivery modally ("Add" with id 0, or "Edit" with the xsb id).
bool openDelivery(QWidget* parent, const QString& editbz, qint64 xsbid);
// Refills the sales delivery register if it is open (the delivery calls it after a save).
void refreshDeliveryRegister();
}  // namespace Sales
