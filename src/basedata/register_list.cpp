#include "basedata/basedata.h"
#include "basedata/lists.h"
#include "platform/formregistry.h"

namespace Basedata {
void registerListForms()
{
    FormRegistry::registerFactory(kWarehouseList, [] { FormRegistry::show<frmjbxx_ckgl>(); });
    FormRegistry::registerFactory(kEmployeeList, [] { FormRegistry::show<frmjbxx_yggl>(); });
    FormRegistry::registerFactory(kUnitList, [] { FormRegistry::show<frmjbxx_qtgl_spdw>(); });
    FormRegistry::registerFactory(kFeeItemList, [] { FormRegistry::show<frmjbxx_qtgl_fjfy>(); });
    FormRegistry::registerFactory(kInOutTypeList, [] { FormRegistry::show<frmjbxx_qtgl_crklx>(); });
    FormRegistry::registerFactory(kAccountList, [] { FormRegistry::show<frmjbxx_qtgl_yhzhgl>(); });
}
}  // namespace Basedata
