#pragma once
// The opening-balance screens: the registers and editors of opening payables, receivables, stock and borrowed or
// lent goods, entered before the system is put into use.
namespace Opening {
// Names of the registers the menus open (FormRegistry), which are also their layout and print names.
inline constexpr char kPayables[] = "frmjbxx_qcxx_qcyfk";
inline constexpr char kReceivables[] = "frmjbxx_qcxx_qcysk";
inline constexpr char kStock[] = "frmjbxx_qcxx_qckc";
inline constexpr char kLoans[] = "frmjbxx_qcxx_qcjrjc";

void registerForms();
}  // namespace Opening
