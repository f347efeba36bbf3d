#include "basedata/basedata.h"
#include "basedata/lists.h"
#include "platform/formregistry.h"

namespace Basedata {
void registerListForms()
{
    FormRegistry::registerFactory("frmjbxx_ckgl", [] { FormRegistry::show<frmjbxx_ckgl>(); });
    FormRegistry::registerFactory("frmjbxx_yggl", [] { FormRegistry::show<frmjbxx_yggl>(); });
    FormRegistry::registerFactory("frmjbxx_qtgl_spdw", [] { FormRegistry::show<frmjbxx_qtgl_spdw>(); });
    FormRegistry::registerFactory("frmjbxx_qtgl_fjfy", [] { FormRegistry::show<frmjbxx_qtgl_fjfy>(); });
    FormRegistry::registerFactory("frmjbxx_qtgl_crklx", [] { FormRegistry::show<frmjbxx_qtgl_crklx>(); });
    FormRegistry::registerFactory("frmjbxx_qtgl_yhzhgl", [] { FormRegistry::show<frmjbxx_qtgl_yhzhgl>(); });
}
}  // namespace Basedata
