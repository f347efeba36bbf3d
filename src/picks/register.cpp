#include <QApplication>

#include "basedata/frmxz_lb.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "picks/frmxz_gys.h"
#include "picks/frmxz_sjjg.h"
#include "picks/frmxz_sp.h"
#include "picks/frmxz_wldw.h"
#include "picks/picks.h"
#include "platform/formregistry.h"

namespace Picks {
namespace {
// A pick dialog loads as it is made; one whose reads found the server out of reach is not shown.
template <class T>
void run(QWidget* parent)
{
    WindowReads::runModal<T>(parent, [](T&) { return true; });
}

// A partner pick: an empty name afterwards means that nothing was picked.
template <class T>
std::optional<Partner> pickPartnerOf(QWidget* parent)
{
    run<T>(parent);
    if (lc::xz_dwmc.isEmpty()) return std::nullopt;
    return Partner{lc::xz_dwid, lc::xz_dwmc, lc::xz_lxr, lc::xz_lxrsj, lc::xz_jhdz};
}

// A price is chosen when the dialog is accepted.
template <class T>
std::optional<double> pickPrice(QWidget* parent, qint64 spid, const double& result)
{
    int answer = QDialog::Rejected;
    WindowReads::runModal<T>(
        parent,
        [spid](T& dlg) {
            dlg.spid = spid;
            return dlg.Form_Load();
        },
        &answer);
    if (answer != QDialog::Accepted) return std::nullopt;
    return result;
}
}  // namespace

std::optional<Category> pickCategory(const CategoryKind& kind, QWidget* parent)
{
    if (!Category_Pick(kind, parent)) return std::nullopt;
    return Category{lc::xz_lbkey, lc::xz_lbmc};
}

std::optional<Goods> pickGoods(QWidget* parent)
{
    run<frmxz_sp>(parent);
    if (lc::xz_spmc.isEmpty()) return std::nullopt;
    return Goods{lc::xz_spid.trimmed().toLongLong(),
                 lc::xz_spmc,
                 lc::xz_spbh,
                 lc::xz_spdw,
                 lc::xz_ggxh,
                 lc::xz_lbmc,
                 lc::xz_sj,
                 lc::xz_jj};
}

std::optional<Partner> pickSupplier(QWidget* parent)
{
    return pickPartnerOf<frmxz_gys>(parent);
}

std::optional<Partner> pickCustomer(QWidget* parent)
{
    return pickPartnerOf<frmxz_kh>(parent);
}

std::optional<Partner> pickPartner(QWidget* parent)
{
    return pickPartnerOf<frmxz_wldw>(parent);
}

std::optional<double> pickSalePrice(QWidget* parent, qint64 spid)
{
    return pickPrice<frmxz_sjjg>(parent, spid, lc::xz_sj);
}

std::optional<double> pickPurchasePrice(QWidget* parent, qint64 spid)
{
    return pickPrice<frmxz_jjjg>(parent, spid, lc::xz_jj);
}

void registerForms()
{
    // Opened by name, modally over the active window; the caller reads the login context afterwards.
    FormRegistry::registerFactory(kGoodsPick, [] { pickGoods(QApplication::activeWindow()); });
    FormRegistry::registerFactory(kSupplierPick, [] { pickSupplier(QApplication::activeWindow()); });
    FormRegistry::registerFactory(kCustomerPick, [] { pickCustomer(QApplication::activeWindow()); });
    FormRegistry::registerFactory(kPartnerPick, [] { pickPartner(QApplication::activeWindow()); });
}
}  // namespace Picks
