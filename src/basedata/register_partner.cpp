#include "basedata/basedata.h"
#include "basedata/frmjbxx_partner.h"
#include "platform/formregistry.h"

namespace Basedata {
void registerPartnerForms()
{
    // The supplier and customer lists: one instance each, brought to the front when open already.
    FormRegistry::registerFactory(kSupplierList, [] { FormRegistry::show<frmjbxx_gysgl>(); });
    FormRegistry::registerFactory(kCustomerList, [] { FormRegistry::show<frmjbxx_khgl>(); });
}
}  // namespace Basedata
