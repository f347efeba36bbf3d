#pragma once
#include <QStringList>

class QWidget;

// Stock screens: losses and overages, transfers, borrowing and lending, assembly, other in/out.
namespace Stock {
// Form names: of the menus (FormRegistry), of the documents the registers open (Registers::registerDocument), and
// of their layout and print rows.
inline constexpr char kLoss[] = "frmjxcgl_bsbyd";
inline constexpr char kLossRegister[] = "frmjxcgl_bsbygl";
inline constexpr char kTransfer[] = "frmjxcgl_ckdbd";
inline constexpr char kTransferRegister[] = "frmjxcgl_ckdbgl";
inline constexpr char kInOut[] = "frmjxcgl_qtcrkd";
inline constexpr char kInOutRegister[] = "frmjxcgl_qtcrkgl";
inline constexpr char kAssembly[] = "frmjxcgl_spczd";
inline constexpr char kAssemblyRegister[] = "frmjxcgl_spczgl";
inline constexpr char kLend[] = "frmjxcgl_jrjcd";
inline constexpr char kLendRegister[] = "frmjxcgl_jrjcgl";

void registerForms();  // the registers by name, the documents for the registers and reports
// The borrow/lend kinds, djlx 1 to 4 in this order.
QStringList lendKinds();

// The documents, modally: "Add" with id 0, "Edit" or "View" with the stored id; false when one cannot open.
bool openLoss(QWidget* parent, const QString& editbz, qint64 bsbyid);
bool openTransfer(QWidget* parent, const QString& editbz, qint64 ckdbid);
bool openInOut(QWidget* parent, const QString& editbz, qint64 qtcrkbid);
bool openAssembly(QWidget* parent, const QString& editbz, qint64 czbid);
bool openLend(QWidget* parent, const QString& editbz, qint64 jrjcbid);
}  // namespace Stock
