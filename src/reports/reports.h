#pragma once
#include <QtGlobal>

class QString;
class QWidget;

// Report windows: the stock movement reports, the other in/out reports and the stock value (next: stock detail, the
// goods ledger, the purchase, sales and account reports, all configurations of ReportForm).
namespace Reports {
// Form names: of the menus (FormRegistry) and of their layout and print rows.
inline constexpr char kMovementSummary[] = "frmbbcx_kcbdbb_kcbdhzb";
inline constexpr char kMovementDetail[] = "frmbbcx_kcbdbb_kcbdmxb";
inline constexpr char kOtherDetail[] = "frmbbcx_crkbb_crkmxb";
inline constexpr char kOtherSummary[] = "frmbbcx_crkbb_crkhzb";
inline constexpr char kStockValue[] = "frmbbcx_kcjetj";
inline constexpr char kGoodsLedger[] = "frmbbcx_kcmx_cgxs";

// Document forms a report opens, by the table of the document (the forms register their openers).
inline constexpr char kOtherInOutForm[] = "frmjxcgl_qtcrkd";
inline constexpr char kBorrowLendForm[] = "frmjxcgl_jrjcd";
inline constexpr char kAssemblyForm[] = "frmjxcgl_spczd";

void registerForms();  // the report windows by name

// The document form of a stored document: its header table ("cgb", "xsb", "bsbyb", "ckdbb", "jrjcb", "czb",
// "qtcrkb", "dhb") and, for purchases, sales and orders, its kind (0 receipt, delivery or purchase order, 1 return or
// sales order). Empty for an unknown table.
QString documentForm(const QString& table, int djlx);
// Opens a stored document read-only and modally in its own form ("View": loaded as stored, save off, print on).
// Says so and returns false when no form for such documents is installed.
bool ckdj_Show(QWidget* parent, const QString& table, int djlx, qint64 id);
}  // namespace Reports
