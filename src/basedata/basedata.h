#pragma once
// The base-data screens: goods and categories, warehouses, employees, units, fee items, in/out types, accounts,
// suppliers and customers.
namespace Basedata {
void registerForms();         // all of the below
void registerGoodsForms();    // goods list and editor, category trees
void registerListForms();     // warehouses, employees, units, fee items, in/out types, bank accounts
void registerPartnerForms();  // suppliers and customers
}  // namespace Basedata
