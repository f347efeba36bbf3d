#pragma once
#include <QtGlobal>

class QString;
class QWidget;

// Report windows: the stock movement reports, the other in/out reports, the stock value, the stock detail, the
// goods ledger, the profit and account reports, the line reports, the payable and receivable reports and the
// transfer, loss, borrow/lend and assembly reports, all configurations of ReportForm.
namespace Reports {
// Form names: of the menus (FormRegistry) and of their layout and print rows.
inline constexpr char kMovementSummary[] = "frmbbcx_kcbdbb_kcbdhzb";
inline constexpr char kMovementDetail[] = "frmbbcx_kcbdbb_kcbdmxb";
inline constexpr char kOtherDetail[] = "frmbbcx_crkbb_crkmxb";
inline constexpr char kOtherSummary[] = "frmbbcx_crkbb_crkhzb";
inline constexpr char kStockValue[] = "frmbbcx_kcjetj";
inline constexpr char kGoodsLedger[] = "frmbbcx_kcmx_cgxs";
inline constexpr char kStockDetail[] = "frmbbcx_kcmx";
inline constexpr char kPayableSummary[] = "frmbbcx_yfkbb_yfkhzb";
inline constexpr char kReceivableSummary[] = "frmbbcx_yskbb_yskhzb";
inline constexpr char kPaymentsDetail[] = "frmbbcx_yfkbb_yfkmxb";
inline constexpr char kReceiptsDetail[] = "frmbbcx_yskbb_yskmxb";
inline constexpr char kOpenPayables[] = "frmbbcx_yfkbb_yfkmxbb";
inline constexpr char kOpenReceivables[] = "frmbbcx_yskbb_yskmxbb";
inline constexpr char kTransferSummary[] = "frmbbcx_ckdbbb_ckdbhzb";
inline constexpr char kTransferDetail[] = "frmbbcx_ckdbbb_ckdbmxb";
inline constexpr char kLossSummary[] = "frmbbcx_bsbybb_bsbyhzb";
inline constexpr char kLossDetail[] = "frmbbcx_bsbybb_bsbymxb";
inline constexpr char kBorrowSummary[] = "frmbbcx_jrjcbb_jrjchzb";
inline constexpr char kBorrowDetail[] = "frmbbcx_jrjcbb_jrjcmxb";
inline constexpr char kAssemblySummary[] = "frmbbcx_spczbb_spczhzb";
inline constexpr char kAssemblyDetail[] = "frmbbcx_spczbb_spczmxb";

// Document forms a report opens, by the table of the document (the forms register their openers).
inline constexpr char kOtherInOutForm[] = "frmjxcgl_qtcrkd";
inline constexpr char kBorrowLendForm[] = "frmjxcgl_jrjcd";
inline constexpr char kAssemblyForm[] = "frmjxcgl_spczd";

void registerForms();  // the report windows by name
void registerStockDetail();

// The document form of a stored document: its header table ("cgb", "xsb", "bsbyb", "ckdbb", "jrjcb", "czb",
// "qtcrkb", "dhb"; the vouchers "fkb", "skb") and, for purchases, sales and orders, its kind (0 receipt, delivery or
// purchase order, 1 return or sales order). Empty for an unknown table.
QString documentForm(const QString& table, int djlx);
// Opens a stored document read-only and modally in its own form ("View": loaded as stored, save off, print on).
// Says so and returns false when no form for such documents is installed.
bool ckdj_Show(QWidget* parent, const QString& table, int djlx, qint64 id);
}  // namespace Reports
