#include "basedata/basedata.h"

namespace Basedata {
void registerForms()
{
    registerGoodsForms();
    registerListForms();
    registerPartnerForms();
}
}  // namespace Basedata
