#pragma once
// The pick dialogs: a category, a goods item, a supplier, a customer, a partner of either kind, a sale or a
// purchase price. Each runs modally, loads afresh at every opening, gives back what was picked (nothing when the
// dialog was left without a choice), still writes the login context's results (lc::xz_*) as the dialogs always
// have, and writes nothing to the database. The goods and partner picks are also registered by form name.
#include <QString>
#include <optional>

class QWidget;
struct CategoryKind;

namespace Picks {
inline constexpr char kGoodsPick[] = "frmxz_sp";
inline constexpr char kSupplierPick[] = "frmxz_gys";
inline constexpr char kCustomerPick[] = "frmxz_kh";
inline constexpr char kPartnerPick[] = "frmxz_wldw";
inline constexpr char kSalePricePick[] = "frmxz_sjjg";
inline constexpr char kPurchasePricePick[] = "frmxz_jjjg";

void registerForms();  // registers the goods and partner picks by name with FormRegistry

struct Category {
    QString key;   // xz_lbkey
    QString name;  // xz_lbmc
};
struct Goods {
    qint64 id = 0;             // xz_spid
    QString name;              // xz_spmc
    QString code;              // xz_spbh
    QString unit;              // xz_spdw
    QString model;             // xz_ggxh
    QString category;          // xz_lbmc
    double salePrice = 0;      // xz_sj: the preset prices, 0 when the item has none
    double purchasePrice = 0;  // xz_jj
};
struct Partner {
    qint64 id = 0;    // xz_dwid
    QString name;     // xz_dwmc
    QString contact;  // xz_lxr, xz_lxrsj, xz_jhdz (the picks of one kind only)
    QString mobile;
    QString address;
};

// A leaf category of the kind.
std::optional<Category> pickCategory(const CategoryKind& kind, QWidget* parent);
std::optional<Goods> pickGoods(QWidget* parent);
// A supplier or a customer.
std::optional<Partner> pickSupplier(QWidget* parent);
std::optional<Partner> pickCustomer(QWidget* parent);
// A supplier or a customer on two tabs: id and name only.
std::optional<Partner> pickPartner(QWidget* parent);
// One of the four stored sale (purchase) prices of the goods item `spid`, or a figure typed over it (xz_sj, xz_jj).
std::optional<double> pickSalePrice(QWidget* parent, qint64 spid);
std::optional<double> pickPurchasePrice(QWidget* parent, qint64 spid);
}  // namespace Picks
