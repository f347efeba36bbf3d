#pragma once
// Purchasing screens: receipts, registers, extra fees, orders, returns, payments.
namespace Purchasing {
void registerForms();           // all of the below
void registerReceiptForms();    // purchase receipt form and its order picker
void registerRegisterForms();   // purchase registers, extra-fees dialog
}  // namespace Purchasing
