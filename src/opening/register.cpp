#include "opening/opening.h"
#include "opening/openinglists.h"
#include "platform/formregistry.h"

namespace Opening {
void registerForms()
{
    FormRegistry::registerFactory(kPayables, [] { FormRegistry::show<frmjbxx_qcxx_qcyfk>(); });
    FormRegistry::registerFactory(kReceivables, [] { FormRegistry::show<frmjbxx_qcxx_qcysk>(); });
    FormRegistry::registerFactory(kStock, [] { FormRegistry::show<frmjbxx_qcxx_qckc>(); });
    FormRegistry::registerFactory(kLoans, [] { FormRegistry::show<frmjbxx_qcxx_qcjrjc>(); });
}
}  // namespace Opening
