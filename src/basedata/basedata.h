#pragma once
// The base-data screens: goods and categories, warehouses, employees, units, fee items, in/out types, accounts,
// suppliers and customers.
namespace Basedata {
// Names of the forms the menus open (FormRegistry), which are also their layout and print names.
inline constexpr char kGoodsList[] = "frmjbxx_spgl";
inline constexpr char kWarehouseList[] = "frmjbxx_ckgl";
inline constexpr char kEmployeeList[] = "frmjbxx_yggl";
inline constexpr char kUnitList[] = "frmjbxx_qtgl_spdw";
inline constexpr char kFeeItemList[] = "frmjbxx_qtgl_fjfy";
inline constexpr char kInOutTypeList[] = "frmjbxx_qtgl_crklx";
inline constexpr char kAccountList[] = "frmjbxx_qtgl_yhzhgl";
inline constexpr char kSupplierList[] = "frmjbxx_gysgl";
inline constexpr char kCustomerList[] = "frmjbxx_khgl";

void registerForms();         // all of the below
void registerGoodsForms();    // goods list and editor, category trees
void registerListForms();     // warehouses, employees, units, fee items, in/out types, bank accounts
void registerPartnerForms();  // suppliers and customers
}  // namespace Basedata
