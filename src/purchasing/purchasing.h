#pragma once
#include <QString>

class QWidget;

// Purchasing screens: receipts, registers, extra fees, orders, returns, payments.
namespace Purchasing {
void registerForms();           // all of the below
void registerReceiptForms();    // purchase receipt form and its order picker
void registerRegisterForms();   // purchase registers, extra-fees dialog

// Between the receipt form and its register, which are built apart:
// opens the purchase receipt modally ("Add" with id 0, or "Edit" with the cgb id); false when it cannot open.
bool openReceipt(QWidget* parent, const QString& editbz, int cgbid);
// Refills the purchase receipt register if it is open (the receipt calls it after a save).
void refreshReceiptRegister();
}  // namespace Purchasing
