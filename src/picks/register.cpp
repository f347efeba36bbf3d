#include <QApplication>

#include "basedata/frmxz_lb.h"
#include "core/context.h"
#include "picks/frmxz_gys.h"
#include "picks/frmxz_sjjg.h"
#include "picks/frmxz_sp.h"
#include "picks/frmxz_wldw.h"
#include "picks/picks.h"
#include "platform/formregistry.h"
#include "platform/modal.h"

namespace Picks {
namespace {
template <class T>
void run(QWidget* parent)
{
    T dlg(parent);
    Modal::run(&dlg);
}

// A partner pick: an empty name afterwards means that nothing was picked.
template <class T>
bool pickPartnerOf(QWidget* parent)
{
    run<T>(parent);
    return !lc::xz_dwmc.isEmpty();
}

bool pickPrice(frmxz_sjjg& dlg, int spid)
{
    dlg.spid = spid;
    Modal::run(&dlg);
    return dlg.xzbz == 1;
}
}  // namespace

bool pickCategory(const CategoryKind& kind, QWidget* parent)
{
    return Category_Pick(kind, parent);
}

bool pickGoods(QWidget* parent)
{
    run<frmxz_sp>(parent);
    return !lc::xz_spmc.isEmpty();
}

bool pickSupplier(QWidget* parent)
{
    return pickPartnerOf<frmxz_gys>(parent);
}

bool pickCustomer(QWidget* parent)
{
    return pickPartnerOf<frmxz_kh>(parent);
}

bool pickPartner(QWidget* parent)
{
    return pickPartnerOf<frmxz_wldw>(parent);
}

bool pickSalePrice(QWidget* parent, int spid)
{
    frmxz_sjjg dlg(parent);
    return pickPrice(dlg, spid);
}

bool pickPurchasePrice(QWidget* parent, int spid)
{
    frmxz_jjjg dlg(parent);
    return pickPrice(dlg, spid);
}

void registerForms()
{
    // Opened by name, modally over the active window; the caller reads the login context afterwards.
    FormRegistry::registerFactory(QStringLiteral("frmxz_sp"), [] { pickGoods(QApplication::activeWindow()); });
    FormRegistry::registerFactory(QStringLiteral("frmxz_gys"), [] { pickSupplier(QApplication::activeWindow()); });
    FormRegistry::registerFactory(QStringLiteral("frmxz_kh"), [] { pickCustomer(QApplication::activeWindow()); });
    FormRegistry::registerFactory(QStringLiteral("frmxz_wldw"), [] { pickPartner(QApplication::activeWindow()); });
}
}  // namespace Picks
