#include "basedata/basedata.h"
#include "basedata/frmjbxx_spgl.h"
#include "platform/formregistry.h"

namespace Basedata {
void registerGoodsForms()
{
    // The goods list: one instance, brought to the front when it is open already.
    FormRegistry::registerFactory(kGoodsList, [] { FormRegistry::show<frmjbxx_spgl>(); });
}
}  // namespace Basedata
