#pragma once
// The pick dialogs: a category, a goods item, a supplier, a customer, a partner of either kind, a sale or a
// purchase price. Each runs modally, loads afresh at every opening, hands its choice back through the login
// context (lc::xz_*) and writes nothing to the database. Callers that do not link this library open the
// dialogs by their form names through FormRegistry::open ("frmxz_sp", "frmxz_gys", "frmxz_kh", "frmxz_wldw")
// and then read the login context as the functions below tell.
class QWidget;
struct CategoryKind;

namespace Picks {
void registerForms();  // registers this library's forms by name with FormRegistry

// A leaf category of the kind: xz_lbkey, xz_lbmc.
bool pickCategory(const CategoryKind& kind, QWidget* parent);
// A goods item: xz_spmc, xz_spid, xz_spbh, xz_spdw, xz_ggxh, xz_lbmc, and its preset prices xz_sj and xz_jj
// (0 when the item has none).
bool pickGoods(QWidget* parent);
// A supplier or a customer: xz_dwmc, xz_dwid, xz_lxr, xz_lxrsj, xz_jhdz.
bool pickSupplier(QWidget* parent);
bool pickCustomer(QWidget* parent);
// A supplier or a customer on two tabs: xz_dwmc, xz_dwid only.
bool pickPartner(QWidget* parent);
// One of the four stored sale (purchase) prices of the goods item `spid`, or a figure typed over it: xz_sj
// (xz_jj). False when the dialog was left without a choice.
bool pickSalePrice(QWidget* parent, int spid);
bool pickPurchasePrice(QWidget* parent, int spid);
}  // namespace Picks
